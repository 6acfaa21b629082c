/*
 * Carries a result screen from its opening to the next game. OnShow hides the panel and starts
 * PlayBeforeNoMoreMoves, which waits, plays the opening and leads either to the leaderboard strip
 * or straight to ShowMain; closing the strip also ends in ShowMain. Continue and the back key both
 * set isExiting, start the next game and play the closing animation, whose end asks the UI manager
 * to close the screen. The flags set along the way decide which presses count, so their order
 * matters.
 */
#include "board/screens/result_base.h"

#include <algorithm>

#include "board/screens/result_combo_element.h"
#include "board/view/board_panel.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "data/save/game_info.h"
#include "engine/anim/clip_component.h"
#include "engine/scene/node.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "platform/platform_tools.h"
#include "screens/settings/rate_handler.h"

namespace tessgrid {

namespace {
// Seconds that a copy made by SpawnEffect lives before it is destroyed.
constexpr double EFFECT_LIFETIME = 3.0;

// The results showing now, for the app's pause; a result closes before the next one opens.
std::vector<scene::Ref<ResultBase>>& Showing() {
  // Holds Refs, so an entry may outlive its result; readers test each one, and RemoveEvents clears
  // out the dead ones.
  static std::vector<scene::Ref<ResultBase>> showing;
  return showing;
}

// A part by path from the root, or else by a path that starts at the first node of that name.
scene::Node* PartNode(const scene::Node& root, std::string_view path) {
  // For "Process/Bar" the exact path from the root is tried first. If that fails, the first node
  // named "Process" at any depth is found and "Bar" is looked up under it, so a layout may nest
  // its parts deeper.
  if (scene::Node* n = root.Find(path)) return n;
  const std::size_t slash = path.find('/');
  scene::Node* first = root.FindDeep(path.substr(0, slash));
  // A path without a slash ends here. Going on would be wrong: npos + 1 wraps to 0, and the whole
  // name would be searched for again under the node just found.
  if (!first || slash == std::string_view::npos) return first;
  return first->Find(path.substr(slash + 1));
}
template <class T>
T* Part(const scene::Node& root, std::string_view path) {
  scene::Node* n = PartNode(root, path);
  return n ? n->Get<T>() : nullptr;
}
}  // namespace

void ResultBase::OnCreate() {
  ResultUI& ui = *_ui;
  scene::Node& root = *GetNode();
  ui.closeBack = BindNode("Dialog/Shade");
  ui.MainBoard = BindNode("Dialog/Panel");
  ui.continueBtn = Bind<UIButton>("Continue");
  // Everything else is an optional part of a result's layout.
  ui.LeaderBoard = PartNode(root, "Strip");
  ui.NoMoreMoves = PartNode(root, "NoMoreMoves");
  ui.tutorialObj = PartNode(root, "Tutorial");
  ui.tutorialContinueBtn = Part<UIButton>(root, "Tutorial/Continue");
  ui.rankBoardBtn = Part<UIButton>(root, "Rank");
  ui.reviewBtnReal = Part<UIButton>(root, "Review");
  ui.shareBtn = Part<UIButton>(root, "Share");
  ui.rateUsBtn = Part<UIButton>(root, "RateUs");
  ui.newScore = Part<widgets::Text>(root, "NewScore");
  ui.bestScore = Part<widgets::Text>(root, "BestScore");
  ui.newScoreLbl = Part<widgets::Text>(root, "ScoreLabel");
  ui.title = Part<widgets::Text>(root, "Dialog/Panel/Ribbon/Title");
  ui.nextGiftScore = Part<widgets::Text>(root, "NextGift");
  ui.todayScore = Part<widgets::Text>(root, "TodayScore");
  // The clip sits on the text's own node, so it is looked up only when that text exists.
  ui.nextGiftScoreAnim = ui.nextGiftScore ? ui.nextGiftScore->GetNode()->Get<anim::ClipComponent>() : nullptr;
  ui.nextGiftScoreSlider = Part<widgets::Slider>(root, "Process/Bar");
  ui.processPanel = PartNode(root, "Process");
  ui.reachTopTips = PartNode(root, "ReachTop");
  ui.progressSplitBar = PartNode(root, "SplitBar");
  ui.titleBar = PartNode(root, "TitleBar");
  ui.levelTitleBar = PartNode(root, "LevelTitleBar");
  ui.NewRecordTitle = PartNode(root, "Record");
  ui.NewRecordTitleBehind = PartNode(root, "RecordBehind");
  ui.NewRecordAnimation = Part<anim::ClipComponent>(root, "NewRecord");
  ui.newRecordEffect = PartNode(root, "RecordEffect");
  ui.newRecordEffectImmediately = PartNode(root, "RecordEffectNow");
  ui.EffectPos = PartNode(root, "EffectPos");
  ui.combo3Element = Part<ResultUIComboElement>(root, "Combo3");
  ui.combo4Element = Part<ResultUIComboElement>(root, "Combo4");
  ui.combo5Element = Part<ResultUIComboElement>(root, "Combo5");
  ui.combo6Element = Part<ResultUIComboElement>(root, "Combo6");
  ui.noComboObj = PartNode(root, "NoCombo");
  if (scene::Node* normal = PartNode(root, "NormalGroup")) ui._normalGroup.push_back(normal);
  if (scene::Node* stars = PartNode(root, "StarGroup")) ui._starGroup.push_back(stars);
  // The effect templates are copied where they play, never shown themselves.
  for (scene::Node* n : {ui.LeaderBoard, ui.NoMoreMoves, ui.tutorialObj, ui.NewRecordTitle, ui.NewRecordTitleBehind,
                         ui.newRecordEffect, ui.newRecordEffectImmediately})
    if (n) n->SetActive(false);
  // The way out is Continue; the panel's close button would only say the same.
  if (scene::Node* close = root.Find("Dialog/Panel/Close")) close->SetActive(false);
  // Called last, so that it finds the parts bound and the optional ones already hidden.
  OnCreateResult();
}

// RemoveEvents undoes the review wiring and the entry in the showing list, so the two must stay
// paired. The tutorial's button shares Continue's handler and so obeys the same guards.
void ResultBase::AddEvents() {
  ResultUI& ui = *_ui;
  OnClick(ui.continueBtn, [this] { OnClickContinueButton(); });
  OnClick(ui.tutorialContinueBtn, [this] { OnClickContinueButton(); });
  OnClick(ui.rankBoardBtn, [this] { OnClickRankBoardButton(); });
  OnClick(ui.shareBtn, [] { OnShareClick(); });
  OnClick(ui.rateUsBtn, [] { OnRateUsClick(); });
  ui.OnPresseReviewEvent = [this] { OnReviewClick(); };
  ui.OnReleaseReviewEvent = [this] { OnReviewEnd(); };
  if (UIButton* review = ui.reviewBtnReal) {
    // Review needs press and release, not a click, so the button is wired to the ResultUI's two
    // methods, while the ResultUI's events lead back to this class.
    ResultUI* holder = _ui;
    review->actionPress = [holder] { holder->OnPresseReview(); };
    review->actionRelease = [holder] { holder->OnReleaseReview(); };
  }
  Showing().emplace_back(this);
  AddResultEvents();
}

void ResultBase::RemoveEvents() {
  ResultUI& ui = *_ui;
  ui.OnPresseReviewEvent = ui.OnReleaseReviewEvent = nullptr;
  if (UIButton* review = ui.reviewBtnReal) review->actionPress = review->actionRelease = nullptr;
  auto& showing = Showing();
  // Removes this result and, in the same pass, entries whose result no longer exists.
  showing.erase(std::remove_if(showing.begin(), showing.end(),
                               [this](const scene::Ref<ResultBase>& r) { return !r || r.Get() == this; }),
                showing.end());
  RemoveResultEvents();
}

// The flags are reset here and not at creation, so a result that is shown again starts afresh.
// Each show adds one to the game count.
void ResultBase::OnShow(bool) {
  GameInfo::Instance().IncreaseAllGameCount();
  ResultUI& ui = *_ui;
  _isMainInAnimFinished = _isMainInAnimStarted = _isLeaderBoardShowing = false;
  isNoMoreMoveEnd = isExiting = _reviewing = false;
  // Nothing shows yet, but the shade already takes every press: the board below is over.
  if (ui.closeBack) ui.closeBack->SetAlpha(0);
  if (ui.MainBoard) ui.MainBoard->SetAlpha(0);
  for (scene::Node* n : {ui.NoMoreMoves, ui.LeaderBoard})
    if (n) n->SetActive(false);
  if (ui.reviewBtnReal) ui.reviewBtnReal->GetNode()->SetActive(false);
  // The pointer form of any_cast gives null for an empty argument or another type, so anything but
  // a true bool counts as not coming from a revival, and nothing is thrown.
  const bool* fromRevival = std::any_cast<bool>(&_arg);
  _tasks.Start(PlayBeforeNoMoreMoves(fromRevival && *fromRevival));
}

Task ResultBase::PlayBeforeNoMoreMoves(bool fromRevival) {
  if (double wait = BeforeInTime(fromRevival); wait > 0) co_await Seconds(wait);
  ResultUI& ui = *_ui;
  // Started before playing: an empty group finishes inside the call, and must still arm.
  _isMainInAnimStarted = true;
  PlayInAnimation();
  if (ui.LeaderBoard) ui.LeaderBoard->SetActive(false);
  isNoMoreMoveEnd = isExiting = false;
  SetRecordEnable(false);
  FillResult();
  if (ui.tutorialObj) ui.tutorialObj->SetActive(false);
  scene::Ref<ResultBase> self(this);
  // The strip calls this back later, when the result may be gone, hence the Ref.
  auto closed = [self] {
    if (ResultBase* result = self.Get()) result->OnLeaderBoardClosed();
  };
  // The order of the tests matters: leaderboardStrip may be empty, and it is called only when a
  // strip is wanted and its node exists. If it returns false, the main panel is shown instead.
  if (IsShowLeaderBoard() && ui.LeaderBoard && leaderboardStrip && leaderboardStrip(*ui.LeaderBoard, closed)) {
    if (ui.NoMoreMoves) ui.NoMoreMoves->SetActive(false);
    if (ui.MainBoard) ui.MainBoard->SetActive(false);
    ui.LeaderBoard->SetActive(true);
    // Nothing to review behind the strip.
    if (ui.reviewBtnReal) ui.reviewBtnReal->GetNode()->SetActive(false);
    if (BoardPanel* board = BoardPanel::Instance()) board->HideNoMoreMovesGo();
    // The back key may already take the player on from the strip.
    isNoMoreMoveEnd = true;
    _isLeaderBoardShowing = true;
    SpawnEffect(ui.newRecordEffectImmediately);
    co_return;
  }
  ShowMain();
}

// Reached straight from the opening, when the strip closes, and from Exit. Setting isNoMoreMoveEnd
// is what lets the back key work from here on.
void ResultBase::ShowMain() {
  ResultUI& ui = *_ui;
  if (ui.LeaderBoard) ui.LeaderBoard->SetActive(false);
  if (ui.MainBoard) ui.MainBoard->SetActive(true);
  if (ui.reviewBtnReal) ui.reviewBtnReal->GetNode()->SetActive(true);
  if (ui.NoMoreMoves) ui.NoMoreMoves->SetActive(false);
  _isLeaderBoardShowing = false;
  isNoMoreMoveEnd = true;
  OnMainShown();
  OnAnimEnd();
}

void ResultBase::OnLeaderBoardClosed() {
  // If the back key has already moved on to the main panel, _isLeaderBoardShowing is false and a
  // late close from the strip is ignored; otherwise the panel would ease in twice.
  if (!_isLeaderBoardShowing || isExiting) return;
  PlayInAnimation();
  ShowMain();
}

void ResultBase::SetRecordEnable(bool enable) {
  for (scene::Node* n : {_ui->NewRecordTitleBehind, _ui->NewRecordTitle})
    if (n) n->SetActive(enable);
}

// Needs both a template and EffectPos, else it does nothing. The template itself stays hidden;
// only the copy is switched on.
void ResultBase::SpawnEffect(scene::Node* effect) {
  if (!effect || !_ui->EffectPos) return;
  scene::Node* copy = effect->Instantiate(_ui->EffectPos);
  if (!copy) return;
  copy->SetPosition({0, 0});
  // Above the result's own drawing, wherever the result sits.
  copy->SetOrder(GetNode()->EffectiveOrder() + 1);
  copy->SetActive(true);
  // A burst plays once; its copy goes when it is over.
  _tasks.Start([](scene::Ref<scene::Node> spawned) -> Task {
    // The Ref is a parameter and not a capture, because the lambda object is gone after the call
    // while the coroutine still waits. Parameters are copied into the coroutine's own frame.
    co_await Seconds(EFFECT_LIFETIME);
    if (scene::Node* n = spawned.Get()) n->Destroy();
  }(scene::Ref<scene::Node>(copy)));
}

void ResultBase::PostNoMoreMovingEnd() {
  // This delay is in milliseconds, unlike the waits in seconds used by the tasks here.
  EventBus::CallDelayed(GameEventDef::NoMoreMovingEnd, NO_MORE_MOVING_END_DELAY_MS);
}

void ResultBase::ShowTutorial() {
  if (!_ui->tutorialObj) return;
  if (_ui->reviewBtnReal) _ui->reviewBtnReal->GetNode()->SetActive(false);
  _ui->tutorialObj->SetActive(true);
}

// A finish reported before the opening has started is ignored. The flag set here is what allows
// the board to be reviewed.
void ResultBase::OnInAnimationFinished() {
  if (_isMainInAnimStarted) _isMainInAnimFinished = true;
}

void ResultBase::OnClickContinueButton() {
  // One next game, however often the button is pressed while the result leaves.
  if (isExiting || !_isMainInAnimStarted || !CanLeave()) return;
  isExiting = true;
  // Ends a review that is still held, so the panel is visible again before it animates out.
  OnReviewEnd();
  StartNextGame(true);
  PlayOutAnimation();
}

// Returns true even when nothing happens, so a press that is refused is still reported as handled.
bool ResultBase::OnBackClicked() {
  if (BackKeyLeaves()) Exit();
  return true;
}

// From the strip it takes two back presses to leave: the first shows the main panel and does not
// set isExiting, the second starts the next game. False means the press was refused.
bool ResultBase::Exit() {
  if (isExiting || !isNoMoreMoveEnd || !CanLeave()) return false;
  if (_isLeaderBoardShowing) {
    // From the strip the back key goes to the main panel, without easing in again.
    if (_ui->LeaderBoard) _ui->LeaderBoard->SetActive(false);
    ShowMain();
    return true;
  }
  isExiting = true;
  OnReviewEnd();
  StartNextGame(false);
  PlayOutAnimation();
  return true;
}

// Refused until the opening has finished, behind the strip, while leaving, and when a review is
// already on.
void ResultBase::OnReviewClick() {
  if (!_isMainInAnimFinished || _isLeaderBoardShowing || isExiting || _reviewing) return;
  _reviewing = true;
  // The panel steps aside to show the finished board while the button is held; the shade keeps
  // taking presses, unseen.
  if (_ui->closeBack) _ui->closeBack->SetAlpha(0);
  if (_ui->MainBoard) _ui->MainBoard->SetAlpha(0);
  if (BoardPanel* board = BoardPanel::Instance()) board->HideNoMoreMovesGo();
  AudioPlayer::PlayAudio(GameAudioType::BtnClick);
  OnReviewPressed();
}

// Release, leaving and app pause all call this; the flag makes every call after the first do
// nothing, so OnReviewReleased runs once for each review.
void ResultBase::OnReviewEnd() {
  if (!_reviewing) return;
  _reviewing = false;
  if (_ui->closeBack) _ui->closeBack->SetAlpha(1);
  if (_ui->MainBoard) _ui->MainBoard->SetAlpha(1);
  if (BoardPanel* board = BoardPanel::Instance()) board->ShowNoMoreMovesGo();
  OnReviewReleased();
}

void ResultBase::ApplicationPause(bool) {
  // Walks a copy of the list, so a result that leaves the list during its callback does not
  // disturb the loop. The argument is ignored: pausing and resuming both end a held review, and a
  // result whose strip is active is passed over.
  for (const scene::Ref<ResultBase>& ref : std::vector<scene::Ref<ResultBase>>(Showing()))
    if (ResultBase* result = ref.Get(); result && !(result->_ui->LeaderBoard && result->_ui->LeaderBoard->ActiveSelf()))
      result->OnReviewEnd();
}

void ResultBase::OnRateUsClick() {
  // A player who has already finished rating goes to the app review page; others get the rating
  // dialog.
  if (RateHandler::Instance().RateIsComplete(false)) {
    LocalService::ToAppReview();
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Rate, RateDialogArgs{});
}

void ResultBase::OnShareClick() {
  LocalService::ShareWithText("");
}

void ResultBase::OnClose() {
  // Stops the opening task too, so a result closed during its first wait does not go on to show
  // its panel.
  _tasks.CancelAll();
}

void ResultBase::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(Type());
}

}  // namespace tessgrid
