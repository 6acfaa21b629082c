// The classic mode's items: at a deal one placeable piece may get a rotate item or a star on one of
// its cells; placing it moves the item to the board; clearing that cell pays it out. The model of
// the classic family of handlers: a variant overrides the file name and the dealing draw.
#pragma once
#include <array>
#include <map>
#include <string>

#include "board/dealing/slot_item_handler.h"

namespace tessgrid {

class TraditionRewardHandler : public SlotItemHandler {
 public:
  explicit TraditionRewardHandler(std::string fileName = "blockItemInfo", EGameMode mode = EGameMode::Tradition);

  void Init(const GameSnapshot& snapshot) override;
  const ItemResult& GetSlot(const BlockSlot* slot) override;
  int CheckExist(int x, int y, bool take) override;
  void Clear() override;
  bool GetItem(int x, int y, int type) const override;
  void SaveGame() override;

  const std::map<int, PointData>& Slots() const { return _slots; }
  const std::map<int, PointData>& StarSlots() const { return _starSlots; }
  // With ice on reward pieces switched on: the ice layers (0 to 3) the item's cell brings, drawn by
  // the band of the dealt items; always 0 otherwise.
  int DrawIceLayer();

 protected:
  std::vector<Table*> SlotTables() override { return {&_slots, &_starSlots}; }
  void OnGenBlocks(bool gen) override;
  // A dealt piece got a rotate item; each mode counts it in its own record.
  virtual void CountRotateShown();
  // The rotate items this mode has dealt, which chooses the band of the ice table.
  virtual int DealtItemCount() const;
  void OnBeforeFill(const FillEvent& e) override;
  // The slot's item mapped through its piece's turns: kind 1 rotate item, 2 star, 0 none.
  int GetOffset(const BlockSlot* slot, PointData& out) const;
  // The ice on pieces, for a variant that deals it; saved with the rest.
  virtual const Table* IceTable() const { return nullptr; }

  std::string _fileName;
  EGameMode _mode;
  std::map<int, PointData> _slots;
  std::map<int, PointData> _starSlots;
  std::array<std::array<bool, GRID_SIZE>, GRID_SIZE> _grid{};
  std::array<std::array<bool, GRID_SIZE>, GRID_SIZE> _starGrid{};
  std::array<std::array<int, GRID_SIZE>, GRID_SIZE> _layer{};
};

}  // namespace tessgrid
