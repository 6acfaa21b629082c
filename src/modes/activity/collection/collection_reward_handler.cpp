/*
 * Puts elements on a challenge's starting board, deals them onto pieces and follows them until a
 * cell gives them up. Init builds the cell grid from the snapshot. After that a deal can attach
 * one element to a slot in OnGenBlocks, a placement moves it from the slot table to the grid in
 * OnBeforeFill, and CheckExist takes it off. The challenge level supplies the start counts,
 * limits, weights and waits. SaveGame writes the slot tables and the grids together.
 */
#include "modes/activity/collection/collection_reward_handler.h"

#include "board/rules/block_slot.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "data/game_snapshot.h"
#include "engine/context.h"
#include "engine/json.h"
#include "modes/activity/collection/collection_activity_player.h"

namespace tessgrid {

namespace {

bool Tutorial() {
  return BoardContext::Get().playingTutorial;
}

bool IsElement(int kind) {
  return kind >= BlockItemRewardManager::ElementaryItem && kind <= BlockItemRewardManager::AdvancedItem;
}

// A whole number from a to b, both included; a when b < a.
int SharedDraw(int a, int b, std::mt19937_64& shared) {
  // The standard distribution requires a <= b. GetScissorTypeToSpawn can ask for 1 to 0 when the
  // weights add up to nothing.
  if (b < a) return a;
  return std::uniform_int_distribution<int>(a, b)(shared);
}

}  // namespace

CollectionRewardHandler::CollectionRewardHandler() : SlotItemHandler(static_cast<unsigned>(Context::Get().random())) {}

const CollectionChallengeLevelConfig* CollectionRewardHandler::Level() const {
  // Before EnterMode has stored a player, the manager's current one is used, so the result is null
  // only when neither exists.
  CollectionActivityPlayer* p = activityPlayer ? activityPlayer : CollectionActivityManager::Player();
  return p ? &p->GetCurrentChallengeLevelConfig() : nullptr;
}

void CollectionRewardHandler::EnterMode() {
  activityPlayer = CollectionActivityManager::Player();
  SlotItemHandler::EnterMode();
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
    // A count that would take all the cells still free, or more, is skipped whole, not cut down.
    // With 10 filled cells and counts {2, 8, 1}, kind 5 leaves 8 cells, kind 6 is skipped and kind
    // 7 takes one.
    if (c <= 0 || c >= n) continue;
    for (int k = 0; k < c; ++k) {
      int i = SharedDraw(0, n - 1, shared);
      out[cells[i].first][cells[i].second] = kind;
      // The used cell moves behind the shrinking end n, so no later draw can pick it again.
      std::swap(cells[i], cells[n - 1]);
      --n;
    }
  }
  return out;
}

int CollectionRewardHandler::CalculateScissorSpawnRound(const std::vector<int>& interval, std::mt19937_64& shared) {
  // {2, 4} gives a wait of 2, 3 or 4 deals. A list with fewer than two numbers has hi 0 and gives
  // -1, which the round count is never below.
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
    // The totals run on over the kinds still allowed. With weights 50, 30 and 20 and kind 6 at its
    // limit, the notes are (5, 50) and (7, 70), so a draw of 1 to 50 picks kind 5 and 51 to 70
    // picks kind 7.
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
  // Both conditions must hold: the wait is over and some kind has room on the board. While the
  // board is full the count keeps growing, so an element comes with the first deal after room
  // appears.
  if (_roundCountSinceLastScissorSpawn < _scissorSpawnInterval) return false;
  for (int k = 5; k <= 7; ++k)
    if (GetGridItemCount(_gridItems, k) < level.GetScissorSpawnLimit(k)) return true;
  return false;
}

void CollectionRewardHandler::Init(const GameSnapshot& snapshot) {
  auto json = ReadFile(FileName);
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
  if (json) {
    _items = ReadTable((*json)["Slots"]);
    _iceSlots = ReadTable((*json)["IceSlots"]);
  }
  KeepLoadedPieces(snapshot);
  // The grid is made to agree with the snapshot: an empty cell holds no item, and a start element
  // replaces whatever its cell held.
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
  out = Turned(slot, it->second);
  return it->second.item;
}

const ItemResult& CollectionRewardHandler::GetSlot(const BlockSlot* slot) {
  if (!slot) return BlockItemRewardManager::NullResult();
  PointData p;
  if (GetOffset(slot, p) == 0) return BlockItemRewardManager::NullResult();
  // The caller gets a reference to this one member, so the next successful GetSlot overwrites what
  // an earlier call returned.
  _result = ItemResult{};
  _result.Exists = true;
  _result.GameItemData = std::vector<PointData>{p};
  return _result;
}

int CollectionRewardHandler::CheckExist(int x, int y, bool take) {
  if (x < 0 || y < 0 || x >= GRID_SIZE || y >= GRID_SIZE) return 0;
  int v = _gridItems[x][y];
  // Without take this only looks. Taking empties the cell and saves at once, so the same element
  // is not handed over twice.
  if (v > 0 && take) {
    _gridItems[x][y] = 0;
    SaveGame();
  }
  return v;
}

bool CollectionRewardHandler::GetItem(int x, int y, int type) const {
  int v = GetItem(x, y);
  // A type in the element range must match exactly; with another type, whatever item is on the
  // cell counts.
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
  ForgetDealtSlots();
  _toReadySlots = PlaceableSlots();
  if (_toReadySlots.empty()) return;
  // A deal with no placeable slot has returned already, so it does not count towards the wait.
  _roundCountSinceLastScissorSpawn += 1;
  const CollectionChallengeLevelConfig* level = Level();
  if (level && CanAddScissor(*level)) {
    BlockSlot* slot = _toReadySlots[Draw(static_cast<int>(_toReadySlots.size()))];
    PointData entry = DrawCell(slot);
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
  // The slot gives up its element before the landing cell is known, so the entry is gone even when
  // no cell is found.
  _items.erase(e.Slot->SlotIndex);
  int x = 0, y = 0;
  if (!LandingCell(e, p, x, y)) return;
  _gridItems[x][y] = kind;
  _gridIce[x][y] = p.layer;
}

void CollectionRewardHandler::SaveGame() {
  if (Tutorial() || Context::Get().dataDir.empty()) return;
  Json doc = Json::Object();
  WriteTable(doc.Set("Slots"), &_items);
  WriteTable(doc.Set("StarSlots"), nullptr);
  WriteTable(doc.Set("IceSlots"), &_iceSlots);
  std::string data(GRID_SIZE * GRID_SIZE, '0'), layers(GRID_SIZE * GRID_SIZE, '0');
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      // Each cell is one digit, hence the clamp to 0 to 9. Cell (2, 3) is character 2 * 9 + 3 =
      // 21.
      data[x * 9 + y] = static_cast<char>('0' + std::clamp(_gridItems[x][y], 0, 9));
      layers[x * 9 + y] = static_cast<char>('0' + std::clamp(_gridIce[x][y], 0, 9));
    }
  doc.Set("Data").SetString(data);
  doc.Set("OriginIceLayer").SetString(layers);
  WriteFile(FileName, doc);
}

}  // namespace tessgrid
