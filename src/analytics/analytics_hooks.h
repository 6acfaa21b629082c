// What analytics reads of the rest of the game. Start-up fills these in as the managers that
// own the facts are made; a hook that is not set yet gives the neutral answer noted beside it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

  // What the game events read of the board and the running mode; each unset hook gives the
  // value a game that has not started would give.
  struct Game {
    std::function<int()> mode;                       // the EGameMode value; unset 0
    std::function<double()> endScore;                // the score of a game end, as its mode counts it; unset -1
    std::function<int()> endBest;                    // the best of a game end; unset 0
    std::function<int()> endCostTimeMs;              // unset 0
    std::function<double()> roundScore;              // the rating in the IQ mode, else the board score; unset 0
    std::function<int()> breakBest;                  // the record just broken; unset 0
    std::function<std::vector<int>()> slotBlockIds;  // the dealt pieces still in their slots
    std::function<int()> holderBlockId;              // 0 for an empty holder
    std::function<int()> lastGenType;                // the kind of the last deal: 1 happy, 2 aha; unset 0
    std::function<float()> fillRate;                 // unset 0
    std::function<std::string()> levelId;            // unset "0"
    std::function<std::string()> activityId;         // unset "void"
    std::function<std::string()> controlLevelId;     // unset "-1"
    std::function<std::string()> levelRulesId;       // unset "0"
    // The player's standing for the user record: -1 for a locked IQ mode.
    std::function<int()> bestIq, classicBest, jigsawUnlocked, jigsawFinished;
  } game;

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
