/*
 * Plays one puzzle level on the shared board and leaves the win and loss rules to the
 * AbstractPuzzle it owns. StartGame makes that object from the active level, and InnerStartGame
 * turns its record into a snapshot, loads it and settles a level that is already decided. After a
 * placement FillBoardSuccess tells the rules object, runs ProcessGameState and writes the
 * remaining board and slots back into the record before saving. EnterMode has to come first, or
 * line clears and slot events go unheard.
 */
#include "board/rules/puzzle_block_module.h"

#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "core/lifecycle/player_life_cycle.h"
#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/log.h"
#include "modes/levels/puzzle/puzzle_data.h"
#include "modes/levels/puzzle/puzzle_manager.h"

namespace tessgrid {

namespace {
bool Tutorial() {
  return BoardContext::Get().playingTutorial;
}
}  // namespace

PuzzleBlockModule::PuzzleBlockModule() = default;
// Defined here, where AbstractPuzzle is a complete type, as the unique_ptr needs in order to
// delete it.
PuzzleBlockModule::~PuzzleBlockModule() {
  for (auto& c : _connections) c.disconnect();
}

void PuzzleBlockModule::EnterMode() {
  // ScoreAction is not connected, so this module does not carry the core's score over to the block
  // manager.
  _connections.push_back(_playCore->LineClearAction.connect(
      [this](int c, const LineFlags& x, const LineFlags& y, const LineFlags& b) { ClearAction(c, x, y, b); }));
  _connections.push_back(_playCore->SlotAction.connect([this](bool gen) { FillSlot(gen); }));
  if (PuzzleManager* m = PuzzleManager::Instance()) m->CheckRemoveExpiredPuzzle();
}

void PuzzleBlockModule::ExitMode() {
  // The rules object hears of the exit before SaveData runs, and is dropped after it.
  if (_puzzle) _puzzle->Exit(PuzzleDefine::PUZZLE_END_DISTURB);
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  if (PuzzleManager* m = PuzzleManager::Instance()) {
    m->OnPuzzleModuleExit();
    m->SaveData();
  }
  _puzzle.reset();
}

void PuzzleBlockModule::StartGame(StartGameSource) {
  PlayerLifeCycle::StartGame(false, static_cast<int>(EGameMode::Puzzle));
  PuzzleManager* m = PuzzleManager::Instance();
  auto level = m ? m->GetActivePuzzle() : nullptr;
  // Without an active level _puzzle is null. InnerStartGame then loads an empty board with empty
  // slots, and ProcessGameState calls it neither won nor lost.
  _puzzle = level ? AbstractPuzzle::Make(level) : nullptr;
  InnerStartGame();
}

void PuzzleBlockModule::RestartGame(StartGameSource source) {
  if (_puzzle) _puzzle->Restart(source == StartGameSource::PuzzleSoft);
  InnerStartGame();
}

std::vector<int> PuzzleBlockModule::GetExtraNumbers(const std::vector<int>& grid) {
  std::vector<int> extra;
  extra.reserve(EXTRA_NUMBERS_CAPACITY);
  // A cell of 3 gives 2 extra layers; a cell of 1 or 0 gives none.
  for (int value : grid) extra.push_back(value > 1 ? value - 1 : 0);
  return extra;
}

GameSnapshot PuzzleBlockModule::GetPuzzleGameSnapshot(const PuzzleData* data) {
  GameSnapshot s;
  s.GridSize = GRID_SIZE;
  std::vector<int> codes(GRID_CELLS, 0);
  std::vector<int> extra = GetExtraNumbers(data ? data->grid : std::vector<int>());
  // A short grid is padded with zeros and a long one is cut, so the layers stay in step with
  // codes.
  extra.resize(GRID_CELLS, 0);
  std::vector<int> slots(BlockSlotDataDefine::PuzzleSlotsCount, 0);
  if (data) {
    for (std::size_t i = 0; i < codes.size() && i < data->grid.size(); ++i) codes[i] = data->grid[i];
    const auto& blocks = BlockDataManager::Instance();
    for (std::size_t i = 0; i < slots.size() && i < data->slots.size(); ++i) {
      int id = data->slots[i];
      // 0 stands for an empty slot and is no error, so it is not looked up.
      if (id != 0 && !blocks.IsBlockIdValid(id)) {
        log::Error("puzzle {} gives the unknown piece {}; its slot stays empty", data->cfg_id, id);
        id = 0;
      }
      slots[i] = id;
    }
  }
  GameDataExtensions::WriteData(codes, s);
  GameDataExtensions::WriteExtraNumbers(extra, s);
  GameDataExtensions::WriteSlot(slots, s);
  return s;
}

void PuzzleBlockModule::InnerStartGame() {
  _blockMgr->OnNewGameBegin.emit();
  // Enter runs before the record is read, so the snapshot carries any change it makes there.
  if (_puzzle) _puzzle->Enter();
  _playCore->Load(GetPuzzleGameSnapshot(_puzzle ? _puzzle->Data().get() : nullptr));
  FillSlot(false);
  _blockMgr->OnNewGameEnd.emit();
  ProcessGameState();
}

int PuzzleBlockModule::Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                            BlockSlot* from) {
  return _playCore->Fill(blockId, position, modify, isRotated, pd, from);
}

void PuzzleBlockModule::FillBoardSuccess(BlockSlot* bs, Draggable* drag) {
  if (_puzzle && bs && !bs->InHolder()) {
    // The record still holds the slots from before this placement, so the placed piece's id can be
    // read from it. SnapshotForPuzzle overwrites them further down.
    const auto& slots = _puzzle->Data()->slots;
    if (bs->SlotIndex >= 0 && bs->SlotIndex < static_cast<int>(slots.size()))
      _puzzle->OnFillBoard(slots[static_cast<std::size_t>(bs->SlotIndex)]);
  }
  RemoveFromSlotList(bs);
  ActionDragToBoard().emit(drag);
  if (_blockMgr->OnTutorialFillSuccess) _blockMgr->OnTutorialFillSuccess();
  DropInfo::Instance().EndDrag(BoardContext::Get().CurrentRound());
  BoardContext::Get().CurrentRound().fillSucessCount += 1;
  bool gameOver = ProcessGameState();
  _blockMgr->OnFillSuccess.emit(gameOver);
  if (_puzzle) {
    PuzzleData& data = *_puzzle->Data();
    _playCore->SnapshotForPuzzle(data.grid, data.slots);
  }
  if (PuzzleManager* m = PuzzleManager::Instance()) m->SaveData();
}

// Refuses the holder: the event is raised, but the piece stays in the slot list.
bool PuzzleBlockModule::PutToHolder(BlockSlot*, Draggable* drag) {
  ActionDragToHolder().emit(drag);
  return false;
}

// True means lost; a win answers false, like a level still in play. Success is tested first, so a
// placement that meets both tests is a win.
bool PuzzleBlockModule::ProcessGameState() {
  if (!_puzzle) return false;
  if (_puzzle->CheckSuccess()) {
    _puzzle->ProcessSuccess();
    return false;
  }
  if (_puzzle->CheckFailure()) {
    _puzzle->ProcessFailure();
    return true;
  }
  return false;
}

void PuzzleBlockModule::ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) {
  ActionPlayClearEffect().emit(count, efx, efy, cubes);
  if (Tutorial()) return;
  DropInfo::Instance().result = count;
  GameInfo::Instance().AddClearCount(count);
}

// ProcessFailure answers false in this class, so showing the slots does not end a level;
// ProcessGameState does that.
void PuzzleBlockModule::FillSlot(bool) {
  RebuildSlotList();
  ActionFillZone().emit(BlockSlotDataManager::Instance().Slots());
  ProcessFailure();
}

}  // namespace tessgrid
