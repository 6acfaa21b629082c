// What the dealing item handlers share: entries that ride on the dealt pieces (keyed by slot
// 0 to 2, and 3 for the holder), follow their piece's turns, drop onto the board where the piece
// lands, and are kept in one file of the data folder. A handler says which tables it keeps and
// what a deal and a landing do.
#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "board/dealing/block_item_reward_manager.h"
#include "engine/json.h"

namespace tessgrid {

struct FillEvent;

class SlotItemHandler : public IRewardHandler {
 public:
  static constexpr int GRID_SIZE = 9;
  static constexpr int SLOT_COUNT = 3;
  static constexpr int HOLDER_KEY = 3;
  using Table = std::map<int, PointData>;

  void EnterMode() override;
  void ExitMode() override;
  bool Entered() const override { return _entered; }
  void HoldSaves() override { _holdSaves = true; }
  void ReleaseSaves() override;
  void ResetForTests(unsigned seed) override {
    Clear();
    _result = {};
    _random.seed(seed);
  }

 protected:
  explicit SlotItemHandler(unsigned seed) : _random(seed) {}

  // The tables of entries on pieces that this handler keeps.
  virtual std::vector<Table*> SlotTables() = 0;
  virtual void OnGenBlocks(bool gen) = 0;
  virtual void OnBeforeFill(const FillEvent& e) = 0;
  // A piece put in the holder takes its entries along.
  virtual void OnPutHolder(BlockSlot* slot);

  // A fresh deal: the three slots lose their old entries.
  void ForgetDealtSlots();
  // The pieces a deal may put an entry on: dealt, out of the holder and placeable somewhere.
  static std::vector<BlockSlot*> PlaceableSlots();
  // An entry on a random cell of the slot's piece.
  PointData DrawCell(const BlockSlot* slot);
  // The entry as it stands after its piece's turns.
  static PointData Turned(const BlockSlot* slot, const PointData& entry);
  // The board cell (x, y) where an entry of a placed piece lands; false (and logged) off the board.
  static bool LandingCell(const FillEvent& e, const PointData& offset, int& x, int& y);
  // Entries survive a load only on a piece of the loaded game that has their cell.
  void KeepLoadedPieces(const GameSnapshot& snapshot);

  std::optional<Json> ReadFile(const std::string& fileName) const;
  static Table ReadTable(JsonView v);
  // Writes a table, or null for a table the handler does not keep.
  static void WriteTable(JsonView v, const Table* table);
  // Writes the file, unless it still holds exactly this text from this handler's last write;
  // while saves are held, the text waits for the release.
  void WriteFile(const std::string& fileName, const Json& doc);

  int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }

  std::mt19937 _random;
  ItemResult _result;
  bool _entered = false;
  std::vector<sigc::connection> _connections;

 private:
  void Write(std::filesystem::path path, std::string text);

  // The last file written, as it was left on disk.
  struct Written {
    std::filesystem::path path;
    std::string text;
    std::filesystem::file_time_type time{};
  };
  Written _written;
  bool _holdSaves = false;
  std::optional<std::pair<std::filesystem::path, std::string>> _heldSave;
};

}  // namespace tessgrid
