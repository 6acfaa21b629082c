/*
 * Holds one set of slots and one holder for each listed mode and passes calls to the set of the
 * active mode. Changes made through a handler alter the BlockSlot first and then raise the
 * manager's one signal, so listeners read the new state. A mode change swaps the active handler
 * pointer and leaves the pieces alone. With no active handler, reads give empty results and writes
 * do nothing.
 */
#include "board/rules/block_slot_data_manager.h"

#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "engine/log.h"

namespace tessgrid {

namespace {

// A mode without a row here has no handler, and HandlerOf returns null for it. Puzzle has slots 0
// to 3 and its holder at 4; the others have slots 0 to 2 and their holder at 3.
constexpr BlockSlotDataHandler::Variant VARIANTS[] = {
    {EGameMode::Puzzle, BlockSlotDataDefine::PuzzleSlotsCount, BlockSlotDataDefine::PuzzleHolderSlotIndex, false},
    {EGameMode::Tradition, BlockSlotDataDefine::SlotsCount, BlockSlotDataDefine::HolderSlotIndex, false},
    {EGameMode::Iq, BlockSlotDataDefine::SlotsCount, BlockSlotDataDefine::HolderSlotIndex, true},
    {EGameMode::Dc, BlockSlotDataDefine::SlotsCount, BlockSlotDataDefine::HolderSlotIndex, true},
    {EGameMode::JigsawChallenge, BlockSlotDataDefine::SlotsCount, BlockSlotDataDefine::HolderSlotIndex, true},
    {EGameMode::Collection, BlockSlotDataDefine::SlotsCount, BlockSlotDataDefine::HolderSlotIndex, true},
};

void Changed(BlockSlot* slot, int id) {
  BlockSlotDataManager::Instance().SlotStateChangedInvoke(slot, id);
}

}  // namespace

BlockSlotDataHandler::BlockSlotDataHandler(const Variant& variant) : _variant(variant) {
  for (int i = 0; i < variant.slotCount; ++i) {
    _slots.push_back(std::make_unique<BlockSlot>(i, false));
    // The views are plain pointers to slots owned by _slots. Neither list changes after the
    // constructor, so the pointers stay valid as long as the handler.
    _slotViews.push_back(_slots.back().get());
  }
  // The holder's own SlotIndex is 3 in Puzzle too, although GetBlockSlot finds it at 4 there. Use
  // InHolder to tell it from the fourth slot.
  _holder = std::make_unique<BlockSlot>(BlockSlotDataDefine::HolderSlotIndex, true);
}

// Records the unturned ids, so a piece that was turned comes back in its original position. The
// result refers to a member that the next call overwrites; the manager's Snapshot returns a copy
// instead.
const std::vector<int>& BlockSlotDataHandler::Snapshot() {
  _snapShot.resize(_slots.size());
  for (std::size_t i = 0; i < _slots.size(); ++i) _snapShot[i] = _slots[i]->IsEmpty() ? 0 : _slots[i]->OriginBlockId();
  return _snapShot;
}

std::vector<int> BlockSlotDataHandler::GetSlotBlocks() const {
  std::vector<int> ids;
  for (const auto& s : _slots)
    if (!s->IsEmpty()) ids.push_back(s->BlockId());
  return ids;
}

std::vector<int> BlockSlotDataHandler::GetGetHolderAndSlotOriginalBlocks() const {
  std::vector<int> ids;
  // Empty slots keep their place as 0, unlike in GetSlotBlocks, so position i is slot i and the
  // holder comes last. Three slots give four entries.
  for (const auto& s : _slots) ids.push_back(s->IsEmpty() ? 0 : s->OriginBlockId());
  ids.push_back(_holder->OriginBlockId());
  return ids;
}

std::vector<int> BlockSlotDataHandler::GetHolderAndSlotBlocks() const {
  std::vector<int> ids;
  // Adds every id of the piece's rotation chain, or just the id itself when it has no chain. Two
  // pieces of the same chain add it twice, so the result can hold duplicates and be longer than
  // the number of slots.
  auto addChain = [&ids](int id) {
    if (const auto* chain = BlockRotateChain::GetChain(id))
      ids.insert(ids.end(), chain->begin(), chain->end());
    else
      ids.push_back(id);
  };
  for (const auto& s : _slots)
    if (!s->IsEmpty()) addChain(s->BlockId());
  if (!_holder->IsEmpty()) addChain(_holder->BlockId());
  return ids;
}

void BlockSlotDataHandler::RotateSlot(BlockSlot* slot) {
  slot->Rotate();
  Changed(slot, slot->SlotIndex);
}

void BlockSlotDataHandler::ResetRotateSlot(BlockSlot* slot) {
  slot->Reset();
  // The -1 marks a change that is not a turn, even though the slot knows its index.
  Changed(slot, -1);
}

BlockSlot* BlockSlotDataHandler::GetBlockSlot(int slotIndex) const {
  // The holder index is tested before the range, as it lies past the last slot. Index 3 is thus
  // the fourth slot in Puzzle and the holder in the other modes; other indexes outside the range
  // give null.
  if (slotIndex == _variant.holderIndex) return _holder.get();
  if (slotIndex < 0 || slotIndex >= static_cast<int>(_slots.size())) return nullptr;
  return _slots[slotIndex].get();
}

// Reaches the dealt slots only, never the holder. Index 3 in Tradition is logged and dropped,
// while in Iq it is dropped silently.
void BlockSlotDataHandler::UpdateSlot(int index, int blockId, int originBlockId) {
  if (index < 0 || index >= static_cast<int>(_slots.size())) {
    // Indexes come from deals and saved snapshots, which are checked where they enter.
    if (!_variant.ignoreIndexPastEnd) log::Error("Slot index {} is past the {} slots", index, _slots.size());
    return;
  }
  UpdateSlot(_slots[index].get(), blockId, originBlockId);
}

void BlockSlotDataHandler::UpdateSlot(BlockSlot* slot, int blockId, int originBlockId) {
  // A piece put in a slot starts with no turns counted, even when its id differs from the original
  // id. UpdateHolder takes the count from its caller instead, so parking a turned piece keeps it.
  slot->Update(blockId, originBlockId, 0);
  Changed(slot, -1);
}

void BlockSlotDataHandler::UpdateHolder(int blockId, int originBlockId, int rotatedCount) {
  _holder->Update(blockId, originBlockId, rotatedCount);
  Changed(_holder.get(), -1);
}

void BlockSlotDataHandler::SetGuideMode(int slotIndex, IntVector2 targetPosition) {
  // Index 3 names the holder in every mode, the Puzzle mode's fourth slot included.
  BlockSlot* slot = slotIndex == BlockSlotDataDefine::HolderSlotIndex ? _holder.get() : GetBlockSlot(slotIndex);
  // The id is read once, so the slots must hold their pieces before this call; a later change of
  // the slot does not move the target. An empty or unknown slot gives 0. CancelGuideMode leaves
  // the target in place, so test IsGuideMode before relying on it.
  _targetId = slot ? slot->BlockId() : 0;
  _targetPosition = targetPosition;
  _guideMode = true;
}

BlockSlotDataManager& BlockSlotDataManager::Instance() {
  static BlockSlotDataManager instance;
  return instance;
}

BlockSlotDataManager::BlockSlotDataManager() {
  for (const auto& v : VARIANTS) _handlerMap.emplace(v.mode, std::make_unique<BlockSlotDataHandler>(v));
  // Makes the classic slots usable before the first ChangeMode. The lookup relies on VARIANTS
  // having a Tradition row.
  _activeHandler = _handlerMap[EGameMode::Tradition].get();
}

BlockSlotDataHandler* BlockSlotDataManager::HandlerOf(EGameMode mode) const {
  auto it = _handlerMap.find(mode);
  return it == _handlerMap.end() ? nullptr : it->second.get();
}

// The stages must come in order: the exit goes to the old handler because the pointer has not
// moved yet, and the entry goes to the new one. A mode without a handler leaves the pointer null
// until the next change.
void BlockSlotDataManager::ChangeMode(EGameMode mode, EChangeModeStage stage) {
  switch (stage) {
    case EChangeModeStage::BeforeChangeMode:
      if (_activeHandler) _activeHandler->ExitMode();
      break;
    case EChangeModeStage::ChangeMode: _activeHandler = HandlerOf(mode); break;
    case EChangeModeStage::AfterChangeMode:
      if (_activeHandler) _activeHandler->EnterMode();
      break;
  }
}

const std::vector<BlockSlot*>& BlockSlotDataManager::Slots() const {
  // The method returns a reference, so the empty list has to outlive the call.
  static const std::vector<BlockSlot*> none;
  return _activeHandler ? _activeHandler->GetSlots() : none;
}

std::vector<int> BlockSlotDataManager::GetSlotBlocks() const {
  return _activeHandler ? _activeHandler->GetSlotBlocks() : std::vector<int>{};
}
std::vector<int> BlockSlotDataManager::GetHolderAndSlotBlocks() const {
  return _activeHandler ? _activeHandler->GetHolderAndSlotBlocks() : std::vector<int>{};
}
std::vector<int> BlockSlotDataManager::GetGetHolderAndSlotOriginalBlocks() const {
  return _activeHandler ? _activeHandler->GetGetHolderAndSlotOriginalBlocks() : std::vector<int>{};
}
std::vector<int> BlockSlotDataManager::Snapshot() const {
  return _activeHandler ? _activeHandler->Snapshot() : std::vector<int>{};
}
void BlockSlotDataManager::UpdateSlot(int index, int blockId) {
  if (_activeHandler) _activeHandler->UpdateSlot(index, blockId);
}
void BlockSlotDataManager::UpdateSlot(int index, int blockId, int originBlockId) {
  if (_activeHandler) _activeHandler->UpdateSlot(index, blockId, originBlockId);
}
void BlockSlotDataManager::UpdateSlot(BlockSlot* slot, int blockId, int originBlockId) {
  if (_activeHandler) _activeHandler->UpdateSlot(slot, blockId, originBlockId);
}
void BlockSlotDataManager::UpdateHolder(int blockId, int originBlockId, int rotatedCount) {
  if (_activeHandler) _activeHandler->UpdateHolder(blockId, originBlockId, rotatedCount);
}
void BlockSlotDataManager::RotateSlot(BlockSlot* slot) {
  if (_activeHandler) _activeHandler->RotateSlot(slot);
}
void BlockSlotDataManager::ResetRotateSlot(BlockSlot* slot) {
  if (_activeHandler) _activeHandler->ResetRotateSlot(slot);
}
void BlockSlotDataManager::CancelGuideMode() {
  if (_activeHandler) _activeHandler->CancelGuideMode();
}
void BlockSlotDataManager::SetGuideMode(int slotIndex, IntVector2 targetPosition) {
  if (_activeHandler) _activeHandler->SetGuideMode(slotIndex, targetPosition);
}

}  // namespace tessgrid
