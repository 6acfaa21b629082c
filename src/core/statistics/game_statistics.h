// The game's counters: each report adds to six counters at once (this game, today, this week,
// this month, this year and all time). Counters are cached and written to the preferences
// store by Flush when the game saves, which also drops the counters of past games and periods,
// since nothing reads them. Days are Julian days, which turn at local noon.
#pragma once
#include <sigc++/sigc++.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/time/date_extension.h"

namespace tessgrid {

class GameStatistics {
 public:
  enum class Group { Session = 0, DAY = 1, WEEK = 2, MONTH = 3, YEAR = 4, ALL_TIME = 5 };

  enum class DataKind {
    ROUND_COUNT = 0,
    COMBO_COUNT = 256,
    COMBO_COUNT_X3 = 259,
    COMBO_COUNT_X4 = 260,
    COMBO_COUNT_X5 = 261,
    COMBO_COUNT_X6 = 262,
    COMBO_COUNT_MORE3 = 263,
    INTER_SHOW = 272,
    ROUND_TIME_60 = 288,
    ROUND_TIME_40 = 289,
    ROUND_TIME_36 = 290,
    GAME_TIME_500 = 320,
    GAME_TIME_300 = 321,
    GAME_TIME_250 = 322,
    ALL_GAME_COUNT = 338,
    NEW_ALL_GAME_COUNT = 352,
    ACHIEVEMENT_COMBO_MORE_3 = 368,
    ACHIEVEMENT_COMBO_MORE_4 = 369,
    ACHIEVEMENT_COMBO_MORE_5 = 370,
    ACHIEVEMENT_COMBO_MORE_6 = 371,
    ACHIEVEMENT_STREAK_MORE_2 = 372,
    ACHIEVEMENT_STREAK_MORE_3 = 373,
    ACHIEVEMENT_STREAK_MORE_4 = 374,
    USE_ROTATE = 384,
    SCORE = 512,
    SCORE_3000 = 513,
    GAME_TIMES = 768,
    GAME_TIMES_OVER = 769,
    GAME_TIMES_END = 770,
    MAIN_MODULE_GAME_END = 771,
    ACTIVITY_GAME_TIMES_OVER = 772,
    InterTimesInFirstSevenDay = 773,
    RECORD = 1024,
    CLEAN = 1280,
    SCREEN_SPLASH = 1536,
    STREAK_COUNT_X3 = 1792,
    STAR_REWARD = 2048,
    HOLDER_IN_136_139 = 2304,
    HOLDER_IN_145_148 = 2305,
    HOLDER_IN_149_152 = 2306,
    HOLDER_OUT_136_139 = 2307,
    HOLDER_OUT_145_148 = 2308,
    HOLDER_OUT_149_152 = 2309,
    HOLDER_IN_115 = 2310,
    HOLDER_OUT = 2311,
  };

  static GameStatistics& Instance();

  void Report(DataKind kind, int increment);
  int Query(Group group, DataKind kind);
  int Get(const std::string& key);
  void Set(const std::string& key, int value);
  void Flush();

  // (kind, all-time total after the report).
  sigc::signal<void(DataKind, int)> DataEvent;

  // The tutorial tells whether it is playing; reports made meanwhile are ignored.
  std::function<bool()> isPlayingTutorial;

  static inline int NewGameCountInThisSession = 0;

  static std::string_view Name(DataKind kind);
  static std::string_view Name(Group group);
  // The key under which the counter of `group` for `kind` is kept now.
  std::string KeyOf(Group group, DataKind kind);
  std::string KeyOf(Group group, DataKind kind, const LocalDateTime& now);

  void ClearCacheForTests() {
    cache_.clear();
    counters_.clear();
    gameCount_ = nullptr;
  }

 private:
  // The six counters a kind reports to, found once for the periods and the game they belong to.
  // They point into `cache_`, whose entries stay put until it is cleared.
  struct Counters {
    int day = 0, month = 0, year = 0, game = 0;
    std::array<int*, 6> at{};
  };
  // The counters of `kind` now, or null where a key of this moment was never looked up.
  Counters* Current(DataKind kind, const LocalDateTime& now);

  std::map<std::string, int> cache_;
  std::map<DataKind, Counters> counters_;
  int* gameCount_ = nullptr;  // the all-time count of games, which names the game counters
};

}  // namespace tessgrid
