#include "board/dealing/tradition_reward_handler.h"

#include <algorithm>
#include <chrono>

#include "board/dealing/block_generate_handler.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"

namespace tessgrid {

namespace {

constexpr int HOLDER_KEY = 3;

bool Tutorial() {
  return BoardContext::Get().playingTutorial;
}

void WritePoint(JsonView v, const PointData& p) {
  v.MakeObject();
  v.Set("x").SetInt(p.x);
  v.Set("y").SetInt(p.y);
  v.Set("layer").SetInt(p.layer);
  v.Set("item").SetInt(p.item);
}

// Reads a table of slot entries, keeping only the keys of real slots.
std::map<int, PointData> ReadPoints(JsonView v) {
  std::map<int, PointData> out;
  if (!v.IsObject()) return out;
  v.ForEach([&out](std::string_view key, JsonView item) {
    if (key.size() != 1 || key[0] < '0' || key[0] > '3' || !item.IsObject()) return;
    PointData p(static_cast<int>(item["x"].Int()), static_cast<int>(item["y"].Int()),
                static_cast<int>(item["layer"].Int()));
    p.item = static_cast<int>(item["item"].Int());
    out[key[0] - '0'] = p;
  });
  return out;
}

bool PieceHasCell(int blockId, const PointData& p) {
  if (blockId == 0 || !BlockDataManager::Instance().IsBlockIdValid(blockId)) return false;
  for (const auto& [dr, dc] : BlockDataManager::Instance().GetBlockById(blockId).Offsets())
    if (dr == p.y && dc == p.x) return true;
  return false;
}

}  // namespace

TraditionRewardHandler::TraditionRewardHandler(std::string fileName, EGameMode mode)
    : _fileName(std::move(fileName)),
      _mode(mode),
      // Drawn from the game's generator, so a launch with a given seed pays out the same items.
      _random(static_cast<unsigned>(Context::Get().random())) {}

void TraditionRewardHandler::EnterMode() {
  _entered = true;
  _connections.push_back(BlockSlotsManager::SlotDataAction().connect([this](bool gen) { OnGenBlocks(gen); }));
  _connections.push_back(
      BlockSlotDataManager::Instance().OnBlockSlotRotateStateChanged.connect([this](BlockSlot*, int id) {
        if (id > 0 && !Tutorial()) SaveGame();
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

void TraditionRewardHandler::ExitMode() {
  _entered = false;
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  EventBus::Unregister(this);
}

void TraditionRewardHandler::Clear() {
  _slots.clear();
  _starSlots.clear();
  _grid = {};
  _starGrid = {};
  _layer = {};
}

void TraditionRewardHandler::OnGenBlocks(bool gen) {
  if (!gen || Tutorial()) return;
  for (int k = 0; k < 3; ++k) {
    _slots.erase(k);
    _starSlots.erase(k);
  }
  float f = GameGridDataManager::Instance().FillRate();
  const ScoreRulesConfig* rule = BlockGenerateHandler::Instance().PickScoreRulesConfig();
  if (!rule) return;
  float p = Env::DaysSinceFirstLaunch() == 1 ? rule->block_star_new_user : rule->block_star;
  int r = Draw(1000);
  if (!(r / 1000.0f < p) || 1.0f - f <= ConstantsConfig::Instance().block_item) return;
  std::vector<BlockSlot*> candidates;
  auto& blocks = BlockDataManager::Instance();
  for (BlockSlot* s : BlockSlotDataManager::Instance().Slots())
    if (!s->IsEmpty() && !s->InHolder() && blocks.IsBlockIdValid(s->BlockId()) &&
        blocks.GetPossibleCount(s->BlockId()) > 0)
      candidates.push_back(s);
  if (candidates.empty()) return;
  BlockSlot* slot = candidates[Draw(static_cast<int>(candidates.size()))];
  const Block& piece = blocks.GetBlockById(slot->BlockId());
  const auto& cell = piece.Offsets()[Draw(piece.Length())];
  PointData entry(cell[1], cell[0], 0, 0);
  int r2 = Draw(1000);
  entry.layer = DrawIceLayer();
  if (rule->rotate_rate > r2 / 1000.0f) {
    _slots[slot->SlotIndex] = entry;
    CountRotateShown();
  } else {
    _starSlots[slot->SlotIndex] = entry;
  }
  if (entry.layer > 0) {
    RoundInfo& round = BoardContext::Get().CurrentRound();
    round.BlockIce = std::max(round.BlockIce, entry.layer);
  }
  SaveGame();
}

int TraditionRewardHandler::DealtItemCount() const {
  return GameInfo::Instance().BlockRotateShow;
}

int TraditionRewardHandler::DrawIceLayer() {
  if (!BoardContext::Get().switches.IsIceStar) return 0;
  const int value = DealtItemCount();
  for (const BlockIce& band : Config<BlockIce>::Instance().GetDataList()) {
    if (value < band.min || (band.max > 0 && value >= band.max)) continue;
    float r = Draw(1000) / 1000.0f, sum = 0;
    const float chances[] = {band.ice0, band.ice1, band.ice2, band.ice3};
    for (int layers = 0; layers < 4; ++layers) {
      sum += chances[layers];
      if (r < sum) return layers;
    }
    return 0;
  }
  return 0;
}

void TraditionRewardHandler::CountRotateShown() {
  GameInfo::Instance().BlockRotateShow++;
}

int TraditionRewardHandler::GetOffset(const BlockSlot* slot, PointData& out) const {
  auto map = [&](const PointData& e) {
    IntVector2 o;
    if (BlockItemRewardManager::Instance().TryGetRotatedOffset(slot->OriginBlockId(), slot->RotateCount() % 4, e.x, e.y,
                                                               o))
      out = PointData(o.x, o.y, e.layer, e.item);
    else
      out = e;
  };
  if (auto it = _slots.find(slot->SlotIndex); it != _slots.end()) {
    map(it->second);
    return BlockItemRewardManager::Item;
  }
  if (auto it = _starSlots.find(slot->SlotIndex); it != _starSlots.end()) {
    map(it->second);
    return BlockItemRewardManager::Star;
  }
  return BlockItemRewardManager::None;
}

const ItemResult& TraditionRewardHandler::GetSlot(const BlockSlot* slot) {
  if (!slot) return BlockItemRewardManager::NullResult();
  PointData p;
  int kind = GetOffset(slot, p);
  if (kind == BlockItemRewardManager::None) return BlockItemRewardManager::NullResult();
  _result = ItemResult{};
  _result.Exists = true;
  if (kind == BlockItemRewardManager::Item)
    _result.Data = std::vector<PointData>{p};
  else
    _result.StarData = std::vector<PointData>{p};
  return _result;
}

void TraditionRewardHandler::OnBeforeFill(const FillEvent& e) {
  if (e.FillResult < 0 || !e.Slot) return;
  PointData p;
  int kind = GetOffset(e.Slot, p);
  if (kind == BlockItemRewardManager::None) return;
  (kind == BlockItemRewardManager::Item ? _slots : _starSlots).erase(e.Slot->SlotIndex);
  int x = e.Position.x + p.y, y = e.Position.y + p.x;
  if (x < 0 || y < 0 || x >= GRID_SIZE || y >= GRID_SIZE) {
    log::Error("position: ({}, {})\noffset: ({}, {})\ncurrent_id: {}\n origin_id: {}\n", e.Position.x, e.Position.y,
               p.x, p.y, e.Slot->BlockId(), e.Slot->OriginBlockId());
    return;
  }
  (kind == BlockItemRewardManager::Item ? _grid : _starGrid)[x][y] = true;
  _layer[x][y] = p.layer;
}

void TraditionRewardHandler::OnPutHolder(BlockSlot* slot) {
  if (!slot) return;
  for (auto* table : {&_slots, &_starSlots}) {
    auto it = table->find(slot->SlotIndex);
    if (it != table->end()) {
      (*table)[HOLDER_KEY] = it->second;
      table->erase(slot->SlotIndex);
    }
  }
  SaveGame();
}

int TraditionRewardHandler::CheckExist(int x, int y, bool take) {
  if (!take || x < 0 || y < 0 || x >= GRID_SIZE || y >= GRID_SIZE) return 0;
  if (_grid[x][y]) {
    _grid[x][y] = false;
    SaveGame();
    return BlockItemRewardManager::Item;
  }
  if (_starGrid[x][y]) {
    _starGrid[x][y] = false;
    SaveGame();
    return BlockItemRewardManager::Star;
  }
  return 0;
}

bool TraditionRewardHandler::GetItem(int x, int y, int type) const {
  if (x < 0 || x > 8 || y < 0 || y > 8) return false;
  if (type == BlockItemRewardManager::ROTATE) return _grid[x][y];
  if (type == BlockItemRewardManager::STAR) return _starGrid[x][y];
  return false;
}

void TraditionRewardHandler::Init(const GameSnapshot& snapshot) {
  auto text = files::Read(Context::Get().dataDir / _fileName);
  auto json = text ? Json::Parse(*text) : std::nullopt;
  if (json && json->IsObject()) {
    _slots = ReadPoints((*json)["Slots"]);
    _starSlots = ReadPoints((*json)["StarSlots"]);
    _grid = {};
    _starGrid = {};
    _layer = {};
    std::string data = (*json)["Data"].String();
    for (std::size_t i = 0; i < data.size() && i < GRID_SIZE * GRID_SIZE; ++i) {
      _grid[i / 9][i % 9] = data[i] == '1';
      _starGrid[i / 9][i % 9] = data[i] == '2';
    }
  }
  // Entries survive only on a piece of the loaded game that has their cell.
  auto idAt = [&snapshot](int key) {
    if (key == HOLDER_KEY) return snapshot.Holder;
    return key < static_cast<int>(snapshot.Slots.size()) ? snapshot.Slots[key] : 0;
  };
  for (auto* table : {&_slots, &_starSlots})
    for (auto it = table->begin(); it != table->end();)
      it = PieceHasCell(idAt(it->first), it->second) ? std::next(it) : table->erase(it);
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y)
      if (!GameDataExtensions::ReadGridDataAt(x, y, snapshot)) {
        _grid[x][y] = false;
        _starGrid[x][y] = false;
        _layer[x][y] = 0;
      }
}

void TraditionRewardHandler::SaveGame() {
  if (Tutorial() || Context::Get().dataDir.empty()) return;
  Json doc = Json::Object();
  JsonView slots = doc.Set("Slots");
  slots.MakeObject();
  for (const auto& [k, p] : _slots) WritePoint(slots.Set(std::to_string(k)), p);
  JsonView stars = doc.Set("StarSlots");
  stars.MakeObject();
  for (const auto& [k, p] : _starSlots) WritePoint(stars.Set(std::to_string(k)), p);
  doc.Set("IceSlots").SetNull();
  std::string data(GRID_SIZE * GRID_SIZE, '0'), layers(GRID_SIZE * GRID_SIZE, '0');
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      data[x * 9 + y] = _grid[x][y] ? '1' : _starGrid[x][y] ? '2' : '0';
      layers[x * 9 + y] = static_cast<char>('0' + std::clamp(_layer[x][y], 0, 9));
    }
  doc.Set("Data").SetString(data);
  doc.Set("OriginIceLayer").SetString(layers);
  files::WriteAtomic(Context::Get().dataDir / _fileName, doc.Dump());
}

}  // namespace tessgrid
