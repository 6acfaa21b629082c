/*
 * Draws the play board from the rules' grid, with its drag shadows, clear hints, ice and wood
 * layers and clear effects. OnCreated binds the child nodes by name and makes the controller,
 * without which the refresh and clear methods return at once. Apply makes the panel the current
 * one and subscribes it to events, and DisApply cancels its tasks and drops the subscriptions. The
 * refresh methods turn a GameGrid into one code a cell for the mesh and one level a cell for the
 * ice or wood views. A clear is played after the grid has changed: PlayCells puts the old looks
 * back, and timed tasks take them off batch by batch, reading the live grid again after each wait.
 * Shadow cells and layer views are reused through pools.
 */
#include "board/view/board_panel.h"

#include <cmath>
#include <type_traits>

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/view/board_action_temp.h"
#include "board/view/board_effect_views.h"
#include "board/view/clear_effect_entity.h"
#include "board/view/clear_effect_image.h"
#include "board/view/draggable.h"
#include "board/view/game_end_gray_effect.h"
#include "core/audio/audio_system.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/widgets/view_pool.h"
#include "data/resources/resource_manager.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/tween_component.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace tessgrid {

namespace {
// Returned by reference, so that Apply can set the pointer and the teardown paths can reset it
// through the same call.
BoardPanel*& Current() {
  static BoardPanel* current = nullptr;
  return current;
}
constexpr const char* SHADOW_HINT_SPRITE = "board/tile_gold";
// 9 / 2 is 4, the index of the centre row and column, with four cells on either side.
constexpr int MIDDLE = BOARD_LINE / 2;
// An icy cell's ice breaks off this long after the clear, with its sound.
constexpr double ICE_FOLLOW_UP = 0.5;

// These prefixes end in an open bracket; SpawnEffect adds the template's name and closes it, as in
// "PlayPuzzleSingleEffect Error: Spawn effect get null. (WoodSplinters)".
constexpr const char* CLASSIC_SPAWN_ERROR = "BoardPanel.PlaySingleEffect Error: Spawn effect get null. (";
constexpr const char* PUZZLE_SPAWN_ERROR = "PlayPuzzleSingleEffect Error: Spawn effect get null. (";
constexpr const char* COLLECTION_ICE_ERROR = "BoardPanel.PlayCollectionSingleEffect Error: Spawn effect get null. (";
constexpr const char* COLLECTION_SPAWN_ERROR = "PlayCollectionSingleEffect Error: Spawn effect get null. (";

bool InGrid(int row, int column) {
  return row >= 0 && column >= 0 && row < BOARD_LINE && column < BOARD_LINE;
}
}  // namespace

// Null until some panel has been applied and again once that panel is destroyed. DisApply leaves
// the pointer set, so a non-null result does not mean that the panel is still applied.
BoardPanel* BoardPanel::Instance() {
  return Current();
}

// Takes over the layout numbers and sprite names alone. Node references, pools, the controller and
// the event connections start empty, because those of the source belong to the source's own node
// tree; OnCreated fills them from this panel's node.
BoardPanel::BoardPanel(const BoardPanel& o)
    : ComponentOf(o),
      GridWidth(o.GridWidth),
      GridHeight(o.GridHeight),
      lockedDistance(o.lockedDistance),
      widthCellCount(o.widthCellCount),
      heightCellCount(o.heightCellCount),
      shadowSprite(o.shadowSprite),
      onlyOnePossibleSprite(o.onlyOnePossibleSprite),
      rotateHintSprite(o.rotateHintSprite) {}

BoardPanel::~BoardPanel() {
  _clearEvents.disconnect();
  EventBus::Unregister(this);
  // Compared first, since another panel may have been applied in the meantime and must stay the
  // current one.
  if (Current() == this) Current() = nullptr;
}

void BoardPanel::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  // One attribute sets both pitches, and its fallback is GridWidth, so the two are equal after
  // this call whatever GridHeight held before.
  GridWidth = GridHeight = a.Float("pitch", GridWidth);
  lockedDistance = a.Float("locked-distance", lockedDistance);
  shadowSprite = a.String("shadow-sprite", shadowSprite);
  onlyOnePossibleSprite = a.String("only-one-sprite", onlyOnePossibleSprite);
  rotateHintSprite = a.String("rotate-hint-sprite", rotateHintSprite);
}

// A child that is not found leaves an empty reference, and most users test for that. Cells,
// Shadow, Effects/Tiles and Ice are required; a missing sweep, burst or grey effect just means
// that part is not shown.
void BoardPanel::OnCreated() {
  scene::Node* node = GetNode();
  auto bindImage = [node](const char* name) {
    scene::Node* n = node->Find(name);
    return scene::Ref<BoardImage>(n ? n->Get<BoardImage>() : nullptr);
  };
  auto bindNode = [node](const char* name) { return scene::Ref<scene::Node>(node->Find(name)); };
  _ground = bindImage("Ground");
  boardImage = bindImage("Cells");
  ShadowContainer = bindNode("Shadow");
  EffectContainer = bindNode("Effects/Tiles");
  _sparkContainer = bindNode("Effects/Sparks");
  // Each container draws from one atlas, so that a clear of any size stays a few batches.
  _sweepContainer = bindNode("Effects/Sweeps");
  _cellFxContainer = bindNode("Effects/Cells");
  IceLayer = bindNode("Ice");
  shadowTemplate = bindNode("ShadowTemplate");
  clearEffect = bindNode("ClearSweep");
  _burstTemplate = bindNode("ClearBurst");
  newRecordEffect = bindNode("RecordBreak");
  iceEffect = bindNode("IceBurst");
  woodClearEffect = bindNode("WoodSplinters");
  if (scene::Node* fx = node->Find("Effects/ClearEffect"))
    _clearEffectImage = scene::Ref<ClearEffectImage>(fx->Get<ClearEffectImage>());
  ItemStarTemplate = bindNode("ItemStar");
  ItemFlowerTemplate = bindNode("ItemFlower");
  ItemRotateTemplate = bindNode("ItemRotate");
  PostRecordEffect = bindNode("PostRecordEffect");
  // The templates are there to be copied, so they are hidden and must not show as part of the
  // board.
  for (auto* t : {ItemStarTemplate.Get(), ItemRotateTemplate.Get(), ItemFlowerTemplate.Get(), PostRecordEffect.Get(),
                  shadowTemplate.Get()})
    if (t) t->SetActive(false);
  if (scene::Node* gray = node->Find("GrayEffect"))
    _grayEffect = scene::Ref<GameEndGrayEffect>(gray->Get<GameEndGrayEffect>());
  // Returning here leaves _controller null, which is the mark that RefreshBoardPanel, PlayCells
  // and GetBoardData test before they touch the board.
  if (!boardImage || !ShadowContainer || !EffectContainer || !IceLayer) {
    log::Error("board panel {}: needs Cells, Shadow, Effects and Ice", node->Path());
    return;
  }
  // The size must follow the pitch, because ScreenToBlockPosition and GetBlockLocalPosition
  // measure cells from the edges of this node's rectangle. Nine cells at a pitch of 100 make it
  // 900 wide.
  node->SetSize({GridWidth * widthCellCount, GridHeight * heightCellCount});
  _controller = std::make_unique<BoardImageController>(*boardImage);
  if (clearEffect) ViewPool::Instance().Preload(*clearEffect, 1);
  for (int i = 0; i < SHADOW_POOL; ++i) {
    scene::Node* cell = TakeShadow();
    cell->SetActive(false);
    _shadowPool.emplace_back(cell);
  }
  // The first of each from its template, the others copied from it.
  for (int i = 0; i < OVERLAY_POOL; ++i) {
    // Once the pool holds a view, its front one is passed as the model, so later rounds copy that
    // node instead of building one from the resources again.
    if (auto ice = MakeLayerView<IceView>(IceView::TemplatePath, _icePool.empty() ? nullptr : _icePool.front().Get()))
      _icePool.push_back(ice);
    if (auto wood =
            MakeLayerView<WoodView>(WoodView::TemplatePath, _woodPool.empty() ? nullptr : _woodPool.front().Get()))
      _woodPool.push_back(wood);
  }
}

// Tries three sources in turn: a copy of the given view, the resource manager's item, and last a
// bare image node with the view added. Ice and wood views both become children of IceLayer. The
// result is cleared and sits at the origin, so the caller has to place and show it.
template <class View>
scene::Ref<View> BoardPanel::MakeLayerView(const char* path, const View* like) {
  // The overlay templates come with the board's resources; a board without them still shows its
  // layers from a plain image.
  scene::Node* node = like ? like->GetNode()->Instantiate(IceLayer.Get()) : nullptr;
  if (ResourceManager* resources = ResourceManager::Instance(); resources && !node)
    node = std::is_same_v<View, IceView> ? resources->CreateIceItem(IceLayer.Get())
                                         : resources->CreateWoodItem(IceLayer.Get());
  if (!node) {
    node = IceLayer->CreateChild(std::is_same_v<View, IceView> ? "IceTemplate" : "WoodTemplate");
    node->SetSize({BlockShape::CELL, BlockShape::CELL});
    node->Add<widgets::Image>()->SetRaycastTarget(false);
    // Needed for the lookup below, which would otherwise find no view on the hand-made node and
    // destroy it.
    node->Add<View>();
  }
  View* view = node->Get<View>();
  if (!view) {
    log::Error("board panel: {} has no layer view", path);
    // A node that lacks the view could not be cleared or levelled later, so it is removed rather
    // than left in the layer.
    node->Destroy();
    return {};
  }
  node->SetPosition({0, 0});
  view->Clear();
  return scene::Ref<View>(view);
}

void BoardPanel::OnDestroyed() {
  // The tasks are member coroutines that use this panel after each wait, so they have to stop
  // before it goes away.
  _tasks.CancelAll();
  _showers.CancelAll();
  _clearEvents.disconnect();
  EventBus::Unregister(this);
  if (Current() == this) Current() = nullptr;
}

// Can be called again without a DisApply between: the old connection and registration are dropped
// before new ones are made, so one clear or fill is still handled once.
void BoardPanel::Apply(bool showTip) {
  Current() = this;
  _showOnlyTip = showTip;
  _applied = true;
  _clearEvents.disconnect();
  _clearEvents =
      BoardActionTemp::ActionClearEvent.connect([this](const ClearEvent& e) { OnReceiveClearEvent(e.StarCount); });
  // Taken as the rules commit the piece, before they score it: the points pop from the piece.
  EventBus::Unregister(this);
  EventBus::Register(
      this, GameEventDef::BeforeFillId,
      [this](const std::any& payload) {
        // A payload that does not hold a FillEvent is ignored, and ClearScorePos keeps its last
        // value.
        if (const auto* e = PayloadAs<FillEvent>(payload)) OnPieceFilled(*e);
      },
      Delivery::Immediate);
}

// Stopping the tasks also lets go of the flights that ClearSteps holds, which ends those not yet
// launched. Cells whose batch had not come keep the look PlayCells gave them until the next
// refresh.
void BoardPanel::DisApply() {
  _tasks.CancelAll();
  _showers.CancelAll();
  _clearEvents.disconnect();
  EventBus::Unregister(this);
  _applied = false;
}

// The result holds the row in x and the column in y. Local y grows upwards while rows count down
// from the top edge, hence the subtraction from r.y + r.h. With a rectangle from -450 to 450 and a
// pitch of 100, the local point (-270, 130) gives dx 180 and dy 320, so row 3, column 1. Nothing
// is clamped: a point off the board gives an index below 0 or above 8.
glm::ivec2 BoardPanel::ScreenToBlockPosition(glm::vec2 screen) const {
  scene::Node* node = GetNode();
  glm::vec2 local = node->ScreenToLocal(screen);
  scene::Rect r = node->LocalRect();
  float dx = local.x - r.x, dy = r.y + r.h - local.y;
  // Floor and not a plain cast, which rounds towards zero: a point 30 units left of the board is
  // -0.3 cells, and a cast would call that column 0 instead of -1.
  return {static_cast<int>(std::floor(dy / GridHeight)), static_cast<int>(std::floor(dx / GridWidth))};
}

// Centre of a cell in this node's space. With a rectangle from -450 to 450, a pitch of 100 and a
// locked distance of 2, column 0 lies at -450 + 50 - 8 = -408, column 4 at 0 and column 8 at 408.
glm::vec2 BoardPanel::GetBlockLocalPosition(int row, int column) const {
  scene::Rect r = GetNode()->LocalRect();
  // The middle cell sits on the plain pitch; the others move outward by the locked distance.
  float x = r.x + GridWidth * (column + 0.5f) - lockedDistance * (MIDDLE - column);
  // The sign is opposite to that of x because y falls as the row grows: row 0 is pushed up and row
  // 8 down.
  float y = r.y + r.h - GridHeight * (row + 0.5f) + lockedDistance * (MIDDLE - row);
  return {x, y};
}

glm::vec2 BoardPanel::GetBlockWorldPosition(int row, int column) const {
  return GetNode()->LocalToWorld(GetBlockLocalPosition(row, column));
}

glm::vec2 BoardPanel::GetBlockWorldScreenPosition(int row, int column) const {
  return GetNode()->LocalToScreen(GetBlockLocalPosition(row, column));
}

bool BoardPanel::FillBoard(Draggable& view, glm::vec2 screen) {
  glm::ivec2 cell = ScreenToBlockPosition(screen);
  // Turns away a drop above or to the left of the board; for other drops the piece's own view
  // decides and its answer is returned.
  if (cell.x < 0 || cell.y < 0) return false;
  return view.FillBoard(cell.x, cell.y);
}

// Sets the screen point the score pops from. A piece dropped at row 3, column 2 with offsets
// (0,0), (0,1), (0,2) has its middle at index 3 / 2 = 1, so the point is cell (3, 3). With an
// invalid id or an empty shape it is the anchor cell.
void BoardPanel::OnPieceFilled(const FillEvent& e) {
  const auto& blocks = BlockDataManager::Instance();
  int id = BlockSlotHandler::Instance().LastFilledBlockId;
  int row = e.Position.x, column = e.Position.y;
  if (blocks.IsBlockIdValid(id)) {
    // The same middle cell a dragged piece's view pops its score from.
    const auto& offsets = blocks.GetBlockById(id).Offsets();
    if (!offsets.empty()) {
      const auto& middle = offsets[offsets.size() / 2];
      row += middle[0];
      column += middle[1];
    }
  }
  ClearScorePos = GetBlockWorldScreenPosition(row, column);
}

// Writes one code and one ice level for each cell. An item wins over a plain block, and rotate
// wins over star when a cell has both; the item lookups do not ask whether the grid cell is
// filled.
void BoardPanel::RefreshBoardPanel(const GameGrid& grid) {
  if (!_controller) return;
  const auto& items = BlockItemRewardManager::Instance();
  bool dc = BoardContext::Get().playingDc;
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c) {
      int state = BoardImageController::StateEmpty;
      // In this mode items are not looked up, so a cell is either a block or empty.
      if (dc)
        state = grid.Data()[r][c] ? BoardImageController::StateBlock : BoardImageController::StateEmpty;
      else if (items.GetItem(r, c, BlockItemRewardManager::ROTATE))
        state = BoardImageController::StateRotate;
      else if (items.GetItem(r, c, BlockItemRewardManager::STAR))
        state = BoardImageController::StateStar;
      else if (grid.Data()[r][c])
        state = BoardImageController::StateBlock;
      _controller->SetValue(r, c, state);
      SetIceStatus(r, c, grid.ExtraNumber()[r][c]);
    }
  // The loop above wrote the plain codes over the hint looks, so the cells still hinted get them
  // back: a block written as 2 becomes 5 again.
  for (glm::ivec2 cell : _hinted) _controller->SetHint(cell.x, cell.y, true);
}

// Unlike the classic refresh, a flower shows only on a filled cell, and the grid's extra number
// drives the wood layer instead of the ice.
void BoardPanel::RefreshPuzzleBoardPanel(const GameGrid& grid) {
  if (!_controller) return;
  const auto& items = BlockItemRewardManager::Instance();
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c) {
      int state = BoardImageController::StateEmpty;
      if (grid.Data()[r][c])
        state = items.GetItem(r, c, BlockItemRewardManager::FLower) ? BoardImageController::StateFlower
                                                                    : BoardImageController::StateBlock;
      _controller->SetValue(r, c, state);
      SetWoodStatus(r, c, grid.ExtraNumber()[r][c]);
    }
}

void BoardPanel::RefreshCollectionBoardPanel(const GameGrid& grid) {
  if (!_controller) return;
  const auto& items = BlockItemRewardManager::Instance();
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c) {
      int state = BoardImageController::StateEmpty;
      if (grid.Data()[r][c]) {
        // A scissor look replaces the block only inside this branch, so an empty cell stays empty
        // whatever the item manager holds. The first match wins, from elementary to advanced.
        state = BoardImageController::StateBlock;
        if (items.GetItem(r, c, BlockItemRewardManager::ElementaryScissor))
          state = BoardImageController::StateElementaryScissor;
        else if (items.GetItem(r, c, BlockItemRewardManager::IntermediateScissor))
          state = BoardImageController::StateIntermediateScissor;
        else if (items.GetItem(r, c, BlockItemRewardManager::AdvancedScissor))
          state = BoardImageController::StateAdvancedScissor;
      }
      _controller->SetValue(r, c, state);
      SetIceStatus(r, c, grid.ExtraNumber()[r][c]);
    }
}

// Brings one cell's overlay to a level. Level 0 sends the view back to the pool and empties the
// slot; another level takes a view if the slot has none, or changes the one already there. A view
// is thus held by a slot or by the pool, not by both. Positions outside the grid are ignored.
template <class View>
void BoardPanel::SetLayerStatus(int row, int column, int level, std::vector<scene::Ref<View>>& pool,
                                std::array<std::array<scene::Ref<View>, BOARD_LINE>, BOARD_LINE>& slots,
                                const char* path) {
  if (!InGrid(row, column) || !IceLayer) return;
  scene::Ref<View>& slot = slots[row][column];
  if (level == 0) {
    // The slot's view may be gone already; then there is nothing to give back and the slot is just
    // reset.
    if (View* view = slot.Get()) {
      view->Clear();
      pool.push_back(slot);
    }
    slot.Reset();
    return;
  }
  if (!slot) {
    // Pooled references can outlive their views, so dead ones are dropped until a live one turns
    // up or the pool is empty.
    while (!pool.empty() && !slot) {
      slot = pool.back();
      pool.pop_back();
    }
    if (!slot) slot = MakeLayerView<View>(path);
    if (!slot) return;
    // A view from the pool still stands where it was last used, so it is moved before it is shown.
    slot->GetNode()->SetPosition(GetBlockLocalPosition(row, column));
    slot->Show(level);
    return;
  }
  // Only the level changes here: the view was placed and shown when it entered the slot.
  slot->SetLevel(level);
}

void BoardPanel::SetIceStatus(int row, int column, int level) {
  SetLayerStatus<IceView>(row, column, level, _icePool, _ices, IceView::TemplatePath);
}

void BoardPanel::SetWoodStatus(int row, int column, int level) {
  SetLayerStatus<WoodView>(row, column, level, _woodPool, _woodViews, WoodView::TemplatePath);
}

IceView* BoardPanel::IceAt(int row, int column) const {
  return InGrid(row, column) ? _ices[row][column].Get() : nullptr;
}

WoodView* BoardPanel::WoodAt(int row, int column) const {
  return InGrid(row, column) ? _woodViews[row][column].Get() : nullptr;
}

// Counts cells that hold an ice view, not layers: a cell with two layers adds one.
int BoardPanel::GetIceCount() const {
  int count = 0;
  for (const auto& row : _ices)
    for (const auto& cell : row)
      if (cell) ++count;
  return count;
}

// An empty result means that the board was never set up; otherwise the caller gets a copy of the
// codes, hint looks included.
std::optional<CellCodes> BoardPanel::GetBoardData() const {
  if (!_controller) return std::nullopt;
  return _controller->GetBoardData();
}

// Hands out an active cell for the shadow, the only-possible tip or the tutorial, from the pool,
// then the template, then a plain image. A reused cell keeps its old place and sprite, so the
// caller must set both. The caller also has to keep it in a list that goes through ReleaseCells.
scene::Node* BoardPanel::TakeShadow() {
  scene::Node* cell = nullptr;
  while (!_shadowPool.empty() && !cell) {
    cell = _shadowPool.back().Get();
    _shadowPool.pop_back();
  }
  if (!cell && shadowTemplate) {
    cell = shadowTemplate->Instantiate(ShadowContainer.Get());
    cell->SetPosition({0, 0});
  }
  if (!cell) {
    cell = ShadowContainer->CreateChild("ShadowCell");
    cell->SetSize({BlockShape::CELL, BlockShape::CELL});
    cell->Add<widgets::Image>()->SetRaycastTarget(false);
  }
  cell->SetActive(true);
  return cell;
}

void BoardPanel::PaintShadow(scene::Node& cell, const std::string& sprite) {
  if (auto* image = cell.Get<widgets::Image>()) {
    image->SetSprite(sprite);
    image->SetColor(scene::Color::White().WithAlpha(SHADOW_ALPHA));
  }
}

// Hides the cells and returns them to the shared pool. The list is emptied as well, because a cell
// left in it could be handed out to another user and then be hidden from here.
void BoardPanel::ReleaseCells(CellList& list) {
  for (auto& cell : list)
    if (cell) {
      cell->SetActive(false);
      _shadowPool.push_back(cell);
    }
  list.clear();
}

// Returns whether the piece fits at the cell under the point. The old shadow is removed in either
// case, so none lingers when the piece moves to a spot where it does not fit.
bool BoardPanel::ShowBlockShadow(Draggable& view, glm::vec2 screen) {
  glm::ivec2 anchor = ScreenToBlockPosition(screen);
  if (!InGrid(anchor.x, anchor.y) || !view.CanFill(anchor.x, anchor.y)) {
    ClearBlockShadow();
    return false;
  }
  ClearBlockShadow();
  // A piece with a single place on the whole board shows it in the one-spot look.
  const std::string& sprite = view.GetPossibleCount() == 1 ? onlyOnePossibleSprite : shadowSprite;
  // Cells are added in the order of the shape's offsets, which ShowLineClearHint relies on when it
  // pairs them with its flags by index.
  for (const auto& o : view.Shape().Offsets()) {
    int r = anchor.x + o[0], c = anchor.y + o[1];
    if (!InGrid(r, c)) continue;
    scene::Node* cell = TakeShadow();
    cell->SetPosition(GetBlockLocalPosition(r, c));
    PaintShadow(*cell, sprite);
    _curShadow.emplace_back(cell);
  }
  return true;
}

void BoardPanel::ClearBlockShadow() {
  ReleaseCells(_curShadow);
}

// Row and column are the piece's anchor, and the flags tell which groups the drop would complete.
// The previous hint is taken off first, so calling this on each move does not pile hints up.
void BoardPanel::ShowLineClearHint(Draggable& view, int row, int column, const LineFlags& rows,
                                   const LineFlags& columns, const LineFlags& boxes) {
  HideLineClearHint(view);
  if (!_controller) return;
  auto inGroup = [&](int r, int c) { return rows[r] || columns[c] || boxes[BoxOf(r, c)]; };
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c)
      if (inGroup(r, c)) {
        // Remembered in _hinted so that HideLineClearHint can undo exactly these cells and a
        // refresh in between can light them again.
        _controller->SetHint(r, c, true);
        _hinted.push_back({r, c});
      }
  // The piece's own cells in those groups glow too, on the shadow and on the carried piece.
  std::vector<bool> pieceHints;
  for (const auto& o : view.Shape().Offsets()) {
    int r = row + o[0], c = column + o[1];
    // One flag is stored for each offset, even for a cell off the grid, so that the list stays in
    // step with the piece's own cells. InGrid is tested first because inGroup indexes the flags
    // directly.
    pieceHints.push_back(InGrid(r, c) && inGroup(r, c));
  }
  for (std::size_t i = 0; i < _curShadow.size() && i < pieceHints.size(); ++i)
    if (_curShadow[i] && pieceHints[i])
      if (auto* image = _curShadow[i]->Get<widgets::Image>()) {
        image->SetSprite(SHADOW_HINT_SPRITE);
        image->SetColor(scene::Color::White().WithAlpha(SHADOW_ALPHA));
      }
  view.SetClearHint(pieceHints);
}

void BoardPanel::HideLineClearHint(Draggable& view) {
  // A listed cell may hold another code by now, for instance empty after a clear; SetHint leaves
  // such codes alone.
  if (_controller)
    for (glm::ivec2 cell : _hinted) _controller->SetHint(cell.x, cell.y, false);
  _hinted.clear();
  for (auto& cell : _curShadow)
    if (cell)
      if (auto* image = cell->Get<widgets::Image>()) image->SetSprite(shadowSprite);
  view.ClearHint();
}

// The old tip is cleared before the switch is tested, so a call with tips turned off still removes
// what was shown.
void BoardPanel::ShowOnlyPossible(const std::vector<glm::ivec2>& cells) {
  ClearOnlyOnePossibleList();
  if (!_showOnlyTip) return;
  for (glm::ivec2 rc : cells) {
    scene::Node* cell = TakeShadow();
    cell->SetPosition(GetBlockLocalPosition(rc.x, rc.y));
    PaintShadow(*cell, onlyOnePossibleSprite);
    _onlyOnePossible.emplace_back(cell);
  }
}

void BoardPanel::ClearOnlyOnePossibleList() {
  ReleaseCells(_onlyOnePossible);
}

// In each entry x is the row and y the column. The highlight stays until ClearTutorialBlock or the
// next call.
void BoardPanel::ShowTutorialBlock(const std::vector<glm::ivec2>& cells, bool useOnlyPossibleSprite, bool ani) {
  ClearTutorialBlock();
  for (glm::ivec2 rc : cells) {
    scene::Node* cell = TakeShadow();
    cell->SetPosition(GetBlockLocalPosition(rc.x, rc.y));
    if (ani) {
      std::vector<anim::TweenComponent*> tweens;
      cell->GetInSubtree(tweens);
      // The "in" tween is restarted because a pooled cell may have played it already in an earlier
      // use.
      for (anim::TweenComponent* t : tweens)
        if (t->Id() == "in" && t->Get()) t->Get()->Restart(true);
    }
    PaintShadow(*cell, useOnlyPossibleSprite ? onlyOnePossibleSprite : rotateHintSprite);
    _tutorial.emplace_back(cell);
  }
}

void BoardPanel::ClearTutorialBlock() {
  ReleaseCells(_tutorial);
}

void BoardPanel::PlayNoMovesGrayAnim() {
  // Drawn from the grid as the game ended, then greyed; the board goes out with or without a grey.
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  if (BoardContext::Get().currentMode == EGameMode::Collection)
    RefreshCollectionBoardPanel(grid);
  else
    RefreshBoardPanel(grid);
  if (GameEndGrayEffect* gray = _grayEffect.Get(); gray && boardImage) gray->ShowEffect(*boardImage);
  if (boardImage) EventBus::Call(GameEventDef::BroadcastLastBoardImage, boardImage);
}

void BoardPanel::PlayRevivalGrayAnim() {
  // Redrawn first, because a clear still in progress may have put old looks back on cells that the
  // grid has already emptied.
  RefreshBoardPanel(GameGridDataManager::Instance().Grid());
  if (GameEndGrayEffect* gray = _grayEffect.Get(); gray && boardImage) gray->ShowRevivalEffect(*boardImage);
}

void BoardPanel::HideNoMovesGrayAnim() {
  if (GameEndGrayEffect* gray = _grayEffect.Get()) gray->HideEffect();
}

void BoardPanel::ShowNoMoreMovesGo() {
  if (GameEndGrayEffect* gray = _grayEffect.Get()) gray->ShowNoMoreMovesGo();
}

void BoardPanel::HideNoMoreMovesGo() {
  if (GameEndGrayEffect* gray = _grayEffect.Get()) gray->HideNoMoreMovesGo();
}

bool BoardPanel::Grey() const {
  GameEndGrayEffect* gray = _grayEffect.Get();
  return gray && gray->IsGray();
}

// Counts the children of Effects/Tiles alone; sparks, sweeps and cell effects have containers of
// their own.
int BoardPanel::PlayingEffects() const {
  return EffectContainer ? static_cast<int>(EffectContainer->ChildCount()) : 0;
}

// Lists the cells of all cleared groups, each cell once, with the step at which it plays. Rows go
// first, then columns, then boxes, and the first group to reach a cell keeps it. With row 2 and
// column 5, cell (2, 5) comes from the row with batch 5 and group 1, and the column adds its other
// eight cells as group 2, with their row as batch.
std::vector<ClearedCell> BoardPanel::ClearedCells(const LineFlags& rows, const LineFlags& columns,
                                                  const LineFlags& boxes) {
  std::vector<ClearedCell> cells;
  std::array<bool, BOARD_LINE * BOARD_LINE> played{};
  int group = 0;
  bool linePlayed = false;
  auto play = [&](int r, int c, int batch, bool horizontal) {
    bool& seen = played[static_cast<std::size_t>(r * BOARD_LINE + c)];
    if (seen) return;
    seen = true;
    cells.push_back({r, c, batch, group, horizontal});
  };
  for (int r = 0; r < BOARD_LINE; ++r) {
    if (!rows[r]) continue;
    ++group;
    for (int c = 0; c < BOARD_LINE; ++c) play(r, c, c, false);
    linePlayed = true;
  }
  for (int c = 0; c < BOARD_LINE; ++c) {
    if (!columns[c]) continue;
    ++group;
    for (int r = 0; r < BOARD_LINE; ++r) play(r, c, r, true);
    linePlayed = true;
  }
  // A group counts even when the lines before it played all its cells.
  for (int b = 0; b < BOARD_LINE; ++b) {
    if (!boxes[b]) continue;
    ++group;
    for (int n = 0; n < BOARD_LINE; ++n) {
      // Boxes are numbered down first, then to the right: box 5 covers rows 6 to 8 and columns 3
      // to 5, and its n = 4 is the centre (7, 4). PlaySweeps finds its box centres by the same
      // numbering.
      int r = 3 * (b % 3) + n % 3, c = 3 * (b / 3) + n / 3;
      // A clear of boxes alone plays every cell in batch 1. Beside a line, a box cell follows the
      // smaller of its row and column, so (7, 4) plays in batch 4. Either way the batch stays
      // within 0 to 8, the range ClearSteps walks.
      play(r, c, linePlayed ? std::min(r, c) : 1, true);
    }
  }
  return cells;
}

// This and the two methods below differ in the ClearCopy they pass, which selects the item looks,
// ice or wood, and the error texts.
void BoardPanel::PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes) {
  PlayCells(count, rows, columns, boxes, ClearCopy::Classic);
}

void BoardPanel::PlayPuzzleClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                       const LineFlags& boxes) {
  PlayCells(count, rows, columns, boxes, ClearCopy::Puzzle);
}

void BoardPanel::PlayCollectionClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                           const LineFlags& boxes) {
  PlayCells(count, rows, columns, boxes, ClearCopy::Collection);
}

// Runs on a grid that already holds the result of the clear. It works out what each cleared cell
// looked like before, draws that again, and starts the tasks that remove it in steps. The lists
// types, layers and kinds run parallel to cells and must keep the same order and length.
void BoardPanel::PlayCells(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes,
                           ClearCopy copy) {
  if (count <= 0 || !_controller) return;
  BlockManager& blocks = BlockManager::Instance();
  const bool dc = BoardContext::Get().playingDc;
  const bool puzzle = copy == ClearCopy::Puzzle;
  // A single group after the new best has been celebrated breaks the record again.
  const bool breakRecord = !puzzle && !dc && blocks.CreateBestRecord() && blocks.AlreadyPlayBestEffect();
  const auto type = ClearEffectEntity::ForGroups(count, breakRecord);
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  const auto& items = BlockItemRewardManager::Instance();
  std::vector<ClearedCell> cells = ClearedCells(rows, columns, boxes);
  std::vector<int> types, layers, kinds;
  types.reserve(cells.size());
  layers.reserve(cells.size());
  kinds.reserve(cells.size());
  bool anyIce = false;
  const auto& paid = items.LastPaid();
  for (const ClearedCell& cell : cells) {
    ClearEffectEntity::EffectType cellType = type;
    // A cleared cell that is still filled lost a layer instead of its block. Filled with number 1
    // means it had 2 layers, and filled with 0 means its last layer just broke, so 1. An emptied
    // cell with 0 had none.
    const bool afterValue = grid.Data()[cell.row][cell.column];
    const int afterNumber = grid.ExtraNumber()[cell.row][cell.column];
    // The layer the cell showed while it was cleared: the one it keeps, plus the one it lost.
    const int beforeNumber = afterValue ? afterNumber + 1 : afterNumber;
    if (beforeNumber > 0) cellType = puzzle ? ClearEffectEntity::Wood : ClearEffectEntity::ICE;
    // The item the clear took off the cell (the rules paid it already), or the one it keeps.
    auto taken = std::find_if(paid.begin(), paid.end(),
                              [&](const PaidItem& p) { return p.row == cell.row && p.column == cell.column; });
    // Kind 0 stands for no paid item on this cell; the flight loop at the end skips such cells
    // too.
    const int kind = taken != paid.end() ? taken->kind : 0;
    // A paid kind settles the look alone. The item manager is asked only when nothing was paid, so
    // an item that sits on the cell now cannot hide the one just taken.
    auto carries = [&](int paidKind, BlockItemRewardManager::EItemType query) {
      return kind == paidKind || (kind == 0 && items.GetItem(cell.row, cell.column, query));
    };
    int look = BoardImageController::StateBlock;
    if (copy == ClearCopy::Puzzle) {
      if (carries(BlockItemRewardManager::Flower, BlockItemRewardManager::FLower))
        look = BoardImageController::StateFlower;
      // Shows the wood as it was before the clear; ClearSteps lowers it to the grid's number when
      // the cell's batch comes.
      SetWoodStatus(cell.row, cell.column, beforeNumber);
    } else if (copy == ClearCopy::Collection) {
      if (carries(BlockItemRewardManager::ElementaryItem, BlockItemRewardManager::ElementaryScissor))
        look = BoardImageController::StateElementaryScissor;
      else if (carries(BlockItemRewardManager::IntermediateItem, BlockItemRewardManager::IntermediateScissor))
        look = BoardImageController::StateIntermediateScissor;
      else if (carries(BlockItemRewardManager::AdvancedItem, BlockItemRewardManager::AdvancedScissor))
        look = BoardImageController::StateAdvancedScissor;
    } else if (!dc) {
      if (carries(BlockItemRewardManager::Item, BlockItemRewardManager::ROTATE))
        look = BoardImageController::StateRotate;
      else if (carries(BlockItemRewardManager::Star, BlockItemRewardManager::STAR))
        look = BoardImageController::StateStar;
    }
    // The cell looks filled again from here until its batch in ClearSteps writes it empty.
    _controller->SetValue(cell.row, cell.column, look);
    // The old ice level stays up until IceFollowUp sets the current one, half a second later.
    if (copy != ClearCopy::Puzzle) SetIceStatus(cell.row, cell.column, beforeNumber);
    anyIce = anyIce || cellType == ClearEffectEntity::ICE;
    types.push_back(cellType);
    layers.push_back(beforeNumber);
    kinds.push_back(kind);
    // Record and ice cells are left to the nodes that ClearSteps spawns. Wood cells get both the
    // mesh effect here and a spawned one. The delay passed is the batch times the step, which
    // matches the waits in ClearSteps.
    const bool meshed = puzzle ? cellType != ClearEffectEntity::BREAK_RECORD
                               : cellType != ClearEffectEntity::ICE && cellType != ClearEffectEntity::BREAK_RECORD;
    if (_clearEffectImage && meshed)
      _clearEffectImage->PlayClearEffectAnim(cellType, cell.batch, cell.indexInBatch, cell.horizontal, cell.column,
                                             cell.row, CLEAR_BATCH_STEP * static_cast<float>(cell.batch));
  }
  PlaySweeps(count, rows, columns, boxes);
  if (anyIce) _tasks.Start(IceFollowUp(cells, layers, copy));
  // The flights' views are made once the steps have begun, as they always were: the first step
  // runs inside this call, so the cells of batch 0 fly from here.
  // Steps cut short (the board left its mode) still end their flights, at once.
  PaidFlights flights(new std::vector<PaidFlight>(cells.size()), [](std::vector<PaidFlight>* list) {
    // Runs when the last holder lets go, be it this call or the ClearSteps task, whether that task
    // finished or was cancelled.
    for (PaidFlight& f : *list) EndUnflown(f);
    delete list;
  });
  // Copied because the next line moves cells into the task, while the loop below still needs rows,
  // columns and batches.
  std::vector<ClearedCell> played = cells;
  _tasks.Start(ClearSteps(std::move(cells), std::move(types), std::move(layers), flights, copy));
  // Flights are prepared for all batches now, and later steps find theirs in the shared list.
  // Batch 0 is launched here because its step has already run and left its flights out.
  for (std::size_t i = 0; i < played.size(); ++i) {
    if (kinds[i] == 0) continue;
    (*flights)[i] = PrepareFlight(kinds[i], copy);
    if (played[i].batch == 0) LaunchFlight((*flights)[i], played[i]);
  }
  if (clearEffectPlayFinish) _tasks.Start(ClearFinish());
}

// A missing template or container gives null without a message, as these effects are optional;
// only a failed spawn is logged. Callers must test the result.
scene::Node* BoardPanel::SpawnEffect(const scene::Node* templ, scene::Node* parent, const char* errorPrefix, int row,
                                     int column) {
  if (!templ || !parent) return nullptr;
  scene::Node* view = ViewPool::Instance().Spawn(*templ, parent);
  if (!view) {
    log::Error("{}{})", errorPrefix, templ->Name());
    return nullptr;
  }
  view->SetPosition(GetBlockLocalPosition(row, column));
  return view;
}

// The lists are taken by value, since the task outlives the call that started it. One sound serves
// the whole clear, however many cells had ice.
Task BoardPanel::IceFollowUp(std::vector<ClearedCell> cells, std::vector<int> layers, ClearCopy copy) {
  co_await RealSeconds(ICE_FOLLOW_UP);
  AudioPlayer::PlayAudio(GameAudioType::IceClear);
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  const char* error = copy == ClearCopy::Collection ? COLLECTION_ICE_ERROR : CLASSIC_SPAWN_ERROR;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Holds the level before the clear, so 0 marks a cell that had no ice.
    if (layers[i] <= 0) continue;
    const ClearedCell& cell = cells[i];
    // The ice the cell has now: a later clear may have taken another layer meanwhile.
    SetIceStatus(cell.row, cell.column, grid.ExtraNumber()[cell.row][cell.column]);
    if (scene::Node* view = SpawnEffect(iceEffect.Get(), _cellFxContainer.Get(), error, cell.row, cell.column))
      if (auto* entity = view->Get<ClearEffectEntity>()) entity->OnPlayIce(layers[i]);
  }
}

// Empties the cleared cells in nine steps, one per batch, and spawns the effects that need a node.
// Steps without cells still wait, which keeps the timing equal to the delays given to the clear
// image.
Task BoardPanel::ClearSteps(std::vector<ClearedCell> cells, std::vector<int> types, std::vector<int> layers,
                            PaidFlights flights, ClearCopy copy) {
  const char* error = copy == ClearCopy::Puzzle       ? PUZZLE_SPAWN_ERROR
                      : copy == ClearCopy::Collection ? COLLECTION_SPAWN_ERROR
                                                      : CLASSIC_SPAWN_ERROR;
  for (int batch = 0; batch < BOARD_LINE; ++batch) {
    if (batch > 0) co_await RealSeconds(CLEAR_BATCH_STEP);
    const GameGrid& grid = GameGridDataManager::Instance().Grid();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ClearedCell& cell = cells[i];
      if (cell.batch != batch) continue;
      // Drawn from the grid as it is now: a cell filled again since the clear keeps its new look.
      const bool filled = grid.Data()[cell.row][cell.column];
      if (!filled) _controller->SetValue(cell.row, cell.column, BoardImageController::StateEmpty);
      if (copy == ClearCopy::Puzzle && filled)
        SetWoodStatus(cell.row, cell.column, grid.ExtraNumber()[cell.row][cell.column]);
      // During batch 0 the list has no prepared flights yet; PlayCells fills it after this first
      // step and launches those itself.
      if (batch > 0) LaunchFlight((*flights)[i], cell);
      const auto type = static_cast<ClearEffectEntity::EffectType>(types[i]);
      const scene::Node* templ = nullptr;
      if (type == ClearEffectEntity::BREAK_RECORD) templ = newRecordEffect.Get();
      if (type == ClearEffectEntity::ICE) templ = iceEffect.Get();
      if (type == ClearEffectEntity::Wood) templ = woodClearEffect.Get();
      // Ordinary clear types have no template, as the clear image draws them. A missing template
      // node ends up here too.
      if (!templ) continue;
      scene::Node* view = SpawnEffect(templ, _cellFxContainer.Get(), error, cell.row, cell.column);
      if (!view) continue;
      if (type == ClearEffectEntity::Wood) {
        if (auto* wood = view->Get<WoodEffectEntity>()) wood->PlayEffect(layers[i], view->Position());
      } else if (auto* entity = view->Get<ClearEffectEntity>()) {
        // An icy cell gets two effects from the same template: this one at its batch, and the
        // OnPlayIce one from IceFollowUp.
        if (type == ClearEffectEntity::ICE)
          entity->PlayIceClear();
        else
          entity->OnPlayEffect(type, cell.batch, cell.indexInBatch, cell.horizontal);
      }
    }
  }
}

// The sprite depends on the count passed in, not on the flags: a count of 4 takes sweep_34, and 7
// or more sweep_7.
void BoardPanel::PlaySweeps(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes) {
  if (!clearEffect || !_sweepContainer) return;
  // One band of light a group, its look by the count of groups; all from one atlas.
  const char* sprite = "clearfx/sweep_1";
  if (count >= 7)
    sprite = "clearfx/sweep_7";
  else if (count >= 5)
    sprite = "clearfx/sweep_56";
  else if (count >= 3)
    sprite = "clearfx/sweep_34";
  else if (count == 2)
    sprite = "clearfx/sweep_2";
  auto sweep = [&](int r, int c, float rotation, glm::vec2 size) {
    if (_burstTemplate && _sparkContainer)
      if (scene::Node* b = ViewPool::Instance().Spawn(*_burstTemplate, _sparkContainer.Get()))
        b->SetPosition(GetBlockLocalPosition(r, c));
    scene::Node* view = ViewPool::Instance().Spawn(*clearEffect, _sweepContainer.Get());
    if (!view) return;
    view->SetPosition(GetBlockLocalPosition(r, c));
    view->SetRotation(rotation);
    // Size and sprite are set at each spawn, because one template serves rows, columns and boxes
    // of different sizes.
    if (scene::Node* band = view->Find("Band")) {
      band->SetSize(size);
      if (auto* image = band->Get<widgets::Image>()) image->SetSprite(sprite);
    }
  };
  // At a pitch of 100 a line band is 900 long and a box band 300 square; the locked distance is
  // not added.
  const float line = GridWidth * BOARD_LINE, box = GridWidth * 3;
  constexpr float BAND_THICKNESS = 150;
  for (int i = 0; i < BOARD_LINE; ++i) {
    if (rows[i]) sweep(i, MIDDLE, 0, {line, BAND_THICKNESS});
    // A column uses the same long band as a row, turned by 90, so its length is still the first
    // number of the size.
    if (columns[i]) sweep(MIDDLE, i, 90, {line, BAND_THICKNESS});
    // The centre cell of the box: i = 5 gives row 2 * 3 + 1 = 7 and column 1 * 3 + 1 = 4.
    if (boxes[i]) sweep((i % 3) * 3 + 1, (i / 3) * 3 + 1, 0, {box, box});
  }
}

Task BoardPanel::ClearFinish() {
  co_await RealSeconds(CLEAR_FINISH_TIME);
  // Read after the wait, since the callback may have been changed or removed meanwhile. It is
  // called through a copy, so it can replace or reset clearEffectPlayFinish while it runs.
  if (auto finish = clearEffectPlayFinish) finish();
}

}  // namespace tessgrid
