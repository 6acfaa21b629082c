/*
 * Deals, carries and pays out at most one item per deal. OnGenBlocks puts a rotate item or a star
 * on a piece, in a table keyed by slot index; OnBeforeFill moves it to a board grid as the piece
 * is placed; CheckExist takes it off the board and tells which kind it was. SaveGame writes tables
 * and grids to one file, and Init reads items back and drops those with no block under them in the
 * loaded game.
 */
#include "board/dealing/tradition_reward_handler.h"

#include <algorithm>

#include "board/dealing/block_generate_handler.h"
#include "board/rules/block_slot.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "core/env/env.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/context.h"

namespace tessgrid {

namespace {

bool Tutorial() {
  return BoardContext::Get().playingTutorial;
}

}  // namespace

TraditionRewardHandler::TraditionRewardHandler(std::string fileName, EGameMode mode)
    // Drawn from the game's generator, so a launch with a given seed pays out the same items.
    : SlotItemHandler(static_cast<unsigned>(Context::Get().random())), _fileName(std::move(fileName)), _mode(mode) {}

void TraditionRewardHandler::Clear() {
  _slots.clear();
  _starSlots.clear();
  _grid = {};
  _starGrid = {};
  _layer = {};
}

void TraditionRewardHandler::OnGenBlocks(bool gen) {
  if (!gen || Tutorial()) return;
  ForgetDealtSlots();
  float f = GameGridDataManager::Instance().FillRate();
  const ScoreRulesConfig* rule = BlockGenerateHandler::Instance().PickScoreRulesConfig();
  if (!rule) return;
  float p = Env::DaysSinceFirstLaunch() == 1 ? rule->block_star_new_user : rule->block_star;
  int r = Draw(1000);
  // The draw must fall below p and the free share must exceed block_item: at a fill rate of 0.75
  // and a block_item of 0.25, 1 - 0.75 is not greater, so nothing is dealt.
  if (!(r / 1000.0f < p) || 1.0f - f <= ConstantsConfig::Instance().block_item) return;
  std::vector<BlockSlot*> candidates = PlaceableSlots();
  if (candidates.empty()) return;
  BlockSlot* slot = candidates[Draw(static_cast<int>(candidates.size()))];
  PointData entry = DrawCell(slot);
  int r2 = Draw(1000);
  // Drawn before CountRotateShown runs, so the ice band is chosen by the count without this item.
  entry.layer = DrawIceLayer();
  RoundInfo& round = BoardContext::Get().CurrentRound();
  if (rule->rotate_rate > r2 / 1000.0f) {
    _slots[slot->SlotIndex] = entry;
    CountRotateShown();
    round.BlockRotate = true;
  } else {
    round.BlockStar = true;
    round.StarBlockId = slot->BlockId();
    _starSlots[slot->SlotIndex] = entry;
  }
  // A later item with less ice does not lower the round's record.
  if (entry.layer > 0) round.BlockIce = std::max(round.BlockIce, entry.layer);
  SaveGame();
}

int TraditionRewardHandler::DealtItemCount() const {
  return GameInfo::Instance().BlockRotateShow;
}

// A band covers min up to but not including max, and a max of 0 leaves it open at the top. The
// first band that fits decides. Its chances are summed in turn: with 0.5, 0.25, 0.125 and 0.125, a
// draw of 0.6 passes 0.5 but not 0.75 and gives one layer. Chances that sum to less than 1 leave
// the rest to no ice.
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

// DealtItemCount reads the same field, so a variant that counts elsewhere must override both to
// keep the ice band in step.
void TraditionRewardHandler::CountRotateShown() {
  GameInfo::Instance().BlockRotateShow++;
}

// With None, `out` is left as it was.
int TraditionRewardHandler::GetOffset(const BlockSlot* slot, PointData& out) const {
  if (auto it = _slots.find(slot->SlotIndex); it != _slots.end()) {
    out = Turned(slot, it->second);
    return BlockItemRewardManager::Item;
  }
  if (auto it = _starSlots.find(slot->SlotIndex); it != _starSlots.end()) {
    out = Turned(slot, it->second);
    return BlockItemRewardManager::Star;
  }
  return BlockItemRewardManager::None;
}

const ItemResult& TraditionRewardHandler::GetSlot(const BlockSlot* slot) {
  if (!slot) return BlockItemRewardManager::NullResult();
  PointData p;
  int kind = GetOffset(slot, p);
  if (kind == BlockItemRewardManager::None) return BlockItemRewardManager::NullResult();
  // The result is one shared member, so the next call overwrites what an earlier reference shows.
  // The reset keeps the other kind's data from staying behind.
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
  // The entry is already out of its table, so it is spent even when it lands off the board.
  int x = 0, y = 0;
  if (!LandingCell(e, p, x, y)) return;
  (kind == BlockItemRewardManager::Item ? _grid : _starGrid)[x][y] = true;
  _layer[x][y] = p.layer;
}

// Pays an item once: the flag is cleared and saved before the kind is returned. Without `take`
// nothing is looked up; GetItem is the way to look without taking.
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
  if (auto json = ReadFile(_fileName)) {
    _slots = ReadTable((*json)["Slots"]);
    _starSlots = ReadTable((*json)["StarSlots"]);
    _grid = {};
    _starGrid = {};
    _layer = {};
    std::string data = (*json)["Data"].String();
    // Row-major, nine cells to a row: character 31 is x 3, y 4. A short string leaves the
    // remaining cells without items.
    for (std::size_t i = 0; i < data.size() && i < GRID_SIZE * GRID_SIZE; ++i) {
      _grid[i / 9][i % 9] = data[i] == '1';
      _starGrid[i / 9][i % 9] = data[i] == '2';
    }
  }
  KeepLoadedPieces(snapshot);
  // An item on the board needs a block under it, so cells that are empty in the loaded game lose
  // theirs.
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
  WriteTable(doc.Set("Slots"), &_slots);
  WriteTable(doc.Set("StarSlots"), &_starSlots);
  WriteTable(doc.Set("IceSlots"), IceTable());
  std::string data(GRID_SIZE * GRID_SIZE, '0'), layers(GRID_SIZE * GRID_SIZE, '0');
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      data[x * 9 + y] = _grid[x][y] ? '1' : _starGrid[x][y] ? '2' : '0';
      // The clamp keeps each cell to one digit, so positions in the string still match cells.
      layers[x * 9 + y] = static_cast<char>('0' + std::clamp(_layer[x][y], 0, 9));
    }
  doc.Set("Data").SetString(data);
  doc.Set("OriginIceLayer").SetString(layers);
  WriteFile(_fileName, doc);
}

}  // namespace tessgrid
