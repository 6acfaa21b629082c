/*
 * Turns level data into the pieces, pool slots and board tiles on screen, and runs each piece
 * through a state machine from pool to board and back. Pointer events and the clock in Update
 * change a piece's state, and EnterState starts the matching pop, flight, scroll or event bus
 * call. A finished drag asks the OnDragEnd callback for the next state. The pool and the board
 * keep only weak lists of the pieces they hold, so moving a piece means removing it from one and
 * adding it to the other. Init has to run before blocks are added, since slots and cell positions
 * are worked out there.
 */
#include "modes/jigsaw/jigsaw_board_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/widgets/rtl_adapter.h"
#include "engine/anim/node_tweens.h"
#include "engine/context.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "modes/jigsaw/jigsaw_manager.h"

namespace tessgrid {

namespace {

constexpr float CELL = JigsawDefine::JigsawBlockWidth;
constexpr float TUTORIAL_FINGER_SPEED = 300;
// A drag steeper than one in two carries the piece; flatter ones scroll the pool.
constexpr float SCROLL_SLOPE = 0.5f;

// The Choose and Retract deadlines are taken from this clock and Update compares against it, so
// all of them have to use the same one.
double Now() {
  return Context::Get().clock.gameTime;
}

// Positions are set as offsets from the parent's middle, so a piece moved to a new parent needs
// this anchor and pivot for {0, 0} to mean the centre.
void Centre(scene::Node& node) {
  node.SetAnchor({0.5f, 0.5f});
  node.SetPivot({0.5f, 0.5f});
}

}  // namespace

// ---- JigsawBlock

void JigsawBlock::OnCreated() {
  // The lookups depend on the node paths of the piece's prefab. The single template cell stays
  // inactive and only serves as the source of the clones Init makes.
  scene::Node* node = GetNode();
  _pop = node->Find("Pop");
  _mask = node->Find("Pop/Mask");
  _cellRoot = node->Find("Pop/Mask/Cells");
  _cellTemplate = node->Find("Pop/Mask/Cells/Cell");
  if (_cellTemplate) _cellTemplate->SetActive(false);
  node->SetAlpha(1);
}

// Needs OnCreated to have found the child nodes; if one is missing, the data is stored but no
// cells are built. The data is borrowed, not owned, and has to stay alive until Clear.
void JigsawBlock::Init(JigsawBlockData* data, int /*levelId*/, glm::vec2 maskSize, glm::vec2 boardCenter,
                       glm::vec2 maskOffset, widgets::ScrollView* scrollRect) {
  _data = data;
  _scrollRect = scrollRect;
  _scrollNode = scrollRect ? scrollRect->GetNode() : nullptr;
  scene::Node* mask = _mask.Get();
  scene::Node* cellRoot = _cellRoot.Get();
  scene::Node* cellTemplate = _cellTemplate.Get();
  if (!data || !mask || !cellRoot || !cellTemplate) return;
  const glm::vec2 s = data->Shape.CenterOffset;
  const glm::vec2 t = data->Target;
  mask->SetSize(maskSize);
  // The picture lies under the cells as the board's picture lies under the target cells.
  glm::vec2 p =
      maskOffset + glm::vec2(CELL * (boardCenter.x - s.x - t.x - 0.5f), -CELL * (boardCenter.y - s.y - t.y - 0.5f));
  // The shape offset cancels out between p and the cell root, so piece cell o shows the same part
  // of the picture as board cell Target + o. This holds while boardCenter is half the board's size
  // in cells. With no mask offset, boardCenter.x 3.5, Target.x 2 and o.x 1, the cell's centre
  // falls at 0, the middle of the picture, just as column 3 of a 7-column board does.
  mask->SetPosition(p);
  // Subtracting p undoes the mask's own shift, so the shape's centre lands on the origin of the
  // Pop node wherever the picture lies.
  cellRoot->SetPosition(-glm::vec2(CELL * s.x, -CELL * s.y) - p);
  _boardCenterOffset = {CELL * s.x, -CELL * s.y};

  // The picture shows only under the piece's cells: one quad per cell, cut from the picture.
  std::vector<widgets::QuadImage::Quad> quads;
  for (const JigsawCell& o : data->Shape.CellOffsets) {
    auto cell = cellTemplate->Clone();
    scene::Node* c = cellRoot->AddChild(std::move(cell));
    c->SetActive(true);
    // Cell rows count downwards while the scene's y axis points up, hence the minus sign here and
    // wherever a cell becomes a position.
    c->SetPosition({CELL * static_cast<float>(o.x), -CELL * static_cast<float>(o.y)});
    _cells.emplace_back(c);
    // The cell at offset (0, 0) is the anchor that stands for the piece's grid position. A shape
    // without that cell leaves the pivot unset, and the two pivot getters fall back to the piece's
    // node.
    if (o.x == 0 && o.y == 0) _pivotTrans = c;
    glm::vec2 centre = cellRoot->Position() + c->Position();  // in the picture's space
    widgets::QuadImage::Quad q;
    q.pos = {centre.x - CELL / 2, centre.y - CELL / 2, CELL, CELL};
    // The picture is centred on its origin, so dividing by its size and adding 0.5 gives a 0 to 1
    // range. In a picture 4 cells wide, a cell centred at half a cell runs from 0.5 to 0.75.
    // Vertically the range is flipped, because v runs down from the top.
    glm::vec2 lo = (centre - glm::vec2(CELL / 2)) / maskSize + 0.5f;
    glm::vec2 hi = (centre + glm::vec2(CELL / 2)) / maskSize + 0.5f;
    q.uvMin = {lo.x, 1 - hi.y};
    q.uvMax = {hi.x, 1 - lo.y};
    quads.push_back(q);
  }
  if (auto* picture = mask->Get<widgets::QuadImage>()) picture->SetQuads(std::move(quads));
  // The mask's shift drops out of this sum, leaving the anchor cell's offset from the Pop node. A
  // piece two cells wide with its centre at 0.5 gets half a cell to the left.
  _pivotToPopOffset = mask->Position() + cellRoot->Position();
  ChangeState(EBlockState::Idle);
}

glm::vec2 JigsawBlock::PivotPosition() const {
  scene::Node* pivot = _pivotTrans.Get();
  return pivot ? pivot->WorldPosition() : GetNode()->WorldPosition();
}

glm::vec2 JigsawBlock::PivotScreen() const {
  scene::Node* pivot = _pivotTrans.Get();
  return (pivot ? pivot : GetNode())->LocalToScreen({0, 0});
}

// Both running tweens are killed first, otherwise an earlier pop would keep overwriting the new
// position and scale, even after an instant change.
void JigsawBlock::Pop(bool up, bool instant) {
  scene::Node* pop = _pop.Get();
  if (!pop) return;
  if (_popMove) _popMove->Kill();
  if (_popScale) _popScale->Kill();
  glm::vec2 offset = up ? _popOffset : glm::vec2(0, 0);
  float scale = up ? 1.0f : POOL_SCALE;
  if (instant) {
    pop->SetPosition(offset);
    pop->SetScale(scale);
    return;
  }
  _popMove = anim::MoveTo(*pop, offset, _popAnimDuration);
  _popScale = anim::ScaleTo(*pop, {scale, scale}, _popAnimDuration);
}

void JigsawBlock::FlyTo(glm::vec2 target, float duration) {
  if (_fly) _fly->Kill();
  scene::Node* node = GetNode();
  _fly = anim::MoveTo(*node, target, duration);
  _fly->SetEase(anim::Ease::OutCubic);
  // The callback holds a weak reference because the piece may be destroyed while it flies. It only
  // ends the two flight states; a Retract also moves through here but is ended by the timer in
  // Update.
  scene::Ref<JigsawBlock> self(this);
  _fly->onComplete.connect([self] {
    JigsawBlock* b = self.Get();
    if (!b) return;
    if (b->_curState == EBlockState::FlyToPool)
      b->ChangeState(EBlockState::Idle);
    else if (b->_curState == EBlockState::FlyToBoard)
      b->ChangeState(EBlockState::Board);
  });
}

void JigsawBlock::FinishFlight() {
  if (_fly && _fly->IsPlaying()) _fly->Complete();
}

void JigsawBlock::AddToBoard(scene::Node* parent, glm::vec2 c) {
  if (_fly) _fly->Kill();
  ChangeState(EBlockState::Board);
  GetNode()->SetParent(parent, false);
  Centre(*GetNode());
  // On the board the Pop node keeps its lift, so the piece's node is set lower by that lift and by
  // the anchor's offset. Lift, anchor offset and node position then add up to exactly c.
  GetNode()->SetPosition(c - _pivotToPopOffset - _popOffset);
}

void JigsawBlock::FlyToBoard(scene::Node* parent, glm::vec2 c) {
  GetNode()->SetParent(parent, true);
  // The target has to be stored before the state change, because entering FlyToBoard starts the
  // flight from this field at once.
  _boardTargetPos = c - _pivotToPopOffset - _popOffset;
  ChangeState(EBlockState::FlyToBoard);
}

void JigsawBlock::AddToPool(scene::Node* slot) {
  if (_fly) _fly->Kill();
  GetNode()->SetParent(slot, false);
  Centre(*GetNode());
  // Entering Idle puts the piece at {0, 0} of its parent, so the slot must already be the parent
  // here.
  ChangeState(EBlockState::Idle);
}

void JigsawBlock::FlyToPools(scene::Node* slot) {
  GetNode()->SetParent(slot, true);
  ChangeState(EBlockState::FlyToPool);
}

// Changing to the current state still runs its leave and enter steps. The new state is stored
// before EnterState runs, so listeners called from there already see it.
void JigsawBlock::ChangeState(EBlockState to) {
  EBlockState from = _curState;
  LeaveState(from);
  _curState = to;
  EnterState(from, to);
}

void JigsawBlock::LeaveState(EBlockState from) {
  switch (from) {
    case EBlockState::Scroll:
      // Closes the drag that entering Scroll opened on the scroll view. Every way out of Scroll
      // passes here, so the view is not left in the middle of a drag.
      if (scene::Node* scroll = _scrollNode.Get()) input::Input::SendEndDrag(scroll, _lastPos);
      break;
    case EBlockState::Tutorial: GetNode()->SetAlpha(1); break;
    default: break;
  }
}

void JigsawBlock::EnterState(EBlockState from, EBlockState to) {
  switch (to) {
    case EBlockState::Board: Pop(true, true); break;
    case EBlockState::Idle:
      Pop(false, true);
      GetNode()->SetPosition({0, 0});
      // Only a piece that slid back after a drag reports the end of it; reaching Idle from a
      // press, a scroll or a flight stays silent. The call comes last so that a listener finds the
      // piece already shrunk and back in place.
      if (from == EBlockState::Retract && _data) EventBus::Call(GameEventDef::JigsawBlockEndDrag, _data);
      break;
    case EBlockState::Choose: _chooseTime = Now() + ChooseDuration; break;
    case EBlockState::Scroll:
      // The scroll view receives the event kept in _lastPos, so callers have to update that field
      // before they switch to Scroll.
      if (scene::Node* scroll = _scrollNode.Get()) input::Input::SendBeginDrag(scroll, _lastPos);
      break;
    case EBlockState::PopUp:
      _popAnimEndTime = Now() + _popAnimDuration;
      Pop(true, false);
      break;
    case EBlockState::DragMySelf:
      // Finishes the lift at once, since a drag may begin straight from Choose or halfway through
      // the PopUp tween.
      Pop(true, true);
      if (_data) EventBus::Call(GameEventDef::JigsawBlockBeginDrag, _data);
      break;
    case EBlockState::Retract:
      _popAnimEndTime = Now() + _popAnimDuration;
      // The way back and the shrinking take the same time as _popAnimEndTime allows, so the change
      // to Idle finds both at their end.
      FlyTo({0, 0}, _popAnimDuration);
      Pop(false, false);
      break;
    case EBlockState::FlyToBoard:
      FlyTo(_boardTargetPos, FlyToBoardDuration);
      Pop(true, false);
      break;
    case EBlockState::FlyToPool:
      FlyTo({0, 0}, FlyToPoolDuration);
      Pop(false, false);
      break;
    case EBlockState::Tutorial:
      GetNode()->SetAlpha(TUTORIAL_ALPHA);
      GetNode()->SetHittable(false);
      break;
  }
}

void JigsawBlock::Clear() {
  if (_fly) _fly->Kill();
  if (_mask)
    if (auto* picture = _mask->Get<widgets::QuadImage>()) picture->SetSprite(render::Sprite{});
  // Without data Takes refuses new presses and the drag events are no longer sent.
  _data = nullptr;
}

// Restores the opacity only. The state stays Tutorial, so the piece still takes no input until
// something else changes it.
void JigsawBlock::ExitTutorialMode() {
  GetNode()->SetAlpha(1);
}

// Pieces that are placed, in flight, sliding back or used as the tutorial's ghost ignore new
// presses and drags.
bool JigsawBlock::Takes() const {
  switch (_curState) {
    case EBlockState::Board:
    case EBlockState::Retract:
    case EBlockState::FlyToBoard:
    case EBlockState::FlyToPool:
    case EBlockState::Tutorial: return false;
    default: return _data != nullptr;
  }
}

unsigned JigsawBlock::PointerKinds() const {
  return input::POINTER_DOWN | input::POINTER_UP | input::POINTER_BEGIN_DRAG | input::POINTER_DRAG |
         input::POINTER_END_DRAG;
}

void JigsawBlock::OnPointerDown(input::PointerEvent& e) {
  if (!Takes()) return;
  _lastPos = e;
  if (_curState == EBlockState::Idle) ChangeState(EBlockState::Choose);
  // Sent for each accepted press, whatever the state, because the pool uses it to raise the slot's
  // drawing order.
  OnClickDown.emit(*this);
}

void JigsawBlock::Update(float) {
  // Holding still for ChooseDuration lifts the piece even without a drag.
  if (_curState == EBlockState::Choose && Now() >= _chooseTime)
    ChangeState(EBlockState::PopUp);
  else if (_curState == EBlockState::Retract && Now() >= _popAnimEndTime)
    ChangeState(EBlockState::Idle);
}

void JigsawBlock::OnBeginDrag(input::PointerEvent& e) {
  if (!Takes()) return;
  _lastPos = e;
  // Set only for an accepted drag. OnDrag and OnEndDrag test this flag instead of Takes, so a
  // refused drag is ignored to its end.
  _isDragging = true;
}

void JigsawBlock::Follow(const input::PointerEvent& e) {
  scene::Node* node = GetNode();
  scene::Node* parent = node->Parent();
  if (!parent) return;
  // The piece's origin follows the finger, shown lifted above it.
  node->SetPosition(parent->ScreenToLocal(e.position));
}

void JigsawBlock::OnDrag(input::PointerEvent& e) {
  if (!_isDragging) return;
  if (_curState == EBlockState::PopUp) {
    ChangeState(EBlockState::DragMySelf);
  } else if (_curState == EBlockState::Choose) {
    // The way the finger went up to the drag threshold decides: a mouse moves in many small
    // steps, so one step alone says little.
    glm::vec2 d = e.position - e.pressPosition;
    float dx = std::abs(d.x), dy = std::abs(d.y);
    bool scrollOff = !_scrollRect || !_scrollRect->Enabled();
    // The test for a zero dx comes before the division. With scrolling possible, 10 across and 4
    // up gives 0.4 and scrolls the pool, while 10 across and 6 up gives 0.6 and carries the piece;
    // exactly 0.5 still scrolls.
    if (scrollOff || dx < std::numeric_limits<float>::epsilon() || dy / dx > SCROLL_SLOPE) {
      ChangeState(EBlockState::DragMySelf);
    } else {
      _lastPos = e;
      ChangeState(EBlockState::Scroll);
    }
  }
  // Tested afresh rather than as an else, so the same event that starts carrying or scrolling also
  // moves the piece or the pool.
  if (_curState == EBlockState::DragMySelf) {
    Follow(e);
  } else if (_curState == EBlockState::Scroll) {
    if (scene::Node* scroll = _scrollNode.Get()) input::Input::SendDrag(scroll, e);
  }
}

void JigsawBlock::OnEndDrag(input::PointerEvent& e) {
  if (!_isDragging) return;
  _isDragging = false;
  if (_curState == EBlockState::DragMySelf) {
    // The callback runs while the state is still DragMySelf, and the state it returns is entered
    // afterwards, even if the callback has already changed the state itself. With no callback the
    // piece drops back to Idle.
    ChangeState(OnDragEnd ? OnDragEnd(*this) : EBlockState::Idle);
  } else if (_curState == EBlockState::Scroll) {
    _lastPos = e;
    ChangeState(EBlockState::Idle);
  }
}

void JigsawBlock::OnPointerUp(input::PointerEvent&) {
  // Covers a press released without a drag. During a drag OnEndDrag decides instead, and Retract
  // is left out of the list so that a release arriving after it does not cut the slide short.
  if (!_isDragging && (_curState == EBlockState::Choose || _curState == EBlockState::Scroll ||
                       _curState == EBlockState::PopUp || _curState == EBlockState::DragMySelf))
    ChangeState(EBlockState::Idle);
  // Sent even when the piece takes no input, so a raised slot gets its normal order back.
  OnClickUp.emit(*this);
}

// ---- JigsawBlockPool

void JigsawBlockPool::Init(const JigsawPoolUI& ui, const JigsawLevelData& data) {
  // Comes before _ui is assigned, since Clear resets that field too.
  Clear();
  _ui = ui;
  if (!ui.Content || !ui.ZoneTemplate) return;
  ui.ZoneTemplate->SetActive(false);
  std::vector<const JigsawBlockData*> all;
  for (const JigsawBlockData* b : data.PoolBlocks()) all.push_back(b);
  for (const JigsawBlockData* b : data.BoardBlocks()) all.push_back(b);
  // GetBlockParent uses a piece's index directly as a position in _zones. That works only if the
  // indices run from 0 without gaps or duplicates. Pieces already on the board get a slot as well,
  // so they can return to the pool.
  std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  // Slots sit side by side, each as wide as its piece in the pool.
  float x = ZONE_GAP;
  for (const JigsawBlockData* b : all) {
    // With slots 100 and 50 wide and a gap of 24, the centres come to 74 and 173 and x ends at
    // 222, which includes the closing gap.
    float w = CELL * static_cast<float>(b->Shape.XMax - b->Shape.XMin + 1) * JigsawBlock::POOL_SCALE;
    scene::Node* zone = ui.Content->AddChild(ui.ZoneTemplate->Clone());
    zone->SetAnchor({0, 0.5f});
    zone->SetPivot({0.5f, 0.5f});
    zone->SetSize({w, zone->Size().y});
    zone->SetPosition({x + w / 2, 0});
    zone->SetActive(true);
    x += w + ZONE_GAP;
    _zones.emplace_back(zone);
  }
  // Read from the right, the tray starts at its right end with the first piece: a short row
  // keeps to the right of the view.
  if (RTLManager::IsRtl()) {
    // Mirroring subtracts each centre from the full width: the centres 74 and 173 in a row of 222
    // become 148 and 49. Widening x to the view first pushes a short row to the right edge.
    if (ui.ScrollRect) x = std::max(x, ui.ScrollRect->GetNode()->Size().x);
    for (auto& zone : _zones)
      if (scene::Node* z = zone.Get()) z->SetPosition({x - z->Position().x, z->Position().y});
  }
  ui.Content->SetSize({x, ui.Content->Size().y});
  if (RTLManager::IsRtl() && ui.ScrollRect)
    ui.ScrollRect->SetNormalizedPosition({1, ui.ScrollRect->NormalizedPosition().y});
}

// The view must have its data, and an index without a slot leaves it out of the pool altogether.
// Adding the same piece again without RemoveBlock would list and connect it twice.
void JigsawBlockPool::AddBlock(JigsawBlock& view) {
  scene::Node* slot = GetBlockParent(view.Data()->Index());
  if (!slot) return;
  slot->SetShown(true);
  view.AddToPool(slot);
  std::vector<sigc::connection> c;
  // The handlers capture the pool itself, so they have to be disconnected by RemoveBlock or Clear
  // before the pool goes away.
  c.push_back(view.OnClickDown.connect([this](JigsawBlock& v) { OnBlockClickDown(v); }));
  c.push_back(view.OnClickUp.connect([this](JigsawBlock& v) { OnBlockClickUp(v); }));
  _listeners.emplace_back(&view, std::move(c));
  _blocks.emplace_back(&view);
}

void JigsawBlockPool::AddBlockWithFly(JigsawBlock& view) {
  scene::Node* slot = GetBlockParent(view.Data()->Index());
  if (!slot) return;
  slot->SetShown(true);
  view.FlyToPools(slot);
  std::vector<sigc::connection> c;
  c.push_back(view.OnClickDown.connect([this](JigsawBlock& v) { OnBlockClickDown(v); }));
  c.push_back(view.OnClickUp.connect([this](JigsawBlock& v) { OnBlockClickUp(v); }));
  _listeners.emplace_back(&view, std::move(c));
  _blocks.emplace_back(&view);
}

// Returns null if no piece has this id. The returned view is still a child of its slot, which is
// now hidden, so the caller has to give it a new parent.
JigsawBlock* JigsawBlockPool::RemoveBlock(int id) {
  for (auto it = _blocks.begin(); it != _blocks.end(); ++it) {
    JigsawBlock* v = it->Get();
    if (!v || !v->Data() || v->Data()->Id() != id) continue;
    _blocks.erase(it);
    for (auto l = _listeners.begin(); l != _listeners.end(); ++l) {
      if (l->first.Get() != v) continue;
      for (auto& c : l->second) c.disconnect();
      _listeners.erase(l);
      break;
    }
    // The release of the finger no longer reaches the pool once the handlers are gone, so the
    // slot's raised order is reset by hand.
    OnBlockClickUp(*v);
    if (scene::Node* slot = GetBlockParent(v->Data()->Index())) slot->SetShown(false);
    return v;
  }
  return nullptr;
}

scene::Node* JigsawBlockPool::GetBlockParent(int index) const {
  if (index < 0 || index >= static_cast<int>(_zones.size())) return nullptr;
  return _zones[static_cast<std::size_t>(index)].Get();
}

void JigsawBlockPool::OnBlockClickDown(JigsawBlock& view) {
  // A pressed piece stays in its slot in the strip, yet draws above the board and the strip's clip.
  if (scene::Node* slot = GetBlockParent(view.Data() ? view.Data()->Index() : -1))
    slot->SetOrder(FOCUS_BASE_ORDER + FocusCanvasOrder);
}

void JigsawBlockPool::OnBlockClickUp(JigsawBlock& view) {
  // An empty order removes the override, and the slot draws in its usual place again.
  if (scene::Node* slot = GetBlockParent(view.Data() ? view.Data()->Index() : -1)) slot->SetOrder(std::nullopt);
}

void JigsawBlockPool::Clear() {
  for (auto& l : _listeners)
    for (auto& c : l.second) c.disconnect();
  _listeners.clear();
  _blocks.clear();
  for (auto& z : _zones)
    if (scene::Node* n = z.Get()) n->Destroy();
  _zones.clear();
  _ui = {};
}

// ---- JigsawBoardImage

void JigsawBoardImage::SetGridSize(int x, int y, const JigsawLevelData* data) {
  _x = x;
  _y = y;
  // Only the pointer is kept, so the level data must outlive any later rebuild.
  _data = data;
  _dirty = true;
  Rebuild();
}

void JigsawBoardImage::LateUpdate(float) {
  if (_dirty) Rebuild();
}

void JigsawBoardImage::Rebuild() {
  _dirty = false;
  auto* image = GetNode()->Get<widgets::QuadImage>();
  if (!image || !_data) return;
  std::vector<widgets::QuadImage::Quad> quads;
  for (int x = 0; x < _x; ++x)
    for (int y = 0; y < _y; ++y) {
      if ((*_data)(x, y) == JigsawGrid::InValid) continue;
      widgets::QuadImage::Quad q;
      // The grid is centred on the origin with row 0 at the top. On a board of 7 by 4, cell (0, 0)
      // has its lower left corner at -3.5 and 1 cells.
      q.pos = {CELL * (static_cast<float>(x) - _x / 2.0f), CELL * (_y / 2.0f - static_cast<float>(y) - 1), CELL, CELL};
      quads.push_back(q);
    }
  _tiles = static_cast<int>(quads.size());
  image->SetQuads(std::move(quads));
}

// ---- JigsawBoardUI

void JigsawBoardUI::Init(const JigsawLevelData& data) {
  glm::vec2 maskSize = data.MaskSize(), maskOffset = data.MaskOffset();
  const int X = data.XLength(), Y = data.YLength();
  if (MaskImage) {
    // The faint picture shows under the board's cells only.
    scene::Node* m = MaskImage->GetNode();
    m->SetSize(maskSize);
    m->SetPosition(maskOffset);
    JigsawHelper::SetJigsawMask(MaskImage, data.LevelId);
    std::vector<widgets::QuadImage::Quad> quads;
    for (int x = 0; x < X; ++x)
      for (int y = 0; y < Y; ++y) {
        if (data(x, y) == JigsawGrid::InValid) continue;
        glm::vec2 lo{CELL * (static_cast<float>(x) - X / 2.0f), CELL * (Y / 2.0f - static_cast<float>(y) - 1)};
        // Together with the coordinates below, this gives each board cell the same part of the
        // picture that JigsawBlock::Init gives the piece cell belonging there, so a placed piece
        // matches the faint picture.
        lo -= maskOffset;  // into the picture's space
        widgets::QuadImage::Quad q;
        q.pos = {lo.x, lo.y, CELL, CELL};
        glm::vec2 a = lo / maskSize + 0.5f, b = (lo + glm::vec2(CELL)) / maskSize + 0.5f;
        q.uvMin = {a.x, 1 - b.y};
        q.uvMax = {b.x, 1 - a.y};
        quads.push_back(q);
      }
    MaskImage->SetQuads(std::move(quads));
  }
  if (MaskOutline) {
    MaskOutline->SetSize({CELL * X + 24, CELL * Y + 24});
    MaskOutline->SetPosition({0, 0});
  }
  if (BoardImage) {
    // The opposite of the picture's own offset: the two cancel when the tiles hang under the
    // picture's node, which keeps them on the grid.
    BoardImage->GetNode()->SetPosition(-maskOffset);
    BoardImage->GetNode()->SetSize({CELL * X, CELL * Y});
    BoardImage->SetGridSize(X, Y, &data);
  }
  if (Board) Board->SetPosition(data.BoardOffset());
}

void JigsawBoardUI::OnClose() {
  if (MaskImage) MaskImage->SetSprite(render::Sprite{});
}

// ---- JigsawBoard

void JigsawBoard::Init(const JigsawBoardUI& ui, const JigsawLevelData& data) {
  _ui = ui;
  _ui.Init(data);
  _xGridCount = data.XLength();
  _yGridCount = data.YLength();
  // Half the board's width in cells need not be whole: a board of 7 columns is 3.5 either side.
  _originalPoint = {-_xGridCount * CELL / 2.0f, _yGridCount * CELL / 2.0f};
  // Forgets the pieces without destroying them.
  _blocks.clear();
}

// Gives the cell's centre in BlockRoot's space, measured from the grid's top left corner. Cell (0,
// 0) on a board of 7 by 4 lies at -3 and 1.5 cells.
glm::vec2 JigsawBoard::GetLocalPos(JigsawCell cell) const {
  return _originalPoint + glm::vec2((cell.x + 0.5f) * CELL, -(cell.y + 0.5f) * CELL);
}

JigsawCell JigsawBoard::GetGridPos(glm::vec2 world) const {
  scene::Node* root = _ui.BlockRoot;
  if (!root) return JigsawGrid::InvalidPos;
  glm::vec2 p = root->WorldToLocal(world) - _originalPoint;
  // A point 2.5 cells from the left gives ceil(1.5), column 2. A point exactly on a line, at 2
  // cells, gives column 1, the cell before it. Nothing is clamped: half a cell left of the board
  // gives -1, so callers must check the range.
  return {static_cast<int>(std::ceil(p.x / CELL - 1)), static_cast<int>(std::ceil(-1 - p.y / CELL))};
}

void JigsawBoard::AddBlock(JigsawBlock& view) {
  // Reads the grid position from the data, so Pos has to be set before the piece is added.
  view.AddToBoard(_ui.BlockRoot, GetLocalPos(view.Data()->Pos));
  _blocks.emplace_back(&view);
  AudioPlayer::PlayAudio(GameAudioType::DropBoard);
}

void JigsawBoard::AddBlockWithFly(JigsawBlock& view) {
  view.FlyToBoard(_ui.BlockRoot, GetLocalPos(view.Data()->Pos));
  _blocks.emplace_back(&view);
}

// Only takes the piece off the list; its node stays under BlockRoot until the caller moves it.
JigsawBlock* JigsawBoard::RemoveBlock(int id) {
  for (auto it = _blocks.begin(); it != _blocks.end(); ++it) {
    JigsawBlock* v = it->Get();
    if (v && v->Data() && v->Data()->Id() == id) {
      _blocks.erase(it);
      return v;
    }
  }
  return nullptr;
}

void JigsawBoard::AddTutorialBlock(JigsawBlock& tutorial, JigsawBlock& real, JigsawCell cell) {
  // This puts the ghost into the Board state, so the faded Tutorial state has to be set after this
  // call. It must also precede the measuring below, which reads where the ghost ends up.
  tutorial.AddToBoard(_ui.BlockRoot, GetLocalPos(cell));
  _tutorialBlock = &tutorial;
  scene::Node* root = _ui.BlockRoot;
  if (!root || !real.CellRoot() || !tutorial.CellRoot()) return;
  // Both ends are the middle of the shape expressed in BlockRoot's space, so the finger's position
  // has to be measured in that space too.
  glm::vec2 from = real.CellRoot()->LocalToNode(real.BoardCenterOffset(), *root);
  glm::vec2 to = tutorial.CellRoot()->LocalToNode(tutorial.BoardCenterOffset(), *root);
  // The hand moves from the real piece to where it belongs, again and again.
  scene::Node* finger = _ui.Finger;
  if (!finger) return;
  if (_finger) _finger->Kill();
  finger->SetActive(true);
  finger->SetPosition(from);
  // The speed stays the same whatever the distance: 600 units take 2 seconds. Below 90 units the
  // minimum of 0.3 seconds applies, which also covers a distance of zero.
  float seconds = std::max(0.3f, glm::length(to - from) / TUTORIAL_FINGER_SPEED);
  _finger = anim::MoveTo(*finger, to, seconds);
  _finger->SetEase(anim::Ease::InOutSine);
  _finger->SetLoops(anim::Tween::INFINITE, anim::LoopType::Restart);
}

void JigsawBoard::HideFinger() {
  // The finger's tween loops without end, so it has to be killed here; hiding the node alone would
  // leave it running.
  if (_finger) _finger->Kill();
  _finger.reset();
  if (_ui.Finger) _ui.Finger->SetActive(false);
}

void JigsawBoard::ClearTutorialBlock() {
  HideFinger();
  _tutorialBlock = nullptr;
}

void JigsawBoard::Clear() {
  // Hiding the finger and releasing the picture both go through _ui, so they have to come before
  // it is reset.
  HideFinger();
  _blocks.clear();
  _ui.OnClose();
  _ui = {};
}

}  // namespace tessgrid
