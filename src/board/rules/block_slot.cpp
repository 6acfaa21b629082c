/*
 * Keeps the state of one slot or holder and raises the signals that tell others about slot
 * changes. Each change of the piece id through Update, Rotate or Reset recomputes the next turned
 * id, so the tests in the header work on stored ids alone. The holder's key count lives in a
 * singleton that reads it from the game record and writes it back just before a save.
 */
#include "board/rules/block_slot.h"

#include <algorithm>

#include "board/rules/block_data_manager.h"
#include "data/save/game_info.h"
#include "engine/log.h"

namespace tessgrid {

BlockSlot::BlockSlot(int slotIndex, bool holder, int blockId)
    : SlotIndex(slotIndex), _blockId(blockId), _inHolder(holder) {}

void BlockSlot::RefreshNext() {
  // Id 0 skips the lookup. An id without a config row also gives a next id of 0, which makes
  // CanRotate false.
  const BlockConfig* row = _blockId ? BlockDataManager::Instance().GetConfigById(_blockId) : nullptr;
  _nextBlockId = row ? row->block_rotate : 0;
}

void BlockSlot::Update(int blockId, int originBlockId, int rotateCount) {
  _blockId = blockId;
  _rotateCount = blockId == 0 ? 0 : rotateCount;
  _originBlockId = originBlockId;
  RefreshNext();
}

void BlockSlot::Rotate() {
  // The next id must not be 0 here, or the turn would empty the slot;
  // BlockSlotHandler::RotateBlock tests this first.
  _blockId = _nextBlockId;
  _rotateCount++;
  RefreshNext();
}

void BlockSlot::Reset() {
  _blockId = _originBlockId;
  _rotateCount = 0;
  RefreshNext();
}

void BlockSlot::Clear() {
  _blockId = 0;
  _originBlockId = 0;
  _nextBlockId = 0;
}

sigc::signal<void(bool)>& BlockSlotsManager::SlotsAction() {
  static sigc::signal<void(bool)> signal;
  return signal;
}

sigc::signal<void(bool)>& BlockSlotsManager::SlotDataAction() {
  static sigc::signal<void(bool)> signal;
  return signal;
}

sigc::signal<void()>& BlockSlotsManager::HolderAction() {
  static sigc::signal<void()> signal;
  return signal;
}

void BlockSlotsManager::InvokeSlotEvent(bool gen) {
  SlotDataAction().emit(gen);
  SlotsAction().emit(gen);
}

HolderManager& HolderManager::Instance() {
  static HolderManager instance;
  return instance;
}

HolderManager& HolderManager::Create() {
  // Parking spends a key whatever the count, so a count may stand below zero; the bound only
  // keeps a damaged count from overflowing.
  constexpr int KEYS_BOUND = 1'000'000'000;
  HolderManager& m = Instance();
  m._data = {};
  GameInfo::ReadEmbedded(&GameInfo::holderData, m._data);
  if (int keys = std::clamp(m._data.keys, -KEYS_BOUND, KEYS_BOUND); keys != m._data.keys) {
    log::Warn("Saved holder keys {} read as {}", m._data.keys, keys);
    m._data.keys = keys;
  }
  // Dropping the earlier connection first keeps a second call from leaving two writers on
  // BeforeSave.
  m._saveConnection.disconnect();
  m._saveConnection = GameInfo::BeforeSave.connect([&m] { GameInfo::WriteEmbedded(&GameInfo::holderData, m._data); });
  return m;
}

void HolderManager::AddKeys(int keys) {
  _data.keys += keys;
  OnGetKey.emit();
}

}  // namespace tessgrid
