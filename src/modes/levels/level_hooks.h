// What the IQ and Daily Challenge screens ask of the game manager, which they may not include:
// set by the start-up, which knows every feature.
#pragma once
#include <cstdint>
#include <functional>

#include "board/rules/game_mode.h"

namespace tessgrid {

struct LevelHooks {
  static inline std::function<void(StartGameSource)> startIq;
  // The day as Unix milliseconds of its local date.
  static inline std::function<void(std::int64_t, StartGameSource)> startDc;
  static inline std::function<void(StartGameSource)> restartGame;
};

}  // namespace tessgrid
