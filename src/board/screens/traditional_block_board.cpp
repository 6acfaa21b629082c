/*
 * Runs one board screen for several modes on top of BlockBoardBase, which a number of the
 * overrides call as well. OnCreated finds the widgets, AddModeEvents ties score, puzzle and
 * tutorial signals to handlers, and OnNewGameEnd and GameFailed open and close the time in which
 * pieces may be turned. Scores and the popup's switch both end in UpdateFastModeState, which
 * updates the state, then the rules, then the buttons. Delayed work holds a Ref to the board and
 * checks it when it runs. The logic class at the end handles the back key.
 */
#include "board/screens/traditional_block_board.h"

#include "screens/screens_hooks.h"

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/combo_handler.h"
#include "board/rules/play_core.h"
#include "board/screens/block_board_rotate_ui.h"
#include "board/screens/board_rotate_marks.h"
#include "board/screens/cool_effect.h"
#include "board/screens/fast_mode.h"
#include "board/screens/holder_ui.h"
#include "board/screens/inspire_bar_logic.h"
#include "board/view/board_game_services.h"
#include "board/view/draggable.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/time/scheduler.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "data/save/game_data.h"
#include "data/save/game_info.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/dc/daily_challenge_logic.h"
#include "progression/rotate_manager.h"
#include "services/ads/game_ad_manager.h"
#include "tutorial/tutorial_manager.h"

namespace tessgrid {

// ---- the view

void TraditionalBlockBoard::OnCreated() {
  BlockBoardBase::OnCreated();
  auto button = [this](const char* path) {
    scene::Node* n = Find(path);
    // A missing node gives an empty ref, which the loops over the buttons skip.
    return scene::Ref<UIButton>(n ? n->Get<UIButton>() : nullptr);
  };
  onFastModeBtn = button("FastMode/FastOn");
  offFastModeBtn = button("FastMode/FastOff");
  for (auto& b : {onFastModeBtn, offFastModeBtn})
    if (b) _fastClicks.push_back(b->OnClickAsObservable().connect([this] { OnFastModeBtnClicked(); }));
  if (UIButton* dc = dcBtn.Get())
    _fastClicks.push_back(dc->OnClickAsObservable().connect([this] { OnCalendarClicked(); }));

  if (scene::Node* n = Find("Rotate")) _rotateUi = scene::Ref<BlockBoardRotateUi>(n->Get<BlockBoardRotateUi>());
  if (scene::Node* n = Find("RotateMarks")) _rotateMarks = scene::Ref<BoardRotateMarks>(n->Get<BoardRotateMarks>());
  if (scene::Node* n = Find("Offer")) _inspireBar = scene::Ref<InspireBarLogic>(n->Get<InspireBarLogic>());
  // The callback reads the flag when it is called, so later changes to isRotateCanClick count
  // without setting canClick again.
  if (BlockBoardRotateUi* rotate = _rotateUi.Get()) rotate->canClick = [this] { return isRotateCanClick; };
  isRotateCanClick = true;
}

void TraditionalBlockBoard::OnDestroyed() {
  BlockBoardBase::OnDestroyed();
  // The handlers capture the bare this pointer, so the connections are cut before a click can
  // reach a board that is gone.
  for (auto& c : _fastClicks) c.disconnect();
}

void TraditionalBlockBoard::OnEnterMode() {
  // The word under the leaderboard button waits until the board is in front: the home page may
  // open over it in the same frame.
  if (ClassicMode()) {
    // A Ref instead of this, because the board may be destroyed before the delayed call runs;
    // TryRankBubble then checks the mode and covering screens afresh.
    scene::Ref<TraditionalBlockBoard> self(this);
    Scheduler::Delay([self] {
      if (TraditionalBlockBoard* board = self.Get()) board->TryRankBubble();
    });
  }
  FastMode::SyncRules();
  ShowFastModeButtons();
  BlockBoardRotateUi* rotate = _rotateUi.Get();
  if (rotate) {
    rotate->UpdateRotateMode();
    rotate->UpdateRotateItemCount();
  }
  ResumeInspireBar();
}

void TraditionalBlockBoard::OnExitMode() {
  CancelFirstRotateTutorial();
  // A running offer keeps counting down while the board is away.
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->CheckInspireStart();
}

void TraditionalBlockBoard::CancelFirstRotateTutorial() {
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->CancelFirstRotateTutorial();
  if (BoardRotateMarks* marks = _rotateMarks.Get()) marks->HideFirstRotateTutorial();
}

void TraditionalBlockBoard::UpdateTutorialState(bool tutorial) {
  BlockBoardBase::UpdateTutorialState(tutorial);
  // A lesson scores nothing and earns no stars; its words take their place.
  for (const char* path : {"Top/Score", "Top/Stars"})
    if (scene::Node* n = Find(path)) n->SetActive(!tutorial);
  if (BlockBoardRotateUi* rotate = _rotateUi.Get()) {
    rotate->SetRotateCountTextState(!tutorial);
    rotate->UpdateRotateFunctionState(tutorial);
  }
}

void TraditionalBlockBoard::AddModeEvents() {
  if (PlayCore* core = BlockManager::Instance().Core())
    Connect(core->ScoreAction.connect([this](int score) { AutoUpdateFastModeState(score); }));
  Connect(FastMode::ActionChangeFastModeToggleState.connect([this](int score) { ClickUpdateFastModeState(score); }));
  EventBus::Register(this, GameEventDef::PUZZLE_UPDATE, [this](const std::any&) { OnPuzzleUpdated(); });
  EventBus::Register(this, GameEventDef::PUZZLE_EXPIRED, [this](const std::any&) { OnPuzzleChanged(); });
  EventBus::Register(this, GameEventDef::PUZZLE_TASK_CHANGED, [this](const std::any&) { OnPuzzleChanged(); });
  EventBus::Register(this, GameEventDef::FirstRotateTutorialState, [this](const std::any& data) {
    // A payload with no slot, or a null one, leaves the drag hand alone; a real slot stops it, so
    // the two hints don't show together.
    if (BlockSlot* const* slot = PayloadAs<BlockSlot*>(data); slot && *slot) StopDragToBoardTutorial();
  });
  if (TutorialManager* tutorials = TutorialManager::Instance()) {
    Connect(tutorials->PrepareTutorialBoard.connect([this] { PrepareTutorialBoard(); }));
    Connect(tutorials->RemoveTutorialBoard.connect([this] { RemoveTutorialBoard(); }));
  }
}

void TraditionalBlockBoard::PrepareTutorialBoard() {
  // The first lessons use two slots, further apart, and no holder.
  if (HolderUI* holder = Holder()) holder->GetNode()->SetActive(false);
  PlaceSecondZone(WithOutHolderBlockOffset);
  if (BlockBoardRotateUi* rotate = _rotateUi.Get()) rotate->SetRotateActive(false);
}

void TraditionalBlockBoard::RemoveTutorialBoard() {
  if (HolderUI* holder = Holder()) holder->GetNode()->SetActive(true);
  PlaceSecondZone(WithHolderBlockOffset);
  if (BlockBoardRotateUi* rotate = _rotateUi.Get()) rotate->SetRotateActive(true);
  // The base version is called by name because the override in this class can return early while
  // the mode is still Tutorial, and a board with no holder needs its own layout after the holder
  // and offset restored above.
  if (!BoardContext::Get().HasHolder()) BlockBoardBase::UpdateNoHolderLayout();
}

void TraditionalBlockBoard::PlaceSecondZone(float offset) {
  scene::Node* first = GetZoneOrHolder(0);
  scene::Node* second = GetZoneOrHolder(1);
  if (!first || !second) return;
  // Only x depends on the offset: a first zone at x 100 and an offset of 200 put the second at x
  // 300, on the first one's height. Repeated calls give the same place, as nothing adds up.
  second->SetPosition({first->Position().x + offset, first->Position().y});
}

void TraditionalBlockBoard::OnUIHide(UIType type) {
  BlockBoardBase::OnUIHide(type);
  // A bubble refused in TryRankBubble because something lay above the board gets another chance
  // each time a screen closes.
  TryRankBubble();
}

void TraditionalBlockBoard::TryRankBubble() {
  if (Entered() && ClassicMode() && AboveUiCount() <= 0) StartShowRankBubble();
}

void TraditionalBlockBoard::OnNewGameEnd() {
  BlockBoardBase::OnNewGameEnd();
  ScheduleDragToBoardTutorial();
  // The unlock comes before AutoUpdateFastModeState, which ends by showing the buttons; the other
  // way round a button unlocked now would stay hidden until the next update.
  if (!FastMode::IsFastModeBtnUnlocked() && FastMode::ShouldUnlockFastModeBtn() && ClassicMode())
    FastMode::UnlockFastModeBtn();
  AutoUpdateFastModeState(BlockManager::Instance().CurScore);
  // GameFailed cleared the flag, and a new game gives it back.
  isRotateCanClick = true;
  CheckStartGamePopup();
}

void TraditionalBlockBoard::ScheduleDragToBoardTutorial() {
  // A new player's first classic game: a hand shows how to carry a piece up, unless the player
  // has already moved one, is pressing one, or something else is open above the board.
  const BoardContext& ctx = BoardContext::Get();
  // A count of 0 or 1 goes on; from 2 the hand is no longer offered.
  if (GameInfo::Instance().NewGameCount > 1 || ctx.playingDc || ctx.currentMode == EGameMode::Tutorial) return;
  scene::Ref<TraditionalBlockBoard> self(this);
  // Whatever held when the game started may have changed 2.5 seconds later, so the board, its mode
  // and other hints are all tested inside the call.
  Scheduler::Delay(DragToBoardTutorialDelay, [self] {
    TraditionalBlockBoard* board = self.Get();
    if (!board || !board->Entered() || board->AboveUiCount() > 0) return;
    if (BoardContext::Get().currentMode != EGameMode::Tradition) return;
    // One hand at a time: the rotate hint's wins.
    if (IBoardGameServices* game = IBoardGameServices::Get(); game && game->IsShowingFirstRotateTutorial()) return;
    // A set that is not whole, such as 2 pieces out of 3, means the first step has been taken, so
    // no hand appears.
    if (BlockSlotDataManager::Instance().GetSlotBlocks().size() != SLOT_ZONES) return;
    board->StartDragToBoardTutorial();
  });
}

bool TraditionalBlockBoard::CheckStartGamePopup() {
  // The tutorial's boards offer nothing; otherwise at most one guide or push opens.
  const BoardContext& ctx = BoardContext::Get();
  UIManager* ui = UIManager::Instance();
  if (!ui || ctx.playingTutorial || ctx.currentMode == EGameMode::Tutorial) return false;
  scene::Ref<TraditionalBlockBoard> self(this);
  return ui->RunPopups(UIType::TraditionalBlockBoard, [self] {
    TraditionalBlockBoard* board = self.Get();
    if (!board) return false;
    // The order is a priority: the chain stops at the first guide that returns true, so the ones
    // after it are not even tried in this run.
    if (ShowPuzzleGuide() || ShowJigsawGuide("main_scr", true) || ShowIqGuide("main_scr") ||
        ShowFriendSystemGuide("main_scr"))
      return true;
    // The push waits for the second classic game: a count of 1 passes straight to the activity
    // below.
    if (board->ClassicMode() && GameInfo::GetTraditionNewGameCount() >= 2)
      if (UIManager* screens = UIManager::Instance();
          screens && screens->ShowPushPopups(static_cast<int>(UISourceType::MainScr)))
        return true;
    // Under the home page the activity's push is the home page's to offer, last in its chain.
    const BoardContext& now = BoardContext::Get();
    // The hook is tested before the call, as it may be unset, and NoPageAbove is asked first so
    // nothing is pushed under another page.
    return board->NoPageAbove() && showCollectionActivityPush &&
           showCollectionActivityPush(now.playingDc ? "dc_main_scr" : "main_scr");
  });
}

void TraditionalBlockBoard::OnScoreActionEnd() {
  BlockManager& mgr = BlockManager::Instance();
  if (mgr.CreateBestRecord() && !mgr.AlreadyPlayBestEffect()) {
    // Marked before the effect plays, so later score actions find the flag set and skip the
    // call-out.
    mgr.SetAlreadyPlayBestEffect(true);
    PlayNewRecordEffect();
  }
  BlockBoardBase::OnScoreActionEnd();
}

void TraditionalBlockBoard::PlayNewRecordEffect() {
  if (CoolEffect* fx = CoolEffect::Instance()) fx->PlayEffect(CoolEffectType::BreakRecord);
  AudioPlayer::PlayAudio(GameAudioType::NewRecord);
}

void TraditionalBlockBoard::OnPuzzleUpdated() {
  // A Daily Challenge keeps whatever state the button has; elsewhere it is switched off.
  if (!BoardContext::Get().playingDc && PuzzleBtn) PuzzleBtn->GetNode()->SetActive(false);
}

void TraditionalBlockBoard::OnPuzzleChanged() {
  OnPuzzleUpdated();
}

void TraditionalBlockBoard::GameFailed(bool fromRevival) {
  // The counter that the growth events and the level-down rule read, then the ending's screen.
  GameStatistics::Instance().Report(GameStatistics::DataKind::GAME_TIMES_OVER, 1);
  BehaviorScoreManager::Instance().OnBehaviorGameEnd(BlockManager::Instance().CurScore);
  if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr("ending_scr", "main_scr");
  BlockBoardBase::GameFailed(fromRevival);
  // Turning stays barred from here until OnNewGameEnd sets the flag again; the rotate widget's
  // canClick and IsRotateCanClick both read it.
  isRotateCanClick = false;
}

void TraditionalBlockBoard::UpdateNoHolderLayout() {
  // The tutorial lays out its own slots.
  if (BlockManager::Instance().Active() && BoardContext::Get().currentMode == EGameMode::Tutorial) return;
  BlockBoardBase::UpdateNoHolderLayout();
}

UIType TraditionalBlockBoard::ResultScreen() const {
  // ClassicMode is tested first, so a tutorial or daily game never asks for the test group.
  return ClassicMode() && GameABTest::IsNewTraditionResultTest() ? UIType::TraditionResult : UIType::Result;
}

bool TraditionalBlockBoard::ClassicMode() const {
  // Both parts are needed: with playingDc set the game is not classic even if the mode still reads
  // Tradition.
  return BoardContext::Get().currentMode == EGameMode::Tradition && !BoardContext::Get().playingDc;
}

void TraditionalBlockBoard::AutoUpdateFastModeState(int currentScore) {
  UpdateFastModeState(currentScore, "auto");
}

void TraditionalBlockBoard::ClickUpdateFastModeState(int currentScore) {
  UpdateFastModeState(currentScore, "click");
}

void TraditionalBlockBoard::UpdateFastModeState(int currentScore, const char* changeWay) {
  // The state is updated first; ShowFastModeButtons reads it back through IsFastModeOn, so an
  // earlier call would show the old look.
  FastMode::UpdateFastModeState(currentScore, changeWay);
  FastMode::SyncRules();
  ShowFastModeButtons();
}

void TraditionalBlockBoard::ShowFastModeButtons() {
  if (Entered() && FastMode::IsFastModeBtnUnlocked() && ClassicMode()) {
    ChangeFastModeBtnState(FastMode::IsFastModeOn());
    return;
  }
  for (auto& b : {onFastModeBtn, offFastModeBtn})
    if (b) b->GetNode()->SetActive(false);
}

void TraditionalBlockBoard::ChangeFastModeBtnState(bool show) {
  // The two calls are opposites, so one look replaces the other: show true leaves the first
  // visible, false the second.
  if (onFastModeBtn) onFastModeBtn->GetNode()->SetActive(show);
  if (offFastModeBtn) offFastModeBtn->GetNode()->SetActive(!show);
}

void TraditionalBlockBoard::OnFastModeBtnClicked() {
  if (!DragManager::Instance().CanClickMenu()) return;
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::FastModePopup);
}

void TraditionalBlockBoard::ProcessRTL() {
  if (!i18n::Localization::Get().IsRightToLeft()) return;
  MirrorTopBar();
  // The day's target and date stand where the best score does; the score leans towards it, and
  // the rotate offer keeps to the buttons' side.
  for (const char* path : {"Top/Target", "Top/Date", "Top/Score", "Offer"})
    if (scene::Node* n = Find(path)) MirrorAcross(*n);
  MirrorStarRow();
}

void TraditionalBlockBoard::OnRankClicked() {
  if (ScreensHooks::openLeaderboard) ScreensHooks::openLeaderboard("main_scr");
}

void TraditionalBlockBoard::OnMenuClicked() {
  // The day's screen logs the tap under its own name and sends no dialog event.
  const bool dc = BoardContext::Get().playingDc;
  if (GameAnalytics::Initialized()) {
    AnalyticsBtnClick::ClickBtn("setting_btn", dc ? "dc_main_scr" : "main_scr");
    if (!dc) AnalyticsDlgShow::ShowDlg("setting_dlg", "main_scr", "click");
  }
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Setting, {}, false, UISourceType::MainScr);
}

void TraditionalBlockBoard::OnCalendarClicked() {
  if (!DragManager::Instance().CanClickMenu()) return;
  if (GameAnalytics::Initialized()) {
    AnalyticsBtnClick::ClickBtn("calendar_btn", "dc_main_scr");
    AnalyticsScrShow::ShowScr("dc_scr", "dc_main_scr");
  }
  ShowPlayedDay();
}

void TraditionalBlockBoard::ShowPlayedDay() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // The calendar opens on the month of the day being played.
  DailyChallengeLogic::Args args;
  // With no day being played Target keeps its default and the page still opens.
  if (DcManager* dc = DcManager::Instance(); dc && dc->GetPlaying()) args.Target = dc->GetPlaying()->Date;
  ui->Show(UIType::DCPage, args, true);
}

// ---- the logic

std::string TraditionalBlockBoardLogic::CloseEvent() const {
  return std::string(GameEventDef::CloseTraditionalBoard);
}

bool TraditionalBlockBoardLogic::OnBackClicked() {
  // A board that isn't open returns at once and leaves drags and screens alone.
  if (!IsOpened()) return true;
  if (TraditionalBlockBoard* view = View()) view->CancelFirstRotateTutorial();
  // Pieces let go of a press or carry before anything else opens.
  DragManager::Instance().OnApplicationPause();
  UIManager* ui = UIManager::Instance();
  if (!ui) return true;
  if (BoardContext::Get().currentMode == EGameMode::Tradition) {
    // The ad is asked for before the home page opens; without an ad manager the page opens all the
    // same.
    if (GameAdManager* ads = GameAdManager::Instance())
      ads->ShowTraditionInterAd(PositionGameHomepageInter, PositionGameHomepageInter, PositionGameHomepageInter);
    ui->Show(UIType::HomePage, {}, true);
  }
  // A Daily Challenge day goes back to its calendar, as the calendar button does.
  if (BoardContext::Get().currentMode == EGameMode::Dc) {
    if (GameAnalytics::Initialized()) {
      AnalyticsBtnClick::ClickBtn("calendar_btn", "dc_main_scr");
      AnalyticsScrShow::ShowScr("dc_scr", "dc_main_scr");
    }
    // OnCalendarClicked is bypassed, and with it its CanClickMenu test, which is why its two
    // events are sent above.
    if (TraditionalBlockBoard* view = View()) view->ShowPlayedDay();
  }
  return true;
}

}  // namespace tessgrid
