// The board record: the committed cells with their layer counts, a working copy on which every
// fit and clear test runs, a one-step undo copy, and the counts per row, column and box.
#pragma once
#include <array>
#include <vector>

#include <sigc++/signal.h>

namespace tessgrid {

inline constexpr int GRID_SIZE = 9;
inline constexpr int GRID_CELLS = GRID_SIZE * GRID_SIZE;

// Boxes are numbered column by column.
constexpr int BoxOf(int row, int column) {
  return row / 3 + 3 * (column / 3);
}

using BoolGrid = std::array<std::array<bool, GRID_SIZE>, GRID_SIZE>;
using IntGrid = std::array<std::array<int, GRID_SIZE>, GRID_SIZE>;
using LineFlags = std::array<bool, GRID_SIZE>;
using LineCounts = std::array<int, GRID_SIZE>;

struct GameGrid {
  BoolGrid _tDataUndo{};
  LineCounts _tXCountUndo{};
  LineCounts _tYCountUndo{};
  BoolGrid _tData{};
  IntGrid _tExtraNumber{};
  LineCounts _tXCount{};
  LineCounts _tYCount{};
  LineCounts _tCubeCount{};
  BoolGrid _data{};
  IntGrid _extraNumber{};
  LineCounts xCount{};
  LineCounts yCount{};
  LineCounts cubeCount{};
  LineFlags _efLineX{};
  LineFlags _efLineY{};
  LineFlags _efCube{};
  LineFlags _modifyEfLineX{};
  LineFlags _modifyEfLineY{};
  LineFlags _modifyEfCube{};

  const BoolGrid& Data() const { return _data; }
  const IntGrid& ExtraNumber() const { return _extraNumber; }
  // The groups found full by the last clear test.
  LineFlags& ModifyEfLineX() { return _efLineX; }
  LineFlags& ModifyEfLineY() { return _efLineY; }
  const LineFlags& ModifyCubes() const { return _efCube; }
};

class GameGridDataManager {
 public:
  static GameGridDataManager& Instance();

  // The committed board changed.
  static sigc::signal<void()>& GridAction();
  // A committed move cleared `count` groups: the rows, columns and boxes cleared.
  static sigc::signal<void(int, const LineFlags&, const LineFlags&, const LineFlags&)>& LineClearAction();

  GameGrid& Grid() { return _data; }

  // Replaces the whole board; without layer counts every cell has none.
  void LoadData(const BoolGrid& data, const IntGrid* extraNumbers);
  void Copy();
  void ReverseCopy();
  void SaveToTemp();
  void RestoreFormTemp();

  float FillRate() const;
  int FillCount() const;
  static int FillCount(const BoolGrid& data, int xLength, int yLength);
  bool IsFilled(int x, int y) const { return _data._data[x][y]; }
  bool IsClear() const { return FillCount() == 0; }
  const BoolGrid& Snapshot();
  const IntGrid& SnapshotNumbers();
  // One code per cell, row by row: 0 empty, else the layer count plus 1.
  void SnapshotForPuzzle(std::vector<int>& grid) const;
  int Length() const { return _yLength; }
  int GetLength(int dimension) const { return dimension == 1 ? _yLength : _xLength; }

 private:
  int _xLength = 0;
  int _yLength = 0;
  GameGrid _data;
  BoolGrid _snapShotData{};
  IntGrid _snapShotNumbers{};
};

}  // namespace tessgrid
