// The term keys of the game's texts, and their text in the current language.
#pragma once
#include <string>
#include <string_view>

namespace tessgrid {

namespace TextKey {
// An inline constexpr constant in a header is one object for the whole program, however many
// sources include it, and the view points at a literal that lives as long as the program. A key
// can therefore be stored, returned or compared without a copy or a lifetime to watch. A new term
// needs its key here and, if it is to have a named getter, a matching function in TextString.
inline constexpr std::string_view game_name = "game_name";
// ui_main_score and ui_main_score_num further down are separate keys, as are ui_result_best and
// ui_result_best_num. Each constant has the same type, so the compiler accepts a swapped key and
// the lookup then asks for the other term.
inline constexpr std::string_view ui_main_score = "ui_main_score";
inline constexpr std::string_view ui_main_newbest = "ui_main_newbest";
// The evaluation_ keys end in words, not digits, so a rating has to be mapped to its key by an
// explicit choice. It cannot be built from a stem and a number, as ui_result_title_1 to
// ui_result_title_3 can.
inline constexpr std::string_view evaluation_cool = "evaluation_cool";
inline constexpr std::string_view evaluation_excellent = "evaluation_excellent";
inline constexpr std::string_view evaluation_newbest = "evaluation_newbest";
inline constexpr std::string_view ui_menu_title = "ui_menu_title";
inline constexpr std::string_view ui_game_over = "ui_game_over";
inline constexpr std::string_view ui_result_score = "ui_result_score";
inline constexpr std::string_view ui_result_best = "ui_result_best";
// Numbered from 1, with no zero entry. A zero-based index i needs "ui_result_title_" followed by i
// + 1: index 0 gives ui_result_title_1 and index 2 gives ui_result_title_3, while index 3 would
// form a name that has no constant here.
inline constexpr std::string_view ui_result_title_1 = "ui_result_title_1";
inline constexpr std::string_view ui_result_title_2 = "ui_result_title_2";
inline constexpr std::string_view ui_result_title_3 = "ui_result_title_3";
inline constexpr std::string_view ui_result_review = "ui_result_review";
// The push texts run from 101 to 135, split over four blocks of this list: 101 to 114 here, then
// 115 to 123, 124 to 126 and 127 to 135. That makes 14 + 9 + 3 + 9 = 35 keys without a gap, so 135
// has a constant and 136 has none. The keys 201 and 301 stand outside the run.
inline constexpr std::string_view push_message_101 = "push_message_101";
inline constexpr std::string_view push_message_102 = "push_message_102";
inline constexpr std::string_view push_message_103 = "push_message_103";
inline constexpr std::string_view push_message_104 = "push_message_104";
inline constexpr std::string_view push_message_105 = "push_message_105";
inline constexpr std::string_view push_message_106 = "push_message_106";
inline constexpr std::string_view push_message_107 = "push_message_107";
inline constexpr std::string_view push_message_108 = "push_message_108";
inline constexpr std::string_view push_message_109 = "push_message_109";
inline constexpr std::string_view push_message_110 = "push_message_110";
inline constexpr std::string_view push_message_111 = "push_message_111";
inline constexpr std::string_view push_message_112 = "push_message_112";
inline constexpr std::string_view push_message_113 = "push_message_113";
inline constexpr std::string_view push_message_114 = "push_message_114";
// The first txt key has no digit and the second ends in 2, so there is no ui_pushrequire_txt1 to
// ask for. Code that picks one of them by number has to treat the first as a special case.
inline constexpr std::string_view ui_pushrequire_title = "ui_pushrequire_title";
inline constexpr std::string_view ui_pushrequire_txt = "ui_pushrequire_txt";
inline constexpr std::string_view ui_pushrequire_txt2 = "ui_pushrequire_txt2";
inline constexpr std::string_view ui_pushrequire_button_allow = "ui_pushrequire_button_allow";
inline constexpr std::string_view ui_pushrequire_button_refuse = "ui_pushrequire_button_refuse";
// app_name and game_name are two terms and not aliases. Each is looked up under its own string, so
// a new translation for one leaves the other as it was.
inline constexpr std::string_view app_name = "app_name";
inline constexpr std::string_view gamecenter_not_signed_title = "gamecenter_not_signed_title";
inline constexpr std::string_view gamecenter_not_signed_txt = "gamecenter_not_signed_txt";
inline constexpr std::string_view ui_rateus_button_refuse = "ui_rateus_button_refuse";
inline constexpr std::string_view ui_skip = "ui_skip";
// ui_rateus, ui_rateus_ios and, much further down, ui_rateus_amazon are independent keys. Nothing
// in this header looks at the platform or store, so the caller has to choose among them.
inline constexpr std::string_view ui_rateus = "ui_rateus";
inline constexpr std::string_view ui_rateus_ios = "ui_rateus_ios";
inline constexpr std::string_view ui_rateus_button_confirm = "ui_rateus_button_confirm";
inline constexpr std::string_view ui_rateus_title = "ui_rateus_title";
inline constexpr std::string_view ui_rateus_txt = "ui_rateus_txt";
inline constexpr std::string_view ui_rateus_button_submit = "ui_rateus_button_submit";
inline constexpr std::string_view ui_rateus_enter = "ui_rateus_enter";
// The four _num keys are looked up like the rest, and no score travels with them. Their getters
// take no argument, so a caller that wants a number shown must add it to the string it gets back.
inline constexpr std::string_view ui_main_score_num = "ui_main_score_num";
inline constexpr std::string_view ui_main_best_num = "ui_main_best_num";
inline constexpr std::string_view ui_result_score_num = "ui_result_score_num";
inline constexpr std::string_view ui_result_best_num = "ui_result_best_num";
inline constexpr std::string_view push_message_115 = "push_message_115";
inline constexpr std::string_view push_message_116 = "push_message_116";
inline constexpr std::string_view push_message_117 = "push_message_117";
inline constexpr std::string_view push_message_118 = "push_message_118";
inline constexpr std::string_view push_message_119 = "push_message_119";
inline constexpr std::string_view push_message_120 = "push_message_120";
inline constexpr std::string_view push_message_121 = "push_message_121";
inline constexpr std::string_view push_message_122 = "push_message_122";
inline constexpr std::string_view push_message_123 = "push_message_123";
// The digit does not start a series: the other task_guide_ keys end in win, lose and end. Choose
// among them by name, since counting up from 1 would form task_guide_2, which has no constant.
inline constexpr std::string_view task_guide_1 = "task_guide_1";
inline constexpr std::string_view task_title = "task_title";
inline constexpr std::string_view task_desc = "task_desc";
inline constexpr std::string_view task_guide_win = "task_guide_win";
inline constexpr std::string_view task_guide_lose = "task_guide_lose";
inline constexpr std::string_view task_guide_end = "task_guide_end";
// The literal is what the lookup receives, so its spelling counts letter by letter. Here it is
// task_button_quite, with a final e. Renaming just the C++ constant would leave the lookup
// unchanged, while respelling the literal would ask for a different term.
inline constexpr std::string_view task_button_quite = "task_button_quite";
inline constexpr std::string_view task_button_retry = "task_button_retry";
inline constexpr std::string_view ad_load_fail = "ad_load_fail";
inline constexpr std::string_view ad_load_fail_desc = "ad_load_fail_desc";
inline constexpr std::string_view ad_load_button_close = "ad_load_button_close";
inline constexpr std::string_view continue_free = "continue_free";
inline constexpr std::string_view continue_free_desc = "continue_free_desc";
inline constexpr std::string_view continue_button_watch = "continue_button_watch";
// This is a text key and holds no state. Whether the holder is free is kept in
// GameInfo::holderFree, which looking up this term neither tests nor sets.
inline constexpr std::string_view holder_free = "holder_free";
inline constexpr std::string_view holder_closed = "holder_closed";
// Numbers 1 and 2 stand before reward_button, 3 and 4 after it. C++ offers no walk over the
// constants of a namespace, so the order of declaration has no effect; the digit inside the string
// is what tells the four apart.
inline constexpr std::string_view reward_ti_1 = "reward_ti_1";
inline constexpr std::string_view reward_ti_2 = "reward_ti_2";
inline constexpr std::string_view reward_button = "reward_button";
inline constexpr std::string_view reward_ti_3 = "reward_ti_3";
inline constexpr std::string_view reward_ti_4 = "reward_ti_4";
inline constexpr std::string_view new_scr_ending_1 = "new_scr_ending_1";
inline constexpr std::string_view new_scr_ending_2 = "new_scr_ending_2";
// Begins with a capital, as do the next two keys. Comparison of string_view is case-sensitive, so
// "Accept" and "accept" are different keys; keep the case wherever the key is typed by hand.
inline constexpr std::string_view Accept = "Accept";
// The letters run G, R, P, D in the literal, the constant and the getter alike, so a search of the
// sources for this term has to use that order.
inline constexpr std::string_view GRPDContent = "GRPDContent";
// The key contains a space, which a C++ name cannot, so the constant has an underscore in its
// place. Looking up "Privacy_Policy" would be a request for another key. This and continue_ are
// the two constants whose name differs from their string, which rules out deriving keys from the
// C++ names, for example with a stringizing macro.
inline constexpr std::string_view Privacy_Policy = "Privacy Policy";
// Differs from continue_free_desc above by its last letter alone. They are two terms with two
// getters, so check the ending when editing either; auto-completion offers both, and the wrong one
// still compiles.
inline constexpr std::string_view continue_free_des = "continue_free_des";
inline constexpr std::string_view reward_done = "reward_done";
inline constexpr std::string_view next_level = "next_level";
inline constexpr std::string_view tu_holder = "tu_holder";
inline constexpr std::string_view ending_last = "ending_last";
// continue is a reserved word in C++, so the constant carries a trailing underscore. The string
// does not: the term asked for is "continue".
inline constexpr std::string_view continue_ = "continue";
// The word highscoretips sits in the middle of three families: ui_ with named parts, dialog_
// numbered 1 to 4 and target_ numbered 1 and 2. A filter by prefix finds one family at a time, so
// search for the middle word to see the whole set.
inline constexpr std::string_view ui_highscoretips_title = "ui_highscoretips_title";
inline constexpr std::string_view ui_highscoretips_txt = "ui_highscoretips_txt";
inline constexpr std::string_view ui_highscoretips_refuse = "ui_highscoretips_refuse";
inline constexpr std::string_view ui_highscoretips_confirm = "ui_highscoretips_confirm";
inline constexpr std::string_view dialog_highscoretips_1 = "dialog_highscoretips_1";
inline constexpr std::string_view dialog_highscoretips_2 = "dialog_highscoretips_2";
inline constexpr std::string_view dialog_highscoretips_3 = "dialog_highscoretips_3";
inline constexpr std::string_view dialog_highscoretips_4 = "dialog_highscoretips_4";
inline constexpr std::string_view target_highscoretips_1 = "target_highscoretips_1";
inline constexpr std::string_view target_highscoretips_2 = "target_highscoretips_2";
// Months count from 1 and are written without a leading zero. Month 3 is "month_name_3" and month
// 12 is "month_name_12"; "month_name_03" and "month_name_0" have no constant here.
inline constexpr std::string_view month_name_1 = "month_name_1";
inline constexpr std::string_view month_name_2 = "month_name_2";
inline constexpr std::string_view month_name_3 = "month_name_3";
inline constexpr std::string_view month_name_4 = "month_name_4";
inline constexpr std::string_view month_name_5 = "month_name_5";
inline constexpr std::string_view month_name_6 = "month_name_6";
inline constexpr std::string_view month_name_7 = "month_name_7";
inline constexpr std::string_view month_name_8 = "month_name_8";
inline constexpr std::string_view month_name_9 = "month_name_9";
inline constexpr std::string_view month_name_10 = "month_name_10";
inline constexpr std::string_view month_name_11 = "month_name_11";
inline constexpr std::string_view month_name_12 = "month_name_12";
inline constexpr std::string_view ccpa_des = "ccpa_des";
// The links are terms like the rest of the list, so each language can carry its own target. Code
// that needs one fixed address whatever the language should not take it from here.
inline constexpr std::string_view tos_link = "tos_link";
inline constexpr std::string_view pp_link = "pp_link";
inline constexpr std::string_view understand = "understand";
inline constexpr std::string_view push_message_124 = "push_message_124";
inline constexpr std::string_view push_message_125 = "push_message_125";
inline constexpr std::string_view push_message_126 = "push_message_126";
inline constexpr std::string_view item_rotate_name = "item_rotate_name";
inline constexpr std::string_view item_rotate_desc = "item_rotate_desc";
inline constexpr std::string_view item_free = "item_free";
inline constexpr std::string_view ui_nofill_reward_button = "ui_nofill_reward_button";
inline constexpr std::string_view ui_dc_button_title = "ui_dc_button_title";
inline constexpr std::string_view ui_feedback_tips_thanks = "ui_feedback_tips_thanks";
inline constexpr std::string_view scr_quit_title = "scr_quit_title";
inline constexpr std::string_view scr_quit_des = "scr_quit_des";
// The first button has no digit and the second ends in 2, the same pattern as ui_pushrequire_txt
// and ui_pushrequire_txt2. A loop that appends 1 and 2 would miss the first.
inline constexpr std::string_view scr_quit_button = "scr_quit_button";
inline constexpr std::string_view scr_quit_button2 = "scr_quit_button2";
inline constexpr std::string_view scr_notnow_button = "scr_notnow_button";
inline constexpr std::string_view ui_rateus_amazon = "ui_rateus_amazon";
inline constexpr std::string_view rotate_tu = "rotate_tu";
// 301 comes before 201, and both come before the block from 127 to 135. The position in this list
// carries no meaning, so a new number can be added at any point without moving the others.
inline constexpr std::string_view push_message_301 = "push_message_301";
inline constexpr std::string_view push_message_201 = "push_message_201";
inline constexpr std::string_view ui_feedback_text = "ui_feedback_text";
inline constexpr std::string_view ui_feedback_button = "ui_feedback_button";
inline constexpr std::string_view ui_feedback_success = "ui_feedback_success";
// A label key and nothing more: the identifier to be copied is not part of the lookup and has to
// come from elsewhere.
inline constexpr std::string_view ui_uuid_copy = "ui_uuid_copy";
inline constexpr std::string_view push_message_127 = "push_message_127";
inline constexpr std::string_view push_message_128 = "push_message_128";
inline constexpr std::string_view push_message_129 = "push_message_129";
inline constexpr std::string_view push_message_130 = "push_message_130";
inline constexpr std::string_view push_message_131 = "push_message_131";
inline constexpr std::string_view push_message_132 = "push_message_132";
inline constexpr std::string_view push_message_133 = "push_message_133";
inline constexpr std::string_view push_message_134 = "push_message_134";
inline constexpr std::string_view push_message_135 = "push_message_135";
inline constexpr std::string_view ui_game_meaning_1 = "ui_game_meaning_1";
inline constexpr std::string_view ui_dc_calendar_button_play = "ui_dc_calendar_button_play";
inline constexpr std::string_view ui_dc_calendar_button_continue = "ui_dc_calendar_button_continue";
inline constexpr std::string_view question_survey = "question_survey";
// A digit does not promise lower numbers: ui_rateus_new_ has des2 but no des1. ui_friends_des2 and
// ui_challengemode_difficulty3 are alone in the same way, so do not count down from a suffix to
// find related keys.
inline constexpr std::string_view ui_rateus_new_des2 = "ui_rateus_new_des2";
inline constexpr std::string_view ui_rateus_new_op1 = "ui_rateus_new_op1";
inline constexpr std::string_view ui_rateus_new_op2 = "ui_rateus_new_op2";
// The series goes on to 6, but des5 and des6 are declared further down, after the first
// ui_leaderboard_ keys. Whoever adds a seventh should look there for the highest number, since two
// constants of the same name in this namespace would not compile.
inline constexpr std::string_view ui_guide_des1 = "ui_guide_des1";
inline constexpr std::string_view ui_guide_des2 = "ui_guide_des2";
inline constexpr std::string_view ui_guide_des3 = "ui_guide_des3";
inline constexpr std::string_view ui_guide_des4 = "ui_guide_des4";
inline constexpr std::string_view ui_guide_op1 = "ui_guide_op1";
inline constexpr std::string_view ui_guide_op2 = "ui_guide_op2";
// The literal decides here too: the stem is endborad, in the string as in the C++ names. A search
// for "endboard" will find neither these keys nor their getters.
inline constexpr std::string_view ui_guide_endborad1 = "ui_guide_endborad1";
inline constexpr std::string_view ui_guide_endborad2 = "ui_guide_endborad2";
// endingguide_ is a family of its own, without the ui_ prefix. It is easily taken for
// ui_guide_des1 and ui_guide_des2 above, which have the same endings but name other terms.
inline constexpr std::string_view endingguide_des1 = "endingguide_des1";
inline constexpr std::string_view endingguide_des2 = "endingguide_des2";
inline constexpr std::string_view endingguide_challenge_again = "endingguide_challenge_again";
inline constexpr std::string_view ui_holder_explain = "ui_holder_explain";
// The three slogans have no numbers, so rotating through them takes an array of the keys. In the
// order given here, a counter n picks entry n % 3: n = 4 gives entry 1, slogan_keep_sharp, and n =
// 6 starts again at slogan_challenge_mind.
inline constexpr std::string_view slogan_challenge_mind = "slogan_challenge_mind";
inline constexpr std::string_view slogan_keep_sharp = "slogan_keep_sharp";
inline constexpr std::string_view slogan_exercise_challenge = "slogan_exercise_challenge";
// This series counts from 0, unlike the month names and result titles, which count from 1. A
// zero-based index is appended as it is: index 0 gives des0 and index 3 gives des3, the last. The
// capitals in ComboReward are part of the key.
inline constexpr std::string_view ui_ComboReward_des0 = "ui_ComboReward_des0";
inline constexpr std::string_view ui_ComboReward_des1 = "ui_ComboReward_des1";
inline constexpr std::string_view ui_ComboReward_des2 = "ui_ComboReward_des2";
inline constexpr std::string_view ui_ComboReward_des3 = "ui_ComboReward_des3";
inline constexpr std::string_view ui_ComboReward_rewardrules = "ui_ComboReward_rewardrules";
// The ui_leaderboard_ keys lie in three places: three here, 23 in a block after the ui_level_
// keys, and ui_leaderboard_loginfail further down among the ui_challenge_ and ui_shop_ keys. That
// makes 27, so look through the three places before adding a name that may already exist.
inline constexpr std::string_view ui_leaderboard_ok = "ui_leaderboard_ok";
inline constexpr std::string_view ui_leaderboard_player = "ui_leaderboard_player";
inline constexpr std::string_view ui_leaderboard_you = "ui_leaderboard_you";
inline constexpr std::string_view ui_guide_des5 = "ui_guide_des5";
inline constexpr std::string_view ui_guide_des6 = "ui_guide_des6";
// This is a complete key and also the beginning of the next five. Compare whole strings when
// looking for it: starts_with("ui_level_level") is true for ui_level_levelnext and
// ui_level_levelfinal as well.
inline constexpr std::string_view ui_level_level = "ui_level_level";
inline constexpr std::string_view ui_level_leveltitle = "ui_level_leveltitle";
inline constexpr std::string_view ui_level_leveldes = "ui_level_leveldes";
inline constexpr std::string_view ui_level_levelnext = "ui_level_levelnext";
inline constexpr std::string_view ui_level_levelunlock = "ui_level_levelunlock";
inline constexpr std::string_view ui_level_levelfinal = "ui_level_levelfinal";
inline constexpr std::string_view ui_leaderboard_world = "ui_leaderboard_world";
inline constexpr std::string_view ui_leaderboard_friends = "ui_leaderboard_friends";
inline constexpr std::string_view ui_leaderboard_rank = "ui_leaderboard_rank";
inline constexpr std::string_view ui_leaderboard_avatar = "ui_leaderboard_avatar";
inline constexpr std::string_view ui_leaderboard_name = "ui_leaderboard_name";
inline constexpr std::string_view ui_leaderboard_best = "ui_leaderboard_best";
inline constexpr std::string_view ui_leaderboard_gamecenter = "ui_leaderboard_gamecenter";
inline constexpr std::string_view ui_leaderboard_title = "ui_leaderboard_title";
// login is the start of loginfb, loginandchallenge and loginfail, each a separate term. replace
// and replacename overlap in the same way, so equality is the right test here and a prefix test is
// not.
inline constexpr std::string_view ui_leaderboard_login = "ui_leaderboard_login";
inline constexpr std::string_view ui_leaderboard_upload = "ui_leaderboard_upload";
inline constexpr std::string_view ui_leaderboard_return = "ui_leaderboard_return";
inline constexpr std::string_view ui_leaderboard_notice = "ui_leaderboard_notice";
inline constexpr std::string_view ui_leaderboard_submit = "ui_leaderboard_submit";
inline constexpr std::string_view ui_leaderboard_challengefriend = "ui_leaderboard_challengefriend";
inline constexpr std::string_view ui_leaderboard_loginfb = "ui_leaderboard_loginfb";
inline constexpr std::string_view ui_leaderboard_invite = "ui_leaderboard_invite";
inline constexpr std::string_view ui_leaderboard_replacename = "ui_leaderboard_replacename";
inline constexpr std::string_view ui_leaderboard_replace = "ui_leaderboard_replace";
inline constexpr std::string_view ui_leaderboard_notreplace = "ui_leaderboard_notreplace";
inline constexpr std::string_view ui_leaderboard_entername = "ui_leaderboard_entername";
inline constexpr std::string_view ui_leaderboard_choose = "ui_leaderboard_choose";
inline constexpr std::string_view ui_leaderboard_clickrank = "ui_leaderboard_clickrank";
inline constexpr std::string_view ui_leaderboard_loginandchallenge = "ui_leaderboard_loginandchallenge";
inline constexpr std::string_view ui_target_refresh = "ui_target_refresh";
// The word target stands twice, once as the family prefix and once as part of the name. Shortening
// it to ui_target_des1 would form a key that has no constant.
inline constexpr std::string_view ui_target_target_des1 = "ui_target_target_des1";
inline constexpr std::string_view ui_target_target_des2 = "ui_target_target_des2";
// Word order separates the terms: ui_unlock_challenge here, ui_challenge_unlock further down. Near
// them are ui_challenge_unlock_way, ui_challenge_unlock_des, ui_challenge_unlock_new2 and
// ui_challenge_unlock1. Since these are interchangeable to the compiler, check the exact name at
// each use.
inline constexpr std::string_view ui_unlock_challenge = "ui_unlock_challenge";
inline constexpr std::string_view ui_unlock_challenge_explain = "ui_unlock_challenge_explain";
inline constexpr std::string_view ui_challenge_now = "ui_challenge_now";
inline constexpr std::string_view ui_challenge_later = "ui_challenge_later";
inline constexpr std::string_view ui_challenge_mode = "ui_challenge_mode";
inline constexpr std::string_view ui_challenge_time_left = "ui_challenge_time_left";
inline constexpr std::string_view ui_challenge_clear_blocks = "ui_challenge_clear_blocks";
inline constexpr std::string_view ui_challenge_collect_flowers = "ui_challenge_collect_flowers";
inline constexpr std::string_view ui_challenge_play = "ui_challenge_play";
inline constexpr std::string_view ui_challenge_not_unlocked = "ui_challenge_not_unlocked";
inline constexpr std::string_view ui_challenge_unlock_way = "ui_challenge_unlock_way";
inline constexpr std::string_view ui_challenge_target = "ui_challenge_target";
inline constexpr std::string_view ui_challenge_target_flower = "ui_challenge_target_flower";
inline constexpr std::string_view ui_challenge_target_block = "ui_challenge_target_block";
// The outcome keys form a grid: flower or block, then fail or success. "ui_challenge_" + "flower"
// + "_fail" gives this key, and swapping either part gives one of the three that follow. The plain
// ui_challenge_success and ui_challenge_fail name no kind of goal.
inline constexpr std::string_view ui_challenge_flower_fail = "ui_challenge_flower_fail";
inline constexpr std::string_view ui_challenge_block_fail = "ui_challenge_block_fail";
inline constexpr std::string_view ui_challenge_flower_success = "ui_challenge_flower_success";
inline constexpr std::string_view ui_challenge_block_success = "ui_challenge_block_success";
inline constexpr std::string_view ui_challenge_success = "ui_challenge_success";
inline constexpr std::string_view ui_challenge_fail = "ui_challenge_fail";
inline constexpr std::string_view ui_challenge_again = "ui_challenge_again";
inline constexpr std::string_view ui_challenge_continue = "ui_challenge_continue";
inline constexpr std::string_view ui_challenge_bonus = "ui_challenge_bonus";
inline constexpr std::string_view ui_challenge_choose_box = "ui_challenge_choose_box";
inline constexpr std::string_view ui_challenge_open_box = "ui_challenge_open_box";
inline constexpr std::string_view ui_challenge_exit = "ui_challenge_exit";
inline constexpr std::string_view ui_challenge_exit_yes = "ui_challenge_exit_yes";
inline constexpr std::string_view ui_challenge_exit_no = "ui_challenge_exit_no";
inline constexpr std::string_view ui_challenge_unlock_des = "ui_challenge_unlock_des";
// Seven keys with neither a ui_ prefix nor an underscore before the digit, unlike
// push_message_101. Number 5 is "challenge_push5"; "challenge_push_5" would be another string. The
// matching title key does have the prefix: ui_challenge_pushtitle.
inline constexpr std::string_view challenge_push1 = "challenge_push1";
inline constexpr std::string_view challenge_push2 = "challenge_push2";
inline constexpr std::string_view challenge_push3 = "challenge_push3";
inline constexpr std::string_view challenge_push4 = "challenge_push4";
inline constexpr std::string_view challenge_push5 = "challenge_push5";
inline constexpr std::string_view challenge_push6 = "challenge_push6";
inline constexpr std::string_view challenge_push7 = "challenge_push7";
inline constexpr std::string_view ui_challenge_pushtitle = "ui_challenge_pushtitle";
inline constexpr std::string_view ui_challenge_unlock_new2 = "ui_challenge_unlock_new2";
inline constexpr std::string_view ui_challenge_reward = "ui_challenge_reward";
inline constexpr std::string_view ui_challenge_quit_reward = "ui_challenge_quit_reward";
inline constexpr std::string_view ui_challenge_loading = "ui_challenge_loading";
// The string has tittle, with a double t, and the constant and getter follow it. If the spelling
// is ever changed, the literal has to change together with the entry in the translations, or the
// lookup asks for a term that is not stored under that name.
inline constexpr std::string_view ui_challenge_tip_tittle = "ui_challenge_tip_tittle";
inline constexpr std::string_view ui_challenge_tip_des = "ui_challenge_tip_des";
inline constexpr std::string_view ui_challenge_upto = "ui_challenge_upto";
inline constexpr std::string_view ui_challenge_unlock = "ui_challenge_unlock";
inline constexpr std::string_view ui_leaderboard_loginfail = "ui_leaderboard_loginfail";
inline constexpr std::string_view ui_shop_free = "ui_shop_free";
inline constexpr std::string_view ui_rule_des = "ui_rule_des";
inline constexpr std::string_view ui_rotate_guide = "ui_rotate_guide";
inline constexpr std::string_view ui_jigsaw = "ui_jigsaw";
// Two families start alike: unlock1 and unlock2 are numbered from 1, while unlockdes has a form
// without a digit followed by unlockdes1 and, four keys later, unlockdes2. Cutting the digit off
// unlockdes1 therefore leaves another valid key, but cutting it off unlock1 does not.
inline constexpr std::string_view ui_jigsaw_unlock1 = "ui_jigsaw_unlock1";
inline constexpr std::string_view ui_jigsaw_unlock2 = "ui_jigsaw_unlock2";
inline constexpr std::string_view ui_jigsaw_best = "ui_jigsaw_best";
inline constexpr std::string_view ui_jigsaw_unlockdes = "ui_jigsaw_unlockdes";
inline constexpr std::string_view ui_jigsaw_unlockdes1 = "ui_jigsaw_unlockdes1";
inline constexpr std::string_view ui_jigsaw_trynow = "ui_jigsaw_trynow";
inline constexpr std::string_view ui_jigsaw_level = "ui_jigsaw_level";
inline constexpr std::string_view ui_jigsaw_lock = "ui_jigsaw_lock";
inline constexpr std::string_view ui_jigsaw_unlockdes2 = "ui_jigsaw_unlockdes2";
inline constexpr std::string_view ui_jigsaw_playclassic = "ui_jigsaw_playclassic";
inline constexpr std::string_view ui_jigsaw_des1 = "ui_jigsaw_des1";
inline constexpr std::string_view ui_jigsaw_des2 = "ui_jigsaw_des2";
inline constexpr std::string_view ui_jigsaw_return = "ui_jigsaw_return";
inline constexpr std::string_view ui_jigsaw_done = "ui_jigsaw_done";
inline constexpr std::string_view ui_space_tips = "ui_space_tips";
inline constexpr std::string_view ui_revive_title = "ui_revive_title";
inline constexpr std::string_view ui_revive_des = "ui_revive_des";
inline constexpr std::string_view ui_revive_button = "ui_revive_button";
inline constexpr std::string_view ui_challenge_icon = "ui_challenge_icon";
inline constexpr std::string_view ui_challenge_unlock1 = "ui_challenge_unlock1";
// challengereward is written as one word here, whereas ui_challenge_reward and
// ui_challenge_quit_reward belong to the ui_challenge_ family. A filter on "ui_challenge_" with
// the final underscore leaves these six out, because the character after "ui_challenge" is r and
// not an underscore.
inline constexpr std::string_view ui_challengereward_des1 = "ui_challengereward_des1";
inline constexpr std::string_view ui_challengereward_des2 = "ui_challengereward_des2";
inline constexpr std::string_view ui_challengereward_number = "ui_challengereward_number";
inline constexpr std::string_view ui_challengereward_refresh = "ui_challengereward_refresh";
inline constexpr std::string_view ui_challengereward_play = "ui_challengereward_play";
inline constexpr std::string_view ui_challengereward_loading = "ui_challengereward_loading";
// Seven keys share the ui_att_dlg_ prefix. Three of them end in tracking: the plain one,
// app_tracking and allow_tracking. Match the whole key, as a test on the ending would accept all
// three.
inline constexpr std::string_view ui_att_dlg_guide = "ui_att_dlg_guide";
inline constexpr std::string_view ui_att_dlg_body = "ui_att_dlg_body";
inline constexpr std::string_view ui_att_dlg_tracking = "ui_att_dlg_tracking";
inline constexpr std::string_view ui_att_dlg_app_tracking = "ui_att_dlg_app_tracking";
inline constexpr std::string_view ui_att_dlg_allow_tracking = "ui_att_dlg_allow_tracking";
inline constexpr std::string_view ui_att_dlg_goto_settings = "ui_att_dlg_goto_settings";
inline constexpr std::string_view ui_att_dlg_not_now = "ui_att_dlg_not_now";
// The family prefix is repeated in the name, so the full key is ui_iqmode_iqmode. There is no
// constant called plain ui_iqmode, although the jigsaw family does have a plain ui_jigsaw.
inline constexpr std::string_view ui_iqmode_iqmode = "ui_iqmode_iqmode";
inline constexpr std::string_view ui_iqmode_classic = "ui_iqmode_classic";
inline constexpr std::string_view ui_iqmode_unlock = "ui_iqmode_unlock";
inline constexpr std::string_view ui_iqmode_unlock_des = "ui_iqmode_unlock_des";
inline constexpr std::string_view ui_iqmode_tips1 = "ui_iqmode_tips1";
inline constexpr std::string_view ui_iqmode_point = "ui_iqmode_point";
inline constexpr std::string_view ui_iqmode_rules = "ui_iqmode_rules";
// The numbered rules run from 1 to 4, and ui_iqmode_rules without a number is a key of its own. A
// list of the four has to start at des1 and stop after des4.
inline constexpr std::string_view ui_iqmode_rules_des1 = "ui_iqmode_rules_des1";
inline constexpr std::string_view ui_iqmode_rules_des2 = "ui_iqmode_rules_des2";
inline constexpr std::string_view ui_iqmode_rules_des3 = "ui_iqmode_rules_des3";
inline constexpr std::string_view ui_iqmode_rules_des4 = "ui_iqmode_rules_des4";
// finaldes is one word, while the keys above write rules_des with an underscore. A helper that
// joins a part, "_des" and a number would form ui_iqmode_rules_des1 correctly but would miss these
// three.
inline constexpr std::string_view ui_iqmode_finaldes1 = "ui_iqmode_finaldes1";
inline constexpr std::string_view ui_iqmode_finaldes2 = "ui_iqmode_finaldes2";
inline constexpr std::string_view ui_iqmode_finaldes3 = "ui_iqmode_finaldes3";
inline constexpr std::string_view ui_iqmode_level = "ui_iqmode_level";
inline constexpr std::string_view ui_iqmode_toast = "ui_iqmode_toast";
// challengemode is a third family beside ui_challenge_ and ui_challengereward_. The name
// ui_challenge_mode belongs to the first of them and is a different term from
// ui_challengemode_title.
inline constexpr std::string_view ui_challengemode_tips1 = "ui_challengemode_tips1";
inline constexpr std::string_view ui_challengemode_tips2 = "ui_challengemode_tips2";
// This key can be read with Get(TextKey::ui_challengemode_title); the named getters go from
// ui_challengemode_tips2 straight to ui_challengemode_difficulty3.
inline constexpr std::string_view ui_challengemode_title = "ui_challengemode_title";
inline constexpr std::string_view ui_challengemode_difficulty3 = "ui_challengemode_difficulty3";
inline constexpr std::string_view ui_freebonus_collect = "ui_freebonus_collect";
inline constexpr std::string_view ui_friends_des2 = "ui_friends_des2";
inline constexpr std::string_view ui_endgame_tips1 = "ui_endgame_tips1";
inline constexpr std::string_view ui_endgame_tips2 = "ui_endgame_tips2";
// These three keys are read through two sets of getters: the ones named after them, and easy,
// middle and hard at the end of TextString. A new translation for one of them therefore shows
// wherever either getter is used. The capital A is part of the key.
inline constexpr std::string_view ui_Achi_title1 = "ui_Achi_title1";
inline constexpr std::string_view ui_Achi_title2 = "ui_Achi_title2";
inline constexpr std::string_view ui_Achi_title3 = "ui_Achi_title3";
}  // namespace TextKey

// The text of a term in the current language.
namespace TextString {
// Must be declared before the inline getters, because their bodies name it. Its definition is in
// the .cpp, which keeps the localization header out of the sources that include this one. It
// accepts a key built at run time as well as a TextKey constant, and hands the string on without
// checking it against the list above.
std::string Get(std::string_view key);
// Adds nothing to the key, no prefix and no suffix, so the caller passes the complete term key of
// the description. It gives the same result as Get; the separate name shows the purpose at the
// call site.
inline std::string GetAchievementDescription(std::string_view key) {
  return Get(key);
}
// The constant and the getter share a name in two namespaces, so TextKey:: is needed in the body.
// Without it, game_name would mean this function itself, and a function does not convert to
// string_view, so the call would not compile. The getters below follow the same pattern.
inline std::string game_name() {
  return Get(TextKey::game_name);
}
// Each call is a new lookup, and the result is a string the caller owns. It does not follow a
// later change of language: a label that was filled before the change keeps the old text until the
// getter is called again and the label is set anew.
inline std::string ui_main_score() {
  return Get(TextKey::ui_main_score);
}
inline std::string ui_main_newbest() {
  return Get(TextKey::ui_main_newbest);
}
// inline is required for a function defined in a header. Without it, two sources including this
// header would each define the function, and the link would fail on the duplicate.
inline std::string evaluation_cool() {
  return Get(TextKey::evaluation_cool);
}
inline std::string evaluation_excellent() {
  return Get(TextKey::evaluation_excellent);
}
inline std::string evaluation_newbest() {
  return Get(TextKey::evaluation_newbest);
}
// Do not keep the result in a static variable. It would be filled once, at the first use, and
// would show that language for the rest of the run.
inline std::string ui_menu_title() {
  return Get(TextKey::ui_menu_title);
}
// The returned string is a temporary. Writing std::string_view text = TextString::ui_game_over();
// leaves a view of destroyed characters after the semicolon, so keep the result in a std::string.
// Passing it directly as a function argument works, because it lives until the full expression
// ends.
inline std::string ui_game_over() {
  return Get(TextKey::ui_game_over);
}
inline std::string ui_result_score() {
  return Get(TextKey::ui_result_score);
}
inline std::string ui_result_best() {
  return Get(TextKey::ui_result_best);
}
// The named getters share one signature, std::string with no parameters, so they can stand in a
// table of function pointers. Such a table looks the text up when an entry is called, whereas a
// table of strings would hold the language in force when it was built.
inline std::string ui_result_title_1() {
  return Get(TextKey::ui_result_title_1);
}
inline std::string ui_result_title_2() {
  return Get(TextKey::ui_result_title_2);
}
inline std::string ui_result_title_3() {
  return Get(TextKey::ui_result_title_3);
}
inline std::string ui_result_review() {
  return Get(TextKey::ui_result_review);
}
// For a number known at run time, Get("push_message_" + std::to_string(n)) asks for the same term
// as the getter with that number: n = 107 forms "push_message_107". The caller has to keep n
// within the declared numbers, since a built string has no compile-time check.
inline std::string push_message_101() {
  return Get(TextKey::push_message_101);
}
inline std::string push_message_102() {
  return Get(TextKey::push_message_102);
}
inline std::string push_message_103() {
  return Get(TextKey::push_message_103);
}
inline std::string push_message_104() {
  return Get(TextKey::push_message_104);
}
inline std::string push_message_105() {
  return Get(TextKey::push_message_105);
}
inline std::string push_message_106() {
  return Get(TextKey::push_message_106);
}
inline std::string push_message_107() {
  return Get(TextKey::push_message_107);
}
inline std::string push_message_108() {
  return Get(TextKey::push_message_108);
}
inline std::string push_message_109() {
  return Get(TextKey::push_message_109);
}
inline std::string push_message_110() {
  return Get(TextKey::push_message_110);
}
inline std::string push_message_111() {
  return Get(TextKey::push_message_111);
}
inline std::string push_message_112() {
  return Get(TextKey::push_message_112);
}
inline std::string push_message_113() {
  return Get(TextKey::push_message_113);
}
inline std::string push_message_114() {
  return Get(TextKey::push_message_114);
}
// Returns the wording alone. Showing the prompt and acting on the answer are left to the caller,
// and so is pairing this title with one of the two txt getters.
inline std::string ui_pushrequire_title() {
  return Get(TextKey::ui_pushrequire_title);
}
inline std::string ui_pushrequire_txt() {
  return Get(TextKey::ui_pushrequire_txt);
}
inline std::string ui_pushrequire_txt2() {
  return Get(TextKey::ui_pushrequire_txt2);
}
inline std::string ui_pushrequire_button_allow() {
  return Get(TextKey::ui_pushrequire_button_allow);
}
inline std::string ui_pushrequire_button_refuse() {
  return Get(TextKey::ui_pushrequire_button_refuse);
}
// Calls the lookup with "app_name". Code that wants the other term must call game_name, as neither
// getter falls back to the other.
inline std::string app_name() {
  return Get(TextKey::app_name);
}
inline std::string gamecenter_not_signed_title() {
  return Get(TextKey::gamecenter_not_signed_title);
}
inline std::string gamecenter_not_signed_txt() {
  return Get(TextKey::gamecenter_not_signed_txt);
}
inline std::string ui_rateus_button_refuse() {
  return Get(TextKey::ui_rateus_button_refuse);
}
inline std::string ui_skip() {
  return Get(TextKey::ui_skip);
}
inline std::string ui_rateus() {
  return Get(TextKey::ui_rateus);
}
inline std::string ui_rateus_ios() {
  return Get(TextKey::ui_rateus_ios);
}
// Use the key and not this text when code has to tell one button from another. The text changes
// with the language, and two keys may have the same translation, whereas
// TextKey::ui_rateus_button_confirm stays the same.
inline std::string ui_rateus_button_confirm() {
  return Get(TextKey::ui_rateus_button_confirm);
}
inline std::string ui_rateus_title() {
  return Get(TextKey::ui_rateus_title);
}
inline std::string ui_rateus_txt() {
  return Get(TextKey::ui_rateus_txt);
}
inline std::string ui_rateus_button_submit() {
  return Get(TextKey::ui_rateus_button_submit);
}
inline std::string ui_rateus_enter() {
  return Get(TextKey::ui_rateus_enter);
}
// A label redrawn on each frame should hold on to the string and refresh it when the language
// changes. Calling this each time repeats the lookup and builds a new std::string, which may
// allocate.
inline std::string ui_main_score_num() {
  return Get(TextKey::ui_main_score_num);
}
inline std::string ui_main_best_num() {
  return Get(TextKey::ui_main_best_num);
}
inline std::string ui_result_score_num() {
  return Get(TextKey::ui_result_score_num);
}
inline std::string ui_result_best_num() {
  return Get(TextKey::ui_result_best_num);
}
inline std::string push_message_115() {
  return Get(TextKey::push_message_115);
}
inline std::string push_message_116() {
  return Get(TextKey::push_message_116);
}
inline std::string push_message_117() {
  return Get(TextKey::push_message_117);
}
inline std::string push_message_118() {
  return Get(TextKey::push_message_118);
}
inline std::string push_message_119() {
  return Get(TextKey::push_message_119);
}
inline std::string push_message_120() {
  return Get(TextKey::push_message_120);
}
inline std::string push_message_121() {
  return Get(TextKey::push_message_121);
}
inline std::string push_message_122() {
  return Get(TextKey::push_message_122);
}
inline std::string push_message_123() {
  return Get(TextKey::push_message_123);
}
// A misspelled getter name stops the build, whereas a misspelled literal passed to Get compiles
// and goes on to the lookup. Prefer the named function whenever the term is known in advance.
inline std::string task_guide_1() {
  return Get(TextKey::task_guide_1);
}
inline std::string task_title() {
  return Get(TextKey::task_title);
}
inline std::string task_desc() {
  return Get(TextKey::task_desc);
}
inline std::string task_guide_win() {
  return Get(TextKey::task_guide_win);
}
inline std::string task_guide_lose() {
  return Get(TextKey::task_guide_lose);
}
inline std::string task_guide_end() {
  return Get(TextKey::task_guide_end);
}
inline std::string task_button_quite() {
  return Get(TextKey::task_button_quite);
}
inline std::string task_button_retry() {
  return Get(TextKey::task_button_retry);
}
// The title and its description are two lookups under two keys, ad_load_fail and
// ad_load_fail_desc. Nothing ties them together, so a caller that shows both has to fetch both.
inline std::string ad_load_fail() {
  return Get(TextKey::ad_load_fail);
}
inline std::string ad_load_fail_desc() {
  return Get(TextKey::ad_load_fail_desc);
}
inline std::string ad_load_button_close() {
  return Get(TextKey::ad_load_button_close);
}
inline std::string continue_free() {
  return Get(TextKey::continue_free);
}
inline std::string continue_free_desc() {
  return Get(TextKey::continue_free_desc);
}
inline std::string continue_button_watch() {
  return Get(TextKey::continue_button_watch);
}
// Returns wording and leaves GameInfo untouched. Whether this text or holder_closed fits the
// moment has to be decided from the state before the call.
inline std::string holder_free() {
  return Get(TextKey::holder_free);
}
inline std::string holder_closed() {
  return Get(TextKey::holder_closed);
}
inline std::string reward_ti_1() {
  return Get(TextKey::reward_ti_1);
}
inline std::string reward_ti_2() {
  return Get(TextKey::reward_ti_2);
}
inline std::string reward_button() {
  return Get(TextKey::reward_button);
}
inline std::string reward_ti_3() {
  return Get(TextKey::reward_ti_3);
}
inline std::string reward_ti_4() {
  return Get(TextKey::reward_ti_4);
}
inline std::string new_scr_ending_1() {
  return Get(TextKey::new_scr_ending_1);
}
inline std::string new_scr_ending_2() {
  return Get(TextKey::new_scr_ending_2);
}
// Named without a ui_ prefix, like understand, easy and hard. Call such getters with TextString::
// in front: a using-directive would bring these common words into scope, where they can clash with
// other names.
inline std::string Accept() {
  return Get(TextKey::Accept);
}
inline std::string GRPDContent() {
  return Get(TextKey::GRPDContent);
}
// The one getter whose name has an underscore where the key has a space. It goes through the
// constant, so callers never have to type the key with its space.
inline std::string Privacy_Policy() {
  return Get(TextKey::Privacy_Policy);
}
// The text of continue_free_des, not that of continue_free_desc, whose getter stands further up.
// Since both return std::string, a mix-up shows on screen and not in the build.
inline std::string continue_free_des() {
  return Get(TextKey::continue_free_des);
}
inline std::string reward_done() {
  return Get(TextKey::reward_done);
}
inline std::string next_level() {
  return Get(TextKey::next_level);
}
inline std::string tu_holder() {
  return Get(TextKey::tu_holder);
}
inline std::string ending_last() {
  return Get(TextKey::ending_last);
}
// Carries the trailing underscore for the same reason as its constant: a function cannot be called
// continue. The term looked up has no underscore.
inline std::string continue_() {
  return Get(TextKey::continue_);
}
inline std::string ui_highscoretips_title() {
  return Get(TextKey::ui_highscoretips_title);
}
inline std::string ui_highscoretips_txt() {
  return Get(TextKey::ui_highscoretips_txt);
}
inline std::string ui_highscoretips_refuse() {
  return Get(TextKey::ui_highscoretips_refuse);
}
inline std::string ui_highscoretips_confirm() {
  return Get(TextKey::ui_highscoretips_confirm);
}
// Four separate functions and not one with an index. To step through them, put the getters in an
// array in this order; entry 0 is then dialog_highscoretips_1 and entry 3 is
// dialog_highscoretips_4.
inline std::string dialog_highscoretips_1() {
  return Get(TextKey::dialog_highscoretips_1);
}
inline std::string dialog_highscoretips_2() {
  return Get(TextKey::dialog_highscoretips_2);
}
inline std::string dialog_highscoretips_3() {
  return Get(TextKey::dialog_highscoretips_3);
}
inline std::string dialog_highscoretips_4() {
  return Get(TextKey::dialog_highscoretips_4);
}
inline std::string target_highscoretips_1() {
  return Get(TextKey::target_highscoretips_1);
}
inline std::string target_highscoretips_2() {
  return Get(TextKey::target_highscoretips_2);
}
// The standard tm_mon counts months from 0, so add 1 before forming a key: tm_mon 0 leads to
// month_name_1 and tm_mon 11 to month_name_12. A month already counted from 1 to 12 is used as it
// is, and adding 1 to it would ask for the following month.
inline std::string month_name_1() {
  return Get(TextKey::month_name_1);
}
inline std::string month_name_2() {
  return Get(TextKey::month_name_2);
}
inline std::string month_name_3() {
  return Get(TextKey::month_name_3);
}
inline std::string month_name_4() {
  return Get(TextKey::month_name_4);
}
inline std::string month_name_5() {
  return Get(TextKey::month_name_5);
}
inline std::string month_name_6() {
  return Get(TextKey::month_name_6);
}
inline std::string month_name_7() {
  return Get(TextKey::month_name_7);
}
inline std::string month_name_8() {
  return Get(TextKey::month_name_8);
}
inline std::string month_name_9() {
  return Get(TextKey::month_name_9);
}
inline std::string month_name_10() {
  return Get(TextKey::month_name_10);
}
inline std::string month_name_11() {
  return Get(TextKey::month_name_11);
}
inline std::string month_name_12() {
  return Get(TextKey::month_name_12);
}
inline std::string ccpa_des() {
  return Get(TextKey::ccpa_des);
}
// Gives the link as a string and opens nothing. Fetch it when the link is followed and not
// earlier, so that it matches the language shown at that moment.
inline std::string tos_link() {
  return Get(TextKey::tos_link);
}
inline std::string pp_link() {
  return Get(TextKey::pp_link);
}
inline std::string understand() {
  return Get(TextKey::understand);
}
inline std::string push_message_124() {
  return Get(TextKey::push_message_124);
}
inline std::string push_message_125() {
  return Get(TextKey::push_message_125);
}
inline std::string push_message_126() {
  return Get(TextKey::push_message_126);
}
inline std::string item_rotate_name() {
  return Get(TextKey::item_rotate_name);
}
inline std::string item_rotate_desc() {
  return Get(TextKey::item_rotate_desc);
}
inline std::string item_free() {
  return Get(TextKey::item_free);
}
inline std::string ui_nofill_reward_button() {
  return Get(TextKey::ui_nofill_reward_button);
}
inline std::string ui_dc_button_title() {
  return Get(TextKey::ui_dc_button_title);
}
inline std::string ui_feedback_tips_thanks() {
  return Get(TextKey::ui_feedback_tips_thanks);
}
inline std::string scr_quit_title() {
  return Get(TextKey::scr_quit_title);
}
inline std::string scr_quit_des() {
  return Get(TextKey::scr_quit_des);
}
inline std::string scr_quit_button() {
  return Get(TextKey::scr_quit_button);
}
inline std::string scr_quit_button2() {
  return Get(TextKey::scr_quit_button2);
}
inline std::string scr_notnow_button() {
  return Get(TextKey::scr_notnow_button);
}
// Returns this wording on whatever platform it is called; the function holds no test of its own.
// The choice between this, ui_rateus and ui_rateus_ios has to be made before the call.
inline std::string ui_rateus_amazon() {
  return Get(TextKey::ui_rateus_amazon);
}
inline std::string rotate_tu() {
  return Get(TextKey::rotate_tu);
}
// 301 and 201 cannot be reached by counting on from 135. A loop over the main run has to add these
// two separately if it is to cover all 37 push_message_ terms: 35 in the run and 2 outside it.
inline std::string push_message_301() {
  return Get(TextKey::push_message_301);
}
inline std::string push_message_201() {
  return Get(TextKey::push_message_201);
}
inline std::string ui_feedback_text() {
  return Get(TextKey::ui_feedback_text);
}
inline std::string ui_feedback_button() {
  return Get(TextKey::ui_feedback_button);
}
inline std::string ui_feedback_success() {
  return Get(TextKey::ui_feedback_success);
}
inline std::string ui_uuid_copy() {
  return Get(TextKey::ui_uuid_copy);
}
inline std::string push_message_127() {
  return Get(TextKey::push_message_127);
}
inline std::string push_message_128() {
  return Get(TextKey::push_message_128);
}
inline std::string push_message_129() {
  return Get(TextKey::push_message_129);
}
inline std::string push_message_130() {
  return Get(TextKey::push_message_130);
}
inline std::string push_message_131() {
  return Get(TextKey::push_message_131);
}
inline std::string push_message_132() {
  return Get(TextKey::push_message_132);
}
inline std::string push_message_133() {
  return Get(TextKey::push_message_133);
}
inline std::string push_message_134() {
  return Get(TextKey::push_message_134);
}
inline std::string push_message_135() {
  return Get(TextKey::push_message_135);
}
inline std::string ui_game_meaning_1() {
  return Get(TextKey::ui_game_meaning_1);
}
// Separate getters for the play and the continue wording. Neither looks at a saved game, so the
// caller has to know whether one is in progress and pick accordingly.
inline std::string ui_dc_calendar_button_play() {
  return Get(TextKey::ui_dc_calendar_button_play);
}
inline std::string ui_dc_calendar_button_continue() {
  return Get(TextKey::ui_dc_calendar_button_continue);
}
inline std::string question_survey() {
  return Get(TextKey::question_survey);
}
inline std::string ui_rateus_new_des2() {
  return Get(TextKey::ui_rateus_new_des2);
}
inline std::string ui_rateus_new_op1() {
  return Get(TextKey::ui_rateus_new_op1);
}
inline std::string ui_rateus_new_op2() {
  return Get(TextKey::ui_rateus_new_op2);
}
inline std::string ui_guide_des1() {
  return Get(TextKey::ui_guide_des1);
}
inline std::string ui_guide_des2() {
  return Get(TextKey::ui_guide_des2);
}
inline std::string ui_guide_des3() {
  return Get(TextKey::ui_guide_des3);
}
inline std::string ui_guide_des4() {
  return Get(TextKey::ui_guide_des4);
}
inline std::string ui_guide_op1() {
  return Get(TextKey::ui_guide_op1);
}
inline std::string ui_guide_op2() {
  return Get(TextKey::ui_guide_op2);
}
inline std::string ui_guide_endborad1() {
  return Get(TextKey::ui_guide_endborad1);
}
inline std::string ui_guide_endborad2() {
  return Get(TextKey::ui_guide_endborad2);
}
inline std::string endingguide_des1() {
  return Get(TextKey::endingguide_des1);
}
inline std::string endingguide_des2() {
  return Get(TextKey::endingguide_des2);
}
inline std::string endingguide_challenge_again() {
  return Get(TextKey::endingguide_challenge_again);
}
inline std::string ui_holder_explain() {
  return Get(TextKey::ui_holder_explain);
}
// A conditional or switch over the three slogan getters runs just the chosen one. Building an
// array of their results would perform three lookups to use one text.
inline std::string slogan_challenge_mind() {
  return Get(TextKey::slogan_challenge_mind);
}
inline std::string slogan_keep_sharp() {
  return Get(TextKey::slogan_keep_sharp);
}
inline std::string slogan_exercise_challenge() {
  return Get(TextKey::slogan_exercise_challenge);
}
// The first of four, counted from 0. A level numbered from 1 needs 1 taken off before it is
// appended: level 1 goes with des0 and level 4 with des3.
inline std::string ui_ComboReward_des0() {
  return Get(TextKey::ui_ComboReward_des0);
}
inline std::string ui_ComboReward_des1() {
  return Get(TextKey::ui_ComboReward_des1);
}
inline std::string ui_ComboReward_des2() {
  return Get(TextKey::ui_ComboReward_des2);
}
inline std::string ui_ComboReward_des3() {
  return Get(TextKey::ui_ComboReward_des3);
}
inline std::string ui_ComboReward_rewardrules() {
  return Get(TextKey::ui_ComboReward_rewardrules);
}
inline std::string ui_leaderboard_ok() {
  return Get(TextKey::ui_leaderboard_ok);
}
inline std::string ui_leaderboard_player() {
  return Get(TextKey::ui_leaderboard_player);
}
inline std::string ui_leaderboard_you() {
  return Get(TextKey::ui_leaderboard_you);
}
// Carries on from ui_guide_des4, whose getter stands well above. The getters keep the order of the
// key list, which is why the series is split here too.
inline std::string ui_guide_des5() {
  return Get(TextKey::ui_guide_des5);
}
inline std::string ui_guide_des6() {
  return Get(TextKey::ui_guide_des6);
}
inline std::string ui_level_level() {
  return Get(TextKey::ui_level_level);
}
inline std::string ui_level_leveltitle() {
  return Get(TextKey::ui_level_leveltitle);
}
inline std::string ui_level_leveldes() {
  return Get(TextKey::ui_level_leveldes);
}
inline std::string ui_level_levelnext() {
  return Get(TextKey::ui_level_levelnext);
}
inline std::string ui_level_levelunlock() {
  return Get(TextKey::ui_level_levelunlock);
}
inline std::string ui_level_levelfinal() {
  return Get(TextKey::ui_level_levelfinal);
}
inline std::string ui_leaderboard_world() {
  return Get(TextKey::ui_leaderboard_world);
}
inline std::string ui_leaderboard_friends() {
  return Get(TextKey::ui_leaderboard_friends);
}
inline std::string ui_leaderboard_rank() {
  return Get(TextKey::ui_leaderboard_rank);
}
inline std::string ui_leaderboard_avatar() {
  return Get(TextKey::ui_leaderboard_avatar);
}
// The text of the term ui_leaderboard_name, not a player's name. Names of players are data and
// should not be passed to Get, which would treat them as keys.
inline std::string ui_leaderboard_name() {
  return Get(TextKey::ui_leaderboard_name);
}
inline std::string ui_leaderboard_best() {
  return Get(TextKey::ui_leaderboard_best);
}
inline std::string ui_leaderboard_gamecenter() {
  return Get(TextKey::ui_leaderboard_gamecenter);
}
inline std::string ui_leaderboard_title() {
  return Get(TextKey::ui_leaderboard_title);
}
inline std::string ui_leaderboard_login() {
  return Get(TextKey::ui_leaderboard_login);
}
inline std::string ui_leaderboard_upload() {
  return Get(TextKey::ui_leaderboard_upload);
}
inline std::string ui_leaderboard_return() {
  return Get(TextKey::ui_leaderboard_return);
}
inline std::string ui_leaderboard_notice() {
  return Get(TextKey::ui_leaderboard_notice);
}
inline std::string ui_leaderboard_submit() {
  return Get(TextKey::ui_leaderboard_submit);
}
inline std::string ui_leaderboard_challengefriend() {
  return Get(TextKey::ui_leaderboard_challengefriend);
}
inline std::string ui_leaderboard_loginfb() {
  return Get(TextKey::ui_leaderboard_loginfb);
}
inline std::string ui_leaderboard_invite() {
  return Get(TextKey::ui_leaderboard_invite);
}
inline std::string ui_leaderboard_replacename() {
  return Get(TextKey::ui_leaderboard_replacename);
}
inline std::string ui_leaderboard_replace() {
  return Get(TextKey::ui_leaderboard_replace);
}
inline std::string ui_leaderboard_notreplace() {
  return Get(TextKey::ui_leaderboard_notreplace);
}
// Leave room for longer wording in other languages. std::string::size counts bytes and not
// letters, and in UTF-8 a letter such as é takes two, so size a field by its rendered width and
// not by size().
inline std::string ui_leaderboard_entername() {
  return Get(TextKey::ui_leaderboard_entername);
}
inline std::string ui_leaderboard_choose() {
  return Get(TextKey::ui_leaderboard_choose);
}
inline std::string ui_leaderboard_clickrank() {
  return Get(TextKey::ui_leaderboard_clickrank);
}
inline std::string ui_leaderboard_loginandchallenge() {
  return Get(TextKey::ui_leaderboard_loginandchallenge);
}
inline std::string ui_target_refresh() {
  return Get(TextKey::ui_target_refresh);
}
inline std::string ui_target_target_des1() {
  return Get(TextKey::ui_target_target_des1);
}
inline std::string ui_target_target_des2() {
  return Get(TextKey::ui_target_target_des2);
}
inline std::string ui_unlock_challenge() {
  return Get(TextKey::ui_unlock_challenge);
}
inline std::string ui_unlock_challenge_explain() {
  return Get(TextKey::ui_unlock_challenge_explain);
}
inline std::string ui_challenge_now() {
  return Get(TextKey::ui_challenge_now);
}
inline std::string ui_challenge_later() {
  return Get(TextKey::ui_challenge_later);
}
inline std::string ui_challenge_mode() {
  return Get(TextKey::ui_challenge_mode);
}
// Takes no time value, so the remaining time is the caller's to format and combine. Keep the
// looked-up text apart from the running value; then a tick changes the number without another
// lookup.
inline std::string ui_challenge_time_left() {
  return Get(TextKey::ui_challenge_time_left);
}
inline std::string ui_challenge_clear_blocks() {
  return Get(TextKey::ui_challenge_clear_blocks);
}
inline std::string ui_challenge_collect_flowers() {
  return Get(TextKey::ui_challenge_collect_flowers);
}
inline std::string ui_challenge_play() {
  return Get(TextKey::ui_challenge_play);
}
inline std::string ui_challenge_not_unlocked() {
  return Get(TextKey::ui_challenge_not_unlocked);
}
inline std::string ui_challenge_unlock_way() {
  return Get(TextKey::ui_challenge_unlock_way);
}
inline std::string ui_challenge_target() {
  return Get(TextKey::ui_challenge_target);
}
inline std::string ui_challenge_target_flower() {
  return Get(TextKey::ui_challenge_target_flower);
}
inline std::string ui_challenge_target_block() {
  return Get(TextKey::ui_challenge_target_block);
}
// When a flag decides the outcome, Get(won ? TextKey::ui_challenge_flower_success :
// TextKey::ui_challenge_flower_fail) does one lookup. Both constants have the same type, so the
// conditional needs no conversion.
inline std::string ui_challenge_flower_fail() {
  return Get(TextKey::ui_challenge_flower_fail);
}
inline std::string ui_challenge_block_fail() {
  return Get(TextKey::ui_challenge_block_fail);
}
inline std::string ui_challenge_flower_success() {
  return Get(TextKey::ui_challenge_flower_success);
}
inline std::string ui_challenge_block_success() {
  return Get(TextKey::ui_challenge_block_success);
}
inline std::string ui_challenge_success() {
  return Get(TextKey::ui_challenge_success);
}
inline std::string ui_challenge_fail() {
  return Get(TextKey::ui_challenge_fail);
}
inline std::string ui_challenge_again() {
  return Get(TextKey::ui_challenge_again);
}
inline std::string ui_challenge_continue() {
  return Get(TextKey::ui_challenge_continue);
}
inline std::string ui_challenge_bonus() {
  return Get(TextKey::ui_challenge_bonus);
}
inline std::string ui_challenge_choose_box() {
  return Get(TextKey::ui_challenge_choose_box);
}
inline std::string ui_challenge_open_box() {
  return Get(TextKey::ui_challenge_open_box);
}
inline std::string ui_challenge_exit() {
  return Get(TextKey::ui_challenge_exit);
}
inline std::string ui_challenge_exit_yes() {
  return Get(TextKey::ui_challenge_exit_yes);
}
inline std::string ui_challenge_exit_no() {
  return Get(TextKey::ui_challenge_exit_no);
}
inline std::string ui_challenge_unlock_des() {
  return Get(TextKey::ui_challenge_unlock_des);
}
// A number from 1 to 7 can be appended directly: Get("challenge_push" + std::to_string(n)) with n
// = 7 asks for the last of them. A zero-based pick, such as a random value r % 7, needs 1 added
// first, since 0 has no constant.
inline std::string challenge_push1() {
  return Get(TextKey::challenge_push1);
}
inline std::string challenge_push2() {
  return Get(TextKey::challenge_push2);
}
inline std::string challenge_push3() {
  return Get(TextKey::challenge_push3);
}
inline std::string challenge_push4() {
  return Get(TextKey::challenge_push4);
}
inline std::string challenge_push5() {
  return Get(TextKey::challenge_push5);
}
inline std::string challenge_push6() {
  return Get(TextKey::challenge_push6);
}
inline std::string challenge_push7() {
  return Get(TextKey::challenge_push7);
}
inline std::string ui_challenge_pushtitle() {
  return Get(TextKey::ui_challenge_pushtitle);
}
// The 2 belongs to this name alone; there is no getter for a ui_challenge_unlock_new1 or a plain
// ui_challenge_unlock_new.
inline std::string ui_challenge_unlock_new2() {
  return Get(TextKey::ui_challenge_unlock_new2);
}
inline std::string ui_challenge_reward() {
  return Get(TextKey::ui_challenge_reward);
}
inline std::string ui_challenge_quit_reward() {
  return Get(TextKey::ui_challenge_quit_reward);
}
inline std::string ui_challenge_loading() {
  return Get(TextKey::ui_challenge_loading);
}
inline std::string ui_challenge_tip_tittle() {
  return Get(TextKey::ui_challenge_tip_tittle);
}
inline std::string ui_challenge_tip_des() {
  return Get(TextKey::ui_challenge_tip_des);
}
inline std::string ui_challenge_upto() {
  return Get(TextKey::ui_challenge_upto);
}
inline std::string ui_challenge_unlock() {
  return Get(TextKey::ui_challenge_unlock);
}
// Stands apart from the other ui_leaderboard_ getters because it follows the key list. Look for it
// here and not next to ui_leaderboard_login.
inline std::string ui_leaderboard_loginfail() {
  return Get(TextKey::ui_leaderboard_loginfail);
}
inline std::string ui_shop_free() {
  return Get(TextKey::ui_shop_free);
}
inline std::string ui_rule_des() {
  return Get(TextKey::ui_rule_des);
}
inline std::string ui_rotate_guide() {
  return Get(TextKey::ui_rotate_guide);
}
inline std::string ui_jigsaw() {
  return Get(TextKey::ui_jigsaw);
}
inline std::string ui_jigsaw_unlock1() {
  return Get(TextKey::ui_jigsaw_unlock1);
}
inline std::string ui_jigsaw_unlock2() {
  return Get(TextKey::ui_jigsaw_unlock2);
}
inline std::string ui_jigsaw_best() {
  return Get(TextKey::ui_jigsaw_best);
}
// The form without a digit is a term in its own right and not a heading for the numbered ones, so
// the set has three getters: this one, ui_jigsaw_unlockdes1 and ui_jigsaw_unlockdes2.
inline std::string ui_jigsaw_unlockdes() {
  return Get(TextKey::ui_jigsaw_unlockdes);
}
inline std::string ui_jigsaw_unlockdes1() {
  return Get(TextKey::ui_jigsaw_unlockdes1);
}
inline std::string ui_jigsaw_trynow() {
  return Get(TextKey::ui_jigsaw_trynow);
}
inline std::string ui_jigsaw_level() {
  return Get(TextKey::ui_jigsaw_level);
}
inline std::string ui_jigsaw_lock() {
  return Get(TextKey::ui_jigsaw_lock);
}
inline std::string ui_jigsaw_unlockdes2() {
  return Get(TextKey::ui_jigsaw_unlockdes2);
}
inline std::string ui_jigsaw_playclassic() {
  return Get(TextKey::ui_jigsaw_playclassic);
}
inline std::string ui_jigsaw_des1() {
  return Get(TextKey::ui_jigsaw_des1);
}
inline std::string ui_jigsaw_des2() {
  return Get(TextKey::ui_jigsaw_des2);
}
inline std::string ui_jigsaw_return() {
  return Get(TextKey::ui_jigsaw_return);
}
inline std::string ui_jigsaw_done() {
  return Get(TextKey::ui_jigsaw_done);
}
inline std::string ui_space_tips() {
  return Get(TextKey::ui_space_tips);
}
inline std::string ui_revive_title() {
  return Get(TextKey::ui_revive_title);
}
inline std::string ui_revive_des() {
  return Get(TextKey::ui_revive_des);
}
inline std::string ui_revive_button() {
  return Get(TextKey::ui_revive_button);
}
inline std::string ui_challenge_icon() {
  return Get(TextKey::ui_challenge_icon);
}
inline std::string ui_challenge_unlock1() {
  return Get(TextKey::ui_challenge_unlock1);
}
inline std::string ui_challengereward_des1() {
  return Get(TextKey::ui_challengereward_des1);
}
inline std::string ui_challengereward_des2() {
  return Get(TextKey::ui_challengereward_des2);
}
inline std::string ui_challengereward_number() {
  return Get(TextKey::ui_challengereward_number);
}
inline std::string ui_challengereward_refresh() {
  return Get(TextKey::ui_challengereward_refresh);
}
inline std::string ui_challengereward_play() {
  return Get(TextKey::ui_challengereward_play);
}
inline std::string ui_challengereward_loading() {
  return Get(TextKey::ui_challengereward_loading);
}
// The dialog getters supply wording alone. No permission is requested or read here, and choosing
// between the allow_tracking and goto_settings labels is up to the caller.
inline std::string ui_att_dlg_guide() {
  return Get(TextKey::ui_att_dlg_guide);
}
inline std::string ui_att_dlg_body() {
  return Get(TextKey::ui_att_dlg_body);
}
inline std::string ui_att_dlg_tracking() {
  return Get(TextKey::ui_att_dlg_tracking);
}
inline std::string ui_att_dlg_app_tracking() {
  return Get(TextKey::ui_att_dlg_app_tracking);
}
inline std::string ui_att_dlg_allow_tracking() {
  return Get(TextKey::ui_att_dlg_allow_tracking);
}
inline std::string ui_att_dlg_goto_settings() {
  return Get(TextKey::ui_att_dlg_goto_settings);
}
inline std::string ui_att_dlg_not_now() {
  return Get(TextKey::ui_att_dlg_not_now);
}
inline std::string ui_iqmode_iqmode() {
  return Get(TextKey::ui_iqmode_iqmode);
}
inline std::string ui_iqmode_classic() {
  return Get(TextKey::ui_iqmode_classic);
}
inline std::string ui_iqmode_unlock() {
  return Get(TextKey::ui_iqmode_unlock);
}
inline std::string ui_iqmode_unlock_des() {
  return Get(TextKey::ui_iqmode_unlock_des);
}
inline std::string ui_iqmode_tips1() {
  return Get(TextKey::ui_iqmode_tips1);
}
inline std::string ui_iqmode_point() {
  return Get(TextKey::ui_iqmode_point);
}
inline std::string ui_iqmode_rules() {
  return Get(TextKey::ui_iqmode_rules);
}
// Four lookups give the four rules. If they are joined into one text, the caller adds the line
// breaks, as the getters put nothing before or after what the lookup returns.
inline std::string ui_iqmode_rules_des1() {
  return Get(TextKey::ui_iqmode_rules_des1);
}
inline std::string ui_iqmode_rules_des2() {
  return Get(TextKey::ui_iqmode_rules_des2);
}
inline std::string ui_iqmode_rules_des3() {
  return Get(TextKey::ui_iqmode_rules_des3);
}
inline std::string ui_iqmode_rules_des4() {
  return Get(TextKey::ui_iqmode_rules_des4);
}
// Selecting one of the three needs a rule from the caller, because the getters know nothing of a
// score or level. An index from 0 to 2 corresponds to the suffixes 1 to 3.
inline std::string ui_iqmode_finaldes1() {
  return Get(TextKey::ui_iqmode_finaldes1);
}
inline std::string ui_iqmode_finaldes2() {
  return Get(TextKey::ui_iqmode_finaldes2);
}
inline std::string ui_iqmode_finaldes3() {
  return Get(TextKey::ui_iqmode_finaldes3);
}
inline std::string ui_iqmode_level() {
  return Get(TextKey::ui_iqmode_level);
}
inline std::string ui_iqmode_toast() {
  return Get(TextKey::ui_iqmode_toast);
}
inline std::string ui_challengemode_tips1() {
  return Get(TextKey::ui_challengemode_tips1);
}
inline std::string ui_challengemode_tips2() {
  return Get(TextKey::ui_challengemode_tips2);
}
inline std::string ui_challengemode_difficulty3() {
  return Get(TextKey::ui_challengemode_difficulty3);
}
inline std::string ui_freebonus_collect() {
  return Get(TextKey::ui_freebonus_collect);
}
inline std::string ui_friends_des2() {
  return Get(TextKey::ui_friends_des2);
}
inline std::string ui_endgame_tips1() {
  return Get(TextKey::ui_endgame_tips1);
}
inline std::string ui_endgame_tips2() {
  return Get(TextKey::ui_endgame_tips2);
}
inline std::string ui_Achi_title1() {
  return Get(TextKey::ui_Achi_title1);
}
inline std::string ui_Achi_title2() {
  return Get(TextKey::ui_Achi_title2);
}
inline std::string ui_Achi_title3() {
  return Get(TextKey::ui_Achi_title3);
}
// Has no key of its own: it returns the term ui_Achi_title1, so its text is the same as that of
// ui_Achi_title1(). If the difficulty label is ever to read differently from the title, it needs a
// new key first, because editing the shared translation changes both.
inline std::string easy() {
  return Get(TextKey::ui_Achi_title1);
}
// Shares ui_Achi_title2 in the same way. The order easy, middle, hard corresponds to the suffixes
// 1, 2, 3, so a difficulty counted from 0 is one less than the suffix.
inline std::string middle() {
  return Get(TextKey::ui_Achi_title2);
}
// Shares ui_Achi_title3, the last of the series. A fourth difficulty would need a new key as well
// as a new getter, as there is no ui_Achi_title4 to point it at.
inline std::string hard() {
  return Get(TextKey::ui_Achi_title3);
}
}  // namespace TextString

}  // namespace tessgrid
