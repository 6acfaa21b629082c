#include <random>

#include "board/board_fixture.h"
#include "board/dealing/block_generate_behavior_handler.h"
#include "board/dealing/block_generate_handler.h"

namespace tessgrid::testing {
namespace {

class DealingTest : public BoardTest {
 protected:
  static void RandomBoard(int filled, std::mt19937& rng) {
    std::vector<int> cells(81);
    for (int i = 0; i < 81; ++i) cells[i] = i;
    std::shuffle(cells.begin(), cells.end(), rng);
    BoolGrid data{};
    for (int i = 0; i < filled; ++i) data[cells[i] / 9][cells[i] % 9] = true;
    GameGridHandler::Instance().SetGridData(data, nullptr);
  }
};

TEST_F(DealingTest, SeededDealsAtEveryLevelAndFillNeverPad) {
  EnterClassic();
  auto& gen = BlockGenerateBehaviorHandler::Instance();
  std::mt19937 rng(11);
  for (const auto& level : Config<BehaviorLevelConfig>::Instance().GetDataList()) {
    for (int filled = 0; filled <= 80; ++filled) {
      RandomBoard(filled, rng);
      int padded = gen.paddedDeals;
      auto deal = gen.GenBlocks(level.id);
      ASSERT_EQ(deal.size(), 3u);
      ASSERT_EQ(gen.paddedDeals, padded) << "level " << level.id << " with " << filled << " cells";
      for (int id : deal) ASSERT_TRUE(BlockDataManager::Instance().IsBlockIdValid(id));
    }
  }
}

TEST_F(DealingTest, ExperiencePicksReadPositionsOfTheFilteredList) {
  BlockGenerateEnvData env;
  env.SetEnv(BlockGenerateEnvData::AllSorted, {101, 102, 115});
  auto& gen = BlockGenerateBehaviorHandler::Instance();
  // Pieces 101 and 102 are the gentlest grade; the 3x3 square is not.
  EXPECT_EQ(gen.GenerateBlockFromExperience(env, 0, 2, 2, {1}), 102);
  EXPECT_EQ(gen.GenerateBlockFromExperience(env, 0, 3, 3, {1}), 0);
  EXPECT_EQ(gen.GenerateBlockFromExperience(env, 0, 1, 2, {5}), 115);
  EXPECT_EQ(gen.GenerateBlockFromExperience(env, 5, 1, 9, {1, 2, 3, 4, 5}), 0);
}

TEST_F(DealingTest, OlderPlayersAlwaysGetAPieceThatFits) {
  SetUpFor("1.9.4");
  EnterClassic();
  Lay(NoSquareFits());
  auto& gen = BlockGenerateBehaviorHandler::Instance();
  for (int i = 0; i < 40; ++i) {
    auto deal = gen.GenBlocks(10);
    bool fits =
        std::any_of(deal.begin(), deal.end(), [](int id) { return BlockDataManager::Instance().IsPossibleFill(id); });
    EXPECT_TRUE(fits);
  }
}

TEST_F(DealingTest, RuleBasedDealsTurnHappyOnACrowdedBoard) {
  BoardContext::Get().switches = BoardSwitches::ForFirstLaunch("1.0.0");
  EnterClassic();
  auto& data = BlockGenerateDataManager::Instance();
  std::mt19937 rng(5);
  for (auto [filled, happy] : {std::pair{57, true}, std::pair{56, false}}) {
    RandomBoard(filled, rng);
    auto deal = BlockGenerateHandler::Instance().GenBlocks();
    EXPECT_EQ(deal.size(), 3u);
    EXPECT_EQ(data.GetLastGenType() != BlockGenerateDefine::LAST_GEN_TYPE_COMMON, happy) << filled;
  }
  // A ratio equal to a band's lower end matches it; one equal to its upper end falls to the next.
  const auto& rules = data.GetScoreRules();
  ASSERT_GE(rules.size(), 2u);
  EXPECT_EQ(BlockGenerateHandler::Instance().PickScoreRulesConfig(rules[1].min)->id, rules[1].id);
  EXPECT_EQ(BlockGenerateHandler::Instance().PickScoreRulesConfig(rules[0].max)->id, rules[1].id);
}

TEST_F(DealingTest, BehaviourPointsAreCappedAndRaiseTheLevel) {
  auto& score = BehaviorScoreManager::Instance();
  score.ResetLevel(1);
  const auto& row = *Config<BehaviorLevelConfig>::Instance().GetData(1);
  score.OnBehaviorStreak(1);
  EXPECT_EQ(score.GetScore(), 0);  // a streak of one earns nothing
  score.OnBehaviorClear();
  score.OnBehaviorCombo(2);
  EXPECT_EQ(score.GetScore(BehaviorScoreDefine::Clear), row.clear);
  EXPECT_EQ(score.GetScore(BehaviorScoreDefine::Combo), row.combo[1]);
  for (int i = 0; i < 200 && score.GetLevel() == 1; ++i) score.OnBehaviorCombo(6);
  EXPECT_EQ(score.GetLevel(), 2);
  // From 1.9.5 on the points are kept over a rise.
  EXPECT_GE(score.GetScore(), row.endScore);
  score.ResetLevel(37);
  score.CheckLevelAvailability();
  EXPECT_EQ(score.GetLevel(), 10);
}

TEST_F(DealingTest, ShortGamesTodayGiveATemporaryLevel) {
  auto& score = BehaviorScoreManager::Instance();
  score.ResetLevel(5);
  auto& history = score.History();
  history = TraditionalGameData{};
  int today = 0;
  for (int rounds : {8, 10, 9}) history.UpdateDataOnTraditionalGameEnd(today, 100, rounds);
  int rule = 0, level = 0;
  ASSERT_TRUE(score.NeedToUseTempLevel(rule, level));
  EXPECT_EQ(level, 3);
  // A rule applies once a day.
  EXPECT_FALSE(score.NeedToUseTempLevel(rule, level) && level == 3);
  history = TraditionalGameData{};
  score.TempLevel().TodayUsedLevelRuleConfigs.clear();
  for (int rounds : {8, 11, 9}) history.UpdateDataOnTraditionalGameEnd(today, 100, rounds);
  EXPECT_FALSE(score.NeedToUseTempLevel(rule, level) && level == 3);
}

}  // namespace
}  // namespace tessgrid::testing
