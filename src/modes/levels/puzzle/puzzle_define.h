// The Puzzle mode's constants, goals and start sources.
#pragma once
#include <map>

#include "modes/levels/weekly/puzzle_week_rewards.h"

namespace tessgrid {

enum class EPuzzleType { Clean = 1, Collect = 2 };

// Why a level was started; the values are saved and reported.
enum class EPuzzleSource {
  Unknown = 0,
  Splash = 1,
  PuzzleGuide = 2,
  PuzzlePage = 3,
  PuzzleRestart = 4,
  PuzzleEnding = 5,
  PuzzleEndingPush = 6,
  PuzzleWeekReward = 7,
  PuzzlePush = 8
};

struct PuzzleDefine {
  static constexpr const char* SavePath = "puzzle.bat";
  // The save file's full path: the data folder, a separator and the file's name.
  static constexpr const char* SavePathFormat = "{0}{1}puzzle.bat";
  static constexpr int PUZZLE_STATE_IDLE = 0;
  static constexpr int PUZZLE_STATE_RUNNING = 1;
  static constexpr int PUZZLE_END_NORMAL = 0;
  static constexpr int PUZZLE_END_RESTART = 1;
  static constexpr int PUZZLE_END_DISTURB = 2;
  static constexpr int CHEST_FREE_COUNT = 1;
  static constexpr int ADJUSTED_UNLOCK_SCORE = 2500;
  // Days since the first launch after which the mode may open without the unlock protection.
  static constexpr int UnlockTimeLimit = 30;
  static constexpr const char* IsPuzzleUnlockProtectKey = "IsPuzzleUnlockProtectKey";
  static constexpr const char* HasCheckPuzzleUnlockProtectStateKey = "HasCheckPuzzleUnlockProtectStateKey";
  static constexpr const char* PuzzleUnlockDateKey = "PuzzleUnlockDateKey";
  static constexpr const char* PuzzleLastPlayDateKey = "PuzzleLastPlayDateKey";
  // Wins of a week that pay rotate items, and how many.
  static inline const std::map<int, int> WeekRotateRewards{PuzzleWeekRewards::WeekRotateRewards.begin(),
                                                           PuzzleWeekRewards::WeekRotateRewards.end()};
  // The flower item on a board cell.
  static constexpr int FLOWER_ITEM = 3;
};

}  // namespace tessgrid
