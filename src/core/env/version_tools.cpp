/*
 * Parses dotted version texts into three numbers and compares them, so that 1.10 carries a minor
 * of 10 rather than text.
 */
#include "core/env/version_tools.h"

#include <charconv>

#include "core/util/const.h"

namespace tessgrid::VersionTools {

GameVersion::GameVersion(std::string_view text) {
  if (text.empty() || text == Const::LAUNCH_VERSION_NOT_SET) return;
  int* parts[] = {&Major, &Minor, &Patch};
  for (int* part : parts) {
    std::size_t dot = text.find('.');
    std::string_view piece = text.substr(0, dot);
    int v = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // A piece that is not wholly a number leaves its part unchanged: 1.8.2b sets Major and Minor
    // but not Patch.
    if (ec == std::errc() && end == piece.data() + piece.size()) *part = v;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
}

bool IsSameOrLater(std::string_view ver1, std::string_view ver2) {
  return IsSameOrLater(GameVersion(ver1), GameVersion(ver2));
}

bool IsSameOrLater(const GameVersion& rhs, const GameVersion& lhs) {
  return rhs >= lhs;
}

}  // namespace tessgrid::VersionTools
