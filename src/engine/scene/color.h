// Straight (not premultiplied) colour in 0..1; packing premultiplies for the draw list.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessgrid::scene {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
  // "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view hex);
  static Color Hex(std::uint32_t rgb, float alpha = 1);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;

  // Premultiplied 0xRRGGBBAA, with an extra opacity factor.
  std::uint32_t Packed(float opacity = 1) const;
};

}  // namespace tessgrid::scene
