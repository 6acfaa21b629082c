// What the home page, the settings and the dialogs ask of the game manager, which sits above
// them. Start-up connects these; unset, the call does nothing and the query answers its default.
#pragma once
#include <functional>
#include <string>

#include "board/rules/game_mode.h"

namespace tessgrid {

struct ScreensHooks {
  static inline std::function<EGameMode()> currentMode;
  static inline std::function<void(StartGameSource)> startTraditional;
  static inline std::function<void(StartGameSource)> restartGame;
  // Plays the tutorial again; `done` runs when it ends.
  static inline std::function<void(std::function<void()> done)> startTutorial;
  // Whether a tutorial exists to be played again.
  static inline std::function<bool()> canReplayTutorial;
  static inline std::function<bool()> audioState, vibrationState;
  static inline std::function<void(bool)> setAudio, setVibration;
  // A Daily Challenge board is being played; unset, the current mode tells.
  static inline std::function<bool()> playingDailyChallenge;
  // The game-end analytics of the running board mode, with its source.
  static inline std::function<void(const std::string& source)> sendGameEnd;
  // The leaderboard (or the sign-in it needs first), from the screen named by `source`.
  static inline std::function<void(const std::string& source)> openLeaderboard;
  // Starts a jigsaw picture.
  static inline std::function<void(int jigsawId)> startJigsaw;

  static EGameMode CurrentMode() { return currentMode ? currentMode() : EGameMode::None; }
  static bool CanReplayTutorial() { return startTutorial && canReplayTutorial && canReplayTutorial(); }
  static bool AudioState() { return !audioState || audioState(); }
  static bool VibrationState() { return !vibrationState || vibrationState(); }
  static bool PlayingDailyChallenge() {
    return playingDailyChallenge ? playingDailyChallenge() : CurrentMode() == EGameMode::Dc;
  }
};

}  // namespace tessgrid
