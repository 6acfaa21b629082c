// A piece shape parsed from the block table, and the item point a piece may carry.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "board/rules/int_vector2.h"

namespace tessgrid {

// One item on a piece: x is the column offset inside the piece, y the row offset (the order of the
// shape text), `layer` the ice it brings to its cell, `item` the collection element kind.
struct PointData {
  int x = 0;
  int y = 0;
  int layer = 0;
  int item = 0;
  PointData() = default;
  PointData(int px, int py, int player) : x(px), y(py), layer(player) {}
  PointData(int px, int py, int player, int pitem) : x(px), y(py), layer(player), item(pitem) {}
  bool operator==(const PointData&) const = default;
};

class Block {
 public:
  using Offset = std::array<int, 2>;  // {row offset, column offset}

  Block() = default;
  explicit Block(std::vector<Offset> offsets) : _offsets(std::move(offsets)) {}
  // Shape text: cells separated by ",", each "column:row".
  static Block Parse(std::string_view shape);

  const std::vector<Offset>& Offsets() const { return _offsets; }
  IntVector2 Position() const { return _position; }
  void SetPosition(IntVector2 p) { _position = p; }
  int Length() const { return static_cast<int>(_offsets.size()); }

 private:
  IntVector2 _position;
  std::vector<Offset> _offsets;
};

class BlockSlot;

// A move about to be committed, or committed: the slot it came from, the anchor cell and the result.
struct FillEvent {
  BlockSlot* Slot = nullptr;
  IntVector2 Position;
  int FillResult = 0;
};

}  // namespace tessgrid
