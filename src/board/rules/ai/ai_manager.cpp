/*
 * Runs a bot through a set number of games and logs the figures. StartRunningAI restarts the
 * board, waits for AIAlpha::StartAI to play until the game is lost, then adds that game's figures
 * to the totals. The bot repeats Step, which picks a piece and a cell and places it through the
 * slot handler and block manager. Results come back by signals: line clears feed the streak and
 * group counts, and the game over event stores the score and ends the bot's loop. Single-game
 * figures must be added and logged before they are cleared.
 */
#include "board/rules/ai/ai_manager.h"

#include <algorithm>
#include <chrono>

#include <fmt/core.h>

#include "board/dealing/behavior_score_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/game_grid.h"
#include "board/rules/game_grid_handler.h"
#include "board/rules/play_core.h"
#include "board/rules/tradition_block_module.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "engine/log.h"

namespace tessgrid {

namespace {
// The flood fill marks visited cells -2 (empty) and 0 (filled), so both values must stay distinct
// from those marks, and PIECE must stay above 0.
constexpr int EMPTY = -1, PIECE = 2;
}

void AIAlpha::OnActivate() {
  // 81 is the cell count of the 9 by 9 board. No list gets a cell twice in one search, so none
  // outgrows this.
  _minEdges.reserve(81);
  _minRegions.reserve(81);
  _stack.reserve(81);
  _holderHook = TraditionBlockModule::ActionCanOnlyMoveToHolder().connect([this] { SetCanOnlyMoveToHolder(); });
}

// The hook's lambda holds `this`, and a bot that is not active must not collect holder requests.
void AIAlpha::OnDeactivate() {
  _holderHook.disconnect();
}

// Moves follow one another without a pause; only a Step that could not move gives up the frame.
// The loop ends when SetGameAsFailed is called from the game over handler, so without that call it
// would wait frame after frame.
Task AIAlpha::StartAI() {
  _isGameFailed = false;
  while (!_isGameFailed) {
    if (!Step()) co_await NextFrame();
  }
}

// The highest fill status wins and a tie keeps the earlier slot: statuses 0, 2, 2 choose the
// second. Null when neither a dealt piece nor the held one fits.
BlockSlot* AIAlpha::TryGetDraggable() const {
  auto& blocks = BlockDataManager::Instance();
  auto& slotData = BlockSlotDataManager::Instance();
  auto fits = [&blocks](const BlockSlot* s) {
    return s && !s->IsEmpty() && blocks.IsBlockIdValid(s->BlockId()) && blocks.IsPossibleFill(s->BlockId());
  };
  BlockSlot* chosen = nullptr;
  int best = -1;
  for (BlockSlot* s : slotData.Slots()) {
    if (!fits(s)) continue;
    int status = blocks.GetBestFillStatus(s->BlockId());
    if (!chosen || status > best) best = status, chosen = s;
  }
  // When no dealt piece fits, the held one is taken back out and placed, as a player would.
  if (!chosen && fits(slotData.Holder())) chosen = slotData.Holder();
  return chosen;
}

bool AIAlpha::Step() {
  if (_canOnlyMoveToHolder) {
    MoveToHolder();
    AIManager::Instance().UpdateStepCountData();
    return true;
  }
  BlockSlot* slot = TryGetDraggable();
  auto& blocks = BlockDataManager::Instance();
  if (!slot) return false;
  int id = slot->BlockId();
  // A positive status comes with a ready position; otherwise SelectPosition compares all the
  // cells.
  IntVector2 cell = blocks.GetBestFillStatus(id) > 0 ? blocks.GetBestSolutionPosition(id) : SelectPosition(id);
  // A board that refuses the move (another mode's rules, a board under a dialog) gets a frame
  // to change rather than the same move again at once, which would never end.
  if (!PlaceBlock(slot, cell)) return false;
  AIManager::Instance().UpdateStepCountData();
  return true;
}

// The slot handler must accept the fill before the block manager is told of it. The null stands
// for the drag, as no piece was dragged.
bool AIAlpha::PlaceBlock(BlockSlot* slot, IntVector2 cell) {
  if (!BlockSlotHandler::Instance().SlotFillAt(slot, cell.x, cell.y)) return false;
  BlockManager::Instance().FillBoardSuccess(slot, nullptr);
  return true;
}

void AIAlpha::MoveToHolder() {
  // Cleared before the move, so a request raised while the move runs is kept for the next Step.
  _canOnlyMoveToHolder = false;
  for (BlockSlot* s : BlockSlotDataManager::Instance().Slots())
    if (BlockSlotHandler::Instance().MoveSlotToHolder(s)) {
      BlockManager::Instance().PutToHolder(s, nullptr);
      break;
    }
}

// Copies the board afresh each time, because the flood fill overwrites _scratch. The offsets are
// not checked against the edges, so (x, y) must be a cell where the piece fits.
void AIAlpha::MarkPiece(int x, int y, int blockId) {
  const auto& data = GameGridDataManager::Instance().Grid()._data;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) _scratch[r][c] = data[r][c] ? PIECE : EMPTY;
  for (const auto& [dx, dy] : BlockDataManager::Instance().GetBlockById(blockId).Offsets())
    _scratch[x + dx][y + dy] = PIECE;
}

// Counts pairs of a piece cell and an empty neighbour, so an empty cell that touches two piece
// cells counts twice. On an empty board a single-cell piece scores 2 in a corner and 4 in the
// middle, which draws pieces to edges and other blocks.
int AIAlpha::CalIncEmptySlots(int x, int y, int blockId) {
  // The board is marked once for the whole search; the piece is marked for this count alone
  // and taken off again, since the cells it covers were empty.
  const auto& offsets = BlockDataManager::Instance().GetBlockById(blockId).Offsets();
  for (const auto& [dx, dy] : offsets) _board[x + dx][y + dy] = PIECE;
  static constexpr int DX[] = {1, -1, 0, 0}, DY[] = {0, 0, 1, -1};
  int n = 0;
  for (const auto& [dx, dy] : offsets)
    for (int k = 0; k < 4; ++k) {
      int r = x + dx + DX[k], c = y + dy + DY[k];
      if (r >= 0 && c >= 0 && r < 9 && c < 9 && _board[r][c] == EMPTY) ++n;
    }
  for (const auto& [dx, dy] : offsets) _board[x + dx][y + dy] = EMPTY;
  return n;
}

// Counts the separate empty and filled regions, joined by sides and not by corners, with the piece
// in place. Lines the move would clear are still counted as filled.
void AIAlpha::CalConnectedComponents(GridUtility& u, int blockId) {
  MarkPiece(u.RowIndex, u.ColumnIndex, blockId);
  static constexpr int DX[] = {1, -1, 0, 0}, DY[] = {0, 0, 1, -1};
  int empty = 0, filled = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      int v = _scratch[r][c];
      // Already visited as part of an earlier region.
      if (v != EMPTY && v < PIECE) continue;
      bool emptyRegion = v == EMPTY;
      (emptyRegion ? empty : filled)++;
      _stack.clear();
      _stack.push_back({r, c});
      // Cells are marked when pushed, not when popped, so none enters the stack twice.
      _scratch[r][c] = emptyRegion ? -2 : 0;
      while (!_stack.empty()) {
        IntVector2 p = _stack.back();
        _stack.pop_back();
        for (int k = 0; k < 4; ++k) {
          int nr = p.x + DX[k], nc = p.y + DY[k];
          if (nr < 0 || nc < 0 || nr >= 9 || nc >= 9) continue;
          int& n = _scratch[nr][nc];
          if (emptyRegion ? n == EMPTY : n >= PIECE) {
            n = emptyRegion ? -2 : 0;
            _stack.push_back({nr, nc});
          }
        }
      }
    }
  u.EmptyAreaConnectedComponents = empty;
  u.BlockAreaConnectedComponents = filled;
}

// Narrows the cells in three passes: fewest empty neighbours, then fewest empty regions, then
// fewest filled regions. The costlier region count runs only for cells tied after the first pass.
// Returns the default position when the piece fits nowhere.
IntVector2 AIAlpha::SelectPosition(int blockId) {
  _minEdges.clear();
  _minRegions.clear();
  const Block& piece = BlockDataManager::Instance().GetBlockById(blockId);
  const auto& data = GameGridDataManager::Instance().Grid()._data;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) _board[r][c] = data[r][c] ? PIECE : EMPTY;
  int minEdges = 1 << 30;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      GridUtility& u = _grid[x][y];
      u.ClearData();
      u.RowIndex = x;
      u.ColumnIndex = y;
      int r = GameGridHandler::Instance().Fill(piece, {x, y}, false, false);
      // A negative result is a refusal, 0 a placement without a clear, and more than 0 one that
      // clears.
      u.CanBePutBlock = r >= 0;
      if (!u.CanBePutBlock) continue;
      u.ComboCount = r;
      u.CanCauseClear = r > 0;
      u.IncEmptySlots = CalIncEmptySlots(x, y, blockId);
      // A new minimum drops the cells collected so far: counts of 5, 3, 3 leave only the last two.
      if (u.IncEmptySlots < minEdges) {
        minEdges = u.IncEmptySlots;
        _minEdges.clear();
      }
      if (u.IncEmptySlots == minEdges) _minEdges.push_back(&u);
    }
  if (_minEdges.empty()) return {};
  if (_minEdges.size() == 1) return {_minEdges[0]->RowIndex, _minEdges[0]->ColumnIndex};
  int minRegions = 1 << 30;
  for (GridUtility* u : _minEdges) {
    CalConnectedComponents(*u, blockId);
    if (u->EmptyAreaConnectedComponents < minRegions) {
      minRegions = u->EmptyAreaConnectedComponents;
      _minRegions.clear();
    }
    if (u->EmptyAreaConnectedComponents == minRegions) _minRegions.push_back(u);
  }
  // The strict comparison keeps the first cell in row order on a tie.
  GridUtility* best = _minRegions.front();
  for (GridUtility* u : _minRegions)
    if (u->BlockAreaConnectedComponents < best->BlockAreaConnectedComponents) best = u;
  return {best->RowIndex, best->ColumnIndex};
}

AIManager& AIManager::Instance() {
  static AIManager instance;
  return instance;
}

void AIManager::Init() {
  if (_bots.empty()) _bots[AIType::Alpha] = std::make_unique<AIAlpha>();
}

// Choosing the active bot again skips OnActivate, which would connect its holder hook a second
// time. The targets and the level are set in either case.
void AIManager::SetAI(const AISettings& settings) {
  Init();
  AIAlpha* wanted = _bots[settings.Type].get();
  if (_active != wanted) {
    if (_active) _active->OnDeactivate();
    _active = wanted;
    _active->OnActivate();
  }
  _data.TargetGameCount = settings.TargetGameCount;
  _originalLevel = settings.OriginalLevel;
  _isOriginalLevelLocked = settings.IsOriginalLevelLocked;
  BehaviorScoreManager::Instance().ResetLevel(_originalLevel);
}

void AIManager::StartAI(const AISettings& settings) {
  SetAI(settings);
  _loop = Scheduler::RunTask(StartRunningAI());
}

// The loop is ended first, so it cannot go on with cleared counts. The figures of an unfinished
// run are dropped without a report.
void AIManager::StopAI() {
  if (!_isAIWorking) return;
  Scheduler::CeaseTask(_loop);
  for (auto& h : _hooks) h.disconnect();
  _hooks.clear();
  EventBus::Unregister(this);
  ClearSingleGameData();
  ClearAllGameData();
  _isAIWorking = false;
}

Task AIManager::StartRunningAI() {
  _isAIWorking = true;
  // No board screen routes the end of a game to the bot here, so the manager listens itself.
  EventBus::Register(
      this, GameEventDef::GameOver,
      [this](const std::any&) {
        // Stored before the bot is told to stop, while the finished game's score and behaviour are
        // still in place.
        UpdateCurGameScore();
        UpdateBehaviorScore();
        if (_active) _active->SetGameAsFailed();
      },
      Delivery::Immediate);
  if (PlayCore* core = BlockManager::Instance().Core())
    _hooks.push_back(core->LineClearAction.connect([this, core](int count, auto&, auto&, auto&) {
      // A Streak of 0 is passed on as 1, which both counters ignore; a Streak of 1 becomes 2, the
      // first value they count.
      UpdateStreakCountData(core->Streak + 1);
      UpdateMaxStreakData(core->Streak + 1);
      UpdateClearCountData();
      UpdateComboData(count);
    }));
  while (_data.CurGameCount < _data.TargetGameCount) {
    _isTargetGameCountReached = false;
    // Without the lock, the level is set once in SetAI and is not reset between games.
    if (_isOriginalLevelLocked) BehaviorScoreManager::Instance().ResetLevel(_originalLevel);
    BlockManager::Instance().RestartGame(StartGameSource::EndingScr);
    auto start = std::chrono::steady_clock::now();
    co_await _active->StartAI();
    _data.UsedTime = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Raises CurGameCount, which also moves the loop towards its end, so the first game is logged
    // as game 1.
    UpdateGameData();
    log::Info("{}", DisplaySingleGameData());
    ClearSingleGameData();
  }
  _isTargetGameCountReached = true;
  _isAIWorking = false;
  log::Info("{}", DisplayFinalData());
  ClearAllGameData();
  // StopAI returns at once when no run is working, so a run that finishes by itself has to release
  // its hooks here.
  for (auto& h : _hooks) h.disconnect();
  _hooks.clear();
  EventBus::Unregister(this);
}

void AIManager::UpdateStreakCountData(int streak) {
  if (streak >= 2) _data.StreakCount += 1;
}
void AIManager::UpdateMaxStreakData(int streak) {
  if (streak >= 2) _data.MaxStreak = std::max<float>(_data.MaxStreak, streak);
}
void AIManager::UpdateClearCountData() {
  _data.ClearCount += 1;
}
// ComboCounts has indexes 0 to 12, so 15 groups are booked under 12. A negative count is ignored.
void AIManager::UpdateComboData(int groups) {
  if (groups >= 0) _data.ComboCounts[std::min(groups, AIData::MaxComboNum)] += 1;
}
void AIManager::UpdateCurGameScore() {
  _data.Score = static_cast<float>(BlockManager::Instance().CurScore);
}
void AIManager::UpdateBehaviorScore() {
  auto& b = BehaviorScoreManager::Instance();
  _data.BehaviorScore = b.GetScore();
  const auto& points = b.GetBehaviorPoints();
  // Stops at the shorter of the two lists, so a different number of points cannot run past either.
  for (std::size_t i = 0; i < _data.BehaviorPoints.size() && i < points.size(); ++i)
    _data.BehaviorPoints[i] = points[i];
}

// Call once per game, before ClearSingleGameData: a second call would add the same game again.
void AIManager::UpdateGameData() {
  _data.CurGameCount += 1;
  _data.TotalUsedTime += _data.UsedTime;
  _data.TotalScore += _data.Score;
  _data.TotalStepCount += _data.StepCount;
  _data.TotalStreakCount += _data.StreakCount;
  _data.TotalMaxStreak += _data.MaxStreak;
  _data.TotalClearCount += _data.ClearCount;
  for (std::size_t i = 0; i < _data.ComboCounts.size(); ++i) _data.TotalComboCounts[i] += _data.ComboCounts[i];
}

void AIManager::ClearSingleGameData() {
  _data.UsedTime = _data.Score = _data.StepCount = _data.StreakCount = _data.MaxStreak = _data.ClearCount = 0;
  _data.BehaviorScore = 0;
  _data.ComboCounts = {};
  _data.BehaviorPoints = {};
}

// TargetGameCount stays, since it is a setting from SetAI and not a result.
void AIManager::ClearAllGameData() {
  _data.CurGameCount = 0;
  _data.TotalUsedTime = _data.TotalScore = _data.TotalStepCount = _data.TotalStreakCount = 0;
  _data.TotalMaxStreak = _data.TotalClearCount = 0;
  _data.TotalComboCounts = {};
}

// Groups 0 and 1 are counted but not printed; the list runs from 2 to 12.
std::string AIManager::DisplaySingleGameData() const {
  std::string combos;
  for (int n = AIData::MinComboNum; n <= AIData::MaxComboNum; ++n)
    combos += fmt::format(" {}:{}", n, _data.ComboCounts[n]);
  return fmt::format(
      "bot game {}/{}: behaviour {} [{} {} {} {} {} {}] level {} time {:.0f} ms score {} steps {} streaks {} "
      "max streak {} clears {} groups{}",
      _data.CurGameCount, _data.TargetGameCount, _data.BehaviorScore, _data.BehaviorPoints[0], _data.BehaviorPoints[1],
      _data.BehaviorPoints[2], _data.BehaviorPoints[3], _data.BehaviorPoints[4], _data.BehaviorPoints[5],
      BehaviorScoreManager::Instance().GetLevel(), _data.UsedTime, _data.Score, _data.StepCount, _data.StreakCount,
      _data.MaxStreak, _data.ClearCount, combos);
}

std::string AIManager::DisplayFinalData() const {
  // After a full run the target equals the games played, so three games with a total score of 600
  // average 200. A target of 0 or less divides by 1 instead.
  float n = _data.TargetGameCount > 0 ? static_cast<float>(_data.TargetGameCount) : 1.0f;
  return fmt::format(
      "bot finished {} games: level {} time {:.0f} ms (average {:.0f}) score {:.1f} steps {:.1f} streaks {:.1f} "
      "max streak {:.1f} clears {:.1f}",
      _data.CurGameCount, BehaviorScoreManager::Instance().GetLevel(), _data.TotalUsedTime, _data.TotalUsedTime / n,
      _data.TotalScore / n, _data.TotalStepCount / n, _data.TotalStreakCount / n, _data.TotalMaxStreak / n,
      _data.TotalClearCount / n);
}

}  // namespace tessgrid
