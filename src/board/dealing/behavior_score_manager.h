// The player's behaviour level: the difficulty at which the behaviour-based generator deals. Skilled
// play earns points by type, capped per type by the level's row; reaching the level's end score
// raises the level. A temporary level may replace the real one for a single game.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "engine/archive.h"

namespace tessgrid {

struct BehaviorLevelConfig;

struct BehaviorScoreDefine {
  enum BehaviorType { Clear = 0, Combo = 1, Streak = 2, PutInHolder = 3, PutOutHolder = 4, PutRotated = 5, Max = 6 };
  static constexpr int CountSlots = 12;
};

struct BehaviorScoreData {
  int BehaviorLevel = 1;
  std::vector<int> BehaviorPoints;
  int ClearCountInLevelRound = 0;
  std::vector<int> ComboCountInLevelRound = std::vector<int>(12, 0);
  std::vector<int> StreakCountInLevelRound = std::vector<int>(12, 0);
  int PutInHolderCountInLevelRound = 0;
  int PutOutHolderCountInLevelRound = 0;
  int PutRotatedCountInLevelRound = 0;
  int GameInLevelTotally = 0;
  void Fields(Archive& a) {
    a("BehaviorLevel", BehaviorLevel)("BehaviorPoints", BehaviorPoints)(
        "ClearCountInLevelRound", ClearCountInLevelRound)("ComboCountInLevelRound", ComboCountInLevelRound)(
        "StreakCountInLevelRound", StreakCountInLevelRound)(
        "PutInHolderCountInLevelRound", PutInHolderCountInLevelRound)("PutOutHolderCountInLevelRound",
                                                                      PutOutHolderCountInLevelRound)(
        "PutRotatedCountInLevelRound", PutRotatedCountInLevelRound)("GameInLevelTotally", GameInLevelTotally);
  }
};

struct LevelControlData {
  bool IsUnderLevelControl = false;
  int GameCountSinceLastLevelControl = 0;
  int LevelControlCD = 4;
  BehaviorScoreData Backup;
  void Fields(Archive& a) {
    a("IsUnderLevelControl", IsUnderLevelControl)("GameCountSinceLastLevelControl", GameCountSinceLastLevelControl)(
        "LevelControlCD", LevelControlCD);
    Backup.Fields(a);
  }
};

struct TempLevelData {
  bool IsUsingTempLevel = false;
  int RealLevel = 0;
  int TempLevel = 0;
  std::vector<int> TodayUsedLevelRuleConfigs;
  void Fields(Archive& a) {
    a("IsUsingTempLevel", IsUsingTempLevel)("RealLevel", RealLevel)("TempLevel", TempLevel)("TodayUsedLevelRuleConfigs",
                                                                                            TodayUsedLevelRuleConfigs);
  }
};

// Today's classic games and the best score of each living day.
struct TraditionalGameData {
  std::map<std::string, int> BestScoreOfEachDay;  // keyed by the living day in decimal
  std::vector<int> RoundCountOfEachGameToday;
  std::vector<int> ScoresOfEachGameToday;

  void UpdateDataForNewDay(int today);
  void UpdateDataOnTraditionalGameEnd(int today, int score, int rounds);
  int GetBestScoreToday(int today);
  int GetBestScoreInLast7Days(int today) const;

  void Fields(Archive& a) {
    a("BestScoreOfEachDay", BestScoreOfEachDay)("RoundCountOfEachGameToday", RoundCountOfEachGameToday)(
        "ScoresOfEachGameToday", ScoresOfEachGameToday);
  }
};

// The levels a best score or a weak game moves between, and the bounds that move them.
struct LevelStages {
  static constexpr int FirstLevel = 1, SecondLevel = 2, ThirdLevel = 3, FourthLevel = 4;
};
// The classic best from which a first level is set at each stage.
struct UpgradeThresholds {
  static constexpr int FirstLevelThreshold = 0, SecondLevelThreshold = 2000, ThirdLevelThreshold = 5000,
                       FourthLevelThreshold = 10000;
};
// A finished game's points below which a level falls (-1: that level never falls).
struct DegradeThresholds {
  static constexpr int FirstLevelThreshold = -1, SecondLevelThreshold = 300, ThirdLevelThreshold = 500,
                       FourthLevelThreshold = 1000;
  static constexpr int DegradeProtectCD = 5;
};
// The values the level-change events carry.
struct LevelChange {
  enum ChangeNumEnum { ChangeNumMinus1 = -1, ChangeNum1 = 1, ChangeNum7 = 7 };
};

class BehaviorScoreManager {
 public:
  static constexpr const char* IsInitLevelSetKey = "IsInitLevelSet";
  static constexpr const char* HasDegradedKey = "HasDegradedKey";
  static constexpr const char* NonZeroGameCountInLevelKey = "NonZeroGameCountInLevelKey";
  static constexpr const char* LevelControlDataKey = "LevelControlDataKey";
  static constexpr const char* TempLevelDataKey = "TempLevelDataKey";
  static constexpr const char* TraditionalGameDataKey = "TraditionalGameDataKey";
  static constexpr int DegradeProtectCD = DegradeThresholds::DegradeProtectCD;
  // Level control: a player with more than this many classic games and a level below the cap
  // gets, every few games, one game dealt this many levels higher.
  static constexpr int LevelControlMinGames = 4;
  static constexpr int LevelControlMaxLevel = 4;
  static constexpr int LevelControlStep = 6;

  static BehaviorScoreManager& Instance();
  static bool IsEnable();

  void Init() {}
  // Reads the behaviour record kept with the per-game statistics and from then on puts it back
  // there before they are written.
  void InitAfterAbTest();
  // At start-up: a new player's first level may come from the classic best score.
  void OnGameInit();
  void InitializeLevelByBestScore(int bestScore);
  bool IsInitLevelSet() const;
  void SetIsInitLevelSet();
  void ResetIsInitLevelSet();
  // Whether the next classic game may be a level-control game (the switch, games played, level).
  bool CanControlLevel() const;
  int GetNonZeroGameCountInLevel() const;
  void AddNonZeroGameCountInLevel();
  void ResetNonZeroGameCountInLevel();
  const LevelControlData& LevelControl() const { return _levelControlData; }
  void SaveBehaviorData();

  void OnBehaviorClear();
  void OnBehaviorCombo(int n);
  void OnBehaviorStreak(int streak);
  void OnBehaviorPutInHolder();
  void OnBehaviorPutOutHolder();
  void OnBehaviorPutRotatedBlock();
  void OnBehaviorStartGame();
  void OnBehaviorGameEnd(int score);
  // Books a finished classic game into today's history.
  void UpdateTraditionalGameData(int score, int rounds);

  int GetLevel() const { return _data.BehaviorLevel; }
  void SetLevel(int level) { _data.BehaviorLevel = level; }
  int GetScore() const;
  int GetScore(int type) const;
  int GetSumScore() const { return GetScore(); }
  const std::vector<int>& GetBehaviorPoints() const { return _data.BehaviorPoints; }
  int GetGameInLevelTotally() const { return _data.GameInLevelTotally; }
  int GetLevelRulesId() const { return _levelRulesId; }
  bool HasDegraded() const;
  void SetHasDegradedState(int value);
  bool IsUnderLevelControl() const { return _levelControlData.IsUnderLevelControl; }
  int GetLevelBeforeLevelControl() const { return _levelControlData.Backup.BehaviorLevel; }
  bool IsUsingTempLevel() const;
  int GetRealLevelWhenUsingTempLevel() const { return _tempLevelData.RealLevel; }
  void CheckLevelAvailability();
  // Sets the level and clears the points and counters; used by the self-play bot.
  void ResetLevel(int level);

  // Evaluates today's level rules; true with the rule and its level when one applies.
  bool NeedToUseTempLevel(int& ruleId, int& tempLevel);
  void ApplyTempLevel(int tempLevel);
  void ApplyRealLevel();

  BehaviorScoreData& Data() { return _data; }
  // Brings a record read from a file within what the game can play: a regular level, six points
  // within the level's caps, twelve counts in each array and no negative or runaway counter.
  // Returns what it changed, empty when nothing.
  static std::string Repair(BehaviorScoreData& record);
  TraditionalGameData& History() { return _traditionalGameData; }
  TempLevelData& TempLevel() { return _tempLevelData; }

 private:
  void AddScore(int type, int value);
  void CheckUpgrade();
  void ChangeLevel(int delta);
  void ClearRoundCounters();
  void ReportLevelChange(int newLevel, int delta);
  void CheckDegrade();
  void StartLevelControl();
  void RefreshLevelConfig();
  const BehaviorLevelConfig* Row() const;
  void EnsurePoints();

  bool _isLevelControlDataDirty = false;
  bool _isTempLevelDataDirty = false;
  BehaviorScoreData _data;
  LevelControlData _levelControlData;
  TempLevelData _tempLevelData;
  TraditionalGameData _traditionalGameData;
  int _levelRulesId = 0;
  sigc::connection _saveConnection;
};

}  // namespace tessgrid
