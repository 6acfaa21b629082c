/*
 * Holds one board in three states and moves data between them. LoadData sets the committed and
 * undo states, Copy starts a trial on the working state, ReverseCopy commits that trial, and
 * SaveToTemp and RestoreFormTemp serve the undo. The counts travel with the cells because full
 * groups are found from counts, so a cell must not change without them.
 */
#include "board/rules/game_grid.h"

namespace tessgrid {

GameGridDataManager& GameGridDataManager::Instance() {
  static GameGridDataManager instance;
  return instance;
}

sigc::signal<void()>& GameGridDataManager::GridAction() {
  static sigc::signal<void()> signal;
  return signal;
}

sigc::signal<void(int, const LineFlags&, const LineFlags&, const LineFlags&)>& GameGridDataManager::LineClearAction() {
  static sigc::signal<void(int, const LineFlags&, const LineFlags&, const LineFlags&)> signal;
  return signal;
}

void GameGridDataManager::LoadData(const BoolGrid& data, const IntGrid* extraNumbers) {
  _xLength = GRID_SIZE;
  _yLength = GRID_SIZE;
  // The whole record is reset first, because the counts below are built by adding to zero.
  _data = GameGrid{};
  GameGrid& g = _data;
  for (int x = 0; x < GRID_SIZE; ++x) {
    for (int y = 0; y < GRID_SIZE; ++y) {
      g._data[x][y] = data[x][y];
      g._tDataUndo[x][y] = data[x][y];
      if (extraNumbers) g._extraNumber[x][y] = (*extraNumbers)[x][y];
      if (data[x][y]) {
        // Row 4, column 7 falls in box 4 / 3 + 3 * (7 / 3) = 1 + 6 = 7.
        int box = BoxOf(x, y);
        g.cubeCount[box]++;
        g._tCubeCount[box]++;
        g.xCount[x]++;
        g.yCount[y]++;
        g._tXCountUndo[x]++;
        g._tYCountUndo[y]++;
      }
    }
  }
}

void GameGridDataManager::Copy() {
  GameGrid& g = _data;
  g._tData = g._data;
  g._tExtraNumber = g._extraNumber;
  g._tXCount = g.xCount;
  g._tYCount = g.yCount;
  g._tCubeCount = g.cubeCount;
}

void GameGridDataManager::ReverseCopy() {
  GameGrid& g = _data;
  g._data = g._tData;
  g._extraNumber = g._tExtraNumber;
  g.xCount = g._tXCount;
  g.yCount = g._tYCount;
  g.cubeCount = g._tCubeCount;
}

void GameGridDataManager::SaveToTemp() {
  GameGrid& g = _data;
  g._tDataUndo = g._data;
  g._tXCountUndo = g.xCount;
  g._tYCountUndo = g.yCount;
}

void GameGridDataManager::RestoreFormTemp() {
  GameGrid& g = _data;
  g._data = g._tDataUndo;
  g.xCount = g._tXCountUndo;
  g.yCount = g._tYCountUndo;
}

int GameGridDataManager::FillCount(const BoolGrid& data, int xLength, int yLength) {
  int n = 0;
  for (int x = 0; x < xLength; ++x)
    for (int y = 0; y < yLength; ++y) n += data[x][y] ? 1 : 0;
  return n;
}

int GameGridDataManager::FillCount() const {
  return FillCount(_data._data, _xLength, _yLength);
}

float GameGridDataManager::FillRate() const {
  // Both lengths stay 0 until the first LoadData, and this avoids dividing by zero.
  if (_xLength == 0) return 0;
  return static_cast<float>(FillCount()) / static_cast<float>(_xLength * _xLength);
}

const BoolGrid& GameGridDataManager::Snapshot() {
  // The result refers to one shared buffer: later moves leave it alone, but the next call
  // overwrites it, so a caller that needs it longer must copy it.
  _snapShotData = _data._data;
  return _snapShotData;
}

const IntGrid& GameGridDataManager::SnapshotNumbers() {
  _snapShotNumbers = _data._extraNumber;
  return _snapShotNumbers;
}

void GameGridDataManager::SnapshotForPuzzle(std::vector<int>& grid) const {
  // Codes are appended without clearing the vector. Starting from an empty one, row 1, column 2
  // lands at index 1 * 9 + 2 = 11.
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) grid.push_back(_data._data[x][y] ? _data._extraNumber[x][y] + 1 : 0);
}

}  // namespace tessgrid
