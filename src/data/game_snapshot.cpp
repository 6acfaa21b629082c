/*
 * Moves one saved board between its archive record, the flat lists of GameSnapshot and the 9x9
 * arrays of the board model. Reading ends in Mend, so a record taken from a file has its grids,
 * layers and scores cut to range before other code sees it. The lists may be shorter than the
 * board: the readers take an absent entry as empty or 0. The conversions keep no state of their
 * own and work on the snapshot they are given.
 */
#include "data/game_snapshot.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/log.h"

namespace tessgrid {

void GameSnapshot::Fields(Archive& a) {
  if (a.Writing()) {
    a("Streak", Streak)("Score", Score)("GridSize", GridSize)("ExtraNumbersData", ExtraNumbersData);
    // std::vector<bool> has no real bool elements to refer to, so the cells are copied one by one,
    // here and when reading.
    JsonView g = a.Root().Set("GridData");
    g.MakeArray();
    for (bool b : GridData) g.Append().SetBool(b);
    a("Slots", Slots)("Holder", Holder)("PrevBestScore", PrevBestScore)("Round", Round);
    return;
  }
  a("Streak", Streak)("Score", Score)("GridSize", GridSize)("ExtraNumbersData", ExtraNumbersData);
  JsonView g = a.Root().Get("GridData");
  // Without an array under this key GridData keeps what it held.
  if (g.IsArray()) {
    GridData.clear();
    for (std::size_t i = 0; i < g.Size(); ++i) GridData.push_back(g.At(i).Bool(false));
  }
  a("Slots", Slots)("Holder", Holder)("PrevBestScore", PrevBestScore)("Round", Round);
  Mend();
}

void GameSnapshot::Mend() {
  std::vector<std::string> mended;
  // Every saved board is 9x9, so a size that disagrees with 81 cells is the fault.
  constexpr std::size_t CELLS = MAX_GRID_SIZE * MAX_GRID_SIZE;
  // Runs before the cuts below. A size of 8 beside 81 cells becomes 9 here; cut first, the grid
  // would shrink to 64 cells and lose the last ones.
  if (GridSize != MAX_GRID_SIZE && GridData.size() == CELLS &&
      (ExtraNumbersData.size() == CELLS || ExtraNumbersData.empty())) {
    mended.push_back(fmt::format("a grid size of {}", GridSize));
    GridSize = MAX_GRID_SIZE;
  }
  // The grids are read up to GridSize squared; what lies beyond belongs to no cell.
  if (GridSize >= 0 && GridSize <= MAX_GRID_SIZE) {
    // A size of 0 empties both grids. A size outside 0 to 9 skips the cuts, and IsPlayable refuses
    // that board later.
    const std::size_t cells = static_cast<std::size_t>(GridSize) * static_cast<std::size_t>(GridSize);
    if (GridData.size() > cells) {
      GridData.resize(cells);
      mended.push_back("its cells past the grid");
    }
    if (ExtraNumbersData.size() > cells) {
      ExtraNumbersData.resize(cells);
      mended.push_back("its layers past the grid");
    }
  }
  // One flag for the whole grid, so many bad cells give a single entry in the warning.
  bool layers = false;
  for (int& n : ExtraNumbersData)
    if (n < 0 || n > MAX_LAYERS) {
      n = std::clamp(n, 0, MAX_LAYERS);
      layers = true;
    }
  if (layers) mended.push_back(fmt::format("layer counts outside 0 to {}", MAX_LAYERS));
  if (Score != BoundScore(Score) || PrevBestScore != BoundScore(PrevBestScore)) {
    Score = BoundScore(Score);
    PrevBestScore = BoundScore(PrevBestScore);
    mended.push_back(fmt::format("a score outside 0 to {}", MAX_SCORE));
  }
  if (Streak < 0) {
    Streak = 0;
    mended.push_back("a negative streak");
  }
  if (!mended.empty()) {
    std::string what;
    for (const std::string& m : mended) what += (what.empty() ? "" : ", ") + m;
    log::Warn("a saved board had {}; it is read as far as it makes sense", what);
  }
}

std::string GameSnapshot::ToString() const {
  int filled = 0;
  for (bool b : GridData) filled += b ? 1 : 0;
  std::string slots;
  for (std::size_t i = 0; i < Slots.size(); ++i) slots += (i ? "," : "") + std::to_string(Slots[i]);
  return fmt::format("{}/{}", filled, slots);
}

namespace GameDataExtensions {

// GridData stays empty, which ReadData turns into a board with no filled cell.
GameSnapshot NewGame9() {
  GameSnapshot s;
  s.GridSize = 9;
  s.Slots = {0, 0, 0};
  return s;
}

std::vector<int> ReadSlot(const GameSnapshot& s) {
  return s.Slots;
}
void WriteSlot(const std::vector<int>& slots, GameSnapshot& s) {
  s.Slots = slots;
}

// At size 9, cell (2, 3) is entry 3 + 2 * 9 = 21; a list that ends before it gives false. y is
// expected below GridSize, since only the finished index is checked against the list.
bool ReadGridDataAt(int x, int y, const GameSnapshot& s) {
  std::size_t i = static_cast<std::size_t>(y + x * s.GridSize);
  return x >= 0 && y >= 0 && i < s.GridData.size() && s.GridData[i];
}

std::array<std::array<bool, 9>, 9> ReadData(const GameSnapshot& s) {
  std::array<std::array<bool, 9>, 9> d{};
  if (s.GridSize != 9) return d;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) d[x][y] = ReadGridDataAt(x, y, s);
  return d;
}

std::array<std::array<int, 9>, 9> ReadExtraNumbers(const GameSnapshot& s) {
  std::array<std::array<int, 9>, 9> n{};
  if (s.GridSize != 9) return n;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      std::size_t i = static_cast<std::size_t>(x * 9 + y);
      n[x][y] = i < s.ExtraNumbersData.size() ? s.ExtraNumbersData[i] : 0;
    }
  return n;
}

void WriteData(const std::array<std::array<bool, 9>, 9>& data, GameSnapshot& s) {
  s.GridSize = 9;
  s.GridData.clear();
  for (const auto& row : data)
    for (bool b : row) s.GridData.push_back(b);
}

// Codes above 0 fill a cell: {0, 3, -1} gives empty, filled, empty. GridSize is left as it was.
void WriteData(const std::vector<int>& codes, GameSnapshot& s) {
  s.GridData.clear();
  for (int c : codes) s.GridData.push_back(c > 0);
}

void WriteExtraNumbers(const std::array<std::array<int, 9>, 9>& numbers, GameSnapshot& s) {
  s.ExtraNumbersData.clear();
  // The rows are packed at the snapshot's own width: size 8 stores 64 numbers, and a size of 0 or
  // less stores none.
  int n = s.GridSize < 9 ? s.GridSize : 9;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) s.ExtraNumbersData.push_back(numbers[x][y]);
}

void WriteExtraNumbers(const std::vector<int>& numbers, GameSnapshot& s) {
  s.ExtraNumbersData = numbers;
}

}  // namespace GameDataExtensions

}  // namespace tessgrid
