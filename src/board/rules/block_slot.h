// One dealt slot or the holder, with its piece's rotation; the slot events; the holder keys.
#pragma once
#include <sigc++/signal.h>

#include "engine/archive.h"

namespace tessgrid {

class BlockSlot {
 public:
  static constexpr int ID_EMPTY = 0;

  BlockSlot(int slotIndex, bool holder, int blockId = ID_EMPTY);

  int SlotIndex;

  int BlockId() const { return _blockId; }
  int OriginBlockId() const { return _originBlockId; }
  int NextBlockId() const { return _nextBlockId; }
  int RotateCount() const { return _rotateCount; }
  bool InHolder() const { return _inHolder; }
  bool IsEmpty() const { return _blockId == ID_EMPTY; }
  bool CanRotate() const { return _blockId != 0 && _nextBlockId != 0 && _nextBlockId != _blockId; }
  bool IsRotated() const { return _blockId != 0 && _blockId != _originBlockId; }

  void Update(int blockId, int originBlockId, int rotateCount);
  void Rotate();
  void Reset();
  void Clear();

 private:
  void RefreshNext();

  int _rotateCount = 0;
  int _blockId = ID_EMPTY;
  bool _inHolder = false;
  int _originBlockId = ID_EMPTY;
  int _nextBlockId = ID_EMPTY;
};

class BlockSlotsManager {
 public:
  // The dealt slots changed; `gen` after a new deal.
  static sigc::signal<void(bool)>& SlotsAction();
  // The same moment, first, for the item handlers.
  static sigc::signal<void(bool)>& SlotDataAction();
  static sigc::signal<void()>& HolderAction();

  static int PrevBestScore() { return _prevBestScore; }
  static void Load(int prevBestScore) { _prevBestScore = prevBestScore; }
  static void InvokeSlotEvent(bool gen);

 private:
  static inline int _prevBestScore = 0;
};

struct HolderData {
  int keys = 0;
  void Fields(Archive& a) { a("keys", keys); }
};

class HolderManager {
 public:
  static HolderManager& Instance();
  // At start-up: reads the keys kept with the per-game statistics, and puts them back there
  // before they are written.
  static HolderManager& Create();
  sigc::signal<void()> OnGetKey;

  void Init() {}
  void AddKeys(int keys);
  int GetKeyCount() const { return _data.keys; }
  void UseOneKey() { _data.keys--; }
  HolderData& Data() { return _data; }

 private:
  HolderData _data;
  sigc::connection _saveConnection;
};

}  // namespace tessgrid
