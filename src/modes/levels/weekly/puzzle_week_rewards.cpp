/*
 * Turns a week's win count into reward lookups and a bar position. The reward methods scan the
 * same ascending table, while SliderPositions builds a list indexed by win count that the caller
 * keeps and hands back to BarValue. Nothing is stored here, so results depend only on the
 * arguments and the constants.
 */
#include "modes/levels/weekly/puzzle_week_rewards.h"

#include <algorithm>

namespace tessgrid {

int PuzzleWeekRewards::RewardForWin(int wins) {
  for (const auto& [at, items] : WeekRotateRewards)
    if (at == wins) return items;
  return 0;
}

int PuzzleWeekRewards::GotRewardCount(int wins) {
  int got = 0;
  for (const auto& [at, items] : WeekRotateRewards) got += at <= wins ? 1 : 0;
  return got;
}

int PuzzleWeekRewards::IndexOfRewardToChange(int wins) {
  // The step from wins - 1 to wins shows whether a node was reached: 4 wins count 2 nodes against
  // 1 at 3 wins, giving index 1, while 5 wins count 2 both times, giving -1.
  if (wins <= 0) return -1;
  int now = GotRewardCount(wins);
  return now != GotRewardCount(wins - 1) ? now - 1 : -1;
}

std::vector<float> PuzzleWeekRewards::SliderPositions(float startX, float endX, const std::array<float, 4>& nodeX) {
  std::vector<float> positions(MaxPuzzlePerWeek + 1, 0.0f);
  float span = endX - startX;
  if (span <= 0) return positions;
  // The markers: the bar's start, the four nodes and, the last node being short of 14, its end.
  std::vector<std::pair<int, float>> markers = {{0, startX}};
  // Wins must rise strictly from marker to marker, because b - a divides below.
  for (std::size_t i = 0; i < WeekRotateRewards.size(); ++i) markers.emplace_back(WeekRotateRewards[i].first, nodeX[i]);
  if (markers.back().first < MaxPuzzlePerWeek) markers.emplace_back(MaxPuzzlePerWeek, endX);
  float value = 0;
  for (std::size_t m = 1; m < markers.size(); ++m) {
    auto [a, xa] = markers[m - 1];
    auto [b, xb] = markers[m];
    float share = (xb - xa) / span * 100.0f;
    float offset = m == 1 ? 0.0f : SliderPositionOffset;
    // With a bar from 0 to 100 and nodes at 20 and 40, wins 1 and 2 get 10 each. The next share of
    // 20 loses 4.5 to the offset, leaving steps of 7.75, so win 3 stands at 32.25 and win 4
    // exactly on its node at 40.
    float step = (share - offset) / static_cast<float>(b - a);
    for (int w = a + 1; w <= b; ++w) {
      value += (w == a + 1 ? offset : 0.0f) + step;
      positions[w] = value;
    }
  }
  return positions;
}

float PuzzleWeekRewards::BarValue(const std::vector<float>& positions, int wins) {
  // Checked first, since clamp needs an upper bound that is not below 0.
  if (positions.empty()) return 0;
  int at = std::clamp(wins, 0, static_cast<int>(positions.size()) - 1);
  return positions[at];
}

}  // namespace tessgrid
