/*
 * Moves the achievement record between the preference store and AchievementSystemManager, and
 * feeds play results into the model. A board move arrives through RecordCombo or RecordStreak,
 * which raise statistics counters and then have the manager compare those counters with the
 * targets. The handler keeps no progress of its own: the record, its changed mark and the reward
 * level live in the manager. Saving is a separate step, as recording a result writes nothing to
 * the preferences here.
 */
#include "progression/achievements/achievement_system_handler.h"

#include <exception>

#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/util/prefs_tool.h"
#include "engine/json.h"
#include "engine/log.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

AchievementSystemHandler& AchievementSystemHandler::Instance() {
  static AchievementSystemHandler handler;
  return handler;
}

AchievementSystemStorage AchievementSystemHandler::LoadStorage() {
  AchievementSystemStorage storage;
  std::string text = PrefsTool::GetKey(AchievementSystemDefine::StorageKey, "");
  // No saved text is the normal first start and gives a default record without an error in the
  // log.
  if (text.empty()) return storage;
  std::string error;
  auto json = Json::Parse(text, &error);
  if (!json || !json->IsObject()) {
    log::Error("[AchievementStorage] Load storage error: {}", json ? "not an object" : error);
    // Text that does not parse to a JSON object is logged and answered with a default record, so
    // loading still succeeds.
    return {};
  }
  Archive reader = Archive::Reader(*json);
  storage.Fields(reader);
  return storage;
}

void AchievementSystemHandler::SaveStorage() {
  AchievementSystemManager& m = AchievementSystemManager::Instance();
  if (!m.IsDataInit() || !m.IsDataDirty()) return;
  // A failed write keeps the record marked changed, so the next save tries again.
  try {
    Json json = Json::Object();
    Archive writer = Archive::Writer(json);
    // Fields serves both directions, filling the record from a reader and the JSON from a writer,
    // so saving runs it on a copy.
    AchievementSystemStorage copy = m.GetStorage();
    copy.Fields(writer);
    PrefsTool::SetKey(AchievementSystemDefine::StorageKey, json.Dump());
    m.SetDataClean();
  } catch (const std::exception& e) {
    log::Error("[AchievementStorage] Save storage error: {}", e.what());
  }
}

void AchievementSystemHandler::StartMonitorPlayDayCount() {
  // Dropping the earlier registration first keeps a repeated call from leaving two listeners for
  // the hour event.
  EventBus::Unregister(this);
  EventBus::Register(this, GameEventDef::HourChanged, [](const std::any&) {
    AchievementSystemManager& m = AchievementSystemManager::Instance();
    if (m.IsDataInit()) m.CheckNewFinishedAchievement(AchievementType::PlayDayCount);
  });
}

void AchievementSystemHandler::RecordAchievementData(GameStatistics::DataKind kind, AchievementType type,
                                                     int increment) {
  // The counter must rise before the check, because the check reads progress back from the
  // statistics.
  GameStatistics::Instance().Report(kind, increment);
  CheckNewFinishedAchievement(type);
}

void AchievementSystemHandler::CheckNewFinishedAchievement(AchievementType type) {
  AchievementSystemManager::Instance().CheckNewFinishedAchievement(type);
}

void AchievementSystemHandler::RecordCombo(EGameMode mode, int groups) {
  using Kind = GameStatistics::DataKind;
  // The counters are cumulative: a move with 5 groups adds one to the 3, 4 and 5 counters and
  // leaves 6 alone, while 2 groups add nothing.
  if (!AchievementSystemDefine::ModesNeedRecordComboData(mode) || groups < 3) return;
  RecordAchievementData(Kind::ACHIEVEMENT_COMBO_MORE_3, AchievementType::Combo3AndMore, 1);
  if (groups >= 4) RecordAchievementData(Kind::ACHIEVEMENT_COMBO_MORE_4, AchievementType::Combo4AndMore, 1);
  if (groups >= 5) RecordAchievementData(Kind::ACHIEVEMENT_COMBO_MORE_5, AchievementType::Combo5AndMore, 1);
  if (groups >= 6) RecordAchievementData(Kind::ACHIEVEMENT_COMBO_MORE_6, AchievementType::Combo6AndMore, 1);
}

void AchievementSystemHandler::RecordStreak(EGameMode mode, int streak) {
  using Kind = GameStatistics::DataKind;
  // Streaks count the same way from 2 upwards, so a streak of 3 adds to the 2 and 3 counters.
  if (!AchievementSystemDefine::ModesNeedRecordStreakData(mode) || streak < 2) return;
  RecordAchievementData(Kind::ACHIEVEMENT_STREAK_MORE_2, AchievementType::Streak2AndMore, 1);
  if (streak >= 3) RecordAchievementData(Kind::ACHIEVEMENT_STREAK_MORE_3, AchievementType::Streak3AndMore, 1);
  if (streak >= 4) RecordAchievementData(Kind::ACHIEVEMENT_STREAK_MORE_4, AchievementType::Streak4AndMore, 1);
}

void AchievementSystemHandler::ReceiveAchievementReward() {
  // This call also moves the reward level forward, so asking again without new score gives 0 and
  // pays nothing.
  int count = AchievementSystemManager::Instance().CalculateRewardToReceive();
  if (count <= 0) return;
  if (RotateManager* rotate = RotateManager::Instance()) rotate->AddFromAchievement(count);
}

void AchievementSystemHandler::ClearAchievementsNeedToPlayCompleteEffect() {
  AchievementSystemManager::Instance().ClearAchievementsNeedToPlayCompleteEffect();
}
void AchievementSystemHandler::UpdatePreAchievementScore() {
  AchievementSystemManager::Instance().UpdatePreAchievementScore();
}
void AchievementSystemHandler::UpdatePreLastRewardLevelID() {
  AchievementSystemManager::Instance().UpdatePreLastRewardLevelID();
}
void AchievementSystemHandler::ClearAchievementsFinishedInOneFrame() {
  AchievementSystemManager::Instance().ClearAchievementsFinishedInOneFrame();
}

}  // namespace tessgrid
