/*
 * Turns committed moves into points and deals into filled slots, and passes on the events of the
 * shared grid and slot objects. The constructor hooks their static signals and emits them again on
 * this object's own, which is where the rule modules listen. Fill lets the grid handler place the
 * piece, works out the cleared cells from the fill counts around it and hands the points to
 * SetScore. GenBlocks asks the generator and ends in PostGen, which raises the slot event. Load
 * bypasses SetScore, so a loaded score reaches neither the statistics nor ScoreAction.
 */
#include "board/rules/play_core.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analytics/growth_analyze.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_generate_manager.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid_handler.h"
#include "core/statistics/game_statistics.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "data/save/game_info.h"

namespace tessgrid {

namespace {
using Kind = GameStatistics::DataKind;
void Count(Kind kind, int n = 1) {
  GameStatistics::Instance().Report(kind, n);
}
}  // namespace

PlayCore::PlayCore(int gridSize) {
  // The grid is emptied before the signals are hooked, so this object does not pass on that first
  // clearing.
  GameGridHandler::Instance().ClearGridData(gridSize);
  _connections.push_back(GameGridDataManager::GridAction().connect([this] {
    // Block state is brought up to date first, so listeners of GameGridAction do not read the
    // state that belonged to the previous board.
    BlockDataManager::Instance().UpdateBlockState(false);
    GameGridAction.emit(GameGridDataManager::Instance().Grid());
  }));
  _connections.push_back(GameGridDataManager::LineClearAction().connect(
      [this](int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) {
        Count(Kind::COMBO_COUNT);
        // A count of 5 lands on COMBO_COUNT_X3 + 2. Seven or more groups have no counter of their
        // own but still reach COMBO_COUNT_MORE3.
        if (count >= 3 && count <= 6) Count(static_cast<Kind>(static_cast<int>(Kind::COMBO_COUNT_X3) + count - 3));
        if (count >= 3) Count(Kind::COMBO_COUNT_MORE3);
        BoardContext::Get().GroupsCleared.emit(count);
        LineClearAction.emit(count, efx, efy, cubes);
      }));
  _connections.push_back(BlockItemRewardManager::OnItemRewardUpdate().connect(
      [this] { GameGridAction.emit(GameGridDataManager::Instance().Grid()); }));
  _connections.push_back(BlockSlotsManager::SlotsAction().connect([this](bool gen) { SlotAction.emit(gen); }));
  _connections.push_back(BlockSlotsManager::HolderAction().connect([this] { HolderAction.emit(); }));
}

// The hooks sit on static signals and hold this object's address; left connected, they would call
// into a destroyed core.
PlayCore::~PlayCore() {
  for (auto& c : _connections) c.disconnect();
}

// Going from 120 to 150 reports 30; a fall reports nothing. _score is set before the signal, so a
// listener that asks Score() gets the new value.
void PlayCore::SetScore(int value) {
  if (value > _score) Count(Kind::SCORE, value - _score);
  _score = value;
  ScoreAction.emit(value);
}

int PlayCore::Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                   BlockSlot* from) {
  auto& blocks = BlockDataManager::Instance();
  const Block& block = blocks.GetBlockById(blockId);
  const BlockConfig* row = blocks.GetConfigById(blockId);
  auto& grid = GameGridDataManager::Instance();
  // The cells are counted on both sides of the placement: 20 before, a piece of value 4 and 15
  // after give 20 + 4 - 15 = 9 cleared cells.
  int before = grid.FillCount();
  int r = GameGridHandler::Instance().Fill(block, position, isRotated, modify, pd, from);
  int after = grid.FillCount();
  // A trial or a refused move ends here, with no score and no turn counted.
  if (!modify || r < 0) return r;
  const BoardContext& ctx = BoardContext::Get();
  if (!ctx.playingTutorial) {
    int value = row ? row->value : 0;
    int cleared = std::max(0, before + value - after);
    SetScore(AddScore(_score, ScoreFormula(cleared, r, value)));
    if (isRotated) {
      // The Jigsaw Challenge counts its turns in its own storage.
      if (ctx.currentMode != EGameMode::JigsawChallenge) GameInfo::Instance().BlockRotateUse++;
      if (ctx.currentMode == EGameMode::Tradition) BehaviorScoreManager::Instance().OnBehaviorPutRotatedBlock();
    }
  }
  return r;
}

// Example for one group in the Jigsaw Challenge: 9 cells cleared by a piece of value 4 with Streak
// 2 give 2 * 5 + (9 + 4) * 2 = 36.
int PlayCore::ScoreFormula(int clearCount, int clearLineCount, int blockValue) const {
  const BoardContext& ctx = BoardContext::Get();
  EGameMode mode = ctx.currentMode;
  bool activity = mode == EGameMode::JigsawChallenge || mode == EGameMode::Collection;
  // Worked out wide: a saved streak may be anything, and the points stop at the score bound.
  std::int64_t bonus = 0;
  if (clearLineCount >= 1 && Streak >= 1)
    bonus = std::int64_t{Streak} * (activity ? 5 : ConstantsConfig::Instance().score_bonuses);
  const std::int64_t cells = std::int64_t{clearCount} + blockValue;
  std::int64_t points;
  if (!ctx.switches.IsAlgorithmTest190 || mode == EGameMode::Puzzle || activity) {
    // Each further group doubles the cell points here, while the next branch multiplies by the
    // group count, at least 2: three groups count 8 times here and 3 times there. The clamp to 30
    // keeps the power within 64 bits.
    points = bonus + cells * static_cast<std::int64_t>(std::pow(2.0, std::clamp(clearLineCount, 0, 30)));
  } else if (clearLineCount >= 1) {
    points = bonus + std::max(clearLineCount, 2) * cells;
  } else {
    points = blockValue;
  }
  // This comes after the bonus is added, so fast mode triples the streak bonus as well.
  if (mode == EGameMode::Tradition && ctx.fastModeOn) points *= 3;
  return BoundScore(points);
}

int PlayCore::GenBlocks(const std::vector<int>* blocks) {
  std::vector<int> deal;
  if (blocks) {
    deal = BlockGenerateManager::Instance().GenBlocks(*blocks);
  } else {
    Round += 1;
    Count(Kind::ROUND_COUNT);
    Analyze::Get<TraditionAnalyze>().ReportRoundTradition(1);
    deal = BlockGenerateManager::Instance().GenBlocks();
  }
  // The round that begins with this deal remembers its pieces.
  BoardContext::Get().CurrentRound().Blocks = deal;
  // The round already holds the deal when PostGen raises the slot event, so listeners that read
  // the round find these pieces.
  PostGen(deal);
  return BlockGenerateManager::Instance().GetLastGenType();
}

void PlayCore::PostGen(const std::vector<int>& blocks) {
  auto& slots = BlockSlotDataManager::Instance();
  for (std::size_t i = 0; i < blocks.size(); ++i) slots.UpdateSlot(static_cast<int>(i), blocks[i], blocks[i]);
  // This stands between filling the slots and raising the event, because the rule modules answer
  // the event with their loss test.
  BlockDataManager::Instance().UpdateBlockState(false);
  BlockSlotsManager::InvokeSlotEvent(true);
}

// Indices that are out of range, repeated or already filled are dropped: when slot 2 is the one
// empty slot of three, {2, 2, 5} leaves {2}. The two lists run in parallel, so ids[k] goes to slot
// empty[k].
std::vector<int> PlayCore::DealSlots(const std::vector<int>& slots) {
  auto& data = BlockSlotDataManager::Instance();
  const std::vector<BlockSlot*>& all = data.Slots();
  std::vector<int> kept, empty;
  for (BlockSlot* s : all)
    if (!s->IsEmpty()) kept.push_back(s->OriginBlockId());
  for (int i : slots)
    if (i >= 0 && i < static_cast<int>(all.size()) && all[i]->IsEmpty() &&
        std::find(empty.begin(), empty.end(), i) == empty.end())
      empty.push_back(i);
  std::vector<int> ids = BlockGenerateManager::Instance().GenBlocksBeside(kept, static_cast<int>(empty.size()));
  std::vector<int>& round = BoardContext::Get().CurrentRound().Blocks;
  for (std::size_t k = 0; k < empty.size() && k < ids.size(); ++k) {
    data.UpdateSlot(empty[k], ids[k], ids[k]);
    if (static_cast<std::size_t>(empty[k]) < round.size()) round[empty[k]] = ids[k];
  }
  BlockDataManager::Instance().UpdateBlockState(false);
  return ids;
}

// Board and slots must both be in place before UpdateBlockState. The broadcast comes last, so a
// screen that redraws on it finds the loaded pieces and items.
void PlayCore::Load(const GameSnapshot& snapshot) {
  Round = snapshot.Round;
  _score = snapshot.Score;
  Streak = snapshot.Streak;
  BoolGrid data = GameDataExtensions::ReadData(snapshot);
  IntGrid numbers = GameDataExtensions::ReadExtraNumbers(snapshot);
  GameGridHandler::Instance().SetGridData(data, &numbers);
  BlockSlotHandler::Instance().Load(snapshot.Slots, snapshot.Holder);
  BlockItemRewardManager::Instance().Init(snapshot);
  BlockSlotsManager::Load(snapshot.PrevBestScore);
  BlockDataManager::Instance().UpdateBlockState(false);
  GameGridHandler::Instance().BroadcastGridAction();
}

GameSnapshot PlayCore::Snapshot() {
  GameSnapshot s;
  s.Score = _score;
  s.Round = Round;
  s.Streak = Streak;
  auto& grid = GameGridDataManager::Instance();
  GameDataExtensions::WriteData(grid.Snapshot(), s);
  GameDataExtensions::WriteExtraNumbers(grid.SnapshotNumbers(), s);
  GameDataExtensions::WriteSlot(BlockSlotDataManager::Instance().Snapshot(), s);
  s.PrevBestScore = BlockSlotsManager::PrevBestScore();
  s.Holder = BlockSlotDataManager::Instance().GetHolderOriginBlockId();
  return s;
}

// Both lists are overwritten, so old contents of a level's record do not mix with the new ones.
void PlayCore::SnapshotForPuzzle(std::vector<int>& grid, std::vector<int>& slots) {
  grid.clear();
  slots.clear();
  GameGridDataManager::Instance().SnapshotForPuzzle(grid);
  slots = BlockSlotDataManager::Instance().Snapshot();
}

// A board filled to 0.25 answers 0.75.
float PlayCore::BlankRate() const {
  return 1.0f - GameGridDataManager::Instance().FillRate();
}

}  // namespace tessgrid
