/*
 * Runs the jigsaw challenge's block board: its header buttons, target score display, new-game hint
 * and the effect played when the challenge is passed. Scores come from the current level in
 * ChallengeGameManager's storage, which is read afresh each time. Events and finished score
 * actions drive the display, while the hint and the pass effect run as tasks that wait between
 * steps. A new game cancels a pass effect in progress and resets what it left on screen.
 */
#include "modes/activity/jigsaw_challenge/challenge_block_board.h"

#include <string>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/board_context.h"
#include "board/screens/block_board_rotate_ui.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "core/app/game_manager.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/widget_lookup.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/particle_system.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_screens.h"
#include "modes/levels/mode_analytics.h"

namespace tessgrid {

namespace {

constexpr const char* MAIN_SCR = "jigsaw_challenge_main_scr";
constexpr float TARGET_FILL_SECONDS = 0.3f;

// Points into the manager's storage and is not a copy, so the time added in Update lands in the
// stored level. Null when there is no manager.
CurrentLevelInfo* Level() {
  ChallengeGameManager* m = ChallengeGameManager::Instance();
  return m ? &m->Storage.CurrentLevelInfo : nullptr;
}

// Takes a callable so that the events and the values they carry are not worked out at all before
// analytics is initialized.
void Analytics(const std::function<void()>& send) {
  if (GameAnalytics::Initialized()) send();
}

}  // namespace

// The base class sets itself up first, then the parts are looked up by their path in the layout.
// The lookups can come back empty, which is why later uses test each one.
void ChallengeBlockBoardUI::OnCreated() {
  BlockBoardBase::OnCreated();
  scene::Node* root = GetNode();
  _restartBtn = FindWidget<UIButton>(root, "Header/Restart");
  _backBtn = FindWidget<UIButton>(root, "Header/Back");
  _targetShow = root->Find("Top/LevelTarget");
  _targetReachShow = root->Find("Top/TargetReach");
  _bestShow = root->Find("Top/Best");
  _targetFill = root->Find("Top/TargetBar/Fill");
  _targetText = FindWidget<widgets::Text>(root, "Top/LevelTarget/Value");
  _bestText = FindWidget<widgets::Text>(root, "Top/Best/Value");
  _newGameHint = root->Find("NewGameHint");
  _hintTargetScore = FindWidget<widgets::Text>(root, "NewGameHint/Target");
  _operateMask = root->Find("OperateMask");
  _effectComplete = root->Find("EffectComplete");
  _effectCompleteAni = FindWidget<anim::ClipComponent>(root, "EffectComplete");
  _rotateUi = FindWidget<BlockBoardRotateUi>(root, "Rotate");
  if (_newGameHint) _newGameHint->SetActive(false);
  auto bind = [this](const scene::Ref<UIButton>& button, std::function<void()> fn) {
    // The connections are kept so that OnDestroyed can detach them; the restart handler captures
    // this and must not be called after the board is gone.
    if (button) _clicks.push_back(button->OnClickAsObservable().connect(std::move(fn)));
  };
  bind(_restartBtn, [this] { Restart(); });
  // Captures nothing, because BackToPage is static; the back key handler at the end calls it the
  // same way.
  bind(_backBtn, [] {
    Analytics([] {
      AnalyticsScrShow::ShowScr("jigsaw_challenge_scr", MAIN_SCR);
      AnalyticsBtnClick::ClickBtn("back_btn", MAIN_SCR);
    });
    BackToPage();
  });
}

void ChallengeBlockBoardUI::ProcessRTL() {
  if (!i18n::Localization::Get().IsRightToLeft()) return;
  // The buttons along the top and the star bar's row swap sides as on the classic board; the
  // target's rows and its bar read from the right.
  MirrorTopBar();
  MirrorBack("Header/Back");
  if (scene::Node* restart = Find("Header/Restart")) MirrorAcross(*restart);
  for (const char* row : {"Top/LevelTarget", "Top/TargetReach", "Top/Best", "Top/TargetBar"}) MirrorRow(row);
  MirrorStarRow();
}

void ChallengeBlockBoardUI::OnMenuClicked() {
  if (UIManager* ui = UIManager::Instance())
    ui->Show(UIType::Setting, {}, false, UISourceType::ChallengeMainScr, UIActiveType::Unknown);
}

void ChallengeBlockBoardUI::OnRankClicked() {
  if (UIManager* ui = UIManager::Instance()) ui->Toast(i18n::Localization::Get().Translate("reward_ti_3"));
}

void ChallengeBlockBoardUI::OnDestroyed() {
  BlockBoardBase::OnDestroyed();
  for (auto& c : _clicks) c.disconnect();
  // Drops the handlers AddModeEvents registered under this object, which capture it.
  EventBus::Unregister(this);
}

void ChallengeBlockBoardUI::Restart() {
  // Ignored during the pass effect, which ends by opening the success screen; a restart in between
  // would replace the game just passed.
  if (PassEffectPlaying()) return;
  // Reported before the restart, while the level still holds the score and id of the game being
  // given up.
  Analytics([] {
    AnalyticsBtnClick::ClickBtn("restart_btn", MAIN_SCR);
    if (CurrentLevelInfo* level = Level())
      ModeAnalytics::SendGameEnd("restart_btn", level->CurScore, level->CurBestScore, level->GameId);
    AnalyticsScrShow::ShowScr(MAIN_SCR, "restart_btn");
  });
  // The drag manager is told to pause before the game changes, so that a piece being dragged is
  // not carried over into the new one.
  DragManager::Instance().OnApplicationPause();
  if (GameManager* gm = GameManager::Instance()) gm->RestartGame(StartGameSource::RestartBtn);
}

void ChallengeBlockBoardUI::BackToPage() {
  DragManager::Instance().OnApplicationPause();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // The board is closed before the challenge page opens. Without a UI manager neither step
  // happens.
  ui->Close(UIType::ChallengeBlockBoard);
  ShowJigsawChallengePage(UIType::ChallengeBlockBoard);
}

void ChallengeBlockBoardUI::OnEnterMode() {
  // The board may be entered again after an earlier visit, so the mask, effect and hint are put
  // back to hidden before anything else is set up.
  if (_operateMask) _operateMask->SetActive(false);
  if (_effectComplete) _effectComplete->SetActive(false);
  if (_newGameHint) _newGameHint->SetActive(false);
  if (BlockBoardRotateUi* rotate = _rotateUi.Get()) {
    rotate->UpdateRotateMode();
    rotate->UpdateRotateItemCount();
    rotate->SetRotateCountTextState(true);
    rotate->UpdateRotateFunctionState(false);
  }
  UpdateTutorialState(false);
  InitScoreUI();
}

void ChallengeBlockBoardUI::AddModeEvents() {
  // The effect is held in its own task group, apart from the hints, so that a new game can cancel
  // it alone.
  EventBus::Register(this, GameEventDef::OnChallengePassed, [this](const std::any&) { _pass.Start(PlayPassEffect()); });
  EventBus::Register(this, GameEventDef::FirstEnterChallengeEnd, [this](const std::any&) { OnFirstEnterModeEnd(); });
}

void ChallengeBlockBoardUI::OnFirstEnterModeEnd() {
  // The first visit's introduction has been seen: it is not offered again, and the target shows.
  if (ChallengeGameManager* m = ChallengeGameManager::Instance()) m->HasPlayFirstModeEffect();
  _hints.Start(StartHint());
}

void ChallengeBlockBoardUI::OnNewGameEnd() {
  BlockBoardBase::OnNewGameEnd();
  // A cancelled effect doesn't reach its own clean-up or open the success screen, so the mask and
  // the effect are hidden here by hand. Without that, the mask would stay up in the new game.
  _pass.CancelAll();
  if (_operateMask) _operateMask->SetActive(false);
  if (_effectComplete) _effectComplete->SetActive(false);
  if (BoardPanel* panel = Panel()) panel->HideNoMovesGrayAnim();
  InitScoreUI();
  // Each game has its own hint; one still fading from the game before finishes on its own.
  _hints.Start(StartHint());
}

// Shows the state before any points are scored: target visible, reached mark hidden, bar empty.
// The bar is set directly and not animated, so it doesn't run backwards from the last game. With
// no level the target reads 0.
void ChallengeBlockBoardUI::InitScoreUI() {
  CurrentLevelInfo* level = Level();
  int target = level ? level->TargetScore : 0;
  if (_targetShow) _targetShow->SetActive(true);
  if (_targetReachShow) _targetReachShow->SetActive(false);
  if (_bestShow) _bestShow->SetActive(false);
  if (_targetText) _targetText->SetText(std::to_string(target));
  if (_hintTargetScore) _hintTargetScore->SetText(std::to_string(target));
  if (scene::Node* fill = _targetFill.Get())
    if (auto* image = fill->Get<widgets::Image>()) image->SetFillAmount(0);
}

void ChallengeBlockBoardUI::RefreshTarget() {
  CurrentLevelInfo* level = Level();
  if (!level) return;
  // A target of 0 is never reached; without the first test any score would pass it.
  bool reached = level->TargetScore > 0 && level->CurScore >= level->TargetScore;
  if (_targetShow) _targetShow->SetActive(!reached);
  if (_targetReachShow) _targetReachShow->SetActive(reached);
  // With a target of 600, a score of 450 fills 0.75 of the bar, and 650 gives 1.08, capped at 1.
  // The cast makes this a float division, and a target of 0 leaves the bar empty instead of
  // dividing by zero.
  float amount = level->TargetScore > 0 ? std::min(1.0f, static_cast<float>(level->CurScore) / level->TargetScore) : 0;
  if (scene::Node* fill = _targetFill.Get()) anim::FillTo(*fill, amount, TARGET_FILL_SECONDS);
}

void ChallengeBlockBoardUI::OnScoreActionEnd() {
  BlockBoardBase::OnScoreActionEnd();
  RefreshTarget();
}

Task ChallengeBlockBoardUI::StartHint() {
  // Works on its own copy of the Ref and tests it after each wait, since the node may be gone by
  // then.
  scene::Ref<scene::Node> hint = _newGameHint;
  if (!hint) co_return;
  hint->SetActive(true);
  // Made transparent in the same step as it is switched on, so it doesn't flash at full strength
  // before the fade.
  hint->SetAlpha(0);
  auto fadeIn = anim::FadeTo(*hint, 1, HINT_FADE_SECONDS);
  co_await Seconds(HINT_HOLD_SECONDS);
  if (!hint) co_return;
  auto fadeOut = anim::FadeTo(*hint, 0, HINT_FADE_SECONDS);
  // Waits just the remainder, so the hint is hidden HINT_END_SECONDS after it started, counting
  // both waits.
  co_await Seconds(HINT_END_SECONDS - HINT_HOLD_SECONDS);
  if (hint) hint->SetActive(false);
}

Task ChallengeBlockBoardUI::PlayPassEffect() {
  // The mask goes up before the wait and comes down after it, covering the whole effect. The hint
  // is hidden too, as a quick pass could come while it is still showing.
  if (_operateMask) _operateMask->SetActive(true);
  if (_newGameHint) _newGameHint->SetActive(false);
  if (_effectComplete) _effectComplete->SetActive(true);
  if (anim::ClipComponent* clip = _effectCompleteAni.Get()) clip->Play("levelComplete");
  if (scene::Node* fx = _effectComplete ? _effectComplete->Find("Sparkles") : nullptr)
    if (auto* p = fx->Get<anim::ParticleSystem>()) p->Play();
  AudioPlayer::PlayAudio(GameAudioType::NewRecord);
  co_await Seconds(PASS_EFFECT_SECONDS);
  // Effect and mask are cleared before the success screen opens, so neither is left over the board
  // beneath it.
  if (_effectComplete) _effectComplete->SetActive(false);
  if (_operateMask) _operateMask->SetActive(false);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::JigsawChallengeSuccess);
  Analytics([] { AnalyticsScrShow::ShowScr("jigsaw_challenge_win_scr", MAIN_SCR); });
}

void ChallengeBlockBoardUI::GameFailed(bool fromRevival) {
  Analytics([] { AnalyticsScrShow::ShowScr("jigsaw_challenge_fail_scr", MAIN_SCR); });
  BlockBoardBase::GameFailed(fromRevival);
}

void ChallengeBlockBoardUI::Update(float dt) {
  // Play time is counted only while this mode is current, and is added straight to the stored
  // level.
  if (BoardContext::Get().currentMode == EGameMode::JigsawChallenge)
    if (CurrentLevelInfo* level = Level()) level->CostTime += dt;
}

scene::Node* ChallengeBlockBoardUI::GetExportUIView(ExportUI ui, const std::any& argument) const {
  switch (ui) {
    case ExportUI::PLAYPAGE_PUZZLE_ICON:
    case ExportUI::HomePage_PUZZLE_BTN:
    // These three puzzle views are answered with null here and not passed to the base class; every
    // other request goes to it.
    case ExportUI::BlockBoard_PUZZLE_BTN: return nullptr;
    default: return BlockBoardBase::GetExportUIView(ui, argument);
  }
}

bool ChallengeBlockBoardLogic::OnBackClicked() {
  // Returns true whether or not the board is open, but leaves for the challenge page only when it
  // is.
  if (!IsOpened()) return true;
  ChallengeBlockBoardUI::BackToPage();
  return true;
}

}  // namespace tessgrid
