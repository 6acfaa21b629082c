/*
 * Runs a game that is kept in IqGameStorage between visits and scored there, apart from the board
 * score. StartGame loads the stored board and continues it, or begins anew if it is already lost;
 * RestartGame always begins anew, and both finish in BeginPlay. During play Fill commits and
 * scores a move, FillBoardSuccess then arranges the next deal and checks for the end, and ExitMode
 * writes the board back. The _gameOver flag and the game serial stop late work from reaching a
 * finished or replaced game.
 */
#include "board/rules/iq_block_module.h"

#include "board/dealing/block_generate_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid_handler.h"
#include "board/rules/play_core.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/statistics/game_statistics.h"
#include "core/time/scheduler.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/mode_analytics.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
using Kind = GameStatistics::DataKind;
void Count(Kind kind) {
  GameStatistics::Instance().Report(kind, 1);
}
bool Tutorial() {
  return BoardContext::Get().playingTutorial;
}
// Creates the manager on first use, so callers get a valid reference whichever of them comes
// first.
IqGameStorage& Store() {
  if (!IqGameManager::Instance()) IqGameManager::Create();
  return IqGameManager::Instance()->Storage;
}
void AskInterAd(const char* position) {
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowIqInterAd(position, position, position);
}
}  // namespace

sigc::signal<void(int)>& IqBlockModule::ActionIqScoreEffect() {
  static sigc::signal<void(int)> signal;
  return signal;
}

// The handlers capture this module, so their connections are kept in _connections and must be cut
// before it is destroyed.
void IqBlockModule::EnterMode() {
  // No score subscription: the board score never moves in this mode.
  _connections.push_back(_playCore->LineClearAction.connect(
      [this](int c, const LineFlags& x, const LineFlags& y, const LineFlags& b) { ClearAction(c, x, y, b); }));
  _connections.push_back(_playCore->SlotAction.connect([this](bool gen) { FillSlot(gen); }));
  _connections.push_back(BoardContext::Get().RotateModeChanged.connect([this](bool on) { OnRotateModeChange(on); }));
}

void IqBlockModule::ExitMode() {
  TraditionBlockModule::ExitMode();
  // The board goes into the storage before SaveGame runs; StartGame loads it from there on the
  // next entry.
  Store().Snapshot = _playCore->Snapshot();
  IqGameHandler::SaveGame();
}

bool IqBlockModule::CheckInitFailure() {
  // DebugForceFail sets this key so that the next start treats the game as lost even if moves
  // remain. It is reset here and works once.
  if (PrefsTool::GetKey(LastIqFailedByDebugKey, 0) == 1) {
    PrefsTool::SetKey(LastIqFailedByDebugKey, 0);
    return true;
  }
  // The slot list is built just for this check and emptied again, since BeginPlay fills the slots
  // afterwards.
  RebuildSlotList();
  bool lost = CheckFailure();
  _curSlotList.clear();
  return lost;
}

void IqBlockModule::StartGame(StartGameSource source) {
  BeginGame();
  IqGameStorage& s = Store();
  _playCore->Load(s.Snapshot);
  // The first entry has begun the first game already: it is played as it stands, not begun again,
  // so one entry counts one game and the first game's result knows it is the first.
  const bool firstGame = IqGameHandler::TakeFirstGameBegun();
  // Checked before the branches, so a pending debug key is used up on a first game too.
  const bool lost = CheckInitFailure();
  if (firstGame) {
    _blockMgr->CurScore = 0;
  } else if (lost) {
    // With a count of 0 or 1 no ad is asked for.
    if (s.NewGameCount > 1) AskInterAd(START_INTER);
    _blockMgr->CurScore = 0;
    IqGameHandler::RestartGame();
    // The lost board was loaded above, so the snapshot must be loaded again after RestartGame or
    // the old board would stay in play.
    _playCore->Load(s.Snapshot);
  } else if (GameABTest::IsContinueGameAdTest()) {
    AskInterAd(RESUME_INTER);
  }
  BeginPlay(source);
}

void IqBlockModule::RestartGame(StartGameSource source) {
  BeginGame();
  AskInterAd(START_INTER);
  IqGameHandler::RestartGame();
  _playCore->Load(Store().Snapshot);
  BeginPlay(source);
}

void IqBlockModule::BeginPlay(StartGameSource source) {
  // One stored piece is enough to go on: slots holding a piece, nothing, nothing are shown as they
  // are, and only three empty ones lead to a deal. The tutorial gets no deal here.
  bool anyDealt = false;
  for (BlockSlot* slot : BlockSlotDataManager::Instance().Slots()) anyDealt = anyDealt || !slot->IsEmpty();
  if (anyDealt || Tutorial())
    FillSlot(false);
  else
    GenNewBlocks(nullptr);
  ActionFillHolder().emit(BlockSlotDataManager::Instance().Holder());
  _blockMgr->OnNewGameEnd.emit();
  CheckFailure();
  Count(Kind::NEW_ALL_GAME_COUNT);
  ModeAnalytics::SendNewGameStart(source, "iq", Store().GameId);
}

void IqBlockModule::GenNewBlocks(const std::vector<int>*) {
  // The old round is closed before the deal, and the new one is opened after it with the round
  // number the core then holds.
  BoardContext::Get().CurrentRound().EndRound(true, static_cast<int>(EGameMode::Iq));
  GameInfo::Instance().lastGenType = _playCore->GenBlocks(nullptr);
  BoardContext::Get().CurrentRound().StartRound(_playCore->Round);
  // A value of 0 or more also marks a game whose end has still to be reported.
  Store().RoundInGame = _playCore->Round;
  EventBus::Call(GameEventDef::EventNewBlock);
}

int IqBlockModule::Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                        BlockSlot* from) {
  // A finished game refuses moves with the same value as a piece that does not fit, while test
  // placements still run.
  if (modify && _gameOver) return -1;
  const Block& block = BlockDataManager::Instance().GetBlockById(blockId);
  int result = GameGridHandler::Instance().Fill(block, position, isRotated, modify, pd, from);
  // Tests and refused moves stop here, so they never change the score.
  if (!modify || result < 0) return result;
  // This is the streak with the present move included: 3 before a clearing move becomes 4, and a
  // move that clears nothing scores with 0.
  int streak = result > 0 ? _playCore->Streak + 1 : 0;
  IqGameStorage& s = Store();
  int before = s.IqScore;
  IqGameHandler::AddScoreFromFill(result, streak);
  // Sends the gain of this move alone: from 210 to 228 it emits 18.
  ActionIqScoreEffect().emit(s.IqScore - before);
  if (isRotated && !Tutorial()) {
    if (BoardContext::Get().currentMode == EGameMode::Iq)
      s.BlockRotateUse += 1;
    else
      GameInfo::Instance().BlockRotateUse += 1;
  }
  return result;
}

void IqBlockModule::FillBoardSuccess(BlockSlot* bs, Draggable* drag) {
  RemoveFromSlotList(bs);
  ActionDragToBoard().emit(drag);
  if (_blockMgr->OnTutorialFillSuccess) _blockMgr->OnTutorialFillSuccess();
  if (bs && bs->InHolder()) CountHolderOut(BlockSlotHandler::Instance().LastFilledBlockId);
  if (_gameOver) return;
  if (_curSlotList.empty() && !Tutorial()) {
    // The delayed deal compares the serial captured here, so a task left over from an earlier game
    // deals nothing into the next one.
    unsigned serial = _gameSerial;
    Scheduler::Delay([this, serial] {
      if (serial == _gameSerial && !_gameOver) GenNewBlocks(nullptr);
    });
  }
  BoardContext::Get().CurrentRound().fillSucessCount += 1;
  // The end is settled before the signal, so listeners learn whether this move finished the game.
  bool over = ProcessFailure();
  _blockMgr->OnFillSuccess.emit(over);
}

void IqBlockModule::ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) {
  ActionPlayClearEffect().emit(count, efx, efy, cubes);
  if (Tutorial()) return;
  IqGameHandler::AddClearCount(count);
}

bool IqBlockModule::ProcessFailure() {
  // The flag keeps a finished game from being ended and recorded twice.
  if (_gameOver || !CheckFailure()) return false;
  PlayerLifeCycle::GameEnd();
  DoIqFailedAction();
  GameInfo::Instance().UpdateCurrentScoreRules();
  return true;
}

void IqBlockModule::DoIqFailedAction() {
  // Set before the calls below, so anything they trigger already sees a finished game and Fill
  // refuses further moves.
  _gameOver = true;
  IqGameStorage& s = Store();
  BoardContext::Get().CurrentRound().EndRound(false, static_cast<int>(EGameMode::Iq));
  // Stored ahead of RecordEndGame, so the count of unplaced pieces is in the storage when the game
  // is recorded.
  s.LeftSlotCount = static_cast<int>(_curSlotList.size());
  IqGameHandler::RecordEndGame();
  // Setting -1 after the report means the same game is not reported again; the next deal makes the
  // value valid once more.
  if (s.RoundInGame >= 0) {
    ModeAnalytics::SendGameEnd("main_scr", s.IqScore, s.BestIqScore, s.GameId);
    s.RoundInGame = -1;
  }
  EventBus::Call(GameEventDef::GameOver, false);
}

void IqBlockModule::DebugForceFail() {
  if (_gameOver) return;
  // Written before the failure is handled. The board itself may still have moves, so without the
  // key a later entry could resume this game.
  PrefsTool::SetKey(LastIqFailedByDebugKey, 1);
  DoIqFailedAction();
  GameInfo::Instance().UpdateCurrentScoreRules();
}

}  // namespace tessgrid
