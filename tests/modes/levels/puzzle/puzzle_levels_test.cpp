/*
 * Guards the shipped puzzle tables by solving the levels one after another with their own answers;
 * a failure names the board file, and the closing counts keep the level kinds from running thin.
 */
#include "modes/levels/puzzle/puzzle_fixture.h"

namespace tessgrid::testing {
namespace {

using Stage = AbstractPuzzle::EPuzzleState;

// Every shipped level, replayed from its answer through the board's rules, wins on the answer's
// last step and not before, and never runs out of moves on the way.
TEST_F(PuzzleTest, EveryShippedAnswerWinsOnItsLastStepAndNotBefore) {
  const auto& levels = PuzzleConfig::GetList();
  ASSERT_GE(levels.size(), 120u);
  std::map<std::pair<int, int>, int> kinds;
  int wooden = 0;
  for (const PuzzleConfig* row : levels) {
    SCOPED_TRACE("level " + row->board_file);
    auto level = Play(row->id);
    ASSERT_TRUE(level);
    const auto& data = *PuzzleConfig::Get(row->id)->board_data;
    ASSERT_TRUE(data.answer);
    EXPECT_LE(data.shapes.size(), 4u);
    wooden += data.board.find_first_of("23456789") != std::string::npos;
    ++kinds[{row->type, row->difficulty}];
    ASSERT_EQ(Module()->Level()->Stage, Stage::Running) << "won or lost before the first move";
    // One index serves rows, columns and 3x3 boxes. A group that is full before the first move
    // would spoil the level's start.
    for (int g = 0; g < GRID_SIZE; ++g) {
      const GameGrid& grid = GameGridDataManager::Instance().Grid();
      EXPECT_LT(grid.xCount[g], GRID_SIZE);
      EXPECT_LT(grid.yCount[g], GRID_SIZE);
      EXPECT_LT(grid.cubeCount[g], GRID_SIZE);
    }
    const auto& steps = *data.answer;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // Answers name a piece, not a slot, so the first slot still holding that piece is used; with
      // duplicates either one will do.
      BlockSlot* slot = SlotWith(std::stoi(steps[i].sid));
      ASSERT_TRUE(slot) << "step " << i;
      ASSERT_TRUE(Drop(slot, steps[i].x, steps[i].y)) << "step " << i;
      Stage expected = i + 1 == steps.size() ? Stage::Succeed : Stage::Running;
      ASSERT_EQ(Module()->Level()->Stage, expected) << "after step " << i;
    }
    EXPECT_EQ(level->win_count, 1);
    EXPECT_EQ(level->GetProgressCurrent(), level->GetProgressMax());
    entry.ExitMode();
  }
  // The extra parentheses keep the macro from splitting at the comma. A missing kind reads as 0
  // and fails.
  for (int type : {1, 2})
    for (int difficulty : {1, 2, 3}) EXPECT_GT((kinds[{type, difficulty}]), 10) << type << "/" << difficulty;
  EXPECT_GT(wooden, 5);
}

}  // namespace
}  // namespace tessgrid::testing
