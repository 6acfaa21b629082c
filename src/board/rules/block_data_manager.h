// The block tables the game switches between, the parsed piece shapes, and the placement cache:
// for each piece that matters now, every position where it fits, how many groups it clears there,
// and its best position.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "board/rules/block.h"
#include "board/rules/int_vector2.h"
#include "data/config/config_records.h"

namespace tessgrid {

class BlockDataManager {
 public:
  static constexpr int ComboListCount = 64;
  static constexpr int GridCount = 81;

  // How the cache tests a placement: on bit masks, or through the grid handler's test placement.
  // Both answer alike; the second is the reference the first is measured against.
  enum class CacheMode { Masks, TestPlacements };

  static BlockDataManager& Instance();

  // Loads the tables, parses the shapes and builds the cache.
  void InitAfterAbTest();
  bool Ready() const { return !_blockConfigs.empty(); }

  const std::vector<BlockConfig>& GetConfigs() const;
  const std::vector<const BlockConfig*>& GetConfigsForGenNormalBlock() const;
  int ConfigsCount() const { return static_cast<int>(_blockConfigs.size()); }
  int BlockConfigIdToIndex(int id) const { return id - _blockConfigStartId; }
  int BlockConfigIndexToId(int index) const { return index + _blockConfigStartId; }
  int StartId() const { return _blockConfigStartId; }
  const Block& GetBlockById(int blockId) const;
  const BlockConfig* GetConfigById(int blockId) const;
  const BlockConfig* GetConfigByIndex(int index) const;
  bool IsBlockIdValid(int blockId) const;

  // The placement cache.
  void UpdateBlockState(bool fullUpdate);
  void SetCacheMode(CacheMode mode) { _cacheMode = mode; }
  const std::vector<IntVector2>& GetPossible(int blockId) const { return _blockStateList[Index(blockId)]; }
  int GetPossibleCount(int blockId) const { return static_cast<int>(GetPossible(blockId).size()); }
  bool IsPossibleFill(int blockId) const { return GetPossibleCount(blockId) > 0; }
  int GetPossibleClearCount(int blockId) const { return _blockStateCountList[Index(blockId)]; }
  bool IsPossibleClear(int blockId) const { return GetPossibleClearCount(blockId) > 0; }
  bool IsPossibleFillWithoutClear(int blockId) const { return GetPossibleClearCount(blockId) == 0; }
  int GetBestFillStatus(int blockId) const { return _blockStateBestList[Index(blockId)]; }
  int GetBestSolutionNum(int blockId) const { return _bestSolutionNum[Index(blockId)]; }
  IntVector2 GetBestSolutionPosition(int blockId) const { return _bestSolutionPosition[Index(blockId)]; }
  const std::vector<int>& BlockStateCountList() const { return _blockStateCountList; }
  std::vector<int> GetComboBlockList();
  int GetComboBlockCount();
  std::vector<int> GetComboBlockListMoreThan3() const;
  const std::vector<int>& CachedToCalcList() const { return _cachedToCalcList; }
  void DumpComboInfo() const {}

  // Replaces the tables, for tests and tools that bring their own.
  void SetTables(std::vector<BlockConfig> main, std::vector<BlockConfig> dc, std::vector<BlockConfig> day1_400,
                 std::vector<BlockConfig> day1_800);

 private:
  using Mask = unsigned __int128;
  struct Placements {
    Mask at[GridCount];          // the piece's cells with its anchor on each cell; 0 where it leaves the board
    unsigned groups[GridCount];  // the rows, columns and boxes those cells touch
    Mask inside = 0;             // the anchors that keep the piece on the board
    std::vector<int> shifts;     // how far each cell's bit lies from its anchor's
    bool anchorInShape = false;  // else an anchor on a filled cell must be skipped apart
  };

  int Index(int blockId) const { return blockId - _blockConfigStartId; }
  void Build();
  void Reset(int index);
  void Book(int id, int index, IntVector2 p, int r, bool comboOnly = false);
  void BookCombo(int id, int r);
  struct BoardMasks {
    Mask board = 0;
    unsigned fullNow = 0;
    int base = 0;
    // By a piece's cell count (9 stands for 9 or more): the groups not full yet that it could fill.
    std::array<unsigned, 10> fillable{};
  };
  static BoardMasks ReadBoard();
  void ComputeWithMasks(int id, int index, const BoardMasks& board);
  void ComputeWithFill(int id, int index);

  int _blockConfigCount = 0;
  int _blockConfigStartId = 0;
  std::vector<BlockConfig> _blockConfigs;
  std::vector<BlockConfig> _blockConfigDay1_400;
  std::vector<BlockConfig> _blockConfigDay1_800;
  std::vector<BlockConfig> _dcBlockConfigs;
  std::vector<const BlockConfig*> _blockConfigsForGenNormalBlock;
  std::vector<const BlockConfig*> _day1_400List;
  std::vector<const BlockConfig*> _day1_800List;
  std::vector<Block> _blocks;
  std::vector<Placements> _placements;

  std::vector<std::vector<IntVector2>> _blockStateList;
  std::vector<int> _blockStateCountList;
  std::vector<int> _blockStateBestList;
  std::vector<IntVector2> _bestSolutionPosition;
  std::vector<int> _bestSolutionNum;
  bool _isComboStateDirty = false;
  std::vector<int> _comboBlockList;
  std::vector<int> _combo3BlockList, _combo4BlockList, _combo5BlockList, _combo6BlockList;
  std::vector<int> _cachedToCalcList;
  CacheMode _cacheMode = CacheMode::Masks;
};

}  // namespace tessgrid
