/*
 * Drives the challenge's guide, level picker, confirmation of a picked level and result dialog.
 * They work on the level record in ChallengeGameManager's Storage: the confirmation and the
 * result's next button set ToChangeLevelId, then ask GameManager for a restart. A dialog that
 * starts a game first begins the screen transition and closes itself, with _closing keeping a
 * second tap from doing so twice. ShowContent fills the result after a delay, and its replay
 * buttons do nothing until then.
 */
#include "modes/activity/jigsaw_challenge/earlier_challenge_dialogs.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "board/rules/game_mode.h"
#include "board/screens/result_logic.h"
#include "core/app/game_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/await.h"
#include "engine/i18n/localization.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/levels/mode_analytics.h"

namespace tessgrid {

namespace {

ChallengeGameManager* Challenge() {
  return ChallengeGameManager::Instance();
}

// Points to the live record, not a copy: a restart changes what it shows, and Create or Destroy
// ends it. Null without a manager.
const CurrentLevelInfo* Level() {
  ChallengeGameManager* c = Challenge();
  return c ? &c->Storage.CurrentLevelInfo : nullptr;
}

void Show(scene::Node* node, bool on) {
  if (node) node->SetActive(on);
}

void SetText(widgets::Text* text, int value) {
  if (text) text->SetText(std::to_string(value));
}

}  // namespace

// ---- The two small dialogs: a close button and one that leaves through the screen transition

void EarlierChallengeDialog::OnCreate() {
  JigsawChallengeDialogBase::OnCreate();
  BindMain();
}

void EarlierChallengeDialog::OnShow(bool) {
  // Cleared for a dialog that is shown again; left set by an earlier Leave, it would make the main
  // button do nothing.
  _closing = false;
  PlayInAnimation();
}

bool EarlierChallengeDialog::OnBackClicked() {
  OnCloseClicked();
  return true;
}

void EarlierChallengeDialog::OnCloseClicked() {
  CloseSelf();
}

// Returns the manager for the first tap and null for a repeated one, which tells the caller to
// stop. Without a UIManager, _closing stays clear. ChallengeLevelChangeConfirmLogic still reads
// _levelId afterwards, so the object has to outlive CloseSelf.
UIManager* EarlierChallengeDialog::Leave() {
  UIManager* ui = UIManager::Instance();
  if (_closing || !ui) return nullptr;
  _closing = true;
  ui->DoPlayTransitions(nullptr);
  CloseSelf();
  return ui;
}

// ---- The guide

void ChallengeGuideLogic::OnCreate() {
  EarlierChallengeDialog::OnCreate();
  _ui = {_closeBtn, _mainBtn};
}

void ChallengeGuideLogic::OnMainClicked() {
  UIManager* ui = Leave();
  if (!ui) return;
  if (ChallengeGameManager* c = Challenge()) c->EnterFromGuide();
  ui->Close(UIType::HomePage);
  // The guide's button is the way into the challenge: the home page it closes is not left empty.
  if (GameManager* gm = GameManager::Instance())
    gm->StartJigsawChallenge(ModuleJigsawChallengeArgs{StartGameSource::ChallengeGuide});
}

// ---- The confirmation of a chosen level

void ChallengeLevelChangeConfirmLogic::OnCreate() {
  EarlierChallengeDialog::OnCreate();
  _ui = {_closeBtn, _mainBtn};
}

void ChallengeLevelChangeConfirmLogic::OnShow(bool reshow) {
  // The pointer form of any_cast gives null instead of throwing when the argument is missing or
  // not exactly an int. The 0 kept then is what ChallengeGameManager::RestartGame takes as the
  // current level.
  const int* id = std::any_cast<int>(&_arg);
  _levelId = id ? *id : 0;
  EarlierChallengeDialog::OnShow(reshow);
}

void ChallengeLevelChangeConfirmLogic::OnMainClicked() {
  UIManager* ui = Leave();
  if (!ui) return;
  // Both may be open beneath this dialog: the result opens the picker without closing itself.
  for (UIType open : {UIType::Challenge_LevelChange, UIType::Challenge_Result})
    if (ui->GetShowingUILogic(open)) ui->Close(open);
  ChallengeGameManager* c = Challenge();
  if (!c) return;
  c->Storage.ToChangeLevelId = _levelId;
  // Reported before the restart, while CurScore and GameId still belong to the game being left;
  // Reset and Change overwrite both.
  const CurrentLevelInfo& level = c->Storage.CurrentLevelInfo;
  ModeAnalytics::SendGameEnd("restart_btn", level.CurScore, level.CurBestScore, level.GameId);
  if (GameManager* gm = GameManager::Instance()) gm->RestartGame(StartGameSource::ChallengeLevelChangeConfirm);
}

// ---- The level picker

void ChallengeLevelChangeLogic::OnCreate() {
  JigsawChallengeDialogBase::OnCreate();
  _ui._closeBtn = _closeBtn;
  _ui._decreaseLevelBtn = Bind<UIButton>("Dialog/Panel/Body/Level/Decrease");
  _ui._increaseLevelBtn = Bind<UIButton>("Dialog/Panel/Body/Level/Increase");
  _ui._levelShowText = Bind<widgets::Text>("Dialog/Panel/Body/Level/Value");
  _ui._levelScoreText = Bind<widgets::Text>("Dialog/Panel/Body/Target/Value");
  // The usual colour is read here, before ShowLevel can tint the button; read at a later show, it
  // could be _disableColor. It serves both arrows.
  scene::Node* face = _ui._increaseLevelBtn ? _ui._increaseLevelBtn->GetNode()->Find("Face") : nullptr;
  if (auto* image = face ? face->Get<widgets::Image>() : nullptr) _originColor = image->GetColor();
}

void ChallengeLevelChangeLogic::AddEvents() {
  JigsawChallengeDialogBase::AddEvents();
  OnClick(_ui._decreaseLevelBtn, [this] { Decrease(); });
  OnClick(_ui._increaseLevelBtn, [this] { Increase(); });
}

void ChallengeLevelChangeLogic::OnShow(bool) {
  _closing = false;
  const CurrentLevelInfo* level = Level();
  _currentLevelId = level ? level->Id : 0;
  ShowLevel(_currentLevelId);
  PlayInAnimation();
}

void ChallengeLevelChangeLogic::ShowLevel(int id) {
  ChallengeGameManager* c = Challenge();
  const std::vector<ChallengeLevelConfig>* rows = c ? &c->GetLevelConfigs() : nullptr;
  if (!rows || rows->empty()) return;
  // Needs the rows in ascending id order, as clamp requires a low bound not above the high one.
  // With rows 1 to 20, id 0 becomes 1 and 21 becomes 20. An id inside the range that has no row
  // shows a target of 0.
  _currentLevelId = std::clamp(id, rows->front().id, rows->back().id);
  const ChallengeLevelConfig* row = c->GetLevelConfig(_currentLevelId);
  SetText(_ui._levelScoreText, row ? row->endScore : 0);
  SetText(_ui._levelShowText, _currentLevelId);
  _isDecreaseEnable = _currentLevelId != rows->front().id;
  _isIncreaseEnable = _currentLevelId != rows->back().id;
  Tint(_ui._decreaseLevelBtn, _isDecreaseEnable ? _originColor : _disableColor);
  Tint(_ui._increaseLevelBtn, _isIncreaseEnable ? _originColor : _disableColor);
}

void ChallengeLevelChangeLogic::Tint(UIButton* button, scene::Color color) {
  scene::Node* face = button ? button->GetNode()->Find("Face") : nullptr;
  if (auto* image = face ? face->Get<widgets::Image>() : nullptr) image->SetColor(color);
}

void ChallengeLevelChangeLogic::Decrease() {
  // Needs no check of _isDecreaseEnable: ShowLevel clamps, so with a first id of 1, stepping down
  // to 0 shows 1 again.
  ShowLevel(_currentLevelId - 1);
}

void ChallengeLevelChangeLogic::Increase() {
  // At the last row the player gets a message instead of a silent clamp.
  if (_isIncreaseEnable) {
    ShowLevel(_currentLevelId + 1);
  } else if (UIManager* ui = UIManager::Instance()) {
    ui->Toast(i18n::Localization::Get().Translate("ui_challengemode_tips2"));
  }
}

std::string ChallengeLevelChangeLogic::GetTimeStr(int seconds) {
  return fmt::format("{:02}", seconds / 60);
}

bool ChallengeLevelChangeLogic::OnBackClicked() {
  OnCloseClicked();
  return true;
}

void ChallengeLevelChangeLogic::OnCloseClicked() {
  // A tap after _closing is set ends here, so the event is not sent again. It goes out just while
  // IsFirstPlay is set, which HasPlayFirstModeEffect clears.
  if (_closing) return;
  if (ChallengeGameManager* c = Challenge(); c && c->Storage.IsFirstPlay)
    EventBus::Call(GameEventDef::FirstEnterChallengeEnd);
  JigsawChallengeDialogBase::OnCloseClicked();
}

void ChallengeLevelChangeLogic::OnOutAnimationFinished() {
  CloseSelf();
}

// ---- The result

void ChallengeResultLogic::OnCreate() {
  JigsawChallengeDialogBase::OnCreate();
  _ui._resultSuccessBg = BindNode("Dialog/Panel/Body/Main/Success");
  _ui._resultFailedBg = BindNode("Dialog/Panel/Body/Main/Failed");
  _ui._targetGO = BindNode("Dialog/Panel/Body/Main/Target");
  _ui._targetScore = Bind<widgets::Text>("Dialog/Panel/Body/Main/Target/Value");
  _ui._curScore = Bind<widgets::Text>("Dialog/Panel/Body/Main/Score/Value");
  _ui._bestGO = BindNode("Dialog/Panel/Body/Main/Best");
  _ui._bestScore = Bind<widgets::Text>("Dialog/Panel/Body/Main/Best/Value");
  _ui._changeLevelBtn = Bind<UIButton>("Dialog/Panel/Body/Main/ChangeLevel");
  _ui._restartBtn = Bind<UIButton>("Dialog/Panel/Body/Main/Buttons/Restart");
  _ui._nextLevelBtn = Bind<UIButton>("Dialog/Panel/Body/Main/Buttons/Next");
  _ui._closeBg = BindNode("Dialog/Shade");
  _panel = BindNode("Dialog/Panel");
  _ui._noMoreMoves = BindNode("NoMoreMoves");
  _ui._mainBoard = BindNode("Dialog/Panel/Body/Main");
  // Lies outside Dialog/Panel, so ShowContent can hide the panel and still show the strip.
  _ui._leaderBoard = BindNode("LeaderBoard");
  _ui.EffectPos = BindNode("Dialog/Panel/Body/EffectPos");
  _ui.newRecordEffect = BindNode("Dialog/Panel/Body/EffectPos/NewRecord");
  _ui.newRecordEffectImmediately = BindNode("Dialog/Panel/Body/EffectPos/NewRecordNow");
}

void ChallengeResultLogic::AddEvents() {
  JigsawChallengeDialogBase::AddEvents();
  OnClick(_ui._changeLevelBtn, [] {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Challenge_LevelChange);
  });
  OnClick(_ui._restartBtn, [this] { Replay(false); });
  OnClick(_ui._nextLevelBtn, [this] { Replay(true); });
}

void ChallengeResultLogic::OnShow(bool) {
  _closing = isExiting = isNoMoreMoveEnd = false;
  // _isMainInAnimStarted stays false until ShowContent gets past its delay; Replay checks it, so
  // no game is started from a result not yet filled in.
  _isMainInAnimStarted = _isMainInAnimFinished = false;
  for (scene::Node* n : {_ui._closeBg, _ui._noMoreMoves, _ui._leaderBoard, _ui._mainBoard, _ui.newRecordEffect,
                         _ui.newRecordEffectImmediately})
    Show(n, false);
  Show(_panel, false);
  _tasks.Start(ShowContent());
}

Task ChallengeResultLogic::ShowContent() {
  // The board's last move is seen first.
  co_await Seconds(CONTENT_DELAY);
  isNoMoreMoveEnd = true;
  Show(_panel, true);
  _isMainInAnimStarted = true;
  PlayInAnimation();
  Show(_ui._closeBg, true);
  const CurrentLevelInfo* level = Level();
  // Without a manager this empty record is read: not passed, scores 0. It is declared at function
  // level so that the pointer stays valid to the end.
  CurrentLevelInfo none;
  if (!level) level = &none;
  _isSuccess = level->IsPassed;
  SetText(_ui._curScore, level->CurScore);
  Show(_ui._resultSuccessBg, _isSuccess);
  Show(_ui._resultFailedBg, !_isSuccess);
  Show(_ui._bestGO, _isSuccess);
  Show(_ui._nextLevelBtn ? _ui._nextLevelBtn->GetNode() : nullptr, _isSuccess);
  Show(_ui._targetGO, !_isSuccess);
  if (_isSuccess)
    SetText(_ui._bestScore, level->CurBestScore);
  else
    SetText(_ui._targetScore, level->TargetScore);
  if (level->IsBreak && _ui._leaderBoard) {
    Show(_ui._leaderBoard, true);
    Show(_ui._noMoreMoves, false);
    // The strip is a panel of its own: the result's panel waits behind it.
    Show(_panel, false);
    // The callback may come when the dialog is gone, so it holds a Ref and asks that for the
    // dialog instead of capturing this.
    scene::Ref<ChallengeResultLogic> self(this);
    _ui.LeaderBoardWidget = ResultLogic::leaderboardStrip && ResultLogic::leaderboardStrip(*_ui._leaderBoard, [self] {
                              if (ChallengeResultLogic* result = self.Get()) {
                                result->BackToMainBoard();
                                result->PlayInAnimation();
                              }
                            });
    // With no hook set or no strip made, the panel hidden above would stay hidden and the dialog
    // blank.
    if (!_ui.LeaderBoardWidget) BackToMainBoard();
    PlaceEffect(_ui.newRecordEffectImmediately);
  } else {
    Show(_ui._mainBoard, true);
  }
  if (level->IsPassed) PlaceEffect(_ui.newRecordEffect);
}

void ChallengeResultLogic::PlaceEffect(scene::Node* effect) {
  if (!effect) return;
  // Just above the dialog's own drawing.
  effect->SetOrder(1);
  // Off and on again, so that an effect left active is activated anew.
  effect->SetActive(false);
  effect->SetActive(true);
}

// Undoes the leaderboard view. OnShow hid the main board and ShowContent the panel around it, so
// both have to come back.
void ChallengeResultLogic::BackToMainBoard() {
  Show(_ui._leaderBoard, false);
  Show(_panel, true);
  Show(_ui._mainBoard, true);
}

void ChallengeResultLogic::Replay(bool next) {
  if (_closing || !_isMainInAnimStarted) return;
  _closing = isExiting = true;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->DoPlayTransitions(nullptr);
  CloseSelf();
  // ToChangeLevelId has to be set before the restart. On the last level ToNextLevel gives the same
  // id, so that level is played again.
  if (next)
    if (ChallengeGameManager* c = Challenge()) c->ToNextLevel();
  if (GameManager* gm = GameManager::Instance())
    gm->RestartGame(_isSuccess ? StartGameSource::ChallengeResultWin : StartGameSource::ChallengeResultLose);
}

// Steps from the leaderboard to the main board; from there the key changes nothing and does not
// close the result.
bool ChallengeResultLogic::OnBackClicked() {
  if (LeaderBoardShown()) BackToMainBoard();
  return true;
}

void ChallengeResultLogic::OnClose() {
  JigsawChallengeDialogBase::OnClose();
  // Stops a ShowContent still in its delay, which could otherwise bring up the panel of a closed
  // dialog.
  _tasks.CancelAll();
}

void ChallengeResultLogic::OnOutAnimationFinished() {
  CloseSelf();
}

// The names are plain strings and do not follow a rename of the class.
void RegisterEarlierChallengeDialogs(scene::ComponentRegistry& registry) {
  registry.Register<ChallengeGuideLogic>("ChallengeGuideLogic");
  registry.Register<ChallengeResultLogic>("ChallengeResultLogic");
  registry.Register<ChallengeLevelChangeLogic>("ChallengeLevelChangeLogic");
  registry.Register<ChallengeLevelChangeConfirmLogic>("ChallengeLevelChangeConfirmLogic");
}

}  // namespace tessgrid
