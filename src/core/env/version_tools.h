// Version texts such as "1.9.5", compared number by number.
#pragma once
#include <string_view>

namespace tessgrid::VersionTools {

struct GameVersion {
  int Major = 0, Minor = 0, Patch = 0;

  GameVersion() = default;
  GameVersion(int major, int minor, int patch) : Major(major), Minor(minor), Patch(patch) {}
  // Missing or unparsable parts count as 0; "[not-set]" is 0.0.0.
  explicit GameVersion(std::string_view text);

  auto operator<=>(const GameVersion&) const =
      default;  // NOLINT(modernize-use-nullptr): misread of a defaulted comparison
};

// True when `ver1` is the same as or later than `ver2`.
bool IsSameOrLater(std::string_view ver1, std::string_view ver2);
bool IsSameOrLater(const GameVersion& rhs, const GameVersion& lhs);

}  // namespace tessgrid::VersionTools
