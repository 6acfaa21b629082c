#include "board/view/board_panel.h"

#include <cmath>

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/board_context.h"
#include "board/view/board_action_temp.h"
#include "board/view/clear_effect_image.h"
#include "board/view/draggable.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/widgets/view_pool.h"
#include "engine/anim/node_tweens.h"
#include "engine/log.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace tessgrid {

namespace {
BoardPanel*& Current() {
  static BoardPanel* current = nullptr;
  return current;
}
constexpr const char* SHADOW_SPRITE = "board/cell_shadow";
constexpr const char* SHADOW_HINT_SPRITE = "board/tile_gold";
constexpr float GREY_ROW_STEP = 0.045f;
constexpr int MIDDLE = BOARD_LINE / 2;

bool InGrid(int row, int column) {
  return row >= 0 && column >= 0 && row < BOARD_LINE && column < BOARD_LINE;
}
}  // namespace

BoardPanel* BoardPanel::Instance() {
  return Current();
}

BoardPanel::BoardPanel(const BoardPanel& o)
    : ComponentOf(o),
      GridWidth(o.GridWidth),
      GridHeight(o.GridHeight),
      lockedDistance(o.lockedDistance),
      widthCellCount(o.widthCellCount),
      heightCellCount(o.heightCellCount) {}

BoardPanel::~BoardPanel() {
  if (Current() == this) Current() = nullptr;
}

void BoardPanel::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  GridWidth = GridHeight = a.Float("pitch", GridWidth);
  lockedDistance = a.Float("locked-distance", lockedDistance);
}

void BoardPanel::OnCreated() {
  scene::Node* node = GetNode();
  auto bindImage = [node](const char* name) {
    scene::Node* n = node->Find(name);
    return scene::Ref<BoardImage>(n ? n->Get<BoardImage>() : nullptr);
  };
  _ground = bindImage("Ground");
  _cells = bindImage("Cells");
  _shadowContainer = scene::Ref<scene::Node>(node->Find("Shadow"));
  _effectContainer = scene::Ref<scene::Node>(node->Find("Effects/Tiles"));
  _sparkContainer = scene::Ref<scene::Node>(node->Find("Effects/Sparks"));
  _sweepTemplate = scene::Ref<scene::Node>(node->Find("ClearSweep"));
  _burstTemplate = scene::Ref<scene::Node>(node->Find("ClearBurst"));
  // Each container draws from one atlas, so that a clear of any size stays a few batches.
  _sweepContainer = scene::Ref<scene::Node>(node->Find("Effects/Sweeps"));
  _cellFxContainer = scene::Ref<scene::Node>(node->Find("Effects/Cells"));
  _recordTemplate = scene::Ref<scene::Node>(node->Find("RecordBreak"));
  _woodTemplate = scene::Ref<scene::Node>(node->Find("WoodSplinters"));
  if (scene::Node* fx = node->Find("Effects/ClearEffect"))
    _clearEffectImage = scene::Ref<ClearEffectImage>(fx->Get<ClearEffectImage>());
  _iceLayer = scene::Ref<scene::Node>(node->Find("Ice"));
  _starTemplate = scene::Ref<scene::Node>(node->Find("ItemStar"));
  _flowerTemplate = scene::Ref<scene::Node>(node->Find("ItemFlower"));
  _rotateTemplate = scene::Ref<scene::Node>(node->Find("ItemRotate"));
  _postRecordTemplate = scene::Ref<scene::Node>(node->Find("PostRecordEffect"));
  for (auto* t : {_starTemplate.Get(), _rotateTemplate.Get(), _flowerTemplate.Get(), _postRecordTemplate.Get()})
    if (t) t->SetActive(false);
  _greyImage = bindImage("Grey");
  if (_greyImage) _greyImage->GetNode()->SetActive(false);
  if (!_cells || !_shadowContainer || !_effectContainer || !_iceLayer) {
    log::Error("board panel {}: needs Cells, Shadow, Effects and Ice", node->Path());
    return;
  }
  node->SetSize({GridWidth * widthCellCount, GridHeight * heightCellCount});
  _controller = std::make_unique<BoardImageController>(*_cells);
  for (int i = 0; i < SHADOW_POOL; ++i) {
    scene::Node* cell = _shadowContainer->CreateChild("ShadowCell");
    cell->SetSize({BlockShape::CELL, BlockShape::CELL});
    auto* image = cell->Add<widgets::Image>();
    image->SetSprite(SHADOW_SPRITE);
    image->SetRaycastTarget(false);
    cell->SetActive(false);
    _shadowPool.emplace_back(cell);
  }
  if (_sweepTemplate) ViewPool::Instance().Preload(*_sweepTemplate, 1);
}

void BoardPanel::OnDestroyed() {
  _tasks.CancelAll();
  _showers.CancelAll();
  _clearEvents.disconnect();
  if (Current() == this) Current() = nullptr;
}

void BoardPanel::Apply(bool showTip) {
  Current() = this;
  _showOnlyTip = showTip;
  _applied = true;
  _clearEvents.disconnect();
  _clearEvents =
      BoardActionTemp::ActionClearEvent.connect([this](const ClearEvent& e) { OnReceiveClearEvent(e.StarCount); });
}

void BoardPanel::DisApply() {
  _tasks.CancelAll();
  _showers.CancelAll();
  _clearEvents.disconnect();
  _applied = false;
}

glm::ivec2 BoardPanel::ScreenToBlockPosition(glm::vec2 screen) const {
  scene::Node* node = GetNode();
  glm::vec2 local = node->ScreenToLocal(screen);
  scene::Rect r = node->LocalRect();
  float dx = local.x - r.x, dy = r.y + r.h - local.y;
  return {static_cast<int>(std::floor(dy / GridHeight)), static_cast<int>(std::floor(dx / GridWidth))};
}

glm::vec2 BoardPanel::GetBlockLocalPosition(int row, int column) const {
  scene::Rect r = GetNode()->LocalRect();
  // The middle cell sits on the plain pitch; the others move outward by the locked distance.
  float x = r.x + GridWidth * (column + 0.5f) - lockedDistance * (MIDDLE - column);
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
  if (cell.x < 0 || cell.y < 0) return false;
  ClearScorePos = view.ScoreEffectScreenPoint();
  return view.FillBoard(cell.x, cell.y);
}

void BoardPanel::RefreshBoardPanel(const GameGrid& grid) {
  if (!_controller) return;
  const auto& items = BlockItemRewardManager::Instance();
  bool dc = BoardContext::Get().playingDc;
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c) {
      int state = 0;
      if (dc)
        state = grid.Data()[r][c] ? BoardImage::ImageIndexBlock : 0;
      else if (items.GetItem(r, c, BlockItemRewardManager::ROTATE))
        state = BoardImage::ImageIndexRotate;
      else if (items.GetItem(r, c, BlockItemRewardManager::STAR))
        state = BoardImage::ImageIndexStar;
      else if (grid.Data()[r][c])
        state = BoardImage::ImageIndexBlock;
      _controller->SetValue(r, c, state);
      SetOverlay(r, c, grid.ExtraNumber()[r][c], "ice");
    }
  for (glm::ivec2 cell : _hinted) _controller->SetHint(cell.x, cell.y, true);
}

void BoardPanel::RefreshPuzzleBoardPanel(const GameGrid& grid) {
  if (!_controller) return;
  const auto& items = BlockItemRewardManager::Instance();
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c) {
      int state = 0;
      if (grid.Data()[r][c])
        state = items.GetItem(r, c, BlockItemRewardManager::FLower) ? BoardImage::ImageIndexFlower
                                                                    : BoardImage::ImageIndexBlock;
      _controller->SetValue(r, c, state);
      SetOverlay(r, c, grid.ExtraNumber()[r][c], "wood");
    }
}

void BoardPanel::RefreshCollectionBoardPanel(const GameGrid& grid) {
  if (!_controller) return;
  const auto& items = BlockItemRewardManager::Instance();
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c) {
      int state = 0;
      if (grid.Data()[r][c]) {
        state = BoardImage::ImageIndexBlock;
        if (items.GetItem(r, c, BlockItemRewardManager::ElementaryScissor))
          state = BoardImage::ImageIndexElementaryScissor;
        else if (items.GetItem(r, c, BlockItemRewardManager::IntermediateScissor))
          state = BoardImage::ImageIndexIntermediateScissor;
        else if (items.GetItem(r, c, BlockItemRewardManager::AdvancedScissor))
          state = BoardImage::ImageIndexAdvancedScissor;
      }
      _controller->SetValue(r, c, state);
      SetOverlay(r, c, grid.ExtraNumber()[r][c], "ice");
    }
}

void BoardPanel::SetOverlay(int row, int column, int level, const char* kind) {
  scene::Ref<scene::Node>& slot = _overlays[row][column];
  if (level == 0) {
    if (slot) {
      slot->SetActive(false);
      _overlayPool.push_back(slot);
      slot.Reset();
    }
    return;
  }
  if (!slot) {
    while (!_overlayPool.empty() && !slot) {
      slot = _overlayPool.back();
      _overlayPool.pop_back();
    }
    if (!slot) {
      scene::Node* n = _iceLayer->CreateChild("Overlay");
      n->SetSize({BlockShape::CELL, BlockShape::CELL});
      n->Add<widgets::Image>()->SetRaycastTarget(false);
      slot = scene::Ref<scene::Node>(n);
    }
    slot->SetActive(true);
    slot->SetPosition(GetBlockLocalPosition(row, column));
  }
  // Three looks a kind: thicker layers read heavier.
  int shown = std::clamp(level, 1, 3);
  slot->Get<widgets::Image>()->SetSprite(fmt::format("board/{}_{}", kind, shown));
}

int BoardPanel::GetIceCount() const {
  int count = 0;
  for (const auto& row : _overlays)
    for (const auto& cell : row)
      if (cell) ++count;
  return count;
}

std::optional<CellCodes> BoardPanel::GetBoardData() const {
  if (!_controller) return std::nullopt;
  return _controller->GetBoardData();
}

scene::Node* BoardPanel::TakeShadow() {
  scene::Node* cell = nullptr;
  while (!_shadowPool.empty() && !cell) {
    cell = _shadowPool.back().Get();
    _shadowPool.pop_back();
  }
  if (!cell) {
    cell = _shadowContainer->CreateChild("ShadowCell");
    cell->SetSize({BlockShape::CELL, BlockShape::CELL});
    cell->Add<widgets::Image>()->SetRaycastTarget(false);
  }
  cell->SetActive(true);
  return cell;
}

void BoardPanel::ReleaseCells(CellList& list) {
  for (auto& cell : list)
    if (cell) {
      cell->SetActive(false);
      _shadowPool.push_back(cell);
    }
  list.clear();
}

bool BoardPanel::ShowBlockShadow(Draggable& view, glm::vec2 screen) {
  glm::ivec2 anchor = ScreenToBlockPosition(screen);
  if (!InGrid(anchor.x, anchor.y) || !view.CanFill(anchor.x, anchor.y)) {
    ClearBlockShadow();
    return false;
  }
  ClearBlockShadow();
  for (const auto& o : view.Shape().Offsets()) {
    int r = anchor.x + o[0], c = anchor.y + o[1];
    if (!InGrid(r, c)) continue;
    scene::Node* cell = TakeShadow();
    cell->SetPosition(GetBlockLocalPosition(r, c));
    auto* image = cell->Get<widgets::Image>();
    image->SetSprite(SHADOW_SPRITE);
    image->SetColor(scene::Color::White().WithAlpha(SHADOW_ALPHA));
    _curShadow.emplace_back(cell);
  }
  return true;
}

void BoardPanel::ClearBlockShadow() {
  ReleaseCells(_curShadow);
}

void BoardPanel::ShowLineClearHint(Draggable& view, int row, int column, const LineFlags& rows,
                                   const LineFlags& columns, const LineFlags& boxes) {
  HideLineClearHint(view);
  if (!_controller) return;
  auto inGroup = [&](int r, int c) { return rows[r] || columns[c] || boxes[BoxOf(r, c)]; };
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < BOARD_LINE; ++c)
      if (inGroup(r, c)) {
        _controller->SetHint(r, c, true);
        _hinted.push_back({r, c});
      }
  // The piece's own cells in those groups glow too, on the shadow and on the carried piece.
  std::vector<bool> pieceHints;
  for (const auto& o : view.Shape().Offsets()) {
    int r = row + o[0], c = column + o[1];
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
  if (_controller)
    for (glm::ivec2 cell : _hinted) _controller->SetHint(cell.x, cell.y, false);
  _hinted.clear();
  for (auto& cell : _curShadow)
    if (cell)
      if (auto* image = cell->Get<widgets::Image>()) image->SetSprite(SHADOW_SPRITE);
  view.ClearHint();
}

void BoardPanel::ShowOnlyPossible(const std::vector<glm::ivec2>& cells) {
  ClearOnlyOnePossibleList();
  if (!_showOnlyTip) return;
  for (glm::ivec2 rc : cells) {
    scene::Node* cell = TakeShadow();
    cell->SetPosition(GetBlockLocalPosition(rc.x, rc.y));
    cell->Get<widgets::Image>()->SetSprite(SHADOW_SPRITE);
    _onlyOnePossible.emplace_back(cell);
  }
}

void BoardPanel::ClearOnlyOnePossibleList() {
  ReleaseCells(_onlyOnePossible);
}

void BoardPanel::ShowTutorialBlock(const std::vector<glm::ivec2>& cells) {
  ClearTutorialBlock();
  for (glm::ivec2 rc : cells) {
    scene::Node* cell = TakeShadow();
    cell->SetPosition(GetBlockLocalPosition(rc.x, rc.y));
    auto* image = cell->Get<widgets::Image>();
    image->SetSprite(SHADOW_SPRITE);
    image->SetColor(scene::Color::White().WithAlpha(SHADOW_ALPHA));
    _tutorial.emplace_back(cell);
  }
}

void BoardPanel::ClearTutorialBlock() {
  ReleaseCells(_tutorial);
}

void BoardPanel::PlayNoMovesGrayAnim() {
  // The board as the game ended, for a result screen that shows it; sent with or without the grey.
  if (_cells) EventBus::Call(GameEventDef::BroadcastLastBoardImage, _cells);
  if (!_controller || !_cells || !_greyImage) return;
  _grey = true;
  // A grey copy of the board sweeps down over it row by row: every tile turns to stone.
  BoardImage& grey = *_greyImage;
  _cells->CopyTo(grey);
  for (auto& row : grey.alphaData) row.fill(0);
  grey.GetNode()->SetActive(true);
  grey.SetAsDirty();
  _tasks.Start([](BoardPanel* self) -> Task {
    for (int r = 0; r < BOARD_LINE; ++r) {
      if (!self->_greyImage) co_return;
      self->_greyImage->alphaData[r].fill(1);
      self->_greyImage->SetAsDirty();
      co_await Seconds(GREY_ROW_STEP);
    }
  }(this));
}

void BoardPanel::HideNoMovesGrayAnim() {
  _tasks.CancelAll();
  _grey = false;
  if (_greyImage) _greyImage->GetNode()->SetActive(false);
}

int BoardPanel::PlayingEffects() const {
  return _effectContainer ? static_cast<int>(_effectContainer->ChildCount()) : 0;
}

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
      int r = 3 * (b % 3) + n % 3, c = 3 * (b / 3) + n / 3;
      play(r, c, linePlayed ? std::min(r, c) : 1, true);
    }
  }
  return cells;
}

void BoardPanel::PlayClearEffect(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes) {
  PlayCells(count, rows, columns, boxes, false);
}

void BoardPanel::PlayPuzzleClearEffect(int count, const LineFlags& rows, const LineFlags& columns,
                                       const LineFlags& boxes) {
  PlayCells(count, rows, columns, boxes, true);
}

void BoardPanel::PlayCells(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes,
                           bool puzzle) {
  if (count <= 0 || !_controller) return;
  BlockManager& blocks = BlockManager::Instance();
  const bool dc = BoardContext::Get().playingDc;
  // A single group after the new best has been celebrated breaks the record again.
  const bool breakRecord = !puzzle && !dc && blocks.CreateBestRecord() && blocks.AlreadyPlayBestEffect();
  const auto type = ClearEffectEntity::ForGroups(count, breakRecord);
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  std::vector<ClearedCell> cells = ClearedCells(rows, columns, boxes);
  std::vector<int> types;
  types.reserve(cells.size());
  const auto& paid = BlockItemRewardManager::Instance().LastPaid();
  for (const ClearedCell& cell : cells) {
    ClearEffectEntity::EffectType cellType = type;
    const bool kept = grid.Data()[cell.row][cell.column];
    if (kept) {
      // The cell keeps a layer: the ice or wood overlay already shows the one left.
      cellType = puzzle ? ClearEffectEntity::Wood : ClearEffectEntity::ICE;
    } else {
      int look = BoardImage::ImageIndexBlock;
      auto item = std::find_if(paid.begin(), paid.end(),
                               [&](const PaidItem& p) { return p.row == cell.row && p.column == cell.column; });
      if (!dc && item != paid.end()) {
        if (item->kind == BlockItemRewardManager::Star) look = BoardImage::ImageIndexStar;
        if (item->kind == BlockItemRewardManager::Item) look = BoardImage::ImageIndexRotate;
        if (item->kind == BlockItemRewardManager::Flower) look = BoardImage::ImageIndexFlower;
      }
      _controller->SetValue(cell.row, cell.column, look);
    }
    types.push_back(cellType);
    if (_clearEffectImage && cellType != ClearEffectEntity::ICE && cellType != ClearEffectEntity::BREAK_RECORD)
      _clearEffectImage->PlayClearEffectAnim(cellType, cell.batch, cell.indexInBatch, cell.horizontal, cell.column,
                                             cell.row, CLEAR_BATCH_STEP * static_cast<float>(cell.batch));
  }
  PlaySweeps(count, rows, columns, boxes);
  _tasks.Start(ClearSteps(std::move(cells), std::move(types), puzzle));
  FlyPaidItems();
  if (clearEffectPlayFinish) _tasks.Start(ClearFinish());
}

Task BoardPanel::ClearSteps(std::vector<ClearedCell> cells, std::vector<int> types, bool puzzle) {
  for (int batch = 0; batch < BOARD_LINE; ++batch) {
    if (batch > 0) co_await RealSeconds(CLEAR_BATCH_STEP);
    const GameGrid& grid = GameGridDataManager::Instance().Grid();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ClearedCell& cell = cells[i];
      if (cell.batch != batch) continue;
      // A cell filled again since the clear (or one that kept a layer) keeps its new look.
      if (!grid.Data()[cell.row][cell.column]) _controller->SetValue(cell.row, cell.column, 0);
      const scene::Node* templ = nullptr;
      if (types[i] == ClearEffectEntity::BREAK_RECORD) templ = _recordTemplate.Get();
      if (puzzle && types[i] == ClearEffectEntity::Wood) templ = _woodTemplate.Get();
      if (!templ || !_cellFxContainer) continue;
      if (scene::Node* view = ViewPool::Instance().Spawn(*templ, _cellFxContainer.Get()))
        view->SetPosition(GetBlockLocalPosition(cell.row, cell.column));
      else
        log::Error("board panel: no view for the effect of cell ({}, {})", cell.row, cell.column);
    }
  }
}

void BoardPanel::PlaySweeps(int count, const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes) {
  if (!_sweepTemplate || !_sweepContainer) return;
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
    scene::Node* view = ViewPool::Instance().Spawn(*_sweepTemplate, _sweepContainer.Get());
    if (!view) return;
    view->SetPosition(GetBlockLocalPosition(r, c));
    view->SetRotation(rotation);
    if (scene::Node* band = view->Find("Band")) {
      band->SetSize(size);
      if (auto* image = band->Get<widgets::Image>()) image->SetSprite(sprite);
    }
  };
  const float line = GridWidth * BOARD_LINE, box = GridWidth * 3;
  constexpr float BAND_THICKNESS = 150;
  for (int i = 0; i < BOARD_LINE; ++i) {
    if (rows[i]) sweep(i, MIDDLE, 0, {line, BAND_THICKNESS});
    if (columns[i]) sweep(MIDDLE, i, 90, {line, BAND_THICKNESS});
    if (boxes[i]) sweep((i % 3) * 3 + 1, (i / 3) * 3 + 1, 0, {box, box});
  }
}

Task BoardPanel::ClearFinish() {
  co_await RealSeconds(CLEAR_FINISH_TIME);
  if (auto finish = clearEffectPlayFinish) finish();
}

}  // namespace tessgrid
