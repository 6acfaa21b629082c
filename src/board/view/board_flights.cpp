// The board panel's flights: stars from cleared cells and showers of stars to the score panel's
// star meter, flowers to the Puzzle goal, and the celebration after a new best.
#include <random>

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/board_context.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_panel.h"
#include "board/view/clear_effect_image.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/view_pool.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/context.h"
#include "engine/scene/node.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {
// In world units, as positions in world space are.
constexpr float SHOWER_SPREAD = 6;
constexpr double SHOWER_STEP = 0.05;
// A star lands 1.0 second after launch, and its arrival counts at 1.3.
constexpr float STAR_WAIT = 0.5f, STAR_FLIGHT = 0.5f, STAR_ARRIVAL_PAUSE = 0.3f;
// The fade starts at 0.95 and takes 0.05, so it ends just as the star lands.
constexpr float STAR_FADE_AT = 0.95f, STAR_FADE_TIME = 0.05f, STAR_FADE_ALPHA = 0.8f;
constexpr float FLOWER_GROW = 0.3f, FLOWER_PAUSE = 0.1f, FLOWER_SHRINK = 0.2f, FLOWER_FLIGHT = 0.5f;
constexpr float FLOWER_SCALE = 2.4f, FLOWER_FADE = 0.1f;
constexpr double POST_RECORD_TIME = 2.0;
// Counts the celebrations started: only the latest one's timer may finish.
std::uint64_t postRecordGeneration = 0;
constexpr float ITEM_WAIT = 0.5f, ITEM_FLIGHT = 0.8f, ITEM_LINGER = 1.0f;

// The screen of the running mode whose widgets the flights aim at.
UIType StarTargetScreen() {
  switch (BoardContext::Get().currentMode) {
    case EGameMode::Iq: return UIType::IqBlockBoard;
    case EGameMode::JigsawChallenge: return UIType::ChallengeBlockBoard;
    default: return UIType::TraditionalBlockBoard;
  }
}

// Null when there is no UI manager as well as when it gives no widget; callers treat both as
// having nowhere to fly.
scene::Node* ExportedWidget(UIType screen, ExportUI ui) {
  UIManager* manager = UIManager::Instance();
  return manager ? manager->GetExportUIView(screen, ui) : nullptr;
}

float Spread() {
  std::uniform_real_distribution<float> d(-SHOWER_SPREAD, SHOWER_SPREAD);
  return d(Context::Get().random);
}
}  // namespace

// Forgets the stars in flight. The new token makes the arrival callbacks already handed out do
// nothing, so they can't take the fresh count below zero.
void BoardPanel::ClearStarEffectCache() {
  _playingStarEffectCount = 0;
  _playingStarEffectLockObj = std::make_shared<int>(0);
}

// Counts a star as under way at once and returns the callback that counts it off. Each callback
// must be run exactly once for its star, even if nothing flies, or the count never gets back to
// zero and the display is not updated.
std::function<void()> BoardPanel::StarArrival() {
  ++_playingStarEffectCount;
  std::weak_ptr<int> token = _playingStarEffectLockObj;
  // The callback may run after the panel is gone, so it holds a Ref and checks it rather than
  // keeping the bare pointer.
  scene::Ref<BoardPanel> self(this);
  return [self, token] {
    BoardPanel* panel = self.Get();
    if (!panel || token.expired() || token.lock() != panel->_playingStarEffectLockObj) return;
    --panel->_playingStarEffectCount;
    panel->CheckStarEffectCount();
  };
}

// The display is updated only when the last counted star is in: with three under way, the first
// two arrivals change nothing here.
void BoardPanel::CheckStarEffectCount() {
  if (_playingStarEffectCount > 0) return;
  if (RotateManager* rotate = RotateManager::Instance()) rotate->AddStarForUpdateUi();
}

void BoardPanel::OnReceiveClearEvent(int stars) {
  if (!_applied) return;
  // A clear that earns nothing still lets the display catch up with stars whose flights the
  // clear cut short.
  if (stars <= 0) {
    CheckStarEffectCount();
    return;
  }
  glm::ivec2 cell = ScreenToBlockPosition(ClearScorePos);
  // A score position outside the board is pulled to the nearest edge cell, so the shower starts
  // over a real cell.
  cell.x = std::clamp(cell.x, 0, BOARD_LINE - 1);
  cell.y = std::clamp(cell.y, 0, BOARD_LINE - 1);
  _showers.Start(StarShower(stars, GetBlockWorldPosition(cell.x, cell.y)));
}

// Launches the stars one by one around the origin. Three stars leave at 0, 0.05 and 0.1 seconds,
// and there is no wait after the last.
Task BoardPanel::StarShower(int stars, glm::vec2 origin) {
  for (int i = 0; i < stars; ++i) {
    glm::vec2 at = origin + glm::vec2(Spread(), Spread());
    // StarArrival counts the star before its flight begins. As a flight takes far longer than the
    // step between launches, the count stays above zero while the rest of the shower is launched.
    PlayMultipleStarEffect(at, EffectContainer.Get(), StarArrival());
    if (i + 1 < stars) co_await Seconds(SHOWER_STEP);
  }
}

void BoardPanel::PlayStarEffect(glm::vec2 world, scene::Node* parent, std::function<void()> callback) {
  FlyStar(world, parent, std::move(callback), false);
}

void BoardPanel::PlayMultipleStarEffect(glm::vec2 world, scene::Node* parent, std::function<void()> callback) {
  FlyStar(world, parent, std::move(callback), true);
}

// Either launches a star or runs the callback at once, so a caller that counted the star
// beforehand gets it counted off in both cases.
void BoardPanel::FlyStar(glm::vec2 world, scene::Node* parent, std::function<void()> callback, bool fadeBeforeLanding) {
  scene::Node* target = ExportedWidget(StarTargetScreen(), ExportUI::PLAYPAGE_SCORE_PROCESS_HANDLER);
  if (!ItemStarTemplate || !parent || !target) {
    // Nothing is made when there is nowhere to fly.
    if (callback) callback();
    return;
  }
  LaunchStar(*ItemStarTemplate->Instantiate(parent), world, *target, std::move(callback), fadeBeforeLanding);
}

// The star must already have a parent, because both ends of the flight are worked out in the
// parent's space.
void BoardPanel::LaunchStar(scene::Node& star, glm::vec2 world, scene::Node& target, std::function<void()> callback,
                            bool fadeBeforeLanding) {
  scene::Node* parent = star.Parent();
  star.SetActive(true);
  star.SetPosition(parent->WorldToLocal(world));
  star.SetRotation(0);
  // Read once at launch: the star flies to where the target is now and does not follow it if it
  // moves.
  const glm::vec2 to = parent->WorldToLocal(target.WorldPosition());
  scene::Ref<scene::Node> flying(&star);
  auto s = anim::MakeSequence();
  s->AppendInterval(STAR_WAIT).Append(
      anim::MoveTo(star, to, STAR_FLIGHT)->SetEase(anim::Ease::InCubic).shared_from_this());
  if (fadeBeforeLanding)
    s->Insert(STAR_FADE_AT, anim::FadeTo(star, STAR_FADE_ALPHA, STAR_FADE_TIME)->shared_from_this());
  // The landing effect and the removal come first; the callback waits in a sequence of its own
  // that does not refer to the star.
  s->AppendCallback([flying, callback = std::move(callback)] {
    BoardActionTemp::ActionPlayHitStarAnim();
    if (scene::Node* n = flying.Get()) n->Destroy();
    if (!callback) return;
    // The arrival counts a moment after the star has landed; the tasks outlive the star.
    auto later = anim::MakeSequence();
    later->AppendInterval(STAR_ARRIVAL_PAUSE).AppendCallback(callback);
  });
}

namespace {
void RotateCounterCatchUp() {
  if (RotateManager* rotate = RotateManager::Instance()) rotate->CountUniformity();
}
}  // namespace

// Makes the view for one paid item and notes its target, without starting the flight. The result
// is later passed to LaunchFlight, or to EndUnflown if it is not to fly. If no view can be made,
// the item is settled here and the view stays empty, so neither of those two settles it again.
BoardPanel::PaidFlight BoardPanel::PrepareFlight(int kind, ClearCopy copy) {
  PaidFlight flight;
  scene::Node* parent = EffectContainer.Get();
  // Made now, hidden, and flown at the cell's step: whatever a view takes as it is made, it takes
  // with its clear. What has no view or nowhere to go ends here.
  auto make = [&](const scene::Ref<scene::Node>& templ, scene::Node* target) {
    if (!templ || !parent || !target) return false;
    flight.view = scene::Ref<scene::Node>(templ->Instantiate(parent));
    flight.target = scene::Ref<scene::Node>(target);
    return true;
  };
  if (copy == ClearCopy::Classic && kind == BlockItemRewardManager::Star) {
    flight.kind = kind;
    // The star counts as under way from now on, not from its launch, so the display waits for it
    // even while its step has not come.
    flight.arrival = StarArrival();
    if (!make(ItemStarTemplate, ExportedWidget(StarTargetScreen(), ExportUI::PLAYPAGE_SCORE_PROCESS_HANDLER)))
      flight.arrival();
  } else if (copy == ClearCopy::Classic && kind == BlockItemRewardManager::Item) {
    flight.kind = kind;
    // Rotate items fly to the screen's rotate button.
    if (!make(ItemRotateTemplate, ExportedWidget(StarTargetScreen(), ExportUI::PLAYPAGE_ROTATE_BTN)))
      RotateCounterCatchUp();
  } else if (copy == ClearCopy::Puzzle && kind == BlockItemRewardManager::Flower) {
    flight.kind = kind;
    scene::Node* goal = ExportedWidget(UIType::PuzzleBlockBoard, ExportUI::PLAYPAGE_PUZZLE_ICON);
    // Without a flower template no collect event is sent, as in PlayFlowerEffect; with one but no
    // goal to fly to, the event goes out at once.
    if (ItemFlowerTemplate && !make(ItemFlowerTemplate, goal)) EventBus::Call(GameEventDef::PUZZLE_COLLECT_ITEM);
  }
  return flight;
}

// Starts a prepared flight from its cell. An empty view means that the item was settled earlier or
// has already been launched, so there is nothing left to do.
void BoardPanel::LaunchFlight(PaidFlight& flight, const ClearedCell& cell) {
  scene::Node* view = flight.view.Get();
  scene::Node* target = flight.target.Get();
  if (!view) return;
  if (!target) {
    // The counter went while the view waited for its step.
    EndUnflown(flight);
    return;
  }
  const glm::vec2 at = GetBlockWorldPosition(cell.row, cell.column);
  if (flight.kind == BlockItemRewardManager::Star)
    LaunchStar(*view, at, *target, std::move(flight.arrival), false);
  else if (flight.kind == BlockItemRewardManager::Item)
    LaunchRotateItem(*view, at, *target);
  else if (flight.kind == BlockItemRewardManager::Flower)
    LaunchFlower(*view, at, *target, nullptr);
  // From here the flight's own sequence removes the view. Letting go of it keeps a later
  // EndUnflown from destroying it in mid-air and counting the item twice.
  flight.view.Reset();
}

// Settles an item whose view was made but will not fly: the view goes, and the star, rotate or
// flower count catches up at once. Calling it again does nothing, since the view is reset.
void BoardPanel::EndUnflown(PaidFlight& flight) {
  scene::Node* view = flight.view.Get();
  if (!view) return;
  view->Destroy();
  flight.view.Reset();
  if (flight.kind == BlockItemRewardManager::Star && flight.arrival) flight.arrival();
  if (flight.kind == BlockItemRewardManager::Item) RotateCounterCatchUp();
  if (flight.kind == BlockItemRewardManager::Flower) EventBus::Call(GameEventDef::PUZZLE_COLLECT_ITEM);
}

void BoardPanel::LaunchRotateItem(scene::Node& item, glm::vec2 world, scene::Node& target) {
  scene::Node* parent = item.Parent();
  item.SetActive(true);
  item.SetPosition(parent->WorldToLocal(world));
  // The first child, if there is one, stays hidden during the flight and is switched on at
  // landing.
  scene::Node* trail = item.ChildCount() > 0 ? item.Child(0) : nullptr;
  if (trail) trail->SetActive(false);
  scene::Ref<scene::Node> flying(&item), trailRef(trail);
  auto s = anim::MakeSequence();
  // The item lands at 0.5 + 0.8 = 1.3 seconds, and at 2.3 the counter catches up and the item is
  // removed.
  s->AppendInterval(ITEM_WAIT)
      .Append(anim::MoveTo(item, parent->WorldToLocal(target.WorldPosition()), ITEM_FLIGHT))
      .AppendCallback([trailRef] {
        if (scene::Node* t = trailRef.Get()) t->SetActive(true);
      })
      .AppendInterval(ITEM_LINGER)
      .AppendCallback([flying] {
        RotateCounterCatchUp();
        if (scene::Node* n = flying.Get()) n->Destroy();
      });
}

// Without a template only the callback runs. With a template but no parent or goal, the collect
// event is sent as well, so the flower still counts.
void BoardPanel::PlayFlowerEffect(glm::vec2 world, scene::Node* parent, std::function<void()> callback) {
  if (!ItemFlowerTemplate) {
    if (callback) callback();
    return;
  }
  scene::Node* target = ExportedWidget(UIType::PuzzleBlockBoard, ExportUI::PLAYPAGE_PUZZLE_ICON);
  if (!parent || !target) {
    if (callback) callback();
    EventBus::Call(GameEventDef::PUZZLE_COLLECT_ITEM);
    return;
  }
  LaunchFlower(*ItemFlowerTemplate->Instantiate(parent), world, *target, std::move(callback));
}

void BoardPanel::LaunchFlower(scene::Node& flower, glm::vec2 world, scene::Node& target,
                              std::function<void()> callback) {
  scene::Node* parent = flower.Parent();
  flower.SetActive(true);
  flower.SetPosition(parent->WorldToLocal(world));
  const glm::vec2 to = parent->WorldToLocal(target.WorldPosition());
  scene::Ref<scene::Node> flying(&flower);
  // Growing, pausing and shrinking take 0.3 + 0.1 + 0.2 = 0.6 seconds. The flight then runs to
  // 1.1, where the collect event is sent, and the fade covers its last tenth from 1.0.
  const float flightAt = FLOWER_GROW + FLOWER_PAUSE + FLOWER_SHRINK;
  auto s = anim::MakeSequence();
  s->Append(
       anim::ScaleTo(flower, {FLOWER_SCALE, FLOWER_SCALE}, FLOWER_GROW)->SetEase(anim::Ease::Linear).shared_from_this())
      .AppendInterval(FLOWER_PAUSE)
      .Append(anim::ScaleTo(flower, {1, 1}, FLOWER_SHRINK)->SetEase(anim::Ease::OutQuint).shared_from_this())
      .Insert(flightAt, anim::MoveTo(flower, to, FLOWER_FLIGHT)->SetEase(anim::Ease::InBack).shared_from_this())
      .Insert(flightAt + FLOWER_FLIGHT - FLOWER_FADE,
              anim::FadeTo(flower, 0, FLOWER_FADE)->SetEase(anim::Ease::InExpo).shared_from_this())
      .InsertCallback(flightAt + FLOWER_FLIGHT, [] { EventBus::Call(GameEventDef::PUZZLE_COLLECT_ITEM); })
      .AppendCallback([flying, callback = std::move(callback)] {
        if (scene::Node* n = flying.Get()) n->Destroy();
        if (callback) callback();
      });
}

void BoardPanel::PlayClearBoardEffect() {
  if (ClearEffectImage* mesh = _clearEffectImage.Get()) mesh->PlayClearBoardEffect();
}

// Shows one celebration at a time: the one on screen goes back to the pool before a new one is
// spawned. With no template or container, onFinish runs at once.
void BoardPanel::PlayPostRecordEffect(std::function<void()> onFinish) {
  if (scene::Node* old = _showingRecordEffect.Get()) ViewPool::Instance().Despawn(*old);
  // Also stops the older timer when nothing new is spawned, since its view no longer matches the
  // one on show.
  _showingRecordEffect.Reset();
  if (!PostRecordEffect || !EffectContainer) {
    if (onFinish) onFinish();
    return;
  }
  scene::Node* view = ViewPool::Instance().Spawn(*PostRecordEffect, EffectContainer.Get());
  _showingRecordEffect = scene::Ref<scene::Node>(view);
  // The timer is not the panel's: a celebration outlives a screen change.
  static TaskGroup timers;
  // The new number marks earlier timers as outdated. If a second celebration starts one second
  // after the first, the first timer wakes at 2.0, sees a newer number and stops; the second ends
  // its own at 3.0.
  timers.Start(PostRecordFinish(_showingRecordEffect, ++postRecordGeneration, std::move(onFinish)));
}

Task BoardPanel::PostRecordFinish(scene::Ref<scene::Node> view, std::uint64_t generation,
                                  std::function<void()> onFinish) {
  co_await RealSeconds(POST_RECORD_TIME);
  // Looked up after the wait, because the panel may have gone or been replaced in the meantime.
  BoardPanel* panel = Instance();
  // A newer celebration replaced this one: it finishes in its place. The pool may have handed the
  // newer one the very same view, so the view alone does not tell them apart.
  if (!panel || !view || generation != postRecordGeneration || panel->_showingRecordEffect.Get() != view.Get())
    co_return;
  ViewPool::Instance().Despawn(*view);
  panel->_showingRecordEffect.Reset();
  if (onFinish) onFinish();
}

}  // namespace tessgrid
