/*
 * Runs the classic game over PlayCore and serves as the base of other modes. EnterMode hooks the
 * core's signals, so a score change arrives in UpdateScoreAction, a clear in ClearAction and a
 * deal in FillSlot. StartGame resumes the saved game, or hands over to NewGame when that game is
 * already lost. FillBoardSuccess and PutToHolder shrink _curSlotList, whose emptying brings the
 * next deal and whose remaining pieces CheckFailure tests. Delayed callbacks carry _gameSerial,
 * and _gameOver blocks committed moves until BeginGame.
 */
#include "board/rules/tradition_block_module.h"

#include "analytics/analyze.h"
#include "analytics/growth_analyze.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_generate_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid_handler.h"
#include "board/rules/play_core.h"
#include "core/app/game_manager.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/statistics/game_statistics.h"
#include "core/time/scheduler.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "experiments/game_ab_test.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {

using Kind = GameStatistics::DataKind;
void Count(Kind kind, int n = 1) {
  GameStatistics::Instance().Report(kind, n);
}
bool Tutorial() {
  return BoardContext::Get().playingTutorial;
}

// The holder counters name three families of four turns, and the big square.
void CountHolder(int id, Kind a, Kind b, Kind c, const Kind* square) {
  // Both ends of each range belong to it, so 136 and 139 count for the first family while 140
  // counts for none.
  if (id >= 136 && id <= 139) Count(a);
  if (id >= 145 && id <= 148) Count(b);
  if (id >= 149 && id <= 152) Count(c);
  if (square && id == 115) Count(*square);
}

// The leaderboard hears of the best at the start of every game, resumed or new, so a best that
// never broke a record while signed in still reaches it.
void ReportBest(int best) {
  if (GameManager* gm = GameManager::Instance()) gm->ReportScoreToLeaderBoard(best);
}

}  // namespace

// The signal is a static local, made on first use and shared by callers whichever module is
// active.
sigc::signal<void()>& TraditionBlockModule::ActionCanOnlyMoveToHolder() {
  static sigc::signal<void()> signal;
  return signal;
}

// This has to run before a game starts: a deal reaches the screen through SlotAction and FillSlot,
// and nothing would show the pieces without that hook.
void TraditionBlockModule::EnterMode() {
  _connections.push_back(_playCore->ScoreAction.connect([this](int s) { UpdateScoreAction(s); }));
  _connections.push_back(_playCore->LineClearAction.connect(
      [this](int c, const LineFlags& x, const LineFlags& y, const LineFlags& b) { ClearAction(c, x, y, b); }));
  _connections.push_back(_playCore->SlotAction.connect([this](bool gen) { FillSlot(gen); }));
  _connections.push_back(BoardContext::Get().RotateModeChanged.connect([this](bool on) { OnRotateModeChange(on); }));
}

void TraditionBlockModule::ExitMode() {
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  // Queued deals and re-tests belong to the game that was running.
  ++_gameSerial;
}

// A callback queued under serial 7 finds 8 after this and drops out. Clearing _gameOver matters as
// much, since Fill refuses committed moves while it is set.
void TraditionBlockModule::BeginGame() {
  ++_gameSerial;
  _gameOver = false;
}

void TraditionBlockModule::StartGame(StartGameSource source) {
  BeginGame();
  _playCore->Load(_blockMgr->ClassicSave().Snapshot());
  // This needs the slots that Load has just filled, and it comes before the loss test so that the
  // test sees the restored pieces too.
  DealLostSlots();
  _blockMgr->CurScore = _playCore->Score();
  bool lost = false;
  // Left by DebugForceFail. It is cleared as it is read, so just one start is treated as lost.
  if (PrefsTool::GetKey(LastFailedByDebugKey, 0) == 1) {
    PrefsTool::SetKey(LastFailedByDebugKey, 0);
    lost = true;
  } else {
    // CheckFailure reads _curSlotList and answers false when that is empty, so the list is built
    // for the test and emptied again; DealOrShowSlots builds the one for play.
    RebuildSlotList();
    lost = CheckFailure();
    _curSlotList.clear();
  }
  if (lost) {
    _blockMgr->CurScore = 0;
    NewGame(StartGameSource::MainRecover);
    return;
  }
  // Coming back to a game left for another screen may show an interstitial; a launch does not.
  if (source != StartGameSource::SplashScr && !Tutorial() && GameABTest::IsContinueGameAdTest())
    if (GameAdManager* ads = GameAdManager::Instance())
      ads->ShowTraditionInterAd(PositionGameResume, PositionGameResume, PositionGameResume);
  ActionRefreshScore().emit(true);
  ReportBest(_blockMgr->BestScore());
  DealOrShowSlots(!Tutorial());
  ActionFillHolder().emit(BlockSlotDataManager::Instance().Holder());
  // The answer is dropped on purpose, as a game lost on loading was replaced above. The call
  // matters for the hints CheckFailure raises when parking the last piece is the way on.
  CheckFailure();
  EventBus::Call(GameEventDef::StartGameEnd);
}

void TraditionBlockModule::DealLostSlots() {
  // A reference to the save itself, so the slots and the cleared list written below change what a
  // later resume loads.
  GameSnapshot& saved = _blockMgr->ClassicSave().Snapshot();
  if (saved.LostSlots.empty() || Tutorial()) return;
  // With no piece left the resume deals a whole round anyway.
  bool anyLeft = false;
  for (BlockSlot* s : BlockSlotDataManager::Instance().Slots()) anyLeft = anyLeft || !s->IsEmpty();
  if (anyLeft) {
    // DealSlots raises no slot event, so the screen does not hear of these pieces yet;
    // DealOrShowSlots shows them later in StartGame.
    _playCore->DealSlots(saved.LostSlots);
    // A later resume before the next save finds the same pieces.
    saved.Slots = BlockSlotDataManager::Instance().Snapshot();
  }
  // Cleared also when no piece was left, or the same slots would be dealt again on the next
  // resume.
  saved.LostSlots.clear();
}

// Emits ActionFillZone itself when it deals nothing; after a deal the slot event leads to
// FillSlot, which does it.
void TraditionBlockModule::DealOrShowSlots(bool mayDeal) {
  bool empty = true;
  for (BlockSlot* s : BlockSlotDataManager::Instance().Slots()) empty = empty && s->IsEmpty();
  if (empty && mayDeal) {
    GenNewBlocks(nullptr);
  } else {
    RebuildSlotList();
    ActionFillZone().emit(BlockSlotDataManager::Instance().Slots());
  }
}

// The tail of a start from a loaded snapshot. FillSlot adds the loss test that DealOrShowSlots
// leaves out when it merely shows the pieces, and the closing CheckFailure serves for its hints,
// since its answer is dropped.
void TraditionBlockModule::FinishLoadedGame() {
  DealOrShowSlots(true);
  FillSlot(false);
  ActionFillHolder().emit(BlockSlotDataManager::Instance().Holder());
  _blockMgr->OnNewGameEnd.emit();
  CheckFailure();
}

void TraditionBlockModule::NewGame(StartGameSource source) {
  BeginGame();
  // The classic result's tip tells of pictures unlocked since this game began.
  if (JigsawManager* jigsaw = JigsawManager::Instance()) jigsaw->RecordUnlockedCountWhenTraditionGameStart();
  Count(Kind::NEW_ALL_GAME_COUNT);
  _blockMgr->OnNewGameBegin.emit();
  GameSnapshot snapshot = GameDataExtensions::NewGame9();
  Count(Kind::GAME_TIMES);
  _curSlotList.clear();
  // Taken before play can raise the best, so the snapshot keeps the best score that stood when
  // this game began.
  snapshot.PrevBestScore = _blockMgr->BestScore();
  _blockMgr->SetCreateBestRecord(false);
  _blockMgr->SetAlreadyPlayBestEffect(false);
  _playCore->Load(snapshot);
  GameInfo::Instance().StartGame(10);
  BehaviorScoreManager::Instance().OnBehaviorStartGame();
  if (!Tutorial()) BoardContext::Get().ClassicGameStarted.emit(source);
  GenNewBlocks(nullptr);
  ReportBest(_blockMgr->BestScore());
  ActionFillHolder().emit(BlockSlotDataManager::Instance().Holder());
  // With no best yet, the first points make BestScore non-zero and the next rise would look like a
  // broken record. Marking the effect as already played keeps the first game free of that.
  if (_blockMgr->BestScore() == 0) _blockMgr->SetAlreadyPlayBestEffect(true);
  // Load raises no ScoreAction, so the zero is passed on by hand. If CurScore still holds 500 from
  // the last game, the gain comes out as -500, which passes no 3000 mark.
  UpdateScoreAction(0);
  // The first game of a launch comes without an interstitial, unless the player asked for it.
  if ((source == StartGameSource::RestartBtn || GameStatistics::NewGameCountInThisSession >= 1) && !Tutorial())
    if (GameManager* gm = GameManager::Instance()) gm->ShowInterAd(true);
  // Raised after the interstitial test, so the first game of the session still reads 0 there.
  GameStatistics::NewGameCountInThisSession += 1;
  _blockMgr->OnNewGameEnd.emit();
}

// EndRound comes before GenBlocks, which writes the new pieces into the current round. StartRound
// comes after it, because a deal without a given list raises the core's Round first.
void TraditionBlockModule::GenNewBlocks(const std::vector<int>* initBlocks) {
  BoardContext::Get().CurrentRound().EndRound(true, static_cast<int>(BoardContext::Get().currentMode));
  int type = _playCore->GenBlocks(initBlocks);
  GameInfo::Instance().lastGenType = type;
  BoardContext::Get().CurrentRound().StartRound(_playCore->Round);
  GameInfo::Instance().RoundCount = _playCore->Round;
  EventBus::Call(GameEventDef::EventNewBlock);
}

// Answers the core's slot event. The list has to be rebuilt before ProcessFailure, which would
// otherwise judge the pieces of the previous deal.
void TraditionBlockModule::FillSlot(bool) {
  RebuildSlotList();
  ActionFillZone().emit(BlockSlotDataManager::Instance().Slots());
  ProcessFailure();
}

int TraditionBlockModule::Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                               BlockSlot* from) {
  // A finished game answers -1, the same as no fit, for a committed move. Trial calls still go
  // through to the core.
  if (modify && _gameOver) return -1;
  return _playCore->Fill(blockId, position, modify, isRotated, pd, from);
}

void TraditionBlockModule::FillBoardSuccess(BlockSlot* bs, Draggable* drag) {
  // Done before anything else, because the tests below read from this list whether the round is
  // used up.
  RemoveFromSlotList(bs);
  BoardContext::Get().CurrentRound().fillSucessCount += 1;
  ActionDragToBoard().emit(drag);
  if (bs && bs->InHolder()) {
    // The id comes from the slot handler, which remembers the last piece filled.
    CountHolderOut(BlockSlotHandler::Instance().LastFilledBlockId);
    // The install day's growth counter is the classic game's alone.
    if (IsClassicGame()) Analyze::Get<TraditionAnalyze>().ReportHolderOutTradition(1);
    ShowHolderOpen();
    if (!Tutorial() && IsClassicGame()) BehaviorScoreManager::Instance().OnBehaviorPutOutHolder();
  }
  if (_blockMgr->OnTutorialFillSuccess) _blockMgr->OnTutorialFillSuccess();
  if (_gameOver) return;
  if (_curSlotList.empty() && !Tutorial()) {
    unsigned serial = _gameSerial;
    // The deal waits for the scheduler, while PutToHolder deals at once. Until it arrives the list
    // is empty, so ProcessFailure below finds no loss.
    Scheduler::Delay([this, serial] {
      if (serial == _gameSerial && !_gameOver) GenNewBlocks(nullptr);
    });
  }
  if (Tutorial()) return;
  bool over = ProcessFailure();
  _blockMgr->OnFillSuccess.emit(over);
}

// HOLDER_OUT counts for any piece, the family counters just for matching ids. The null square
// means that 115 has no counter of its own on the way out.
void TraditionBlockModule::CountHolderOut(int placedId) {
  CountHolder(placedId, Kind::HOLDER_OUT_136_139, Kind::HOLDER_OUT_145_148, Kind::HOLDER_OUT_149_152, nullptr);
  Count(Kind::HOLDER_OUT);
}

void TraditionBlockModule::ShowHolderOpen() {
  ActionProcessHolderState().emit(false);
  ActionRefreshHolderTitle().emit();
}

// Reads the piece from the holder, so it has to run after the piece was parked there.
void TraditionBlockModule::CountHolderIn() {
  static const Kind square = Kind::HOLDER_IN_115;
  CountHolder(BlockSlotDataManager::Instance().GetHolderBlock(), Kind::HOLDER_IN_136_139, Kind::HOLDER_IN_145_148,
              Kind::HOLDER_IN_149_152, &square);
}

bool TraditionBlockModule::PutToHolder(BlockSlot* bs, Draggable* drag) {
  // Parking the last piece empties the list and so brings the deal below; CheckFailure counts on
  // this when it lets a lone piece go on.
  RemoveFromSlotList(bs);
  HolderManager::Instance().UseOneKey();
  _blockMgr->OnPutHolder.emit(bs);
  ActionDragToHolder().emit(drag);
  if (Tutorial()) return true;
  if (IsClassicGame()) BehaviorScoreManager::Instance().OnBehaviorPutInHolder();
  if (_curSlotList.empty() && !_gameOver) GenNewBlocks(nullptr);
  CountHolderIn();
  return true;
}

void TraditionBlockModule::UpdateScoreAction(int score) {
  // Worked out before CurScore is overwritten, and kept because ClearAction shows it as the score
  // pop.
  _deltaScore = score - _blockMgr->CurScore;
  _blockMgr->CurScore = score;
  if (_blockMgr->BestScore() < _blockMgr->CurScore) {
    if (!Tutorial()) {
      GameInfo::Instance().NewRecord = true;
      // Read before SetBestScore below: a best of 0 means there was no record to break. With a
      // best of 900, a move from 880 to 910 sets the flag.
      if (_blockMgr->BestScore() != 0 && !_blockMgr->AlreadyPlayBestEffect()) _blockMgr->SetCreateBestRecord(true);
    }
    _blockMgr->SetBestScore(_blockMgr->CurScore);
    if (BoardContext::Get().currentMode == EGameMode::Tradition) BoardContext::Get().ClassicBestRaised.emit();
  }
  _blockMgr->OnScoreAdded.emit(_deltaScore);
  if (_blockMgr->CreateBestRecord() && !_blockMgr->AlreadyPlayBestEffect()) {
    Count(Kind::RECORD);
    GameInfo::Instance().BreakRecord();
    BoardContext::Get().ClassicRecordBroken.emit(_blockMgr->BestScore());
  }
  if (Tutorial()) return;
  BoardContext::Get().ScoreUpdated.emit(score);
  int all = GameStatistics::Instance().Query(GameStatistics::Group::ALL_TIME, Kind::SCORE);
  // SetScore reports a gain before it raises ScoreAction, so the all-time score includes it. A
  // gain of 400 that brings it to 9100 gives 3 - 2 = 1 mark; a gain that stays between two marks
  // gives 0.
  int marks = all / 3000 - (all - _deltaScore) / 3000;
  if (marks > 0) Count(Kind::SCORE_3000, marks);
  _blockMgr->OnScoreActionEnd.emit();
}

void TraditionBlockModule::ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) {
  // In a tutorial the effects still play, but the clear is kept out of the player's records and
  // behaviour scores.
  ActionPlayClearEffect().emit(count, efx, efy, cubes);
  ActionPlayScoreEffect().emit(_deltaScore);
  if (Tutorial()) return;
  GameInfo::Instance().AddClearCount(count);
  BehaviorScoreManager::Instance().OnBehaviorClear();
  BehaviorScoreManager::Instance().OnBehaviorCombo(count);
}

// Answers without ending the game, which is why the start paths can call it as a test. An empty
// list is no loss, since a deal is due then.
bool TraditionBlockModule::CheckFailure() {
  if (Tutorial() || _curSlotList.empty()) return false;
  auto& handler = BlockSlotHandler::Instance();
  for (BlockSlot* s : _curSlotList)
    if (handler.SlotCanFillBoard(s)) return false;
  // Without a holder a lone piece that fits nowhere cannot be parked: the game is over.
  if (!BoardContext::Get().HasHolder()) return true;
  if (handler.IsHolderCanFill()) return false;
  // Parking helps with one piece left, as it empties the list and brings new pieces. With two that
  // fit nowhere, parking one leaves the other stuck and no deal comes, so the game is lost.
  if (BlockSlotDataManager::Instance().IsHolderEmpty() && _curSlotList.size() == 1) {
    // The player can still park the last piece, which brings a new deal.
    ActionCanOnlyMoveToHolder().emit();
    ActionStartDragToHolderTutorial().emit(true);
    return false;
  }
  return true;
}

// A loss found during play may first become a revival offer; the game then stays open and the
// answer is false. When the player declines, the call returns with fromRevival true, which skips
// the offer and ends the game.
bool TraditionBlockModule::InnerProcessFailure(bool fromRevival) {
  if (_gameOver || !CheckFailure()) return false;
  if (!fromRevival && ProcessNewUserRevival()) return false;
  // The game's best reaches the leaderboard now, not at the next pause.
  PlayerLifeCycle::GameEnd();
  DoFailedAction(fromRevival);
  GameInfo::Instance().UpdateCurrentScoreRules();
  return true;
}

bool TraditionBlockModule::ProcessNewUserRevival() {
  if (!GameABTest::IsNewPlayerRevival() || Env::Flag(Const::NewUserRevivalFlag)) return false;
  const GameInfo& info = GameInfo::Instance();
  // The offer is for the first counted game, and a score equal to the limit is already too high.
  if (info.NewGameCount != 1 || info.score >= REVIVAL_SCORE_LIMIT) return false;
  // Marked before the offer appears, so a second loss does not bring it again.
  Env::Mark(Const::NewUserRevivalFlag);
  EventBus::Call(GameEventDef::NewUserRevivalDialog);
  unsigned serial = _gameSerial;
  Scheduler::Delay(REVIVAL_OFFER_DELAY, [this, serial] {
    // The wait and the dialog can both outlast the game, so the serial is compared here and once
    // more in each answer.
    if (serial != _gameSerial || !ShowRevivalOffer) return;
    Analyze::Get<ScrRevive>().Show(_blockMgr->CurScore);
    ShowRevivalOffer(
        [this, serial] {
          if (serial != _gameSerial) return;
          Analyze::Get<ScrRevive>().ClickClose(_blockMgr->CurScore);
          InnerProcessFailure(true);
        },
        [this, serial] {
          if (serial != _gameSerial) return;
          Analyze::Get<ScrRevive>().ClickRevive(_blockMgr->CurScore);
          EventBus::Call(GameEventDef::NewUserRevivalYes);
          GenerateNewUserRevivalBlocks();
        });
  });
  return true;
}

void TraditionBlockModule::GenerateNewUserRevivalBlocks() {
  // The holder is emptied and shown empty before the deal, so a loss test after it finds a free
  // holder.
  BlockSlotDataManager::Instance().UpdateHolder(0, 0, 0);
  ActionFillHolder().emit(BlockSlotDataManager::Instance().Holder());
  const std::vector<int> pieces(3, REVIVAL_PIECE);
  // A given list is dealt as it stands and does not raise the core's round count.
  GenNewBlocks(&pieces);
}

// _gameOver is set first, so a committed move is refused from here on. The GameOver event goes out
// last, when the round, the score and the behaviour data are already recorded for its listeners.
void TraditionBlockModule::DoFailedAction(bool fromRevival) {
  _gameOver = true;
  BoardContext::Get().CurrentRound().EndRound(false, static_cast<int>(BoardContext::Get().currentMode));
  GameInfo::Instance().leftSlotCount = static_cast<int>(_curSlotList.size());
  BehaviorScoreManager::Instance().UpdateTraditionalGameData(_blockMgr->CurScore, _playCore->Round);
  GameInfo::Instance().EndGame(_blockMgr->CurScore, _blockMgr->BestScore(), false);
  EventBus::Call(GameEventDef::GameOver, fromRevival);
}

// With turning switched off, a piece may have lost its last fit without a placement, so the loss
// test is run again. Switching it on needs no test. The serial keeps the delayed call from judging
// another game.
void TraditionBlockModule::OnRotateModeChange(bool on) {
  if (on) return;
  unsigned serial = _gameSerial;
  Scheduler::Delay([this, serial] {
    if (serial == _gameSerial) ProcessFailure();
  });
}

void TraditionBlockModule::DebugForceFail() {
  if (_gameOver) return;
  // The saved board may still have moves left, so the mark tells the next StartGame to begin a new
  // game and not resume it.
  PrefsTool::SetKey(LastFailedByDebugKey, 1);
  DoFailedAction(false);
}

void TraditionBlockModule::NewTutorialGame(const std::vector<int>& blocks, int targetIndex, IntVector2 targetPosition,
                                           const BoolGrid& data, bool) {
  BeginGame();
  _curSlotList.clear();
  _playCore->Load(GameDataExtensions::NewGame9());
  // The guide's cells go in after Load, which fills the grid from the new game's snapshot and
  // would overwrite them.
  GameGridHandler::Instance().SetGridData(data, nullptr);
  BlockSlotHandler::Instance().SetGuideMode(&blocks, targetIndex, targetPosition);
  ActionFillHolder().emit(BlockSlotDataManager::Instance().Holder());
  // Brings CurScore to 0 as well, since Load does not raise ScoreAction.
  UpdateScoreAction(0);
  ActionRefreshHolderTitle().emit();
  // Load has already broadcast the board it loaded, so another broadcast is needed to show the
  // guide's cells.
  GameGridHandler::Instance().BroadcastGridAction();
}

void TraditionBlockModule::MakeChessForGuide(const std::vector<int>& blocks, const BoolGrid& data, bool freshSlots) {
  // Without fresh slots the call changes nothing at all: board, score and serial stay as they are.
  if (!freshSlots) return;
  BeginGame();
  GameSnapshot snapshot = GameDataExtensions::NewGame9();
  // The running score is carried over, because Load would otherwise replace it with the new
  // snapshot's.
  snapshot.Score = _playCore->Score();
  _playCore->Load(snapshot);
  GameGridHandler::Instance().SetGridData(data, nullptr);
  auto& slots = BlockSlotDataManager::Instance();
  // The first three ids go to the slots and a fourth to the holder; missing ones become 0. Two
  // ids, for example, leave the third slot and the holder empty.
  for (std::size_t i = 0; i < 3; ++i) slots.UpdateSlot(static_cast<int>(i), i < blocks.size() ? blocks[i] : 0);
  int holder = blocks.size() > 3 ? blocks[3] : 0;
  slots.UpdateHolder(holder, holder, 0);
  // UpdateSlot alone does not rebuild the slot list; this event does so through FillSlot.
  BlockSlotsManager::InvokeSlotEvent(false);
  ActionRefreshHolderTitle().emit();
  GameGridHandler::Instance().BroadcastGridAction();
}

}  // namespace tessgrid
