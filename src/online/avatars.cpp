/*
 * Converts between zero-based positions and one-based ids, and finds an id's picture through
 * IndexOf, so whatever that rejects shows the first sprite.
 */
#include "online/avatars.h"

#include <charconv>

namespace tessgrid::Avatars {

std::string IdAt(int index) {
  return "Avatar" + std::to_string(index + 1);
}

int IndexOf(std::string_view id) {
  constexpr std::string_view PREFIX = "Avatar";
  if (!id.starts_with(PREFIX)) return -1;
  std::string_view digits = id.substr(PREFIX.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The digits must be the whole rest and start without a zero: "Avatar3" gives 2, while
  // "Avatar03", "Avatar3x" and a bare "Avatar" give -1.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0')) return -1;
  return n >= 1 && n <= static_cast<int>(SPRITES.size()) ? n - 1 : -1;
}

std::string SpriteOf(std::string_view id) {
  int index = IndexOf(id);
  return SPRITES[index < 0 ? 0 : index];
}

}  // namespace tessgrid::Avatars
