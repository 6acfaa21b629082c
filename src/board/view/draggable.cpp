#include "board/view/draggable.h"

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
#include "board/view/board_game_services.h"
#include "board/view/board_panel.h"
#include "core/audio/audio_system.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/message_broker.h"
#include "engine/anim/node_tweens.h"
#include "engine/context.h"
#include "engine/scene/node.h"
#include "experiments/game_ab_test.h"

namespace tessgrid {

namespace {
constexpr const char* EventBeginDrag = "EventBeginDrag";
constexpr const char* EventEndDrag = "EventEndDrag";
constexpr float BORN_TIME = 0.25f;

bool PlayingTutorial() {
  return BoardContext::Get().playingTutorial;
}
}  // namespace

void Draggable::Build(int pieceId) {
  _pieceId = pieceId;
  scene::Node* node = GetNode();
  scene::Node* tween = node->CreateChild("Tween");
  tween->SetScale({REST_SCALE, REST_SCALE});
  _tweenView = scene::Ref<scene::Node>(tween);
  _shape.Build(BlockDataManager::Instance().GetBlockById(pieceId), *tween);
}

void Draggable::Init(scene::Node* container, scene::Node* zone, scene::Node* holder, scene::Node* board,
                     BlockSlot* slot) {
  _container = scene::Ref<scene::Node>(container);
  _zone = scene::Ref<scene::Node>(zone);
  _holder = scene::Ref<scene::Node>(holder);
  _boardPanel = scene::Ref<scene::Node>(board);
  _blockSlot = slot;
  _clickable = true;
  SetState(DragState::None);
  onDragStateChanged = [](DragState) {};
  _blockId = slot ? slot->BlockId() : 0;
  ShowItems();
  ProcessBlockState();
}

void Draggable::ShowItems() {
  _shape.ClearItems();
  if (!_blockSlot) return;
  const ItemResult& items = BlockItemRewardManager::Instance().GetSlot(_blockSlot);
  if (!items.Exists) return;
  auto mark = [this](const std::optional<std::vector<PointData>>& list, const char* sprite, const char* hint) {
    if (!list) return;
    // The rules hand the points out for the piece as it is turned now; turning them again
    // would mark a cell other than the one the item lands on.
    for (const PointData& p : *list) _shape.SetItem(p.y, p.x, sprite, hint);
  };
  mark(items.Data, "board/rotate_item", "board/rotate_item_hint");
  mark(items.StarData, "board/star_item", "board/star_item_hint");
  if (items.GameItemData && elementLooks)
    for (const PointData& p : *items.GameItemData) {
      auto [look, blocked] = elementLooks(p.item);
      if (look) _shape.SetItem(p.y, p.x, look, look, blocked);
    }
}

void Draggable::PlayBornAnim(float delay) {
  scene::Node* tween = _tweenView.Get();
  if (!tween) return;
  tween->SetScale({0, 0});
  anim::ScaleTo(*tween, {REST_SCALE, REST_SCALE}, BORN_TIME)->SetDelay(delay).SetEase(anim::Ease::OutBack);
}

void Draggable::Clear() {
  anim::KillTweens(*GetNode());
  if (scene::Node* tween = _tweenView.Get()) anim::KillTweens(*tween);
  _liftScale.reset();
  _liftOffset.reset();
  _backTween.reset();
  ClearDragEnd(true);
  _isInClick = false;
  _pressPending = false;
  ResetRotate();
  _shape.SetLook(BlockShape::TILE_SPRITE);
  // A lesson may have limited what this view allows; the next game gets a view that allows all.
  _onlyDragValid = _onlyRotateValid = _moveHolderOnly = false;
  _canPutToHolder = _canInteract = true;
}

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

int Draggable::GetPossibleCount() const {
  if (!_blockSlot || _blockSlot->IsEmpty()) return 0;
  return BlockDataManager::Instance().GetPossibleCount(_blockSlot->BlockId());
}

void Draggable::ProcessBlockState() {
  if (_dragState >= DragState::BeginDrag && _dragState <= DragState::EndDrag) return;
  _shape.SetLook(GetPossibleCount() > 0 ? BlockShape::TILE_SPRITE : BlockShape::BLOCKED_SPRITE);
}

void Draggable::SetClearHint(const std::vector<bool>& hints) {
  _shape.SetHints(hints, BlockShape::TILE_SPRITE);
}

void Draggable::ClearHint() {
  _shape.SetLook(GetPossibleCount() > 0 || Busy() ? BlockShape::TILE_SPRITE : BlockShape::BLOCKED_SPRITE);
}

glm::vec2 Draggable::AnchorScreenPoint() const {
  scene::Node* tween = _tweenView.Get();
  return tween ? tween->LocalToScreen(_shape.AnchorLocal()) : GetNode()->LocalToScreen({0, 0});
}

glm::vec2 Draggable::ScoreEffectScreenPoint() const {
  scene::Node* tween = _tweenView.Get();
  return tween ? tween->LocalToScreen(_shape.ScoreEffectLocal()) : GetNode()->LocalToScreen({0, 0});
}

void Draggable::SetState(DragState state) {
  _dragState = state;
  if (state == DragState::BeginDrag) Env::Draging = true;
  if (state == DragState::EndDrag) Env::Draging = false;
  if (onDragStateChanged) onDragStateChanged(state);
}

unsigned Draggable::PointerKinds() const {
  return input::POINTER_DOWN | input::POINTER_UP | input::POINTER_BEGIN_DRAG | input::POINTER_DRAG |
         input::POINTER_END_DRAG;
}

void Draggable::OnPointerDown(input::PointerEvent& e) {
  if (!_clickable || !DragManager::Instance().CanDrag(this) || _dragState != DragState::None || !_canInteract) return;
  EventBus::Call(EventBeginDrag);
  MessageBroker::Publish(BeginDragEvent{this});
  _isInClick = true;
  SetState(DragState::ClickDown);
  if (_onlyDragValid || !BoardContext::Get().InRotateMode() || !_blockSlot || !_blockSlot->CanRotate()) {
    EnterDrag(e.position);
    return;
  }
  // A tap could turn the piece: it lifts only when held a moment or moved.
  _pressPending = true;
  _pressScreen = e.position;
  _press2DragTime = Context::Get().clock.gameTime + PRESS_TO_DRAG;
}

void Draggable::Update(float) {
  double now = Context::Get().clock.gameTime;
  if (_dragState == DragState::Rotate && now > _rotateEndTime) ExitRotate();
  if (_dragState == DragState::ClickDown && _pressPending && now > _press2DragTime) {
    _pressPending = false;
    EnterDrag(_pressScreen);
  }
}

bool Draggable::CanTurn() const {
  const BoardContext& board = BoardContext::Get();
  return !_onlyDragValid && board.InRotateMode() && board.IsItemEnoughToRotate() && _blockSlot &&
         _blockSlot->CanRotate();
}

void Draggable::EnterRotate() {
  // The player has found out how to turn a piece: the first-rotate hint is done for good.
  if (IBoardGameServices* game = IBoardGameServices::Get()) game->StopFirstRotateTutorial();
  SetState(DragState::Rotate);
  _rotateEndTime = Context::Get().clock.gameTime + ROTATE_TIME;
  if (scene::Node* tween = _tweenView.Get()) {
    if (_rotateTween) _rotateTween->Kill();
    _rotateTween = anim::RotateTo(*tween, -90, ROTATE_TIME);
    _rotateTween->SetEase(anim::Ease::OutQuad);
  }
  BoardActionTemp::ActionPlaySlotRotateAnim(_blockSlot ? _blockSlot->SlotIndex : 0);
}

void Draggable::StopRotateLook() {
  if (_rotateTween) _rotateTween->Kill();
  _rotateTween.reset();
  if (scene::Node* tween = _tweenView.Get()) tween->SetRotation(0);
}

void Draggable::ExitRotate() {
  SetState(DragState::None);
  StopRotateLook();
  // The rules turn the slot's piece; the screen then shows a view of the turned piece.
  if (_blockSlot) BlockSlotHandler::Instance().RotateBlock(_blockSlot);
}

void Draggable::ResetRotate() {
  _isInClick = false;
  StopRotateLook();
  SetState(DragState::None);
  if (_blockSlot) BlockSlotHandler::Instance().ResetBlock(_blockSlot);
}

void Draggable::OnBeginDrag(input::PointerEvent& e) {
  if (_dragState == DragState::ClickDown) EnterDrag(e.position);
}

void Draggable::OnDrag(input::PointerEvent& e) {
  if (_dragState == DragState::OnDrag) TickDrag(e.position);
}

void Draggable::OnPointerUp(input::PointerEvent&) {
  if (_dragState == DragState::OnDrag) {
    ExitDrag();
    if (DragManager::Instance().CanDrag(this)) {
      _isInClick = false;
      OnDraggableClickUp(this);
    }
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

glm::vec2 Draggable::ZoneLocal(glm::vec2 screen) const {
  // The offset that puts the view's pivot under the screen point.
  scene::Node* node = GetNode();
  scene::Node* parent = node->Parent();
  if (!parent) return node->Position();
  glm::vec2 pivotScreen = node->LocalToScreen({0, 0});
  return node->Position() + (parent->ScreenToLocal(screen) - parent->ScreenToLocal(pivotScreen));
}

void Draggable::PlayLift(bool up) {
  scene::Node* tween = _tweenView.Get();
  if (!tween) return;
  if (_liftScale) _liftScale->Kill();
  if (_liftOffset) _liftOffset->Kill();
  // The zone may be scaled; the carried piece matches the board's cells on screen.
  float scale = up ? 1.0f : REST_SCALE;
  _liftScale = anim::ScaleTo(*tween, {scale, scale}, LIFT_TIME);
  _liftScale->SetEase(anim::Ease::OutQuad);
  _liftOffset = anim::OffsetTo(*tween, {0, up ? LIFT_HEIGHT : 0.0f}, LIFT_TIME);
  _liftOffset->SetEase(anim::Ease::OutQuad);
}

void Draggable::EnterDrag(glm::vec2 screen) {
  if (_onlyRotateValid) return;
  scene::Node* node = GetNode();
  // The lift: the piece jumps under the finger and grows to the board's size above it.
  SetState(DragState::ClickDown);
  _isInClick = true;
  PlayLift(true);
  if (_backTween) _backTween->Kill();
  node->SetPosition(ZoneLocal(screen));
  _lastClickDownPos = node->Position();
  if (!_moveHolderOnly && _blockSlot && !BlockDataManager::Instance().IsPossibleFill(_blockSlot->BlockId()))
    BoardActionTemp::ActionShowCannotPutTips(true);
  else if (!_moveHolderOnly && _blockSlot && !GameABTest::IsRemoveFillHint())
    ShowOnlyPlacement();
  OnDraggableClickDown(this);
  node->SetOrder(DRAG_ORDER);

  SetState(DragState::BeginDrag);
  _cachedClearHintRow = _cachedClearHintColumn = -1;
  SetState(DragState::OnDrag);
  if (_blockSlot) BoardActionTemp::ActionBlockDragStateUpdate(_blockSlot->SlotIndex, true, _blockSlot->CanRotate());
  ProcessOnDrag();
}

void Draggable::ShowOnlyPlacement() {
  // A piece with one place left on the board shows that place while it is held.
  BoardPanel* panel = BoardPanel::Instance();
  const auto& blocks = BlockDataManager::Instance();
  const auto& spots = blocks.GetPossible(_blockSlot->BlockId());
  if (!panel || spots.size() != 1) return;
  std::vector<glm::ivec2> cells;
  for (const auto& [row, column] : blocks.GetBlockById(_blockSlot->BlockId()).Offsets())
    cells.emplace_back(spots[0].x + row, spots[0].y + column);
  panel->ShowOnlyPossible(cells);
}

void Draggable::TickDrag(glm::vec2 screen) {
  SetState(DragState::OnDrag);
  scene::Node* node = GetNode();
  glm::vec2 p = ZoneLocal(screen);
  glm::vec2 delta = p - _lastClickDownPos;
  delta.x = 0;
  delta.y = std::clamp(delta.y, OFFSET_LIMIT_Y, 0.0f);
  delta *= OFFSET_MULTIPLE;
  glm::vec2 newPos = p + delta;
  // Move first, then show the shadow for where the piece now is: it lands where its shadow is.
  if (glm::length(newPos - node->Position()) >= MIN_STEP) node->SetPosition(newPos);
  ProcessOnDrag();
}

void Draggable::ProcessOnDrag() {
  BoardPanel* panel = BoardPanel::Instance();
  if (!panel || !_blockSlot) return;
  glm::vec2 a = AnchorScreenPoint();
  scene::Node* board = _boardPanel.Get();
  bool shadow = false;
  if (GetPossibleCount() >= 1 && board && board->ContainsScreenPoint(a) && panel->ShowBlockShadow(*this, a)) {
    BoardActionTemp::ActionShowCanPutHolder(false);
    BoardActionTemp::ActionShowCannotPutTips(false);
    shadow = true;
  }
  if (!shadow) {
    if (!PlayingTutorial()) {
      scene::Node* holder = _holder.Get();
      bool over = holder && holder->ActiveInHierarchy() && BlockSlotDataManager::Instance().IsHolderEmpty() &&
                  _shape.ElementInRect(*holder) && !_blockSlot->InHolder();
      BoardActionTemp::ActionShowCanPutHolder(over);
    }
    panel->ClearBlockShadow();
  }
  glm::ivec2 cell = panel->ScreenToBlockPosition(a);
  RefreshClearHints(cell.x, cell.y);
}

void Draggable::RefreshClearHints(int row, int column) {
  if (row == _cachedClearHintRow && column == _cachedClearHintColumn && row != -1 && column != -1) return;
  _cachedClearHintRow = row;
  _cachedClearHintColumn = column;
  BoardPanel* panel = BoardPanel::Instance();
  if (!panel) return;
  int result = -1;
  if (row >= 0 && column >= 0 && row < GRID_SIZE && column < GRID_SIZE)
    result = BlockSlotHandler::Instance().SlotFillAt(_blockSlot, IntVector2{row, column}, false);
  if (result <= 0) {
    panel->HideLineClearHint(*this);
    return;
  }
  GameGrid& grid = GameGridDataManager::Instance().Grid();
  panel->ShowLineClearHint(*this, row, column, grid._efLineX, grid._efLineY, grid._efCube);
}

void Draggable::ExitDrag() {
  if (_blockSlot) BoardActionTemp::ActionBlockDragStateUpdate(_blockSlot->SlotIndex, false, _blockSlot->CanRotate());
  if (!DragManager::Instance().CanDrag(this)) return;
  if (_dragState != DragState::OnDrag) return;
  SetState(DragState::EndDrag);
  OnDragBlockEnding();
}

void Draggable::OnDragBlockEnding() {
  SetState(DragState::None);
  BoardPanel* panel = BoardPanel::Instance();
  glm::vec2 a = AnchorScreenPoint();
  scene::Node* board = _boardPanel.Get();
  bool onBoard = board && board->ContainsScreenPoint(a);
  bool placed = false;
  // Keep this view alive through the drop: placing it hands it back to the pool.
  scene::Ref<Draggable> self(this);
  if (!_moveHolderOnly && onBoard && panel && panel->FillBoard(*this, a)) {
    placed = true;
    AudioPlayer::PlayAudio(GameAudioType::DropBoard);
    panel->ClearTutorialBlock();
    BlockManager::Instance().FillBoardSuccess(_blockSlot, this);
    DragManager::Instance().ProcessAllBlockState();
  } else if (!_moveHolderOnly && (!_canPutToHolder || PlayingTutorial())) {
    BackToZone();
  } else {
    scene::Node* holder = _holder.Get();
    if (holder && _shape.ElementInRect(*holder) && BlockSlotHandler::Instance().MoveSlotToHolder(_blockSlot))
      MoveToHolder();
    else
      BackToZone();
  }
  if (!self) return;
  if (panel) panel->HideLineClearHint(*this);
  ClearDragEnd(false);
  if (placed) SetState(DragState::InBoard);
  EventBus::Call(EventEndDrag);
  MessageBroker::Publish(EndDragEvent{this});
}

void Draggable::BackToZone() {
  AudioPlayer::PlayAudio(GameAudioType::DropFail);
  if (_backTween) _backTween->Kill();
  _backTween = anim::OffsetTo(*GetNode(), {0, 0}, BACK_TIME);
  _backTween->SetEase(anim::Ease::OutQuad);
  PlayLift(false);
}

void Draggable::MoveToHolder() {
  PlayLift(false);
  BlockManager::Instance().PutToHolder(_blockSlot, this);
  AudioPlayer::PlayAudio(GameAudioType::DropHolder);
  if (_backTween) _backTween->Kill();
  _backTween = anim::OffsetTo(*GetNode(), {0, 0}, BACK_TIME);
}

void Draggable::ClearDragEnd(bool force) {
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearBlockShadow();
  BoardActionTemp::ActionShowCanPutHolder(false);
  BoardActionTemp::ActionShowCannotPutTips(false);
  GetNode()->SetOrder(std::nullopt);
  if (force) {
    GetNode()->SetPosition({0, 0});
    if (scene::Node* tween = _tweenView.Get()) {
      tween->SetPosition({0, 0});
      tween->SetScale({REST_SCALE, REST_SCALE});
    }
  }
  if (BoardPanel* panel = BoardPanel::Instance()) panel->ClearOnlyOnePossibleList();
  SetState(DragState::None);
  _isInClick = false;
}

void Draggable::CancelDrag() {
  if (_dragState == DragState::Rotate) {
    // A turn cut short leaves the piece as it was.
    StopRotateLook();
    SetState(DragState::None);
  }
  if (_dragState == DragState::None && !_isInClick) return;
  bool carried = _dragState >= DragState::BeginDrag && _dragState <= DragState::EndDrag;
  if (_blockSlot && carried)
    BoardActionTemp::ActionBlockDragStateUpdate(_blockSlot->SlotIndex, false, _blockSlot->CanRotate());
  if (BoardPanel* panel = BoardPanel::Instance()) panel->HideLineClearHint(*this);
  if (carried) {
    if (_backTween) _backTween->Kill();
    _backTween = anim::OffsetTo(*GetNode(), {0, 0}, BACK_TIME);
    PlayLift(false);
  }
  Env::Draging = false;
  ClearDragEnd(false);
  _pressPending = false;
  ProcessBlockState();
}

void Draggable::OnDisabled() {
  // A view hidden mid-carry must not leave the board's hints behind.
  if (Busy()) CancelDrag();
}

void Draggable::OnDestroyed() {
  DragManager::Instance().Remove(this);
}

// ---- DragManager

DragManager& DragManager::Instance() {
  static DragManager manager;
  return manager;
}

void DragManager::Add(Draggable* d) {
  Remove(d);
  _all.emplace_back(d);
}

void DragManager::Remove(Draggable* d) {
  std::erase_if(_all, [d](const scene::Ref<Draggable>& r) { return !r || r.Get() == d; });
}

bool DragManager::CanDrag(const Draggable* d) const {
  for (const auto& r : _all)
    if (r && r.Get() != d && r->Busy()) return false;
  return true;
}

bool DragManager::CanClickMenu() const {
  for (const auto& r : _all)
    if (r && r->Busy()) return false;
  return true;
}

void DragManager::ProcessAllBlockState() {
  auto all = _all;
  for (const auto& r : all)
    if (r) r->ProcessBlockState();
}

void DragManager::CancelAll() {
  auto all = _all;
  for (const auto& r : all)
    if (r) r->CancelDrag();
}

void DragManager::ResetAllBlockRotate() {
  auto all = _all;
  for (const auto& r : all) {
    Draggable* d = r.Get();
    BlockSlot* slot = d ? d->Slot() : nullptr;
    if (!slot || d->IsInClick() || slot->BlockId() == slot->OriginBlockId()) continue;
    d->ResetRotate();
  }
}

void DragManager::SetPoolRoot(scene::Node* root) {
  _poolRoot = scene::Ref<scene::Node>(root);
}

Draggable* DragManager::GetBlock(int pieceId, scene::Node* parent) {
  if (pieceId <= 0 || !parent) return nullptr;
  Draggable* view = nullptr;
  auto& spare = _pool[pieceId];
  while (!spare.empty() && !view) {
    view = spare.back().Get();
    spare.pop_back();
  }
  if (view) {
    view->GetNode()->SetParent(parent);
  } else {
    scene::Node* node = parent->CreateChild("Piece" + std::to_string(pieceId));
    // The whole slot takes the press, not only the small tiles at rest.
    node->SetHitTarget(true);
    view = node->Add<Draggable>();
    view->Build(pieceId);
  }
  scene::Node* node = view->GetNode();
  node->SetPosition({0, 0});
  node->SetSize(parent->Size());
  node->SetActive(true);
  Add(view);
  return view;
}

void DragManager::ReturnBlock(Draggable* view) {
  if (!view) return;
  Remove(view);
  view->Clear();
  scene::Node* node = view->GetNode();
  if (scene::Node* root = _poolRoot.Get()) {
    node->SetActive(false);
    node->SetParent(root);
    _pool[view->PieceId()].emplace_back(view);
  } else {
    node->Destroy();
  }
}

}  // namespace tessgrid
