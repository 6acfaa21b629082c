/*
 * Checks how the grid handler loads a board, tests whether a piece fits and clears full rows,
 * columns and boxes. A test lays a board, usually places pieces with Fill, then reads the one
 * shared grid, so its results depend on the board laid last and on every committed placement
 * since. Fill answers -1 for a piece that does not fit, otherwise how many groups it found full,
 * so 0 is a successful placement that clears nothing.
 */
#include "board/board_fixture.h"

namespace tessgrid::testing {
namespace {

class GridHandlerTest : public BoardTest {
 protected:
  // Here x is the row and y the column, but a shape pair is column offset first, then row offset:
  // "0:0,1:0" at (4, 7) covers (4, 7) and (4, 8). The turn flag stays false, so no placement made
  // through this helper asks for payment.
  int Place(std::string_view shape, int x, int y, bool modify, const PointData* pd = nullptr) {
    return GameGridHandler::Instance().Fill(Block::Parse(shape), {x, y}, false, modify, pd);
  }
};

TEST_F(GridHandlerTest, LoadCountsRowsColumnsAndBoxesColumnByColumn) {
  BoolGrid data{};
  data[0][0] = data[0][1] = data[4][4] = data[2][7] = true;
  GameGridHandler::Instance().SetGridData(data, nullptr);
  const GameGrid& g = GameGridDataManager::Instance().Grid();
  EXPECT_EQ(g.xCount[0], 2);
  EXPECT_EQ(g.yCount[1], 1);
  EXPECT_EQ(g.cubeCount[0], 2);
  EXPECT_EQ(g.cubeCount[4], 1);
  // The index is 3 * (column / 3) + row / 3, here 3 * 2 + 0 = 6; numbering row by row would give
  // 2.
  EXPECT_EQ(g.cubeCount[6], 1);  // row 2, column 7: the third column of boxes
  EXPECT_EQ(GameGridDataManager::Instance().SnapshotNumbers()[0][0], 0);
  std::vector<int> codes{42};
  Lay({"#2.......", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  GameGridDataManager::Instance().SnapshotForPuzzle(codes);
  // The snapshot appends 81 codes after the 42 already there: 0 for empty, 1 for filled, and one
  // more per layer, so "2" becomes 3.
  ASSERT_EQ(codes.size(), 82u);
  EXPECT_EQ((std::vector<int>{codes[0], codes[1], codes[2], codes[3]}), (std::vector<int>{42, 1, 3, 0}));
}

TEST_F(GridHandlerTest, FitAndClearCases) {
  const std::vector<std::string> row4 = {".........", ".........", ".........", ".........", "########.",
                                         ".........", ".........", ".........", "........."};
  struct Case {
    const char* name;
    std::vector<std::string> board;
    const char* shape;
    int x, y, result;
    int filledAfter;
  } cases[] = {
      {"off the right", {}, "0:0,1:0", 4, 8, -1, 0},
      {"off the bottom", {}, "0:0,0:1", 8, 0, -1, 0},
      {"off the top", {}, "0:0,0:-1", 0, 0, -1, 0},
      {"off the left", {}, "0:0,-1:1", 0, 0, -1, 0},
      {"inside", {}, "0:0,1:0", 4, 7, 0, 2},
      {"over a filled cell", row4, "0:0", 4, 0, -1, 8},
      {"last cell of a row", row4, "0:0", 4, 8, 1, 0},
      {"row and box at once",
       {"######...", "......###", "......###", ".........", ".........", ".........", ".........", ".........",
        "........."},
       "0:0,1:0,2:0",
       0,
       6,
       2,
       0},
      {"a layered cell stays",
       {"2#######.", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
        "........."},
       "0:0",
       0,
       8,
       1,
       1},
      {"one layer lost at a crossing of three groups",
       {"1########", "#.#......", "##.......", "#........", "#........", "#........", "#........", "#........",
        "#........"},
       "0:0,1:1",
       1,
       1,
       3,
       1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> board = c.board;
    if (board.empty()) board.assign(9, ".........");
    Lay(board);
    // Groups that were full beforehand count too: in the crossing case only the box is completed
    // by the piece, yet row 0 and column 0 bring the result to 3.
    EXPECT_EQ(Place(c.shape, c.x, c.y, true), c.result) << c.name;
    EXPECT_EQ(Filled(), c.filledAfter) << c.name;
  }
  // The crossing cell kept its filling and lost its single layer.
  EXPECT_TRUE(Cells()[0][0]);
  // These two checks read the board left by the last case, so the crossing case must stay at the
  // end of the table.
  EXPECT_EQ(GameGridDataManager::Instance().Grid()._extraNumber[0][0], 0);
}

TEST_F(GridHandlerTest, ATestPlacementAnswersAsTheMoveAndChangesNothing) {
  Lay({"########.", "#........", "#........", "#........", "#........", "#........", "#........", "#........",
       "........."});
  GameGrid& g = GameGridDataManager::Instance().Grid();
  auto before = g._data;
  auto undo = g._tDataUndo;
  auto flags = g._modifyEfLineX;
  EXPECT_EQ(Place("0:0", 0, 8, false), 1);
  // The second cell lands on row 0 + 8, column 8 - 8, which completes column 0 as well as row 0.
  EXPECT_EQ(Place("0:0,-8:8", 0, 8, false), 2);
  EXPECT_EQ(g._data, before);
  EXPECT_EQ(g._tDataUndo, undo);
  EXPECT_EQ(g._modifyEfLineX, flags);
  EXPECT_EQ(Place("0:0,-8:8", 0, 8, true), 2);
  EXPECT_TRUE(g._modifyEfLineX[0]);
  EXPECT_TRUE(g._modifyEfLineY[0]);
  EXPECT_EQ(g._tDataUndo, before);  // the undo copy holds the board before the move
}

TEST_F(GridHandlerTest, IceBroughtByAPieceClearsDownAndStayingGroupsCountAgain) {
  const std::vector<std::string> iced = {"11111111.", ".........", ".........", ".........", ".........",
                                         ".........", ".........", ".........", "........."};
  Lay(iced);
  // Without this layer the placed cell would clear in the first pass, and the row would no longer
  // be full for the extra one.
  PointData ice(0, 0, 1);
  // The first pass leaves the row full of bare cells; the extra pass empties it.
  EXPECT_EQ(Place("0:0", 0, 8, true, &ice), 1);
  EXPECT_EQ(Filled(), 0);
  // A full row of ice stays full, and every placement counts it again while it loses its layers.
  Lay({"222222222", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  EXPECT_EQ(Place("0:0", 5, 5, false), 1);
  EXPECT_EQ(Place("0:0", 5, 5, true), 1);
  EXPECT_EQ(Place("0:0", 6, 6, true), 1);
  // Nine row cells plus two placed ones: the row is bare by now but goes only with the next
  // placement, which leaves the three single cells.
  EXPECT_EQ(Filled(), 11);
  EXPECT_EQ(Place("0:0", 7, 7, true), 1);
  EXPECT_EQ(Filled(), 3);
}

TEST_F(GridHandlerTest, AnUnpaidTurnCommitsNothing) {
  Lay(std::vector<std::string>(9, "........."));
  wallet.items = 0;
  EXPECT_EQ(GameGridHandler::Instance().Fill(Block::Parse("0:0"), {0, 0}, true, true), FILL_ROTATE_UNPAID);
  EXPECT_EQ(Filled(), 0);
  // The same move without a turn succeeds with the wallet still empty.
  EXPECT_EQ(GameGridHandler::Instance().Fill(Block::Parse("0:0"), {0, 0}, false, true), 0);
  EXPECT_EQ(Filled(), 1);
}

}  // namespace
}  // namespace tessgrid::testing
