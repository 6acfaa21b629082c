// What the game records need from features above them. Each hook is set by its owner when it
// starts; an unset hook reads as "no" or zero.
#pragma once
#include <functional>

namespace tessgrid {
struct RoundInfo;
}

namespace tessgrid::SaveHooks {

inline std::function<bool()> isPlayingTutorial;
inline std::function<int()> currentMode;    // the EGameMode value of the running mode
inline std::function<int()> classicBest;    // the classic best score
inline std::function<int()> medalExp;       // the medal experience
inline std::function<int()> prevBestScore;  // the best score as it stood when the game began
inline std::function<int()> currentScore;   // the running game's score
inline std::function<int()> maxBest;        // score scale limits of the constants table
inline std::function<int()> virginBest;
inline std::function<void(bool restart)> sendGameEnd;
inline std::function<void(const RoundInfo& round)> sendRoundEnd;
inline std::function<void(int month, int today, int total)> sendTrophy;

inline bool PlayingTutorial() {
  return isPlayingTutorial && isPlayingTutorial();
}
inline int Value(const std::function<int()>& hook) {
  return hook ? hook() : 0;
}

inline constexpr int MODE_TRADITION = 1;
inline constexpr int MODE_DC = 6;

}  // namespace tessgrid::SaveHooks
