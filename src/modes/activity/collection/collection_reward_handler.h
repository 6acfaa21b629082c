// The Collection board's items: elements of three grades (kinds 5, 6 and 7) placed on filled
// cells of the challenge's starting board, and dealt onto pieces by the challenge's schedule and
// weights. A placed piece leaves its element on the board; a cleared cell hands it over.
#pragma once
#include <array>
#include <map>
#include <random>
#include <vector>

#include "board/dealing/slot_item_handler.h"

namespace tessgrid {

class CollectionActivityPlayer;
struct CollectionChallengeLevelConfig;

class CollectionRewardHandler : public SlotItemHandler {
 public:
  static constexpr const char* FileName = "collection_blockItemInfo";
  using Grid = std::array<std::array<int, GRID_SIZE>, GRID_SIZE>;

  CollectionRewardHandler();

  void EnterMode() override;
  void Init(const GameSnapshot& snapshot) override;
  const ItemResult& GetSlot(const BlockSlot* slot) override;
  int CheckExist(int x, int y, bool take) override;
  void Clear() override;
  bool GetItem(int x, int y, int type) const override;
  int GetItem(int x, int y) const override;
  void SaveGame() override;

  // ---- The rules, open to checks
  // Spreads each kind's start count over distinct filled cells, kind 5 first.
  static Grid SpawnCollectionItemsOnInitBoard(const std::vector<std::pair<int, int>>& filled,
                                              const std::vector<int>& initScissors, std::mt19937_64& shared);
  // Deals between two elements on pieces: −1 (no wait) when the highest is 0.
  static int CalculateScissorSpawnRound(const std::vector<int>& interval, std::mt19937_64& shared);
  // The kind to deal, by weight among the kinds under their limit; 0 for none.
  static int GetScissorTypeToSpawn(const CollectionChallengeLevelConfig& level, const Grid& grid,
                                   std::mt19937_64& shared);
  static int GetGridItemCount(const Grid& grid, int kind);
  bool CanAddScissor(const CollectionChallengeLevelConfig& level) const;

  const std::map<int, PointData>& Items() const { return _items; }
  const Grid& GridItems() const { return _gridItems; }
  int RoundsSinceLastSpawn() const { return _roundCountSinceLastScissorSpawn; }
  int SpawnInterval() const { return _scissorSpawnInterval; }

 private:
  std::vector<Table*> SlotTables() override { return {&_items, &_iceSlots}; }
  void OnGenBlocks(bool gen) override;
  void OnBeforeFill(const FillEvent& e) override;
  // The slot's element mapped through its piece's turns; kind 0 for none.
  int GetOffset(const BlockSlot* slot, PointData& out) const;
  const CollectionChallengeLevelConfig* Level() const;

  Grid _gridItems{};
  Grid _gridIce{};
  Grid _initGirdItems{};
  std::map<int, PointData> _items;
  std::map<int, PointData> _iceSlots;
  std::vector<BlockSlot*> _toReadySlots;
  CollectionActivityPlayer* activityPlayer = nullptr;
  int _scissorSpawnInterval = -1;
  int _roundCountSinceLastScissorSpawn = 0;
};

}  // namespace tessgrid
