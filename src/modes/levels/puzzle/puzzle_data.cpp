/*
 * Carries one Puzzle level through its runs: laying out the board from the level table, counting
 * progress, and booking the end. PuzzleData holds the state, and AbstractPuzzle drives it from
 * Enter through fills and checks to a result, a restart or an exit. running_state belongs to the
 * saved level, while Stage belongs to the rules object and lets a result count once. OnCreate has
 * to run before goal, progress or chests are asked for, because type and difficulty are not saved.
 */
#include "modes/levels/puzzle/puzzle_data.h"

#include <algorithm>
#include <random>

#include "analytics/analytics_senders.h"
#include "analytics/analyze.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "core/audio/audio_system.h"
#include "core/events/message_broker.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "engine/context.h"
#include "engine/log.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "modes/levels/puzzle/puzzle_screen_args.h"

namespace tessgrid {

namespace {
// Counts the characters '1' to '9'; '0' and anything else is an empty cell, so "102x" gives 2.
// LoadGridFromCfg reads the string by the same rule.
int FilledCells(const std::string& board) {
  return static_cast<int>(std::count_if(board.begin(), board.end(), [](char c) { return c > '0' && c <= '9'; }));
}
}  // namespace

void PuzzleData::ClearBoard() {
  grid.clear();
  slots.clear();
  collected.clear();
  to_collects.clear();
}

void PuzzleData::ClearChests() {
  chest_list.clear();
  chest_free_count = 0;
}

bool PuzzleData::Start() {
  // A level already marked running goes on with its run: play_count, time_cost and chests stay as
  // they are. The board starts again from the table, since the grid is not among the saved fields.
  if (running_state == PuzzleDefine::PUZZLE_STATE_RUNNING) {
    LoadGridFromCfg();
    return false;
  }
  running_state = PuzzleDefine::PUZZLE_STATE_RUNNING;
  play_count += 1;
  time_cost = 0;
  ClearChests();
  ClearBoard();
  LoadGridFromCfg();
  return true;
}

void PuzzleData::LoadGridFromCfg() {
  const PuzzleConfig* cfg = Config();
  // The old board goes before the table row is checked, so a missing row leaves an empty board and
  // not the previous one.
  ClearBoard();
  if (!cfg) {
    log::Error("puzzle {} has no level {} in the table", id, cfg_id);
    return;
  }
  const auto& data = *cfg->board_data;
  // Counted afresh, because OnFillBoard raises the total during a run.
  clear_total = 0;
  for (char c : data.board) {
    int v = c >= '0' && c <= '9' ? c - '0' : 0;
    grid.push_back(v);
    if (v > 0) ++clear_total;
  }
  // A short board string is padded with empty cells up to GRID_CELLS.
  grid.resize(GRID_CELLS, 0);
  slots = data.shapes;
  if (data.targets) {
    to_collects = *data.targets;
    collect_total = static_cast<int>(to_collects.size());
  }
}

bool PuzzleData::Exit(int endType) {
  bool wasRunning = running_state == PuzzleDefine::PUZZLE_STATE_RUNNING;
  // Leaving an idle level keeps the end_type of its last result.
  if (wasRunning) end_type = endType;
  running_state = PuzzleDefine::PUZZLE_STATE_IDLE;
  ClearChests();
  ClearBoard();
  return wasRunning;
}

void PuzzleData::Success() {
  running_state = PuzzleDefine::PUZZLE_STATE_IDLE;
  end_type = PuzzleDefine::PUZZLE_END_NORMAL;
  win_count += 1;
  // Keeps how many plays the first win took: a win on the third play stores 3, and later wins
  // leave it alone. play_count is at least 1 once a run has started, so 0 can stand for no win
  // yet.
  if (win_cost == 0) win_cost = play_count;
  ClearChests();
  if (PuzzleManager* m = PuzzleManager::Instance()) m->AddWeekChallengeCount();
  MessageBroker::Publish(PuzzleEventSuccess{});
}

void PuzzleData::OnFillBoard(int blockId) {
  // Placed cells must be cleared too, so the goal grows with them. With 20 cells to clear, a piece
  // of 4 makes 24 filled of 24, progress 0; clearing 8 leaves 16 filled, progress 8 of 24. An
  // invalid id adds nothing.
  if (BlockDataManager::Instance().IsBlockIdValid(blockId))
    clear_total += BlockDataManager::Instance().GetBlockById(blockId).Length();
}

bool PuzzleData::OnCreate() {
  const PuzzleConfig* cfg = Config();
  if (!cfg) {
    log::Error("puzzle {} names level {}, which the table no longer has", id, cfg_id);
    return false;
  }
  puzzle_type = cfg->type;
  difficulty = cfg->difficulty;
  clear_total = FilledCells(cfg->board_data->board);
  collect_total = cfg->board_data->targets ? static_cast<int>(cfg->board_data->targets->size()) : 0;
  cfg_file_name = cfg->board_file;
  return true;
}

int PuzzleData::GetProgressMax() const {
  if (puzzle_type == static_cast<int>(EPuzzleType::Collect)) return collect_total;
  if (puzzle_type == static_cast<int>(EPuzzleType::Clean)) return clear_total;
  log::Error("puzzle {} has the unknown goal {}", id, puzzle_type);
  return 0;
}

int PuzzleData::GetProgressCurrent() const {
  if (puzzle_type == static_cast<int>(EPuzzleType::Collect)) return GetCollectedCount();
  // The clamp keeps the figure in range if the board and the total are out of step: 24 filled
  // against a total of 20 gives 0, not -4.
  if (puzzle_type == static_cast<int>(EPuzzleType::Clean))
    return std::clamp(clear_total - GameGridDataManager::Instance().FillCount(), 0, clear_total);
  log::Error("puzzle {} has the unknown goal {}", id, puzzle_type);
  return 0;
}

void PuzzleData::ReadCollectInfo(std::map<IntVector2, int>& map) const {
  map.clear();
  for (const Pos& p : to_collects) map[IntVector2{p.x, p.y}] = PuzzleDefine::FLOWER_ITEM;
}

void PuzzleData::CollectItem(int x, int y) {
  // Walking backwards keeps the indexes still to come valid after an erase. There is no early
  // stop, so two targets on one cell are both collected; a cell without a target changes nothing.
  for (std::size_t i = to_collects.size(); i-- > 0;) {
    if (to_collects[i].x != x || to_collects[i].y != y) continue;
    collected.push_back(to_collects[i]);
    to_collects.erase(to_collects.begin() + static_cast<long>(i));
  }
}

bool PuzzleData::HasFreeBoxToOpen() const {
  return chest_free_count > 0 && std::any_of(chest_list.begin(), chest_list.end(), [](auto& c) { return !c.IsOpened; });
}

void PuzzleData::OpenChest(int index, bool fromAd) {
  // A free opening needs a free count above 0; one paid by a video needs only a valid index.
  if (index < 0 || index >= static_cast<int>(chest_list.size()) || (!fromAd && chest_free_count <= 0)) {
    log::Error("puzzle {} cannot open chest {}", id, index);
    return;
  }
  PuzzleChestData& chest = chest_list[static_cast<std::size_t>(index)];
  if (PuzzleManager::hooks.addRotateFromPuzzle) PuzzleManager::hooks.addRotateFromPuzzle(chest.Count, fromAd);
  chest.IsOpened = true;
  // The count goes below zero with videos: starting from 1, the free opening gives 0, the first
  // video -1 and the second -2. The choice of openType below relies on these values, so the
  // decrement must come first.
  chest_free_count -= 1;
  if (PuzzleManager* m = PuzzleManager::Instance()) m->SaveData();
  // The first free opening, then the first and second paid by a video; later ones go unreported.
  const char* openType = !fromAd                  ? ActOpenTreasure::OPEN_TYPE_FREE
                         : chest_free_count == -1 ? ActOpenTreasure::OPEN_TYPE_VIDEO1
                         : chest_free_count == -2 ? ActOpenTreasure::OPEN_TYPE_VIDEO2
                                                  : nullptr;
  if (openType)
    Analyze::Get<ActOpenTreasure>().OpenTreasure(openType, chest.Count, cfg_file_name, puzzle_type, difficulty);
}

void PuzzleData::CreateChests() {
  ClearChests();
  chest_free_count = PuzzleDefine::CHEST_FREE_COUNT;
  const PuzzleDifficultConfig* row = nullptr;
  for (const auto& r : tessgrid::Config<PuzzleDifficultConfig>::Instance().GetDataList())
    if (r.type == puzzle_type && r.difficulty == difficulty) {
      row = &r;
      break;
    }
  const auto& boxes = tessgrid::Config<BoxItemConfig>::Instance();
  std::vector<const BoxItemConfig*> picked;
  // With no matching row, or a row without boxes, every box in the table is given. Ids the table
  // does not know are skipped.
  if (row && !row->item_1.empty()) {
    for (int boxId : row->item_1)
      if (const BoxItemConfig* box = boxes.GetData(boxId)) picked.push_back(box);
  } else {
    for (const BoxItemConfig& box : boxes.GetDataList()) picked.push_back(&box);
  }
  for (const BoxItemConfig* box : picked) {
    // max itself is never drawn: min 2 and max 5 give 2, 3 or 4. When max is not above min the
    // count is min, which also keeps an invalid range from the distribution.
    int count = box->max <= box->min
                    ? box->min
                    : std::uniform_int_distribution<int>(box->min, box->max - 1)(Context::Get().random);
    chest_list.push_back(PuzzleChestData{1, count, false});
  }
}

// ---- the rules of a run

std::unique_ptr<AbstractPuzzle> AbstractPuzzle::Make(std::shared_ptr<PuzzleData> data) {
  // Every type other than Collect is played by the clean rules.
  if (data && data->puzzle_type == static_cast<int>(EPuzzleType::Collect))
    return std::make_unique<CollectPuzzle>(std::move(data));
  return std::make_unique<CleanPuzzle>(std::move(data));
}

void AbstractPuzzle::Enter() {
  // The board is laid out first, so a subclass's DoEnter finds it ready.
  PuzzleData_->Start();
  DoEnter();
}

// The run is lost when no held piece fits anywhere. Empty slots and invalid ids are passed over,
// so with all slots empty the answer is true; it means something only while a slot holds a piece.
bool AbstractPuzzle::DoCheckFailure() {
  const auto& blocks = BlockDataManager::Instance();
  for (BlockSlot* slot : BlockSlotDataManager::Instance().Slots())
    if (!slot->IsEmpty() && blocks.IsBlockIdValid(slot->BlockId()) && blocks.IsPossibleFill(slot->BlockId()))
      return false;
  return true;
}

bool CleanPuzzle::DoCheckSuccess() {
  return GameGridDataManager::Instance().FillCount() <= 0;
}

void AbstractPuzzle::ProcessSuccess() {
  // The first result stands: a repeated call, or a failure after a success, stops here until
  // Restart sets Stage back to Running.
  if (Stage != EPuzzleState::Running) return;
  Stage = EPuzzleState::Succeed;
  // The win is booked before GameEnded goes out and the result screen opens, so both find the new
  // counts.
  PuzzleData_->Success();
  PrefsTool::SetKey(PuzzleManager::PUZZLE_TOTAL_WIN_COUNT,
                    PrefsTool::GetKey(PuzzleManager::PUZZLE_TOTAL_WIN_COUNT, 0) + 1);
  if (PuzzleManager* m = PuzzleManager::Instance()) m->AddTodayWin();
  InnerProcessSuccess();
  BoardContext::Get().GameEnded.emit(EGameMode::Puzzle);
  if (UIManager* ui = UIManager::Instance())
    ui->Show(UIType::Puzzle_ResultSucceed, PuzzleResultSucceedArgs{PuzzleData_, true});
  AnalyticsScrShow::ShowScr("puzzle_ending_scr", "puzzle_scr");
}

void AbstractPuzzle::ProcessFailure() {
  if (Stage != EPuzzleState::Running) return;
  Stage = EPuzzleState::Failed;
  PuzzleData_->running_state = PuzzleDefine::PUZZLE_STATE_IDLE;
  PuzzleData_->end_type = PuzzleDefine::PUZZLE_END_NORMAL;
  InnerProcessFailure();
  BoardContext::Get().GameEnded.emit(EGameMode::Puzzle);
  AudioPlayer::PlayAudio(GameAudioType::Ending);
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::Puzzle_ResultFailed, PuzzleData_);
  AnalyticsScrShow::ShowScr("puzzle_ending_scr", "puzzle_scr");
}

void AbstractPuzzle::Restart(bool soft) {
  PuzzleData& d = *PuzzleData_;
  // Marks the run as restarted only if it was still running; after a win or a loss the normal
  // end_type stays.
  d.Exit(PuzzleDefine::PUZZLE_END_RESTART);
  // The state is set directly because Start would always add a play. A soft restart leaves a
  // play_count of 3 at 3, any other makes it 4.
  d.running_state = PuzzleDefine::PUZZLE_STATE_RUNNING;
  if (!soft) d.play_count += 1;
  d.time_cost = 0;
  d.ClearChests();
  d.LoadGridFromCfg();
  Stage = EPuzzleState::Running;
  DoRestart();
}

void AbstractPuzzle::Exit(int endType) {
  PuzzleData_->Exit(endType);
  DoExit();
}

}  // namespace tessgrid
