// The weekly puzzle rewards: the wins of a week (two puzzles a day, fourteen a week) fill a bar
// with four chests, at 2, 4, 6 and 10 wins, worth 2, 5, 10 and 20 rotate items.
#pragma once
#include <array>
#include <functional>
#include <utility>
#include <vector>
#include "engine/hook.h"

namespace tessgrid {

struct PuzzleWeekRewards {
  static constexpr int MaxPuzzlePerDay = 2, DaysPerWeek = 7;
  static constexpr int MaxPuzzlePerWeek = MaxPuzzlePerDay * DaysPerWeek;
  static constexpr float SliderPositionOffset = 4.5f;  // percent of the bar after each node
  // (wins, rotate items), by wins.
  static constexpr std::array<std::pair<int, int>, 4> WeekRotateRewards = {{{2, 2}, {4, 5}, {6, 10}, {10, 20}}};

  // The items a win pays when it brings the week's count to `wins`; 0 between the nodes.
  static int RewardForWin(int wins);
  // How many nodes lie at or below `wins`.
  static int GotRewardCount(int wins);
  // The node that the win making `wins` reached, or -1.
  static int IndexOfRewardToChange(int wins);

  // The bar value (percent) for 0 .. 14 wins, from the screen x of the bar's ends and of the
  // four nodes: each segment between markers is shared out evenly, after an offset past a node.
  static std::vector<float> SliderPositions(float startX, float endX, const std::array<float, 4>& nodeX);
  // The value for `wins`; a week past fourteen wins keeps the bar full.
  static float BarValue(const std::vector<float>& positions, int wins);
};

// What the weekly popup asks of the Puzzle mode; set by the puzzle manager when it exists.
struct PuzzlePopUpHooks {
  static inline Hook<void()> removeExpired{"PuzzlePopUpHooks.removeExpired"};
  static inline Hook<void()> clearShowRequest{"PuzzlePopUpHooks.clearShowRequest"};
  // The new-win flag, read and cleared.
  static inline Hook<bool()> takeNewWin{"PuzzlePopUpHooks.takeNewWin"};
  static inline Hook<int()> weekWinCount{"PuzzlePopUpHooks.weekWinCount"};
  static inline Hook<int()> unwonPuzzleCount{"PuzzlePopUpHooks.unwonPuzzleCount"};
  static inline Hook<void()> startFirstUnwon{"PuzzlePopUpHooks.startFirstUnwon"};
};

}  // namespace tessgrid
