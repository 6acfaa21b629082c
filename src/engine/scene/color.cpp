/*
 * Turns hex text or numbers into float colours and packs them into 32 bits for drawing. Parse
 * answers malformed text with nullopt, while Packed clamps what it is given.
 */
#include "engine/scene/color.h"

#include <algorithm>
#include <cmath>

namespace tessgrid::scene {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Rounds half up, as lround does for these non-negative values, without its cost: every vertex
// of every frame goes through here.
std::uint32_t ToByte(float v) {
  return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view hex) {
  if (hex.empty() || hex[0] != '#') return std::nullopt;
  hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour and eight overwrite it.
  std::uint32_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[i * 2]), lo = HexDigit(hex[i * 2 + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint32_t>(hi * 16 + lo);
  }
  return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

Color Color::Hex(std::uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

std::uint32_t Color::Packed(float opacity) const {
  // White with a of 0.5 and an opacity of 0.5 gets alpha 0.25; each byte is then 0.25 * 255 + 0.5
  // = 64.25, cut to 64 (0x40).
  float alpha = std::clamp(a * opacity, 0.0f, 1.0f);
  return ToByte(r * alpha) << 24 | ToByte(g * alpha) << 16 | ToByte(b * alpha) << 8 | ToByte(alpha);
}

}  // namespace tessgrid::scene
