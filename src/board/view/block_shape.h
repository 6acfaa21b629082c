// The look of one piece, made from its shape: a tile per cell laid out on the board's pitch
// around the middle of the piece, and the anchor cell that drops map onto the board.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "board/rules/block.h"
#include "engine/scene/ref.h"

namespace tessgrid::scene {
class Node;
}

namespace tessgrid {

class BlockShape {
 public:
  static constexpr float CELL = 100;
  static constexpr float PITCH = 106;
  // The gap opened between the cells while the piece is carried.
  static constexpr float DRAG_GAP = 0;
  static constexpr const char* TILE_SPRITE = "board/tile_teal";
  static constexpr const char* HINT_SPRITE = "board/tile_gold";
  static constexpr const char* BLOCKED_SPRITE = "board/tile_blocked";

  // Builds the tiles under `root`, which is centred on the piece.
  void Build(const Block& block, scene::Node& root);
  const std::vector<Block::Offset>& Offsets() const { return _offsets; }
  // The anchor cell's centre in the root's space, whether or not the shape covers it.
  glm::vec2 AnchorLocal() const { return CellLocal(0, 0); }
  glm::vec2 CellLocal(int rowOffset, int columnOffset) const;
  // Rows and columns the piece spans.
  int Height() const { return _maxRow - _minRow + 1; }
  int Width() const { return _maxColumn - _minColumn + 1; }
  // The tiles, in the order of the offsets.
  const std::vector<scene::Ref<scene::Node>>& Cells() const { return _cells; }
  // Every tile shows the sprite, or the hint sprite where `hints` says so. A tile that carries
  // an item keeps the item's look, lit the same way.
  void SetLook(const char* sprite);
  void SetHints(const std::vector<bool>& hints, const char* normal);
  // Marks the tile at the offset with an item look and its lit look, and the look it takes when the
  // piece fits nowhere (none: the blocked tile); false when no tile is there.
  bool SetItem(int rowOffset, int columnOffset, const char* sprite, const char* hintSprite,
               const char* blockedSprite = nullptr);
  void ClearItems();
  // Where the move's score pops: over the middle of the piece.
  glm::vec2 ScoreEffectLocal() const { return {0, 0}; }
  // Whether any tile's screen point lies inside the node's rectangle.
  bool ElementInRect(const scene::Node& rect) const;

 private:
  std::vector<Block::Offset> _offsets;
  std::vector<scene::Ref<scene::Node>> _cells;
  struct ItemLook {
    const char* sprite = nullptr;
    const char* hint = nullptr;
    const char* blocked = nullptr;
  };
  std::vector<ItemLook> _items;
  int _minRow = 0, _maxRow = 0, _minColumn = 0, _maxColumn = 0;
};

}  // namespace tessgrid
