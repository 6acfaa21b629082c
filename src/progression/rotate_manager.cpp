/*
 * Owns the rotate item count and decides when it grows, when a turn is paid and when rotate mode
 * is on. Grants all pass through AddInner, which changes the data and reports the new total. Init
 * loads the record and registers the manager with the board; InitAfterAbTest then repairs the
 * stars and gives the first items. The active module, chosen through ChangeMode, sets the price of
 * a turn and may refuse to enter or leave rotate mode. The count's change signal leads back to
 * OnRotateCost, which ends rotate mode at zero.
 */
#include "progression/rotate_manager.h"

#include <algorithm>
#include <string>

#include "analytics/analytics_senders.h"
#include "board/rules/game_module.h"
#include "board/view/board_action_temp.h"
#include "core/env/env.h"
#include "core/env/version_tools.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/time/date_extension.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/save/game_info.h"
#include "engine/log.h"
#include "experiments/game_ab_test.h"
#include "progression/today_score/today_score_manager.h"

namespace tessgrid {
namespace {

constexpr const char* PROP_NAME_ROTATE = "rotate";

}  // namespace

RotateManager& RotateManager::Create() {
  // Stored before Init, so code reached from there can already find the instance. Replacing an
  // older manager runs its destructor here, and as that clears the rotate controller, the new one
  // must register afterwards, in Init.
  instance_.reset(new RotateManager());
  instance_->Init();
  return *instance_;
}

void RotateManager::Destroy() {
  instance_.reset();
}

RotateManager::RotateManager() = default;

RotateManager::~RotateManager() {
  // Both handlers capture this, so they must be cut before the object goes.
  _costConnection.disconnect();
  _saveConnection.disconnect();
  BoardContext& ctx = BoardContext::Get();
  // The wallet is cleared only while it still points here, so another wallet set in the meantime
  // is kept.
  if (ctx.rotateWallet == this) ctx.rotateWallet = nullptr;
  ModeControllers::SetRotateController(nullptr);
}

void RotateManager::Init() {
  _moduleMap[EGameMode::Puzzle] = std::make_unique<PuzzleRotateModule>(*this);
  _moduleMap[EGameMode::Tradition] = std::make_unique<TraditionalRotateModule>(*this);
  _moduleMap[EGameMode::Tutorial] = std::make_unique<TutorialRotateModule>(*this);
  _moduleMap[EGameMode::Iq] = std::make_unique<IqRotateModule>(*this);
  _moduleMap[EGameMode::Dc] = std::make_unique<DcRotateModule>(*this);
  _moduleMap[EGameMode::JigsawChallenge] = std::make_unique<JigsawChallengeRotateModule>(*this);
  _moduleMap[EGameMode::Collection] = std::make_unique<CollectionRotateModule>(*this);

  GameInfo::ReadEmbedded(&GameInfo::rotateData, _rotateData);
  // Has to follow the read above: it compares the loaded count with the backup key and keeps the
  // larger.
  _rotateData.SyncCount();
  _isRotateOn = true;
  _isRotateAwardAvailable = true;
  _costConnection = _rotateData.onRotateCountChanged.connect(
      [this](RotateSourceType type, int amount) { OnRotateCost(type, amount); });
  // Judged by the version of the first launch, so an older install that was updated later does not
  // qualify.
  _allowFirstRotateTutorial = VersionTools::IsSameOrLater(Env::FirstLaunchVersion(), FIRST_ROTATE_TUTORIAL_VERSION);
  // The manager works on its own copy of the data, so changes reach the game record through this
  // hook.
  _saveConnection = GameInfo::BeforeSave.connect([this] { WriteRecord(); });

  BoardContext::Get().rotateWallet = this;
  ModeControllers::SetRotateController(this);
}

void RotateManager::InitAfterAbTest() {
  // Points at the first matching config row, or stays null, in which case OnTutorialComplete pays
  // no gift. The row is not copied, so the config list has to outlive the pointer.
  _tutorialGift = nullptr;
  for (const TodayScoreConfig& row : Config<TodayScoreConfig>::Instance().GetDataList())
    if (row.type == TUTORIAL_GIFT_TYPE) {
      _tutorialGift = &row;
      break;
    }
  // A held star count no game can reach would pay rotate items nobody earned.
  int most = MaxHeldStars();
  // With a ceiling of 95, a saved 500 becomes 95 and a saved -3 becomes 0.
  if (_rotateData.starCount < 0 || _rotateData.starCount > most) {
    log::Warn("the saved star count {} is out of reach; it is held at {}", _rotateData.starCount,
              std::clamp(_rotateData.starCount, 0, most));
    _rotateData.SetStarCount(std::clamp(_rotateData.starCount, 0, most));
  }
  if (PrefsTool::GetKey(ADD_ROTATE_ITEM_FREE, 0) <= 0) {
    // The grant comes before the game record is first written, so a record that already holds
    // rotate items has had it: the key alone was lost with a damaged preferences file.
    if (GameInfo::Instance().rotateData.Has("count")) {
      log::Warn("the first rotate items were given before; the record's {} stay as they are", _rotateData.count);
    } else {
      AddFromFree(FREENUM, true);
      // The record is saved before the key is set. If the game stops between the two, the next
      // start finds "count" in the record and does not grant again.
      GameInfo::SaveGame();
    }
    PrefsTool::SetKey(ADD_ROTATE_ITEM_FREE, 1);
  }
}

void RotateManager::WriteRecord() const {
  GameInfo::WriteEmbedded(&GameInfo::rotateData, _rotateData);
}

// ---- queries

int RotateManager::RotateCost() const {
  // A price of 0 makes IsItemEnoughToRotate true even with no items held, so turns are free in the
  // tutorial and while no module is active.
  if (_isInTutorial || !_activeRotateModule) return 0;
  return _activeRotateModule->RotateCost();
}

bool RotateManager::IsItemEnoughToRotate() const {
  return _rotateData.CanRotate(RotateCost());
}

int RotateManager::GetFullStarCount() {
  return Const::PROGRESS_STAR_COUNT_TEST();
}

int RotateManager::MaxHeldStars() {
  // Below a full meter after each exchange, and between two exchanges one clear's stars (one a
  // cell at most) and a task's reward.
  constexpr int BOARD_CELLS = 81;
  // Stays 0 when the config has no task rows. With a full meter of 10 and a best task reward of 5,
  // the result is 9 + 81 + 5 = 95.
  int task = 0;
  for (const TargetTaskConfig& row : Config<TargetTaskConfig>::Instance().GetDataList())
    task = std::max(task, row.reward);
  return GetFullStarCount() - 1 + BOARD_CELLS + task;
}

bool RotateManager::IsRotateAwardOn() {
  return GameABTest::IsRotateAwardOn();
}

bool RotateManager::IsFreeRewardValid() const {
  return _rotateData.IsFreeValid(DateExtension::TimestampMs());
}

bool RotateManager::IsAdValid() const {
  return _rotateData.IsAdValid(DateExtension::TimestampMs());
}

// The last step of each round pays the larger amount. With a round of 5, open counts 0 to 3 give
// the single amount, 4 gives the multiple one and 5 starts over. Callers must ask before they
// raise the open count.
int RotateManager::GetNextFreeRotateRewardCount() const {
  bool last = _rotateData.freeRewardOpenCount % Const::RotateFreeRewardProgressLength ==
              Const::RotateFreeRewardProgressLength - 1;
  return last ? Const::RotateFreeRewardMultipleNum : Const::RotateFreeRewardSingleNum;
}

// ---- grants

void RotateManager::AddInner(RotateSourceType type, int amount, std::string_view code, bool updateUi) {
  // The data changes first, so the total sent to analytics already includes this grant. With
  // updateUi false the count is still changed and backed up, but displays get no signal.
  _rotateData.Add(type, amount, updateUi);
  AnalyticsItem::SendPropGet(PROP_NAME_ROTATE, std::string(code), amount, _rotateData.count);
}

void RotateManager::Count(RotateCounter counter) {
  // A mode can keep its own counters: a true answer from the hook means it has counted, and the
  // shared totals are left alone.
  if (countInModeStorage && countInModeStorage(counter)) return;
  GameInfo& info = GameInfo::Instance();
  switch (counter) {
    case RotateCounter::StarGet: ++info.StarGet; break;
    case RotateCounter::BlockRotateGet: ++info.BlockRotateGet; break;
    case RotateCounter::BlockRotateGetByStar: ++info.BlockRotateGetByStar; break;
  }
}

void RotateManager::AddFromFree(int n, bool updateUi) {
  AddInner(RotateSourceType::Free, n, ReceiveType::FreeGot, updateUi);
}

void RotateManager::AddFromStar(int n, bool updateUi) {
  // Counts one exchange, however many items it yields.
  Count(RotateCounter::BlockRotateGetByStar);
  GameStatistics::Instance().Report(GameStatistics::DataKind::STAR_REWARD, 1);
  AddInner(RotateSourceType::Star, n, ReceiveType::RotateItemStar, updateUi);
}

void RotateManager::AddFromBlockItem(bool updateUi) {
  Count(RotateCounter::BlockRotateGet);
  AddInner(RotateSourceType::BlockItem, 1, ReceiveType::RotateItem, updateUi);
}

void RotateManager::AddFromAd(int n) {
  AddInner(RotateSourceType::Ad, n, ReceiveType::AdGot, true);
}

void RotateManager::AddFromRotateShopFree(int n) {
  AddInner(RotateSourceType::RotateShopFree, n, ReceiveType::RotateItemFree, true);
}

void RotateManager::AddFromTutorialSkipException(int n) {
  AddInner(RotateSourceType::TutorialSkilException, n, ReceiveType::TutorialSkip, true);
}

void RotateManager::AddFromPuzzle(int n, bool fromAd) {
  if (fromAd)
    AddInner(RotateSourceType::PuzzleFromAd, n, ReceiveType::PuzzleFromAd, true);
  else
    AddInner(RotateSourceType::Puzzle, n, ReceiveType::Puzzle, true);
}

void RotateManager::AddFromPuzzleWeek(int n) {
  AddInner(RotateSourceType::PuzzleWeek, n, ReceiveType::PuzzleWeek, true);
}

void RotateManager::AddFromJigsaw(int n) {
  AddInner(RotateSourceType::JigsawReward, n, ReceiveType::Jigsaw, true);
}

void RotateManager::AddFromJigsawChallenge(int n) {
  AddInner(RotateSourceType::JigsawChallengeReward, n, ReceiveType::JigsawChallenge, true);
}

void RotateManager::AddFromIq(int n, bool updateUi) {
  AddInner(RotateSourceType::Iq, n, ReceiveType::Iq, updateUi);
}

void RotateManager::AddFromInspire(int n, bool updateUi) {
  AddInner(RotateSourceType::Inspire, n, ReceiveType::Inspire, updateUi);
}

void RotateManager::AddFromExtraReward(int n, EGameMode gameMode) {
  // The mode picks the analytics code. The Jigsaw grant sends no change signal, so displays do not
  // follow it by themselves. Any other mode grants nothing and logs a warning.
  switch (gameMode) {
    case EGameMode::Puzzle: AddInner(RotateSourceType::ExtraReward, n, ReceiveType::PuzzleExtraReward, true); break;
    case EGameMode::Jigsaw: AddInner(RotateSourceType::ExtraReward, n, ReceiveType::JigsawExtraReward, false); break;
    case EGameMode::Iq: AddInner(RotateSourceType::ExtraReward, n, ReceiveType::IQExtraReward, true); break;
    default: log::Warn("[ExtraRewardPopup]:额外奖励弹窗所在的游戏模式无效！"); break;
  }
}

void RotateManager::AddFromFriendGift(int n) {
  AddInner(RotateSourceType::FriendGift, n, ReceiveType::FriendGift, true);
}

void RotateManager::AddFromPrizeWheelFree(int n) {
  AddInner(RotateSourceType::PrizeWheelFree, n, ReceiveType::PrizeWheelFree, true);
}

void RotateManager::AddFromPrizeWheelRv(int n, int rvSpinCount) {
  static constexpr std::array<std::string_view, 3> CODES = {ReceiveType::PrizeWheelRv1, ReceiveType::PrizeWheelRv2,
                                                            ReceiveType::PrizeWheelRv3};
  // The spin number starts at 1: spin 1 uses the first code and spin 3 the last. Numbers outside 1
  // to 3 grant nothing.
  if (rvSpinCount < 1 || rvSpinCount > static_cast<int>(CODES.size())) return;
  AddInner(RotateSourceType::PrizeWheelRv, n, CODES[static_cast<std::size_t>(rvSpinCount - 1)], true);
}

void RotateManager::AddFromNoRotateReward(int n) {
  AddInner(RotateSourceType::NoRotateReward, n, ReceiveType::NoRotateReward, false);
  // The grant above is silent, so this event is what tells listeners, with the amount passed as
  // text.
  EventBus::Call(GameEventDef::ReceiveFromNoRotateReward, std::to_string(n));
}

void RotateManager::AddFromAchievement(int n) {
  AddInner(RotateSourceType::Achievement, n, ReceiveType::Achievement, true);
}

void RotateManager::AddFromCollectionActivityGarden(int n, bool updateUi) {
  AddInner(RotateSourceType::CollectionActivityGarden, n, ReceiveType::CollectionActivityGarden, updateUi);
}

// ---- paying a turn

bool RotateManager::CostRotateItem(int costCount) {
  bool paid = _rotateData.Cost(costCount);
  // Leaves rotate mode when the next turn cannot be paid. At a price of 2, paying from 3 leaves 1,
  // which is above zero and so not caught by OnRotateCost. A refused payment or free rotation
  // changes nothing here.
  if (paid && !_rotateData.isFree && !IsItemEnoughToRotate()) {
    ExitRotateMode();
    EventBus::Call(GameEventDef::UseUpAllRotate);
  }
  // Every item asked for is counted, paid or not.
  for (int i = 0; i < costCount; ++i) GameStatistics::Instance().Report(GameStatistics::DataKind::USE_ROTATE, 1);
  return paid;
}

void RotateManager::OnRotateCost(RotateSourceType, int) {
  // Runs for every announced change, grants included, and looks at the resulting count instead of
  // the arguments.
  if (_rotateData.count <= 0) ExitRotateMode();
}

// ---- stars

void RotateManager::AddStar(int count, bool updateUi) {
  // A count of 0 skips the bookkeeping but can still refresh the display. The StarGet counter goes
  // up once per call, not once per star.
  if (count != 0) {
    Count(RotateCounter::StarGet);
    _rotateData.AddStar(count);
  }
  if (updateUi) EventBus::Call(GameEventDef::StarChanged);
}

int RotateManager::CheckStar(bool updateUi) {
  int full = GetFullStarCount();
  if (_rotateData.starCount < full) return 0;
  // With a full meter of 10, 23 stars give 2 items and leave 3. The remainder is stored before
  // StarChanged is sent, so its listeners read 3. The full count must be above zero, as it is the
  // divisor.
  int items = _rotateData.starCount / full;
  AddFromStar(items, updateUi);
  _rotateData.starCount %= full;
  if (updateUi) EventBus::Call(GameEventDef::StarChanged);
  return items;
}

// ---- the shop's grants

bool RotateManager::RequestFreeRotate() {
  if (!GameABTest::IsRotateFreeAdTest() || !IsFreeRewardValid()) return false;
  LocalDateTime now = DateExtension::Now();
  // Building the date from year, month and day alone gives the start of today, and one day more
  // gives the coming local midnight: a claim at 14:30 opens again after 00:00.
  LocalDateTime midnight = DateExtension::AddDays(DateExtension::MakeLocal(now.year, now.month, now.day), 1);
  _rotateData.RecordFreeStamp(DateExtension::TimestampMs(midnight));
  // The amount depends on the open count, so it is read before the count goes up.
  AddFromRotateShopFree(GetNextFreeRotateRewardCount());
  _rotateData.freeRewardOpenCount += 1;
  OnRotateFreeReward.emit();
  AnalyticsAd::ClickShopRvBtn("free_rorate_btn", "-1");
  return true;
}

void RotateManager::ReceiveRotateFromShopRv() {
  // Under the test, videos advance the same round as the free items, and no cool-down is recorded.
  // Otherwise the amount is fixed and the next video has to wait.
  if (GameABTest::IsRotateFreeAdTest()) {
    AddFromAd(GetNextFreeRotateRewardCount());
    _rotateData.freeRewardOpenCount += 1;
  } else {
    const ConstantsConfig& constants = ConstantsConfig::Instance();
    // The configured wait is in seconds and the stamp in milliseconds, so 300 becomes 300000; the
    // product is taken in 64 bits.
    _rotateData.RecordAdStamp(DateExtension::TimestampMs() + std::int64_t{constants.free_rotate_cd} * 1000);
    AddFromAd(constants.free_rotate_num);
  }
  OnRotateAdShow.emit();
}

// ---- rotate mode

void RotateManager::EnterRotateMode() {
  // The module has the last word: if it returns false, neither signal is sent, so listeners hear
  // of real changes only. ExitRotateMode follows the same rule.
  if (!_activeRotateModule || !_activeRotateModule->EnterRotate()) return;
  OnRotateModeStateChanged.emit(true);
  BoardContext::Get().RotateModeChanged.emit(true);
}

void RotateManager::ExitRotateMode() {
  if (!_activeRotateModule || !_activeRotateModule->ExitRotate()) return;
  OnRotateModeStateChanged.emit(false);
  BoardContext::Get().RotateModeChanged.emit(false);
}

// The caller has to run the stages in order: the old module leaves its mode, the pointer moves,
// then the new module enters. Skipping the first would leave the old module without its ExitMode
// call.
void RotateManager::ChangeMode(EGameMode mode, EChangeModeStage stage) {
  switch (stage) {
    case EChangeModeStage::BeforeChangeMode: BeforeChange(); break;
    case EChangeModeStage::ChangeMode: Change(mode); break;
    case EChangeModeStage::AfterChangeMode: AfterChange(); break;
  }
}

void RotateManager::BeforeChange() {
  if (_activeRotateModule) _activeRotateModule->ExitMode();
}

void RotateManager::Change(EGameMode mode) {
  auto it = _moduleMap.find(mode);
  // A mode with no entry in the map, such as Jigsaw, leaves the current module active.
  if (it != _moduleMap.end()) _activeRotateModule = it->second.get();
}

void RotateManager::AfterChange() {
  if (_activeRotateModule) _activeRotateModule->EnterMode();
}

// ---- the main tutorial

void RotateManager::StartTutorialAfterGameTutorial() {
  // From here RotateCost returns 0 until the tutorial stops or completes. The forced exit goes
  // straight to the module, so this method sends no mode signals of its own.
  _isInTutorial = true;
  if (_activeRotateModule) _activeRotateModule->ForceExitRotate();
}

void RotateManager::StopTutorialAfterGameTutorial() {
  _isInTutorial = false;
  if (_activeRotateModule) _activeRotateModule->ForceExitRotate();
}

void RotateManager::CompleteTutorialAfterGameTutorialStep() {
  if (_activeRotateModule) _activeRotateModule->ForceExitRotate();
}

// Without a gift row or a score manager the gift is skipped, but the tutorial is still marked
// complete and normal prices return.
void RotateManager::OnTutorialComplete() {
  // The tutorial's gift is paid once, by the exception path, unless today's score opened it.
  if (_tutorialGift)
    if (TodayScoreManager* today = TodayScoreManager::Instance()) today->OpenRotateOnceGift(*_tutorialGift, true);
  PrefsTool::SetKey(TUTORIAL_COMPLETE_KEY, 1);
  BoardActionTemp::ActionShowClosedRotateBtn.emit();
  _isInTutorial = false;
  _isRotateOn = true;
}

void RotateManager::Clear() {
  // The modules stay in the map, so a later Change can pick one again. Until then turns cost 0 and
  // entering or leaving rotate mode does nothing.
  _activeRotateModule = nullptr;
}

}  // namespace tessgrid
