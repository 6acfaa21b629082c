/*
 * Runs a home page whose start button serves either the classic game or Iq, depending on a toggle,
 * above a row of labels for other modes. Showing the page refreshes the labels, score and toggle,
 * then decides whether a guide, an introduction or a hint bubble may appear, using a count of the
 * screens opened above it. Labels take their state from the mode cards, and whatever shows or
 * hides one must have the row rescaled afterwards. The toggle's value lives with the Iq manager,
 * and the page redraws from there. Update runs the puzzle countdown between refreshes.
 */
#include "screens/home/single_column_home_page.h"

#include <algorithm>

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/events/message_broker.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/rtl_adapter.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/tween_component.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "screens/home/home_page_hooks.h"

namespace tessgrid {

namespace {

constexpr const char* SOURCE = "home_scr";
// The label's countdown: hours, minutes and seconds, two digits each.
constexpr const char* _puzzleFormat = "{:02}:{:02}:{:02}";
// Update takes one from the seconds left at each step, so this must stay one second for the clock
// to keep real time.
constexpr float COUNTDOWN_STEP = 1.0f;

// The cards stand for the labels' modes: a mode that is not built has no label.
const ModeCard* CardOf(EGameMode mode) {
  return ModeCards::IsEnabled(mode) ? ModeCards::Find(mode) : nullptr;
}

// Accepts an empty reference, so a layout that lacks a node needs no test at the call.
void SetActive(const scene::Ref<scene::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// A label's first-show report, once ever.
void ReportOnce(const char* flag, const std::function<void()>& report) {
  // The flag is set before the report runs, so a report that led back here would not be sent
  // twice.
  if (Env::Flag(flag)) return;
  Env::Mark(flag);
  report();
}

}  // namespace

void HomePageLogic::OnCreate() {
  HomePageLogicAbstract::OnCreate();
  _ui._dcPageButton = Bind<UIButton>("Labels/Daily");
  _ui._dcPageText = Bind<widgets::Text>("Labels/Daily/Face/Date");
  _ui._centerButtonsLayout = BindNode("Center");
  _ui.labelLayoutTrs = BindNode("Labels");
  // The tiles read from the right; the row keeps its pivot, about which it grows.
  if (RTLManager::IsRtl() && _ui.labelLayoutTrs) HorizonRTLAdapter::ReverseOrder(*_ui.labelLayoutTrs);
  _ui.puzzleLabel = BindNode("Labels/Puzzle");
  _ui._puzzleButton = Bind<UIButton>("Labels/Puzzle/Open");
  _ui._puzzleTimeContent = BindNode("Labels/Puzzle/Open/Face/Time");
  _ui._puzzleTime = Bind<widgets::Text>("Labels/Puzzle/Open/Face/Time/Value");
  _ui._puzzleRedPoint = BindNode("Labels/Puzzle/Open/RedPoint");
  _ui._puzzleNum = Bind<widgets::Text>("Labels/Puzzle/Open/RedPoint/Count");
  // The same node is bound twice, as a node to show or hide and as a button to press. The open and
  // preview faces are siblings under the label, and ShowPuzzleLabel shows one of them at a time.
  _ui.puzzleLabelPreview = BindNode("Labels/Puzzle/Preview");
  _ui.puzzlePreviewButton = Bind<UIButton>("Labels/Puzzle/Preview");
  _ui.puzzlePreviewDesc = Bind<widgets::Text>("Labels/Puzzle/Preview/Face/Desc");
  _ui.jigsawLabel = BindNode("Labels/Jigsaw");
  _ui.jigsawLabelUnlocked = BindNode("Labels/Jigsaw/Open");
  _ui.jigsawButton = Bind<UIButton>("Labels/Jigsaw/Open");
  _ui.jigsawRedPoint = BindNode("Labels/Jigsaw/Open/RedPoint");
  _ui.jigsawRedPointNum = Bind<widgets::Text>("Labels/Jigsaw/Open/RedPoint/Count");
  // The two icons share one place; RefreshJigsawLabel picks between them by the threshold test.
  _ui.jigsawOldUnlockedIcon = BindNode("Labels/Jigsaw/Open/Face/Icon");
  _ui.jigsawNewUnlockedIcon = BindNode("Labels/Jigsaw/Open/Face/NewIcon");
  _ui.jigsawLabelPreview = BindNode("Labels/Jigsaw/Preview");
  _ui.jigsawPreviewButton = Bind<UIButton>("Labels/Jigsaw/Preview");
  _ui.jigsawPreviewDesc = Bind<widgets::Text>("Labels/Jigsaw/Preview/Face/Desc");
  _ui.iqToggle = Bind<widgets::Toggle>("Center/Choice/Switch");
  _ui.iqToggleTraditionGo = BindNode("Center/Choice/Classic/On");
  _ui.iqToggleIqGo = BindNode("Center/Choice/Iq/On");
  _classicQuiet = BindNode("Center/Choice/Classic/Off");
  _iqQuiet = BindNode("Center/Choice/Iq/Off");
  _ui.iqGuideBubble = BindNode("Center/Bubble");
  // Stays null when the bubble is absent, and BubbleCheck tests for that before playing the
  // animation.
  _ui.iqGuideBubbleAnim = _ui.iqGuideBubble ? _ui.iqGuideBubble->Get<anim::TweenComponent>() : nullptr;
  _ui.iqBestScoreBgGo = BindNode("Best/IqBadge");
}

void HomePageLogic::OnClearUp() {
  // The pointer leads into this object, so it must not outlive it. It is cleared only while it
  // still points here, which leaves a value set by another page alone.
  if (_actionUI == &_ui) _actionUI = nullptr;
}

void HomePageLogic::AddEvents() {
  HomePageLogicAbstract::AddEvents();
  OnClick(_ui._puzzleButton, [this] { ShowPuzzleList(); });
  OnClick(_ui.puzzlePreviewButton, [this] { ShowPuzzlePreview(); });
  OnClick(_ui.jigsawButton, [this] { ShowJigsawList(); });
  OnClick(_ui.jigsawPreviewButton, [this] { ShowJigsawPreview(); });
  OnClick(_ui._dcPageButton, [this] { StartDc(); });
  if (_ui.iqToggle) Subscribe(_ui.iqToggle->onChanged.connect([this](bool on) { OnIqToggleChanged(on); }));
  // An expired puzzle changes the label's state, count and time, so the whole label is worked out
  // again, not just its clock.
  EventBus::Register(this, GameEventDef::PUZZLE_EXPIRED, [this](const std::any&) { ShowPuzzleLabel(); });
  // The switch's look, the lit words and the score are redrawn from this signal; OnIqToggleChanged
  // stores the value and redraws none of them.
  Subscribe(IqGameHandler::OnToggleStateChanged().connect(Guard(*this, [this] { OnIqToggleStateUpdate(); })));
}

void HomePageLogic::OnScreenOpened(UIType type) {
  // The home page itself is left out, so the count stands for what lies above it.
  if (type != UIType::HomePage) ++_aboveUi;
}

void HomePageLogic::OnScreenClosed(UIType type) {
  if (type == UIType::HomePage) return;
  // OnShow sets the count to 0, so a screen opened before that may close afterwards. The test
  // keeps the count from going negative, which would let a later screen pass unnoticed.
  if (_aboveUi > 0) --_aboveUi;
  if (type == UIType::Puzzle_PopUp) AnalyticsScrShow::ShowScr(SOURCE, "weekreward_dlg");
}

void HomePageLogic::OnShow(bool) {
  _actionUI = &_ui;
  // Reset before the rest of the show, so that screens opened during it are counted by the time
  // the checks at the end read the number.
  _aboveUi = 0;
  ShowShared();
  ShowPuzzleLabel();
  RefreshJigsawLabel();
  WriteBestScore();
  if (_ui._dcPageText) {
    LocalDateTime now = DateExtension::Now();
    // Month first, two digits each: 5 March reads "03 - 05".
    _ui._dcPageText->SetText(fmt::format("{:02} - {:02}", now.month, now.day));
  }
  if (_ui._dcPageButton) _ui._dcPageButton->GetNode()->SetActive(CardOf(EGameMode::Dc) != nullptr);
  // The Daily button is itself a child of the label row, so the row is measured again after it was
  // shown or hidden.
  OnCenterPanelChanged();

  SetActive(_ui.iqGuideBubble, false);
  IqGameManager* iq = IqGameManager::Instance();
  const bool iqOpen = iq && iq->IsUnlocked() && CardOf(EGameMode::Iq);
  // The parent is switched, not the toggle alone, so the words on both sides of it disappear as
  // well.
  if (_ui.iqToggle) _ui.iqToggle->GetNode()->Parent()->SetActive(iqOpen);

  if (GameABTest::IsNewJigsawThresholdTest()) {
    // A jigsaw guide that reports true takes this show for itself: the toggle is still brought up
    // to date, but the introduction and the bubble wait.
    if (HomePageHooks::jigsawGuide && HomePageHooks::jigsawGuide()) {
      OnIqToggleStateUpdate();
      return;
    }
    // Under this test one screen above the page is tolerated; the other path below wants none. The
    // count is read again after the introduction, which may have opened a screen: with one already
    // there it becomes 2, and the bubble is held back.
    if (_aboveUi <= 1) {
      IqIntroductionCheck();
      if (_aboveUi <= 1) BubbleCheck();
    }
    OnIqToggleStateUpdate();
    return;
  }
  OnIqToggleStateUpdate();
  if (_aboveUi > 0) return;
  IqIntroductionCheck();
  // Read again for the same reason: an introduction that opened a screen has raised the count from
  // 0 to 1.
  if (_aboveUi == 0) BubbleCheck();
}

void HomePageLogic::OnClose() {
  SetActive(_ui.iqGuideBubble, false);
}

// ---- the start button and its toggle

bool HomePageLogic::IqToggleOn() const {
  // The stored toggle is not enough by itself. While Iq is locked or has no enabled card this is
  // false, so the page shows and starts the classic game whatever was chosen earlier.
  IqGameManager* iq = IqGameManager::Instance();
  return iq && iq->IsUnlocked() && iq->GetToggle() && CardOf(EGameMode::Iq);
}

void HomePageLogic::WriteBestScore() {
  if (!_bestText) return;
  if (IqToggleOn()) {
    // IqToggleOn has just proved that the manager exists, so it is used here without a test.
    _bestText->SetText(std::to_string(IqGameManager::Instance()->Storage.IqScore));
    return;
  }
  BlockManager& board = BlockManager::Instance();
  _bestText->SetText(std::to_string(board.Initialised() ? board.BestScore() : 0));
}

void HomePageLogic::OnIqToggleStateUpdate() {
  const bool on = IqToggleOn();
  // The switch follows the effective state from IqToggleOn, which can be off although the stored
  // value is on.
  if (_ui.iqToggle) _ui.iqToggle->SetOn(on, false);
  SetActive(_ui.iqToggleTraditionGo, !on);
  SetActive(_ui.iqToggleIqGo, on);
  // Each side's quiet word gives way to its lit one.
  SetActive(_classicQuiet, on);
  SetActive(_iqQuiet, !on);
  SetActive(_ui.iqBestScoreBgGo, on);
  WriteBestScore();
}

void HomePageLogic::OnIqToggleChanged(bool value) {
  IqGameManager* iq = IqGameManager::Instance();
  // Read before SetToggle overwrites it, so the click is reported only for a real change. Without
  // a manager the old value counts as off.
  const bool was = iq && iq->GetToggle();
  IqGameHandler::SetToggle(value);
  if (was != value) AnalyticsBtnClick::ClickBtn(value ? "iq_btn" : "classic_btn", SOURCE);
  SetActive(_ui.iqGuideBubble, false);
}

void HomePageLogic::StartGame() {
  AnalyticsBtnClick::ClickBtn("start_game_btn", SOURCE);
  // The effective toggle picks the game at the moment of the press, so the start matches the score
  // and words on display.
  if (!IqToggleOn()) {
    HomeActions::StartClassic(_transition, *this, _isFromSplash, SOURCE);
    return;
  }
  // The card sends its screen and says a game was started.
  _transition.Run(*this, [] {
    // The card is looked up when the transition runs this, not when the button is pressed, so
    // nothing from the page is captured. The mode is opened before the home page closes.
    if (const ModeCard* iq = ModeCards::Find(EGameMode::Iq); iq && iq->open) iq->open(ModeBtnPosEnum::HomeFeature);
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::HomePage);
  });
}

// Starts Iq whatever the toggle says. The press is reported even when the mode turns out not to be
// unlocked and nothing opens.
void HomePageLogic::StartIq() {
  AnalyticsBtnClick::ClickBtn("start_game_btn", SOURCE);
  const ModeCard* iq = CardOf(EGameMode::Iq);
  if (!iq || ModeCards::StateOf(EGameMode::Iq) != ModeBtnState::Unlocked) return;
  // The card sends its screen and says a game was started.
  _transition.Run(*this, [] {
    if (const ModeCard* c = ModeCards::Find(EGameMode::Iq); c && c->open) c->open(ModeBtnPosEnum::HomeFeature);
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::HomePage);
  });
}

void HomePageLogic::IqIntroductionCheck() {
  if (HomePageHooks::iqGuide) HomePageHooks::iqGuide();
}

void HomePageLogic::BubbleCheck() {
  IqGameManager* iq = IqGameManager::Instance();
  // No bubble without a new game to point to; a count of 0 leaves the bubble as OnShow set it,
  // hidden.
  if (!iq || !iq->IsUnlocked() || iq->GetNewGameCount() <= 0) return;
  if (iq->IsBubbleShown()) {
    SetActive(_ui.iqGuideBubble, false);
    return;
  }
  SetActive(_ui.iqGuideBubble, true);
  if (_ui.iqGuideBubbleAnim && _ui.iqGuideBubbleAnim->Get()) _ui.iqGuideBubbleAnim->Get()->Restart();
  // Noted as soon as the bubble appears, so a later check takes the branch above and hides it.
  iq->SetBubbleShown();
}

// ---- the mode labels

void HomePageLogic::StartDc() {
  AnalyticsBtnClick::ClickBtn("dc_btn", SOURCE);
  const ModeCard* dc = CardOf(EGameMode::Dc);
  // Daily has no preview face here: unless the mode is unlocked, a press is reported and nothing
  // more happens.
  if (dc && ModeCards::StateOf(EGameMode::Dc) == ModeBtnState::Unlocked)
    HomeActions::OpenCard(_transition, *this, *dc, ModeBtnPosEnum::HomeFeature);
}

void HomePageLogic::ShowPuzzleList() {
  const ModeCard* puzzle = CardOf(EGameMode::Puzzle);
  if (!puzzle) return;
  // "1" reports a press on the open label; ShowPuzzlePreview sends "0" for the locked one.
  AnalyticsPuzzle::ClickWeekRewardBtn("1", SOURCE);
  HomeActions::OpenCard(_transition, *this, *puzzle, ModeBtnPosEnum::HomeFeature);
}

void HomePageLogic::ShowPuzzlePreview() {
  const ModeCard* puzzle = CardOf(EGameMode::Puzzle);
  if (!puzzle) return;
  AnalyticsPuzzle::ClickWeekRewardBtn("0", SOURCE);
  HomeActions::PreviewCard(*puzzle, ModeBtnPosEnum::HomeFeature);
}

void HomePageLogic::ShowJigsawList() {
  if (const ModeCard* jigsaw = CardOf(EGameMode::Jigsaw))
    HomeActions::OpenCard(_transition, *this, *jigsaw, ModeBtnPosEnum::HomeFeature);
}

void HomePageLogic::ShowJigsawPreview() {
  if (const ModeCard* jigsaw = CardOf(EGameMode::Jigsaw))
    HomeActions::PreviewCard(*jigsaw, ModeBtnPosEnum::HomeFeature);
}

void HomePageLogic::ShowPuzzleLabel() {
  const ModeCard* puzzle = CardOf(EGameMode::Puzzle);
  const ModeBtnState state = puzzle ? ModeCards::StateOf(EGameMode::Puzzle) : ModeBtnState::Locked;
  // Update counts down only while this is set, so it is cleared before the early return; a hidden
  // or preview label then has no running clock.
  _hasPuzzle = false;
  if (!puzzle || state == ModeBtnState::Locked) {
    SetActive(_ui.puzzleLabel, false);
    // Hiding a label changes the number of children shown, so this early exit rescales the row
    // just as the normal end does.
    OnCenterPanelChanged();
    return;
  }
  SetActive(_ui.puzzleLabel, true);
  const bool open = state == ModeBtnState::Unlocked;
  SetActive(_ui.puzzleLabelPreview, !open);
  if (_ui._puzzleButton) _ui._puzzleButton->GetNode()->SetActive(open);
  if (open) {
    // A card without a counter is taken as having no levels. The label then stays open but shows
    // neither red point nor time.
    const int levels = puzzle->redPoint ? puzzle->redPoint() : 0;
    _hasPuzzle = levels > 0;
    SetActive(_ui._puzzleRedPoint, _hasPuzzle);
    SetActive(_ui._puzzleTimeContent, _hasPuzzle);
    if (_hasPuzzle) {
      if (_ui._puzzleNum) _ui._puzzleNum->SetText(std::to_string(levels));
      _puzzleLeftTime = puzzle->secondsLeft ? puzzle->secondsLeft() : 0;
      // Starts a full step, so the first second written stays up for its whole length.
      _puzzleUpdateInter = COUNTDOWN_STEP;
      WritePuzzleTime();
    }
    ReportOnce(FlagPuzzleUnlockShow, [] { AnalyticsPuzzle::ShowWeekRewardBtn("1"); });
  } else {
    if (_ui.puzzlePreviewDesc) _ui.puzzlePreviewDesc->SetText(puzzle->lockedText ? puzzle->lockedText() : "");
    ReportOnce(FlagPuzzlePreviewShow, [] { AnalyticsPuzzle::ShowWeekRewardBtn("0"); });
  }
  OnCenterPanelChanged();
}

void HomePageLogic::WritePuzzleTime() {
  if (!_ui._puzzleTime) return;
  // A negative time is written as 00:00:00. Hours are not turned into days: 93784 seconds give 26
  // hours, 1563 % 60 = 3 minutes and 4 seconds, so "26:03:04".
  const std::int64_t s = std::max<std::int64_t>(_puzzleLeftTime, 0);
  _ui._puzzleTime->SetText(fmt::format(_puzzleFormat, s / 3600, s / 60 % 60, s % 60));
}

void HomePageLogic::RefreshJigsawLabel() {
  const ModeCard* jigsaw = CardOf(EGameMode::Jigsaw);
  // A missing card is treated as locked, so one test covers both and the label goes away.
  const ModeBtnState state = jigsaw ? ModeCards::StateOf(EGameMode::Jigsaw) : ModeBtnState::Locked;
  if (!jigsaw || state == ModeBtnState::Locked) {
    SetActive(_ui.jigsawLabel, false);
    OnCenterPanelChanged();
    return;
  }
  SetActive(_ui.jigsawLabel, true);
  const bool open = state == ModeBtnState::Unlocked;
  SetActive(_ui.jigsawLabelUnlocked, open);
  SetActive(_ui.jigsawLabelPreview, !open);
  if (open) {
    const int playable = jigsaw->redPoint ? jigsaw->redPoint() : 0;
    SetActive(_ui.jigsawRedPoint, playable > 0);
    // The number is emptied along with the hidden point, so no old count is left in it.
    if (_ui.jigsawRedPointNum) _ui.jigsawRedPointNum->SetText(playable > 0 ? std::to_string(playable) : "");
    const bool newIcon = GameABTest::IsNewJigsawThresholdTest();
    SetActive(_ui.jigsawNewUnlockedIcon, newIcon);
    SetActive(_ui.jigsawOldUnlockedIcon, !newIcon);
    ReportOnce(FlagJigsawUnlockShow, [] { AnalyticsJigsaw::ShowJigsawBtn("1"); });
  } else {
    if (_ui.jigsawPreviewDesc) _ui.jigsawPreviewDesc->SetText(jigsaw->lockedText ? jigsaw->lockedText() : "");
    ReportOnce(FlagJigsawPreviewShow, [] { AnalyticsJigsaw::ShowJigsawBtn("0"); });
  }
  OnCenterPanelChanged();
}

void HomePageLogic::OnCenterPanelChanged() {
  scene::Node* labels = _ui.labelLayoutTrs.Get();
  if (!labels) return;
  int k = 0;
  for (std::size_t i = 0; i < labels->ChildCount(); ++i)
    if (labels->Child(i)->ActiveSelf()) ++k;
  // Fewer labels stand a little larger.
  const float scale = 1.0f + LABEL_SCALE_STEP * static_cast<float>(LABEL_ROOM - k);
  labels->SetScale({scale, scale});
}

void HomePageLogic::Update(float dt) {
  HomePageLogicAbstract::Update(dt);
  if (!_isActive || !_hasPuzzle) return;
  _puzzleUpdateInter -= dt;
  // The time is tested before it is lowered, so the countdown stops at 0 and the clock stays on
  // 00:00:00 until the label is worked out again.
  if (_puzzleUpdateInter > 0 || _puzzleLeftTime <= 0) return;
  _puzzleUpdateInter = COUNTDOWN_STEP;
  --_puzzleLeftTime;
  WritePuzzleTime();
}

// The puzzle label is the one view handed out; another request gets null, and so does this one if
// the label was not bound.
scene::Node* HomePageLogic::GetExportUIView(ExportUI ui, const std::any&) {
  return ui == ExportUI::HomePage_PUZZLE_BTN ? _ui.puzzleLabel.Get() : nullptr;
}

bool UseSingleColumnHomePage() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  const bool wasOpen = ui->IsUiOpened(UIType::HomePage);
  // The open page is closed while its old logic and layout are still registered, and shown again
  // after the swap so that the new ones take over at once. If it was not open, the swap takes
  // effect when the page is next shown.
  if (wasOpen) ui->Close(UIType::HomePage);
  if (!ui->ReplaceUIInfoAttribute(UIType::HomePage, HomePageLogic::LOGIC_NAME, HomePageLogic::LAYOUT_PATH))
    return false;
  if (wasOpen) ui->Show(UIType::HomePage);
  return true;
}

}  // namespace tessgrid
