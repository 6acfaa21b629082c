// The Puzzle mode's save file "puzzle.bat": the player's levels, the period, the week and the
// unlock, one JSON object written whole.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/game_snapshot.h"
#include "modes/levels/puzzle/puzzle_data.h"

namespace tessgrid {

// Holds the mode's saved state. Fields is the one list that both writing and reading go through,
// so a new member survives a restart only if it is added there too.
struct PuzzleStorage {
  bool IsPuzzleUnlocked = false;
  int last_puzzle = 0;
  // Shared with the hint, the board screen and the result screens, which keep the level they show.
  std::vector<std::shared_ptr<PuzzleData>> puzzle_list;
  int process_count = 0;
  int process_day = 0;
  int today_play_count = 0;
  int today_win_count = 0;
  bool is_first_unlock_puzzle = false;
  std::vector<int> unlocked_puzzle;
  bool is_guided = true;
  bool is_daily_first_guided = true;
  std::int64_t guide_cd = 0;
  std::int64_t guide_button_cd = 0;
  bool is_actived = false;
  int score = 0;
  std::int64_t next_week_time = -1;
  bool is_first_weekly_first_guided = false;
  bool is_weekly_first_guided = true;
  int week_challenge_count = 0;

  void Fields(Archive& a) {
    a("IsPuzzleUnlocked", IsPuzzleUnlocked)("last_puzzle", last_puzzle);
    // The archive handles plain values while the game shares levels by pointer. Writing therefore
    // copies each level into this list, which means puzzle_list must hold no null entry, and
    // reading wraps each loaded value in a new shared pointer. Whoever held a level before a read
    // keeps the old object, no longer the one in puzzle_list.
    std::vector<PuzzleData> list;
    if (a.Writing())
      for (const auto& p : puzzle_list) list.push_back(*p);
    a("puzzle_list", list);
    if (a.Reading()) {
      puzzle_list.clear();
      for (PuzzleData& p : list) puzzle_list.push_back(std::make_shared<PuzzleData>(std::move(p)));
    }
    // Counts are tied to the range 0 to MAX_COUNT and the score to 0 to MAX_SCORE, while days and
    // times go through as they are.
    a("process_count", InRange(process_count, 0, MAX_COUNT))("process_day", process_day)(
        "today_play_count", InRange(today_play_count, 0, MAX_COUNT));
    a("today_win_count", InRange(today_win_count, 0, MAX_COUNT))("is_first_unlock_puzzle", is_first_unlock_puzzle);
    a("unlocked_puzzle", unlocked_puzzle)("is_guided", is_guided)("is_daily_first_guided", is_daily_first_guided);
    a("guide_cd", guide_cd)("guide_button_cd", guide_button_cd)("is_actived", is_actived)("score",
                                                                                          InRange(score, 0, MAX_SCORE));
    a("next_week_time", next_week_time)("is_first_weekly_first_guided", is_first_weekly_first_guided);
    a("is_weekly_first_guided", is_weekly_first_guided)("week_challenge_count",
                                                        InRange(week_challenge_count, 0, MAX_COUNT));
  }
};

}  // namespace tessgrid
