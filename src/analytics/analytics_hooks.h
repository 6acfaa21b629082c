// What analytics reads of the rest of the game. Start-up fills these in as the managers that
// own the facts are made; a hook that is not set yet gives the neutral answer noted beside it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/hook.h"

namespace tessgrid {

struct AnalyticsHooks {
  Hook<std::string()> gameId{"AnalyticsHooks.gameId"};                      // the id of the game being played; "" none
  Hook<int()> daysSinceFirstLaunch{"AnalyticsHooks.daysSinceFirstLaunch"};  // 1 on the install day; unset 1
  Hook<int()> livingDays{"AnalyticsHooks.livingDays"};                      // 0 on the install day; unset 0
  Hook<std::int64_t()> secondsSinceFirstLaunch{"AnalyticsHooks.secondsSinceFirstLaunch"};  // unset 0
  Hook<bool()> versionIsLater1_03{"AnalyticsHooks.versionIsLater1_03"};  // first launch newer than 1.0.3; unset true
  Hook<bool()> isPlayingTutorial{"AnalyticsHooks.isPlayingTutorial"};    // unset false
  Hook<bool()> isTraditionMode{"AnalyticsHooks.isTraditionMode"};  // the classic game is being played; unset false
  // Statistics counters by kind: today's and the all-time one; unset 0.
  Hook<std::int64_t(int kind)> todayCount{"AnalyticsHooks.todayCount"};
  Hook<std::int64_t(int kind)> allTimeCount{"AnalyticsHooks.allTimeCount"};

  // What the game events read of the board and the running mode; each unset hook gives the
  // value a game that has not started would give.
  struct Game {
    Hook<int()> mode{"AnalyticsHooks.Game.mode"};  // the EGameMode value; unset 0
    Hook<double()> endScore{
        "AnalyticsHooks.Game.endScore"};                 // the score of a game end, as its mode counts it; unset -1
    Hook<int()> endBest{"AnalyticsHooks.Game.endBest"};  // the best of a game end; unset 0
    Hook<int()> endCostTimeMs{"AnalyticsHooks.Game.endCostTimeMs"};  // unset 0
    Hook<double()> roundScore{
        "AnalyticsHooks.Game.roundScore"};                   // the rating in the IQ mode, else the board score; unset 0
    Hook<int()> breakBest{"AnalyticsHooks.Game.breakBest"};  // the record just broken; unset 0
    Hook<std::vector<int>()> slotBlockIds{"AnalyticsHooks.Game.slotBlockIds"};  // the dealt pieces still in their slots
    Hook<int()> holderBlockId{"AnalyticsHooks.Game.holderBlockId"};             // 0 for an empty holder
    Hook<int()> lastGenType{"AnalyticsHooks.Game.lastGenType"};  // the kind of the last deal: 1 happy, 2 aha; unset 0
    Hook<float()> fillRate{"AnalyticsHooks.Game.fillRate"};      // unset 0
    Hook<std::string()> levelId{"AnalyticsHooks.Game.levelId"};  // unset "0"
    Hook<std::string()> activityId{"AnalyticsHooks.Game.activityId"};          // unset "void"
    Hook<std::string()> controlLevelId{"AnalyticsHooks.Game.controlLevelId"};  // unset "-1"
    Hook<std::string()> levelRulesId{"AnalyticsHooks.Game.levelRulesId"};      // unset "0"
    // The player's standing for the user record: -1 for a locked IQ mode.
    Hook<int()> bestIq{"AnalyticsHooks.Game.bestIq"};
    Hook<int()> classicBest{"AnalyticsHooks.Game.classicBest"};
    Hook<int()> jigsawUnlocked{"AnalyticsHooks.Game.jigsawUnlocked"};
    Hook<int()> jigsawFinished{"AnalyticsHooks.Game.jigsawFinished"};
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
  std::int64_t TodayCount(int kind) const { return todayCount ? todayCount(kind) : 0; }
  std::int64_t AllTimeCount(int kind) const { return allTimeCount ? allTimeCount(kind) : 0; }
};

// The environment's once-only flags: the preference integer "env_" + key holds 1.
bool EnvFlag(const std::string& key);
void EnvMark(const std::string& key);

}  // namespace tessgrid
