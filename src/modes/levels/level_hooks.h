// What the IQ and Daily Challenge screens ask of the game manager, which they may not include:
// set by the start-up, which knows every feature.
#pragma once
#include <cstdint>
#include <functional>

#include "board/rules/game_mode.h"
#include "engine/hook.h"

namespace tessgrid {

struct LevelHooks {
  static inline Hook<void(StartGameSource)> startIq{"LevelHooks.startIq"};
  // The day as Unix milliseconds of its local date.
  static inline Hook<void(std::int64_t, StartGameSource)> startDc{"LevelHooks.startDc"};
  static inline Hook<void(StartGameSource)> restartGame{"LevelHooks.restartGame"};
};

}  // namespace tessgrid
