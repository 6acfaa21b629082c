/*
 * Runs one challenge from its start to a win or a loss. A start binds the running activity's
 * player, picks the challenge and loads its board; after that, each successful placement tests the
 * win, then schedules a deal if the slots are used up, then tests the loss. Collected items arrive
 * by a separate path, the paid-items signal, and are kept in the player, not here. Both endings
 * set _gameOver before anything else, and that flag stops further modifying fills, a waiting deal
 * and a second ending.
 */
#include "modes/activity/collection/collection_block_module.h"

#include "board/dealing/block_generate_manager.h"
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
#include "data/save/game_info.h"
#include "engine/log.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/collection/collection_analytics.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
using Kind = GameStatistics::DataKind;
void Count(Kind kind) {
  GameStatistics::Instance().Report(kind, 1);
}
// Other kinds weigh nothing, so a mixed payment can be passed through whole. One elementary and
// two advanced elements add 1 + 3 + 3 = 7.
int ItemsOf(int kind) {
  switch (kind) {
    case BlockItemRewardManager::ElementaryItem: return CollectionActivityDefine::ElementaryRewardCount;
    case BlockItemRewardManager::IntermediateItem: return CollectionActivityDefine::IntermediateRewardCount;
    case BlockItemRewardManager::AdvancedItem: return CollectionActivityDefine::AdvancedRewardCount;
    default: return 0;
  }
}
}  // namespace

void CollectionBlockModule::EnterMode() {
  TraditionBlockModule::EnterMode();
  // Elements are counted the moment a clear takes them off the board, inside the move, so the
  // win test after the placement sees them.
  _connections.push_back(BlockItemRewardManager::OnItemsPaid().connect([this](const std::vector<PaidItem>& paid) {
    // The signal belongs to the reward manager, not to this mode, so payments under another mode
    // or with no player bound are dropped.
    if (BoardContext::Get().currentMode != EGameMode::Collection || !_activityPlayer) return;
    for (const PaidItem& item : paid) _activityPlayer->IncreaseItemCollectedInCurrentChallenge(ItemsOf(item.kind));
  }));
}

void CollectionBlockModule::ExitMode() {
  TraditionBlockModule::ExitMode();
}

// The player is looked up at each start. A null result is stored too, and CheckWin then answers
// false.
bool CollectionBlockModule::SetActivityInfo() {
  _activityPlayer = CollectionActivityManager::Player();
  return _activityPlayer != nullptr;
}

void CollectionBlockModule::InnerStartGame(StartGameSource source) {
  BeginGame();
  _won = false;
  if (!SetActivityInfo()) {
    log::Error("[Activity]:a collection challenge starts with no activity running");
    return;
  }
  if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowCollectionInterAd(START_INTER, START_INTER, START_INTER);
  const CollectionChallengeLevelConfig& row = _activityPlayer->GetCurrentChallengeLevelConfig();
  // RestartBtn is the one source that keeps a drawn challenge. Id 5 still keeps its place in the
  // sequence, while a start from id 6 draws again.
  if (source != StartGameSource::RestartBtn && row.id > CollectionActivityDefine::MaxSequentialChallengeID)
    _activityPlayer->AdvanceChallengeRandomly();
  // The configuration is read again because the draw may just have changed the current challenge;
  // row was taken before it.
  BlockGenerateManager::Instance().collectionBehaviorLevel =
      _activityPlayer->GetCurrentChallengeLevelConfig().BehaviorGenerateLevel;
  _curSlotList.clear();
  _playCore->Load(_activityPlayer->GetSnapshotOfCurrentChallenge());
  _blockMgr->CurScore = 0;
  _activityPlayer->OnActivityGameStart();
  CollectionAnalytics::SendNewGameStart(*_activityPlayer, source);
  FinishLoadedGame();
}

int CollectionBlockModule::Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                                BlockSlot* from) {
  // Only a modifying fill is refused after the end, with -1 and the board untouched; a call with
  // modify false still reaches the core.
  if (modify && _gameOver) return -1;
  return _playCore->Fill(blockId, position, modify, isRotated, pd, from);
}

// The difference must be taken before the score is overwritten: going from 120 to 150 leaves 30.
// The signal comes last, so its listeners see both new values.
void CollectionBlockModule::UpdateScoreAction(int score) {
  _deltaScore = score - _blockMgr->CurScore;
  _blockMgr->CurScore = score;
  _blockMgr->OnScoreActionEnd.emit();
}

void CollectionBlockModule::ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) {
  ActionPlayClearEffect().emit(count, efx, efy, cubes);
  DropInfo::Instance().result = count;
}

void CollectionBlockModule::FillBoardSuccess(BlockSlot* bs, Draggable* drag) {
  // The used slot must leave the list first, because the test for a new deal below looks for an
  // empty list.
  RemoveFromSlotList(bs);
  ActionDragToBoard().emit(drag);
  if (bs && bs->InHolder()) {
    CountHolderOut(BlockSlotHandler::Instance().LastFilledBlockId);
    ShowHolderOpen();
  }
  if (_blockMgr->OnTutorialFillSuccess) _blockMgr->OnTutorialFillSuccess();
  DropInfo::Instance().EndDrag(BoardContext::Get().CurrentRound());
  if (_gameOver) return;
  BoardContext::Get().CurrentRound().fillSucessCount += 1;
  // The win is tested before anything is dealt: a won challenge is followed by nothing.
  if (CheckWin()) {
    ProcessSuccess();
    return;
  }
  if (_curSlotList.empty()) {
    // The deal runs later, when this game may be over or another begun. The remembered serial
    // keeps it from dealing into a game it does not belong to.
    unsigned serial = _gameSerial;
    Scheduler::Delay([this, serial] {
      if (serial == _gameSerial && !_gameOver) GenNewBlocks(nullptr);
    });
  }
  ProcessFailure();
}

// Reaching or passing the target wins, since one element can overshoot: at 19 of 20, an advanced
// one gives 22.
bool CollectionBlockModule::CheckWin() {
  return _activityPlayer && _activityPlayer->GetItemCollectedInCurrentChallenge() >=
                                _activityPlayer->GetCurrentChallengeLevelConfig().TargetCount;
}

// Relies on CheckWin having found a player, so it has no null test. The event goes out last, when
// the player has already recorded the success.
void CollectionBlockModule::ProcessSuccess() {
  _gameOver = true;
  _won = true;
  PlayerLifeCycle::GameEnd();
  GameInfo::Instance().UpdateCurrentScoreRules();
  Count(Kind::GAME_TIMES_OVER);
  Count(Kind::ACTIVITY_GAME_TIMES_OVER);
  _activityPlayer->GetRoundInfo().EndRound(false, static_cast<int>(EGameMode::Collection));
  _activityPlayer->OnCollectionChallengeSuccess();
  CollectionAnalytics::SendGameEnd(*_activityPlayer, "activity_win", _blockMgr->CurScore);
  EventBus::Call(GameEventDef::CollectionChallengeFinished);
}

// True means that this very call ended the game; once it is over, further calls return false and
// report nothing twice.
bool CollectionBlockModule::ProcessFailure() {
  if (_gameOver || !CheckFailure()) return false;
  DoFailedAction();
  return true;
}

// Has no guard of its own against a second ending, so callers test _gameOver first. It also works
// without a player, skipping just the round record and the analytics.
void CollectionBlockModule::DoFailedAction() {
  _gameOver = true;
  Count(Kind::GAME_TIMES_OVER);
  Count(Kind::ACTIVITY_GAME_TIMES_OVER);
  PlayerLifeCycle::GameEnd();
  GameInfo::Instance().UpdateCurrentScoreRules();
  if (_activityPlayer) {
    _activityPlayer->GetRoundInfo().EndRound(false, static_cast<int>(EGameMode::Collection));
    CollectionAnalytics::SendGameEnd(*_activityPlayer, "activity_fail", _blockMgr->CurScore);
  }
  EventBus::Call(GameEventDef::GameOver, false);
}

void CollectionBlockModule::DebugForceFail() {
  if (_gameOver) return;
  DoFailedAction();
}

}  // namespace tessgrid
