// Picks a table file name from an experiment value such as "version:1.9.5,value:behavior_level_190;value:x":
// the first element whose minimum version the player's first-launch version reaches.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessgrid {

struct AppVersion {
  int major = 0, minor = 0, patch = 0;
  // Three numbers separated by "."; missing or malformed parts are 0, "[not-set]" is 0.0.0.
  static AppVersion Parse(std::string_view text);
  auto operator<=>(const AppVersion&) const =
      default;  // NOLINT(modernize-use-nullptr): misread of a defaulted comparison
};

class BehaviorScoreConfigHelper {
 public:
  struct Condition {
    AppVersion VersionMin;
    std::string ToString() const;
  };
  struct Element {
    Condition condition;
    std::optional<std::string> path;
  };

  static std::optional<std::string> GetPathFromConfig(std::string_view config, std::string_view firstLaunchVersion);
  // Nothing when an item lacks its ":".
  static std::optional<std::vector<Element>> ParseData(std::string_view text);
  static std::optional<Element> ParseElement(std::string_view text);
};

}  // namespace tessgrid
