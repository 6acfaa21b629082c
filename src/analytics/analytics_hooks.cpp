/*
 * Creates the one shared set of hooks on first use, gives a game without an id the name "default",
 * and keeps once-only flags as integer preferences.
 */
#include "analytics/analytics_hooks.h"

#include "engine/context.h"

namespace tessgrid {

AnalyticsHooks& AnalyticsHooks::Get() {
  static AnalyticsHooks hooks;
  return hooks;
}

std::string AnalyticsHooks::GameId() const {
  // An unset hook and a hook that returns an empty id end the same way, as "default".
  std::string id = gameId ? gameId() : std::string();
  return id.empty() ? "default" : id;
}

bool EnvFlag(const std::string& key) {
  // A flag that was never marked reads as 0 and so as false; any stored number other than 1 is
  // false too.
  return Context::Get().prefs.GetInt("env_" + key, 0) == 1;
}

void EnvMark(const std::string& key) {
  // Marking twice writes the same 1 again, so repeated calls do no harm. The prefix must match the
  // one EnvFlag reads.
  Context::Get().prefs.SetInt("env_" + key, 1);
}

}  // namespace tessgrid
