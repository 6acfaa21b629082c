// What the home page, the settings and the dialogs ask of the game manager, which sits above
// them. Start-up connects these; unset, the call does nothing and the query answers its default.
#pragma once
#include <functional>

#include "board/rules/game_mode.h"

namespace tessgrid {

struct ScreensHooks {
  static inline std::function<EGameMode()> currentMode;
  static inline std::function<void(StartGameSource)> startTraditional;
  static inline std::function<void(StartGameSource)> restartGame;
  // Plays the tutorial again; `done` runs when it ends.
  static inline std::function<void(std::function<void()> done)> startTutorial;
  static inline std::function<bool()> audioState, vibrationState;
  static inline std::function<void(bool)> setAudio, setVibration;

  static EGameMode CurrentMode() { return currentMode ? currentMode() : EGameMode::None; }
};

}  // namespace tessgrid
