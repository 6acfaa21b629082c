// Which announced activities this launch considers: by app version, experiment group and time.
// The activity clock is local wall-clock time in milliseconds, taken once at start-up.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modes/activity/activity_define.h"

namespace tessgrid {

class ActivitySwitchFilter {
 public:
  static constexpr std::int64_t SevenDay = 604800000;
  static constexpr const char* ActivityDateKey = "activity_date_debug_key";
  using Version = std::array<int, 3>;

  explicit ActivitySwitchFilter(bool isEditor = false);

  std::int64_t Now() const { return _curTimeStampMs; }
  bool IsVersionValid(std::string_view min, std::string_view max) const;
  // Throws std::invalid_argument when the text has no "|".
  bool IsABTestParamValid(std::string_view abTest) const;
  // Throws std::invalid_argument for a date that does not read.
  ETimeTag GetTimeTag(std::string_view start, std::string_view end) const;
  ETimeTag GetTimeTag(std::int64_t startMs, std::int64_t endMs) const;

  // Major, minor and patch; a missing or unreadable part is 0.
  static Version ParseVersion(std::string_view text);
  // A date and time on the activity clock: "YYYY-MM-DD[ T]HH:MM[:SS]" with an optional zone
  // ("Z" or "+HH:MM"); without one it is a local time.
  static std::optional<std::int64_t> ParseTime(std::string_view text);
  // The current local time on the activity clock.
  static std::int64_t LocalNowMs();

  // A launch clock of one's own, for a given moment.
  void SetNowForTest(std::int64_t ms) { _curTimeStampMs = ms; }

  // Switched off: nothing calls these, so the launch clock is always the real time.
  static void SetActivityDebugDate(std::string_view text);
  static void ApplyActivityDebugDate(ActivitySwitchFilter& filter);

 private:
  std::int64_t _curTimeStampMs = 0;
  Version _curVersion{};
};

}  // namespace tessgrid
