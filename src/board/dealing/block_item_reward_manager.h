// The items that pieces and board cells carry (rotate items, stars, ice, flowers, collection
// elements), one handler per mode, and the rotation map that keeps an item on its cell as its piece
// is turned.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include <sigc++/signal.h>

#include "board/rules/block.h"
#include "board/rules/game_grid.h"
#include "board/rules/game_mode.h"
#include "board/rules/int_vector2.h"

namespace tessgrid {

class BlockSlot;
struct GameSnapshot;

class BlockItemRewardManager;

// What a dealt piece carries; a present list holds one entry.
struct ItemResult {
  bool Exists = false;
  std::optional<std::vector<PointData>> Data;
  std::optional<std::vector<PointData>> StarData;
  std::optional<std::vector<PointData>> IceData;
  std::optional<std::vector<PointData>> GameItemData;
};

class IRewardHandler : public IGameModule {
 public:
  virtual void Init(const GameSnapshot& snapshot) = 0;
  virtual const ItemResult& GetSlot(const BlockSlot* slot) = 0;
  virtual int CheckExist(int x, int y, bool take) = 0;
  virtual void Clear() = 0;
  virtual bool GetItem(int x, int y, int type) const = 0;
  virtual int GetItem(int, int) const { return 0; }
  virtual void SaveGame() = 0;
  // Saves asked for between the two calls are made once, at the release, with the last state
  // asked for: a clear that takes several items writes the file once.
  virtual void HoldSaves() {}
  virtual void ReleaseSaves() {}
  // Whether the handler listens now, between its mode's entry and exit.
  virtual bool Entered() const = 0;
  // Empties the handler and starts its draws again from `seed`, as a new process would.
  virtual void ResetForTests(unsigned /*seed*/) { Clear(); }
};

// An item taken off a cleared cell: the board views fly it from there.
struct PaidItem {
  int row = 0, column = 0, kind = 0;
};

class BlockItemRewardManager : public IGameModuleController {
 public:
  static constexpr int None = 0, Item = 1, Star = 2, Flower = 3, Ice = 4;
  static constexpr int ElementaryItem = 5, IntermediateItem = 6, AdvancedItem = 7;
  enum EItemType {
    ROTATE = 1,
    STAR = 2,
    ICE = 3,
    FLower = 4,
    ElementaryScissor = 5,
    IntermediateScissor = 6,
    AdvancedScissor = 7
  };

  static BlockItemRewardManager& Instance();
  static const ItemResult& NullResult();
  static sigc::signal<void()>& OnItemRewardUpdate();
  // A deal that put ice on a piece, and a deal with pieces but no ice (the Jigsaw Challenge).
  static sigc::signal<void()>& OnIceSpawn();
  static sigc::signal<void()>& OnIceUnSpawn();

  void InitAfterAbTest() { PrintAllRelationships(); }
  void Init(const GameSnapshot& snapshot);
  void ChangeMode(EGameMode mode, EChangeModeStage stage) override;
  const ItemResult& GetSlot(const BlockSlot* slot);
  int CheckExist(int x, int y, bool take);
  // Takes the item of every cell that the clear emptied (an icy cell keeps its item) and pays rotate
  // items and stars into the rotate wallet at once, inside the move, whether a board is on screen or
  // not. Raises OnItemsPaid with what was taken, before the clear is announced.
  const std::vector<PaidItem>& PayOutClear(const LineFlags& rows, const LineFlags& columns, const LineFlags& boxes);
  static sigc::signal<void(const std::vector<PaidItem>&)>& OnItemsPaid();
  // The items of the latest clear, for views that follow the clear itself.
  const std::vector<PaidItem>& LastPaid() const { return _lastPaid; }
  bool GetItem(int x, int y, EItemType type) const;
  void Clear();
  // Empties every mode's handler and forgets the latest clear, as a new process would.
  void ResetForTests();
  // Only a handler whose mode is still entered saves: a mode that was left keeps its file.
  void SaveGame();
  bool TryGetRotatedOffset(int blockId, int rotateCount, int x, int y, IntVector2& offset) const;
  void PrintAllRelationships();

  IRewardHandler* Active() const { return _activeHandler; }
  IRewardHandler* HandlerOf(EGameMode mode) const;
  // A mode's handler, added by the feature that owns the mode.
  void Register(EGameMode mode, std::unique_ptr<IRewardHandler> handler);

 private:
  BlockItemRewardManager();
  std::map<EGameMode, std::unique_ptr<IRewardHandler>> _hanlderMap;
  IRewardHandler* _activeHandler = nullptr;
  std::vector<PaidItem> _lastPaid;
  std::map<std::tuple<int, int, int, int>, IntVector2> _rotateMap;
};

}  // namespace tessgrid
