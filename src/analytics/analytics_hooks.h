// What analytics reads of the rest of the game. Start-up fills these in as the managers that
// own the facts are made; a hook that is not set yet gives the neutral answer noted beside it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tessgrid {

struct AnalyticsHooks {
  std::function<std::string()> gameId;                    // the id of the game being played; "" none
  std::function<int()> daysSinceFirstLaunch;              // 1 on the install day; unset 1
  std::function<int()> livingDays;                        // 0 on the install day; unset 0
  std::function<std::int64_t()> secondsSinceFirstLaunch;  // unset 0
  std::function<bool()> versionIsLater1_03;               // first launch newer than 1.0.3; unset true
  std::function<bool()> isPlayingTutorial;                // unset false
  std::function<bool()> isTraditionMode;                  // the classic game is being played; unset false
  std::function<bool()> persistentRunnerExists;           // unset true
  // Statistics counters by kind: today's and the all-time one; unset 0.
  std::function<std::int64_t(int kind)> todayCount;
  std::function<std::int64_t(int kind)> allTimeCount;

  static AnalyticsHooks& Get();

  std::string GameId() const;
  int DaysSinceFirstLaunch() const { return daysSinceFirstLaunch ? daysSinceFirstLaunch() : 1; }
  int LivingDays() const { return livingDays ? livingDays() : 0; }
  std::int64_t SecondsSinceFirstLaunch() const { return secondsSinceFirstLaunch ? secondsSinceFirstLaunch() : 0; }
  std::int64_t HoursSinceFirstLaunch() const { return SecondsSinceFirstLaunch() / 3600; }
  bool VersionIsLater1_03() const { return versionIsLater1_03 ? versionIsLater1_03() : true; }
  bool IsPlayingTutorial() const { return isPlayingTutorial && isPlayingTutorial(); }
  bool IsTraditionMode() const { return isTraditionMode && isTraditionMode(); }
  bool PersistentRunnerExists() const { return persistentRunnerExists ? persistentRunnerExists() : true; }
  std::int64_t TodayCount(int kind) const { return todayCount ? todayCount(kind) : 0; }
  std::int64_t AllTimeCount(int kind) const { return allTimeCount ? allTimeCount(kind) : 0; }
};

// The environment's once-only flags: the preference integer "env_" + key holds 1.
bool EnvFlag(const std::string& key);
void EnvMark(const std::string& key);

}  // namespace tessgrid
