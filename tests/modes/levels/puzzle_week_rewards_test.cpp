#include "modes/levels/weekly/puzzle_week_rewards.h"

#include <gtest/gtest.h>

namespace tessgrid {
namespace {

TEST(PuzzleWeekRewards, TheSecondFourthSixthAndTenthWinsPayTheirChests) {
  std::vector<int> paid;
  for (int wins = 1; wins <= 14; ++wins) paid.push_back(PuzzleWeekRewards::RewardForWin(wins));
  EXPECT_EQ(paid, (std::vector<int>{0, 2, 0, 5, 0, 10, 0, 0, 0, 20, 0, 0, 0, 0}));
  EXPECT_EQ(PuzzleWeekRewards::IndexOfRewardToChange(4), 1);
  EXPECT_EQ(PuzzleWeekRewards::IndexOfRewardToChange(3), -1);
  EXPECT_EQ(PuzzleWeekRewards::GotRewardCount(12), 4);
}

TEST(PuzzleWeekRewards, TheBarReachesEachNodeAndStaysFullPastFourteenWins) {
  // A bar from 0 to 1000 with its nodes at 140, 290, 440 and 740.
  auto bar = PuzzleWeekRewards::SliderPositions(0, 1000, {140, 290, 440, 740});
  ASSERT_EQ(bar.size(), 15u);
  EXPECT_FLOAT_EQ(bar[2], 14);
  EXPECT_FLOAT_EQ(bar[4], 29);
  EXPECT_FLOAT_EQ(bar[6], 44);
  EXPECT_FLOAT_EQ(bar[10], 74);
  EXPECT_FLOAT_EQ(bar[14], 100);
  // Past a node the bar first jumps by the offset, so the reached node is left behind clearly.
  EXPECT_FLOAT_EQ(bar[3] - bar[2], 4.5f + (15 - 4.5f) / 2);
  for (int wins : {15, 20, 99}) EXPECT_FLOAT_EQ(PuzzleWeekRewards::BarValue(bar, wins), 100) << wins;
  EXPECT_FLOAT_EQ(PuzzleWeekRewards::BarValue(bar, -1), 0);
}

}  // namespace
}  // namespace tessgrid
