// The catalogue of typed analytics events: each event's name, its record type, and its
// parameters in the order they are sent, with the values each set declares.
// Keys are spelt as the analytics backend stores them.
#include "analytics/analytics_catalogue.h"

namespace tessgrid::analytics {
namespace {
using K = ParamKind;
}

// A parameter's place here is also its slot index in a record, and its kind decides which setter
// is accepted. Digits in a Set are still texts: "puzzle_level" takes "3", not 3, while the IntSet
// "change_num" takes the number. A key's kind belongs to its event: "placement" is Text in
// "btn_show" but Set in "ad_show_timing". Long lists are adjacent literals that the language joins
// without a separator, so each piece but the last must end in a blank; otherwise "activity_scr "
// and "jigsaw_challenge_main_scr" would fuse into one word and neither would be found.
const std::vector<EventDef>& Catalogue() {
  static const std::vector<EventDef> CATALOGUE = {
      {"app_start",
       "AppStart",
       {
           {"source", K::Set, "push normal"},
           {"type", K::Set, "background normal"},
       }},
      {"ses_start",
       "SesStart",
       {
           {"start_type", K::Set, "normal background"},
       }},
      {"device_info",
       "DeviceInfo",
       {
           {"system_mem", K::Int, ""},
           {"cpu_frequency", K::Int, ""},
           {"cpu_count", K::Int, ""},
           {"gpu_mem", K::Int, ""},
           {"gpu_multi", K::Int, ""},
       }},
      {"perf_monitor",
       "PerfMonitor",
       {
           {"type", K::Set, "app_start"},
           {"step", K::Set, "splash_scr loading_scr"},
           {"cost_time", K::Int, ""},
           {"total_time", K::Int, ""},
       }},
      {"update_state",
       "UpdateState",
       {
           {"resource_id", K::Text, ""},
           {"type", K::Set, "activity collect_pic jigsaw_challenge jigsaw jigsaw_config"},
           {"state", K::Set, "match_event start download_failed download_success"},
           {"cost_time", K::Int, ""},
           {"error", K::Text, ""},
       }},
      {"scr_show",
       "ScrShow",
       {
           {"scr_name", K::Set,
            "modes_scr jigsaw_scr main_scr challenge_main_scr daily_rv_spin_scr2 daily_rv_spin_scr achievement_scr "
            "activity_win_scr puzzle_ending_scr dc_scr puzzle_scr daily_free_spin_scr more_scr "
            "jigsaw_challenge_win_scr home_scr iq_main_scr dc_main_scr loading_scr activity_scr jigsaw_challenge_scr "
            "ending_scr shop_scr challenge_win_scr daily_rv_spin_scr3 jigsaw_challenge_fail_scr iq_ending_scr "
            "dc_ending_scr jigsaw_challenge_collect_scr splash_scr activity_fail_scr challenge_lose_scr "
            "friends_list_scr friends_search_scr jigsaw_challenge_main_scr"},
           {"source", K::Set,
            "modes_scr main_scr challenge_main_scr dc_push_dlg daily_rv_spin_scr2 daily_rv_spin_scr achievement_scr "
            "leaderboard_ui_scr challenge_choose_dlg restart_btn activity_win_scr activity_main_scr puzzle_ending_scr "
            "jigsaw_challenge_dlg dc_scr iq_push_dlg puzzle_scr jigsaw_dlg jigsaw_push_dlg activity_guide_dlg more_scr "
            "jigsaw_challenge_win_scr home_scr puzzle_push_dlg weekreward_dlg iq_main_scr jigsaw_list_scr "
            "challenge_dlg dc_main_scr loading_scr jigsaw_challenge_scr ending_scr shop_scr challenge_win_scr "
            "jigsaw_challenge_fail_scr friends_dlg iq_ending_scr dc_ending_scr jigsaw_challenge_collect_scr splash_scr "
            "activity_fail_scr leaderboard_confirm_dlg guide_scr challenge_lose_scr friends_list_scr "
            "jigsaw_challenge_main_scr app_start"},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"dlg_show",
       "DlgShow",
       {
           {"dlg_name", K::Set,
            "terms_policy_dlg jigsaw_unlock_dlg setting_dlg iq_dlg puzzle_back_dlg dc_push_dlg challenge_choose_dlg "
            "norotater_dlg iq_rules_dlg menu_dlg jigsaw_challenge_dlg activity_unlock_dlg iq_push_dlg iq_reward_dlg "
            "feedback_dlg jigsaw_dlg jigsaw_push_dlg activity_guide_dlg jigsaw_reward_dlg default rateus_dlg "
            "puzzle_push_dlg leaderboard_info_dlg challenge_dlg leaderboard_login_dlg activity_over_dlg friends_dlg "
            "puzzle_reward_dlg leaderboard_confirm_dlg"},
           {"source", K::Set,
            "modes_scr setting_dlg main_scr challenge_main_scr menu_dlg activity_unlock_dlg puzzle_scr home_scr "
            "default iq_main_scr jigsaw_list_scr leaderboard_info_dlg challenge_dlg dc_main_scr loading_scr "
            "activity_scr ending_scr challenge_win_scr leaderboard_login_dlg friends_dlg challenge_lose_scr "
            "jigsaw_challenge_main_scr"},
           {"timing", K::Set, "auto click"},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"btn_click",
       "BtnClick",
       {
           {"btn_name", K::Set,
            "collect choose_btn jigsaw_challenge_btn search_btn home_btn start_game_btn spin_rv_btn close_btn "
            "vip_gift_btn restart_btn shop_btn retry_btn prune_btn get_btn backtohome_btn yes_btn challenge_btn "
            "rate_btn achievement_popup_btn changing_btn classic_btn achievement_trophy_btn activity_guide_btn "
            "modes_btn achievement_btn policy_btn view_btn review_btn calendar_btn ok_btn back_btn submit_btn "
            "terms_btn menu_btn fb_invite_btn spin_btn next_btn iq_btn activity_btn feedback_btn setting_btn "
            "continue_btn send_btn more_btn howtoplay_btn collect_btn no_btn dc_btn collect_2 friends_btn shop_tab_btn "
            "play_classic_btn add_btn rv_reward_btn start_dc_btn leaderboard_btn service_btn"},
           {"source", K::Set,
            "terms_policy_dlg jigsaw_unlock_dlg modes_scr setting_dlg iq_dlg puzzle_back_dlg main_scr "
            "challenge_main_scr dc_push_dlg daily_rv_spin_scr2 daily_rv_spin_scr achievement_scr norotater_dlg "
            "activity_win_scr activity_main_scr menu_dlg puzzle_ending_scr jigsaw_challenge_dlg activity_unlock_dlg "
            "dc_scr iq_push_dlg iq_reward_dlg puzzle_scr feedback_dlg jigsaw_dlg leaderboard_scr daily_free_spin_scr "
            "jigsaw_push_dlg jigsaw_reward_dlg more_scr jigsaw_challenge_win_scr home_scr default puzzle_push_dlg "
            "weekreward_dlg rateus_dlg iq_main_scr jigsaw_list_scr leaderboard_info_dlg challenge_dlg dc_main_scr "
            "activity_scr jigsaw_challenge_scr ending_scr shop_scr challenge_win_scr leaderboard_login_dlg "
            "daily_rv_spin_scr3 friends_dlg activity_over_dlg jigsaw_challenge_fail_scr dc_ending_scr "
            "jigsaw_challenge_collect_scr puzzle_reward_dlg activity_fail_scr leaderboard_confirm_dlg "
            "challenge_lose_scr friends_list_scr friends_search_scr jigsaw_challenge_main_scr"},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"btn_show",
       "BtnShow",
       {
           {"btn_name", K::Set, "puzzle_tips_btn jigsaw_tips_btn"},
           {"source", K::Set, "puzzle_scr jigsaw_scr"},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"feature_btn_click",
       "FeatureBtnClick",
       {
           {"btn_name", K::Set, "challenge_btn dc_btn jigsaw_challenge_btn puzzle_btn iq_btn jigsaw_btn"},
           {"source", K::Set, "more_scr modes_scr home_scr"},
       }},
      {"lasttime_btn_click",
       "LasttimeBtnClick",
       {
           {"btn_name", K::Set, "challenge_btn dc_btn jigsaw_challenge_btn puzzle_btn iq_btn jigsaw_btn"},
           {"source", K::Set, "home_scr"},
       }},
      {"sw_click",
       "SwClick",
       {
           {"sw_name", K::Set, "shock_sw voice_sw rotate_sw"},
           {"state", K::Set, "on off"},
           {"source", K::Set, "menu_dlg setting_dlg iq_main_scr main_scr dc_main_scr"},
       }},
      {"push_dlg_close",
       "PushDlgClose",
       {
           {"day_diff", K::Int, ""},
       }},
      {"new_game_start",
       "NewGameStart",
       {
           {"game_id", K::Text, ""},
           {"source", K::Set,
            "iq_dlg dc_push_dlg challenge_choose_dlg restart_btn activity_win_scr jigsaw_challenge_dlg dc_scr "
            "iq_push_dlg jigsaw_challenge_win_scr home_scr activity_scr jigsaw_challenge_scr ending_scr "
            "challenge_win_scr jigsaw_challenge_fail_scr iq_ending_scr dc_ending_scr activity_fail_scr main_recover "
            "guide_scr challenge_lose_scr"},
           {"type", K::Set, "dc activity challenge classic jigsaw_challenge iq"},
           {"level_id", K::Text, ""},
           {"activity_id", K::Text, ""},
           {"control_level_id", K::Text, ""},
           {"level_rules_id", K::Text, ""},
       }},
      {"game_end",
       "GameEnd",
       {
           {"block_id_left", K::Text, ""},
           {"block_id_holder", K::Text, ""},
           {"source", K::Set,
            "activity_win jigsaw_challenge_fail main_scr activity_fail restart_btn jigsaw_challenge_win"},
           {"score", K::Double, ""},
           {"best_record", K::Int, ""},
           {"cost_time", K::Int, ""},
           {"game_id", K::Text, ""},
       }},
      {"round_end",
       "RoundEnd",
       {
           {"cost_time", K::Int, ""},
           {"score", K::Double, ""},
           {"round_type", K::Set, "common happy aha"},
           {"block_id", K::Text, ""},
           {"game_id", K::Text, ""},
           {"round_result", K::Set, "fail next"},
           {"star_block_id", K::Set, "void"},
           {"fill_rate", K::Text, ""},
       }},
      {"row_crush",
       "RowCrush",
       {
           {"crush_num", K::Int, ""},
           {"streak_num", K::Text, ""},
           {"round_type", K::Set, "common happy aha"},
           {"game_id", K::Text, ""},
           {"star_get", K::Int, ""},
       }},
      {"holder_in",
       "HolderIn",
       {
           {"block_id", K::Text, ""},
           {"game_id", K::Text, ""},
       }},
      {"holder_out",
       "HolderOut",
       {
           {"block_id", K::Text, ""},
           {"crush_num", K::Int, ""},
           {"game_id", K::Text, ""},
       }},
      {"prop_get",
       "PropGet",
       {
           {"prop_name", K::Set, "rotate activity_garden"},
           {"source", K::Set, "14 28 29 15 23 1 16 24 33 26 27 18 25 31 22 2 17 19 30 11 32 3 0 20 21"},
           {"prop_num", K::Int, ""},
           {"prop_left", K::Int, ""},
           {"game_id", K::Set, "default"},
       }},
      {"prop_use",
       "PropUse",
       {
           {"prop_name", K::Set, "rotate activity_garden"},
           {"source", K::Set,
            "activity_main_scr iq_main_scr main_scr challenge_main_scr dc_main_scr activity_scr "
            "jigsaw_challenge_main_scr"},
           {"post_block_id", K::Set, "void"},
           {"pre_block_id", K::Set, "void"},
           {"game_id", K::Text, ""},
           {"prop_num", K::Int, ""},
           {"prop_left", K::Int, ""},
           {"crush_num", K::Int, ""},
       }},
      {"fastmode_state_change",
       "FastmodeStateChange",
       {
           {"state", K::Set, "on off"},
           {"game_id", K::Text, ""},
           {"change_way", K::Set, "auto click"},
       }},
      {"record_break",
       "RecordBreak",
       {
           {"best_record", K::Int, ""},
           {"game_id", K::Text, ""},
       }},
      {"level_change",
       "LevelChange",
       {
           {"change_num", K::IntSet, "1 2 3 4 5 6 7 8 9 10 -1"},
           {"game_id", K::Text, ""},
       }},
      {"control_level_change",
       "ControlLevelChange",
       {
           {"change_num", K::Int, ""},
           {"game_id", K::Text, ""},
       }},
      {"guide_start",
       "GuideStart",
       {
           {"step", K::Set, "1 4_2 3 2 4_1 4_3"},
           {"result", K::Set, "skip finish"},
       }},
      {"user_data_record",
       "UserDataRecord",
       {
           {"best_iq", K::Int, ""},
           {"best_record", K::Int, ""},
           {"jigsaw_level_unlock", K::Int, ""},
           {"jigsaw_level_end", K::Int, ""},
       }},
      {"trophy_get",
       "TrophyGet",
       {
           {"game_id", K::Text, ""},
           {"month", K::Text, ""},
           {"get_count", K::Text, ""},
           {"total_get_count", K::Text, ""},
       }},
      {"achievement_complete",
       "AchievementComplete",
       {
           {"achievement_name", K::Text, ""},
           {"game_id", K::Text, ""},
       }},
      {"achievement_popup_btn_show",
       "AchievementPopupBtnShow",
       {
           {"achievement_name", K::Text, ""},
           {"btn_name", K::Set, "achievement_popup_btn"},
           {"source", K::Set, "main_scr dc_main_scr iq_main_scr"},
           {"timing", K::Set, "auto click"},
       }},
      {"ad_show_timing",
       "AdShowTiming",
       {
           {"ad_show_id", K::Text, ""},
           {"placement", K::Set, "mainPage_interstitial freeRotateVideo freeRotateVideo_new"},
           {"placement_type", K::Set, "reward interstitial"},
           {"position", K::Set,
            "daily_spin_rv2 start_puzzle_inter dc_homepage_inter jigsaw_homepage_inter end_jigsaw_challenge_inter "
            "jigsaw_tips_rv IQ_bonus_rv jigsaw_challenge_homepage_inter end_jigsaw_inter iq_resume start_jigsaw_inter "
            "jigsaw_bonus_rv iq_homepage_inter puzzle_tips_rv start_iqmode_inter start_dc_inter puzzle_bonus_rv "
            "puzzle_homepage_inter end_iqmode_inter rv_reward_rv daily_spin_rv3 daily_spin_rv end_dc_inter "
            "start_jigsaw_challenge_inter start_game_inter start_activity_inter end_game_inter inter_background "
            "game_homepage_inter game_resume freeRotateVideo activity_homepage_inter item_shop_rv dc_resume "
            "end_activity_inter"},
       }},
      {"interstitial_ad_should_show",
       "InterstitialAdShouldShow",
       {
           {"position", K::Set,
            "start_puzzle_inter dc_homepage_inter jigsaw_homepage_inter end_jigsaw_challenge_inter "
            "jigsaw_challenge_homepage_inter end_jigsaw_inter iq_resume start_jigsaw_inter iq_homepage_inter "
            "start_iqmode_inter start_dc_inter puzzle_homepage_inter end_iqmode_inter start_jigsaw_challenge_inter "
            "end_dc_inter start_game_inter start_challenge_inter challenge_homepage_inter start_activity_inter "
            "end_game_inter end_challenge_inter inter_background game_homepage_inter game_resume freeRotateVideo "
            "activity_homepage_inter dc_resume end_activity_inter"},
       }},
      {"interstitial_ad_show",
       "InterstitialAdShow",
       {
           {"position", K::Set,
            "start_puzzle_inter dc_homepage_inter jigsaw_homepage_inter end_jigsaw_challenge_inter "
            "jigsaw_challenge_homepage_inter end_jigsaw_inter iq_resume start_jigsaw_inter iq_homepage_inter "
            "start_iqmode_inter start_dc_inter puzzle_homepage_inter end_iqmode_inter start_jigsaw_challenge_inter "
            "end_dc_inter start_game_inter start_challenge_inter challenge_homepage_inter start_activity_inter "
            "end_game_inter end_challenge_inter inter_background game_homepage_inter game_resume freeRotateVideo "
            "activity_homepage_inter dc_resume end_activity_inter"},
       }},
      {"rewarded_ad_should_show",
       "RewardedAdShouldShow",
       {
           {"position", K::Set,
            "daily_spin_rv2 default puzzle_tips_rv jigsaw_tips_rv IQ_bonus_rv daily_spin_rv3 puzzle_bonus_rv "
            "item_shop_rv no_rotater_rv jigsaw_bonus_rv rv_reward_rv daily_spin_rv"},
       }},
      {"rewarded_ad_show",
       "RewardedAdShow",
       {
           {"position", K::Set,
            "daily_spin_rv2 default puzzle_tips_rv jigsaw_tips_rv IQ_bonus_rv daily_spin_rv3 puzzle_bonus_rv "
            "item_shop_rv no_rotater_rv jigsaw_bonus_rv rv_reward_rv daily_spin_rv"},
       }},
      {"rv_reward_btn_show",
       "RvRewardBtnShow",
       {
           {"source", K::Set, "main_scr challenge_main_scr dc_main_scr iq_main_scr"},
           {"btn_name", K::Set, "rv_reward_btn"},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"shoprv_btn_click",
       "ShoprvBtnClick",
       {
           {"btn_name", K::Set, "rv_rotate_btn free_rorate_btn"},
           {"source", K::Set, "shop_scr"},
           {"result", K::Set, "2 0 1 -1"},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"puzzle_start",
       "PuzzleStart",
       {
           {"source", K::Set, "puzzle_push_dlg weekreward_dlg restart_btn puzzle_ending_scr home_scr"},
           {"puzzle_id", K::Text, ""},
           {"puzzle_type", K::Set, "2 1"},
           {"puzzle_level", K::Set, "1 3 2 5 4"},
       }},
      {"puzzle_end",
       "PuzzleEnd",
       {
           {"cost_time", K::Int, ""},
           {"puzzle_id", K::Text, ""},
           {"puzzle_type", K::Set, "2 1"},
           {"puzzle_level", K::Set, "1 3 2 5 4"},
           {"result", K::Set, "lose exit win refresh"},
       }},
      {"puzzle_tips_btn_click",
       "PuzzleTipsBtnClick",
       {
           {"btn_name", K::Set, "puzzle_tips_btn"},
           {"source", K::Set, "puzzle_scr"},
           {"puzzle_id", K::Text, ""},
           {"result", K::Set, "no_network rv tips"},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"puzzle_tips_dlg_show",
       "PuzzleTipsDlgShow",
       {
           {"timing", K::Set, "auto"},
           {"dlg_name", K::Set, "puzzle_tips_dlg"},
           {"source", K::Set, "puzzle_scr"},
           {"puzzle_id", K::Text, ""},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"puzzle_tips_dlg_btn_click",
       "PuzzleTipsDlgBtnClick",
       {
           {"source", K::Set, "puzzle_tips_dlg"},
           {"btn_name", K::Set, "rv_btn close_btn"},
           {"puzzle_id", K::Text, ""},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"weekreward_btn_show",
       "WeekrewardBtnShow",
       {
           {"btn_name", K::Set, "weekreward_btn"},
           {"source", K::Set, "home_scr"},
           {"show_type", K::Set, "0 1"},
       }},
      {"weekreward_btn_click",
       "WeekrewardBtnClick",
       {
           {"btn_name", K::Set, "weekreward_btn"},
           {"source", K::Set, "more_scr modes_scr home_scr"},
           {"click_type", K::Set, "0 1"},
       }},
      {"weekreward_dlg_show",
       "WeekrewardDlgShow",
       {
           {"dlg_name", K::Set, "weekreward_dlg"},
           {"source", K::Set, "more_scr modes_scr home_scr iq_main_scr main_scr"},
           {"timing", K::Set, "auto first click week"},
           {"win_num", K::Text, ""},
       }},
      {"jigsaw_btn_show",
       "JigsawBtnShow",
       {
           {"btn_name", K::Set, "jigsaw_btn"},
           {"source", K::Set, "home_scr"},
           {"show_type", K::Set, "0 1"},
       }},
      {"jigsaw_btn_click",
       "JigsawBtnClick",
       {
           {"btn_name", K::Set, "jigsaw_btn"},
           {"source", K::Set, "more_scr modes_scr home_scr"},
           {"click_type", K::Set, "0 1"},
       }},
      {"jigsaw_list_scr_show",
       "JigsawListScrShow",
       {
           {"scr_name", K::Set, "jigsaw_list_scr"},
           {"source", K::Set, "more_scr modes_scr home_scr jigsaw_scr achievement_scr shop_scr"},
           {"level_unlock", K::Text, ""},
           {"level_complete", K::Text, ""},
       }},
      {"jigsaw_start",
       "JigsawStart",
       {
           {"source", K::Set, "jigsaw_list_scr jigsaw_dlg restart_btn jigsaw_push_dlg"},
           {"jigsaw_id", K::Text, ""},
       }},
      {"jigsaw_end",
       "JigsawEnd",
       {
           {"cost_time", K::Int, ""},
           {"source", K::Set, "jigsaw_ending_scr back_btn restart_btn"},
           {"jigsaw_id", K::Text, ""},
       }},
      {"jigsaw_tips_btn_click",
       "JigsawTipsBtnClick",
       {
           {"btn_name", K::Set, "jigsaw_tips_btn"},
           {"source", K::Set, "jigsaw_scr"},
           {"jigsaw_id", K::Text, ""},
           {"ad_show_id", K::Text, ""},
           {"placement", K::Text, ""},
           {"placement_type", K::Text, ""},
           {"position", K::Text, ""},
       }},
      {"jigsaw_undo_btn_click",
       "JigsawUndoBtnClick",
       {
           {"btn_name", K::Set, "jigsaw_undo_btn"},
           {"source", K::Set, "jigsaw_scr"},
           {"jigsaw_id", K::Text, ""},
       }},
      {"leaderboard_scr_show",
       "LeaderboardScrShow",
       {
           {"scr_name", K::Set, "leaderboard_scr"},
           {"source", K::Set,
            "leaderboard_login_dlg menu_dlg iq_ending_scr iq_main_scr main_scr leaderboard_confirm_dlg ending_scr"},
           {"type", K::Set, "iq classic"},
           {"category", K::Set, "friends world"},
       }},
      {"leaderboardui_scr_show",
       "LeaderboarduiScrShow",
       {
           {"scr_name", K::Set, "leaderboardui_scr"},
           {"source", K::Set, "main_scr iq_main_scr"},
           {"time", K::Int, ""},
       }},
      {"leaderboardfb_btn_click",
       "LeaderboardfbBtnClick",
       {
           {"btn_name", K::Set, "leaderboard_fb_login_btn"},
           {"source", K::Set, "leaderboard_scr"},
           {"result", K::Set, "fail success"},
       }},
      {"leaderboardlogin_btn_click",
       "LeaderboardloginBtnClick",
       {
           {"btn_name", K::Set, "leaderboard_login_btn"},
           {"source", K::Set, "leaderboard_confirm_dlg"},
           {"result", K::Set, "fail success"},
           {"original_source", K::Set, "friends leaderboard"},
       }},
      {"zonbari_googleaccount_request",
       "ZonbariGoogleaccountRequest",
       {
           {"result", K::Set, "fail success"},
       }},
      {"google_account_request",
       "GoogleAccountRequest",
       {
           {"result", K::Set, "fail success"},
       }},
  };
  // The table is built on the first call and the same constant vector is returned from then on. It
  // must go out by reference: FindEvent returns pointers to its elements and records hold them as
  // their definition, so a copy returned by value would leave those pointers dangling as soon as
  // the lookup ended. As the vector never grows or changes after it is built, the pointers stay
  // valid until the statics are destroyed at program exit.
  return CATALOGUE;
}

}  // namespace tessgrid::analytics
