// The move rules of the board: whether a piece fits, which rows, columns and boxes become full,
// how full groups clear (a layered cell loses one layer per pass instead), and the commit.
#pragma once
#include <optional>
#include <vector>

#include "board/rules/block.h"
#include "board/rules/game_grid.h"

namespace tessgrid {

class BlockSlot;

// Fill results besides the number of groups cleared.
inline constexpr int FILL_NO_FIT = -1;
inline constexpr int FILL_ROTATE_UNPAID = -2;

class GameGridHandler {
 public:
  static GameGridHandler& Instance();

  // A committed move raises "BeforeFillId" before the commit: the committed board is still the old one
  // and the working copy the new one. With modify false a test placement: the committed board is untouched and the
  // working copy shows the board as the move would leave it. Allocates nothing.
  int Fill(const Block& block, IntVector2 anchor, bool isRotated, bool modify, const PointData* pd = nullptr,
           BlockSlot* from = nullptr);
  bool FillTestWithBoxes(GameGrid& grid, const Block& block, IntVector2 anchor);
  int ClearTestWithBoxes(GameGrid& grid, bool modify);

  bool FillTest(GameGrid& grid, const Block& block, IntVector2 anchor) {
    return FillTestWithBoxes(grid, block, anchor);
  }
  int ClearTest(GameGrid& grid, bool modify) { return ClearTestWithBoxes(grid, modify); }
  static int Sum(const std::vector<int>& values);

  void ClearGridData(int size);
  void SetGridData(const BoolGrid& data, const IntGrid* extraNumbers);
  void BroadcastGridAction();
  void ClearLastFilled(GameGrid& grid);
};

}  // namespace tessgrid
