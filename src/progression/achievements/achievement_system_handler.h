// Loading, saving and feeding of the achievement model, and the payment of its reward levels.
#pragma once
#include "core/statistics/game_statistics.h"
#include "progression/achievements/achievement_system_manager.h"

namespace tessgrid {

class AchievementSystemHandler {
 public:
  static AchievementSystemHandler& Instance();

  static AchievementSystemStorage LoadStorage();
  void SaveStorage();
  // Checks the play days at every full hour.
  void StartMonitorPlayDayCount();
  // Reports `increment` to the counter of `kind`, then checks the achievements of `type`.
  void RecordAchievementData(GameStatistics::DataKind kind, AchievementType type, int increment);
  void CheckNewFinishedAchievement(AchievementType type);
  // One placement in `mode` that cleared `groups` rows, columns and boxes at once.
  void RecordCombo(EGameMode mode, int groups);
  // One placement in `mode` after which the streak stands at `streak`.
  void RecordStreak(EGameMode mode, int streak);
  void ReceiveAchievementReward();

  void ClearAchievementsNeedToPlayCompleteEffect();
  void UpdatePreAchievementScore();
  void UpdatePreLastRewardLevelID();
  void ClearAchievementsFinishedInOneFrame();
};

}  // namespace tessgrid
