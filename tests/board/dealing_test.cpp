#include <algorithm>
#include <random>

#include <fmt/core.h>

#include "board/board_fixture.h"
#include "board/dealing/block_generate_behavior_handler.h"
#include "board/dealing/block_generate_handler.h"
#include "board/dealing/block_generate_manager.h"
#include "board/rules/block_slot.h"
#include "data/save/game_info.h"
#include "engine/files.h"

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

// A fallback row whose experience cannot deal keeps the picks the deal holds and pads only the rest
// with single cells; a chosen row that cannot deal, or a fallback with no row, pads the whole deal.
TEST_F(DealingTest, AFallbackWithoutItsExperienceKeepsThePicksItHolds) {
  EnterClassic();
  // Every other cell free: the single cell alone fits, so experience 3 finds nothing at its first
  // pick (the 7th to 17th piece that fits) and one piece each at the other two, neither of them
  // of the single cell's gentlest grade.
  std::vector<std::string> board(9, std::string(9, '#'));
  for (int r = 0; r < 9; ++r)
    for (int c = r % 2; c < 9; c += 2) board[r][c] = '.';
  Lay(board);
  struct Case {
    int chosenExperience, fallback, fallbackExperience;
    long pads;
  } cases[] = {
      {3, 2, 777, 1},  // the fallback names an experience without a row
      {3, 2, 3, 1},    // a fallback that leads back to the chosen row
      {777, 2, 3, 3},  // the chosen row names an experience without a row
      {3, 555, 3, 3},  // the fallback has no row
  };
  auto& gen = BlockGenerateBehaviorHandler::Instance();
  for (const Case& k : cases) {
    const std::string rows = fmt::format(
        R"([{{"id":1,"level":1,"experience":{},"min_behavior":0,"max_behavior":-1,"base_score_rate_min":0,)"
        R"("base_score_rate_max":-1,"fill_min":0,"fill_max":-1,"iq_score_min":0,"iq_score_max":-1,"rate":100,)"
        R"("priority":0,"fallback":{}}},)"
        R"({{"id":2,"level":98,"experience":{},"min_behavior":0,"max_behavior":-1,"base_score_rate_min":0,)"
        R"("base_score_rate_max":-1,"fill_min":0,"fill_max":-1,"iq_score_min":0,"iq_score_max":-1,"rate":100,)"
        R"("priority":0,"fallback":1}}])",
        k.chosenExperience, k.fallback, k.fallbackExperience);
    const std::string name =
        fmt::format("faulty_fallback_{}_{}_{}", k.chosenExperience, k.fallback, k.fallbackExperience);
    TableSource::SetReader([&](std::string_view path) -> std::optional<std::string> {
      if (path == "GameConfig/" + name) return rows;
      return std::nullopt;
    });
    ConfigSelectors selectors = ConfigManager::Selectors();
    selectors.behaviorLevelExperience = "value:" + name;
    ConfigManager::SetSelectors(selectors);
    Config<BehaviorLevelExperienceConfig>::Instance().Description()->Init();
    TableSource::SetReader(nullptr);
    ASSERT_EQ(Config<BehaviorLevelExperienceConfig>::Instance().GetDataList().size(), 2u) << name;

    const int padded = gen.paddedDeals;
    const std::vector<int> deal = gen.GenBlocks(1);
    EXPECT_EQ(std::count(deal.begin(), deal.end(), BlockGenerateDefine::PAD_BLOCK), k.pads) << name;
    EXPECT_EQ(gen.paddedDeals, padded + 1) << name;
    EXPECT_EQ(BoardContext::Get().CurrentRound().BehaviorExperienceId, 1) << name;
  }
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

// A slot dealt again beside kept pieces draws on from them: their size classes bound the third
// piece's, and the round keeps the type of the deal that began it.
TEST_F(DealingTest, ASlotDealtBesideKeptPiecesCountsTheirSizes) {
  BoardContext::Get().switches = BoardSwitches::ForFirstLaunch("1.0.0");
  EnterClassic();
  GameGridHandler::Instance().SetGridData(BoolGrid{}, nullptr);
  auto& data = BlockGenerateDataManager::Instance();
  auto& blocks = BlockDataManager::Instance();
  const ConstantsConfig& k = ConstantsConfig::Instance();
  data.SaveLastGenType(BlockGenerateDefine::LAST_GEN_TYPE_AHA);
  constexpr int SINGLE = 101, SQUARE = 115;  // the smallest piece and the largest
  for (int i = 0; i < 60; ++i) {
    // Two big squares leave no size class within the bound: only the fallback single cell.
    EXPECT_EQ(BlockGenerateManager::Instance().GenBlocksBeside({SQUARE, SQUARE}, 1), std::vector<int>{SINGLE});
    auto ids = BlockGenerateManager::Instance().GenBlocksBeside({SINGLE, SINGLE}, 1);
    ASSERT_EQ(ids.size(), 1u);
    const int sum = 2 * blocks.GetConfigById(SINGLE)->block_level + blocks.GetConfigById(ids[0])->block_level;
    EXPECT_GE(sum, k.value_min) << ids[0];
    EXPECT_LE(sum, k.value_max) << ids[0];
    EXPECT_EQ(BlockGenerateManager::Instance().GenBlocksBeside({SINGLE}, 2).size(), 2u);
  }
  EXPECT_EQ(data.GetLastGenType(), BlockGenerateDefine::LAST_GEN_TYPE_AHA);
  data.SaveLastGenType(BlockGenerateDefine::LAST_GEN_TYPE_COMMON);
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

// The level and the holder keys live in the per-game statistics: what a launch earned is what the
// next one reads, in the record's own field order.
TEST_F(DealingTest, TheLevelAndTheHolderKeysTravelWithTheGameStatistics) {
  GameInfo& info = GameInfo::Instance();
  info.behaviorScoreData = *Json::Parse(
      R"({"BehaviorLevel":6,"BehaviorPoints":[5,4,3,2,1,0],"ClearCountInLevelRound":7,"GameInLevelTotally":3})");
  info.holderData = *Json::Parse(R"({"keys":3})");
  auto& score = BehaviorScoreManager::Instance();
  score.InitAfterAbTest();
  HolderManager::Create();
  EXPECT_EQ(score.GetLevel(), 6);
  EXPECT_EQ(score.GetScore(), 15);
  EXPECT_EQ(score.GetGameInLevelTotally(), 3);
  EXPECT_EQ(HolderManager::Instance().GetKeyCount(), 3);

  score.SetLevel(8);
  HolderManager::Instance().UseOneKey();
  GameInfo::SaveGame();
  auto saved = Json::Parse(files::Read(Context::Get().dataDir / "gameInfo").value_or(""));
  ASSERT_TRUE(saved);
  JsonView record = saved->View()["behaviorScoreData"];
  EXPECT_EQ(record["BehaviorLevel"].Int(), 8);
  EXPECT_EQ(record["ClearCountInLevelRound"].Int(), 7);
  EXPECT_EQ(record.Keys(), (std::vector<std::string>{"BehaviorLevel", "BehaviorPoints", "ClearCountInLevelRound",
                                                     "ComboCountInLevelRound", "StreakCountInLevelRound",
                                                     "PutInHolderCountInLevelRound", "PutOutHolderCountInLevelRound",
                                                     "PutRotatedCountInLevelRound", "GameInLevelTotally"}));
  EXPECT_EQ(saved->View()["holderData"]["keys"].Int(), 2);
  info.behaviorScoreData = Json::Object();
  info.holderData = Json::Object();
}

// A damaged or extreme record still gives a level of the table, six points within its caps and
// counters that can go on counting, so the next deal is a real one.
TEST_F(DealingTest, ADamagedBehaviourRecordReadsAsAPlayableOne) {
  struct Case {
    const char* record;
    int level;
  };
  const Case cases[] = {
      {R"({"BehaviorLevel":2147483647})", 10},
      {R"({"BehaviorLevel":-4})", 1},
      {R"({"BehaviorLevel":101})", 10},  // the IQ mode's level is no player's level
      {R"({"BehaviorLevel":"7"})", 1},
      {R"({"BehaviorLevel":4,"BehaviorPoints":[999999999,-5,1,1,1,1,2147483647,9]})", 4},
      {R"({"BehaviorLevel":3,"ComboCountInLevelRound":[1,2,3],"StreakCountInLevelRound":[],
           "ClearCountInLevelRound":2147483647,"PutInHolderCountInLevelRound":-8,"GameInLevelTotally":-1})",
       3},
      {R"([1,2,3])", 1},
  };
  EnterClassic();
  auto& score = BehaviorScoreManager::Instance();
  auto& gen = BlockGenerateBehaviorHandler::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    GameInfo::Instance().behaviorScoreData = *Json::Parse(c.record);
    score.InitAfterAbTest();
    EXPECT_EQ(score.GetLevel(), c.level);
    const auto& row = *Config<BehaviorLevelConfig>::Instance().GetData(score.GetLevel());
    const auto& points = score.GetBehaviorPoints();
    ASSERT_EQ(points.size(), 6u);
    for (std::size_t t = 0; t < points.size(); ++t) {
      EXPECT_GE(points[t], 0);
      EXPECT_LE(points[t], row.scoreLimits[t]);
    }
    const BehaviorScoreData& data = score.Data();
    EXPECT_EQ(data.ComboCountInLevelRound.size(), 12u);
    EXPECT_EQ(data.StreakCountInLevelRound.size(), 12u);
    for (int n : {data.ClearCountInLevelRound, data.PutInHolderCountInLevelRound, data.GameInLevelTotally}) {
      EXPECT_GE(n, 0);
      EXPECT_LT(n, 2147483647);
    }
    score.OnBehaviorStartGame();
    score.OnBehaviorClear();
    const int padded = gen.paddedDeals;
    EXPECT_EQ(gen.GenBlocks(score.GetLevel()).size(), 3u);
    EXPECT_EQ(gen.paddedDeals, padded);
  }
  GameInfo::Instance().behaviorScoreData = Json::Object();
}

// Each deal tells its round which experience row dealt it, and which item went on which piece.
TEST_F(DealingTest, TheRoundRecordsItsExperienceRowAndItsItems) {
  EnterClassic();
  RoundInfo& round = BoardContext::Get().CurrentRound();
  auto& gen = BlockGenerateBehaviorHandler::Instance();
  const auto& rows = Config<BehaviorLevelExperienceConfig>::Instance();
  for (int level : {1, 5, 10}) {
    round.BehaviorExperienceId = 0;
    gen.GenBlocks(level);
    const auto* row = rows.GetData(round.BehaviorExperienceId);
    ASSERT_NE(row, nullptr) << level;
    EXPECT_EQ(row->level, level);
    EXPECT_EQ(round.BehaviorFailBlock, -1);  // a first launch at 1.9.5 deals as drawn
  }
  // Deals until one carries an item: the round says which kind, and for a star which piece.
  bool rotate = false, star = false;
  for (int i = 0; i < 400 && !(rotate && star); ++i) {
    round.ResetRoundInfo();
    BlockManager::Instance().RestartGame(StartGameSource::RestartBtn);
    if (round.BlockRotate) rotate = true;
    if (round.BlockStar) {
      star = true;
      const auto& slots = BlockSlotDataManager::Instance().Slots();
      EXPECT_TRUE(std::any_of(slots.begin(), slots.end(),
                              [&](const BlockSlot* s) { return s && s->BlockId() == round.StarBlockId; }));
    }
  }
  EXPECT_TRUE(rotate);
  EXPECT_TRUE(star);
}

}  // namespace
}  // namespace tessgrid::testing
