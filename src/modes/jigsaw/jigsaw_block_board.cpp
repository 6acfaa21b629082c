/*
 * Runs the Jigsaw board screen: it binds the widgets, passes clicks to the game controller and
 * decides which buttons and arrows are visible. OnShow hands the board and pool to the
 * controller's Init, Update ticks it while the screen is active, and OnClose clears it. Visibility
 * follows from the tutorial's progress, the controller's undo state and the last answer about a
 * reward ad, and is worked out again whenever one of the events it listens to arrives. Answers
 * that come later hold a Ref to the screen, as it may be gone by then.
 */
#include "modes/jigsaw/jigsaw_block_board.h"

#include "analytics/analytics_senders.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/time/scheduler.h"
#include "core/ui/ui_manager.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "modes/jigsaw/jigsaw_game_controller.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

void JigsawBlockBoardLogic::OnCreate() {
  // Points into the manager, which owns the controller. Without a manager it stays null, so the
  // handlers test it before use.
  if (JigsawManager* m = JigsawManager::Instance()) _gameController = &m->Controller();
  _ui.Board.Board = BindNode("BoardArea/Board");
  _ui.Board.BoardImage = Bind<JigsawBoardImage>("BoardArea/Board/Cells");
  _ui.Board.MaskImage = Bind<widgets::QuadImage>("BoardArea/Board/Cells/Mask");
  _ui.Board.MaskOutline = BindNode("BoardArea/Board/Cells/Outline");
  _ui.Board.BlockRoot = BindNode("BoardArea/Board/Cells/Blocks");
  _ui.Board.Finger = BindNode("BoardArea/Board/Cells/Finger");
  _ui.ScrollRect = Bind<widgets::ScrollView>("Pool/Scroll");
  _ui.Pool.ScrollRect = _ui.ScrollRect;
  _ui.Pool.Content = BindNode("Pool/Scroll/Content");
  _ui.Pool.ZoneTemplate = BindNode("Pool/Scroll/Content/Zone");
  _ui.QuitBtn = Bind<widgets::Button>("Top/Back");
  _ui.TitleText = Bind<widgets::Text>("Top/Title");
  _ui.RevertBtn = Bind<widgets::Button>("Buttons/Undo");
  _ui.RestartBtn = Bind<widgets::Button>("Buttons/Restart");
  _ui.HintBtn = Bind<widgets::Button>("Buttons/Hint");
  _ui.DebugHintBtn = Bind<widgets::Button>("Buttons/DebugHint");
  _ui.LeftArrow = BindNode("Pool/LeftArrow");
  _ui.RightArrow = BindNode("Pool/RightArrow");
  // Hidden, yet still wired in AddEvents, where it gives a hint without an ad or the CanHint test.
  if (_ui.DebugHintBtn) _ui.DebugHintBtn->GetNode()->SetActive(false);
}

// Skips a button that was not found, so a layout without it still works.
void JigsawBlockBoardLogic::Listen(widgets::Button* button, std::function<void()> action) {
  if (button) Subscribe(button->onClick.connect(std::move(action)));
}

void JigsawBlockBoardLogic::AddEvents() {
  Listen(_ui.HintBtn, [this] { OnHint(); });
  Listen(_ui.QuitBtn, [this] { OnBack(); });
  Listen(_ui.RevertBtn, [this] { OnRevert(); });
  Listen(_ui.RestartBtn, [this] {
    if (_gameController) _gameController->Restart();
  });
  Listen(_ui.DebugHintBtn, [this] {
    if (_gameController) _gameController->Hint();
  });
  for (auto name : {GameEventDef::JigsawStartGame, GameEventDef::JigsawBlockFill, GameEventDef::JigsawBlockClear})
    EventBus::Register(this, name, [this](const std::any&) { RefreshRevertBtn(); });
  // A second key for the tutorial's handlers. JigsawBlockFill is listened to under both keys, and
  // RemoveEvents has to unregister both, or handlers holding this screen's pointer would stay on
  // the bus.
  const void* passenger = &_tutorialEventPassenger;
  EventBus::Register(passenger, GameEventDef::JigsawBlockBeginDrag, [this](const std::any& p) {
    if (!_gameController) return;
    _gameController->Board().HideFinger();
    auto* const* data = PayloadAs<JigsawBlockData*>(p);
    // Dragging the block with index 0 leaves the tutorial running; index 2, say, or a payload that
    // can't be read stops it.
    if (!data || !*data || (*data)->Index() != 0) _gameController->StopTutorial();
  });
  EventBus::Register(passenger, GameEventDef::JigsawBlockEndDrag, [this](const std::any&) {
    JigsawManager* m = JigsawManager::Instance();
    // A drag that ends before the tutorial is finished starts it again, so a piece dropped off the
    // board brings the guidance back.
    if (_gameController && m && !m->IsJigsawFirstTutorialFinished()) _gameController->StartTutorial();
  });
  EventBus::Register(passenger, GameEventDef::JigsawBlockFill, [this](const std::any&) {
    if (_gameController) _gameController->StopTutorial();
    // The first piece placed finishes the tutorial. This must come before the two refreshes, which
    // read the finished flag to bring back the quit and restart buttons, scrolling and perhaps the
    // hint button.
    if (JigsawManager* m = JigsawManager::Instance()) m->FinishJigsawFirstTutorial();
    RefreshTutorialState();
    RefreshHintBtn();
  });
  // Asked again at an interval, because an ad can load or expire while the player is on the board.
  _adTimer = EventBus::Interval(AD_CHECK_MS, [this] { CheckRewardAd(); });
  if (_ui.ScrollRect) _scrollWatch = _ui.ScrollRect->onValueChanged.connect([this](glm::vec2) { RefreshArrows(); });
}

void JigsawBlockBoardLogic::RemoveEvents() {
  EventBus::Unregister(this);
  EventBus::Unregister(&_tutorialEventPassenger);
  if (_adTimer) EventBus::ClearInterval(_adTimer);
  // Zero means no timer, so a second call does not clear the same id again.
  _adTimer = 0;
  _scrollWatch.disconnect();
}

void JigsawBlockBoardLogic::OnShow(bool) {
  // Forgets the previous visit's answer, so the hint button stays hidden until a new check reports
  // an ad.
  _hintState = false;
  if (!_gameController) return;
  _gameController->Init(_ui.Board, _ui.Pool, _ui.TitleText);
  RefreshRevertBtn();
  if (_ui.HintBtn) _ui.HintBtn->GetNode()->SetActive(false);
  CheckRewardAd();
  JigsawManager* m = JigsawManager::Instance();
  if (m && !m->IsJigsawFirstTutorialFinished()) _gameController->StartTutorial();
  RefreshTutorialState();
  RefreshHintBtn();
  scene::Ref<JigsawBlockBoardLogic> self(this);
  // Put off rather than called at once, since the arrows depend on the pool's content size, which
  // Init has only just had the chance to change.
  Scheduler::Delay([self] {
    if (JigsawBlockBoardLogic* s = self.Get()) s->RefreshArrows();
  });
}

void JigsawBlockBoardLogic::Update(float dt) {
  if (_isActive && _gameController) _gameController->Update(dt);
}

void JigsawBlockBoardLogic::OnClose() {
  if (_gameController) _gameController->Clear();
}

void JigsawBlockBoardLogic::CheckRewardAd() {
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  scene::Ref<JigsawBlockBoardLogic> self(this);
  ads->IsRewardAdValid(PLACEMENT, POSITION_TIPS, [self](bool valid) {
    JigsawBlockBoardLogic* s = self.Get();
    // An answer may arrive after the screen is gone or no longer active, and is then dropped.
    if (!s || !s->_isActive) return;
    s->_hintState = valid;
    s->RefreshHintBtn();
  });
}

void JigsawBlockBoardLogic::RefreshHintBtn() {
  if (!_ui.HintBtn) return;
  JigsawManager* m = JigsawManager::Instance();
  bool show = m && m->IsJigsawFirstTutorialFinished() && _hintState;
  _ui.HintBtn->GetNode()->SetActive(show);
  // The button can come and go with each ad check, but the show id and the two show events are
  // made only the first time it appears. OnHint uses the same id, which ties the click to that
  // showing.
  if (!show || _hasCreatedAdShowId) return;
  _hasCreatedAdShowId = true;
  _adShowId = GameAdManager::CreateAdShowId();
  AdContext ad{_adShowId, PLACEMENT, "reward", POSITION_TIPS};
  AnalyticsAd::RewardAdShowTiming(_adShowId, PLACEMENT, POSITION_TIPS);
  AnalyticsBtnShow::SendBtnShow("jigsaw_tips_btn", "jigsaw_scr", ad);
}

// After a success the button is hidden even if there are moves left to undo.
void JigsawBlockBoardLogic::RefreshRevertBtn() {
  if (_ui.RevertBtn && _gameController)
    _ui.RevertBtn->GetNode()->SetActive(_gameController->CanRevert() &&
                                        _gameController->State() != EJigsawGameState::Success);
}

void JigsawBlockBoardLogic::RefreshTutorialState() {
  JigsawManager* m = JigsawManager::Instance();
  // A missing manager counts as an unfinished tutorial: quit and restart are hidden and the pool
  // can't scroll.
  bool done = m && m->IsJigsawFirstTutorialFinished();
  if (_ui.QuitBtn) _ui.QuitBtn->GetNode()->SetActive(done);
  if (_ui.RestartBtn) _ui.RestartBtn->GetNode()->SetActive(done);
  if (_ui.ScrollRect) _ui.ScrollRect->SetEnabled(done);
}

void JigsawBlockBoardLogic::RefreshArrows() {
  if (!_ui.ScrollRect || !_ui.Pool.Content) return;
  scene::Node* view = _ui.ScrollRect->GetNode();
  // Content that fits needs no arrows, whatever the scroll position. With content 900 wide in a
  // view of 720, x = 0 hides the left arrow and shows the right one, and x = 1 does the reverse,
  // given an ARROW_EDGE between 0 and 1.
  bool narrow = _ui.Pool.Content->Size().x <= view->Size().x;
  float x = _ui.ScrollRect->NormalizedPosition().x;
  if (_ui.LeftArrow) _ui.LeftArrow->SetActive(!narrow && x >= ARROW_EDGE);
  if (_ui.RightArrow) _ui.RightArrow->SetActive(!narrow && x <= 1 - ARROW_EDGE);
}

void JigsawBlockBoardLogic::OnHint() {
  if (!_gameController) return;
  int id = _gameController->JigsawId();
  AdContext ad{_adShowId, PLACEMENT, "reward", POSITION_TIPS};
  AnalyticsJigsaw::ClickJigsawTipsBtn(id, ad);
  // Tested after the click is reported but before the ad, so every click is counted and nobody
  // watches an ad for a hint that can't be given.
  if (!_gameController->CanHint()) return;
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  scene::Ref<JigsawBlockBoardLogic> self(this);
  ads->ShowRewardAd(
      _adShowId, false, POSITION_TIPS, POSITION_TIPS,
      [](bool valid) {
        if (!valid)
          if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::NoRewardAdPopup);
      },
      [self](const std::string&) {
        JigsawBlockBoardLogic* s = self.Get();
        if (!s || !s->_gameController) return;
        // The hint is given only here, in the reward callback, not when the ad opens. The ad just
        // used may leave none ready, so availability is checked again.
        s->_gameController->Hint();
        s->CheckRewardAd();
      },
      nullptr);
}

void JigsawBlockBoardLogic::OnRevert() {
  if (!_gameController) return;
  AnalyticsJigsaw::ClickJigsawUndoBtn(_gameController->JigsawId());
  _gameController->Revert();
  // Undoing the only move leaves nothing to revert, so the button has to go at once.
  RefreshRevertBtn();
}

void JigsawBlockBoardLogic::OnBack() {
  JigsawManager* m = JigsawManager::Instance();
  if (!m || !_gameController) return;
  int id = _gameController->JigsawId();
  // Sent before EndGame, while the level's id and play time still belong to the running game.
  AnalyticsJigsaw::SendJigsawEndEvent(id, "back_btn", m->GetStatisticsTime(id));
  m->EndGame();
}

bool JigsawBlockBoardLogic::OnBackClicked() {
  OnBack();
  return true;
}

}  // namespace tessgrid
