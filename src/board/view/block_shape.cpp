#include "board/view/block_shape.h"

#include <algorithm>
#include <memory>

#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace tessgrid {

glm::vec2 BlockShape::CellLocal(int rowOffset, int columnOffset) const {
  float midRow = (_minRow + _maxRow) / 2.0f, midColumn = (_minColumn + _maxColumn) / 2.0f;
  return {(columnOffset - midColumn) * PITCH, -(rowOffset - midRow) * PITCH};
}

void BlockShape::Build(const Block& block, scene::Node& root) {
  _offsets = block.Offsets();
  _cells.clear();
  if (_offsets.empty()) return;
  _minRow = _maxRow = _offsets[0][0];
  _minColumn = _maxColumn = _offsets[0][1];
  for (const auto& o : _offsets) {
    _minRow = std::min(_minRow, o[0]);
    _maxRow = std::max(_maxRow, o[0]);
    _minColumn = std::min(_minColumn, o[1]);
    _maxColumn = std::max(_maxColumn, o[1]);
  }
  for (const auto& o : _offsets) {
    scene::Node* cell = root.CreateChild("Cell");
    cell->SetSize({CELL, CELL});
    cell->SetPosition(CellLocal(o[0], o[1]));
    auto* image = cell->Add<widgets::Image>();
    image->SetSprite(TILE_SPRITE);
    image->SetRaycastTarget(false);
    _cells.emplace_back(cell);
  }
}

void BlockShape::SetLook(const char* sprite) {
  SetHints({}, sprite);
}

void BlockShape::SetHints(const std::vector<bool>& hints, const char* normal) {
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    if (!_cells[i]) continue;
    auto* image = _cells[i]->Get<widgets::Image>();
    if (!image) continue;
    bool lit = i < hints.size() && hints[i];
    const ItemLook item = i < _items.size() ? _items[i] : ItemLook{};
    // A piece that fits nowhere greys whole, items included.
    if (item.sprite && normal != BLOCKED_SPRITE)
      image->SetSprite(lit ? item.hint : item.sprite);
    else if (item.blocked && normal == BLOCKED_SPRITE)
      image->SetSprite(item.blocked);
    else
      image->SetSprite(lit ? HINT_SPRITE : normal);
  }
}

bool BlockShape::SetItem(int rowOffset, int columnOffset, const char* sprite, const char* hintSprite,
                         const char* blockedSprite) {
  _items.resize(_cells.size());
  for (std::size_t i = 0; i < _offsets.size() && i < _items.size(); ++i)
    if (_offsets[i][0] == rowOffset && _offsets[i][1] == columnOffset) {
      _items[i] = {sprite, hintSprite, blockedSprite};
      return true;
    }
  return false;
}

void BlockShape::ClearItems() {
  _items.clear();
}

bool BlockShape::ElementInRect(const scene::Node& rect) const {
  for (const auto& cell : _cells)
    if (cell && rect.ContainsScreenPoint(cell->LocalToScreen(cell->LocalRect().Center()))) return true;
  return false;
}

}  // namespace tessgrid
