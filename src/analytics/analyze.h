// Key-value screen and action events. Each analyze class has one instance, made on first use:
//   Analyze::Get<ScrPuzzlePage>().Show(0);
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "analytics/analytics_value.h"

namespace tessgrid {

// A forward declaration is enough, as the header only passes a pointer to it. The source file
// includes the full type to read its fields.
struct PuzzleConfig;

// Base of the event classes and owner of their instances. An instance lives in a table keyed by
// its type until Clear, so a reference from Get must not be kept across a Clear. Neither Get nor
// Clear takes a lock.
class Analyze {
 public:
  // Has to be virtual, because the table destroys the instances through pointers to Analyze.
  virtual ~Analyze() = default;

  // T must derive from Analyze and have a default constructor, since a missing instance is made
  // with no arguments.
  template <class T>
  static T& Get() {
    // The index operator adds a null pointer for a type not seen before, and the next line fills
    // it.
    auto& slot = Instances()[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>();
    // The cast holds because the slot found under T's type is only ever filled with a T.
    return static_cast<T&>(*slot);
  }
  // Forgets every instance (tests).
  static void Clear() { Instances().clear(); }

 protected:
  // Sends the map to the platforms whose bits are set in flags; 0 sends nothing.
  static void _Send(const std::string& name, const AnalyticsMap& map, std::int32_t flags);
  static void _Send(const std::string& name, const std::string& key, const std::string& value, std::int32_t flags);

 private:
  static std::unordered_map<std::type_index, std::unique_ptr<Analyze>>& Instances();
};

class ActDeepLinkJigsaw : public Analyze {
 public:
  static constexpr const char *NAME = "act_deeplink_jigsaw", *TypeJigsaw = "jigsaw", *PositionBeforeTutorial = "0",
                              *PositionAfterTutorial = "1";
  void Send(const std::string& type, const std::string& id, const std::string& position);

 private:
  // Cleared and refilled on every Send, so nothing is carried over from one link to the next.
  AnalyticsMap _map;
};

// A Puzzle chest opened: "free", or "video1" and "video2" for the first two paid by a video.
class ActOpenTreasure : public Analyze {
 public:
  static constexpr const char *NAME = "act_open_treasure", *OPEN_TYPE_FREE = "free", *OPEN_TYPE_VIDEO1 = "video1",
                              *OPEN_TYPE_VIDEO2 = "video2";
  void OpenTreasure(const std::string& openType, int itemNum, const std::string& puzzleId, int puzzleType,
                    int puzzleLevel);

 private:
  // Lists every key up front, which fixes their order; OpenTreasure then replaces the values in
  // place.
  AnalyticsMap _map{{"open_type", ""}, {"item_num", 0}, {"puzzle_id", ""}, {"puzzle_type", 0}, {"puzzle_level", 0}};
};

class ActionClickAllow : public Analyze {
 public:
  // PUSH is a ready value for the `from` argument of Click and equals ScreenPush::NAME.
  static constexpr const char *NAME = "act_click_allow", *PUSH = "scr_push";
  void Click(const std::string& from);
};

class ActionClickRefuse : public Analyze {
 public:
  static constexpr const char *NAME = "act_click_refuse", *PUSH = "scr_push";
  void Click(const std::string& from);
};

class ActionClickSubmitFeedback : public Analyze {
 public:
  static constexpr const char* NAME = "act_click_submit_feedback";
  // The rating is sent as text, so 5 goes out as "5".
  void Click(int rate);
};

// Today's score gifts paid: the gift ids, the holder keys after payment and the keys they gave.
class ActionReward : public Analyze {
 public:
  static constexpr const char* NAME = "act_reward";
  void Send(const std::vector<int>& unlockGifts, int lastKey, int getKey);

 private:
  // Holds the text of the last gift list and is overwritten by each Send.
  std::string _builder;
};

// Show and Result send the same event name and differ by the key they set to 1, "show" or
// "guide_result".
class ActionRoundGuide : public Analyze {
 public:
  static constexpr const char* NAME = "act_round_guide";
  void Show(int playCount, int blockId, int combo);
  void Result(int playCount, int blockId, int combo);

 private:
  // Writes the three values that both events share; it sends nothing itself.
  void Fill(int playCount, int blockId, int combo);
  AnalyticsMap _map{{"combo", 0}, {"total_play_count", 0}, {"block_id", 0}};
};

class ActionTargetComplete : public Analyze {
 public:
  static constexpr const char* NAME = "act_target_complete";
  void Send(int targetId, int starGet);

 private:
  AnalyticsMap _map{{"target_id", 0}, {"star_get", 0}};
};

class ActionTargetReplace : public Analyze {
 public:
  static constexpr const char* NAME = "act_target_replace";
  // 0 sends nothing; 1 "complete", 2 "daily", 3 "free", 4 "rv", any other "complete".
  void Send(int targetId, int type);

 private:
  // The 0 under "type" only holds the key's place: Send replaces it with a text before the map
  // goes out.
  AnalyticsMap _map{{"target_id", 0}, {"type", 0}};
};

class ActionTuGift : public Analyze {
 public:
  static constexpr const char* NAME = "act_tu_gift";
  // Carries one fixed pair, "count" with the text "0".
  void Send();
};

class ScrLevelBoard : public Analyze {
 public:
  static constexpr const char* NAME = "scr_levelboard";
  void OpenLevelBoard(int level, int levelExp);

 private:
  AnalyticsMap _map;
};

class ScrPuzzlePage : public Analyze {
 public:
  // The *_KEY names are event keys, and the FROM_* names without that ending are values for
  // FROM_KEY. Show picks the value by number, so callers pass 0 to 2 rather than a text.
  static constexpr const char *NAME = "scr_puzzlepage", *FROM_KEY = "show_from", *CLOSE_KEY = "act_click_button_close",
                              *START_KEY = "act_click_button_puzzle", *FROM_HOME = "homePage",
                              *FROM_SETTING = "settings", *FROM_PUZZLE = "puzzle_ending";
  void Show(int from);
  void ClickClose();
  // An empty id sends nothing.
  void ClickStart(const std::string& id);
};

class ScrPuzzlePlay : public Analyze {
 public:
  // The FROM_* texts other than FROM_KEY are values for the `from` of Show, and the CLICK_* texts
  // other than CLICK_KEY are values for the `type` of Click.
  static constexpr const char *NAME = "scr_puzzle_play", *FROM_KEY = "show_from", *CLICK_KEY = "act_click_button",
                              *PUZZLE_ID_KEY = "puzzle_id", *PUZZLE_TYPE_KEY = "puzzle_type",
                              *PUZZLE_LEVEL_KEY = "puzzle_level", *FROM_START = "start_puzzle",
                              *FROM_PAGE = "puzzlepage", *FROM_PLAY = "puzzle_play", *FROM_ENDING = "puzzle_ending",
                              *FROM_SPLASH = "splash", *CLICK_REFRESH = "refresh", *CLICK_BACK = "back";
  // Sends nothing for an empty `from` or no level. A level of type 1 is sent as 1, every other as 2.
  void Show(const std::string& from, const PuzzleConfig* level);
  // An empty type sends nothing.
  void Click(const std::string& type);

 private:
  AnalyticsMap _map;
};

// The classic game's second-chance offer to a new player: shown, accepted, declined.
class ScrRevive : public Analyze {
 public:
  static constexpr const char* NAME = "scr_revive";
  // Sent as text under "act_button_click", so accepting gives "1" and declining "0".
  static constexpr int BtnClose = 0, BtnRevive = 1;
  void Show(int score);
  void ClickRevive(int score);
  void ClickClose(int score);

 private:
  // Common end of ClickRevive and ClickClose, which differ only in the button number.
  void Click(int button, int score);
  AnalyticsMap _map;
};

class ScreenCalendar : public Analyze {
 public:
  static constexpr const char *NAME = "scr_calendar", *SHOW_FROM_HOMEPAGE = "homepage";
  void Show(const std::string& from);
};

class ScreenFirstPhaseGuide : public Analyze {
 public:
  // KEY_SHOW goes out alone from ShowStep; KEY_DONE and KEY_RESULT go out together from DoneStep.
  static constexpr const char *NAME = "first_game_guide", *KEY_SHOW = "show_step", *KEY_DONE = "step_done",
                              *KEY_RESULT = "guide_result";
  void ShowStep(int step);
  void DoneStep(int step, int expected);

 private:
  AnalyticsMap _map;
};

// The new player's revival widget on the board, and its ad button.
class ScreenRevival : public Analyze {
 public:
  static constexpr const char* NAME = "scr_revival";
  // Values for the `code` of ClickRv, which sends the number as it is, without a range check.
  static constexpr int RV_NO_FILL = 0, RV_SUCCESS = 1, RV_FAIL = 2;
  void Show(int playCount, float scoreRules);
  void ClickRv(int playCount, float scoreRules, int code);
  void ClickClose(int playCount, float scoreRules);

 private:
  // Returns a new map with the two values common to the three events, so the class needs no stored
  // map.
  static AnalyticsMap Base(int playCount, float scoreRules);
};

class ScreenPush : public Analyze {
 public:
  static constexpr const char* NAME = "scr_push";
  void Show();
};

}  // namespace tessgrid
