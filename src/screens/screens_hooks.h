// What the home page, the settings and the dialogs ask of the game manager, which sits above
// them. Start-up connects these; unset, the call does nothing and the query answers its default.
#pragma once
#include <functional>
#include <string>

#include "board/rules/game_mode.h"
#include "engine/hook.h"

namespace tessgrid {

struct ScreensHooks {
  static inline Hook<EGameMode()> currentMode{"ScreensHooks.currentMode"};
  static inline Hook<void(StartGameSource)> startTraditional{"ScreensHooks.startTraditional"};
  static inline Hook<void(StartGameSource)> restartGame{"ScreensHooks.restartGame"};
  // Plays the tutorial again; `done` runs when it ends.
  static inline Hook<void(std::function<void()> done)> startTutorial{"ScreensHooks.startTutorial"};
  // Whether a tutorial exists to be played again.
  static inline Hook<bool()> canReplayTutorial{"ScreensHooks.canReplayTutorial"};
  static inline Hook<bool()> audioState{"ScreensHooks.audioState"};
  static inline Hook<bool()> vibrationState{"ScreensHooks.vibrationState"};
  static inline Hook<void(bool)> setAudio{"ScreensHooks.setAudio"};
  static inline Hook<void(bool)> setVibration{"ScreensHooks.setVibration"};
  // The game-end analytics of the running board mode, with its source.
  static inline Hook<void(const std::string& source)> sendGameEnd{"ScreensHooks.sendGameEnd"};
  // The leaderboard (or the sign-in it needs first), from the screen named by `source`.
  static inline Hook<void(const std::string& source)> openLeaderboard{"ScreensHooks.openLeaderboard"};
  // Starts a jigsaw picture.
  static inline Hook<void(int jigsawId)> startJigsaw{"ScreensHooks.startJigsaw"};

  static EGameMode CurrentMode() { return currentMode ? currentMode() : EGameMode::None; }
  static bool CanReplayTutorial() { return startTutorial && canReplayTutorial && canReplayTutorial(); }
  static bool AudioState() { return !audioState || audioState(); }
  static bool VibrationState() { return !vibrationState || vibrationState(); }
  static bool PlayingDailyChallenge() { return CurrentMode() == EGameMode::Dc; }
};

}  // namespace tessgrid
