/*
 * Adds two table lookups, one by streak and one by groups cleared.
 */
#include "board/rules/combo_handler.h"

#include <array>

namespace tessgrid {

namespace {
constexpr std::array STREAK_STARS{0, 0, 1, 2, 4, 6, 8, 10, 12, 14};
constexpr std::array COMBO_STARS{0, 0, 1, 2, 3, 6, 8, 10, 12, 14, 16, 18, 20};

template <std::size_t N>
int Lookup(const std::array<int, N>& table, int index) {
  // An index outside the table, negative ones included, gives 20: a streak of 9 earns 14, a streak
  // of 10 earns 20.
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                           : ComboHandler::MAX_STARS;
}
}  // namespace

int ComboHandler::GetStarCount(int streak, int combo) {
  return Lookup(STREAK_STARS, streak) + Lookup(COMBO_STARS, combo);
}

}  // namespace tessgrid
