#include "modes/activity/collection/collection_reward_handler.h"

#include <chrono>

#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "data/game_snapshot.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "modes/activity/collection/collection_activity_player.h"

namespace tessgrid {

namespace {

constexpr int HOLDER_KEY = 3;

bool Tutorial() {
  return BoardContext::Get().playingTutorial;
}

bool IsElement(int kind) {
  return kind >= BlockItemRewardManager::ElementaryItem && kind <= BlockItemRewardManager::AdvancedItem;
}

// A whole number from a to b, both included; a when b < a.
int SharedDraw(int a, int b, std::mt19937_64& shared) {
  if (b < a) return a;
  return std::uniform_int_distribution<int>(a, b)(shared);
}

void WritePoint(JsonView v, const PointData& p) {
  v.MakeObject();
  v.Set("x").SetInt(p.x);
  v.Set("y").SetInt(p.y);
  v.Set("layer").SetInt(p.layer);
  v.Set("item").SetInt(p.item);
}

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

CollectionRewardHandler::CollectionRewardHandler() : _random(static_cast<unsigned>(Context::Get().random())) {}

const CollectionChallengeLevelConfig* CollectionRewardHandler::Level() const {
  CollectionActivityPlayer* p = activityPlayer ? activityPlayer : CollectionActivityManager::Player();
  return p ? &p->GetCurrentChallengeLevelConfig() : nullptr;
}

void CollectionRewardHandler::EnterMode() {
  _entered = true;
  activityPlayer = CollectionActivityManager::Player();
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

void CollectionRewardHandler::ExitMode() {
  _entered = false;
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  EventBus::Unregister(this);
}

void CollectionRewardHandler::Clear() {
  _items.clear();
  _iceSlots.clear();
  _gridItems = {};
  _gridIce = {};
}

CollectionRewardHandler::Grid CollectionRewardHandler::SpawnCollectionItemsOnInitBoard(
    const std::vector<std::pair<int, int>>& filled, const std::vector<int>& initScissors, std::mt19937_64& shared) {
  Grid out{};
  std::vector<std::pair<int, int>> cells = filled;
  int n = static_cast<int>(cells.size());
  for (int kind = 5; kind <= 7; ++kind) {
    std::size_t at = static_cast<std::size_t>(kind - 5);
    int c = at < initScissors.size() ? initScissors[at] : 0;
    if (c <= 0 || c >= n) continue;
    for (int k = 0; k < c; ++k) {
      int i = SharedDraw(0, n - 1, shared);
      out[cells[i].first][cells[i].second] = kind;
      std::swap(cells[i], cells[n - 1]);
      --n;
    }
  }
  return out;
}

int CollectionRewardHandler::CalculateScissorSpawnRound(const std::vector<int>& interval, std::mt19937_64& shared) {
  int lo = interval.size() > 0 ? interval[0] : 0, hi = interval.size() > 1 ? interval[1] : 0;
  return hi == 0 ? -1 : SharedDraw(lo, hi, shared);
}

int CollectionRewardHandler::GetGridItemCount(const Grid& grid, int kind) {
  int n = 0;
  for (const auto& row : grid)
    for (int v : row) n += v == kind;
  return n;
}

int CollectionRewardHandler::GetScissorTypeToSpawn(const CollectionChallengeLevelConfig& level, const Grid& grid,
                                                   std::mt19937_64& shared) {
  int total = 0;
  std::vector<std::pair<int, int>> noted;
  for (int k = 5; k <= 7; ++k) {
    if (GetGridItemCount(grid, k) >= level.GetScissorSpawnLimit(k)) continue;
    total += level.GetScissorSpawnProbability(k);
    noted.emplace_back(k, total);
  }
  if (noted.empty()) return 0;
  int r = SharedDraw(1, total, shared);
  for (const auto& [k, running] : noted)
    if (running >= r) return k;
  return 0;
}

bool CollectionRewardHandler::CanAddScissor(const CollectionChallengeLevelConfig& level) const {
  if (_roundCountSinceLastScissorSpawn < _scissorSpawnInterval) return false;
  for (int k = 5; k <= 7; ++k)
    if (GetGridItemCount(_gridItems, k) < level.GetScissorSpawnLimit(k)) return true;
  return false;
}

void CollectionRewardHandler::Init(const GameSnapshot& snapshot) {
  auto text = Context::Get().dataDir.empty() ? std::nullopt : files::Read(Context::Get().dataDir / FileName);
  auto json = text ? Json::Parse(*text) : std::nullopt;
  bool collection = BoardContext::Get().currentMode == EGameMode::Collection;
  const CollectionChallengeLevelConfig* level = collection ? Level() : nullptr;
  _initGirdItems = {};
  if (level) {
    std::vector<std::pair<int, int>> filled;
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int y = 0; y < GRID_SIZE; ++y)
        if (GameDataExtensions::ReadGridDataAt(x, y, snapshot)) filled.emplace_back(x, y);
    _initGirdItems = SpawnCollectionItemsOnInitBoard(filled, level->InitScissors, Context::Get().random);
    _scissorSpawnInterval = CalculateScissorSpawnRound(level->ScissorSpawnInterval, Context::Get().random);
  }
  // A challenge starts clean: what the last game left on cells or pieces never carries over,
  // whether or not its file could be read.
  if (collection) Clear();
  if (json && json->IsObject()) {
    _items = ReadPoints((*json)["Slots"]);
    _iceSlots = ReadPoints((*json)["IceSlots"]);
  }
  auto idAt = [&snapshot](int key) {
    if (key == HOLDER_KEY) return snapshot.Holder;
    return key < static_cast<int>(snapshot.Slots.size()) ? snapshot.Slots[key] : 0;
  };
  for (auto* table : {&_items, &_iceSlots})
    for (auto it = table->begin(); it != table->end();)
      it = PieceHasCell(idAt(it->first), it->second) ? std::next(it) : table->erase(it);
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      _gridIce[x][y] = 0;
      if (!GameDataExtensions::ReadGridDataAt(x, y, snapshot)) {
        _gridItems[x][y] = 0;
        continue;
      }
      if (!IsElement(_gridItems[x][y])) _gridItems[x][y] = 0;
      if (_initGirdItems[x][y]) _gridItems[x][y] = _initGirdItems[x][y];
    }
}

int CollectionRewardHandler::GetOffset(const BlockSlot* slot, PointData& out) const {
  auto it = _items.find(slot->SlotIndex);
  if (it == _items.end()) return 0;
  const PointData& e = it->second;
  IntVector2 o;
  if (BlockItemRewardManager::Instance().TryGetRotatedOffset(slot->OriginBlockId(), slot->RotateCount() % 4, e.x, e.y,
                                                             o))
    out = PointData(o.x, o.y, e.layer, e.item);
  else
    out = e;
  return e.item;
}

const ItemResult& CollectionRewardHandler::GetSlot(const BlockSlot* slot) {
  if (!slot) return BlockItemRewardManager::NullResult();
  PointData p;
  if (GetOffset(slot, p) == 0) return BlockItemRewardManager::NullResult();
  _result = ItemResult{};
  _result.Exists = true;
  _result.GameItemData = std::vector<PointData>{p};
  return _result;
}

int CollectionRewardHandler::CheckExist(int x, int y, bool take) {
  if (x < 0 || y < 0 || x >= GRID_SIZE || y >= GRID_SIZE) return 0;
  int v = _gridItems[x][y];
  if (v > 0 && take) {
    _gridItems[x][y] = 0;
    SaveGame();
  }
  return v;
}

bool CollectionRewardHandler::GetItem(int x, int y, int type) const {
  int v = GetItem(x, y);
  if (type >= BlockItemRewardManager::ElementaryScissor && type <= BlockItemRewardManager::AdvancedScissor)
    return v == type;
  return v != 0;
}

int CollectionRewardHandler::GetItem(int x, int y) const {
  if (x < 0 || x > 8 || y < 0 || y > 8) return 0;
  return _gridItems[x][y];
}

void CollectionRewardHandler::OnGenBlocks(bool gen) {
  if (!gen || Tutorial()) return;
  for (int k = 0; k < MAX_SLOT_COUNT; ++k) {
    _items.erase(k);
    _iceSlots.erase(k);
  }
  _toReadySlots.clear();
  auto& blocks = BlockDataManager::Instance();
  for (BlockSlot* s : BlockSlotDataManager::Instance().Slots())
    if (!s->IsEmpty() && !s->InHolder() && blocks.IsBlockIdValid(s->BlockId()) &&
        blocks.GetPossibleCount(s->BlockId()) > 0)
      _toReadySlots.push_back(s);
  if (_toReadySlots.empty()) return;
  _roundCountSinceLastScissorSpawn += 1;
  const CollectionChallengeLevelConfig* level = Level();
  if (level && CanAddScissor(*level)) {
    BlockSlot* slot = _toReadySlots[Draw(static_cast<int>(_toReadySlots.size()))];
    const Block& piece = blocks.GetBlockById(slot->BlockId());
    const auto& cell = piece.Offsets()[Draw(piece.Length())];
    PointData entry(cell[1], cell[0], 0);
    entry.item = GetScissorTypeToSpawn(*level, _gridItems, Context::Get().random);
    _items[slot->SlotIndex] = entry;
    _scissorSpawnInterval = CalculateScissorSpawnRound(level->ScissorSpawnInterval, Context::Get().random);
    _roundCountSinceLastScissorSpawn = 0;
  }
  SaveGame();
}

void CollectionRewardHandler::OnBeforeFill(const FillEvent& e) {
  if (e.FillResult < 0 || !e.Slot) return;
  PointData p;
  int kind = GetOffset(e.Slot, p);
  if (kind == 0) return;
  _items.erase(e.Slot->SlotIndex);
  int x = e.Position.x + p.y, y = e.Position.y + p.x;
  if (x < 0 || y < 0 || x >= GRID_SIZE || y >= GRID_SIZE) {
    log::Error("position: ({}, {})\noffset: ({}, {})\ncurrent_id: {}\n origin_id: {}\n", e.Position.x, e.Position.y,
               p.x, p.y, e.Slot->BlockId(), e.Slot->OriginBlockId());
    return;
  }
  _gridItems[x][y] = kind;
  _gridIce[x][y] = p.layer;
}

void CollectionRewardHandler::OnPutHolder(BlockSlot* slot) {
  if (!slot) return;
  for (auto* table : {&_items, &_iceSlots}) {
    auto it = table->find(slot->SlotIndex);
    if (it != table->end()) {
      (*table)[HOLDER_KEY] = it->second;
      table->erase(slot->SlotIndex);
    }
  }
  SaveGame();
}

void CollectionRewardHandler::SaveGame() {
  if (Tutorial() || Context::Get().dataDir.empty()) return;
  Json doc = Json::Object();
  JsonView slots = doc.Set("Slots");
  slots.MakeObject();
  for (const auto& [k, p] : _items) WritePoint(slots.Set(std::to_string(k)), p);
  doc.Set("StarSlots").SetNull();
  JsonView ice = doc.Set("IceSlots");
  ice.MakeObject();
  for (const auto& [k, p] : _iceSlots) WritePoint(ice.Set(std::to_string(k)), p);
  std::string data(GRID_SIZE * GRID_SIZE, '0'), layers(GRID_SIZE * GRID_SIZE, '0');
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      data[x * 9 + y] = static_cast<char>('0' + std::clamp(_gridItems[x][y], 0, 9));
      layers[x * 9 + y] = static_cast<char>('0' + std::clamp(_gridIce[x][y], 0, 9));
    }
  doc.Set("Data").SetString(data);
  doc.Set("OriginIceLayer").SetString(layers);
  files::WriteAtomic(Context::Get().dataDir / FileName, doc.Dump());
}

}  // namespace tessgrid
