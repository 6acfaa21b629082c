// A board cell: x is the row counted from the top, y the column counted from the left.
#pragma once
#include <compare>
#include <cstdint>

namespace tessgrid {

struct IntVector2 {
  std::int32_t x = 0;
  std::int32_t y = 0;
  constexpr IntVector2() = default;
  constexpr IntVector2(std::int32_t row, std::int32_t column) : x(row), y(column) {}
  static constexpr IntVector2 zero() { return {}; }
  constexpr bool operator==(const IntVector2&) const = default;
  constexpr auto operator<=>(const IntVector2&) const =
      default;  // NOLINT(modernize-use-nullptr): misread of a defaulted comparison
};

}  // namespace tessgrid
