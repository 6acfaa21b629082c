/*
 * Fills the analytics hooks with functions that read the board and the running mode, and routes
 * the game's events to the analytics senders. The facts are lambdas without captures that look up
 * their source at each call, so a mode's manager may be absent and a fallback such as 0, -1 or an
 * empty id goes out instead. Many of them switch on the current mode, because the modes keep their
 * scores, times and ids in different records. StartGrowthAnalytics initialises the two growth
 * counters; ConnectAnalytics then installs the hooks, the save step and the signal handlers that
 * feed those counters.
 */
#include "core/app/analytics_wiring.h"

#include <utility>

#include "analytics/analytics_hooks.h"
#include "analytics/analytics_senders.h"
#include "analytics/growth_analyze.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "core/app/game_manager.h"
#include "core/env/env.h"
#include "core/ui/ui_data_storage.h"
#include "data/save/game_info.h"
#include "data/save/save_hooks.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "screens/screens_hooks.h"

namespace tessgrid {
namespace {

// The IQ mode has no level number here, so levelId reports this constant for each IQ game.
constexpr const char* IQ_LEVEL_ID = "101";

// Without a game manager the mode is None, which sends the switches below to their default branch.
EGameMode Mode() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->CurMode() : EGameMode::None;
}

// Points into the manager's live storage, so callers test for null and read at once rather than
// keep the pointer.
const IqGameStorage* Iq() {
  IqGameManager* iq = IqGameManager::Instance();
  return iq ? &iq->Storage : nullptr;
}

const CurrentLevelInfo* ChallengeLevel() {
  ChallengeGameManager* c = ChallengeGameManager::Instance();
  return c ? &c->Storage.CurrentLevelInfo : nullptr;
}

// The running activities' players; none while no such activity runs.
const JigsawChallengeActivityPlayer* ChallengePlayer() {
  ActivityManager* a = ActivityManager::Instance();
  return a ? a->GetCurrentJigsawChallengePlayer() : nullptr;
}
const CollectionActivityPlayer* CollectionPlayer() {
  ActivityManager* a = ActivityManager::Instance();
  return a ? a->GetCurrentCollectionActivityPlayer() : nullptr;
}

// The cast truncates instead of rounding: 12.3456 seconds become 12345.
int Ms(float seconds) {
  return static_cast<int>(seconds * 1000.0f);
}

// The classic difficulty fields of a new game: the level, the temporary level standing in for
// it, and the level rule in force.
std::string ClassicLevelId() {
  // The temporary level is tested before level control, so it wins when both apply. With real
  // level 5 and temporary level 8 this gives "5", while controlLevelId gives "8".
  BehaviorScoreManager& b = BehaviorScoreManager::Instance();
  if (b.IsUsingTempLevel()) return std::to_string(b.GetRealLevelWhenUsingTempLevel());
  if (b.IsUnderLevelControl()) return std::to_string(b.GetLevelBeforeLevelControl());
  return std::to_string(b.GetLevel());
}

// Plain assignments replace the earlier functions, so running this again is harmless.
void ConnectGameFacts() {
  AnalyticsHooks& a = AnalyticsHooks::Get();
  a.gameId = []() -> std::string {
    switch (Mode()) {
      case EGameMode::Dc: return Env::DcGameId();
      case EGameMode::Iq: return Iq() ? Iq()->GameId : std::string();
      case EGameMode::JigsawChallenge: return ChallengeLevel() ? ChallengeLevel()->GameId : std::string();
      case EGameMode::Collection: {
        CollectionActivityPlayer* player = CollectionActivityManager::Player();
        return player ? player->GetGameID() : std::string();
      }
      default: return GameInfo::Instance().gameId;
    }
  };
  a.isPlayingTutorial = [] { return BoardContext::Get().playingTutorial; };
  a.isTraditionMode = [] { return Mode() == EGameMode::Tradition; };

  AnalyticsHooks::Game& g = a.game;
  g.mode = [] { return static_cast<int>(Mode()); };
  g.endScore = []() -> double {
    const int score = BlockManager::Instance().CurScore;
    switch (Mode()) {
      case EGameMode::Tradition:
      case EGameMode::JigsawChallenge: return score;
      case EGameMode::Iq: return Iq() ? Iq()->IqScore : -1;
      // The Daily Challenge reports the share of its target that was reached: 150 of 200 gives
      // 0.75, and 200 or more gives 1. A target of zero or less, which includes a missing manager,
      // also gives 1 and keeps the division from having a zero divisor.
      case EGameMode::Dc: {
        DcManager* dc = DcManager::Instance();
        const int target = dc ? dc->GetTargetScore() : 0;
        if (target <= 0 || score > target) return 1;
        return static_cast<double>(score) / target;
      }
      default: return -1;
    }
  };
  // Differs from breakBest below: the classic best comes from the saved record rather than from
  // BlockManager, and the Daily Challenge reports that classic record where breakBest gives 0.
  g.endBest = [] {
    switch (Mode()) {
      case EGameMode::Tradition:
      case EGameMode::Dc: return GameInfo::Instance().bestScore;
      case EGameMode::Iq: return Iq() ? Iq()->BestIqScore : 0;
      case EGameMode::JigsawChallenge: return ChallengeLevel() ? ChallengeLevel()->CurBestScore : 0;
      default: return 0;
    }
  };
  g.endCostTimeMs = [] {
    switch (Mode()) {
      case EGameMode::Tradition: return Ms(GameInfo::Instance().GameTime);
      case EGameMode::Iq: return Iq() ? Ms(Iq()->GameTime) : 0;
      case EGameMode::Dc: return Ms(GameInfo::Instance().GameTimeDC);
      case EGameMode::JigsawChallenge: {
        // A timed level counts the time it took, an untimed one its whole seconds.
        const CurrentLevelInfo* level = ChallengeLevel();
        if (!level) return 0;
        // With a limit of 60 and 12.5 seconds left, this gives 47500.
        if (level->TimeLimit > 0) return Ms(static_cast<float>(level->TimeLimit) - level->TimeLeft);
        // The cast comes before the multiplication, so a fraction of a second is dropped: 47.9
        // gives 47000.
        return static_cast<int>(level->CostTime) * 1000;
      }
      default: return 0;
    }
  };
  // An IQ game whose manager is missing falls through to the board's score, unlike endScore, which
  // gives -1.
  g.roundScore = []() -> double {
    if (Mode() == EGameMode::Iq && Iq()) return Iq()->IqScore;
    return BlockManager::Instance().CurScore;
  };
  g.breakBest = [] {
    switch (Mode()) {
      case EGameMode::Iq: return Iq() ? Iq()->BestIqScore : 0;
      case EGameMode::JigsawChallenge: return ChallengeLevel() ? ChallengeLevel()->CurBestScore : 0;
      case EGameMode::Tradition: return BlockManager::Instance().BestScore();
      default: return 0;
    }
  };
  // Empty slots are skipped, so a position in the list is not a slot index: blocks 12 and 7 around
  // an empty slot give {12, 7}. The holder's block is reported apart, by holderBlockId.
  g.slotBlockIds = [] {
    std::vector<int> ids;
    for (BlockSlot* slot : BlockSlotDataManager::Instance().Slots())
      if (slot && !slot->IsEmpty()) ids.push_back(slot->BlockId());
    return ids;
  };
  g.holderBlockId = [] { return BlockSlotDataManager::Instance().GetHolderBlock(); };
  g.lastGenType = [] { return GameInfo::Instance().lastGenType; };
  g.fillRate = [] { return GameGridDataManager::Instance().FillRate(); };
  g.levelId = []() -> std::string {
    switch (Mode()) {
      case EGameMode::Dc: return std::to_string(DcManager::DayOfYear(DcManager::CurrentDcDate()));
      case EGameMode::Iq: return IQ_LEVEL_ID;
      case EGameMode::JigsawChallenge:
        if (const JigsawChallengeActivityPlayer* p = ChallengePlayer())
          return std::to_string(p->GetCurrentChallengeID());
        return "0";
      case EGameMode::Collection:
        // The count is tested first, so the current level's config is read only when the player
        // has challenges.
        if (const CollectionActivityPlayer* p = CollectionPlayer(); p && p->GetChallengeCount() > 0)
          return std::to_string(p->GetCurrentChallengeLevelConfig().id);
        return "0";
      default: return ClassicLevelId();
    }
  };
  // The level index counts from zero and is reported from one: activity 7 at index 0 gives
  // "puzzle_challenge_7_1". Other modes, and an activity without a player, end at "void".
  g.activityId = []() -> std::string {
    switch (Mode()) {
      case EGameMode::JigsawChallenge:
        if (const JigsawChallengeActivityPlayer* p = ChallengePlayer())
          return fmt::format("puzzle_challenge_{}_{}", p->ActivityId, p->GetCurrentLevelIndex() + 1);
        break;
      case EGameMode::Collection:
        if (const CollectionActivityPlayer* p = CollectionPlayer()) return p->GetActivityID();
        break;
      default: break;
    }
    return "void";
  };
  // Names the temporary level actually in play, as levelId then carries the real one; "-1" means
  // that none stands in.
  g.controlLevelId = []() -> std::string {
    BehaviorScoreManager& b = BehaviorScoreManager::Instance();
    if (Mode() == EGameMode::Tradition && b.IsUsingTempLevel()) return std::to_string(b.GetLevel());
    return "-1";
  };
  g.levelRulesId = []() -> std::string {
    if (Mode() != EGameMode::Tradition) return "0";
    return std::to_string(BehaviorScoreManager::Instance().GetLevelRulesId());
  };
  // Read whatever mode is running; -1 tells a locked IQ mode from an unlocked one with a best of
  // 0.
  g.bestIq = [] {
    IqGameManager* iq = IqGameManager::Instance();
    return iq && iq->IsUnlocked() ? iq->Storage.BestIqScore : -1;
  };
  g.classicBest = [] { return BlockManager::Instance().BestScore(); };
  g.jigsawUnlocked = [] { return JigsawManager::Instance() ? JigsawManager::Instance()->GetUnlockCount() : 0; };
  g.jigsawFinished = [] { return JigsawManager::Instance() ? JigsawManager::Instance()->GetFinishCount() : 0; };
}

}  // namespace

// Start-up calls this before ConnectAnalytics, so both counters are initialised before the signals
// report into them.
void StartGrowthAnalytics() {
  Analyze::Get<GlobalAnalyze>().Init();
  Analyze::Get<TraditionAnalyze>().Init();
}

void ConnectAnalytics(GameManager& gm) {
  ConnectGameFacts();

  // The records report their ends.
  SaveHooks::sendGameEnd = [](bool restart) { AnalyticsCore::SendGameEnd(restart ? "restart_btn" : "main_scr"); };
  SaveHooks::sendRoundEnd = [](const RoundInfo& round) { AnalyticsCore::SendRoundEnd(round); };
  SaveHooks::sendTrophy = [](int month, int today, int total) { AnalyticsDc::GetTrophy(month, today, total); };
  ScreensHooks::sendGameEnd = [](const std::string& source) { AnalyticsCore::SendGameEnd(source); };
  // Registered on the manager passed in, so it stays above the once-only guard and runs for each
  // manager.
  gm.RegisterSave(SaveStep::Analytics, [] { Analyze::Get<GlobalAnalyze>().SaveStorage(); });

  // The signals live as long as the process: connected once.
  static bool connected = false;
  // exchange returns the old value while setting the flag: the first call sees false and goes on,
  // later calls leave here. Connecting twice would count each event twice.
  if (std::exchange(connected, true)) return;
  PushDialogActions::PushesClosedForGood.connect([](int dayDiff) { AnalyticsDlgShow::ClosePushForGood(dayDiff); });

  // The classic rules: a new game, a broken record, and the milestones of the install day.
  BoardContext& board = BoardContext::Get();
  board.ClassicGameStarted.connect([](StartGameSource source) {
    Analyze::Get<TraditionAnalyze>().ReportGameTimeTradition(1);
    AnalyticsCore::SendNewGameStart(static_cast<int>(source), "classic");
  });
  board.ClassicRecordBroken.connect([](int best) {
    // Looked up when the signal fires, not captured from gm, because the handler is connected once
    // and could outlive that manager.
    if (GameManager* m = GameManager::Instance()) m->ReportScoreToLeaderBoard(best);
    AnalyticsCore::BreakRecord();
  });
  board.ScoreUpdated.connect([](int score) { Analyze::Get<GlobalAnalyze>().OnScoreUpdate(score); });
  // The two tests are independent: 2 groups count as a crush only, 3 count as both a crush and a
  // combo, and 0 counts as neither.
  board.GroupsCleared.connect([](int groups) {
    if (groups >= 1) Analyze::Get<TraditionAnalyze>().ReportCrushTradition(1);
    if (groups >= 3) Analyze::Get<TraditionAnalyze>().ReportComboTradition(1);
  });
  BlockManager::Instance().OnScoreAdded.connect([](int points) {
    if (points > 0) Analyze::Get<TraditionAnalyze>().ReportScoreWithGameTimeTradition(points);
  });
}

}  // namespace tessgrid
