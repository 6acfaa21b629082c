/*
 * Plays the collection activity on the shared test board and checks its rules from entry to win,
 * restart and draw. SetUp registers the block module, reward handler and player type, starts the
 * activity manager and gives it the shipped activity; Enter then passes the resulting player to
 * the game module. Moves go through the board fixture's Lay, Deal and Drop, while wins and losses
 * are counted from bus events. The player belongs to the manager, so the mode must be left before
 * the manager is destroyed.
 */
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "engine/files.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/activity_switch_filter.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/activity/collection/collection_block_module.h"
#include "modes/activity/collection/collection_reward_handler.h"
#include "modes/activity/collection/game_module_collection.h"

namespace tessgrid {
namespace {

// The shipped pack's activity, entered on the shared board.
class CollectionRulesTest : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The clock is set before the activity's window is worked out, since that window is laid
    // around the current local time.
    SetLocal(2027, 3, 5, 12);
    auto& mgr = BlockManager::Instance();
    // The block and reward managers are singletons that outlive a test, so the module and the
    // handler are registered only when they are missing.
    if (!mgr.GetCurMode(EGameMode::Collection))
      mgr.RegisterMode(EGameMode::Collection, std::make_unique<CollectionBlockModule>());
    auto& items = BlockItemRewardManager::Instance();
    if (!items.HandlerOf(EGameMode::Collection))
      items.Register(EGameMode::Collection, std::make_unique<CollectionRewardHandler>());
    ActivityManager::RegisterPlayerType(EActivityType::Collection,
                                        [] { return std::make_unique<CollectionActivityPlayer>(); });
    ActivityManager::Create().InitAfterAbTest();
    ActivitySwitch s;
    s.Id = 201;
    s.Type = static_cast<int>(EActivityType::Collection);
    // 86400000 ms is one day, so the activity began a day ago and ends a day from now.
    s.StartTime = ActivitySwitchFilter::LocalNowMs() - 86400000;
    s.EndTime = ActivitySwitchFilter::LocalNowMs() + 86400000;
    s.LocalRes = true;
    ActivityManager::Instance()->TryToSetActivityPlayer(s);
    player = CollectionActivityManager::Player();
    ASSERT_TRUE(player);
    // Events are the only source of these counts, so a win reported twice shows up as 2.
    EventBus::Register(this, GameEventDef::CollectionChallengeFinished, [this](const std::any&) { ++wins; });
    EventBus::Register(this, GameEventDef::GameOver, [this](const std::any&) { ++losses; });
  }
  void TearDown() override {
    // The module was handed a raw pointer to the player, so it leaves its mode while the manager
    // still keeps that player alive.
    if (BoardContext::Get().currentMode == EGameMode::Collection) module.ExitMode();
    ActivityManager::Destroy();
    ActivityManager::RegisterPlayerType(EActivityType::Collection, nullptr);
    BoardContext::Get().currentMode = EGameMode::Tradition;
    BoardTest::TearDown();
  }
  void Enter(StartGameSource source = StartGameSource::CollectionActivityScr) {
    module.EnterMode(StartCollectionArg{player, static_cast<int>(source)});
  }
  CollectionRewardHandler& Handler() {
    return *static_cast<CollectionRewardHandler*>(BlockItemRewardManager::Instance().HandlerOf(EGameMode::Collection));
  }
  // Counts the elements of all three kinds, numbered 5 to 7, on the board.
  int Elements() {
    int n = 0;
    for (int k = 5; k <= 7; ++k) n += CollectionRewardHandler::GetGridItemCount(Handler().GridItems(), k);
    return n;
  }
  bool AnyDealt() {
    for (BlockSlot* s : BlockSlotDataManager::Instance().Slots())
      if (!s->IsEmpty()) return true;
    return false;
  }

  GameModuleCollection module;
  CollectionActivityPlayer* player = nullptr;
  int wins = 0, losses = 0;
};

TEST_F(CollectionRulesTest, AChallengeStartsOnItsBoardWithItsStartingElementsAndDealsThreePieces) {
  Enter();
  const auto& level = player->GetCurrentChallengeLevelConfig();
  EXPECT_EQ(level.id, 1);
  auto board = GameDataExtensions::ReadData(player->GetSnapshotOfCurrentChallenge());
  int filled = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      filled += board[x][y];
      EXPECT_EQ(Cells()[x][y], board[x][y]);
      if (Handler().GetItem(x, y)) {
        // An element may lie only on a filled cell, never on an empty one.
        EXPECT_TRUE(board[x][y]) << x << "," << y;
      }
    }
  EXPECT_EQ(Elements(), level.InitScissors[0] + level.InitScissors[1] + level.InitScissors[2]);
  EXPECT_EQ(BlockManager::Instance().CurScore, 0);
  EXPECT_EQ(player->GetItemCollectedInCurrentChallenge(), 0);
  EXPECT_TRUE(Slot(0)->BlockId() && Slot(1)->BlockId() && Slot(2)->BlockId());
}

TEST_F(CollectionRulesTest, ClearingAnElementCountsItsGradeAndReachingTheTargetWinsOnceWithNothingAfter) {
  Enter();
  int ex = -1, ey = -1;
  // Both loops test ex, so the search ends at the first element found.
  for (int x = 0; x < 9 && ex < 0; ++x)
    for (int y = 0; y < 9 && ex < 0; ++y)
      if (Handler().GetItem(x, y)) ex = x, ey = y;
  ASSERT_GE(ex, 0);
  int kind = Handler().GetItem(ex, ey);
  // The element's row, full but for one cell.
  std::vector<std::string> rows(9, ".........");
  // The gap must not fall on the element itself: for an element in column 0 it moves to column 1.
  int gap = ey == 0 ? 1 : 0;
  rows[ex] = std::string(9, '#');
  rows[ex][gap] = '.';
  Lay(rows);
  // The row may hold other elements beside the first: the clear takes them all, each by its grade.
  int grades = 0;
  // An element's grade is its kind less 4, so kinds 5, 6 and 7 count 1, 2 and 3.
  for (int y = 0; y < 9; ++y)
    if (int k = Handler().GetItem(ex, y)) grades += k - 4;
  ASSERT_GE(grades, kind - 4);
  int target = player->GetCurrentChallengeLevelConfig().TargetCount;
  int stock = player->GetItemCount();
  // One short of the target, so clearing even a single element of grade 1 wins.
  player->IncreaseItemCollectedInCurrentChallenge(target - 1);
  Deal(101, 101, 101);
  ASSERT_TRUE(Drop(Slot(0), ex, gap));
  // The dealt piece may bring an element of its own into the row, which goes with it: the row's
  // grades are the least the clear counts.
  int gained = player->GetItemCollectedInCurrentChallenge() - (target - 1);
  EXPECT_GE(gained, grades);
  // The 3 is the grade of kind 7, the most that one added element can bring.
  EXPECT_LE(gained, grades + 3);
  EXPECT_EQ(Handler().GetItem(ex, ey), 0);
  // Collected items also go into the stock, both those added directly and those from the clear.
  EXPECT_EQ(player->GetItemCount(), stock + target - 1 + gained);
  EXPECT_EQ(player->GetCurrentChallengeID(), 2);
  EXPECT_EQ(player->GetLastFinishedChallenge(), 1);
  Frames(10);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 0);
  // The won board takes no more pieces, and nothing is dealt or lost after the win.
  EXPECT_FALSE(Drop(Slot(1), 4, 4));
  Frames(10);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 0);
}

TEST_F(CollectionRulesTest, AWonLevelIsNotFollowedByADealEvenWhenItsLastPieceWasPlaced) {
  Enter();
  // On an empty board one piece clears nothing, so the win comes from the count that is already at
  // its target.
  Lay(std::vector<std::string>(9, "........."));
  player->IncreaseItemCollectedInCurrentChallenge(player->GetCurrentChallengeLevelConfig().TargetCount);
  // Only one slot is filled, so this drop uses up the deal, the moment when new pieces would
  // otherwise come.
  Deal(101, 0, 0);
  ASSERT_TRUE(Drop(Slot(0), 4, 4));
  Frames(10);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(AnyDealt());
  EXPECT_EQ(losses, 0);
}

TEST_F(CollectionRulesTest, ANewGameClearsTheLastGamesElementsEvenWhenTheirFileDoesNotRead) {
  const auto& level = player->GetCurrentChallengeLevelConfig();
  const int starting = level.InitScissors[0] + level.InitScissors[1] + level.InitScissors[2];
  Enter();
  // Starting cells are drawn at random, so an element left from the last game may be hidden by a
  // new one on the same cell. Eight rounds make it likely that a leftover shows as a count above
  // the starting number.
  for (int game = 0; game < 8; ++game) {
    // The last game's elements lie on cells the same board fills again.
    files::WriteAtomic(Context::Get().dataDir / CollectionRewardHandler::FileName, "not a record");
    BlockManager::Instance().RestartGame(StartGameSource::RestartBtn);
    EXPECT_EQ(Elements(), starting);
  }
}

TEST_F(CollectionRulesTest, HolderMovesAreCountedByTheirPieceFamily) {
  Enter();
  ExpectHolderMovesCounted();
  EXPECT_EQ(wins + losses, 0);
}

TEST_F(CollectionRulesTest, OnlyTheRestartButtonReplaysADrawnChallenge) {
  while (player->GetCurrentChallengeID() < 12) player->AdvanceChallengeSequentially();
  Enter(StartGameSource::RestartBtn);
  EXPECT_EQ(player->GetCurrentChallengeID(), 12);
  std::set<int> seen;
  // A restart from the win or fail screen draws a new id between 5 and the challenge count less 5.
  // The restart button that follows must then keep that id.
  for (auto source : {StartGameSource::CollectionFailScr, StartGameSource::CollectionWinScr,
                      StartGameSource::CollectionFailScr, StartGameSource::CollectionWinScr}) {
    BlockManager::Instance().RestartGame(source);
    int id = player->GetCurrentChallengeID();
    EXPECT_TRUE(id >= 5 && id <= player->GetChallengeCount() - 5) << id;
    seen.insert(id);
    BlockManager::Instance().RestartGame(StartGameSource::RestartBtn);
    EXPECT_EQ(player->GetCurrentChallengeID(), id);
  }
}

}  // namespace
}  // namespace tessgrid
