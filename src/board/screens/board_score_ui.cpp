#include "board/screens/board_score_ui.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/screens/find_ref.h"
#include "board/screens/star_progress.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/particle_system.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

void IncrementInteger::SetTarget(int target, bool immediately) {
  _target = target;
  if (immediately) _value = target;
  _step = std::max(1, std::abs(_target - _value) / FRAMES);
}

bool IncrementInteger::Step() {
  if (_value == _target) return false;
  if (_value < _target)
    _value = std::min(_target, _value + _step);
  else
    _value = std::max(_target, _value - _step);
  return _value != _target;
}

namespace {
constexpr const char* OPEN_STATE = "RotateBoxOpenLongLine";
constexpr const char* STAND_STATE = "RotateBoxStand";
constexpr const char* LIGHT_STATE = "BoxLight";

constexpr ScorePanelTraits PANELS[] = {
    {ScorePanelVariant::Classic, "classic", true, true, true, true},
    {ScorePanelVariant::Iq, "iq", false, true, false, false},
    {ScorePanelVariant::Challenge, "challenge", true, false, false, true},
};
}  // namespace

const ScorePanelTraits& ScorePanelTraits::Of(ScorePanelVariant variant) {
  for (const auto& p : PANELS)
    if (p.variant == variant) return p;
  return PANELS[0];
}

const ScorePanelTraits* ScorePanelTraits::Named(std::string_view name) {
  for (const auto& p : PANELS)
    if (name == p.name) return &p;
  return nullptr;
}

void BoardScoreUI::Configure(const scene::Markup& m) {
  std::string name = m.attributes.String("variant", "classic");
  if (const ScorePanelTraits* t = ScorePanelTraits::Named(name))
    _variant = t->variant;
  else
    log::Error("score panel: no variant '{}'", name);
}

void BoardScoreUI::OnCreated() {
  scene::Node* node = GetNode();
  _scoreText = FindRef<widgets::Text>(*node, "Score");
  _bestText = FindRef<widgets::Text>(*node, "Best/Value");
  _bestRoot = FindNodeRef(*node, "Best");
  _targetRoot = FindNodeRef(*node, "Target");
  _dcTargetText = FindRef<widgets::Text>(*node, "Target/Value");
  _dcBar = FindNodeRef(*node, "Target/Bar/Fill");
  _starSlider = FindRef<widgets::Slider>(*node, "Stars/Bar");
  _starItemUi = FindRef<StarItemUI>(*node, "Stars/Star");
  _progressBubble = FindRef<UIStarProgressBubble>(*node, "Stars/Bubble");
  _progressBubbleClick = FindRef<UIButton>(*node, "Stars/Click");
  _starLabel = FindRef<widgets::Text>(*node, "Stars/Bar/Label");
  _trophyKeyFallAnim = FindRef<anim::ClipComponent>(*node, "Stars/Gift");
  _newGameAnimation = FindRef<anim::ClipComponent>(*node, "Stars/Gift/Light");
  _newGamePs = FindNodeRef(*node, "Stars/Gift/Sparkles");
  if ((Traits().currentScore && !_scoreText) || (Traits().bestScore && !_bestText))
    log::Error("score panel {}: needs its Score and Best/Value texts", node->Path());
  if (_targetRoot) _targetRoot->SetActive(false);
  // The box bursts with light as its lid comes off.
  if (anim::ClipComponent* box = _trophyKeyFallAnim.Get())
    _connections.push_back(box->GetAnimator().OnEvent("Burst", [this] {
      if (scene::Node* burst = GetNode()->Find("Stars/Gift/Burst")) {
        std::vector<anim::ParticleSystem*> systems;
        burst->GetInSubtree(systems);
        for (auto* p : systems) p->Play();
      }
    }));
}

void BoardScoreUI::Init() {
  _score.SetTarget(0, true);
  _best.SetTarget(0, true);
  _shown = _shownBest = -1;
  if (_scoreText) _scoreText->SetText("");
  if (_bestText) _bestText->SetText("");
  if (UIButton* click = _progressBubbleClick.Get())
    _connections.push_back(click->OnClickAsObservable().connect([this] {
      scene::Scene* scene = GetNode()->GetScene();
      if (scene) OnClickProgressBubble(scene->Input().Current().position.x);
    }));
}

void BoardScoreUI::Apply() {
  GetNode()->SetActive(true);
  SetStarBar(0);
  InitStarState();
  EventBus::Register(this, GameEventDef::StarChanged, [this](const std::any&) { UpdateStar(); });
  _newGame = BlockManager::Instance().OnNewGameEnd.connect([this] { OnNewGameEnd(); });
  _isUiActive = true;
}

void BoardScoreUI::DisApply() {
  _isUiActive = false;
  _newGame.disconnect();
  EventBus::Unregister(this);
  if (_playStarEffect) _playStarEffect->Kill();
  _giftTask.CancelAll();
}

void BoardScoreUI::OnDisabled() {
  // A box opening ends with the panel that shows it.
  _giftTask.CancelAll();
}

void BoardScoreUI::OnDestroyed() {
  DisApply();
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
}

void BoardScoreUI::RefreshScore(bool isInit) {
  BlockManager& mgr = BlockManager::Instance();
  const int cur = mgr.CurScore, best = std::max(mgr.BestScore(), 0);
  _score.SetTarget(cur, isInit);
  _best.SetTarget(best, isInit);
  if (isInit && Traits().initEndsBoxOpening) {
    _giftTask.CancelAll();
    isTrophyPlaying = false;
  }
  ShowScore();
  const BoardContext& ctx = BoardContext::Get();
  const bool dc = Traits().variant == ScorePanelVariant::Classic && ctx.playingDc && ctx.dcTargetScore > 0;
  if (_bestRoot && Traits().bestScore) _bestRoot->SetActive(!dc);
  if (_targetRoot) _targetRoot->SetActive(dc);
  if (dc) ShowDcTarget(cur);
}

void BoardScoreUI::ShowDcTarget(int score) {
  const int target = BoardContext::Get().dcTargetScore;
  if (_dcTargetText) _dcTargetText->SetText(std::to_string(target));
  scene::Node* bar = _dcBar.Get();
  auto* image = bar ? bar->Get<widgets::Image>() : nullptr;
  if (!image) return;
  const float fill = std::min(static_cast<float>(score) / static_cast<float>(target), 1.0f);
  if (_dcFill) _dcFill->Kill();
  if (fill < image->FillAmount())
    image->SetFillAmount(fill);
  else
    _dcFill = anim::FillTo(*bar, fill, DC_FILL_TIME)->SetEase(anim::Ease::InQuad).shared_from_this();
}

void BoardScoreUI::StartTutorial() {
  if (!Traits().tutorialLook) return;
  if (_bestRoot) _bestRoot->SetActive(false);
  if (_scoreText) _scoreText->GetNode()->SetActive(false);
}

void BoardScoreUI::StopTutorial() {
  if (!Traits().tutorialLook) return;
  if (_bestRoot) _bestRoot->SetActive(true);
  if (_scoreText) _scoreText->GetNode()->SetActive(true);
}

void BoardScoreUI::Update(float) {
  _score.Step();
  _best.Step();
  ShowScore();
  if (isTrophyPlaying) return;
  // The box stands closed until a full bar opens it.
  if (anim::ClipComponent* box = _trophyKeyFallAnim.Get())
    if (box->GetAnimator().CurrentState() == OPEN_STATE) box->GetAnimator().Play(STAND_STATE);
}

void BoardScoreUI::ShowScore() {
  if (_scoreText && Traits().currentScore && _shown != _score.Value()) {
    _shown = _score.Value();
    _scoreText->SetText(std::to_string(_shown));
  }
  if (_bestText && Traits().bestScore && _shownBest != _best.Value()) {
    _shownBest = _best.Value();
    _bestText->SetText(std::to_string(_shownBest));
  }
}

// ---- the star bar

std::string BoardScoreUI::StarText() const {
  RotateManager* rotate = RotateManager::Instance();
  return fmt::format("{}/{}", rotate ? rotate->StarCount() : 0, RotateManager::GetFullStarCount());
}

void BoardScoreUI::ShowStarText() {
  const std::string text = StarText();
  if (_progressBubble) _progressBubble->SetText(text);
  if (_starLabel) _starLabel->SetText(text);
}

scene::Node* BoardScoreUI::StarTarget() const {
  if (_starItemUi) return _starItemUi->GetNode();
  return _starSlider ? _starSlider->GetNode() : nullptr;
}

void BoardScoreUI::SetStarBar(float value) {
  _starValue = value;
  // The bar shows a count beyond its goal as full.
  if (_starSlider) _starSlider->SetValue(std::min(value, 1.0f), false);
}

void BoardScoreUI::InitStarState() {
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate) return;
  rotate->CheckStar(false);
  ShowStarText();
  SetStarBar(static_cast<float>(rotate->StarCount()) / static_cast<float>(RotateManager::GetFullStarCount()));
  rotate->CountUniformity();
}

void BoardScoreUI::UpdateStar() {
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate) return;
  const int n = rotate->StarCount();
  ShowStarText();
  if (n == 0 && std::abs(_starValue) < 0.001f) return;
  const float fill = static_cast<float>(n) / static_cast<float>(RotateManager::GetFullStarCount());
  if (fill < _starValue) {
    SetStarBar(fill);
    return;
  }
  if (_playStarEffect) _playStarEffect->Kill();
  scene::Ref<BoardScoreUI> self(this);
  _playStarEffect = anim::ValueOn<float>(
                        *GetNode(), [this](float v) { SetStarBar(v); }, _starValue, fill, STAR_RISE_TIME)
                        ->SetEase(anim::Ease::InCubic)
                        .shared_from_this();
  _playStarEffect->onComplete.connect([self, fill] {
    BoardScoreUI* panel = self.Get();
    if (!panel || fill < 1) return;
    panel->SetStarBar(0);
    panel->StartStarGift();
  });
}

void BoardScoreUI::StartStarGift() {
  if (!_isUiActive || !GetNode()->ActiveInHierarchy()) return;
  _giftTask.Start(PlayStarGift());
}

namespace {
// Clears the flag when the opening ends, however it ends.
struct TrophyPlaying {
  bool& flag;
  explicit TrophyPlaying(bool& f) : flag(f) { flag = true; }
  ~TrophyPlaying() { flag = false; }
};
}  // namespace

Task BoardScoreUI::PlayStarGift() {
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate) co_return;
  const int added = rotate->CheckStar(false);
  if (isTrophyPlaying) co_return;
  {
    TrophyPlaying playing(isTrophyPlaying);
    if (anim::ClipComponent* box = _trophyKeyFallAnim.Get()) box->GetAnimator().Play(OPEN_STATE);
    AudioPlayer::PlayAudio(GameAudioType::FirstOpenGift);
    co_await Seconds(BOX_OPEN_TIME);
    AudioPlayer::PlayAudio(GameAudioType::KeyDown);
    co_await Seconds(BOX_CLOSE_TIME);
  }
  EventBus::CallDelayed(GameEventDef::PayAddRotateAni, 0, std::any(added));
  if (RotateManager* r = RotateManager::Instance()) r->CountUniformity();
  EventBus::Call(GameEventDef::StarChanged);
}

void BoardScoreUI::OnNewGameEnd() {
  if (scene::Node* ps = _newGamePs.Get()) {
    std::vector<anim::ParticleSystem*> systems;
    ps->GetInSubtree(systems);
    for (auto* p : systems) p->Play();
  }
  if (anim::ClipComponent* light = _newGameAnimation.Get()) light->GetAnimator().Play(LIGHT_STATE);
  RefreshScore(true);
}

void BoardScoreUI::PlayHitStarAnim() {
  if (_starItemUi) _starItemUi->DoHitAnim();
}

void BoardScoreUI::OnClickProgressBubble(float screenX) {
  if (!_progressBubble) return;
  scene::Scene* scene = GetNode()->GetScene();
  const float half = scene ? scene->CanvasToScreen(scene->CanvasSize()).x / 2 : 0;
  _progressBubble->SetOffset(std::clamp(screenX - half, -BUBBLE_HALF_RANGE, BUBBLE_HALF_RANGE));
  _progressBubble->ProcessClick();
}

}  // namespace tessgrid
