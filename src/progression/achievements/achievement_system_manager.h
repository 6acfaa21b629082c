// Achievements: a fixed table of targets over the player's lifetime records (play days, best
// scores, finished days and pictures, big clears and long streaks). Reaching a target marks the
// achievement finished with its date and adds its score to the earned achievement score, which
// opens reward levels that pay rotate items. The model runs in every game; its screens are
// behind the achievement switch.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/game_mode.h"
#include "engine/archive.h"

namespace tessgrid {

struct AchievementConfig;
struct AchievementRewardConfig;

enum class AchievementType {
  PlayDayCount = 1,
  TraditionBestScore = 2,
  IQBestScore = 3,
  DCFinishCount = 4,
  JigsawFinishCount = 5,
  Combo3AndMore = 6,
  Combo4AndMore = 7,
  Combo5AndMore = 8,
  Combo6AndMore = 9,
  Streak2AndMore = 10,
  Streak3AndMore = 11,
  Streak4AndMore = 12,
};

enum class AchievementLevel { Elementary = 1, Intermediate = 2, Advanced = 3 };

enum class AchievementDisplayMode { None = 0, Traditional = 1, DC = 2, IQ = 3 };

AchievementDisplayMode DisplayModeOf(EGameMode mode);

struct AchievementSystemDefine {
  static constexpr const char* StorageKey = "AchievementSystemStorageKey";
  static constexpr const char* ImgsPath = "AchievementAtlas/AchievementImgs";
  static constexpr int LivingDaysLimitOfAutoBubbleWhenEnterBlockBoard = 3;
  static constexpr int RewardReceivedLimitEachTime = 20;
  // The modes whose clears and streaks feed the combo and streak counters.
  static bool ModesNeedRecordComboData(EGameMode mode);
  static bool ModesNeedRecordStreakData(EGameMode mode) { return ModesNeedRecordComboData(mode); }
  // The finish date of an achievement not yet finished.
  static constexpr const char* NotFinishedDate = "0001-01-01T00:00:00";
};

struct AchievementStorage {
  std::string FinishDate = AchievementSystemDefine::NotFinishedDate;  // ISO 8601 local time

  void Fields(Archive& a) { a("FinishDate", FinishDate); }
};

struct AchievementSystemStorage {
  std::vector<AchievementStorage> AchievementStorages;
  std::vector<int> NewFinishedAchievements;
  bool HasCheckAchievementStateByHistoryData = false;
  int PreAchievementScore = 0;
  int EarnedAchievementScore = 0;
  int PreLastRewardLevelID = 0;
  int LastRewardLevelID = 0;

  void Fields(Archive& a) {
    a("AchievementStorages", AchievementStorages)("NewFinishedAchievements", NewFinishedAchievements)(
        "HasCheckAchievementStateByHistoryData", HasCheckAchievementStateByHistoryData)(
        "PreAchievementScore", PreAchievementScore)("EarnedAchievementScore", EarnedAchievementScore)(
        "PreLastRewardLevelID", PreLastRewardLevelID)("LastRewardLevelID", LastRewardLevelID);
  }
};

class AchievementSystemManager;

// One table row with its stored record.
class AchievementData {
 public:
  AchievementData(const AchievementConfig& config, AchievementStorage* storage);

  int GetAchievementID() const;
  AchievementType GetAchievementType() const;
  AchievementLevel GetAchievementLevel() const;
  int GetAchievementScore() const;
  const std::string& GetDescriptionKey() const;
  std::string GetSpritePath() const;
  int GetTargetProgress() const;
  int GetCurrentProgress() const;
  float GetProgressPercentage() const;
  bool IsProgressComplete() const;
  bool IsMarkedAsFinished() const;
  void MarkAsFinished();
  const std::string& GetFinishDate() const { return _storage->FinishDate; }
  bool CanShowAtMode(EGameMode mode) const;
  const std::vector<AchievementDisplayMode>& DisplayModes() const { return _displayModes; }

 private:
  friend class AchievementSystemManager;
  const AchievementConfig* _config;
  AchievementStorage* _storage;
  std::vector<AchievementDisplayMode> _displayModes;
};

class AchievementSystemManager {
 public:
  // Made on first use; `Create` loads the storage.
  static AchievementSystemManager& Instance();
  // Forgets the model, so that the next `Instance` starts afresh; for relaunches in one process.
  static void Reset();

  void Create();
  void InitAfterAbTest();

  // The lifetime record an achievement type reads; -1 for a type outside the table.
  int GetAchievementTypeProgress(AchievementType type) const;
  void CheckNewFinishedAchievement(AchievementType type);

  const std::vector<AchievementData>& GetAchievementList() const { return _list; }
  AchievementData* GetAchievementDataByID(int id);
  AchievementData* GetAlmostCompleteAchievementAtMode(EGameMode mode);
  bool IsAllAchievementFinished() const;

  std::vector<int>& GetAchievementsNeedToPlayCompleteEffect() { return _storage.NewFinishedAchievements; }
  std::vector<int> GetCopyOfAchievementsNeedToPlayCompleteEffect();
  bool NeedToPlayCompleteEffect() const { return !_storage.NewFinishedAchievements.empty(); }
  void ClearAchievementsNeedToPlayCompleteEffect();

  int GetEarnedAchievementScore() const { return _storage.EarnedAchievementScore; }
  int GetPreAchievementScore() const { return _storage.PreAchievementScore; }
  int GetLastRewardLevelID() const { return _storage.LastRewardLevelID; }
  int GetPreLastRewardLevelID() const { return _storage.PreLastRewardLevelID; }
  const AchievementRewardConfig* GetRewardConfigByID(int id) const;
  void UpdatePreAchievementScore();
  void UpdatePreLastRewardLevelID();

  int CalculateRewardToReceive();
  void ClearAchievementsFinishedInOneFrame() { _achievementsFinishedInOneFrame.clear(); }
  const std::vector<int>& AchievementsFinishedInOneFrame() const { return _achievementsFinishedInOneFrame; }

  static bool CanShowAchievementBtn();
  static bool CanAutoShowBubbleWhenAchievementFinished();
  static bool CanAutoShowBubbleWhenEnterBlockBoard();

  bool IsDataDirty() const { return _dirty; }
  bool IsDataInit() const { return _initialised; }
  void SetDataClean() { _dirty = false; }
  const AchievementSystemStorage& GetStorage() const { return _storage; }

 private:
  void Build();
  void MarkFinished(AchievementData& data);
  void AnnounceNextFrame();

  AchievementSystemStorage _storage;
  std::vector<AchievementData> _list;
  std::map<AchievementType, std::vector<int>> _idsOfType;
  bool _dirty = false;
  bool _initialised = false;
  std::vector<int> _achievementsFinishedInOneFrame;
  bool _hasSentShowBubbleEvent = false;
};

}  // namespace tessgrid
