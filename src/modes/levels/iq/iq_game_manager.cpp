/*
 * Keeps the IQ mode's saved record and applies the rating rules to it. One manager reads the file
 * when it is created and owns the record; the handler functions change that record in memory and
 * raise signals for the screens. EnterMode seeds a player's first game, RestartGame clears what
 * belongs to one game while the rating carries on, AddScoreFromFill moves the rating, and
 * RecordEndGame closes the tally. Changes reach the disk when SaveStorage runs, which SaveGame
 * calls after copying the running board.
 */
#include "modes/levels/iq/iq_game_manager.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/analytics_ses.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "core/statistics/game_statistics.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_data_storage.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/mode_analytics.h"
#include "progression/achievements/achievement_system_handler.h"

namespace tessgrid {

namespace {
constexpr double RULE_DIALOG_DELAY = 0.5;

// The pattern supplies its own separator, so one at the end of the folder is dropped first: both
// "data/" and "data" give "data/iqMode.bat".
std::filesystem::path SavePath() {
  std::string folder = Context::Get().dataDir.string();
  const char separator = std::filesystem::path::preferred_separator;
  if (!folder.empty() && folder.back() == separator) folder.pop_back();
  return fmt::format(fmt::runtime(IqGameDefine::SavePath), folder, separator);
}

EGameMode CurrentMode() {
  return BoardContext::Get().currentMode;
}
}  // namespace

// Replaces and destroys any earlier instance, so pointers into the old Storage must not be kept
// across this call.
IqGameManager& IqGameManager::Create() {
  instance_ = std::make_unique<IqGameManager>();
  instance_->LoadStorage();
  return *instance_;
}

// Reads into a separate record and moves it in only after a full load, so a partly read file
// cannot mix with the defaults. A corrupt file is logged; any other failure leaves the defaults
// silently.
void IqGameManager::LoadStorage() {
  Storage = IqGameStorage{};
  IqGameStorage loaded;
  files::LoadResult r = files::LoadRecord(SavePath(), loaded);
  if (r == files::LoadResult::Loaded) {
    Storage = std::move(loaded);
  } else if (r == files::LoadResult::Corrupt) {
    log::Warn("{} could not be read; the IQ mode starts afresh", IqGameDefine::SaveFileName);
  }
  // The mode plays on a 9 by 9 board. A snapshot of another size is replaced by a new one, while
  // the rating and the counts are kept.
  if (Storage.Snapshot.GridSize != 9) Storage.Snapshot = GameDataExtensions::NewGame9();
}

// A failed write is logged and not reported to the caller; the record in memory stays as it was.
void IqGameManager::SaveStorage() {
  if (!files::SaveRecord(SavePath(), Storage)) log::Warn("could not save {}", IqGameDefine::SaveFileName);
}

// The experiment switch comes first, so a stored unlock does not open the mode while the switch is
// off. Once stored, the unlock no longer depends on the threshold. A best score of 7000 opens the
// mode with the threshold of 6000 but not with 8000.
bool IqGameManager::IsUnlocked() {
  if (!GameABTest::IsIqMode()) return false;
  if (Storage.IsIqUnlocked) return true;
  int threshold = GameABTest::IsAlgorithmTest190() ? IqGameDefine::NewUnlockScore : IqGameDefine::UnlockScore;
  int best = BlockManager::Instance().BestScore();
  bool checkedBefore = PrefsTool::GetKey(Const::HasCheckUnlockBefore182Key, 0) == 1;
  bool unlockedBefore = PrefsTool::GetKey(Const::IQUnlockedBefore182Key, 0) == 1;
  // Must come before the unlock is stored, because later calls return at the stored flag and do
  // not get this far. The -1 test keeps a date that is already there from being overwritten.
  if (checkedBefore && !unlockedBefore && best >= threshold && DaysSinceLastRecord(UIDefine::IQUnlockDateKey) == -1)
    PrefsTool::SetKey(UIDefine::IQUnlockDateKey, static_cast<int>(DateExtension::TimestampSecond()));
  if (best < threshold) return false;
  Storage.IsIqUnlocked = true;
  return true;
}

void IqGameManager::Init() {
  LoadStorage();
}

// Sets the stored flag only; IsUnlocked still answers false while the experiment is off.
void IqGameManager::SetIqAsUnlocked() {
  Storage.IsIqUnlocked = true;
}

// True means that the rules take this turn in the popup chain, even though the dialog itself opens
// later.
bool IqGameManager::CheckShowRule() {
  if (Storage.RuleShown || !IsUnlocked() || CurrentMode() != EGameMode::Iq) return false;
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  // A dialog already waiting still claims the turn, but is not queued a second time.
  if (ui->PopupWaiting(UIType::IqBlockBoard, UIType::IqRule)) return true;
  // The rules belong to the board: they wait while a dialog stands over it and go when it closes,
  // and they count as seen only once they have opened.
  ui->ShowPopupAfter(RULE_DIALOG_DELAY, UIType::IqBlockBoard, UIType::IqRule, {}, [] {
    // Runs later, so the manager is looked up again instead of captured.
    if (IqGameManager* iq = IqGameManager::Instance()) iq->Storage.RuleShown = true;
    if (GameAnalytics::Initialized()) AnalyticsDlgShow::ShowDlg("iq_rule_dlg", "iq_main_scr", "auto");
  });
  return true;
}

// The table runs from the highest floor down, so the first floor not above the rating wins: 1000
// gives medal 4 and 999 gives medal 3. A negative rating falls through to medal 1.
int IqGameManager::GetMedalFromScore(int score) {
  for (const auto& [from, medal] : IqGameDefine::MedalLevelScores)
    if (from <= score) return medal;
  return 1;
}

int IqGameManager::GetMedalMinScore(int medal) {
  for (const auto& [from, m] : IqGameDefine::MedalLevelScores)
    if (m == medal) return from;
  return -1;
}

// The next medal's floor, hence an exclusive bound: medal 3 gives 1000. The top medal has no
// successor and gives -1, which the result screen reads as nothing left to climb.
int IqGameManager::GetMedalMaxScore(int medal) {
  return GetMedalMinScore(medal + 1);
}

std::string IqGameManager::GetMedalPath(int medal) {
  return "MedalIconAtlas/MedalIcon/" + fmt::format(fmt::runtime(IqGameDefine::MedalSpriteName), medal);
}

std::string IqGameManager::GetMedalSprite(int medal) {
  return fmt::format("medal/medal_{}", std::clamp(medal, 1, 6));
}

// Without a matching band only the score is filled in and the rest stays zero, so nothing is owed.
IqGameManager::IqRewardContent IqGameManager::GetReward(int score) const {
  IqRewardContent content;
  content.score = score;
  int all = 0, next = 0;
  auto band = IqRewardConfig::BuildFromScore(Config<IqRewardConfig>::Instance().GetDataList(), score, all, next);
  if (!band) return content;
  content.rewardAll = all;
  content.currentLevelReward = band->reward;
  content.nextLevelReward = next;
  content.isCrossBoard = band->id == IqRewardConfig::CROSS_ID;
  content.upperBoard = band->rewardUpperLimit;
  content.lowerBoard = band->rewardLowerLimit;
  return content;
}

// ---- IqGameHandler

namespace IqGameHandler {

namespace {
IqGameStorage* Store() {
  IqGameManager* m = IqGameManager::Instance();
  return m ? &m->Storage : nullptr;
}
}  // namespace

sigc::signal<void()>& OnIqScoreChanged() {
  static sigc::signal<void()> signal;
  return signal;
}
sigc::signal<void()>& OnToggleStateChanged() {
  static sigc::signal<void()> signal;
  return signal;
}

namespace {
bool firstGameBegun = false;
}  // namespace

void EnterMode() {
  // Cleared on every entry, so an answer nobody took last time cannot be mistaken for this one.
  firstGameBegun = false;
  IqGameStorage* s = Store();
  if (!s || s->NewGameCount != 0) return;
  s->GuideShown = true;
  // Must precede RestartGame, which copies IqScore and BestIqScore into the starting values of the
  // new game.
  s->IqStartScore = s->PreBestInLeaderBoard = s->IqScore = s->BestIqScore = IqGameDefine::IqInitScore;
  RestartGame();
  firstGameBegun = true;
}

bool TakeFirstGameBegun() {
  return std::exchange(firstGameBegun, false);
}

void RestartGame() {
  IqGameStorage* s = Store();
  if (!s) return;
  // Raised before any field is reset, so listeners still find the finished game's values in the
  // record.
  BlockManager::Instance().OnNewGameBegin.emit();
  std::int64_t last = PrefsTool::GetKey(LastIqNewGameKey, std::int64_t{0});
  LocalDateTime now = DateExtension::Now();
  PrefsTool::SetKey(LastIqNewGameKey, DateExtension::TimestampMs());
  bool sameDay = last > 0 && DateExtension::IsSameDay(DateExtension::ConvertToDateTime(last), now);
  // The earlier time was read before the key was overwritten. With two games already today this
  // gives 3; after a day's change, or with no earlier game, it gives 1.
  s->NewGameCountToday = sameDay ? s->NewGameCountToday + 1 : 1;
  s->NewGameCount += 1;
  // The rating is not reset. Its present value becomes the base from which the result screen shows
  // this game's change.
  s->IqStartScore = s->IqScore;
  s->Snapshot = GameDataExtensions::NewGame9();
  s->CleanInfoDict.clear();
  s->RoundInGame = s->BlockRotateShow = s->BlockRotateGet = s->BlockRotateGetByStar = s->StarGet = 0;
  s->BlockRotateUse = 0;
  s->GameTime = 0;
  s->IsBreakRecord = s->IsBreakRecordShown = false;
  s->GameId = NewGuid();
  s->PreBestInLeaderBoard = s->BestIqScore;
}

// The tests for 10 and above and for negatives keep the index within the table's 0 to 9. Three
// groups give 30; none or one gives no bonus.
int GetComboScore(int groups) {
  static constexpr int COMBO[] = {0,
                                  0,
                                  IqGameDefine::FillCombo2,
                                  IqGameDefine::FillCombo3,
                                  IqGameDefine::FillCombo4,
                                  IqGameDefine::FillCombo5,
                                  IqGameDefine::FillCombo6,
                                  IqGameDefine::FillCombo7,
                                  IqGameDefine::FillCombo8,
                                  IqGameDefine::FillCombo9};
  if (groups >= 10) return IqGameDefine::FillCombo10More;
  return groups < 0 ? 0 : COMBO[groups];
}

// Bonuses begin at a streak of 2 and stay at 100 from 6 on.
int GetStreakScore(int streak) {
  static constexpr int STREAK[] = {
      0, 0, IqGameDefine::Streak2, IqGameDefine::Streak3, IqGameDefine::Streak4, IqGameDefine::Streak5};
  if (streak >= 6) return IqGameDefine::Streak6More;
  return streak < 0 ? 0 : STREAK[streak];
}

// A placement that clears earns the base plus both bonuses: 2 groups on a streak of 3 give 10 + 20
// + 15 = 45. One that clears nothing costs 3, whatever the streak.
void AddScoreFromFill(int clear, int streak) {
  IqGameStorage* s = Store();
  if (!s) return;
  if (clear >= 1)
    s->IqScore = AddScore(s->IqScore, IqGameDefine::FillClearScore + GetComboScore(clear) + GetStreakScore(streak));
  else
    s->IqScore = AddScore(s->IqScore, -IqGameDefine::FillCost);
  if (s->IqScore > s->BestIqScore) {
    s->BestIqScore = s->IqScore;
    AchievementSystemHandler::Instance().CheckNewFinishedAchievement(AchievementType::IQBestScore);
    // The flag lasts for the game, so the event goes out once, with the first rating above the old
    // best; later gains still raise the best.
    if (!s->IsBreakRecord) {
      s->IsBreakRecord = true;
      ModeAnalytics::SendRecordBreak(s->BestIqScore, s->GameId);
    }
  }
  // Raised last, because the board's listener reads the rating, the best and the record flag
  // straight from the storage.
  OnIqScoreChanged().emit();
}

void AddScoreForDebug(int score) {
  IqGameStorage* s = Store();
  if (!s) return;
  s->IqScore = AddScore(s->IqScore, score);
  if (s->IqScore > s->BestIqScore) {
    s->BestIqScore = s->IqScore;
    if (!s->IsBreakRecord) {
      s->IsBreakRecord = true;
      ModeAnalytics::SendRecordBreak(s->BestIqScore, s->GameId);
    }
  }
  OnIqScoreChanged().emit();
}

void AddClearCount(int groups) {
  if (IqGameStorage* s = Store()) s->CleanInfoDict[std::to_string(groups)] += 1;
}

// The distance is taken before the index is overwritten: a record in game 12 after one in game 7
// gives 5. A game without a record is marked -1.
void RecordEndGame() {
  IqGameStorage* s = Store();
  if (!s) return;
  if (s->IsBreakRecord) {
    s->BreakRecordGameCost = s->NewGameCount - s->LastBreakRecordGameIndex;
    s->LastBreakRecordGameIndex = s->NewGameCount;
  } else {
    s->BreakRecordGameCost = -1;
  }
  GameStatistics::Instance().Report(GameStatistics::DataKind::MAIN_MODULE_GAME_END, 1);
}

void UpdateGameTime(float seconds) {
  if (IqGameStorage* s = Store()) s->GameTime += seconds;
}

void SaveGame() {
  IqGameManager* m = IqGameManager::Instance();
  if (!m) return;
  BlockManager& board = BlockManager::Instance();
  // The block manager's board serves other modes too, so it is copied only while the IQ mode is
  // current; otherwise another mode's board would replace the saved IQ game. The rest of the
  // record is written either way.
  if (CurrentMode() == EGameMode::Iq && board.Core()) m->Storage.Snapshot = board.Core()->Snapshot();
  m->SaveStorage();
}

void SetToggle(bool value) {
  if (IqGameStorage* s = Store()) s->HomePageToggle = value;
  OnToggleStateChanged().emit();
}

}  // namespace IqGameHandler

}  // namespace tessgrid
