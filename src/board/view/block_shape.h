// The cells of one piece view: a holder per cell laid out on the board's pitch around the middle
// of the piece, each holding its cell's image, and the anchor cell whose screen point drops map
// onto the board. Offsets are in cells from the anchor: x the column to the right, y the row
// downward.
#pragma once
#include <optional>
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

  // The piece id, under which the view goes back to its pool.
  int blockType = 0;
  // The holder of the anchor cell.
  scene::Ref<scene::Node> Anchor;
  std::vector<glm::vec2> offsetList;

  // Makes one holder per cell under `root`, centred on the piece, or takes the holders a copied
  // view already has. The holders are "Cell0", "Cell1", ... in the order of the piece's cells.
  void Build(const Block& block, scene::Node& root);
  // The offsets as the rules give them: [row, column].
  const std::vector<Block::Offset>& Offsets() const { return _offsets; }
  const std::vector<scene::Ref<scene::Node>>& Holders() const { return _holders; }
  glm::vec2 CellLocal(int rowOffset, int columnOffset) const;

  // Columns and rows the piece spans.
  int Width() const;
  int Height() const;
  // Whether the screen point of any cell holder, or of the anchor alone, lies inside the rect.
  bool ElementInRect(const scene::Node& rect) const;
  bool AnchorInRect(const scene::Node& rect) const;
  // The anchor's centre on screen.
  glm::vec2 AnchorScreenPoint() const;
  // Where the move's score pops: the middle one of the cell holders.
  glm::vec2 GetScoreEffectScrPos() const;

 private:
  std::vector<Block::Offset> _offsets;
  std::vector<scene::Ref<scene::Node>> _holders;
  mutable std::optional<int> _width, _height;
  int _minRow = 0, _maxRow = 0, _minColumn = 0, _maxColumn = 0;
};

}  // namespace tessgrid
