/*
 * Takes one piece view through press, turn, carry and drop, and keeps the list and pool of such
 * views. Pointer events move `_dragState` from None to ClickDown, and from there a hold or a move
 * leads to the carry while a tap leads to Rotate. During the carry each move places the view, then
 * refreshes the board shadow and the line hints; the release settles it on the board, in the
 * holder or back in its zone. DragManager links the views: while one is busy the others refuse
 * input. A view from GetBlock has to go through Init, which binds its slot, before it can be
 * played, and it goes back through ReturnBlock.
 */
#include "board/view/draggable.h"

#include <fmt/core.h>

#include <algorithm>

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_effect_views.h"
#include "board/view/board_game_services.h"
#include "board/view/board_panel.h"
#include "core/audio/audio_system.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/message_broker.h"
#include "data/resources/resource_manager.h"
#include "data/save/game_info.h"
#include "engine/anim/tween_component.h"
#include "engine/context.h"
#include "engine/layout/layout_library.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "experiments/game_ab_test.h"
#include "services/ads/game_ad_manager.h"
#include "services/screen_helper.h"

namespace tessgrid {

namespace {
constexpr const char* EventBeginDrag = "EventBeginDrag";
constexpr const char* EventEndDrag = "EventEndDrag";
constexpr int ITEM_ROTATE = 1, ITEM_STAR = 2;
// Both ends are included; PaintMarker asks `elementLooks` for the pictures of these kinds first.
constexpr int ELEMENT_FIRST = 5, ELEMENT_LAST = 7;

bool PlayingTutorial() {
  return BoardContext::Get().playingTutorial;
}

bool ShowingFirstRotateHint() {
  IBoardGameServices* game = IBoardGameServices::Get();
  return game && game->IsShowingFirstRotateTutorial();
}

// Keeps component order, so TweenOf gets the first match. A null node gives an empty list, which
// lets callers pass the result of a failed Find.
std::vector<scene::Ref<anim::TweenComponent>> TweensOf(scene::Node* node, std::string_view id) {
  std::vector<scene::Ref<anim::TweenComponent>> out;
  if (!node) return out;
  for (std::size_t i = 0; i < node->ComponentCount(); ++i)
    if (auto* t = dynamic_cast<anim::TweenComponent*>(node->ComponentAt(i)); t && t->Id() == id) out.emplace_back(t);
  return out;
}

scene::Ref<anim::TweenComponent> TweenOf(scene::Node* node, std::string_view id) {
  auto all = TweensOf(node, id);
  return all.empty() ? scene::Ref<anim::TweenComponent>{} : all.front();
}

// The component's tween, made again if something killed it.
anim::ValueTween* Live(const scene::Ref<anim::TweenComponent>& t) {
  if (!t) return nullptr;
  if (!t->Get() || t->Get()->IsKilled()) t->Rebuild();
  return t->Get().get();
}

// A view from its layout by resource path; where no resource path can be read (a board made in
// a test), from the template the layout names.
scene::Node* MakeView(const std::string& path, const char* templateName, const scene::Attributes& params,
                      scene::Node* parent) {
  // `params` counts only for the template below; the resource path gets just the path and the
  // parent. A load that yields nothing also falls through to the template.
  if (ResourceManager* rm = ResourceManager::Instance())
    if (scene::Node* view = rm->LoadViewAndCreate(path, parent)) return view;
  layout::LayoutResult made = layout::LayoutLibrary::Get().FromTemplate(templateName, params);
  if (!made) {
    log::Error("no view at {}: {}", path, made.error);
    return nullptr;
  }
  return parent->AddChild(std::move(made.root));
}

}  // namespace

// Two separate conditions: the view itself accepts clicks, and no other view in the manager's list
// is busy.
bool EngineObjectExtension::CanDrag(const Draggable& view) {
  return view.IsClickable() && DragManager::Instance().CanDrag(&view);
}

// ---- set-up

void Draggable::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  blockShape.blockType = a.Int("blockType", blockShape.blockType);
  // The current value is the fallback, so an attribute the markup lacks leaves the field as it
  // was.
  auto sprite = [&a](const char* key, std::string& into) { into = a.String(key, into); };
  sprite("canPutSprite", look.canPutSprite);
  sprite("cantPutSprite", look.cantPutSprite);
  sprite("blockNormalSprite", look.blockNormalSprite);
  sprite("blockHintSprite", look.blockHintSprite);
  sprite("canPutItemStarSprite", look.canPutItemStarSprite);
  sprite("cantPutItemStarSprite", look.cantPutItemStarSprite);
  sprite("itemStarHintSprite", look.itemStarHintSprite);
  sprite("canPutItemSprite", look.canPutItemSprite);
  sprite("cantPutItemSprite", look.cantPutItemSprite);
  sprite("itemHintSprite", look.itemHintSprite);
  look.press2DragDuration = a.Float("press2DragDuration", look.press2DragDuration);
  CanPutManually = a.Bool("CanPutManually", CanPutManually);
}

void Draggable::OnCreated() {
  BindTemplate();
}

// Finds the named nodes and tweens, then builds the cells. `blockImage` ends up parallel to the
// shape's holders, and the hint vectors and `_itemCell` index both by the same number.
void Draggable::BindTemplate() {
  scene::Node* node = GetNode();
  tweenView = scene::Ref<scene::Node>(node->Find("Tween"));
  rotateView = scene::Ref<scene::Node>(tweenView ? tweenView->Find("Rotate") : nullptr);
  // A missing Tween node ends here too, since Rotate is looked up inside it. The view is then left
  // without cells.
  if (!rotateView) {
    log::Error("piece view {}: the layout lacks Tween/Rotate", node->Path());
    return;
  }
  _tweenAnimation = TweensOf(tweenView.Get(), "lift");
  _backTween = TweenOf(node, "back");
  _rotateTween = TweenOf(rotateView.Get(), "rotate");
  bornTween = TweenOf(rotateView.Get(), "born");
  if (_rotateTween) _rotateDuration = _rotateTween->Length();
  blockShape.Build(BlockDataManager::Instance().GetBlockById(blockShape.blockType), *rotateView);
  blockImage.clear();
  for (const auto& holder : blockShape.Holders()) {
    // A layout may bring its own picture for a cell; otherwise a cell-sized one is made that
    // raycasts pass by.
    scene::Node* cell = holder->Find("Image");
    if (!cell) {
      cell = holder->CreateChild("Image");
      cell->SetSize({BlockShape::CELL, BlockShape::CELL});
      auto* image = cell->Add<widgets::Image>();
      image->SetRaycastTarget(false);
    }
    // An entry is added even when the node has no Image, so the indices stay in step with the
    // holders. That is why the loops over `blockImage` test each entry.
    blockImage.emplace_back(cell->Get<widgets::Image>());
  }
  // A copied view keeps its copied marker.
  if (_itemCell >= 0 && _itemCell < static_cast<int>(blockShape.Holders().size()))
    if (scene::Node* marker = blockShape.Holders()[_itemCell]->Find("Item"))
      rotate = scene::Ref<widgets::Image>(marker->Get<widgets::Image>());
  ClearHint();
}

// Binds the view to its slot and its surroundings. The slot must be set before CreateBlockItem and
// ProcessBlockState, which read it.
void Draggable::Init(scene::Node* container, scene::Node* zone, scene::Node* holder, scene::Node* board,
                     BlockSlot* slot) {
  _container = scene::Ref<scene::Node>(container);
  _zone = scene::Ref<scene::Node>(zone);
  _holder = scene::Ref<scene::Node>(holder);
  _boardPanel = scene::Ref<scene::Node>(board);
  _blockSlot = slot;
  _clickable = true;
  // This runs before the callback is replaced, so a listener from an earlier binding still hears
  // this None. A new listener has to be set after Init.
  SetState(DragState::None);
  onDragStateChanged = [](DragState) {};
  _blockId = slot ? slot->BlockId() : 0;
  CreateBlockItem();
  ProcessBlockState();
}

void Draggable::OnSpawn() {
  _isActive = true;
  _onlyRotateValid = _onlyDragValid = false;
  canPutToHolder = true;
  moveHolderOnly = false;
  // A view a result screen copied is no longer in play; a fresh one is.
  _canInteract = true;
  // PlayBornAnim starts from scale 0, so a view taken back in the middle of it could otherwise
  // come out invisible.
  if (scene::Node* target = rotateView.Get()) target->SetScale({1, 1});
}

void Draggable::OnDeSpawn() {
  _isActive = false;
  _onlyDragValid = _onlyRotateValid = false;
  ClearRotateItem();
  if (scene::Node* target = rotateView.Get()) target->SetScale({1, 1});
}

// ---- the item marker

scene::Node* Draggable::ItemMarker() const {
  return rotate ? rotate->GetNode() : nullptr;
}

// Leaves the "no marker" state: -1 in `_itemCell` is what PaintCells and BindTemplate test for.
void Draggable::ClearRotateItem() {
  if (scene::Node* marker = ItemMarker()) marker->Destroy();
  rotate = {};
  _itemCell = -1;
  _gridItem = 0;
  _ice = false;
}

// Picks at most one item for the slot's piece, finds the cell it lies on and hangs the marker on
// that cell's holder. The old marker goes in every case, also when there is no new item.
void Draggable::CreateBlockItem() {
  _ice = false;
  if (!_blockSlot) {
    ClearRotateItem();
    return;
  }
  const ItemResult& items = BlockItemRewardManager::Instance().GetSlot(_blockSlot);
  // A piece carries one marker: the first item of the first kind it has.
  const PointData* entry = nullptr;
  int kind = 0;
  if (items.Exists) {
    // The order of the calls below is the priority, since a found entry stops the later ones. With
    // both star and ice items present, the star is taken and `kind` is 2. A negative `k` takes the
    // kind from the item itself.
    auto first = [&](const std::optional<std::vector<PointData>>& list, int k) {
      if (entry || !list || list->empty()) return;
      entry = &list->front();
      kind = k < 0 ? entry->item : k;
    };
    first(items.Data, ITEM_ROTATE);
    first(items.StarData, ITEM_STAR);
    first(items.GameItemData, -1);
    // Kind 0 makes PaintMarker use the plain cell sprites.
    first(items.IceData, 0);
  }
  ClearRotateItem();
  if (!entry) return;
  // The rules hand the point out for the piece as it is turned now: x the column, y the row.
  int cell = -1;
  for (std::size_t i = 0; i < blockShape.offsetList.size(); ++i) {
    const glm::vec2& o = blockShape.offsetList[i];
    // Float offsets are compared with whole coordinates, so a difference below one cell passes. A
    // difference of exactly 1 does not, so with whole offsets a neighbouring cell is never taken.
    if (std::abs(o.x - static_cast<float>(entry->x)) < 1 && std::abs(o.y - static_cast<float>(entry->y)) < 1) {
      cell = static_cast<int>(i);
      break;
    }
  }
  // A point that lies on no cell of the piece leaves it without a marker.
  if (cell < 0) return;
  scene::Node* holder = blockShape.Holders()[cell].Get();
  scene::Node* marker = MakeView(ITEM_PATH, ITEM_TEMPLATE, {}, holder);
  if (!marker) return;
  marker->SetName("Item");
  rotate = scene::Ref<widgets::Image>(marker->Get<widgets::Image>());
  _itemCell = cell;
  _gridItem = kind;
  _ice = entry->layer > 0;
  if (_ice) {
    // An icy item wears its ice over the marker, at its layer.
    ResourceManager* rm = ResourceManager::Instance();
    scene::Node* ice = rm ? rm->CreateIceItem(marker) : nullptr;
    if (IceView* view = ice ? ice->Get<IceView>() : nullptr) view->SetLevel(entry->layer);
  }
  // The cells got their gap when the carry began; a marker made later starts at full size and
  // needs it too.
  if (_dragState >= DragState::BeginDrag && _dragState <= DragState::EndDrag) AddBlockGap();
}

// ---- the look

void Draggable::PaintMarker(bool lit) {
  if (!rotate) return;
  const Look& l = look;
  std::string_view sprite;
  if (_gridItem == 0) {
    sprite = _canPut ? l.canPutSprite : l.cantPutSprite;
  } else if (_gridItem >= ELEMENT_FIRST && _gridItem <= ELEMENT_LAST) {
    auto [can, cant] = elementLooks ? elementLooks(_gridItem) : std::pair<const char*, const char*>{};
    // An element without a "can't put" picture keeps its normal one. With neither picture, or no
    // `elementLooks` set, the plain cell sprites are used.
    const char* chosen = _canPut ? can : (cant ? cant : can);
    if (chosen)
      sprite = chosen;
    else
      sprite = _canPut ? l.canPutSprite : l.cantPutSprite;
  } else if (_gridItem == ITEM_ROTATE) {
    // A rotate item keeps its own look, as it does once on the board.
    sprite = !_canPut ? l.cantPutItemSprite : lit ? l.itemHintSprite : l.canPutItemSprite;
  } else {
    sprite = !_canPut ? l.cantPutItemStarSprite : lit ? l.itemStarHintSprite : l.canPutItemStarSprite;
  }
  rotate->SetSprite(sprite);
}

// Without hints every cell shows whether the piece can be put down. With hints the cells show only
// hint or normal, and a cell past the end of the vector counts as not hinted.
void Draggable::PaintCells(const std::vector<bool>* hints) {
  for (std::size_t i = 0; i < blockImage.size(); ++i) {
    if (!blockImage[i]) continue;
    if (!hints)
      blockImage[i]->SetSprite(_canPut ? look.canPutSprite : look.cantPutSprite);
    else
      blockImage[i]->SetSprite(i < hints->size() && (*hints)[i] ? look.blockHintSprite : look.blockNormalSprite);
  }
  // The marker lights up only when its own cell is among the hinted ones.
  const bool lit = hints && _itemCell >= 0 && static_cast<std::size_t>(_itemCell) < hints->size() &&
                   (*hints)[static_cast<std::size_t>(_itemCell)];
  PaintMarker(lit);
}

// Asks the rules again whether the piece fits anywhere, then repaints. `CanPutManually` wins over
// a count of 0.
void Draggable::ProcessBlockState() {
  _canPut = CanPutManually || GetPossibleCount() > 0;
  PaintCells(nullptr);
}

void Draggable::SetClearHint(const std::vector<bool>& hints) {
  _canPut = CanPutManually || GetPossibleCount() > 0;
  PaintCells(&hints);
}

// Repaints from the last known `_canPut` without asking the rules; after a change of the board
// ProcessBlockState is the one to call.
void Draggable::ClearHint() {
  PaintCells(nullptr);
}

void Draggable::DisplayCanPut() {
  for (const auto& image : blockImage)
    if (image) image->SetSprite(look.canPutSprite);
  // PaintMarker reads `_canPut`, so it is set just for this call and put back. The next repaint
  // then shows the real answer again.
  const bool was = _canPut;
  _canPut = true;
  PaintMarker(false);
  _canPut = was;
}

// Shrinks the pictures and not their holders, so the gaps appear while the cells keep their
// places. The marker hangs on the holder beside the picture and has to be scaled on its own.
void Draggable::AddBlockGap() {
  for (const auto& image : blockImage)
    if (image) image->GetNode()->SetScale({GAP_SCALE, GAP_SCALE});
  if (scene::Node* marker = ItemMarker()) marker->SetScale({GAP_SCALE, GAP_SCALE});
}

void Draggable::RemoveBlockGap() {
  for (const auto& image : blockImage)
    if (image) image->GetNode()->SetScale({1, 1});
  if (scene::Node* marker = ItemMarker()) marker->SetScale({1, 1});
}

void Draggable::PlayBornAnim(float delay) {
  scene::Node* target = rotateView.Get();
  if (!target) return;
  anim::ValueTween* born = Live(bornTween);
  // A run still in progress is stopped first, or it could write over the zero scale set next. That
  // zero keeps the piece unseen during the delay; with no tween the piece goes straight to full
  // size.
  if (born) born->Pause();
  target->SetScale({0, 0});
  if (born) {
    born->SetDelay(delay);
    born->Restart(true);
  } else {
    target->SetScale({1, 1});
  }
  ClearHint();
}

// ---- binding and reset

void Draggable::Clear() {
  RewindTween(true);
  // The flight home has to stop before ClearDragEnd puts the view at zero, or it would go on
  // moving it.
  if (anim::ValueTween* back = Live(_backTween)) back->Pause();
  ClearDragEnd(true);
  _isInClick = false;
  _pressPending = false;
  SetState(DragState::None);
  // This reaches beyond the look: with a slot bound, the rules are told to reset its piece as
  // well.
  ResetRotate();
  for (const auto& image : blockImage)
    if (image) image->SetSprite(look.canPutSprite);
  ClearHint();
  RemoveBlockGap();
  // A lesson may have limited what this view allows; the next game gets a view that allows all.
  _onlyDragValid = _onlyRotateValid = moveHolderOnly = false;
  canPutToHolder = _canInteract = true;
}

// Touches only the press flag and the state; position, tweens and order stay as they are.
void Draggable::ResetState() {
  _isInClick = false;
  SetState(DragState::None);
}

// Drag-only and rotate-only exclude each other: switching one on switches the other off, while
// switching one off leaves the other alone.
void Draggable::SetDragOnly(bool on) {
  _onlyDragValid = on;
  if (on) _onlyRotateValid = false;
}

void Draggable::SetRotateOnly(bool on) {
  _onlyRotateValid = on;
  if (on) _onlyDragValid = false;
}

// The new parent also becomes the zone, and the view takes its size and sits at its origin.
void Draggable::SetParent(scene::Node* rect) {
  if (!rect) return;
  GetNode()->SetParent(rect);
  GetNode()->SetPosition({0, 0});
  GetNode()->SetSize(rect->Size());
  _zone = scene::Ref<scene::Node>(rect);
}

bool Draggable::FillBoard(int row, int column) {
  return _blockSlot && BlockSlotHandler::Instance().SlotFillAt(_blockSlot, row, column);
}

bool Draggable::CanFill(int row, int column) {
  return _blockSlot && BlockSlotHandler::Instance().SlotCanFillAt(_blockSlot, row, column);
}

// A missing or empty slot counts as 0 places, so such a piece is painted as one that can't be put
// down unless `CanPutManually` is set.
int Draggable::GetPossibleCount() const {
  if (!_blockSlot || _blockSlot->IsEmpty()) return 0;
  return BlockDataManager::Instance().GetPossibleCount(_blockSlot->BlockId());
}

// `Env::Draging` changes only at BeginDrag and EndDrag, so a path that ends a carry without
// EndDrag must clear it itself, as CancelDrag does. The callback runs on every call, even when the
// state stays the same, as during each TickDrag.
void Draggable::SetState(DragState state) {
  _dragState = state;
  if (state == DragState::BeginDrag) Env::Draging = true;
  if (state == DragState::EndDrag) Env::Draging = false;
  if (onDragStateChanged) onDragStateChanged(state);
}

// ---- input

unsigned Draggable::PointerKinds() const {
  return input::POINTER_DOWN | input::POINTER_UP | input::POINTER_BEGIN_DRAG | input::POINTER_DRAG |
         input::POINTER_END_DRAG;
}

void Draggable::OnPointerDown(input::PointerEvent& e) {
  if (!EngineObjectExtension::CanDrag(*this) || _dragState != DragState::None || !_canInteract) return;
  // Sent at the press, before it is known whether this becomes a tap or a carry.
  EventBus::Call(EventBeginDrag, this);
  _isInClick = true;
  SetState(DragState::ClickDown);
  // A piece that can't be turned has no tap to wait for and is lifted at once.
  if (_onlyDragValid || !BoardContext::Get().InRotateMode() || !_blockSlot || !_blockSlot->CanRotate()) {
    EnterDrag(e.position);
    return;
  }
  // A tap could turn the piece: it lifts only when held a moment or moved.
  _pressPending = true;
  _pressScreen = e.position;
  // With a duration of 0.2 and a press at game time 10.0, Update lifts the piece in the first
  // frame later than 10.2, unless a move or the release comes first.
  _press2DragTime = Context::Get().clock.gameTime + look.press2DragDuration;
}

void Draggable::Update(float) {
  if (!_isActive) return;
  double now = Context::Get().clock.gameTime;
  // The end of a turn is timed here and does not depend on the tween reporting back.
  if (_dragState == DragState::Rotate && now > _rotateEndTime) ExitRotate();
  if (_dragState == DragState::ClickDown && _pressPending && now > _press2DragTime) {
    // Cleared before EnterDrag, which may refuse the lift in rotate-only mode; otherwise it would
    // be tried again every frame.
    _pressPending = false;
    EnterDrag(_pressScreen);
  }
}

// Moving the pointer lifts the piece without waiting for the hold time. If the hold has already
// lifted it, the state is OnDrag and this does nothing.
void Draggable::OnBeginDrag(input::PointerEvent& e) {
  if (_dragState == DragState::ClickDown) {
    _pressPending = false;
    EnterDrag(e.position);
  }
}

void Draggable::OnDrag(input::PointerEvent& e) {
  if (_dragState == DragState::OnDrag) TickDrag(e.position);
}

void Draggable::OnPointerUp(input::PointerEvent&) {
  if (_dragState == DragState::OnDrag) {
    // ExitDrag settles the piece first; OnClickUp then tells the listeners and takes down the
    // placement tips.
    ExitDrag();
    OnClickUp();
  } else if (_dragState == DragState::ClickDown) {
    // A press that never lifted the piece is a tap: it turns the piece when a turn is allowed.
    if (CanTurn())
      EnterRotate();
    else
      SetState(DragState::None);
  }
  _isInClick = false;
  _pressPending = false;
}

// ---- turning

bool Draggable::CanTurn() const {
  const BoardContext& board = BoardContext::Get();
  // The item count is checked here but not at the press. A piece with too few items therefore
  // still waits for the hold, and a tap on it just returns to None.
  return !_onlyDragValid && board.InRotateMode() && board.IsItemEnoughToRotate() && _blockSlot &&
         _blockSlot->CanRotate();
}

void Draggable::EnterRotate() {
  SetState(DragState::Rotate);
  // Update calls ExitRotate once this time has passed, so a view without a rotate tween finishes
  // its turn too.
  _rotateEndTime = Context::Get().clock.gameTime + _rotateDuration;
  if (anim::ValueTween* turn = Live(_rotateTween)) turn->Restart(true);
  BoardActionTemp::ActionPlaySlotRotateAnim(_blockSlot ? _blockSlot->SlotIndex : 0);
  // The player has found out how to turn a piece: the first-rotate hint is done for good.
  if (ShowingFirstRotateHint()) IBoardGameServices::Get()->StopFirstRotateTutorial();
}

void Draggable::StopRotateLook() {
  if (anim::ValueTween* turn = Live(_rotateTween)) turn->Rewind();
  // The angle is set directly as well, for a view that has no rotate tween.
  if (scene::Node* target = rotateView.Get()) target->SetRotation(0);
}

// The state and the look are settled before the rules are called, so this view is already at rest
// when the view of the turned piece takes over.
void Draggable::ExitRotate() {
  SetState(DragState::None);
  StopRotateLook();
  // The rules turn the slot's piece; the screen then shows a view of the turned piece.
  if (_blockSlot) BlockSlotHandler::Instance().RotateBlock(_blockSlot);
}

// Like ExitRotate, but the rules put the slot's piece back instead of turning it on.
void Draggable::ResetRotate() {
  _isInClick = false;
  StopRotateLook();
  SetState(DragState::None);
  if (_blockSlot) BlockSlotHandler::Instance().ResetBlock(_blockSlot);
}

// ---- carrying

glm::vec2 Draggable::ZoneLocal(glm::vec2 screen) const {
  // The offset that puts the view's pivot under the screen point.
  scene::Node* node = GetNode();
  scene::Node* parent = node->Parent();
  if (!parent) return node->Position();
  glm::vec2 pivotScreen = node->LocalToScreen({0, 0});
  // Both points are taken into the parent's space and only their difference is added. With the
  // position at (10, 0), the pivot at (110, 50) and the finger at (130, 90) there, the result is
  // (30, 40).
  return node->Position() + (parent->ScreenToLocal(screen) - parent->ScreenToLocal(pivotScreen));
}

void Draggable::PlayLiftTweens(bool forward) {
  for (const auto& t : _tweenAnimation)
    if (anim::ValueTween* tween = Live(t)) {
      if (forward)
        tween->PlayForward();
      else
        tween->PlayBackward();
    }
}

// Unless forced, the lift is left alone from BeginDrag on, so a carried piece does not drop back
// to its resting size.
void Draggable::RewindTween(bool force) {
  if (!force && _dragState >= DragState::BeginDrag) return;
  for (const auto& t : _tweenAnimation)
    if (anim::ValueTween* tween = Live(t)) tween->Rewind();
}

void Draggable::EnterDrag(glm::vec2 screen) {
  // A lesson that only turns pieces keeps the piece down; letting go may still turn it. The
  // first-rotate hint does not: it points at a piece, and never holds the others back.
  if (_onlyRotateValid) return;
  // The order matters: PlayDragTween records the lift position that StartDrag restores and
  // TickDrag measures from.
  PlayDragTween(screen);
  StartDrag();
  SetState(DragState::OnDrag);
  if (_blockSlot) BoardActionTemp::ActionBlockDragStateUpdate(_blockSlot->SlotIndex, true, _blockSlot->CanRotate());
  // Shows the shadow and the hints at once, without waiting for the first move.
  ProcessOnDrag();
}

void Draggable::PlayDragTween(glm::vec2 screen) {
  scene::Node* node = GetNode();
  // The lift: the piece jumps under the finger and grows to the board's size above it.
  SetState(DragState::ClickDown);
  _isInClick = true;
  PlayLiftTweens(true);
  node->SetPosition(ZoneLocal(screen));
  // Taken after the jump to the finger, so the extra travel in TickDrag starts from zero.
  _lastClickDownPos = node->Position();
  // A piece caught while still flying home would otherwise be pulled away from the finger.
  if (anim::ValueTween* back = Live(_backTween)) back->Pause();
  // A piece that fits nowhere brings up the tip; one that fits may have its single place shown. A
  // view limited to the holder gets neither.
  if (!moveHolderOnly && _blockSlot && !BlockDataManager::Instance().IsPossibleFill(_blockSlot->BlockId()))
    BoardActionTemp::ActionShowCannotPutTips(true);
  else if (!moveHolderOnly && _blockSlot && !GameABTest::IsRemoveFillHint())
    ShowOnlyPlacement();
  try {
    OnDraggableClickDown(this);
  } catch (...) {
    // A listener's failure does not stop the lift.
  }
  // Above its sibling zones, and above the board's raised parts.
  node->SetOrder(DRAG_ORDER);
}

void Draggable::StartDrag() {
  SetState(DragState::BeginDrag);
  scene::Node* node = GetNode();
  // A click-down listener may have moved the view; the carry starts from the recorded place.
  if (node->Position() != _lastClickDownPos) node->SetPosition(_lastClickDownPos);
  // No cached cell is left from an earlier carry, so the first refresh always does its work.
  _cachedClearHintRow = _cachedClearHintColumn = -1;
  if (_blockSlot) {
    const auto& blocks = BlockDataManager::Instance();
    int id = _blockSlot->BlockId();
    DropInfo::Instance().NewDrag(id, blocks.GetPossibleCount(id), blocks.GetPossibleClearCount(id),
                                 _blockSlot->InHolder());
  }
  AddBlockGap();
  MessageBroker::Publish(BeginDragEvent{{this}});
}

void Draggable::ShowOnlyPlacement() {
  // A piece with one place left on the board shows that place while it is held.
  BoardPanel* panel = BoardPanel::Instance();
  const auto& blocks = BlockDataManager::Instance();
  const auto& spots = blocks.GetPossible(_blockSlot->BlockId());
  if (!panel || spots.size() != 1) return;
  // A spot keeps the row in x and the column in y. Spot (3, 4) with offsets (0, 0) and (0, 1)
  // gives the cells (3, 4) and (3, 5).
  std::vector<glm::ivec2> cells;
  for (const auto& [row, column] : blocks.GetBlockById(_blockSlot->BlockId()).Offsets())
    cells.emplace_back(spots[0].x + row, spots[0].y + column);
  panel->ShowOnlyPossible(cells);
}

// Scales the banner from device height to scene height: a banner of 100 on a device 2000 high is
// 50 in a scene 1000 high. The result is 0 when something needed is missing, and that turns off
// the banner check in TickDrag.
int Draggable::CalculateBannerHeight() const {
  GameAdManager* ads = GameAdManager::Instance();
  const scene::Scene* scene = GetNode()->GetScene();
  if (!ads || !scene || ScreenHelper::DeviceHeight <= 0) return 0;
  return static_cast<int>(ads->GetBannerHeight() * static_cast<float>(scene->ScreenSize().y) /
                          static_cast<float>(ScreenHelper::DeviceHeight));
}

void Draggable::TickDrag(glm::vec2 screen) {
  SetState(DragState::OnDrag);
  scene::Node* node = GetNode();
  glm::vec2 p = ZoneLocal(screen);
  // The piece runs ahead of the finger by a share of the way travelled since the lift. With a
  // multiple of 0.5 and limits that allow it, a finger 40 to the right puts the piece 60 to the
  // right. `OffsetLimit` holds the least and greatest x, then the least and greatest y.
  glm::vec2 delta = p - _lastClickDownPos;
  delta.x = std::clamp(delta.x, OffsetLimit.x, OffsetLimit.y);
  delta.y = std::clamp(delta.y, OffsetLimit.z, OffsetLimit.w);
  delta *= OffsetMultiple;
  glm::vec2 newPos = p + delta;
  // Read before the move, because the banner check may have to go back to it.
  const float keptY = node->Position().y;
  // Move first, then show the shadow for where the piece now is: it lands where its shadow is.
  if (glm::length(newPos - node->Position()) >= MIN_STEP) {
    node->SetPosition(newPos);
    // The piece never sinks under the banner: at its edge it only follows sideways.
    if (const int banner = CalculateBannerHeight(); banner > 0 && blockShape.Anchor && GetNode()->GetScene()) {
      const scene::Node& anchor = *blockShape.Anchor;
      const glm::vec2 top = anchor.LocalToScreen({0, anchor.Size().y / 2});
      const glm::vec2 bottom = anchor.LocalToScreen({0, -anchor.Size().y / 2});
      const float cell = std::abs(bottom.y - top.y);
      // Screen y grows downwards, and the anchor counts as the centre of the top row. With the
      // anchor at 800, cells of 50 and a height of 3, the lower edge is 800 + 50 * 2.5 = 925. On a
      // screen of 1000 that leaves 75, so a banner of 100 holds the piece at its old height.
      const float lowest = AnchorScreenPoint().y + cell * (static_cast<float>(blockShape.Height()) - 0.5f);
      const float screenHeight = static_cast<float>(GetNode()->GetScene()->ScreenSize().y);
      if (screenHeight - lowest < static_cast<float>(banner)) node->SetPosition({newPos.x, keptY});
    }
  }
  // Runs even when the step was too small to move the piece.
  ProcessOnDrag();
}

void Draggable::ProcessOnDrag() {
  BoardPanel* panel = BoardPanel::Instance();
  if (!panel || !_blockSlot) return;
  glm::vec2 a = AnchorScreenPoint();
  scene::Node* board = _boardPanel.Get();
  bool shadow = false;
  // The shadow needs at least two possible places; a single one may already be marked by
  // ShowOnlyPlacement.
  if (GetPossibleCount() >= 2 && board && board->ContainsScreenPoint(a) && panel->ShowBlockShadow(*this, a)) {
    BoardActionTemp::ActionShowCanPutHolder(false);
    BoardActionTemp::ActionShowCannotPutTips(false);
    shadow = true;
  }
  if (!shadow) {
    if (!PlayingTutorial()) {
      scene::Node* holder = _holder.Get();
      // The holder invites the piece only when it is visible, empty and under the piece, and the
      // piece does not come from the holder itself. During the tutorial this prompt is left
      // untouched.
      bool over = holder && holder->ActiveInHierarchy() && BlockSlotDataManager::Instance().IsHolderEmpty() &&
                  blockShape.ElementInRect(*holder) && !_blockSlot->InHolder();
      BoardActionTemp::ActionShowCanPutHolder(over);
    }
    panel->ClearBlockShadow();
  }
  glm::ivec2 cell = panel->ScreenToBlockPosition(a);
  RefreshClearHints(cell.x, cell.y);
}

void Draggable::RefreshClearHints(int row, int column) {
  // The rules are asked again only when the piece reaches another cell. A coordinate of -1 never
  // counts as unchanged, so leaving the board gets through to the hiding below.
  if (row == _cachedClearHintRow && column == _cachedClearHintColumn && row != -1 && column != -1) return;
  _cachedClearHintRow = row;
  _cachedClearHintColumn = column;
  BoardPanel* panel = BoardPanel::Instance();
  if (!panel) return;
  int result = -1;
  if (row >= 0 && column >= 0 && row < GRID_SIZE && column < GRID_SIZE)
    result = BlockSlotHandler::Instance().SlotFillAt(_blockSlot, IntVector2{row, column}, false);
  // Covers both a cell off the grid, where the result stays -1, and a placement that clears
  // nothing.
  if (result <= 0) {
    panel->HideLineClearHint(*this);
    return;
  }
  GameGrid& grid = GameGridDataManager::Instance().Grid();
  panel->ShowLineClearHint(*this, row, column, grid._efLineX, grid._efLineY, grid._efCube);
}

// ---- letting go

void Draggable::ExitDrag() {
  if (_blockSlot) BoardActionTemp::ActionBlockDragStateUpdate(_blockSlot->SlotIndex, false, _blockSlot->CanRotate());
  if (!EngineObjectExtension::CanDrag(*this)) {
    DragManager::Instance().PrintDrag();
    return;
  }
  if (_dragState != DragState::OnDrag) return;
  // Passing through EndDrag is what clears `Env::Draging`; OnDragBlockEnding moves on to None
  // right away.
  SetState(DragState::EndDrag);
  // Keep this view alive through the drop: placing it hands it back to the pool.
  scene::Ref<Draggable> self(this);
  OnDragBlockEnding();
  if (self) MessageBroker::Publish(EndDragEvent{{this}});
}

void Draggable::OnClickUp() {
  if (!EngineObjectExtension::CanDrag(*this)) return;
  _isInClick = false;
  try {
    OnDraggableClickUp(this);
  } catch (...) {
    // A listener's failure does not stop the release.
  }
  ClearClickUp();
}

void Draggable::ClearClickUp() {
  // Only a press that never became a carry is put back here; after a carry, OnDragBlockEnding has
  // already settled the place.
  if (_dragState == DragState::ClickDown) {
    SetState(DragState::None);
    GetNode()->SetPosition({0, 0});
    RewindTween(false);
  }
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearOnlyOnePossibleList();
  BoardActionTemp::ActionShowCannotPutTips(false);
  _isInClick = false;
}

// Decides where the released piece ends: on the board, in the holder, or back in its zone.
void Draggable::OnDragBlockEnding() {
  SetState(DragState::None);
  BoardPanel* panel = BoardPanel::Instance();
  glm::vec2 a = AnchorScreenPoint();
  scene::Node* board = _boardPanel.Get();
  bool onBoard = board && board->ContainsScreenPoint(a);
  bool placed = false;
  scene::Ref<Draggable> self(this);
  // FillBoard stands last because it puts the piece down, so it must run only when the other
  // conditions hold. It gets the same anchor point that the shadow was drawn from, so the piece
  // lands where the shadow showed.
  if (!moveHolderOnly && onBoard && panel && panel->FillBoard(*this, a)) {
    placed = true;
    AudioPlayer::PlayAudio(GameAudioType::DropBoard);
    panel->ClearTutorialBlock();
    BlockManager::Instance().FillBoardSuccess(_blockSlot, this);
    // The board has changed, so every other piece may have gained or lost its places.
    DragManager::Instance().ProcessAllBlockState();
  } else if (!moveHolderOnly && (!canPutToHolder || PlayingTutorial())) {
    BackToZone();
  } else {
    // A view limited to the holder gets here even in the tutorial or with `canPutToHolder` off. If
    // the rules refuse the move, the piece goes home.
    scene::Node* holder = _holder.Get();
    if (holder && blockShape.ElementInRect(*holder) && BlockSlotHandler::Instance().MoveSlotToHolder(_blockSlot))
      MoveToHolder();
    else
      BackToZone();
  }
  // Placing or moving the piece may have destroyed the view, and no member may be touched after
  // that.
  if (!self) return;
  if (panel) panel->HideLineClearHint(*this);
  // Not forced, so the flight home and the lowering that have just started can play out.
  ClearDragEnd(false);
  // Set last, because ClearDragEnd puts the state to None.
  if (placed) SetState(DragState::InBoard);
  EventBus::Call(EventEndDrag, this);
}

void Draggable::BackToZone() {
  DropInfo::Instance().result = -1;
  AudioPlayer::PlayAudio(GameAudioType::DropFail);
  if (anim::ValueTween* back = Live(_backTween)) {
    back->Pause();
    _backTween->Rebuild();
    // Fetched again, since the rebuild may have replaced the tween that `back` points to.
    if (anim::ValueTween* fresh = Live(_backTween)) fresh->Restart(true);
  } else {
    GetNode()->SetPosition({0, 0});
  }
  PlayLiftTweens(false);
  DropInfo::Instance().EndDrag(BoardContext::Get().CurrentRound());
}

// Called only after MoveSlotToHolder has accepted the piece; the rules' slots are already changed
// by then.
void Draggable::MoveToHolder() {
  PlayLiftTweens(false);
  BlockManager::Instance().PutToHolder(_blockSlot, this);
  AudioPlayer::PlayAudio(GameAudioType::DropHolder);
}

void Draggable::ClearDragEnd(bool force) {
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearBlockShadow();
  BoardActionTemp::ActionShowCanPutHolder(false);
  BoardActionTemp::ActionShowCannotPutTips(false);
  // Drops the raised order from the carry, so the piece is drawn among its siblings again.
  GetNode()->SetOrder(std::nullopt);
  // Forced, the piece is at its place and resting size at once; otherwise both are left to the
  // running tweens.
  if (force) {
    GetNode()->SetPosition({0, 0});
    if (scene::Node* tween = tweenView.Get()) {
      tween->SetPosition({0, 0});
      tween->SetScale({REST_SCALE, REST_SCALE});
    }
    RewindTween(true);
  }
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearOnlyOnePossibleList();
  BoardActionTemp::ActionShowCannotPutTips(false);
  SetState(DragState::None);
  _isInClick = false;
  RemoveBlockGap();
}

void Draggable::CancelDrag() {
  const bool turning = _dragState == DragState::Rotate;
  // Any state past ClickDown other than a turn counts as carried, and a press without a lift is
  // covered by `_isInClick`. When none of the three holds, there is nothing to cancel.
  const bool carried = _dragState > DragState::ClickDown && !turning;
  if (!turning && !carried && !_isInClick) return;
  if (turning) {
    // A turn cut short leaves the piece as it was.
    StopRotateLook();
  }
  if (carried && _blockSlot)
    BoardActionTemp::ActionBlockDragStateUpdate(_blockSlot->SlotIndex, false, _blockSlot->CanRotate());
  if (BoardPanel* panel = BoardPanel::Instance()) panel->HideLineClearHint(*this);
  if (carried || turning) {
    if (carried) BackToZone();
    // This path skips EndDrag, so the flag is cleared by hand; left set, the game would still
    // count as dragging.
    Env::Draging = false;
    ClearDragEnd(true);
  } else {
    ClearClickUp();
  }
  _isInClick = false;
  _pressPending = false;
  SetState(DragState::None);
  // The line hints may have changed the cells' sprites, so they are painted afresh.
  ProcessBlockState();
}

void Draggable::OnDisabled() {
  // A view hidden mid-carry must not leave the board's hints behind.
  if (Busy()) CancelDrag();
}

void Draggable::OnDestroyed() {
  DragManager::Instance().RemoveDrag(this);
}

// ---- DragManager

DragManager& DragManager::Instance() {
  static DragManager manager;
  return manager;
}

void DragManager::AddDrag(Draggable* d) {
  // Removing first keeps each view in the list only once.
  RemoveDrag(d);
  _list.emplace_back(d);
}

void DragManager::RemoveDrag(Draggable* d) {
  // Entries whose view has been destroyed are swept out along with `d`.
  std::erase_if(_list, [d](const scene::Ref<Draggable>& r) { return !r || r.Get() == d; });
}

// The first busy view in the list decides: only that one may go on. With none busy, any view may
// start.
bool DragManager::CanDrag(const Draggable* d) const {
  for (const auto& r : _list)
    if (r && r->Busy()) return r.Get() == d;
  return true;
}

bool DragManager::CanClickMenu() const {
  return std::none_of(_list.begin(), _list.end(), [](const auto& r) { return r && r->Busy(); });
}

void DragManager::ProcessAllBlockState() {
  // Walks a copy, since a call that adds or removes a view would upset a loop over `_list` itself.
  // Views destroyed on the way turn into null references and are skipped.
  auto all = _list;
  for (const auto& r : all)
    if (r) r->ProcessBlockState();
}

void DragManager::OnApplicationPause() {
  auto all = _list;
  for (const auto& r : all)
    if (r) r->CancelDrag();
}

void DragManager::ResetAllBlockRotate() {
  auto all = _list;
  for (const auto& r : all) {
    Draggable* d = r.Get();
    BlockSlot* slot = d ? d->Slot() : nullptr;
    // Leaves alone views without a slot, a piece under the finger, and pieces whose id is still
    // the original one, which need no reset.
    if (!slot || d->IsInClick() || slot->BlockId() == slot->OriginBlockId()) continue;
    d->ResetRotate();
  }
}

void DragManager::SetPoolRoot(scene::Node* root) {
  _poolRoot = scene::Ref<scene::Node>(root);
}

// Looks for a view in the spare list of this piece, then among the parked ones, and makes a new
// one last. The result still needs Init; null means a bad id, no parent, or a view that could not
// be made.
Draggable* DragManager::GetBlock(int pieceId, scene::Node* parent) {
  if (pieceId <= 0 || !parent) return nullptr;
  Draggable* view = nullptr;
  auto& spare = _pool[pieceId];
  // Spare views may have been destroyed while they waited, so the loop drops dead entries until it
  // finds a live one.
  while (!spare.empty() && !view) {
    view = spare.back().Get();
    spare.pop_back();
  }
  // Then the view of this piece that start-up parked, while it is there.
  if (!view)
    if (ResourceManager* rm = ResourceManager::Instance(); rm && rm->Parked(pieceId) > 0)
      if (scene::Node* parked = rm->GetBlock(pieceId, parent)) {
        view = parked->Get<Draggable>();
        // A parked node without a Draggable is of no use; it is removed and a new view is made
        // below.
        if (!view) parked->Destroy();
      }
  if (view) {
    view->GetNode()->SetParent(parent);
  } else {
    // Configure reads this attribute, so a view made from the template builds the shape of the
    // right piece.
    scene::Attributes params({{"blockType", std::to_string(pieceId)}});
    scene::Node* node =
        MakeView(fmt::format(ResourceManager::ResourcePathFmt, pieceId), Draggable::PIECE_TEMPLATE, params, parent);
    view = node ? node->Get<Draggable>() : nullptr;
    if (!view) {
      if (node) node->Destroy();
      return nullptr;
    }
  }
  // Spare, parked and new views all meet here and get the same place, size and flags.
  scene::Node* node = view->GetNode();
  node->SetPosition({0, 0});
  node->SetSize(parent->Size());
  node->SetActive(true);
  view->OnSpawn();
  AddDrag(view);
  return view;
}

// Clear comes first, while the slot is still bound and the node active. The state is None by the
// time the node is switched off, so OnDisabled finds no carry to cancel.
void DragManager::ReturnBlock(Draggable* view) {
  if (!view) return;
  view->Clear();
  view->OnDeSpawn();
  RemoveDrag(view);
  scene::Node* node = view->GetNode();
  if (scene::Node* root = _poolRoot.Get()) {
    node->SetActive(false);
    node->SetParent(root);
    // Filed under the piece's own id, the key GetBlock looks under. Without a pool root nothing is
    // kept and the view is destroyed.
    _pool[view->PieceId()].emplace_back(view);
  } else {
    node->Destroy();
  }
}

}  // namespace tessgrid
