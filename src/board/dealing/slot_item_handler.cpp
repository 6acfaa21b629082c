#include "board/dealing/slot_item_handler.h"

#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "data/game_snapshot.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"

namespace tessgrid {

namespace {

bool PieceHasCell(int blockId, const PointData& p) {
  if (blockId == 0 || !BlockDataManager::Instance().IsBlockIdValid(blockId)) return false;
  for (const auto& [dr, dc] : BlockDataManager::Instance().GetBlockById(blockId).Offsets())
    if (dr == p.y && dc == p.x) return true;
  return false;
}

}  // namespace

void SlotItemHandler::EnterMode() {
  _entered = true;
  _connections.push_back(BlockSlotsManager::SlotDataAction().connect([this](bool gen) { OnGenBlocks(gen); }));
  _connections.push_back(
      BlockSlotDataManager::Instance().OnBlockSlotRotateStateChanged.connect([this](BlockSlot*, int id) {
        if (id > 0 && !BoardContext::Get().playingTutorial) SaveGame();
      }));
  _connections.push_back(BlockManager::Instance().OnPutHolder.connect([this](BlockSlot* s) { OnPutHolder(s); }));
  _connections.push_back(BlockManager::Instance().OnNewGameBegin.connect([this] {
    Clear();
    SaveGame();
  }));
  EventBus::Register(
      this, GameEventDef::BeforeFillId,
      [this](const std::any& payload) {
        if (const auto* e = PayloadAs<FillEvent>(payload)) OnBeforeFill(*e);
      },
      Delivery::Immediate);
}

void SlotItemHandler::ExitMode() {
  _entered = false;
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  EventBus::Unregister(this);
}

void SlotItemHandler::OnPutHolder(BlockSlot* slot) {
  if (!slot) return;
  for (Table* table : SlotTables()) {
    auto it = table->find(slot->SlotIndex);
    if (it != table->end()) {
      (*table)[HOLDER_KEY] = it->second;
      table->erase(slot->SlotIndex);
    }
  }
  SaveGame();
}

void SlotItemHandler::ForgetDealtSlots() {
  for (Table* table : SlotTables())
    for (int k = 0; k < SLOT_COUNT; ++k) table->erase(k);
}

std::vector<BlockSlot*> SlotItemHandler::PlaceableSlots() {
  std::vector<BlockSlot*> out;
  auto& blocks = BlockDataManager::Instance();
  for (BlockSlot* s : BlockSlotDataManager::Instance().Slots())
    if (!s->IsEmpty() && !s->InHolder() && blocks.IsBlockIdValid(s->BlockId()) &&
        blocks.GetPossibleCount(s->BlockId()) > 0)
      out.push_back(s);
  return out;
}

PointData SlotItemHandler::DrawCell(const BlockSlot* slot) {
  const Block& piece = BlockDataManager::Instance().GetBlockById(slot->BlockId());
  const auto& cell = piece.Offsets()[Draw(piece.Length())];
  return PointData(cell[1], cell[0], 0, 0);
}

PointData SlotItemHandler::Turned(const BlockSlot* slot, const PointData& entry) {
  IntVector2 o;
  if (BlockItemRewardManager::Instance().TryGetRotatedOffset(slot->OriginBlockId(), slot->RotateCount() % 4, entry.x,
                                                             entry.y, o))
    return PointData(o.x, o.y, entry.layer, entry.item);
  return entry;
}

bool SlotItemHandler::LandingCell(const FillEvent& e, const PointData& offset, int& x, int& y) {
  x = e.Position.x + offset.y;
  y = e.Position.y + offset.x;
  if (x >= 0 && y >= 0 && x < GRID_SIZE && y < GRID_SIZE) return true;
  log::Error("position: ({}, {})\noffset: ({}, {})\ncurrent_id: {}\n origin_id: {}\n", e.Position.x, e.Position.y,
             offset.x, offset.y, e.Slot->BlockId(), e.Slot->OriginBlockId());
  return false;
}

void SlotItemHandler::KeepLoadedPieces(const GameSnapshot& snapshot) {
  auto idAt = [&snapshot](int key) {
    if (key == HOLDER_KEY) return snapshot.Holder;
    return key < static_cast<int>(snapshot.Slots.size()) ? snapshot.Slots[key] : 0;
  };
  for (Table* table : SlotTables())
    for (auto it = table->begin(); it != table->end();)
      it = PieceHasCell(idAt(it->first), it->second) ? std::next(it) : table->erase(it);
}

std::optional<Json> SlotItemHandler::ReadFile(const std::string& fileName) const {
  if (Context::Get().dataDir.empty()) return std::nullopt;
  auto text = files::Read(Context::Get().dataDir / fileName);
  auto json = text ? Json::Parse(*text) : std::nullopt;
  if (json && json->IsObject()) return json;
  return std::nullopt;
}

// Reads a table of slot entries, keeping only the keys of real slots.
SlotItemHandler::Table SlotItemHandler::ReadTable(JsonView v) {
  Table out;
  if (!v.IsObject()) return out;
  v.ForEach([&out](std::string_view key, JsonView item) {
    if (key.size() != 1 || key[0] < '0' || key[0] > '0' + HOLDER_KEY || !item.IsObject()) return;
    PointData p(static_cast<int>(item["x"].Int()), static_cast<int>(item["y"].Int()),
                static_cast<int>(item["layer"].Int()));
    p.item = static_cast<int>(item["item"].Int());
    out[key[0] - '0'] = p;
  });
  return out;
}

void SlotItemHandler::WriteTable(JsonView v, const Table* table) {
  if (!table) {
    v.SetNull();
    return;
  }
  v.MakeObject();
  for (const auto& [k, p] : *table) {
    JsonView entry = v.Set(std::to_string(k));
    entry.MakeObject();
    entry.Set("x").SetInt(p.x);
    entry.Set("y").SetInt(p.y);
    entry.Set("layer").SetInt(p.layer);
    entry.Set("item").SetInt(p.item);
  }
}

void SlotItemHandler::WriteFile(const std::string& fileName, const Json& doc) {
  std::filesystem::path path = Context::Get().dataDir / fileName;
  std::string text = doc.Dump();
  if (_holdSaves)
    _heldSave.emplace(std::move(path), std::move(text));
  else
    Write(std::move(path), std::move(text));
}

void SlotItemHandler::ReleaseSaves() {
  _holdSaves = false;
  if (!_heldSave) return;
  auto [path, text] = std::move(*_heldSave);
  _heldSave.reset();
  Write(std::move(path), std::move(text));
}

void SlotItemHandler::Write(std::filesystem::path path, std::string text) {
  // A synced write costs far more than a look at the file: skip it when the file is still the
  // one this handler left, same text, size and time.
  std::error_code ec;
  if (path == _written.path && text == _written.text) {
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size == text.size() && std::filesystem::last_write_time(path, ec) == _written.time && !ec) return;
  }
  _written = {};
  if (!files::WriteAtomic(path, text)) return;
  auto time = std::filesystem::last_write_time(path, ec);
  if (!ec) _written = {std::move(path), std::move(text), time};
}

}  // namespace tessgrid
