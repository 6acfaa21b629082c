// Each board mode keeps its own dealt slots and holder, so leaving a mode and coming back finds the
// pieces as they were. The manager forwards to the handler of the active mode.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include <sigc++/signal.h>

#include "board/rules/block_slot.h"
#include "board/rules/game_mode.h"
#include "board/rules/int_vector2.h"

namespace tessgrid {

struct BlockSlotDataDefine {
  static constexpr int EmptyBlockId = 0;
  static constexpr int HolderSlotIndex = 3;
  static constexpr int SlotsCount = 3;
  static constexpr int PuzzleSlotsCount = 4;
  static constexpr int PuzzleHolderSlotIndex = 4;
};

// One handler per mode; the modes differ only in their slot count, the holder index and whether an
// index past the slots is ignored.
class BlockSlotDataHandler : public IGameModule {
 public:
  struct Variant {
    EGameMode mode;
    int slotCount;
    int holderIndex;          // the index that `GetBlockSlot` and `SetGuideMode` read as the holder
    bool ignoreIndexPastEnd;  // else such an index is an error of the caller
  };
  explicit BlockSlotDataHandler(const Variant& variant);

  void EnterMode() override {}
  void ExitMode() override {}

  const std::vector<int>& Snapshot();
  int GetSlotCount() const { return _variant.slotCount; }
  int GetHolderBlock() const { return _holder->BlockId(); }
  bool IsHolderEmpty() const { return _holder->IsEmpty(); }
  std::vector<int> GetSlotBlocks() const;
  BlockSlot* GetHolder() const { return _holder.get(); }
  const std::vector<BlockSlot*>& GetSlots() const { return _slotViews; }
  int GetHolderOriginBlockId() const { return _holder->OriginBlockId(); }
  std::vector<int> GetGetHolderAndSlotOriginalBlocks() const;
  std::vector<int> GetHolderAndSlotBlocks() const;
  void RotateSlot(BlockSlot* slot);
  void ResetRotateSlot(BlockSlot* slot);
  BlockSlot* GetBlockSlot(int slotIndex) const;
  void UpdateSlot(int index, int blockId) { UpdateSlot(index, blockId, blockId); }
  void UpdateSlot(int index, int blockId, int originBlockId);
  void UpdateSlot(BlockSlot* slot, int blockId, int originBlockId);
  void UpdateHolder(int blockId, int originBlockId, int rotatedCount);
  bool IsGuideMode() const { return _guideMode; }
  void CancelGuideMode() { _guideMode = false; }
  IntVector2 GetGuidePosition() const { return _targetPosition; }
  bool IsGuideBlock(int blockId) const { return blockId == _targetId; }
  void SetGuideMode(int slotIndex, IntVector2 targetPosition);

 private:
  Variant _variant;
  std::vector<int> _snapShot;
  std::vector<std::unique_ptr<BlockSlot>> _slots;
  std::vector<BlockSlot*> _slotViews;
  std::unique_ptr<BlockSlot> _holder;
  bool _guideMode = false;
  int _targetId = 0;
  IntVector2 _targetPosition;
};

class BlockSlotDataManager : public IGameModuleController {
 public:
  static BlockSlotDataManager& Instance();

  // A slot's piece changed: the slot index after a rotation, -1 after any other change.
  sigc::signal<void(BlockSlot*, int)> OnBlockSlotRotateStateChanged;

  void ChangeMode(EGameMode mode, EChangeModeStage stage) override;
  BlockSlotDataHandler* Active() const { return _activeHandler; }
  BlockSlotDataHandler* HandlerOf(EGameMode mode) const;

  BlockSlot* Holder() const { return _activeHandler ? _activeHandler->GetHolder() : nullptr; }
  const std::vector<BlockSlot*>& Slots() const;
  int GetHolderBlock() const { return _activeHandler ? _activeHandler->GetHolderBlock() : 0; }
  int GetHolderOriginBlockId() const { return _activeHandler ? _activeHandler->GetHolderOriginBlockId() : 0; }
  bool IsHolderEmpty() const { return _activeHandler && _activeHandler->IsHolderEmpty(); }
  bool IsGuideMode() const { return _activeHandler && _activeHandler->IsGuideMode(); }
  bool IsGuideBlock(int id) const { return _activeHandler && _activeHandler->IsGuideBlock(id); }
  std::vector<int> GetSlotBlocks() const;
  std::vector<int> GetHolderAndSlotBlocks() const;
  std::vector<int> GetGetHolderAndSlotOriginalBlocks() const;
  std::vector<int> Snapshot() const;
  BlockSlot* GetBlockSlot(int index) const { return _activeHandler ? _activeHandler->GetBlockSlot(index) : nullptr; }
  IntVector2 GetGuidePosition() const { return _activeHandler ? _activeHandler->GetGuidePosition() : IntVector2{}; }
  void UpdateSlot(int index, int blockId);
  void UpdateSlot(int index, int blockId, int originBlockId);
  void UpdateSlot(BlockSlot* slot, int blockId, int originBlockId);
  void UpdateHolder(int blockId, int originBlockId, int rotatedCount);
  void RotateSlot(BlockSlot* slot);
  void ResetRotateSlot(BlockSlot* slot);
  void CancelGuideMode();
  void SetGuideMode(int slotIndex, IntVector2 targetPosition);
  // Always 3, also in the Puzzle mode: the size of a deal.
  int GetSlotCount() const { return BlockSlotDataDefine::SlotsCount; }
  void SlotStateChangedInvoke(BlockSlot* slot, int id) { OnBlockSlotRotateStateChanged.emit(slot, id); }

 private:
  BlockSlotDataManager();
  std::map<EGameMode, std::unique_ptr<BlockSlotDataHandler>> _handlerMap;
  BlockSlotDataHandler* _activeHandler = nullptr;
};

}  // namespace tessgrid
