// Growth milestones: events named "grt_..." that reach every destination and mark how new
// players settle in. Most fire once per installation, guarded by the environment flag
// "once_env_" + name; a few fire at every n-th occurrence.
//
// The statistics' data event reaches OnStatistic with the kind and its all-time total.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "analytics/analyze.h"
#include "engine/task.h"

namespace tessgrid {

// The statistics kinds that drive growth events.
struct GrowthKind {
  static constexpr int ROUND_COUNT = 0, COMBO_COUNT = 256, COMBO_COUNT_X3 = 259, COMBO_COUNT_X4 = 260,
                       COMBO_COUNT_X5 = 261, COMBO_COUNT_MORE3 = 263, INTER_SHOW = 272, ROUND_TIME_60 = 288,
                       ROUND_TIME_40 = 289, ROUND_TIME_36 = 290, GAME_TIME_500 = 320, GAME_TIME_300 = 321,
                       GAME_TIME_250 = 322, ALL_GAME_COUNT = 338, NEW_ALL_GAME_COUNT = 352, USE_ROTATE = 384,
                       SCORE_3000 = 513, GAME_TIMES = 768, GAME_TIMES_OVER = 769, GAME_TIMES_END = 770,
                       MAIN_MODULE_GAME_END = 771, ACTIVITY_GAME_TIMES_OVER = 772, InterTimesInFirstSevenDay = 773,
                       RECORD = 1024, SCREEN_SPLASH = 1536, STREAK_COUNT_X3 = 1792, STAR_REWARD = 2048,
                       HOLDER_IN_136_139 = 2304, HOLDER_IN_145_148 = 2305, HOLDER_IN_149_152 = 2306,
                       HOLDER_OUT_136_139 = 2307, HOLDER_OUT_145_148 = 2308, HOLDER_OUT_149_152 = 2309,
                       HOLDER_IN_115 = 2310, HOLDER_OUT = 2311;
};

// Per-day counts of the first week, by calendar day since the install day.
struct GlobalAnalyzeStorage {
  using DayCounts = std::map<int, int>;
  DayCounts UseRotateDayAndCount, UseHolderDayAndCount, ComboMoreThan3DayAndCount, GameOverDayAndCount,
      ActivityGameOverDayAndCount, InterDayAndCount;
};

class GlobalAnalyze : public Analyze {
 public:
  static constexpr const char* STORAGE_KEY = "GlobalAnalyzeStorageKey";

  void Init();
  void SaveStorage();
  void OnStatistic(int kind, std::int64_t total);
  void OnScoreUpdate(int score);
  void OnAhaHappy();
  void OnLoginSuccess() {}

  bool EmitOnce(const std::string& name);
  void Emit(const std::string& name);

  void FBTutorialCompletionEvent(const std::string& contentId);
  void FBAchievedLevelEvent(const std::string& level);
  void FBContentViewEvent(const std::string& contentId);
  void FBLogRateEvent(const std::string& contentId);
  void FBLogCompleteTutorialEvent(const std::string& contentId);
  void FBLogAchieveLevelEvent(const std::string& level);
  void FBLogAddToWishlistEvent(const std::string& contentId);
  void FBRegistrationCompleteEvent(const std::string& contentId);
  void FBAchievementUnlock(const std::string& contentId);

  const GlobalAnalyzeStorage& Storage() const { return _storage; }

 private:
  void OnFirstDayDataEvent(int kind, std::int64_t value);
  void OnDataEvent(int kind, std::int64_t value);
  Task TwoHours();
  int CountDay(GlobalAnalyzeStorage::DayCounts& map, int above) const;
  void AddToday(GlobalAnalyzeStorage::DayCounts& map);

  GlobalAnalyzeStorage _storage;
  int _daysSinceFirstLaunch = 1;
  bool bFirst200 = false, bFirst700 = false;
  bool _firstDayHandler = false, _allDaysHandler = false;
  TaskGroup _tasks;
};

// The install-day milestones of the classic game, from counters kept in the preferences.
class TraditionAnalyze : public Analyze {
 public:
  static constexpr const char *PLACE_HOLDER_KEY = "count", *PLACE_HOLDER_VALUE = "0", *PREFIX_EMIT_ONCE = "once_env";
  // Spelt as the saved counters are.
  static constexpr const char *GRT_EXTEND_CRUSH = "grt_extend_traditon_crush",
                              *GRT_EXTEND_COMBO_MORE3 = "grt_extend_traditon_combo_more3",
                              *GRT_EXTEND_HOLDER_OUT = "grt_extend_traditon_holder_out",
                              *GRT_EXTEND_ROUND = "grt_extend_traditon_round",
                              *GRT_EXTEND_GAME_TIME = "grt_extend_traditon_game_time",
                              *GRT_EXTEND_SCORE_TIME = "grt_extend_traditon_score_time",
                              *GRT_EXTEND_COMBO_TIME = "grt_extend_traditon_combo_time",
                              *GRT_EXTEND_COMBO_ROW_TIME = "grt_extend_traditon_combo_row_time",
                              *GRT_EXTEND_ROUND_TIME = "grt_extend_traditon_round_time";

  void Init();
  void ReportCrushTradition(int addCount);
  void ReportComboTradition(int addCount);
  void ReportHolderOutTradition(int addCount);
  void ReportRoundTradition(int addCount);
  void ReportGameTimeTradition(int addCount);
  void ReportScoreWithGameTimeTradition(int addCount);
  bool EmitOnce(const std::string& name);
  void DebugSetTraditionCrush(int count);
  void DebugSetTraditionCombo(int count);
  void DebugSetTraditionRound(int count);

 private:
  bool Counting() const;
  void CheckRound();
  bool _isFirstDay = false;
};

}  // namespace tessgrid
