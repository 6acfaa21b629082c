/*
 * Runs a challenge level on top of the classic module, with score, round and result kept in the
 * record that Level() reaches. StartGame finds the activity player and RestartGame reuses it; both
 * go through InnerStartGame, which loads the level's snapshot and replaces a board that is already
 * lost. A placement raises the score through UpdateScoreAction, and FillBoardSuccess then asks
 * GameWon before it queues a deal or looks for a loss. ProcessSuccess and DoChallengeFailedAction
 * both set _gameOver, after which Fill commits nothing until BeginGame clears it.
 */
#include "board/rules/jigsaw_challenge_block_module.h"

#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/statistics/game_statistics.h"
#include "core/time/scheduler.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "engine/log.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"
#include "modes/levels/mode_analytics.h"

namespace tessgrid {

namespace {

using Kind = GameStatistics::DataKind;
void Count(Kind kind, int n = 1) {
  GameStatistics::Instance().Report(kind, n);
}

// Creates the manager on first use, so the callers here need no null test.
ChallengeGameManager& Challenge() {
  if (!ChallengeGameManager::Instance()) ChallengeGameManager::Create();
  return *ChallengeGameManager::Instance();
}

// A reference into the stored record: what is written through it changes the record itself.
CurrentLevelInfo& Level() {
  return Challenge().Storage.CurrentLevelInfo;
}

constexpr const char* TYPE = "jigsaw_challenge";

// A level's pass outlives its game: a replay of a passed level still reads IsPassed. The game in
// play is won only once its own score has reached the target.
bool GameWon() {
  // With a target of 500 and an earlier pass, a replay standing at 120 has IsPassed set but is not
  // won; at 500 it is.
  const CurrentLevelInfo& level = Level();
  return level.IsPassed && level.CurScore >= level.TargetScore;
}

}  // namespace

void JigsawChallengeBlockModule::EnterMode() {
  TraditionBlockModule::EnterMode();
  // The ice hooks go into a list of their own, which ExitMode has to disconnect beside the base
  // class's list.
  _iceConnections.push_back(BlockItemRewardManager::OnIceSpawn().connect([] { Challenge().ResetIceInterval(); }));
  _iceConnections.push_back(BlockItemRewardManager::OnIceUnSpawn().connect([] { Challenge().IncreaseIceInterval(); }));
}

void JigsawChallengeBlockModule::ExitMode() {
  TraditionBlockModule::ExitMode();
  for (auto& c : _iceConnections) c.disconnect();
  _iceConnections.clear();
  Challenge().SaveGame();
}

void JigsawChallengeBlockModule::StartGame(StartGameSource source) {
  ActivityManager* activities = ActivityManager::Instance();
  // RestartGame returns at once while this pointer is null, so StartGame has to have found a
  // player first.
  _activityPlayer = activities ? activities->GetCurrentJigsawChallengePlayer() : nullptr;
  if (!_activityPlayer) {
    log::Error("[Challenge] no Jigsaw Challenge runs");
    return;
  }
  // The wanted level is stored before RestartGame runs. When that answers false, the board stays
  // as it was and no new game is reported.
  Challenge().Storage.ToChangeLevelId = _activityPlayer->GetCurrentChallengeID();
  if (!Challenge().RestartGame()) return;
  ModeAnalytics::SendNewGameStart(source, TYPE, Level().GameId, std::to_string(Level().Id));
  InnerStartGame();
}

void JigsawChallengeBlockModule::RestartGame(StartGameSource source) {
  if (!_activityPlayer) return;
  if (!Challenge().RestartGame()) return;
  ModeAnalytics::SendNewGameStart(source, TYPE, Level().GameId, std::to_string(Level().Id));
  InnerStartGame();
}

// The slot list is built just for this test, because CheckFailure answers false for an empty list,
// and is emptied again afterwards. The debug mark is cleared as it is read, so it fails a single
// start.
bool JigsawChallengeBlockModule::CheckInitFailure() {
  if (PrefsTool::GetKey(LastChallengeFailedByDebugKey, 0) == 1) {
    PrefsTool::SetKey(LastChallengeFailedByDebugKey, 0);
    return true;
  }
  RebuildSlotList();
  bool lost = CheckFailure();
  _curSlotList.clear();
  return lost;
}

void JigsawChallengeBlockModule::InnerStartGame() {
  BeginGame();
  // The last game's items stay with it: a new level starts with none.
  if (IRewardHandler* items = BlockItemRewardManager::Instance().HandlerOf(EGameMode::JigsawChallenge)) {
    items->Clear();
    items->SaveGame();
  }
  _curSlotList.clear();
  // Load sets the core's score without raising ScoreAction, so CurScore is copied by hand;
  // otherwise the first placement would work out its gain from the last game's score.
  _playCore->Load(Level().Snapshot);
  _blockMgr->CurScore = Level().CurScore;
  // The level is restarted once with a score of 0, and the board loaded then is not put through
  // this test again.
  if (CheckInitFailure()) {
    Level().CurScore = 0;
    Challenge().RestartGame();
    _playCore->Load(Level().Snapshot);
    _blockMgr->CurScore = 0;
  }
  FinishLoadedGame();
}

void JigsawChallengeBlockModule::GenNewBlocks(const std::vector<int>* initBlocks) {
  RoundInfo& round = Level().Round;
  // The old round is closed before GenBlocks can raise the round number, and the new one starts
  // with the number it leaves.
  round.EndRound(true, static_cast<int>(EGameMode::JigsawChallenge));
  GameInfo::Instance().lastGenType = _playCore->GenBlocks(initBlocks);
  round.StartRound(_playCore->Round);
  Level().RoundInGame = _playCore->Round;
  EventBus::Call(GameEventDef::EventNewBlock);
}

void JigsawChallengeBlockModule::UpdateScoreAction(int score) {
  // Kept in a member because ClearAction shows the same gain in its score pop.
  _deltaScore = score - _blockMgr->CurScore;
  DropInfo::Instance().score = _deltaScore;
  _blockMgr->CurScore = score;
  CurrentLevelInfo& level = Level();
  level.PreScore = level.CurScore;
  level.CurScore = score;
  // First pass: with a target of 500, a move from 480 to 530 stores 500 as PreBestScore and 530 as
  // CurBestScore. Setting IsPassed here is what lets GameWon answer true in FillBoardSuccess.
  if (!level.IsPassed && score >= level.TargetScore) {
    level.IsFirstBreak = false;
    level.PreBestScore = level.TargetScore;
    level.CurBestScore = score;
    level.IsPassed = true;
    level.IsBreak = true;
  } else if (level.IsPassed && score > level.CurBestScore) {
    level.CurBestScore = score;
    // IsBreak works as a latch: once it is set, later rises still lift CurBestScore but send no
    // second record event.
    if (!level.IsBreak && level.IsFirstBreak) {
      level.IsBreak = true;
      ModeAnalytics::SendRecordBreak(score, level.GameId);
    }
  }
  BoardContext::Get().ScoreUpdated.emit(score);
  int all = GameStatistics::Instance().Query(GameStatistics::Group::ALL_TIME, Kind::SCORE);
  // The all-time score already holds this gain, since SetScore reports it before raising
  // ScoreAction. A gain of 200 that brings it to 6100 gives 2 - 1, so one mark of 3000 was passed.
  int marks = all / 3000 - (all - _deltaScore) / 3000;
  if (marks > 0) Count(Kind::SCORE_3000, marks);
  _blockMgr->OnScoreActionEnd.emit();
}

// Unlike the base version, this adds nothing to the classic clear count or the behaviour scores.
void JigsawChallengeBlockModule::ClearAction(int count, const LineFlags& efx, const LineFlags& efy,
                                             const LineFlags& cubes) {
  ActionPlayClearEffect().emit(count, efx, efy, cubes);
  ActionPlayScoreEffect().emit(_deltaScore);
  DropInfo::Instance().result = count;
}

void JigsawChallengeBlockModule::FillBoardSuccess(BlockSlot* bs, Draggable* drag) {
  // The list must lose the piece first: whether it is now empty decides if a deal is queued.
  RemoveFromSlotList(bs);
  Level().Round.fillSucessCount += 1;
  ActionDragToBoard().emit(drag);
  if (bs && bs->InHolder()) {
    CountHolderOut(BlockSlotHandler::Instance().LastFilledBlockId);
    ShowHolderOpen();
  }
  if (_blockMgr->OnTutorialFillSuccess) _blockMgr->OnTutorialFillSuccess();
  if (_gameOver) return;
  // A won level ends here: no deal follows it and no loss can be found after it.
  if (GameWon()) {
    ProcessSuccess();
    return;
  }
  if (_curSlotList.empty()) {
    unsigned serial = _gameSerial;
    // A restart or an exit before the delay ends changes _gameSerial, so this deal cannot land on
    // another game's board.
    Scheduler::Delay([this, serial] {
      if (serial == _gameSerial && !_gameOver) GenNewBlocks(nullptr);
    });
  }
  bool over = ProcessFailure();
  _blockMgr->OnFillSuccess.emit(over);
}

int JigsawChallengeBlockModule::Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                                     BlockSlot* from) {
  int r = TraditionBlockModule::Fill(blockId, position, modify, isRotated, pd, from);
  // The challenge counts its turned placements in its own record, not in the classic one.
  if (modify && r >= 0 && isRotated && !BoardContext::Get().playingTutorial) Challenge().Storage.RotateUsed += 1;
  return r;
}

void JigsawChallengeBlockModule::ProcessSuccess() {
  // Set first, so a further committed Fill is refused and a queued deal drops out.
  _gameOver = true;
  PlayerLifeCycle::GameEnd();
  GameInfo::Instance().UpdateCurrentScoreRules();
  Level().Round.EndRound(true, static_cast<int>(EGameMode::JigsawChallenge));
  Challenge().HasFailedGame();
  if (_activityPlayer) {
    _activityPlayer->AdvanceActivityProgress();
    // A won piece is kept at once, not only when the game next saves.
    _activityPlayer->SaveStorage();
  }
  ModeAnalytics::SendGameEnd("jigsaw_challenge_win", Level().CurScore, Level().CurBestScore, Level().GameId);
  Count(Kind::GAME_TIMES_OVER);
  EventBus::Call(GameEventDef::OnChallengePassed);
}

bool JigsawChallengeBlockModule::ProcessFailure() {
  // GameWon is asked as well, so a winning board on which nothing more fits is not taken for a
  // loss.
  if (_gameOver || GameWon() || !CheckFailure()) return false;
  Count(Kind::GAME_TIMES_OVER);
  PlayerLifeCycle::GameEnd();
  GameInfo::Instance().UpdateCurrentScoreRules();
  DoChallengeFailedAction();
  return true;
}

void JigsawChallengeBlockModule::DoChallengeFailedAction() {
  _gameOver = true;
  Level().Round.EndRound(false, static_cast<int>(EGameMode::JigsawChallenge));
  // GenNewBlocks sets RoundInGame. While it is negative no game end is reported, but the GameOver
  // event is still raised.
  if (Level().RoundInGame >= 0) {
    ModeAnalytics::SendGameEnd("jigsaw_challenge_fail", Level().CurScore, Level().CurBestScore, Level().GameId);
    Challenge().HasFailedGame();
  }
  EventBus::Call(GameEventDef::GameOver, false);
}

void JigsawChallengeBlockModule::DebugForceFail() {
  if (_gameOver) return;
  // The mark makes the next InnerStartGame treat its board as lost, by way of CheckInitFailure.
  PrefsTool::SetKey(LastChallengeFailedByDebugKey, 1);
  DoChallengeFailedAction();
  GameInfo::Instance().UpdateCurrentScoreRules();
}

}  // namespace tessgrid
