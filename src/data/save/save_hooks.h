// What the game records need from features above them. Each hook is set by its owner when it
// starts; an unset hook reads as "no" or zero.
#pragma once
#include <functional>
#include "engine/hook.h"

namespace tessgrid {
struct RoundInfo;
}

namespace tessgrid::SaveHooks {

inline Hook<bool()> isPlayingTutorial{"SaveHooks.isPlayingTutorial"};
inline Hook<int()> currentMode{"SaveHooks.currentMode"};      // the EGameMode value of the running mode
inline Hook<int()> classicBest{"SaveHooks.classicBest"};      // the classic best score
inline Hook<int()> medalExp{"SaveHooks.medalExp"};            // the medal experience
inline Hook<int()> prevBestScore{"SaveHooks.prevBestScore"};  // the best score as it stood when the game began
inline Hook<int()> currentScore{"SaveHooks.currentScore"};    // the running game's score
inline Hook<void(bool restart)> sendGameEnd{"SaveHooks.sendGameEnd"};
inline Hook<void(const RoundInfo& round)> sendRoundEnd{"SaveHooks.sendRoundEnd"};
inline Hook<void(int month, int today, int total)> sendTrophy{"SaveHooks.sendTrophy"};

inline bool PlayingTutorial() {
  return isPlayingTutorial && isPlayingTutorial();
}
inline int Value(const std::function<int()>& hook) {
  return hook ? hook() : 0;
}

inline constexpr int MODE_TRADITION = 1;
inline constexpr int MODE_DC = 6;

}  // namespace tessgrid::SaveHooks
