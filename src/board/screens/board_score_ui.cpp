/*
 * Drives the score panel: numbers roll toward the values held by BlockManager, and a star bar
 * follows the star count held by RotateManager. The screen calls Init, then Apply to subscribe to
 * star and new-game events, and DisApply to undo that; RefreshScore sets the goals that Update
 * rolls toward frame by frame. A star event leads through UpdateStar to a tween, and a tween that
 * ends at a full bar starts the PlayStarGift coroutine, whose closing event feeds back into
 * UpdateStar. The isTrophyPlaying flag links that coroutine with Update, which holds back part of
 * its work while the box is open. Differences between the three kinds of panel come from the
 * Traits table, so the methods are shared.
 */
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
#include "core/time/date_extension.h"
#include "core/util/const.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/particle_system.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "modes/levels/dc/dc_manager.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {
constexpr const char* OPEN_STATE = "RotateBoxOpenLongLine";
constexpr const char* STAND_STATE = "RotateBoxStand";
constexpr const char* LIGHT_STATE = "BoxLight";
constexpr const char* TROPHY_SPRITE_FMT = "trophy/trophy_{}";

//                                  screen  rtl    score  best   troph  dc     roll   ends   seen   tutor  jumps
constexpr ScorePanelTraits CLASSIC{"classic", true, true, true, true, true, true, true, true, true, true, true};
// The values are matched to the fields of ScorePanelTraits by position alone. A flag added in the
// middle of the struct shifts the meaning of all later ones and still compiles, so change the
// struct and the three tables together.
constexpr ScorePanelTraits IQ{"iq", false, true, false, true, false, false, false, false, false, false, false};
constexpr ScorePanelTraits CHALLENGE{"challenge", true, false, true, false, false,
                                     false,       true, true,  true, false, true};

void PlayParticles(scene::Node* root) {
  if (!root) return;
  std::vector<anim::ParticleSystem*> systems;
  root->GetInSubtree(systems);
  for (auto* p : systems) p->Play();
}

// Returns either nothing or exactly two numbers. A wrong count is logged and then treated like an
// absent attribute, so callers need only test for a size of 2.
std::vector<float> Pair(const scene::Markup& m, const char* key) {
  std::vector<float> v = m.attributes.Floats(key);
  if (!v.empty() && v.size() != 2) {
    log::Error("score panel: '{}' wants two numbers", key);
    v.clear();
  }
  return v;
}
}  // namespace

// Steps count from 1 and the list from 0. With three published sprites, step 3 reads entry 2, step
// 4 falls back to "trophy/trophy_4", and step 0 or below gives "trophy/trophy_1" even though
// sprites are published.
std::string BoardScoreUI::TrophySprite(int step) {
  if (step >= 1 && step <= static_cast<int>(TrophyGloablImages.size())) return TrophyGloablImages[step - 1];
  return fmt::format(TROPHY_SPRITE_FMT, std::max(step, 1));
}

const ScorePanelTraits& BoardScoreUI::Traits() const {
  return CLASSIC;
}
const ScorePanelTraits& BoardScoreIqUI::Traits() const {
  return IQ;
}
const ScorePanelTraits& BoardScoreChallengeUI::Traits() const {
  return CHALLENGE;
}

void BoardScoreUI::Configure(const scene::Markup& m) {
  const std::string trophies = m.attributes.String("trophies");
  trophyGlobalImages.clear();
  for (std::size_t at = 0; at < trophies.size();) {
    // The search yields npos after the last word, and the clamp turns that into the end of the
    // string. Two spaces in a row make end equal to at, so no empty name is stored.
    const std::size_t end = std::min(trophies.find(' ', at), trophies.size());
    if (end > at) trophyGlobalImages.push_back(trophies.substr(at, end - at));
    at = end + 1;
  }
  _rtlBest = Pair(m, "rtl-best");
  _rtlTarget = Pair(m, "rtl-target");
}

void BoardScoreUI::OnCreated() {
  FindWidgets();
}

// The classic and Jigsaw Challenge screens set their panel up while the layout is still being
// created, possibly before the panel's own creation: whichever comes first finds the parts.
void BoardScoreUI::FindWidgets() {
  if (_widgetsFound) return;
  // Set before the lookups, which therefore run once per panel: a widget that is absent now stays
  // an empty reference, and this is why later code tests each one before use.
  _widgetsFound = true;
  scene::Node& node = *GetNode();
  currentScore = FindRef<widgets::Text>(node, "Score");
  const ScorePanelTraits& t = Traits();
  // A panel without best-score rows leaves the screen's own groups of those names alone.
  if (t.bestScore) {
    BestScoreObj = FindNodeRef(node, "Best");
    bestScoreBar = FindNodeRef(node, "Best/Row");
    bestScoreBg = FindNodeRef(node, "Best/Row/Bg");
    bestScore = FindRef<widgets::Text>(node, "Best/Row/Bg/Value");
    bestScoreProgress = FindRef<widgets::Slider>(node, "Best/Row/Bg/Progress");
    bestScoreLevelTestBar = FindNodeRef(node, "Best/LevelTest");
    bestScoreBgInLevelTest = FindNodeRef(node, "Best/LevelTest/Bg");
    bestScoreInLevelTest = FindRef<widgets::Text>(node, "Best/LevelTest/Bg/Value");
  }
  // The IQ panel has the groups too, only never in the Daily Challenge's look.
  if (t.bestScore) {
    TargetScoreObj = FindNodeRef(node, "Target");
    dcTargetScore = FindRef<widgets::Text>(node, "Target/Value");
    DateTimeObj = FindNodeRef(node, "Date");
    dcDateTimeText = FindRef<widgets::Text>(node, "Date/Value");
    if (scene::Node* fill = node.Find("Target/Bar/Fill"))
      progressImage = scene::Ref<widgets::Image>(fill->Get<widgets::Image>());
  }
  currentScoreProgress = FindRef<widgets::Slider>(node, "Stars/Bar");
  _starLabel = FindRef<widgets::Text>(node, "Stars/Bar/Label");
  _progressSplitBar = FindNodeRef(node, "Stars/Split");
  _starItemUi = FindRef<StarItemUI>(node, "Stars/Star");
  _progressBubble = FindRef<UIStarProgressBubble>(node, "Stars/Bubble");
  _progressBubbleClick = FindRef<UIButton>(node, "Stars/Click");
  _trophyKeyFallAnim = FindRef<anim::ClipComponent>(node, "Stars/Gift");
  _newGameAnimation = FindRef<anim::ClipComponent>(node, "Stars/Gift/Light");
  _newGamePs = FindNodeRef(node, "Stars/Gift/Sparkles");
  if (t.currentScore && !currentScore)
    log::Error("score panel {} ({}): its score text is missing", node.Path(), t.name);
  // Both groups start hidden whatever the layout says; RefreshScore turns them on when a day is
  // being played.
  if (TargetScoreObj) TargetScoreObj->SetActive(false);
  if (DateTimeObj) DateTimeObj->SetActive(false);
  if (t.rightToLeftLayout) ProcessRTL();
  // The box bursts with light as its lid comes off.
  if (anim::ClipComponent* box = _trophyKeyFallAnim.Get())
    _connections.push_back(
        box->GetAnimator().OnEvent("Burst", [this] { PlayParticles(GetNode()->Find("Stars/Gift/Burst")); }));
}

void BoardScoreIqUI::OnCreated() {
  BoardScoreUI::OnCreated();
  Init();
}

// Reads the pairs stored by Configure, so Configure has to come before the first FindWidgets. A
// group without a pair keeps the place the layout gave it.
void BoardScoreUI::ProcessRTL() {
  if (!i18n::Localization::Get().IsRightToLeft()) return;
  if (_rtlBest.size() == 2)
    for (scene::Node* bg : {bestScoreBg.Get(), bestScoreBgInLevelTest.Get()})
      if (bg) bg->SetPosition({_rtlBest[0], _rtlBest[1]});
  if (_rtlTarget.size() == 2 && TargetScoreObj) TargetScoreObj->SetPosition({_rtlTarget[0], _rtlTarget[1]});
}

// May run again for each entry: texts and counters are cleared every time, while the part below
// the _initDone test happens once.
void BoardScoreUI::Init() {
  FindWidgets();
  const ScorePanelTraits& t = Traits();
  if (currentScore) currentScore->SetText("");
  if (t.bestScore) {
    if (bestScore) bestScore->SetText("");
    if (bestScoreInLevelTest) bestScoreInLevelTest->SetText("");
    if (_progressSplitBar) _progressSplitBar->SetActive(false);
    if (bestScoreBar) bestScoreBar->SetActive(true);
    if (bestScoreLevelTestBar) bestScoreLevelTestBar->SetActive(false);
  }
  incScore.Reset(0);
  incBestScore.Reset(0);
  // Forces the next ShowScore to write. The texts were just emptied, and a score of 0 would
  // otherwise match the remembered 0 and leave the label blank.
  _anyShown = false;
  // A panel without a trophies attribute leaves the list published earlier as it is.
  if (t.publishesTrophies && !trophyGlobalImages.empty()) TrophyGloablImages = trophyGlobalImages;
  // A second connection would make the bubble handle one tap twice.
  if (_initDone) return;
  _initDone = true;
  if (UIButton* click = _progressBubbleClick.Get())
    _connections.push_back(click->OnClickAsObservable().connect([this] {
      scene::Scene* scene = GetNode()->GetScene();
      if (scene) OnClickProgressBubble(scene->Input().Current().position.x);
    }));
}

// Pair each call with DisApply. Assigning _newGame does not disconnect the connection it held
// before, so a repeated Apply would leave the former handler attached. The bar is emptied first
// and stays at 0 if there is no RotateManager.
void BoardScoreUI::Apply() {
  GetNode()->SetActive(true);
  if (bestScoreProgress) bestScoreProgress->SetValue(0, false);
  SetStarBar(0);
  InitStarState();
  EventBus::Register(this, GameEventDef::StarChanged, [this](const std::any&) { StarHandler(); });
  _newGame = BlockManager::Instance().OnNewGameEnd.connect([this] { OnNewGameEnd(); });
  _isUiActive = true;
}

void BoardScoreUI::DisApply() {
  // Lowered first, so that a bar which completes from here on is turned away by StartStarGift.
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
  // The panel may be destroyed without DisApply having been called, or after it; running it again
  // is harmless, as disconnecting an empty or already cut connection does nothing.
  DisApply();
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
}

// With isInit the counters jump to the current numbers; without it they only get a new goal and
// Update rolls them there. Either way the texts and the choice between best score and daily target
// are brought up to date at once.
void BoardScoreUI::RefreshScore(bool isInit) {
  BlockManager& mgr = BlockManager::Instance();
  const int cur = mgr.CurScore, best = std::max(mgr.BestScore(), 0);
  const ScorePanelTraits& t = Traits();
  if (isInit) {
    incScore.Reset(cur);
    incBestScore.Reset(best);
    if (t.initEndsBoxOpening) {
      _giftTask.CancelAll();
      isTrophyPlaying = false;
    }
  } else {
    incScore.SetTarget(cur);
    incBestScore.SetTarget(best);
  }
  ShowScore();
  const BoardContext& ctx = BoardContext::Get();
  // Requiring a target above 0 also keeps the division in ShowDcTarget valid.
  const bool dc = t.dcTarget && ctx.playingDc && ctx.dcTargetScore > 0;
  if (BestScoreObj) BestScoreObj->SetActive(!dc);
  if (TargetScoreObj) TargetScoreObj->SetActive(dc);
  if (DateTimeObj) DateTimeObj->SetActive(dc);
  if (dc) ShowDcTarget(cur);
}

void BoardScoreUI::ShowDcTarget(int score) {
  const int target = BoardContext::Get().dcTargetScore;
  if (dcTargetScore) dcTargetScore->SetText(std::to_string(target));
  if (dcDateTimeText)
    if (DcManager* dc = DcManager::Instance(); dc && dc->GetPlaying())
      dcDateTimeText->SetText(DateExtension::Format(dc->GetPlaying()->Date, DC_DATE_FORMAT));
  widgets::Image* image = progressImage.Get();
  if (!image) return;
  // Converted before dividing, since whole numbers would give 0 until the target is reached. A
  // score of 150 against 200 fills 0.75, and 250 is cut to 1.
  const float fill = std::min(static_cast<float>(score) / static_cast<float>(target), 1.0f);
  // Ends the previous fill so that two tweens never drive the same image. A smaller fill, as after
  // a new game, is then set at once, while a larger or equal one glides from what is shown.
  if (_dcFill) _dcFill->Kill();
  if (fill < image->FillAmount())
    image->SetFillAmount(fill);
  else
    _dcFill = anim::FillTo(*image->GetNode(), fill, DC_FILL_TIME)->SetEase(anim::Ease::InQuad).shared_from_this();
}

void BoardScoreUI::StartTutorial() {
  if (!Traits().tutorialLook) return;
  if (currentScore) currentScore->GetNode()->SetActive(false);
}

void BoardScoreUI::StopTutorial() {
  if (!Traits().tutorialLook) return;
  if (currentScore) currentScore->GetNode()->SetActive(true);
}

void BoardScoreUI::Update(float) {
  // Panels whose traits say so freeze their numbers while the box is open. The goals set meanwhile
  // are kept, and the rolling resumes from the same value afterwards.
  if (isTrophyPlaying && !Traits().rollsWhileBoxOpens) return;
  incScore.Next();
  incBestScore.Next();
  ShowScore();
  if (isTrophyPlaying) return;
  // The box stands closed until a full bar opens it.
  if (anim::ClipComponent* box = _trophyKeyFallAnim.Get())
    if (box->GetAnimator().CurrentState() == OPEN_STATE) box->GetAnimator().Play(STAND_STATE);
  if (bestScoreProgress && bestScoreProgress->Value() != 0) bestScoreProgress->SetValue(0, false);
}

void BoardScoreUI::ShowScore() {
  // Texts are written when their number changes, so a panel at rest redraws nothing.
  const ScorePanelTraits& t = Traits();
  const bool fresh = !_anyShown;
  _anyShown = true;
  if (t.currentScore && currentScore && (fresh || _shown != incScore.Value())) {
    _shown = incScore.Value();
    currentScore->SetText(std::to_string(_shown));
  }
  if (t.bestScore && (fresh || _shownBest != incBestScore.Value())) SetBestTexts(incBestScore.Value());
}

void BoardScoreUI::SetBestTexts(int value) {
  _shownBest = value;
  const std::string text = std::to_string(value);
  if (bestScore) bestScore->SetText(text);
  if (bestScoreInLevelTest) bestScoreInLevelTest->SetText(text);
}

// ---- the star bar

void BoardScoreUI::ShowStarText() {
  RotateManager* rotate = RotateManager::Instance();
  const std::string text = fmt::format("{}/{}", rotate ? rotate->StarCount() : 0, Const::PROGRESS_STAR_COUNT_TEST());
  if (_progressBubble) _progressBubble->SetText(text);
  if (_starLabel) _starLabel->SetText(text);
}

scene::Node* BoardScoreUI::StarTarget() const {
  if (_starItemUi) return _starItemUi->GetNode();
  return currentScoreProgress ? currentScoreProgress->GetNode() : nullptr;
}

void BoardScoreUI::SetStarBar(float value) {
  // The value is stored uncut while the slider is capped: 12 stars for a goal of 10 store 1.2 and
  // draw 1. UpdateStar compares against the stored value.
  _starValue = value;
  // The bar shows a count beyond its goal as full.
  if (currentScoreProgress) currentScoreProgress->SetValue(std::min(value, 1.0f), false);
}

void BoardScoreUI::InitStarState() {
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate) return;
  // Called before the count is read, so the text and the bar show what it leaves. The bar jumps
  // here, without a rise.
  rotate->CheckStar(false);
  ShowStarText();
  SetStarBar(static_cast<float>(rotate->StarCount()) / static_cast<float>(Const::PROGRESS_STAR_COUNT_TEST()));
  rotate->CountUniformity();
}

void BoardScoreUI::StarHandler() {
  UpdateStar();
}

// Rises run as a tween from the stored value, falls are set directly. With a goal of 10 and the
// bar at 0.3, a count of 5 climbs to 0.5 in STAR_RISE_TIME, and a count of 2 drops to 0.2.
void BoardScoreUI::UpdateStar() {
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate) return;
  const int n = rotate->StarCount();
  ShowStarText();
  if (n == 0 && std::abs(_starValue) < 0.001f) return;
  const float fill = static_cast<float>(n) / static_cast<float>(Const::PROGRESS_STAR_COUNT_TEST());
  if (fill < _starValue) {
    SetStarBar(fill);
    return;
  }
  // A bar already rising to its goal keeps its course: clears that come faster than it rises
  // would otherwise restart it for ever and the count would run on past the goal. The stars that
  // come meanwhile are bought with it when it arrives.
  if (_playStarEffect && _playStarEffect->IsPlaying() && _starRiseTarget >= 1) return;
  if (_playStarEffect) _playStarEffect->Kill();
  _starRiseTarget = fill;
  scene::Ref<BoardScoreUI> self(this);
  _playStarEffect = anim::ValueOn<float>(
                        *GetNode(), [this](float v) { SetStarBar(v); }, _starValue, fill, STAR_RISE_TIME)
                        ->SetEase(anim::Ease::InCubic)
                        .shared_from_this();
  // The reference is checked because the panel may be gone when the tween completes. The bar is
  // emptied before the gift starts, so that stars left over after the purchase rise from zero.
  _playStarEffect->onComplete.connect([self, fill] {
    BoardScoreUI* panel = self.Get();
    if (!panel || fill < 1) return;
    panel->SetStarBar(0);
    panel->StartStarGift();
  });
}

void BoardScoreUI::StartStarGift() {
  // A full bar that is turned away here has not reached CheckStar, so its stars have not been
  // spent by this path.
  if (!_isUiActive) return;
  if (Traits().giftNeedsVisible && !GetNode()->ActiveInHierarchy()) return;
  _giftTask.Start(PlayStarGift());
}

namespace {
// Clears the flag when the opening ends, however it ends.
struct TrophyPlaying {
  bool& flag;
  explicit TrophyPlaying(bool& f) : flag(f) { flag = true; }
  // Destroying a suspended coroutine runs the destructors of its locals, so a cancel during either
  // wait gets here too. The flag belongs to the panel, which must therefore outlive the coroutine.
  ~TrophyPlaying() { flag = false; }
};
}  // namespace

// The purchase comes first and the show after it, so a cancelled animation does not undo the
// purchase. The box takes 4 + 2 seconds, and the inner block ends before the events go out, so
// their handlers find the flag down.
Task BoardScoreUI::PlayStarGift() {
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate) co_return;
  const int added = rotate->CheckStar(false);
  if (isTrophyPlaying) {
    // The box is open already: the bar goes on from what is left.
    UpdateStar();
    co_return;
  }
  {
    TrophyPlaying playing(isTrophyPlaying);
    if (anim::ClipComponent* box = _trophyKeyFallAnim.Get()) box->GetAnimator().Play(OPEN_STATE);
    AudioPlayer::PlayAudio(GameAudioType::FirstOpenGift);
    co_await Seconds(BOX_OPEN_TIME);
    AudioPlayer::PlayAudio(GameAudioType::KeyDown);
    co_await Seconds(BOX_CLOSE_TIME);
  }
  EventBus::CallDelayed(GameEventDef::PayAddRotateAni, 0, std::any(added));
  // Fetched again, since the manager seen at the start may be gone after the waits.
  if (RotateManager* r = RotateManager::Instance()) r->CountUniformity();
  // Comes back to this panel's StarHandler, which raises the bar to the stars that remain or
  // arrived meanwhile.
  EventBus::Call(GameEventDef::StarChanged);
}

void BoardScoreUI::OnNewGameEnd() {
  PlayParticles(_newGamePs.Get());
  if (anim::ClipComponent* light = _newGameAnimation.Get()) light->GetAnimator().Play(LIGHT_STATE);
  RefreshScore(true);
}

void BoardScoreUI::PlayHitStarAnim() {
  if (_starItemUi) _starItemUi->DoHitAnim();
}

void BoardScoreUI::OnClickProgressBubble(float screenX) {
  if (!_progressBubble) return;
  // The bubble stands over the tap, measured from the bubble's own place in the middle of the
  // bar (the bar is not in the middle of the screen), and within the bar's length, so that it
  // covers neither the star nor the gift; it also keeps itself on the screen.
  scene::Node& bubble = *_progressBubble->GetNode();
  // The bubble's own height is passed as y, because only the horizontal distance is wanted.
  const float tapX = bubble.ScreenToLocal({screenX, bubble.ScreenBounds().Center().y}).x;
  float range = BUBBLE_HALF_RANGE;
  if (scene::Node* bar = bubble.Parent())
    range = std::max(0.0f, std::min(range, (bar->Size().x - _progressBubble->Width()) / 2));
  _progressBubble->SetOffset(std::clamp(tapX, -range, range));
  _progressBubble->ProcessClick();
}

}  // namespace tessgrid
