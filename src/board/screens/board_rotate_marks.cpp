/*
 * Shows which pieces can be rotated and plays the hint for a first rotation. The marks are found
 * in OnCreated and moved onto the board's zones and holder at the first enable that finds a board.
 * Slot, holder and mode changes merely raise _needUpdateRotateSlot, and the next Update recomputes
 * the marks from the slot data; drag changes and rotate animations act at once. The hint is
 * started and ended by an event that carries the slot to point at, or null.
 */
#include "board/screens/board_rotate_marks.h"

#include <algorithm>
#include <string>

#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/screens/block_board_base.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_game_services.h"
#include "board/view/draggable.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/tween_component.h"
#include "engine/scene/node.h"
#include "progression/rotate_manager.h"

namespace tessgrid {
namespace {

bool InRotateMode() {
  RotateManager* rotate = RotateManager::Instance();
  return rotate && rotate->InRotateMode();
}

// Where a mark sits on its zone: the zone's top right corner.
constexpr glm::vec2 MARK_CORNER{-18, -18};

}  // namespace

void BoardRotateMarks::OnCreated() {
  scene::Node* root = GetNode();
  auto animations = [](scene::Node* mark) {
    std::vector<anim::TweenComponent*> found;
    if (mark) mark->GetInSubtree(found);
    return std::vector<scene::Ref<anim::TweenComponent>>(found.begin(), found.end());
  };
  for (int i = 0; i < HOLDER_INDEX; ++i) {
    // Node names count from 1 while indices count from 0, so index 0 looks up Zone1. The holder's
    // index, HOLDER_INDEX, comes right after the last zone.
    zoneRotateImg[static_cast<std::size_t>(i)] = scene::Ref<scene::Node>(root->Find("Zone" + std::to_string(i + 1)));
    zoneImgAnis[static_cast<std::size_t>(i)] = animations(zoneRotateImg[static_cast<std::size_t>(i)].Get());
  }
  holderRotateImg = scene::Ref<scene::Node>(root->Find("Holder"));
  holderImgAni = animations(holderRotateImg.Get());
  firstRotateTutorialObj = scene::Ref<scene::Node>(root->Find("Hint"));
  _hand = scene::Ref<scene::Node>(root->Find("Hint/Hand"));
  _caption = scene::Ref<scene::Node>(root->Find("Hint/Caption"));
  for (int i = 0; i < MARKS; ++i)
    if (scene::Node* n = Mark(i)) n->SetActive(false);
  if (scene::Node* hint = firstRotateTutorialObj.Get()) {
    hint->SetActive(false);
    // The hint lies over the piece it points at, so it must let touches through to it.
    hint->SetHittable(false);
  }
  _needUpdateRotateSlot = true;
}

BlockBoardBase* BoardRotateMarks::Board() const {
  scene::Node* parent = GetNode()->Parent();
  return parent ? parent->GetInParents<BlockBoardBase>() : nullptr;
}

// Moves the marks once. Without a board _placed stays false, so the next OnEnabled tries again.
void BoardRotateMarks::PlaceMarks() {
  if (_placed) return;
  BlockBoardBase* board = Board();
  if (!board) return;
  // Each mark rides on its zone, so it follows the zone wherever the screen lays it out.
  for (int i = 0; i < MARKS; ++i) {
    scene::Node* mark = Mark(i);
    scene::Node* zone = board->GetZoneOrHolder(i);
    if (!mark || !zone) continue;
    mark->SetParent(zone);
    mark->SetAnchor({1, 1});
    // Set after the new parent and anchor, since the offset is measured from the zone's corner.
    mark->SetPosition(MARK_CORNER);
    mark->SetHittable(false);
  }
  _placed = true;
}

void BoardRotateMarks::OnEnabled() {
  PlaceMarks();
  Subscribe();
  _needUpdateRotateSlot = true;
}

void BoardRotateMarks::OnDisabled() {
  // A hint that outlived its board would point at nothing and hold the rotate buttons.
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->CancelFirstRotateTutorial();
  // Hidden directly as well, so the hint goes away even if there are no game services to cancel
  // it.
  HideFirstRotateTutorial();
  Unsubscribe();
}

void BoardRotateMarks::OnDestroyed() {
  Unsubscribe();
  if (_handTween) _handTween->Kill();
}

void BoardRotateMarks::Subscribe() {
  // The list doubles as the subscribed flag: the slot connections below are made even without a
  // RotateManager, so it is never empty after a first call.
  if (!_connections.empty()) return;
  if (RotateManager* rotate = RotateManager::Instance())
    _connections.push_back(rotate->AddRotateModeListener([this](bool on) { OnRotateModeChange(on); }));
  // The handler raises a flag instead of redrawing, so several slot changes between two updates
  // cost a single pass.
  _connections.push_back(BlockSlotDataManager::Instance().OnBlockSlotRotateStateChanged.connect(
      [this](BlockSlot*, int) { _needUpdateRotateSlot = true; }));
  _connections.push_back(BlockSlotsManager::SlotsAction().connect([this](bool) { _needUpdateRotateSlot = true; }));
  _connections.push_back(BlockSlotsManager::HolderAction().connect([this] { _needUpdateRotateSlot = true; }));
  _connections.push_back(BoardActionTemp::ActionBlockDragStateUpdate.connect(
      [this](int index, bool onDrag, bool canRotate) { BlockDragStateUpdate(index, onDrag, canRotate); }));
  _connections.push_back(BoardActionTemp::ActionPlaySlotRotateAnim.connect([this](int i) { PlaySlotRotateAnim(i); }));
  EventBus::Register(this, GameEventDef::FirstRotateTutorialState, [this](const std::any& data) {
    // A payload of another type gives a null pointer here and is treated like a null slot, which
    // hides the hint.
    BlockSlot* const* slot = std::any_cast<BlockSlot*>(&data);
    OnFirstRotateTutorialState(slot ? *slot : nullptr);
  });
}

void BoardRotateMarks::Unsubscribe() {
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  EventBus::Unregister(this);
}

void BoardRotateMarks::Update(float) {
  if (_needUpdateRotateSlot) UpdateRotateSlot();
}

// ---- marks

void BoardRotateMarks::OnRotateModeChange(bool state) {
  _needUpdateRotateSlot = true;
  // Leaving rotate mode also asks the drag manager to reset the blocks' rotation.
  if (!state) DragManager::Instance().ResetAllBlockRotate();
}

void BoardRotateMarks::UpdateRotateSlot() {
  // Cleared before the work, so a change announced during the pass is kept for the next Update.
  _needUpdateRotateSlot = false;
  bool on = InRotateMode();
  auto& slots = BlockSlotDataManager::Instance();
  const auto& dealt = slots.Slots();
  for (int i = 0; i < HOLDER_INDEX; ++i) {
    scene::Node* mark = Mark(i);
    if (!mark) continue;
    // Fewer dealt slots than zones is allowed: the zones left over get a null slot and their marks
    // are hidden.
    BlockSlot* slot = i < static_cast<int>(dealt.size()) ? dealt[static_cast<std::size_t>(i)] : nullptr;
    mark->SetActive(on && slot && slot->CanRotate());
  }
  if (scene::Node* mark = holderRotateImg.Get()) {
    BlockSlot* holder = slots.Holder();
    mark->SetActive(on && holder && holder->CanRotate());
  }
}

void BoardRotateMarks::BlockDragStateUpdate(int slotIndex, bool onDrag, bool canRotate) {
  if (slotIndex < 0 || slotIndex >= MARKS) return;
  // Acts at once instead of waiting for Update, so the mark disappears as the drag starts and can
  // return when it ends.
  if (scene::Node* mark = Mark(slotIndex)) mark->SetActive(canRotate && InRotateMode() && !onDrag);
}

void BoardRotateMarks::PlaySlotRotateAnim(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= MARKS) return;
  // The holder has its own list, because zoneImgAnis is filled only for indices below
  // HOLDER_INDEX.
  const auto& animations = slotIndex == HOLDER_INDEX ? holderImgAni : zoneImgAnis[static_cast<std::size_t>(slotIndex)];
  for (const auto& ref : animations)
    if (anim::TweenComponent* t = ref.Get(); t && t->Get()) t->Get()->Restart(true);
}

scene::Node* BoardRotateMarks::Mark(int index) const {
  if (index == HOLDER_INDEX) return holderRotateImg.Get();
  return index >= 0 && index < HOLDER_INDEX ? zoneRotateImg[static_cast<std::size_t>(index)].Get() : nullptr;
}

bool BoardRotateMarks::MarkShown(int index) const {
  // Asks about the whole hierarchy, so a mark switched on under a hidden board does not count as
  // shown.
  scene::Node* mark = Mark(index);
  return mark && mark->ActiveInHierarchy();
}

// ---- the first-rotate hint

void BoardRotateMarks::OnFirstRotateTutorialState(BlockSlot* slot) {
  if (slot)
    PlayFirstRotateTutorial(slot);
  else
    HideFirstRotateTutorial();
}

void BoardRotateMarks::PlayFirstRotateTutorial(BlockSlot* slot) {
  scene::Node* hint = firstRotateTutorialObj.Get();
  BlockBoardBase* board = Board();
  scene::Node* zone = board ? board->GetZoneOrHolder(slot->SlotIndex) : nullptr;
  if (!hint || !zone) return;
  hint->SetActive(true);
  hint->SetWorldPosition(zone->WorldPosition());
  // The caption stays whole on the screen, whichever piece the hand points at. The hint has only
  // just moved, so the caption is placed in the hint's own units.
  if (scene::Node* caption = _caption.Get()) {
    // The caption's centre is kept half its width plus a margin inside the screen edges, all in
    // world units. On a screen from -5 to 5, with a half width of 2 and a margin of 0.5, the
    // limits are -2.5 and 2.5; a zone at 4 gives a shift of -1.5, so the caption slides left while
    // the hand stays on the piece.
    scene::Node* screen = board->GetNode();
    while (screen->Parent()) screen = screen->Parent();
    scene::Rect area = screen->LocalRect();
    float half = caption->LocalRect().w / 2 / scene::WORLD_UNIT;
    float left = screen->LocalToWorld(area.Min()).x + half + CAPTION_MARGIN;
    float right = screen->LocalToWorld(area.Max()).x - half - CAPTION_MARGIN;
    float x = zone->WorldPosition().x;
    // When the caption is wider than the screen allows, right falls below left, and std::clamp
    // needs its bounds in order. Raising the upper bound to left then pins the caption to the left
    // limit.
    float shift = std::clamp(x, left, std::max(left, right)) - x;
    caption->SetPosition({shift * scene::WORLD_UNIT, caption->Position().y});
  }
  if (scene::Node* hand = _hand.Get()) {
    // The old tween loops without end, so if it were left running when the hint restarts, two
    // tweens would move the same hand.
    if (_handTween) _handTween->Kill();
    hand->SetPosition({0, -HINT_RISE});
    // The hand climbs from HINT_RISE below the piece's centre to the centre itself. Dividing
    // distance by speed gives the duration, so a longer rise keeps the same pace.
    auto tween = anim::OffsetTo(*hand, {0, 0}, HINT_RISE / HINT_SPEED);
    tween->SetLoops(-1, anim::LoopType::Restart).SetEase(anim::Ease::OutQuad);
    _handTween = tween;
  }
}

void BoardRotateMarks::HideFirstRotateTutorial() {
  if (_handTween) _handTween->Kill();
  _handTween.reset();
  if (scene::Node* hint = firstRotateTutorialObj.Get()) hint->SetActive(false);
}

bool BoardRotateMarks::HintShown() const {
  scene::Node* hint = firstRotateTutorialObj.Get();
  return hint && hint->ActiveInHierarchy();
}

}  // namespace tessgrid
