/*
 * Compares two ways of working out where pieces fit and what they clear. The first test builds
 * pseudo-random boards, has BlockDataManager recompute in Masks and then in TestPlacements mode,
 * and requires equal answers for each block config. The other two pin results on hand-drawn
 * boards. The manager and the grid handler are singletons, so a changed mode or board outlasts the
 * call that set it.
 */
#include <random>

#include "board/board_fixture.h"

namespace tessgrid::testing {
namespace {

class PlacementCacheTest : public BoardTest {
 protected:
  struct State {
    std::vector<std::vector<IntVector2>> positions;
    std::vector<int> counts, best, bestNum;
    std::vector<IntVector2> bestPos;
    std::vector<int> combos;
  };
  // Sets the mode before the full update so that the answers read below come from that mode, then
  // goes back to Masks so that later code does not inherit TestPlacements.
  State Capture(BlockDataManager::CacheMode mode) {
    auto& blocks = BlockDataManager::Instance();
    blocks.SetCacheMode(mode);
    blocks.UpdateBlockState(true);
    State s;
    for (int i = 0; i < blocks.ConfigsCount(); ++i) {
      int id = blocks.BlockConfigIndexToId(i);
      s.positions.push_back(blocks.GetPossible(id));
      s.counts.push_back(blocks.GetPossibleClearCount(id));
      s.best.push_back(blocks.GetBestFillStatus(id));
      s.bestNum.push_back(blocks.GetBestSolutionNum(id));
      s.bestPos.push_back(blocks.GetBestSolutionPosition(id));
    }
    s.combos = blocks.GetComboBlockList();
    blocks.SetCacheMode(BlockDataManager::CacheMode::Masks);
    return s;
  }
};

TEST_F(PlacementCacheTest, MasksAnswerExactlyAsTestPlacements) {
  // The fixed seed gives the same boards on each run, so the round number printed on failure is
  // enough to find the board again.
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    BoolGrid data{};
    IntGrid layers{};
    // Runs from 0 to 76 in steps of 4 and starts over every 20 rounds. A cell is filled when a
    // draw from 0 to 80 is below it, so round 0 draws an empty board and round 19 fills about 76
    // of 81 cells.
    int fill = round % 20 * 4;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) {
        data[x][y] = static_cast<int>(rng() % 81) < fill;
        if (data[x][y] && rng() % 5 == 0) layers[x][y] = 1 + rng() % 2;
      }
    // Some boards hold groups that are already full, as an iced board can.
    if (round % 3 == 0)
      for (int y = 0; y < 9; ++y) data[round % 9][y] = true, layers[round % 9][y] = 1;
    if (round % 4 == 1)
      for (int d = 0; d < 9; ++d) data[3 + d % 3][3 + d / 3] = true;
    GameGridHandler::Instance().SetGridData(data, &layers);
    State masks = Capture(BlockDataManager::CacheMode::Masks);
    State fills = Capture(BlockDataManager::CacheMode::TestPlacements);
    // Vector equality includes order, so both modes must also list the positions in the same
    // sequence.
    ASSERT_EQ(masks.positions, fills.positions) << round;
    ASSERT_EQ(masks.counts, fills.counts) << round;
    ASSERT_EQ(masks.best, fills.best) << round;
    ASSERT_EQ(masks.bestNum, fills.bestNum) << round;
    ASSERT_EQ(masks.bestPos, fills.bestPos) << round;
    ASSERT_EQ(masks.combos, fills.combos) << round;
  }
}

TEST_F(PlacementCacheTest, SingleCellAndUnplaceablePieces) {
  auto& blocks = BlockDataManager::Instance();
  Lay(std::vector<std::string>(9, "........."));
  blocks.UpdateBlockState(true);
  EXPECT_EQ(blocks.GetPossibleCount(101), 81);
  EXPECT_EQ(blocks.GetPossibleClearCount(101), 0);
  // No cell clears anything on an empty board, and the tie goes to the first cell.
  EXPECT_EQ(blocks.GetBestSolutionPosition(101), (IntVector2{0, 0}));
  Lay({".........", ".........", ".........", ".........", "####.####", ".........", ".........", ".........",
       "........."});
  blocks.UpdateBlockState(true);
  EXPECT_EQ(blocks.GetPossibleClearCount(101), 1);
  EXPECT_EQ(blocks.GetBestSolutionPosition(101), (IntVector2{4, 4}));
  std::vector<std::string> full(9, "#########");
  full[0] = "........#";
  Lay(full);
  blocks.UpdateBlockState(true);
  EXPECT_FALSE(blocks.IsPossibleFill(115));  // the 3x3 square
  // -1 means the piece fits nowhere, unlike the 0 above for a piece that fits but clears nothing.
  // The only free cells are eight in row 0, so no square three rows high can go in.
  EXPECT_EQ(blocks.GetPossibleClearCount(115), -1);
  EXPECT_FALSE(blocks.IsPossibleClear(115));
}

TEST_F(PlacementCacheTest, APartialUpdateLeavesTheComboListToAFullOne) {
  auto& blocks = BlockDataManager::Instance();
  // A dot at the centre completes row 4, column 4 and box 4.
  Lay({"....#....", "....#....", "....#....", "...###...", "####.####", "...###...", "....#....", "....#....",
       "....#...."});
  Deal(0, 0, 0);
  blocks.UpdateBlockState(false);
  auto list = blocks.GetComboBlockList();
  EXPECT_NE(std::find(list.begin(), list.end(), 101), list.end());
  // The count has to agree with the list just fetched, whatever other blocks are in it.
  EXPECT_EQ(blocks.GetComboBlockCount(), static_cast<int>(list.size()));
}

}  // namespace
}  // namespace tessgrid::testing
