/*
 * Plays chains of reward animations. Appending a step gives it a pointer back to its sequencer;
 * the step's coroutine ends with Finish, which calls DoNext there and so starts the following
 * step, or the completion actions after the last. Configure stores widget paths from the layout,
 * and the flows turn them into nodes only when they run. The items must be granted before a count
 * is animated, because the figure shown first is the current item count minus the amount added.
 */
#include "progression/rewards/base_anim_manager.h"

#include <memory>
#include <random>
#include <sstream>

#include "core/events/event_bus.h"
#include "engine/anim/await.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/path_tween.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "progression/rotate_manager.h"
#include "progression/wheel/daily_reward_handler.h"

namespace tessgrid {

namespace {
// ChangePrizeWheelAnim's schedule relies on TIP_FADE being no longer than 0.5 s: its content
// starts to fade at 3.8 s and is swapped at 4.3 s, and its tip starts to fade at 6.6 s and is
// hidden at 7.1 s.
constexpr float TIP_FADE = 0.5f, CONTENT_FADE_IN = 0.7f;

// A null node, or one without a Text component, is passed over, so callers can hand in the result
// of Resolve unchecked.
void SetText(scene::Node* node, const std::string& text) {
  if (auto* t = node ? node->Get<widgets::Text>() : nullptr) t->SetText(text);
}

// Draws from the context's shared generator; lo can come up, hi is excluded.
float Random(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(Context::Get().random);
}

// Splits at commas, trims spaces and drops blank entries, so positions count only the entries
// kept: "A, B,,C" gives A, B, C, with C at index 2.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> out;
  std::stringstream in{std::string(text)};
  std::string item;
  while (std::getline(in, item, ','))
    if (auto b = item.find_first_not_of(' '); b != std::string::npos)
      out.push_back(item.substr(b, item.find_last_not_of(' ') - b + 1));
  return out;
}

// The live total, read again at each call. The flows subtract the granted amount from it to get
// the figure from before the grant.
int ItemCount() {
  return RotateManager::Instance()->ItemCount();
}
}  // namespace

// ---- BaseAnimManager

BaseAnimManager::~BaseAnimManager() {
  // Steps can outlive their sequencer. Clearing the pointer turns a later Finish into a no-op
  // instead of a call into a destroyed object. A step that has since been appended to another
  // sequencer points there, and is left alone.
  for (auto& anim : _anims)
    if (BaseAnimation* a = anim.Get(); a && a->AnimManager == this) a->AnimManager = nullptr;
}

// A null step is skipped and takes no place in the sequence. Init runs here because Finish and
// Parameter both work through the step's pointer to its sequencer.
void BaseAnimManager::AppendAnimToSequence(BaseAnimation* anim) {
  if (!anim) return;
  anim->Init(this);
  _anims.emplace_back(anim);
}

// Adds to the actions already set rather than replacing them. They stay after a run, so playing
// the same sequence again runs them again.
void BaseAnimManager::SetSequenceCompleteCallback(CompleteCallback callback) {
  _completeCallback.push_back(std::move(callback));
}

// Drops the completion actions along with the steps, so they have to be set again after a clear.
void BaseAnimManager::ClearSequence() {
  _anims.clear();
  _currentAnimIndex = 0;
  _completeCallback.clear();
}

// _currentAnimIndex holds the position of the next step to start, not of the one playing. With
// three steps it is 1 while the first plays, then 2, then 3; the DoNext after that finds no step
// left, resets it to 0 and runs the completion actions. An empty sequence only logs a warning, and
// its completion actions do not run.
void BaseAnimManager::PlayAnimSequence() {
  _currentAnimIndex = 0;
  if (_anims.empty()) {
    log::Warn("{}", EMPTY_MESSAGE);
    return;
  }
  _currentAnimIndex = 1;
  if (BaseAnimation* first = _anims[0].Get()) first->Play();
}

void BaseAnimManager::DoNext() {
  if (_currentAnimIndex < static_cast<int>(_anims.size())) {
    BaseAnimation* next = _anims[_currentAnimIndex].Get();
    // Moved on before Play, so that a step which finishes inside its own Play leads to the step
    // after it and is not started twice.
    ++_currentAnimIndex;
    if (next) next->Play();
    return;
  }
  _currentAnimIndex = 0;
  // An action may rebuild the sequence: run a copy.
  auto actions = _completeCallback;
  for (auto& action : actions)
    if (action) action();
}

// ---- BaseAnimation

void BaseAnimation::ReportMissing(const char* message) {
  log::Error("{}", message);
}

// An empty path means the layout left the widget out, and gives null without a log entry.
// Otherwise the path relative to this node is tried first, then a deep search, and a name that
// neither finds is logged as an error.
scene::Node* BaseAnimation::Resolve(const std::string& path) const {
  if (path.empty() || !GetNode()) return nullptr;
  scene::Node* from = GetNode();
  if (scene::Node* n = from->Find(path)) return n;
  if (scene::Node* n = from->FindDeep(path)) return n;
  log::Error("reward animation on '{}': missing widget '{}'", from->Path(), path);
  return nullptr;
}

Task BaseAnimation::AppearStayFade(const std::string& targetPath, const std::string& groupPath, bool grow, float inTime,
                                   float stay, float outTime) {
  // The screen may go away during the waits, so both nodes are held as Refs; the group is tested
  // again before the fade out and the target before it is hidden.
  scene::Ref<scene::Node> target(Resolve(targetPath));
  // The group that fades is the target itself unless the layout names another.
  scene::Ref<scene::Node> group(groupPath.empty() ? target.Get() : Resolve(groupPath));
  if (!target || !group) {
    // A missing widget costs only this step: the chain still moves on.
    Finish();
    co_return;
  }
  target->SetActive(true);
  if (grow) {
    // The fade out of an earlier run leaves the group at alpha 0, so growing alone would show
    // nothing.
    group->SetAlpha(1);
    target->SetScale(0.0f);
    auto in = anim::ScaleTo(*target, {1, 1}, inTime);
    // OutBack swells a little past full size before it settles.
    in->SetEase(anim::Ease::OutBack);
    co_await anim::Finished(in);
  } else {
    group->SetAlpha(0);
    anim::TweenPtr in = anim::FadeTo(*group, 1, inTime);
    co_await anim::Finished(in);
  }
  co_await Seconds(stay);
  if (group) {
    anim::TweenPtr out = anim::FadeTo(*group, 0, outTime);
    co_await anim::Finished(out);
  }
  // The sequence moves on first; then the target goes.
  Finish();
  if (scene::Node* t = target.Get()) t->SetActive(false);
}

// ---- CoinFlight

Task CoinFlight::Fly(scene::Node& prefab, scene::Node& parent, glm::vec2 startWorld, scene::Node& target, int count) {
  // The spawn loop waits between coins, and any of the three nodes may be destroyed meanwhile;
  // they are checked before each coin, and the flight ends early if one is gone.
  scene::Ref<scene::Node> prefabRef(&prefab), parentRef(&parent), targetRef(&target);
  // Shared with the callbacks of the paths, which can run after this coroutine has been cancelled
  // and its frame is gone.
  auto arrived = std::make_shared<int>(0);
  for (int i = 0; i < count; ++i) {
    if (i > 0) co_await Seconds(SPAWN_GAP);
    scene::Node* p = parentRef.Get();
    scene::Node* from = prefabRef.Get();
    scene::Node* to = targetRef.Get();
    if (!p || !from || !to) co_return;
    scene::Node* coin = from->Instantiate(p);
    coin->SetActive(true);
    coin->SetWorldPosition(startWorld);
    // The size comes from the prefab, since the copy is set to zero scale to grow from nothing.
    glm::vec2 size = from->Scale();
    coin->SetScale(0.0f);
    anim::ScaleTo(*coin, size, GROW);
    // Each coin gets its own bend, up to 9 units sideways and 3 up or down from the start, so the
    // coins spread out instead of flying in one line.
    glm::vec2 midWorld = startWorld + glm::vec2(Random(-9, 9), Random(-3, 3));
    // The path runs in the parent's local space, so all three points are converted. The target is
    // read once per coin: if it moves, coins already flying keep their old end point.
    glm::vec2 start = p->WorldToLocal(startWorld), mid = p->WorldToLocal(midWorld),
              end = p->WorldToLocal(to->WorldPosition());
    auto path = anim::PathTo(*coin, {start, mid, end}, anim::PathKind::Smooth, FLIGHT);
    path->SetEase(anim::Ease::InQuad);
    scene::Ref<scene::Node> coinRef(coin);
    path->onComplete.connect([coinRef, arrived] {
      if (scene::Node* c = coinRef.Get()) c->Destroy();
      ++*arrived;
    });
  }
  // The wait is named before it is awaited: a capturing lambda inside the awaited expression
  // is destroyed twice by this compiler.
  auto allLanded = [arrived, count] { return *arrived >= count; };
  // Returns when the last coin has landed. Five coins leave over 4 x 0.05 = 0.2 s and the last
  // flies for 1.8 s, about 2 s in all. A count of 0 is met at once.
  co_await Until(allLanded);
}

// ---- AddRotateTextAnim

void AddRotateTextAnim::Configure(const scene::Markup& m) {
  rotateAddedText = m.attributes.String("rotateAddedText");
  rotateCountText1 = m.attributes.String("rotateCountText1");
  rotateCountText2 = m.attributes.String("rotateCountText2");
}

void AddRotateTextAnim::Play() {
  auto* p = Parameter<IAddRotateTextParameter>("IAddRotateTextParameter is not implemented!");
  if (!p) return;
  // Playing again drops a flow still under way, which would otherwise write its own texts and call
  // Finish a second time.
  _tasks.CancelAll();
  Run(Flow(p->GetReceivedRotateCount()));
}

Task AddRotateTextAnim::Flow(int n) {
  _rotateAdded = n;
  scene::Node* added = Resolve(rotateAddedText);
  scene::Node* counts[] = {Resolve(rotateCountText1), Resolve(rotateCountText2)};
  // With 7 items after a grant of 2, the counters show 5, then "+2" appears and fades, then they
  // show 7.
  for (scene::Node* c : counts) SetText(c, std::to_string(ItemCount() - n));
  if (added) {
    // A fade still running from an earlier play would pull the alpha down again while "+n" should
    // stay visible.
    anim::KillTweens(*added);
    added->SetAlpha(1);
    SetText(added, "+" + std::to_string(n));
    co_await Seconds(STAY);
    anim::TweenPtr fade = anim::FadeTo(*added, 0, FADE);
    co_await anim::Finished(fade);
    // Emptied before the alpha goes back to 1, so the old "+n" does not flash up again.
    SetText(added, "");
    added->SetAlpha(1);
  }
  for (scene::Node* c : counts) SetText(c, std::to_string(ItemCount()));
  Finish();
}

// ---- AnimInterval

void AnimInterval::Play() {
  auto* p = Parameter<IAnimIntervalParameter>("IAnimIntervalParameter is not implemented!");
  if (!p) return;
  float seconds = p->GetInterval();
  // The lambda captures nothing and takes its values as parameters: a coroutine copies its
  // parameters into its frame, while captures would die with the temporary lambda at the first
  // wait.
  Run([](AnimInterval* self, float s) -> Task {
    co_await Seconds(s);
    self->Finish();
  }(this, seconds));
}

// ---- FadeInAndOutAnim

void FadeInAndOutAnim::Configure(const scene::Markup& m) {
  targetObject = m.attributes.String("targetObject");
  targetCanvasGroup = m.attributes.String("targetCanvasGroup");
  // The current value is passed as the fallback, so a time the layout omits keeps the default from
  // the class.
  fadeInTime = m.attributes.Float("fadeInTime", fadeInTime);
  stayTime = m.attributes.Float("stayTime", stayTime);
  fadeOutTime = m.attributes.Float("fadeOutTime", fadeOutTime);
}

void FadeInAndOutAnim::Play() {
  // The interface has no values to give; the test only makes sure that the sequencer is meant for
  // this step.
  if (!Parameter<IFadeInAndOutParameter>("IPopupFadeInAndOutParameter is not implemented!")) return;
  Run(Flow());
}

Task FadeInAndOutAnim::Flow() {
  co_await AppearStayFade(targetObject, targetCanvasGroup, false, fadeInTime, stayTime, fadeOutTime);
}

// ---- FlyMultipleCoinAnim

void FlyMultipleCoinAnim::Configure(const scene::Markup& m) {
  flyCoinPrefab = m.attributes.String("flyCoinPrefab");
  flyCoinSpawnParent = m.attributes.String("flyCoinSpawnParent");
  flyCoinTarget = m.attributes.String("flyCoinTarget");
  flyCoinSpawnPoints = SplitList(m.attributes.Get("flyCoinSpawnPoints"));
}

void FlyMultipleCoinAnim::Play() {
  auto* p = Parameter<IFlyMultipleCoinParameter>("IFlyMultipleCoinParameter is not implemented!");
  if (!p) return;
  Run(Flow(p->GetCoinSpawnPointIndex(), p->GetSpawnCoinCount()));
}

Task FlyMultipleCoinAnim::Flow(int index, int count) {
  scene::Node* prefab = Resolve(flyCoinPrefab);
  scene::Node* parent = Resolve(flyCoinSpawnParent);
  scene::Node* target = Resolve(flyCoinTarget);
  // An index outside the list starts the coins at the spawn parent. If a listed point is not
  // found, no coins fly, but the step still finishes.
  scene::Node* spawn =
      index >= 0 && index < static_cast<int>(flyCoinSpawnPoints.size()) ? Resolve(flyCoinSpawnPoints[index]) : parent;
  if (count > 0 && prefab && parent && target && spawn)
    co_await CoinFlight::Fly(*prefab, *parent, spawn->WorldPosition(), *target, count);
  Finish();
}

// ---- FlySingleCoinAnim

void FlySingleCoinAnim::Configure(const scene::Markup& m) {
  flyCoinPrefab = m.attributes.String("flyCoinPrefab");
  flyCoinSpawnPoint = m.attributes.String("flyCoinSpawnPoint");
  flyCoinParent = m.attributes.String("flyCoinParent");
  flyCoinTarget = m.attributes.String("flyCoinTarget");
  pathMidpoint = m.attributes.String("pathMidpoint");
  flyDuration = m.attributes.Float("flyDuration", flyDuration);
  needInstantiate = m.attributes.Bool("needInstantiate", needInstantiate);
  usePath = m.attributes.Bool("usePath", usePath);
}

// Without needInstantiate the prefab node is itself the coin, so it stays hidden until Play shows
// it.
void FlySingleCoinAnim::OnStart() {
  if (!needInstantiate)
    if (scene::Node* prefab = Resolve(flyCoinPrefab)) prefab->SetActive(false);
}

void FlySingleCoinAnim::Play() {
  if (!Parameter<IFlySingleCoinParameter>("IFlySingleCoinParameter is not implemented!")) return;
  Run(Flow());
}

Task FlySingleCoinAnim::Flow() {
  scene::Node* prefab = Resolve(flyCoinPrefab);
  scene::Node* spawn = Resolve(flyCoinSpawnPoint);
  scene::Node* target = Resolve(flyCoinTarget);
  // A reused coin stays under its own parent, and that parent's space is then the one the flight
  // is worked out in.
  scene::Node* parent = needInstantiate ? Resolve(flyCoinParent) : (prefab ? prefab->Parent() : nullptr);
  if (!prefab || !spawn || !target || !parent) {
    Finish();
    co_return;
  }
  scene::Node* coin = needInstantiate ? prefab->Instantiate(parent) : prefab;
  scene::Ref<scene::Node> ref(coin);
  coin->SetActive(true);
  coin->SetWorldPosition(spawn->WorldPosition());
  // The previous flight shrank a reused coin to zero, so its size has to be restored.
  coin->SetScale(1.0f);
  glm::vec2 end = parent->WorldToLocal(target->WorldPosition());
  anim::TweenPtr flight;
  // Without usePath, or when the midpoint is not found, the coin flies straight to the target.
  if (scene::Node* mid = usePath ? Resolve(pathMidpoint) : nullptr) {
    auto path = anim::PathTo(*coin, {coin->LocalOrigin(), parent->WorldToLocal(mid->WorldPosition()), end},
                             anim::PathKind::Linear, flyDuration);
    path->SetEase(anim::Ease::InQuad);
    flight = path;
  } else {
    auto move = anim::MoveTo(*coin, end, flyDuration);
    move->SetEase(anim::Ease::InQuad);
    flight = move;
  }
  co_await anim::Finished(flight);
  if (ref) {
    anim::TweenPtr shrink = anim::ScaleTo(*ref, {0, 0}, SHRINK);
    co_await anim::Finished(shrink);
  }
  if (scene::Node* c = ref.Get()) {
    // A copy is destroyed, while a reused coin is only hidden, ready for the next Play.
    if (needInstantiate)
      c->Destroy();
    else
      c->SetActive(false);
  }
  Finish();
}

// ---- ScaleInAndFadeOutAnim

void ScaleInAndFadeOutAnim::Configure(const scene::Markup& m) {
  targetObject = m.attributes.String("targetObject");
  targetCanvasGroup = m.attributes.String("targetCanvasGroup");
  scaleInTime = m.attributes.Float("scaleInTime", scaleInTime);
  stayTime = m.attributes.Float("stayTime", stayTime);
  fadeOutTime = m.attributes.Float("fadeOutTime", fadeOutTime);
}

void ScaleInAndFadeOutAnim::Play() {
  if (!Parameter<IScaleInAndFadeOutParameter>("IScaleInAndFadeOutParameter is not implemented!")) return;
  Run(Flow());
}

Task ScaleInAndFadeOutAnim::Flow() {
  co_await AppearStayFade(targetObject, targetCanvasGroup, true, scaleInTime, stayTime, fadeOutTime);
}

// ---- ChangePrizeWheelAnim

void ChangePrizeWheelAnim::Configure(const scene::Markup& m) {
  auto& a = m.attributes;
  newTipGO = a.String("newTipGO");
  newTitleGO = a.String("newTitleGO");
  oldTitleGO = a.String("oldTitleGO");
  newRingGO = a.String("newRingGO");
  oldRingGO = a.String("oldRingGO");
  newCenterGO = a.String("newCenterGO");
  oldCenterGO = a.String("oldCenterGO");
  tipText = a.String("tipText");
  tipRotateAddedText = a.String("tipRotateAddedText");
  singleCoinIcon = a.String("singleCoinIcon");
  multipleCoinsIcon = a.String("multipleCoinsIcon");
  coinBagIcon = a.String("coinBagIcon");
  newTipCanvasGroup = a.String("newTipCanvasGroup");
  rotateCanvasGroup = a.String("rotateCanvasGroup");
  dlgContentCanvasGroup = a.String("dlgContentCanvasGroup");
  flyCoinPrefab = a.String("flyCoinPrefab");
  flyCoinSpawnParent = a.String("flyCoinSpawnParent");
  flyCoinTarget = a.String("flyCoinTarget");
  rotateAddedText = a.String("rotateAddedText");
  rotateCountText = a.String("rotateCountText");
}

// Asks nothing of its sequencer, as the amount comes from DailyRewardHandler; any BaseAnimManager
// can run this step.
void ChangePrizeWheelAnim::Play() {
  Run(Flow());
}

// Runs beside Flow and does not call Finish, since Flow alone ends the step. "+n" appears once the
// coins have landed, and the counter changes after it has faded. If the coins cannot fly, the
// texts still run.
Task ChangePrizeWheelAnim::Coins(int n) {
  scene::Node* prefab = Resolve(flyCoinPrefab);
  scene::Node* parent = Resolve(flyCoinSpawnParent);
  scene::Node* target = Resolve(flyCoinTarget);
  if (n > 0 && prefab && parent && target)
    co_await CoinFlight::Fly(*prefab, *parent, parent->WorldPosition(), *target, n);
  scene::Ref<scene::Node> added(Resolve(rotateAddedText));
  if (added) {
    SetText(added.Get(), "+" + std::to_string(n));
    co_await Seconds(AddRotateTextAnim::STAY);
    if (added) {
      anim::TweenPtr fade = anim::FadeTo(*added, 0, AddRotateTextAnim::FADE);
      co_await anim::Finished(fade);
    }
    if (scene::Node* a = added.Get()) {
      SetText(a, "");
      a->SetAlpha(1);
    }
  }
  SetText(Resolve(rotateCountText), std::to_string(ItemCount()));
}

Task ChangePrizeWheelAnim::Flow() {
  // The moments of the change, in seconds from its start.
  constexpr float COINS_AT = 1.6f, CONTENT_OUT_AT = 3.8f, SWAP_AT = 4.3f, TIP_OUT_AT = 6.6f;
  DailyRewardHandler& wheel = DailyRewardHandler::Instance();
  int n = wheel.GetLastReceivedRotateCount();
  _rotateAdded = n;
  scene::Node* tip = Resolve(newTipGO);
  scene::Node* tipGroup = Resolve(newTipCanvasGroup);
  scene::Node* rotateGroup = Resolve(rotateCanvasGroup);
  scene::Node* content = Resolve(dlgContentCanvasGroup);
  scene::Node* tipLine = Resolve(tipText);
  if (tip) tip->SetActive(true);
  SetText(Resolve(rotateCountText), std::to_string(ItemCount() - n));
  if (tipGroup) tipGroup->SetAlpha(0);
  if (rotateGroup) rotateGroup->SetAlpha(1);
  if (tipLine) tipLine->SetAlpha(0);
  SetText(Resolve(tipRotateAddedText), "+" + std::to_string(n));
  // One icon at most is shown, and the bag takes precedence when the smallest and largest prizes
  // are equal. With prizes from 1 to 5, a 5 shows the bag, a 1 the single coin and a 3 the pile.
  const bool bag = n == wheel.GetMaxRotateCount(), single = !bag && n == wheel.GetMinRotateCount();
  if (scene::Node* i = Resolve(coinBagIcon)) i->SetActive(bag);
  if (scene::Node* i = Resolve(singleCoinIcon)) i->SetActive(single);
  if (scene::Node* i = Resolve(multipleCoinsIcon)) i->SetActive(!bag && !single);

  if (tipGroup) anim::FadeTo(*tipGroup, 1, TIP_FADE);
  co_await Seconds(COINS_AT);
  // Started without waiting, so the wheel changes on schedule whatever the number of coins. A
  // single coin lands at about 3.4 s and its "+1" is gone by about 4.4 s.
  Run(Coins(n));
  if (scene::Node* g = Resolve(rotateCanvasGroup)) anim::FadeTo(*g, 0, TIP_FADE);
  co_await Seconds(CONTENT_OUT_AT - COINS_AT);
  if (scene::Node* c = Resolve(dlgContentCanvasGroup)) anim::FadeTo(*c, 0, TIP_FADE);
  co_await Seconds(SWAP_AT - CONTENT_OUT_AT);
  // By now the content has had its 0.5 s to fade out, so the exchange of ring, centre and title is
  // not seen.
  for (const std::string* path : {&newRingGO, &newCenterGO, &newTitleGO})
    if (scene::Node* n2 = Resolve(*path)) n2->SetActive(true);
  for (const std::string* path : {&oldRingGO, &oldCenterGO, &oldTitleGO})
    if (scene::Node* n2 = Resolve(*path)) n2->SetActive(false);
  // Sent after the swap and before the content fades back in, so a listener that answers during
  // the call can set up the new wheel while it is still invisible.
  EventBus::Call(StartChangePrizeWheel);
  if (scene::Node* t = Resolve(tipText)) anim::FadeTo(*t, 1, CONTENT_FADE_IN);
  if (content) anim::FadeTo(*content, 1, CONTENT_FADE_IN);
  co_await Seconds(TIP_OUT_AT - SWAP_AT);
  if (scene::Node* g = Resolve(newTipCanvasGroup)) anim::FadeTo(*g, 0, TIP_FADE);
  co_await Seconds(LENGTH - TIP_OUT_AT);
  if (scene::Node* t = Resolve(newTipGO)) t->SetActive(false);
  Finish();
}

// ---- NoRotateRewardAnimManager

NoRotateRewardAnimManager::NoRotateRewardAnimManager() {
  // The count arrives as text and must come before AddRotateTextAnim plays, because that step
  // reads it once at its start; until the first event it is 0. A payload of another type is
  // ignored.
  EventBus::Register(this, ReceiveFromNoRotateReward, [this](const std::any& payload) {
    if (const auto* text = PayloadAs<std::string>(payload)) {
      try {
        _lastReceivedRotateCount = std::stoi(*text);
      } catch (const std::exception&) {
        log::Warn("no-rotate reward: '{}' is not a count", *text);
      }
    }
  });
}

NoRotateRewardAnimManager::~NoRotateRewardAnimManager() {
  // The handler captured this, so it must not stay registered beyond the object's life.
  EventBus::Unregister(this);
}

// Covers only the steps, which are scene components; the sequencers and CoinFlight are plain C++
// types and need no entry.
void RegisterRewardAnimations(scene::ComponentRegistry& registry) {
  registry.Register<AddRotateTextAnim>("AddRotateTextAnim");
  registry.Register<AnimInterval>("AnimInterval");
  registry.Register<FadeInAndOutAnim>("FadeInAndOutAnim");
  registry.Register<FlyMultipleCoinAnim>("FlyMultipleCoinAnim");
  registry.Register<FlySingleCoinAnim>("FlySingleCoinAnim");
  registry.Register<ScaleInAndFadeOutAnim>("ScaleInAndFadeOutAnim");
  registry.Register<ChangePrizeWheelAnim>("ChangePrizeWheelAnim");
}

}  // namespace tessgrid
