// The entry through which drags, the tutorial and the bot act on the slots: place a slot's piece,
// test a placement, park a piece in the holder, turn a piece and turn it back.
#pragma once
#include <vector>

#include <sigc++/signal.h>

#include "board/rules/block.h"
#include "board/rules/int_vector2.h"

namespace tessgrid {

class BlockSlot;

class BlockSlotHandler {
 public:
  static BlockSlotHandler& Instance();

  sigc::signal<void(BlockSlot*)> OnBlockRotated;
  sigc::signal<void(BlockSlot*)> OnBlockReset;
  sigc::signal<void(const FillEvent&)> OnBlockFilled;
  // Raised after a committed move, with the event of "FillEvent".
  sigc::signal<void(const FillEvent&)> OnFillEvent;
  int LastFilledBlockId = 0;
  int LastFilledBlockIdOrigin = 0;

  int Fill(BlockSlot* slot, IntVector2 position, bool modify);
  int SlotFillAt(BlockSlot* slot, IntVector2 position, bool modify);
  bool SlotFillAt(BlockSlot* slot, int x, int y) { return SlotFillAt(slot, IntVector2{x, y}, true) >= 0; }
  bool SlotCanFillAt(BlockSlot* slot, int x, int y) { return SlotFillAt(slot, IntVector2{x, y}, false) >= 0; }
  bool SlotCanFillBoard(const BlockSlot* slot) const;
  bool IsHolderCanFill() const;
  bool MoveSlotToHolder(BlockSlot* slot);
  // Turning costs nothing here: the turn is paid when the turned piece is placed.
  bool RotateBlock(BlockSlot* slot);
  void ResetBlock(BlockSlot* slot);
  void Load(const std::vector<int>& snapshotSlots, int holder);
  void SetGuideMode(const std::vector<int>* blocks, int targetIndex, IntVector2 targetPosition);
  void ProcessStreakNum(bool fillSuccess);

 private:
  // A rotated piece was placed: the item it cost is reported with the groups it cleared.
  void ReportRotateUse(int cleared) const;
};

}  // namespace tessgrid
