// The rules on the other side of the experiment switches that ship off: the straight opening,
// the first level from the best score, level-control games, the new-player fall rule, ice on
// reward pieces and the board without a holder. Each is checked against the shipped side.
#include <algorithm>

#include "board/board_fixture.h"
#include "board/dealing/block_generate_handler.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/dealing/tradition_reward_handler.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"

namespace tessgrid::testing {
namespace {

class ExperimentSidesTest : public BoardTest {
 protected:
  void TearDown() override {
    EventBus::Unregister(this);
    BoardTest::TearDown();
  }
  // The first three deals of a new classic game, on the fixture's seed.
  std::vector<std::vector<int>> Openings(bool straight, std::vector<int>* types = nullptr) {
    BoardContext::Get().switches.IsStraightMode = straight;
    Context::Get().random.seed(77);
    BlockGenerateHandler::Instance().InitAfterAbTest();
    save.snapshot = GameDataExtensions::NewGame9();  // a new game, not the last one resumed
    EnterClassic();
    std::vector<std::vector<int>> deals;
    PlayCore& core = *BlockManager::Instance().Core();
    for (int round = 0; round < 4; ++round) {
      if (round > 0) core.GenBlocks();
      std::vector<int> deal;
      for (BlockSlot* s : BlockSlotDataManager::Instance().Slots()) deal.push_back(s->BlockId());
      deals.push_back(deal);
      if (types) types->push_back(BlockGenerateDataManager::Instance().GetLastGenType());
    }
    classic.ExitMode();
    return deals;
  }
  static void PlayedClassicGames(int n) {
    auto& stats = GameStatistics::Instance();
    stats.Set(stats.KeyOf(GameStatistics::Group::ALL_TIME, GameStatistics::DataKind::GAME_TIMES), n);
  }
};

TEST_F(ExperimentSidesTest, TheStraightOpeningDealsThreeRoundsFromTheOneClearRows) {
  std::vector<int> types;
  auto shipped = Openings(false);
  auto straight = Openings(true, &types);
  const auto& rows = BlockGenerateHandler::Instance().OneLines();
  ASSERT_GE(rows.size(), 5u);
  auto isRow = [&rows](std::vector<int> deal) {
    std::sort(deal.begin(), deal.end());
    return std::any_of(rows.begin(), rows.end(), [&deal](std::array<int, 3> row) {
      std::sort(row.begin(), row.end());
      return std::equal(row.begin(), row.end(), deal.begin());
    });
  };
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(isRow(straight[round])) << "round " << round + 1;
    EXPECT_EQ(types[round], BlockGenerateDefine::LAST_GEN_TYPE_STRAIGHT);
  }
  // The fourth round is dealt as usual again, and the shipped opening is not the straight one.
  EXPECT_NE(types[3], BlockGenerateDefine::LAST_GEN_TYPE_STRAIGHT);
  EXPECT_NE(shipped[0], straight[0]);
  EXPECT_FALSE(isRow(shipped[0]) && isRow(shipped[1]) && isRow(shipped[2]));
  // A row naming a piece the game lacks is left out; the rows are read only with the switch on.
  EXPECT_EQ(BlockGenerateHandler::Instance().LoadOneLines(R"(["105 105 105", "105 999 105", "104"])"), 1);
  BoardContext::Get().switches.IsStraightMode = false;
  BlockGenerateHandler::Instance().InitAfterAbTest();
  EXPECT_TRUE(BlockGenerateHandler::Instance().OneLines().empty());
}

TEST_F(ExperimentSidesTest, TheFirstLevelComesFromTheBestScoreOnceAndOnlyWithTheSwitch) {
  auto& score = BehaviorScoreManager::Instance();
  struct Case {
    int best, level;
  };
  BoardContext::Get().switches.IsNewAlgorithmTest = true;
  for (Case c : {Case{0, 1}, Case{1999, 1}, Case{2000, 2}, Case{4999, 2}, Case{5000, 3}, Case{9999, 3}, Case{10000, 4},
                 Case{250000, 4}}) {
    score.ResetLevel(1);
    score.ResetIsInitLevelSet();
    save.best = c.best;
    score.OnGameInit();
    EXPECT_EQ(score.GetLevel(), c.level) << c.best;
    EXPECT_TRUE(score.IsInitLevelSet());
  }
  // Set once: a later launch with a higher best keeps the level the player has reached.
  score.ResetLevel(2);
  save.best = 12000;
  score.OnGameInit();
  EXPECT_EQ(score.GetLevel(), 2);
  // Shipped: nothing is set, whatever the best.
  BoardContext::Get().switches.IsNewAlgorithmTest = false;
  score.ResetIsInitLevelSet();
  score.OnGameInit();
  EXPECT_EQ(score.GetLevel(), 2);
  EXPECT_FALSE(score.IsInitLevelSet());
}

TEST_F(ExperimentSidesTest, LevelControlPlaysOneGameSixLevelsUpEveryFewGames) {
  auto& score = BehaviorScoreManager::Instance();
  score.InitAfterAbTest();
  score.ResetLevel(2);
  PlayedClassicGames(5);
  // Shipped: no game is ever a control game.
  for (int i = 0; i < 12; ++i) score.OnBehaviorStartGame();
  EXPECT_FALSE(score.IsUnderLevelControl());
  EXPECT_EQ(score.GetLevel(), 2);

  BoardContext::Get().switches.IsAdjustedAlgorithmTest = true;
  ASSERT_TRUE(score.CanControlLevel());
  const int cd = score.LevelControl().LevelControlCD;
  ASSERT_GE(cd, 4);
  ASSERT_LE(cd, 6);
  for (int i = 1; i < cd; ++i) score.OnBehaviorStartGame();
  EXPECT_FALSE(score.IsUnderLevelControl());
  score.OnBehaviorStartGame();
  ASSERT_TRUE(score.IsUnderLevelControl());
  EXPECT_EQ(score.GetLevel(), 2 + BehaviorScoreManager::LevelControlStep);
  EXPECT_EQ(score.GetLevelBeforeLevelControl(), 2);
  // The next game is back at the player's own level, and the count starts again.
  score.OnBehaviorStartGame();
  EXPECT_FALSE(score.IsUnderLevelControl());
  EXPECT_EQ(score.GetLevel(), 2);
  EXPECT_EQ(score.LevelControl().GameCountSinceLastLevelControl, 1);

  // A player at the cap, or with few games, is never controlled.
  score.ResetLevel(BehaviorScoreManager::LevelControlMaxLevel);
  EXPECT_FALSE(score.CanControlLevel());
  score.ResetLevel(1);
  PlayedClassicGames(4);
  EXPECT_FALSE(score.CanControlLevel());
}

TEST_F(ExperimentSidesTest, RisingInAControlGameKeepsTheHigherLevel) {
  auto& score = BehaviorScoreManager::Instance();
  score.InitAfterAbTest();
  score.ResetLevel(1);
  PlayedClassicGames(10);
  BoardContext::Get().switches.IsAdjustedAlgorithmTest = true;
  while (!score.IsUnderLevelControl()) score.OnBehaviorStartGame();
  const int control = score.GetLevel();
  for (int i = 0; i < 400 && score.GetLevel() == control; ++i) {
    score.OnBehaviorClear();
    score.OnBehaviorCombo(6);
    score.OnBehaviorStreak(6);
    score.OnBehaviorPutInHolder();
    score.OnBehaviorPutOutHolder();
    score.OnBehaviorPutRotatedBlock();
  }
  ASSERT_EQ(score.GetLevel(), control + 1);
  EXPECT_FALSE(score.IsUnderLevelControl());
  score.OnBehaviorStartGame();
  EXPECT_EQ(score.GetLevel(), control + 1);
}

TEST_F(ExperimentSidesTest, TheFallRuleLowersAWeakLevelAfterFiveGamesOfProtection) {
  auto& score = BehaviorScoreManager::Instance();
  score.ResetLevel(3);
  score.ResetNonZeroGameCountInLevel();
  // Shipped, a new player's level never falls.
  for (int i = 0; i < 8; ++i) score.OnBehaviorGameEnd(100);
  EXPECT_EQ(score.GetLevel(), 3);
  score.ResetNonZeroGameCountInLevel();
  BoardContext::Get().switches.IsDownAlgorithmNewUser = true;
  for (int i = 0; i < 5; ++i) {
    score.OnBehaviorStartGame();
    score.OnBehaviorGameEnd(100);  // weak games, but within the protection
  }
  score.OnBehaviorGameEnd(0);  // a game without a score does not count
  EXPECT_EQ(score.GetLevel(), 3);
  score.OnBehaviorStartGame();
  score.OnBehaviorGameEnd(100);
  EXPECT_EQ(score.GetLevel(), 2);
  EXPECT_TRUE(score.HasDegraded());
  EXPECT_EQ(score.GetNonZeroGameCountInLevel(), 0);
  score.OnBehaviorStartGame();
  EXPECT_FALSE(score.HasDegraded());
  // Level 1 has nowhere to fall to.
  score.ResetLevel(1);
  for (int i = 0; i < 8; ++i) score.OnBehaviorGameEnd(100);
  EXPECT_EQ(score.GetLevel(), 1);
}

TEST_F(ExperimentSidesTest, WithoutAHolderALonePieceThatFitsNowhereEndsTheGame) {
  int gameOvers = 0;
  EventBus::Register(
      this, GameEventDef::GameOver, [&gameOvers](const std::any&) { ++gameOvers; }, Delivery::Immediate);
  BoardContext::Get().switches.IsHolderAndAlgorithmTest = true;
  EnterClassic();
  Deal(101, 101, 101);
  EXPECT_FALSE(BlockSlotHandler::Instance().MoveSlotToHolder(Slot(0)));
  EXPECT_TRUE(BlockSlotDataManager::Instance().IsHolderEmpty());
  Lay(NoSquareFits());
  OnlyPieceLeft(115);
  EXPECT_EQ(gameOvers, 1);
}

TEST_F(ExperimentSidesTest, IceOnRewardPiecesFollowsTheBandsOfTheDealtItems) {
  TraditionRewardHandler handler("switch_test_blockItemInfo", EGameMode::Tradition);
  EXPECT_EQ(handler.DrawIceLayer(), 0);
  BoardContext::Get().switches.IsIceStar = true;
  // The first band (no items dealt yet) brings at most one layer; the open last band up to three.
  int most = 0, iced = 0;
  GameInfo::Instance().BlockRotateShow = 0;
  for (int i = 0; i < 400; ++i) {
    int layers = handler.DrawIceLayer();
    most = std::max(most, layers);
    iced += layers > 0;
  }
  EXPECT_EQ(most, 1);
  EXPECT_GT(iced, 40);
  EXPECT_LT(iced, 130);
  GameInfo::Instance().BlockRotateShow = 50;
  most = 0;
  for (int i = 0; i < 400; ++i) most = std::max(most, handler.DrawIceLayer());
  EXPECT_EQ(most, 3);
}

}  // namespace
}  // namespace tessgrid::testing
