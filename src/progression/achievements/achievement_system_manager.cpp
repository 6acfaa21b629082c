/*
 * Keeps the achievement model: it joins the configured rows with the saved records, reads progress
 * from the statistics and the mode managers, and marks what has reached its target. Create loads
 * the record before Build links each AchievementData to its part of it.
 * CheckNewFinishedAchievement then walks the ids of one type, MarkFinished updates date, score and
 * queues, and a task on the next frame sends the event. Progress is computed on demand, while
 * finish dates, score and reward level are stored. Changes to the record set _dirty, which the
 * handler's SaveStorage looks at.
 */
#include "progression/achievements/achievement_system_manager.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/time/date_extension.h"
#include "core/time/scheduler.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "engine/task.h"
#include "experiments/game_ab_test.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "progression/achievements/achievement_system_handler.h"

namespace tessgrid {

namespace {
// Access to the holder without creating the manager, which lets Reset and the delayed announcement
// leave an empty slot empty.
std::unique_ptr<AchievementSystemManager>& Slot() {
  static std::unique_ptr<AchievementSystemManager> instance;
  return instance;
}

std::string NowIso() {
  LocalDateTime t = DateExtension::Now();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

int Counter(GameStatistics::DataKind kind) {
  return GameStatistics::Instance().Query(GameStatistics::Group::ALL_TIME, kind);
}
}  // namespace

AchievementDisplayMode DisplayModeOf(EGameMode mode) {
  switch (mode) {
    case EGameMode::Tradition: return AchievementDisplayMode::Traditional;
    case EGameMode::Dc: return AchievementDisplayMode::DC;
    case EGameMode::Iq: return AchievementDisplayMode::IQ;
    default: return AchievementDisplayMode::None;
  }
}

bool AchievementSystemDefine::ModesNeedRecordComboData(EGameMode mode) {
  return mode == EGameMode::Tradition || mode == EGameMode::Dc || mode == EGameMode::Iq;
}

// ---- AchievementData

AchievementData::AchievementData(const AchievementConfig& config, AchievementStorage* storage)
    : _config(&config), _storage(storage) {
  // Numbers outside 0 to 3 are skipped before the cast, so a bad table entry cannot become a
  // display mode.
  for (int m : config.DisplayGameMode)
    if (m >= 0 && m <= 3) _displayModes.push_back(static_cast<AchievementDisplayMode>(m));
}

int AchievementData::GetAchievementID() const {
  return _config->id;
}
AchievementType AchievementData::GetAchievementType() const {
  return static_cast<AchievementType>(_config->AchievementType);
}
AchievementLevel AchievementData::GetAchievementLevel() const {
  return static_cast<AchievementLevel>(_config->AchievementLevel);
}
int AchievementData::GetAchievementScore() const {
  return _config->AchievementScore;
}
const std::string& AchievementData::GetDescriptionKey() const {
  return _config->DescriptionTextKey;
}
std::string AchievementData::GetSpritePath() const {
  return std::string(AchievementSystemDefine::ImgsPath) + "/" + _config->SpriteName;
}
int AchievementData::GetTargetProgress() const {
  return _config->AchievementTarget;
}
int AchievementData::GetCurrentProgress() const {
  // Progress past the target is cut for display: 12 against a target of 10 gives 10.
  int progress = AchievementSystemManager::Instance().GetAchievementTypeProgress(GetAchievementType());
  return std::min(progress, GetTargetProgress());
}
float AchievementData::GetProgressPercentage() const {
  int progress = AchievementSystemManager::Instance().GetAchievementTypeProgress(GetAchievementType());
  // 30 of 40 gives 75, and anything at or past the target gives exactly 100. The second test keeps
  // a target of zero or less out of the division.
  if (progress >= GetTargetProgress()) return 100.0f;
  return GetTargetProgress() > 0 ? static_cast<float>(progress) / static_cast<float>(GetTargetProgress()) * 100.0f
                                 : 100.0f;
}
bool AchievementData::IsProgressComplete() const {
  return AchievementSystemManager::Instance().GetAchievementTypeProgress(GetAchievementType()) >= GetTargetProgress();
}
bool AchievementData::IsMarkedAsFinished() const {
  // The date doubles as the finished flag, so a finished achievement stays finished even if its
  // progress later reads lower.
  return _storage->FinishDate != AchievementSystemDefine::NotFinishedDate;
}
void AchievementData::MarkAsFinished() {
  _storage->FinishDate = NowIso();
}
bool AchievementData::CanShowAtMode(EGameMode mode) const {
  // Modes other than Tradition, Dc and Iq map to None, so they match only a row that lists None
  // itself.
  return std::find(_displayModes.begin(), _displayModes.end(), DisplayModeOf(mode)) != _displayModes.end();
}

// ---- AchievementSystemManager

AchievementSystemManager& AchievementSystemManager::Instance() {
  auto& slot = Slot();
  if (!slot) {
    // The slot is filled before Create runs, so a nested Instance call would find this object
    // instead of starting another.
    slot = std::make_unique<AchievementSystemManager>();
    slot->Create();
  }
  return *slot;
}

void AchievementSystemManager::Reset() {
  // Pointers handed out by GetAchievementDataByID end here, and the next Instance call loads the
  // record afresh.
  Slot().reset();
}

void AchievementSystemManager::Create() {
  // The record must be in place before Build, which takes addresses inside it.
  _storage = AchievementSystemHandler::LoadStorage();
  Build();
  _initialised = true;
}

void AchievementSystemManager::Build() {
  const auto& rows = Config<AchievementConfig>::Instance().GetDataList();
  // Rows added to the table since the last save start unfinished; records are never dropped.
  if (_storage.AchievementStorages.size() < rows.size()) {
    // The resize has to come before the list is built: each AchievementData holds a raw pointer
    // into this vector, and growing it later would leave those pointers dangling.
    _storage.AchievementStorages.resize(rows.size());
    _dirty = true;
  }
  _list.clear();
  _idsOfType.clear();
  _list.reserve(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Records are matched by row position, not by id. Inserting or reordering rows in the table
    // would hand saved finish dates to other achievements, so new rows belong at the end.
    _list.emplace_back(rows[k], &_storage.AchievementStorages[k]);
    _idsOfType[_list.back().GetAchievementType()].push_back(rows[k].id);
  }
}

void AchievementSystemManager::InitAfterAbTest() {
  // Covers a table that was still empty when Create ran and has been filled since.
  if (_list.empty() && !Config<AchievementConfig>::Instance().GetDataList().empty()) Build();
  if (_storage.HasCheckAchievementStateByHistoryData) {
    // On later launches just the play days are checked here, as they can grow without any move
    // being recorded.
    CheckNewFinishedAchievement(AchievementType::PlayDayCount);
    return;
  }
  // The first launch with achievements: what the records already reach is finished quietly.
  for (AchievementData& data : _list) {
    if (data.IsMarkedAsFinished() || !data.IsProgressComplete()) continue;
    data.MarkAsFinished();
    // These ids wait for the completion effect and their score counts, but they skip MarkFinished
    // and so cause no event and no analytics.
    _storage.NewFinishedAchievements.push_back(data.GetAchievementID());
    _storage.EarnedAchievementScore = AddScore(_storage.EarnedAchievementScore, data.GetAchievementScore());
  }
  _storage.HasCheckAchievementStateByHistoryData = true;
  _dirty = true;
}

int AchievementSystemManager::GetAchievementTypeProgress(AchievementType type) const {
  using Kind = GameStatistics::DataKind;
  switch (type) {
    case AchievementType::PlayDayCount: return Env::PlayDayCount();
    case AchievementType::TraditionBestScore:
      // A source that is not ready reads as 0 progress, so a check made early in the start is
      // harmless and a later one sees the real value.
      return BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0;
    case AchievementType::IQBestScore: {
      IqGameManager* iq = IqGameManager::Instance();
      return iq && iq->IsUnlocked() ? iq->Storage.BestIqScore : 0;
    }
    case AchievementType::DCFinishCount: return DcManager::Instance() ? DcManager::Instance()->GetAllFinishCount() : 0;
    case AchievementType::JigsawFinishCount:
      return JigsawManager::Instance() ? JigsawManager::Instance()->GetFinishCount() : 0;
    case AchievementType::Combo3AndMore: return Counter(Kind::ACHIEVEMENT_COMBO_MORE_3);
    case AchievementType::Combo4AndMore: return Counter(Kind::ACHIEVEMENT_COMBO_MORE_4);
    case AchievementType::Combo5AndMore: return Counter(Kind::ACHIEVEMENT_COMBO_MORE_5);
    case AchievementType::Combo6AndMore: return Counter(Kind::ACHIEVEMENT_COMBO_MORE_6);
    case AchievementType::Streak2AndMore: return Counter(Kind::ACHIEVEMENT_STREAK_MORE_2);
    case AchievementType::Streak3AndMore: return Counter(Kind::ACHIEVEMENT_STREAK_MORE_3);
    case AchievementType::Streak4AndMore: return Counter(Kind::ACHIEVEMENT_STREAK_MORE_4);
  }
  // A type without a case gives -1, which stays below any target of zero or more and so never
  // finishes.
  return -1;
}

void AchievementSystemManager::MarkFinished(AchievementData& data) {
  data.MarkAsFinished();
  int id = data.GetAchievementID();
  // The id goes into two queues: this one feeds the announcement of the next frame, and the one in
  // the storage is saved and keeps the completion effect pending across restarts.
  _achievementsFinishedInOneFrame.push_back(id);
  _storage.NewFinishedAchievements.push_back(id);
  _storage.EarnedAchievementScore = AddScore(_storage.EarnedAchievementScore, data.GetAchievementScore());
  _dirty = true;
  AnalyticsAchievement::CompleteAchievement(id);
}

void AchievementSystemManager::CheckNewFinishedAchievement(AchievementType type) {
  if (auto it = _idsOfType.find(type); it != _idsOfType.end()) {
    for (int id : it->second) {
      AchievementData* data = GetAchievementDataByID(id);
      // Skipping what is already marked keeps a repeated check from adding the score a second
      // time.
      if (!data || data->IsMarkedAsFinished() || !data->IsProgressComplete()) continue;
      MarkFinished(*data);
    }
  }
  AnnounceNextFrame();
}

// Every check of one frame leads to one announcement on the next.
void AchievementSystemManager::AnnounceNextFrame() {
  // While a task is waiting, further checks only add ids. A move with 5 groups runs three checks,
  // yet starts one task.
  if (_hasSentShowBubbleEvent) return;
  _hasSentShowBubbleEvent = true;
  Scheduler::RunTask([]() -> Task {
    co_await NextFrame();
    // The manager may have been reset during the wait. Looking at the slot ends the task then,
    // where Instance would build a new manager.
    auto& slot = Slot();
    if (!slot) co_return;
    AchievementSystemManager& m = *slot;
    if (!m._achievementsFinishedInOneFrame.empty()) {
      std::sort(m._achievementsFinishedInOneFrame.begin(), m._achievementsFinishedInOneFrame.end());
      // Sending does not empty the list, so ids still in it at a later check are announced again.
      EventBus::Call(GameEventDef::NewAchievementFinished, m._achievementsFinishedInOneFrame);
    }
    m._hasSentShowBubbleEvent = false;
  }());
}

AchievementData* AchievementSystemManager::GetAchievementDataByID(int id) {
  // Ids are taken as row positions counted from 1, so id 1 is _list[0]. The table must therefore
  // number its rows 1, 2, 3 and so on without gaps.
  if (id < 1 || id > static_cast<int>(_list.size())) return nullptr;
  return &_list[static_cast<std::size_t>(id - 1)];
}

AchievementData* AchievementSystemManager::GetAlmostCompleteAchievementAtMode(EGameMode mode) {
  AchievementData* best = nullptr;
  // Starting below zero lets an achievement with 0 percent be chosen. The strict comparison gives
  // a tie to the earlier row, and null comes back when nothing unfinished fits the mode.
  float bestPercent = -1.0f;
  for (AchievementData& data : _list) {
    if (data.IsMarkedAsFinished() || !data.CanShowAtMode(mode)) continue;
    float percent = data.GetProgressPercentage();
    if (percent > bestPercent) {
      best = &data;
      bestPercent = percent;
    }
  }
  return best;
}

bool AchievementSystemManager::IsAllAchievementFinished() const {
  // An empty list also counts as all finished.
  return std::all_of(_list.begin(), _list.end(), [](const AchievementData& d) { return d.IsMarkedAsFinished(); });
}

std::vector<int> AchievementSystemManager::GetCopyOfAchievementsNeedToPlayCompleteEffect() {
  // Sorts the stored queue itself, then returns a copy, so the caller can go on walking its ids
  // after the queue is cleared.
  std::sort(_storage.NewFinishedAchievements.begin(), _storage.NewFinishedAchievements.end());
  return _storage.NewFinishedAchievements;
}

void AchievementSystemManager::ClearAchievementsNeedToPlayCompleteEffect() {
  _storage.NewFinishedAchievements.clear();
  _dirty = true;
}

const AchievementRewardConfig* AchievementSystemManager::GetRewardConfigByID(int id) const {
  return Config<AchievementRewardConfig>::Instance().GetData(id);
}

void AchievementSystemManager::UpdatePreAchievementScore() {
  _storage.PreAchievementScore = _storage.EarnedAchievementScore;
  _dirty = true;
}

void AchievementSystemManager::UpdatePreLastRewardLevelID() {
  _storage.PreLastRewardLevelID = _storage.LastRewardLevelID;
  _dirty = true;
}

int AchievementSystemManager::CalculateRewardToReceive() {
  const auto& rows = Config<AchievementRewardConfig>::Instance().GetDataList();
  int sum = 0;
  // The id of the last paid level serves as the index of the next one, which needs reward ids
  // counted from 1 in row order. With level 2 paid, the loop starts at index 2, the third row.
  for (std::size_t k = static_cast<std::size_t>(std::max(0, _storage.LastRewardLevelID)); k < rows.size(); ++k) {
    // Stopping at the first level out of reach relies on rising RequiredScore. At a score of 250,
    // with 240 and 300 next, the first is paid and the second ends the loop.
    if (_storage.EarnedAchievementScore < rows[k].RequiredScore) break;
    _storage.LastRewardLevelID = rows[k].id;
    _dirty = true;
    sum += rows[k].RewardCount;
  }
  // Levels passed beyond the limit at once are not paid later.
  return std::min(sum, AchievementSystemDefine::RewardReceivedLimitEachTime);
}

bool AchievementSystemManager::CanShowAchievementBtn() {
  return GameABTest::IsAchievementSystemTest();
}
bool AchievementSystemManager::CanAutoShowBubbleWhenAchievementFinished() {
  return GameABTest::IsAchievementSystemTest();
}
bool AchievementSystemManager::CanAutoShowBubbleWhenEnterBlockBoard() {
  // The bubble on entering a board needs enough living days as well as the switch, unlike the one
  // for a finished achievement.
  return GameABTest::IsAchievementSystemTest() &&
         Env::GetLivingDays() >= AchievementSystemDefine::LivingDaysLimitOfAutoBubbleWhenEnterBlockBoard;
}

}  // namespace tessgrid
