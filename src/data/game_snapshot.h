// The saved state of one 9x9 game, embedded by the main save and by the mode storages, and its
// conversions to the grids of the board model.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/archive.h"

namespace tessgrid {

// No score or best passes this: nine digits, what the score panels hold, far beyond any game
// played. Points go through AddScore, which stops at the bound instead of wrapping round.
inline constexpr int MAX_SCORE = 999'999'999;
inline int AddScore(int score, std::int64_t points) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{score} + points, 0, MAX_SCORE));
}
inline int BoundScore(std::int64_t score) {
  return AddScore(0, score);
}
// Nor does any saved count (games, items, placements), so one more can never wrap round; counts
// are read within 0 and this bound.
inline constexpr int MAX_COUNT = 999'999'999;

struct GameSnapshot {
  int Streak = 0;
  int Score = 0;
  int GridSize = 0;
  std::vector<int> ExtraNumbersData;
  std::vector<bool> GridData;
  std::vector<int> Slots;
  int Holder = 0;
  int PrevBestScore = 0;
  int Round = 0;
  // Slots whose saved piece the game did not know, emptied when the file was read; the game deals
  // them again when it resumes. Kept in memory only, never written.
  std::vector<int> LostSlots;

  // The most layers a cell can have: a board's digit, in every table that lays boards.
  static constexpr int MAX_LAYERS = 9;
  static constexpr int MAX_GRID_SIZE = 9;

  // Filled cells, "/", and the slot ids: "12/3,0,7".
  std::string ToString() const;

  void Fields(Archive& a);
  // Cuts the grids to GridSize squared and brings layers, score and streak into their ranges,
  // logging once what it changed. Reading does it. A wrong GridSize beside 81 cells is read as
  // the 9x9 board those cells make.
  void Mend();
};

// Conversions between a snapshot and the board's grids; row-major, cell (x, y) at x * GridSize + y.
namespace GameDataExtensions {

GameSnapshot NewGame9();
std::vector<int> ReadSlot(const GameSnapshot& s);
void WriteSlot(const std::vector<int>& slots, GameSnapshot& s);
// Missing entries read as empty and 0.
std::array<std::array<bool, 9>, 9> ReadData(const GameSnapshot& s);
bool ReadGridDataAt(int x, int y, const GameSnapshot& s);
std::array<std::array<int, 9>, 9> ReadExtraNumbers(const GameSnapshot& s);
void WriteData(const std::array<std::array<bool, 9>, 9>& data, GameSnapshot& s);
void WriteData(const std::vector<int>& codes, GameSnapshot& s);
// Uses the snapshot's GridSize, so WriteData comes first.
void WriteExtraNumbers(const std::array<std::array<int, 9>, 9>& numbers, GameSnapshot& s);
void WriteExtraNumbers(const std::vector<int>& numbers, GameSnapshot& s);

}  // namespace GameDataExtensions

}  // namespace tessgrid
