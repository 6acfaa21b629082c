// A jigsaw level: its record as stored in a level folder, the model it is played on, and the
// placement rules. Cells are (x, y) with x the column from the left and y the row from the top.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/archive.h"

namespace tessgrid {

struct JigsawConfig;

using JigsawCell = glm::ivec2;

namespace JigsawGrid {
inline constexpr int Empty = 0;
inline constexpr int InValid = 1;
inline constexpr int BlockStart = 10;  // a cell covered by piece id holds BlockStart + id
inline constexpr JigsawCell InvalidPos{-1, -1};
}  // namespace JigsawGrid

namespace JigsawZone {
inline constexpr int BlockZonePool = 1;
inline constexpr int BlockZoneGrid = 2;
}  // namespace JigsawZone

struct ConfJigsawBlock {
  int Id = 0;
  int Type = 0;
  std::string Shape;
  float MaskOffsetX = 0, MaskOffsetY = 0;
  int AnchorPosX = 0, AnchorPosY = 0;
  void Fields(Archive& a) {
    a("Id", Id)("Type", Type)("Shape", Shape)("MaskOffsetX", MaskOffsetX)("MaskOffsetY", MaskOffsetY)(
        "AnchorPosX", AnchorPosX)("AnchorPosY", AnchorPosY);
  }
};

struct ConfJigsawHole {
  int Type = 0;
  int PosX = 0, PosY = 0;
  void Fields(Archive& a) { a("Type", Type)("PosX", PosX)("PosY", PosY); }
};

struct ConfJigsawLevel {
  std::string MaskPath;
  int XLength = 0, YLength = 0;
  std::vector<std::vector<int>> Board;  // Board[x][y]
  float MaskSizeX = 0, MaskSizeY = 0, MaskOffsetX = 0, MaskOffsetY = 0, BoardOffsetX = 0, BoardOffsetY = 0;
  std::vector<ConfJigsawBlock> Blocks;
  std::vector<ConfJigsawHole> Holes;
  void Fields(Archive& a) {
    a("MaskPath", MaskPath)("XLength", XLength)("YLength", YLength)("Board", Board)("MaskSizeX", MaskSizeX)(
        "MaskSizeY", MaskSizeY)("MaskOffsetX", MaskOffsetX)("MaskOffsetY", MaskOffsetY)("BoardOffsetX", BoardOffsetX)(
        "BoardOffsetY", BoardOffsetY)("Blocks", Blocks)("Holes", Holes);
  }
  // Why the record cannot be played (a board of the wrong size or with unknown values, pieces
  // without their anchor, negative or repeated ids, cells or holes off the board), or nothing.
  std::optional<std::string> Problem() const;
};

namespace JigsawHelper {
inline constexpr char ArraySplitChar = ',';
inline constexpr char Vector2IntSplitChar = ':';
std::vector<JigsawCell> ParseVector2IntArray(std::string_view text);
int GetInt(const std::vector<std::string>& parts, std::size_t index);
}  // namespace JigsawHelper

struct JigsawBlockShape {
  std::vector<JigsawCell> CellOffsets;
  int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  glm::vec2 CenterOffset{0, 0};
  JigsawBlockShape() = default;
  explicit JigsawBlockShape(std::string_view shape);
};

class JigsawBlockData {
 public:
  JigsawBlockData(const ConfJigsawBlock& record, int index);
  JigsawBlockShape Shape;
  JigsawCell Pos{0, 0};
  JigsawCell Target{0, 0};
  glm::vec2 MaskOffset{0, 0};
  int Id() const { return _id; }
  int Type() const { return _type; }
  int Index() const { return _index; }
  int Zone() const { return _zone; }
  void MoveToBoard(JigsawCell pos) {
    _zone = JigsawZone::BlockZoneGrid;
    Pos = pos;
  }
  void MoveToPool() { _zone = JigsawZone::BlockZonePool; }

 private:
  int _id = 0, _type = 0, _index = 0, _zone = 0;
};

class JigsawLevelData {
 public:
  using Blocks = std::vector<JigsawBlockData*>;

  void Load(const JigsawConfig& cfg, const ConfJigsawLevel& record);
  void Clear();
  void ClearBoard(Blocks& out);

  bool IsBlockInBoardRange(JigsawCell pivot, const JigsawBlockShape& shape, Blocks& exclusives) const;
  bool CanFill(JigsawCell pivot, const JigsawBlockShape& shape, Blocks& exclusives) const {
    return IsBlockInBoardRange(pivot, shape, exclusives);
  }
  bool Fill(JigsawCell pos, JigsawBlockData* block, Blocks& exclusives);
  void MoveBlockToBoard(JigsawBlockData* block, JigsawCell pos);
  void MoveBlockToPool(JigsawBlockData* block);
  void RevertBlock(int blockId);

  JigsawBlockData* GetBlockFromBoard(int blockId) const;
  JigsawBlockData* GetBlockFromPool(int blockId) const;
  bool HasBlockInPos(int type, int x, int y) const;
  const ConfJigsawHole* GetValidHole(int type) const;
  JigsawCell GetPos(const JigsawBlockData& block) const;
  bool IsComplete() const;

  int LevelId = 0;
  const Blocks& BoardBlocks() const { return _boardBlocks; }
  const Blocks& PoolBlocks() const { return _poolBlocks; }
  int XLength() const { return _xLength; }
  int YLength() const { return _yLength; }
  glm::vec2 MaskSize() const { return _maskSize; }
  glm::vec2 MaskOffset() const { return _maskOffset; }
  glm::vec2 BoardOffset() const { return _boardOffset; }
  const std::string& MaskPath() const { return _maskPath; }
  // The cell's state; cells off the board read as InValid.
  int operator()(int x, int y) const;
  std::size_t BlockCount() const { return _blocks.size(); }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < _xLength && y < _yLength; }
  int& At(int x, int y) { return _grid[static_cast<std::size_t>(x * _yLength + y)]; }
  void Remove(Blocks& list, JigsawBlockData* block);

  int _xLength = 0, _yLength = 0;
  std::vector<int> _grid;
  glm::vec2 _maskSize{0, 0}, _maskOffset{0, 0}, _boardOffset{0, 0};
  std::string _maskPath;
  std::vector<ConfJigsawHole> _holes;
  std::vector<JigsawBlockData> _blocks;  // every piece, in record order; the lists point into it
  Blocks _boardBlocks, _poolBlocks;
};

}  // namespace tessgrid
