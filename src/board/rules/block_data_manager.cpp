/*
 * Holds the block tables and answers where each piece fits on the current board and how many rows,
 * columns and boxes it completes there. SetTables parses the shapes, Build works out the cells of
 * each piece at each anchor once, and UpdateBlockState then refreshes the cached results against
 * the board. A refresh reads the board into bit masks and runs each wanted piece through the mask
 * test or the grid handler. The caches are parallel vectors indexed by block id minus the first
 * id, and they go stale until UpdateBlockState runs again after a board change.
 */
#include "board/rules/block_data_manager.h"

#include <algorithm>
#include <bit>

#include "board/rules/block_manager.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "board/rules/game_grid_handler.h"
#include "board/rules/play_core.h"
#include "core/env/env.h"
#include "data/config/config_manager.h"
#include "engine/log.h"

namespace tessgrid {

namespace {

using Mask = unsigned __int128;
constexpr int GROUPS = 27;  // rows 0-8, columns 9-17, boxes 18-26

// Needs a non-zero mask, as zero would give 128. The upper half is looked at only when the lower
// 64 bits are empty.
int CountTrailing(Mask m) {
  auto low = static_cast<std::uint64_t>(m);
  return low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(m >> 64));
}

// Every cell of the board.
Mask Board() {
  return (Mask(1) << GRID_CELLS) - 1;
}

int Count(Mask m) {
  return std::popcount(static_cast<std::uint64_t>(m)) + std::popcount(static_cast<std::uint64_t>(m >> 64));
}

// Cells are numbered row by row: x is the row and y the column, so (4,7) is bit 4 * 9 + 7 = 43.
Mask Bit(int x, int y) {
  return Mask(1) << (x * GRID_SIZE + y);
}

// Built once on first use. Each cell lands in exactly three masks: (4,7) goes into row 4, column
// group 9 + 7 = 16 and one of the box groups from 18 on.
const std::array<Mask, GROUPS>& GroupMasks() {
  static const std::array<Mask, GROUPS> masks = [] {
    std::array<Mask, GROUPS> m{};
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int y = 0; y < GRID_SIZE; ++y) {
        m[x] |= Bit(x, y);
        m[GRID_SIZE + y] |= Bit(x, y);
        m[2 * GRID_SIZE + BoxOf(x, y)] |= Bit(x, y);
      }
    return m;
  }();
  return masks;
}

// A failed read or parse is logged and gives an empty table, which the callers' lists treat as
// having no rows to offer.
std::vector<BlockConfig> LoadTable(const char* path) {
  auto text = TableSource::Read(path);
  auto rows = text ? ParseTable<BlockConfig>(*text) : std::nullopt;
  if (!rows) {
    log::Error("Block table {} is missing or malformed", path);
    return {};
  }
  return std::move(*rows);
}

void AddOnce(std::vector<int>& list, int id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

BlockDataManager& BlockDataManager::Instance() {
  static BlockDataManager instance;
  return instance;
}

void BlockDataManager::InitAfterAbTest() {
  SetTables(Config<BlockConfig>::Instance().GetDataList(), LoadTable("GameConfig/block_dc"),
            LoadTable("GameConfig/block_day1_400"), LoadTable("GameConfig/block_day1_800"));
}

void BlockDataManager::SetTables(std::vector<BlockConfig> main, std::vector<BlockConfig> dc,
                                 std::vector<BlockConfig> day1_400, std::vector<BlockConfig> day1_800) {
  _blockConfigs = std::move(main);
  _dcBlockConfigs = std::move(dc);
  _blockConfigDay1_400 = std::move(day1_400);
  _blockConfigDay1_800 = std::move(day1_800);
  if (_blockConfigs.empty()) {
    log::Error("The block table is empty");
    return;
  }
  // The Daily Challenge table is read at the main table's indexes, so it may not be longer.
  if (_dcBlockConfigs.size() > _blockConfigs.size()) _dcBlockConfigs.resize(_blockConfigs.size());
  _blockConfigCount = static_cast<int>(std::max(_blockConfigs.size(), _dcBlockConfigs.size()));
  // Ids become indexes by subtracting this first id, so the rows must have consecutive ids in
  // rising order: with a first id of 100, id 103 has to be the fourth row.
  _blockConfigStartId = _blockConfigs.front().id;
  // These lists point into the member tables, so they are filled only after the tables have been
  // moved into place and must be rebuilt whenever a table changes.
  _blockConfigsForGenNormalBlock.clear();
  for (const BlockConfig& row : _blockConfigs)
    if (row.type == BlockType::All || row.type == BlockType::Only10x10) _blockConfigsForGenNormalBlock.push_back(&row);
  auto listOf = [](const std::vector<BlockConfig>& rows) {
    std::vector<const BlockConfig*> list;
    for (const BlockConfig& row : rows)
      if (row.type == BlockType::All || row.type == BlockType::Only10x10) list.push_back(&row);
    return list;
  };
  _day1_400List = listOf(_blockConfigDay1_400);
  _day1_800List = listOf(_blockConfigDay1_800);
  _blocks.clear();
  // Shapes are parsed from the main table only, whichever table the mode selects for its rows.
  for (const BlockConfig& row : _blockConfigs) _blocks.push_back(Block::Parse(row.shape));
  Build();
  UpdateBlockState(false);
}

// Needs _blocks and _blockConfigCount to be set already. It also resets every cached result, so
// UpdateBlockState has to follow before the cache says anything about the board.
void BlockDataManager::Build() {
  const auto& groups = GroupMasks();
  _placements.assign(_blocks.size(), Placements{});
  for (std::size_t i = 0; i < _blocks.size(); ++i) {
    for (const auto& o : _blocks[i].Offsets()) {
      if (o[0] == 0 && o[1] == 0) _placements[i].anchorInShape = true;
      // The distance between bit numbers, independent of the anchor: offset {1,2} gives 11, and
      // {0,-1} gives -1.
      _placements[i].shifts.push_back(o[0] * GRID_SIZE + o[1]);
    }
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int y = 0; y < GRID_SIZE; ++y) {
        Mask m = 0;
        bool inside = true;
        for (const auto& [dx, dy] : _blocks[i].Offsets()) {
          int cx = x + dx, cy = y + dy;
          if (cx < 0 || cy < 0 || cx >= GRID_SIZE || cy >= GRID_SIZE) {
            inside = false;
            break;
          }
          m |= Bit(cx, cy);
        }
        // A partly built mask must not survive for an anchor that pushes the piece off the board.
        // Zero also keeps the anchor out of `inside`, and a shape without cells ends up with no
        // anchors at all.
        if (!inside) m = 0;
        unsigned touched = 0;
        for (int g = 0; g < GROUPS; ++g)
          if (m & groups[g]) touched |= 1u << g;
        _placements[i].at[x * GRID_SIZE + y] = m;
        _placements[i].groups[x * GRID_SIZE + y] = touched;
        if (m) _placements[i].inside |= Bit(x, y);
      }
  }
  int n = _blockConfigCount;
  _blockStateList.assign(n, {});
  for (auto& l : _blockStateList) l.reserve(GridCount);
  // Here -1 means the piece fits nowhere, while 0 means it fits but clears nothing; the header's
  // queries rely on that difference.
  _blockStateCountList.assign(n, -1);
  _blockStateBestList.assign(n, -1);
  _bestSolutionPosition.assign(n, IntVector2{});
  _bestSolutionNum.assign(n, -1);
  for (auto* l : {&_comboBlockList, &_combo3BlockList, &_combo4BlockList, &_combo5BlockList, &_combo6BlockList,
                  &_cachedToCalcList})
    l->reserve(ComboListCount);
}

const std::vector<BlockConfig>& BlockDataManager::GetConfigs() const {
  return BoardContext::Get().currentMode == EGameMode::Dc ? _dcBlockConfigs : _blockConfigs;
}

// In the first two days the score picks the list: below 400 the first, below 800 the second. An
// empty list falls through, so a score of 250 with no first list uses the second, and with neither
// the normal list. Without a play core the score counts as 0.
const std::vector<const BlockConfig*>& BlockDataManager::GetConfigsForGenNormalBlock() const {
  const BoardContext& ctx = BoardContext::Get();
  if (ctx.switches.IsNewDifferent && Env::DaysSinceFirstLaunch() < 2) {
    int score = BlockManager::Instance().Core() ? BlockManager::Instance().Core()->Score() : 0;
    if (score < 400 && !_day1_400List.empty()) return _day1_400List;
    if (score < 800 && !_day1_800List.empty()) return _day1_800List;
  }
  return _blockConfigsForGenNormalBlock;
}

// An unknown id gives a shared block without cells, so the returned reference is valid for any id.
const Block& BlockDataManager::GetBlockById(int blockId) const {
  static const Block none;
  int i = Index(blockId);
  return i >= 0 && i < static_cast<int>(_blocks.size()) ? _blocks[i] : none;
}

const BlockConfig* BlockDataManager::GetConfigById(int blockId) const {
  return GetConfigByIndex(Index(blockId));
}

// Checked against the current mode's own table, since the Daily Challenge table may be shorter
// than the main one.
const BlockConfig* BlockDataManager::GetConfigByIndex(int index) const {
  const auto& table = GetConfigs();
  return index >= 0 && index < static_cast<int>(table.size()) ? &table[index] : nullptr;
}

bool BlockDataManager::IsBlockIdValid(int blockId) const {
  int i = Index(blockId);
  return i >= 0 && i < _blockConfigCount && i < static_cast<int>(_blocks.size());
}

void BlockDataManager::Reset(int i) {
  _blockStateList[i].clear();
  _blockStateCountList[i] = -1;
  _blockStateBestList[i] = -1;
  _bestSolutionPosition[i] = IntVector2{};
  _bestSolutionNum[i] = -1;
}

// Records one fitting anchor with its clear count r. With comboOnly set, only the combo lists
// change, because the mask path gathers the other results itself.
void BlockDataManager::Book(int id, int i, IntVector2 p, int r, bool comboOnly) {
  if (comboOnly) {
    BookCombo(id, r);
    return;
  }
  // The strict comparison keeps the earliest anchor when several clear equally many.
  if (r > _bestSolutionNum[i]) {
    _bestSolutionPosition[i] = p;
    _bestSolutionNum[i] = r;
  }
  _blockStateList[i].push_back(p);
  // The first result replaces the -1 instead of being added to it: results 2, 0 and 1 leave a sum
  // of 3, not 2.
  _blockStateCountList[i] = _blockStateCountList[i] == -1 ? r : _blockStateCountList[i] + r;
  _blockStateBestList[i] = std::max(_blockStateBestList[i], r);
  BookCombo(id, r);
}

// Takes exact counts from 3 to 6 and ignores the rest. Duplicates are checked within the list for
// that count, so a block that can clear 3 in one place and 4 in another is entered twice in
// _comboBlockList.
void BlockDataManager::BookCombo(int id, int r) {
  std::vector<int>* combo = nullptr;
  switch (r) {
    case 3: combo = &_combo3BlockList; break;
    case 4: combo = &_combo4BlockList; break;
    case 5: combo = &_combo5BlockList; break;
    case 6: combo = &_combo6BlockList; break;
    default: break;
  }
  if (combo && std::find(combo->begin(), combo->end(), id) == combo->end()) {
    combo->push_back(id);
    _comboBlockList.push_back(id);
  }
}

void BlockDataManager::ComputeWithFill(int id, int i) {
  auto& data = GameGridDataManager::Instance();
  const Block& block = _blocks[i];
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) {
      // A filled anchor is skipped even if the shape has no cell there; the mask path applies the
      // same rule through anchorInShape.
      if (data.IsFilled(x, y)) continue;
      int r = GameGridHandler::Instance().Fill(block, {x, y}, false, false);
      if (r >= 0) Book(id, i, {x, y}, r);
    }
}

void BlockDataManager::ComputeWithMasks(int id, int i, const BoardMasks& b) {
  const auto& groups = GroupMasks();
  const Placements& pl = _placements[i];
  auto& positions = _blockStateList[i];
  // Groups that lack more cells than the piece has are dropped up front. Pieces of more than nine
  // cells use entry 9.
  const unsigned fillable = b.fillable[std::min(_blocks[i].Length(), GRID_SIZE)];
  int count = -1, best = -1, bestNum = -1;
  IntVector2 bestPos;
  // An anchor fits where every cell of the piece is empty: the empty cells moved back by each
  // cell's offset, all at once. On an anchor that keeps the piece on the board no bit wraps.
  const Mask empty = ~b.board & Board();
  Mask fits = pl.inside;
  // Bit a of the shifted mask tells whether cell a + k is empty, so after all shifts only the
  // anchors whose every cell is free remain. A negative k shifts the other way.
  for (int k : pl.shifts) fits &= k >= 0 ? empty >> k : empty << -k;
  if (!pl.anchorInShape) fits &= empty;
  // Anchors in rising order, as the board is read row by row.
  for (; fits; fits &= fits - 1) {
    const int cell = CountTrailing(fits);
    Mask m = pl.at[cell];
    Mask after = b.board | m;
    // Groups that are already full count for every placement, so the loop below only has to look
    // for newly completed ones.
    int r = b.base;
    for (unsigned t = pl.groups[cell] & fillable; t; t &= t - 1) {
      int g = std::countr_zero(t);
      if ((after & groups[g]) == groups[g]) ++r;
    }
    IntVector2 p{cell / GRID_SIZE, cell % GRID_SIZE};
    if (r > bestNum) bestNum = r, bestPos = p;
    positions.push_back(p);
    count = count == -1 ? r : count + r;
    best = std::max(best, r);
    if (r >= 3 && r <= 6) Book(id, i, p, r, true);
  }
  _blockStateCountList[i] = count;
  _blockStateBestList[i] = best;
  _bestSolutionNum[i] = bestNum;
  _bestSolutionPosition[i] = bestNum >= 0 ? bestPos : IntVector2{};
}

BlockDataManager::BoardMasks BlockDataManager::ReadBoard() {
  // The board as a mask; a group already full (its layered cells stayed) counts again.
  const auto& data = GameGridDataManager::Instance().Grid()._data;
  const auto& groups = GroupMasks();
  BoardMasks b;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y)
      if (data[x][y]) b.board |= Bit(x, y);
  for (int g = 0; g < GROUPS; ++g) {
    // A group short of two cells is entered for pieces of 2 to 9 cells. Full groups are left out,
    // as the base count covers them.
    int missing = GRID_SIZE - Count(b.board & groups[g]);
    if (missing == 0)
      b.fullNow |= 1u << g;
    else
      for (int cells = missing; cells <= GRID_SIZE; ++cells) b.fillable[cells] |= 1u << g;
  }
  b.base = std::popcount(b.fullNow);
  return b;
}

// A full update covers the current mode's usable blocks plus those in the slots and holder; a
// partial one covers only the latter. Blocks outside the chosen set keep their earlier results,
// though the combo lists are always emptied first.
void BlockDataManager::UpdateBlockState(bool fullUpdate) {
  if (_blockConfigs.empty()) return;
  for (auto* l : {&_comboBlockList, &_combo3BlockList, &_combo4BlockList, &_combo5BlockList, &_combo6BlockList,
                  &_cachedToCalcList})
    l->clear();
  if (fullUpdate) {
    const auto& table = GetConfigs();
    for (int i = 0; i < ConfigsCount() && i < static_cast<int>(table.size()); ++i)
      if (table[i].type == BlockType::All || table[i].type == BlockType::Only10x10)
        _cachedToCalcList.push_back(table[i].id);
  }
  auto& slots = BlockSlotDataManager::Instance();
  for (int id : slots.GetHolderAndSlotBlocks()) AddOnce(_cachedToCalcList, id);
  const BoardMasks board = ReadBoard();
  for (int id : _cachedToCalcList) {
    int i = Index(id);
    if (i < 0 || i >= static_cast<int>(_blocks.size())) continue;
    Reset(i);
    // The guide's piece is tested at its one guide position, so all other places where it would
    // fit stay unreported.
    if (slots.IsGuideMode() && slots.IsGuideBlock(id)) {
      IntVector2 p = slots.GetGuidePosition();
      int r = GameGridHandler::Instance().Fill(_blocks[i], p, false, false);
      if (r >= 0) {
        _blockStateList[i].push_back(p);
        _blockStateCountList[i] = r;
        _blockStateBestList[i] = r;
      }
      continue;
    }
    if (_cacheMode == CacheMode::Masks)
      ComputeWithMasks(id, i, board);
    else
      ComputeWithFill(id, i);
  }
  // After a partial update the combo lists know only the slot and holder blocks, so the next combo
  // query runs a full update first.
  _isComboStateDirty = !fullUpdate;
}

std::vector<int> BlockDataManager::GetComboBlockList() {
  if (_isComboStateDirty) UpdateBlockState(true);
  return _comboBlockList;
}

int BlockDataManager::GetComboBlockCount() {
  if (_isComboStateDirty) UpdateBlockState(true);
  return static_cast<int>(_comboBlockList.size());
}

// Joins the lists from six clears down to three, as the last update left them. A block found in
// several lists is repeated.
std::vector<int> BlockDataManager::GetComboBlockListMoreThan3() const {
  std::vector<int> all;
  for (const auto* l : {&_combo6BlockList, &_combo5BlockList, &_combo4BlockList, &_combo3BlockList})
    all.insert(all.end(), l->begin(), l->end());
  return all;
}

}  // namespace tessgrid
