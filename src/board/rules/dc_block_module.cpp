/*
 * Loads a day's record into the board, the slots and the holder, then follows the score towards
 * the target. StartGame and RestartGame both lead to NewDailyChangeGame, which fills the board and
 * slots before it signals them. The attempt ends in UpdateScoreAction when the target is reached
 * or in ProcessFailure when no move is left. Both set the shared _gameOver flag, so whichever
 * comes first decides the result.
 */
#include "board/rules/dc_block_module.h"

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/statistics/game_statistics.h"
#include "core/ui/ui_manager.h"
#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/dc/dc_manager.h"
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
}  // namespace

void DcBlockModule::StartGame(StartGameSource) {
  DcManager* dc = DcManager::Instance();
  // With no manager the null passed on stands for an empty day, and the game still starts.
  NewDailyChangeGame(dc ? dc->GetPlaying() : nullptr);
}

void DcBlockModule::RestartGame(StartGameSource source) {
  DcManager* dc = DcManager::Instance();
  if (!dc || !dc->GetPlaying()) return;
  // The playing day is asked for again after StartDc, so the board is built from whatever record
  // is current by then.
  DCHandler::StartDc(dc->GetPlaying()->Date, source, true);
  NewDailyChangeGame(dc->GetPlaying());
  GameInfo::Instance().EndGameDc();
}

void DcBlockModule::NewDailyChangeGame(const DcGameData* gameData) {
  BeginGame();
  Count(Kind::NEW_ALL_GAME_COUNT);
  PlayerLifeCycle::StartGame(true, static_cast<int>(EGameMode::Dc));
  DcGameData empty;
  // The reference may point at the local empty record, so it must not be kept beyond this call.
  const DcGameData& day = gameData ? *gameData : empty;
  BoardContext::Get().dcTargetScore = day.TargetScore;
  GameSnapshot snapshot = GameDataExtensions::NewGame9();
  GameDataExtensions::WriteData(day.Data, snapshot);
  GameDataExtensions::WriteExtraNumbers(day.Number, snapshot);
  // A resumed day keeps its score but begins with no streak.
  snapshot.Streak = 0;
  snapshot.Score = day.CurrentScore;
  _curSlotList.clear();
  _playCore->Load(snapshot);
  auto& slots = BlockSlotDataManager::Instance();
  // Id 0 marks an empty slot: ids 0, 7, 0 keep the saved piece, while 0, 0, 0 lead to a fresh deal
  // below.
  bool anyPiece = false;
  for (int i = 0; i < 3; ++i) {
    slots.UpdateSlot(i, day.Blocks[i], day.Blocks[i]);
    anyPiece = anyPiece || day.Blocks[i] != 0;
  }
  slots.UpdateHolder(day.Holder, day.Holder, 0);
  BlockDataManager::Instance().UpdateBlockState(false);
  // A day saved after its last dealt piece was placed, before the next deal, has empty slots:
  // it is dealt now, or it could never go on nor end.
  if (anyPiece)
    BlockSlotsManager::InvokeSlotEvent(false);
  else
    GenNewBlocks(nullptr);
  // UpdateScoreAction measures its gain from CurScore, so it must match the loaded score: a day
  // resumed at 120 that reaches 150 then pops 30, not 150.
  _blockMgr->CurScore = _playCore->Score();
  ActionRefreshScore().emit(true);
  GameInfo::Instance().StartDcTime();
  ActionFillHolder().emit(slots.Holder());
  if (GameAdManager* ads = GameAdManager::Instance()) {
    const bool newGame = DcManager::Instance() && DcManager::Instance()->IsNewGame();
    const char* position = newGame ? PositionStartDcInter : PositionDcResume;
    // A fresh day asks for the ad every time, a resumed one only when the test is on.
    if (newGame || GameABTest::IsContinueGameAdTest()) ads->ShowDcInterAd(position, position, position);
  }
  // Emitted last, so listeners find the board, slots, holder and score in place.
  _blockMgr->OnNewGameEnd.emit();
}

void DcBlockModule::UpdateScoreAction(int score) {
  int previous = _blockMgr->CurScore;
  _deltaScore = score - previous;
  _blockMgr->CurScore = score;
  if (DcManager* dc = DcManager::Instance()) dc->RefreshScore(score);
  int target = DcManager::Instance() ? DcManager::Instance()->GetTargetScore() : DcDefine::DefaultTargetScore;
  if (score >= target && !_gameOver) {
    // Once the day is won no later check may open the result a second time.
    _gameOver = true;
    ShowResult();
  }
  // The day pops its points while the move is scored, before its clear is told.
  ActionPlayScoreEffect().emit(_deltaScore);
  _blockMgr->OnScoreActionEnd.emit();
}

void DcBlockModule::ShowResult() {
  if (GameAnalytics::Initialized()) AnalyticsScrShow::ShowScr(ScrNameDcEndingScr, SourceDcMainScr);
  if (UIManager* ui = UIManager::Instance())
    ui->Show(UIType::DcResult, {}, true, UISourceType::Unknown, UIActiveType::Unknown);
}

void DcBlockModule::ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) {
  ActionPlayClearEffect().emit(count, efx, efy, cubes);
  // Tutorial clears play their effect but stay out of the player's clear count.
  if (Tutorial()) return;
  GameInfo::Instance().AddClearCount(count);
}

bool DcBlockModule::CheckDcFailure() {
  // The request is used up as it is read, so one request forces at most one failure.
  if (_isDebugForeceFail) {
    _isDebugForeceFail = false;
    return true;
  }
  return CheckFailure();
}

bool DcBlockModule::ProcessFailure() {
  // The flag is tested first: once the target has been reached, a board without moves no longer
  // counts as a failure.
  if (_gameOver || !CheckDcFailure()) return false;
  _gameOver = true;
  ShowResult();
  Count(Kind::MAIN_MODULE_GAME_END);
  return true;
}

void DcBlockModule::DebugForceFail() {
  _isDebugForeceFail = true;
  ProcessFailure();
}

}  // namespace tessgrid
