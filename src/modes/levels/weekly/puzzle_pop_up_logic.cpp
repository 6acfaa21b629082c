/*
 * Runs a popup that shows a week's wins on a bar with chests and plays the gain from the newest
 * win. OnCreate binds the nodes and builds the thresholds, chest amounts and bar positions that
 * later steps read. OnShow then sets out either the current state or, after a new win, the state
 * one win earlier, and starts RewardTask to catch up. When that win reached a chest, control
 * passes from the bar to the node, then to the chest and its flight, and ends in SetRewardState
 * with the full count. The member pointers to the changing chest and node tie these steps
 * together.
 */
#include "modes/levels/weekly/puzzle_pop_up_logic.h"

#include <algorithm>
#include <string>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "core/audio/audio_system.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/util/number_utils.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/weekly/puzzle_week_rewards.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {
constexpr const char* SOURCE = "weekreward_dlg";
constexpr const char* PROGRESS_FORMAT = " {0}/2 ";
constexpr const char* COUNTDOWN_FORMAT = " {0:D2}:{1:D2} ";
constexpr const char* CHEST_COUNT_FORMAT = "x{0}";

bool Analytics() {
  return GameAnalytics::Initialized();
}
int RotateItems() {
  return RotateManager::Instance() ? RotateManager::Instance()->ItemCount() : 0;
}
// The texts carry "{0}" where the figure goes.
std::string Fill(std::string format, const std::string& value) {
  // Only the first "{0}" is replaced, and the 3 is its length; a text without it comes back
  // unchanged. With one puzzle still open the value is " 1/2 ", so the translation supplies just
  // the words around it.
  if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
  return format;
}
void Show(scene::Node* node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

// ---- the chests and nodes

void RewardChest::SetState(RewardChestState state) {
  // The root goes off only for Hidden, and any other state brings it back, so a later
  // SetRewardState is enough to show a chest again after its opening.
  Show(root, state != RewardChestState::Hidden);
  Show(OpenedChest, state == RewardChestState::Opened);
  Show(ClosedChest, state == RewardChestState::Closed || state == RewardChestState::ClosedWithDialog);
  Show(Dialog, state == RewardChestState::ClosedWithDialog);
}

void RewardNode::SetState(RewardNodeState state) {
  Show(FinishedNode, state == RewardNodeState::Finished);
  Show(UnfinishedNode, state == RewardNodeState::Unfinished);
}

// Counts the thresholds already met, a win count equal to a threshold included. With thresholds 3
// and 6, 5 wins give 1 and 6 wins give 2.
int RewardStateSetter::CalGotRewardCount(int wins) const {
  return static_cast<int>(std::count_if(Thresholds.begin(), Thresholds.end(), [wins](int t) { return t <= wins; }));
}

// Compares the count with and without the last win. With thresholds 3 and 6, win 6 moves the count
// from 1 to 2 and returns index 1, while win 5 leaves it at 1 and returns -1. The index is used
// directly on the four chests and nodes, so the table must not hold more than four thresholds.
int RewardStateSetter::GetIndexOfRewardToChange(int wins) const {
  if (wins <= 0) return -1;
  int now = CalGotRewardCount(wins);
  return now != CalGotRewardCount(wins - 1) ? now - 1 : -1;
}

// Rewrites every chest and node from the win count alone, so it can be called at any time to
// settle the bar. Chests below the reached count are opened, the one at the count gets the dialog,
// and once all four are reached none has it.
void RewardStateSetter::SetRewardState(int wins) {
  _challengeCountThisWeek = wins;
  _gotRewardCount = CalGotRewardCount(wins);
  for (int i = 0; i < static_cast<int>(RewardChests.size()); ++i) {
    bool got = i < _gotRewardCount;
    RewardChests[i].SetState(got                    ? RewardChestState::Opened
                             : i == _gotRewardCount ? RewardChestState::ClosedWithDialog
                                                    : RewardChestState::Closed);
    RewardNodes[i].SetState(got ? RewardNodeState::Finished : RewardNodeState::Unfinished);
  }
}

// ---- the popup

void PuzzlePopUpLogic::OnCreate() {
  const std::string bar = "Dialog/Panel/Body/Progress/";
  _ui.CloseBnt = Bind<UIButton>("Dialog/Panel/Close");
  _ui.PlayBtn = Bind<UIButton>("PlayBtn");
  _ui.UnclickablePlayBtn = Bind<UIButton>("UnclickablePlayBtn");
  _ui.ProgressBar = Bind<widgets::Image>(bar + "Fill");
  _ui.BarStart = BindNode(bar + "BarStart");
  _ui.BarEnd = BindNode(bar + "BarEnd");
  _ui.PuzzleInfoNumber = Bind<widgets::Text>("Dialog/Panel/Body/PuzzleInfoNumber");
  _ui.PuzzleInfoRefresh = Bind<widgets::Text>("Dialog/Panel/Body/PuzzleInfoRefresh");
  _ui.RotateCountText = Bind<widgets::Text>("Dialog/Panel/Body/RotateCount/Value");
  _ui.RotateCountTextAdded = Bind<widgets::Text>("Dialog/Panel/Body/RotateAdded");
  _ui.CoinTarget = BindNode("Dialog/Panel/Body/RotateCount");
  _ui.RewardRoot = BindNode("Dialog/Panel/Body/RewardRoot");
  _ui.ChestItemTrs = BindNode("Dialog/Panel/Body/RewardRoot/ChestItem");
  _ui.BoxItemAnim = Bind<anim::ClipComponent>("Dialog/Panel/Body/RewardRoot/ChestItem");
  _ui.CoinTrs = BindNode("Dialog/Panel/Body/RewardRoot/ChestItem/Coin");
  auto& texts = i18n::Localization::Get();
  _puzzleProgressText = texts.Translate("ui_week_left");
  _puzzleRefreshText = texts.Translate("ui_week_refresh");

  // Nodes by wins and chests by items, both ascending.
  RewardStateSetter& setter = _ui.RewardStateSetter;
  std::vector<std::pair<int, int>> table(PuzzleWeekRewards::WeekRotateRewards.begin(),
                                         PuzzleWeekRewards::WeekRotateRewards.end());
  std::vector<int> counts;
  for (const auto& [wins, items] : table) {
    setter.Thresholds.push_back(wins);
    counts.push_back(items);
  }
  std::sort(setter.Thresholds.begin(), setter.Thresholds.end());
  // Wins and items are sorted apart, so a chest keeps the amount that belongs to its threshold
  // only while more wins also mean more items in the table.
  std::sort(counts.begin(), counts.end());
  for (std::size_t i = 0; i < setter.RewardNodes.size(); ++i) {
    std::string node = fmt::format("{}Node{}", bar, i);
    RewardNode& n = setter.RewardNodes[i];
    n.root = BindNode(node);
    n.UnfinishedNode = BindNode(node + "/Unfinished");
    n.FinishedNode = BindNode(node + "/Finished");
    n.NodeNumText = Bind<widgets::Text>(node + "/Number");
    n.NodeNum = i < setter.Thresholds.size() ? setter.Thresholds[i] : 0;
    if (n.NodeNumText) n.NodeNumText->SetText(std::to_string(n.NodeNum));
    RewardChest& c = setter.RewardChests[i];
    c.root = BindNode(node + "/Chest");
    c.ClosedChest = BindNode(node + "/Chest/Closed");
    c.OpenedChest = BindNode(node + "/Chest/Opened");
    c.Dialog = BindNode(node + "/Chest/Dialog");
    c.RotateCountText = Bind<widgets::Text>(node + "/Chest/Count");
    c.RotateCount = i < counts.size() ? counts[i] : 0;
    if (c.RotateCountText) c.RotateCountText->SetText(NumberUtils::FormatNumbers(CHEST_COUNT_FORMAT, {c.RotateCount}));
  }
  // Must come after the loop, because the positions are computed from the node roots bound there.
  SetSliderPositions();
  Show(_ui.RewardRoot, false);
  _flight.Bind(*this,
               {scene::Ref<anim::ClipComponent>(_ui.BoxItemAnim), scene::Ref<scene::Node>(_ui.CoinTrs),
                scene::Ref<widgets::Text>(_ui.RotateCountText), scene::Ref<widgets::Text>(_ui.RotateCountTextAdded)});
}

void PuzzlePopUpLogic::SetSliderPositions() {
  std::array<float, 4> nodeX{};
  for (std::size_t i = 0; i < nodeX.size(); ++i)
    if (scene::Node* n = _ui.RewardStateSetter.RewardNodes[i].root) nodeX[i] = n->WorldPosition().x;
  if (_ui.BarStart && _ui.BarEnd)
    _sliderPositions =
        PuzzleWeekRewards::SliderPositions(_ui.BarStart->WorldPosition().x, _ui.BarEnd->WorldPosition().x, nodeX);
  // Fixes the list at one entry per possible win count, from 0 to the full week. Missing entries
  // repeat the last position, or are 0 when there was nothing to compute from.
  _sliderPositions.resize(static_cast<std::size_t>(_sliderPositionCount),
                          _sliderPositions.empty() ? 0.0f : _sliderPositions.back());
}

float PuzzlePopUpLogic::BarValue() const {
  return _ui.ProgressBar ? _ui.ProgressBar->FillAmount() * 100.0f : 0.0f;
}

// Takes percent, while the image takes a fraction: 50 becomes a fill of 0.5. BarValue is the
// inverse.
void PuzzlePopUpLogic::SetBar(float value) {
  if (_ui.ProgressBar) _ui.ProgressBar->SetFillAmount(value / 100.0f);
}

void PuzzlePopUpLogic::OnShow(bool) {
  if (PuzzlePopUpHooks::removeExpired) PuzzlePopUpHooks::removeExpired();
  if (PuzzlePopUpHooks::clearShowRequest) PuzzlePopUpHooks::clearShowRequest();
  _lastMinute = -1;
  _pressedStartPuzzle = _pressedCloseWindow = false;
  // Without the hook no win counts as new, and the popup simply shows the current state.
  _isNewPuzzleFinished = PuzzlePopUpHooks::takeNewWin && PuzzlePopUpHooks::takeNewWin();
  _puzzleWeekCount = PuzzlePopUpHooks::weekWinCount ? PuzzlePopUpHooks::weekWinCount() : 0;
  // A missing hook counts as nothing won today, which leaves the play button on. With a daily
  // maximum of 2 and one puzzle unwon, the day count becomes 1.
  int unwon = PuzzlePopUpHooks::unwonPuzzleCount ? PuzzlePopUpHooks::unwonPuzzleCount() : MaxPuzzlePerDay;
  _puzzleDayCount = std::clamp(MaxPuzzlePerDay - unwon, 0, MaxPuzzlePerDay);
  _rotateCount = RotateItems();
  _indexOfRewardToChange = -1;
  _chestToChange = nullptr;
  _nodeToChange = nullptr;
  RewardStateSetter& setter = _ui.RewardStateSetter;
  int shownItems = _rotateCount;
  if (_isNewPuzzleFinished && _puzzleWeekCount > 0) {
    // Starts one win back so that RewardTask has something to animate. The chest this win reached
    // still stands closed here.
    setter.SetRewardState(_puzzleWeekCount - 1);
    SetBar(PuzzleWeekRewards::BarValue(_sliderPositions, _puzzleWeekCount - 1));
    _indexOfRewardToChange = setter.GetIndexOfRewardToChange(_puzzleWeekCount);
    if (_indexOfRewardToChange >= 0) {
      // These point into the fixed arrays inside _ui, so they stay valid between frames. Both are
      // cleared on every show, and null means that the win reached no chest.
      _chestToChange = &setter.RewardChests[static_cast<std::size_t>(_indexOfRewardToChange)];
      _nodeToChange = &setter.RewardNodes[static_cast<std::size_t>(_indexOfRewardToChange)];
      // The chest was paid with the win: the counter starts without it and rises as it lands.
      shownItems -= _chestToChange->RotateCount;
    }
  } else {
    setter.SetRewardState(_puzzleWeekCount);
    SetBar(PuzzleWeekRewards::BarValue(_sliderPositions, _puzzleWeekCount));
  }
  if (_ui.RotateCountText) _ui.RotateCountText->SetText(std::to_string(std::max(0, shownItems)));
  if (_ui.RotateCountTextAdded) _ui.RotateCountTextAdded->SetText("");
  bool open = _puzzleDayCount < MaxPuzzlePerDay;
  if (_ui.PlayBtn) _ui.PlayBtn->GetNode()->SetActive(open);
  if (_ui.UnclickablePlayBtn) _ui.UnclickablePlayBtn->GetNode()->SetActive(!open);
  if (_ui.PuzzleInfoNumber) {
    _ui.PuzzleInfoNumber->GetNode()->SetActive(open);
    _ui.PuzzleInfoNumber->SetText(Fill(_puzzleProgressText, NumberUtils::FormatNumbers(PROGRESS_FORMAT, {unwon})));
  }
  if (_ui.PuzzleInfoRefresh) _ui.PuzzleInfoRefresh->GetNode()->SetActive(!open);
  UpdateCountdown();
  PlayInAnimation();
  // Comes last, since the task reads the bar fill and the chest and node pointers set above.
  if (_isNewPuzzleFinished && _puzzleWeekCount > 0) _tasks.Start(RewardTask());
}

// Cancelling the task first keeps it from going on to the node and chest after the popup has
// closed.
void PuzzlePopUpLogic::OnClose() {
  _tasks.CancelAll();
  _flight.Stop();
  Show(_ui.RewardRoot, false);
}

void PuzzlePopUpLogic::Update(float) {
  if (_puzzleDayCount >= MaxPuzzlePerDay) UpdateCountdown();
}

void PuzzlePopUpLogic::UpdateCountdown() {
  // The text is written only when the day's puzzles are all won, the same condition that makes it
  // visible.
  if (!_ui.PuzzleInfoRefresh || _puzzleDayCount < MaxPuzzlePerDay) return;
  LocalDateTime now = DateExtension::Now();
  int m = (60 - now.minute) % 60;
  if (m == _lastMinute) return;
  _lastMinute = m;
  _waitMinutes = m;
  // The current hour is partly used up, hence 23 rather than 24, except on the full hour. At 21:45
  // this gives 02:15, and at 21:00 the minutes are 0 and the added hour gives 03:00.
  _waitHours = 23 - now.hour + (m == 0 ? 1 : 0);
  _ui.PuzzleInfoRefresh->SetText(
      Fill(_puzzleRefreshText, NumberUtils::FormatNumbers(COUNTDOWN_FORMAT, {_waitHours, _waitMinutes})));
}

Task PuzzlePopUpLogic::RewardTask() {
  co_await NextFrame();
  if (!_ui.ProgressBar) co_return;
  float to = PuzzleWeekRewards::BarValue(_sliderPositions, _puzzleWeekCount);
  // Reads the fill that OnShow left at the previous win count, so the bar moves by exactly one
  // win.
  float from = BarValue();
  auto setBar = [this](float v) { SetBar(v); };
  auto bar = anim::ValueOn<float>(*_ui.ProgressBar->GetNode(), setBar, from, to, BarTime);
  // With no chest reached, the bar moves without delay and nothing waits for it.
  if (!_nodeToChange) co_return;
  bar->SetDelay(BarDelay);
  // The node turns finished when the whole sequence ends: its punch outlasts the bar.
  if (_nodeToChange->root) {
    auto punch = anim::PunchScale(*_nodeToChange->root, {0.4f, 0.4f}, BarTime, 1, 1);
    punch->SetDelay(PunchDelay);
    // The bar runs from 0.2 to 1.0 and the punch from 0.6 to 1.4, so waiting for the bar and then
    // the punch ends at 1.4.
    co_await anim::Finished(bar);
    co_await anim::Finished(punch);
  } else {
    co_await anim::Finished(bar);
  }
  _nodeToChange->SetState(RewardNodeState::Finished);
  PlayRewardEffect();
}

void PuzzlePopUpLogic::PlayRewardEffect() {
  if (!_chestToChange) return;
  // The chest animation is handed over as a callback, so the flight decides when PlayChest runs.
  _flight.Offer(_chestToChange->RotateCount, EGameMode::Puzzle, "puzzle_bonus_rv", [this] { PlayChest(); });
}

// The chest rises over its place on the bar, opens, and its coin flies to the counter.
void PuzzlePopUpLogic::PlayChest() {
  if (!_chestToChange) return;
  if (_ui.ChestItemTrs && _chestToChange->root) {
    glm::vec2 at = _chestToChange->root->WorldPosition() + glm::vec2(0.0f, ChestRise);
    // The point is in world units and has to be turned into the parent's space before it can be
    // set as the position.
    _ui.ChestItemTrs->SetPosition(_ui.ChestItemTrs->Parent()->WorldToLocal(at));
  }
  // Hides the chest on the bar so that it isn't seen twice while its larger copy opens above.
  _chestToChange->SetState(RewardChestState::Hidden);
  Show(_ui.RewardRoot, true);
  _flight.PlayChest(
      _chestToChange->RotateCount,
      [this] {
        if (_ui.BoxItemAnim) _ui.BoxItemAnim->GetAnimator().Play("Rest");
      },
      [this] {
        Show(_ui.RewardRoot, false);
        // Brings the hidden chest back as opened and moves the dialog on to the next one.
        _ui.RewardStateSetter.SetRewardState(_puzzleWeekCount);
      });
}

void PuzzlePopUpLogic::AddEvents() {
  _flight.Listen([this] { _ui.RewardStateSetter.SetRewardState(_puzzleWeekCount); });
  OnClick(_ui.CloseBnt, [this] {
    // Ignores further presses while the closing animation runs; OnShow clears the flag.
    if (_pressedCloseWindow) return;
    _pressedCloseWindow = true;
    AudioPlayer::PlayAudio(GameAudioType::BtnClick);
    if (Analytics()) {
      AnalyticsScrShow::ShowScr("home_scr", SOURCE);
      AnalyticsBtnClick::ClickBtn("close_btn", SOURCE);
    }
    PlayOutAnimation();
  });
  OnClick(_ui.PlayBtn, [this] {
    if (_pressedStartPuzzle) return;
    _pressedStartPuzzle = true;
    AudioPlayer::PlayAudio(GameAudioType::BtnClick);
    if (Analytics()) {
      AnalyticsBtnClick::ClickBtn("challenge_btn", SOURCE);
      AnalyticsScrShow::ShowScr("puzzle_scr", SOURCE);
    }
    if (PuzzlePopUpHooks::startFirstUnwon) PuzzlePopUpHooks::startFirstUnwon();
    if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::HomePage)) ui->Close(UIType::HomePage);
    // Closes at once, without the closing animation that the close button plays.
    CloseNow();
  });
  OnClick(_ui.UnclickablePlayBtn, [this] {
    AudioPlayer::PlayAudio(GameAudioType::BtnClick);
    // The toast repeats the countdown text, so the press tells the player when to come back.
    if (UIManager* ui = UIManager::Instance(); ui && _ui.PuzzleInfoRefresh) ui->Toast(_ui.PuzzleInfoRefresh->GetText());
  });
}

bool PuzzlePopUpLogic::OnBackClicked() {
  // The popup isn't closed here: the end of the animation calls CloseNow through
  // OnOutAnimationFinished.
  PlayOutAnimation();
  return true;
}

void PuzzlePopUpLogic::CloseNow() {
  // The check makes a second call harmless, since both the play button and the end of the closing
  // animation lead here.
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::Puzzle_PopUp))
    ui->Close(UIType::Puzzle_PopUp);
}

}  // namespace tessgrid
