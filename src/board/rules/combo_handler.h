// The stars a clear earns: one part for the streak of clearing moves, one for the groups
// cleared at once. Values past either table earn the most a table gives.
#pragma once

namespace tessgrid {

class ComboHandler {
 public:
  static constexpr int MAX_STARS = 20;
  static int GetStarCount(int streak, int combo);
};

}  // namespace tessgrid
