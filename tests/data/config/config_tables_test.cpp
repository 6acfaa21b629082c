/*
 * Tests the configuration tables at two levels. The first tests feed small tables from memory, or
 * build rows directly, to pin down loading, path selection and the rules for reading single
 * fields. The parameterised ones load the shipped tables under two sets of selectors and check
 * relations between rows that the game's dealing depends on. The table reader, the selectors and
 * several tables are global, so set-up and tear-down order matters throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "data/config/behavior_score_config_helper.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/config/puzzle_config.h"
#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid {
namespace {

// Tables served from memory, counting the reads.
class TableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TableSource::SetReader([this](std::string_view path) -> std::optional<std::string> {
      // The count goes up before the lookup, so a read of a missing file is recorded too.
      reads[std::string(path)]++;
      auto it = files.find(std::string(path));
      // An empty optional stands for a file that does not exist, which is different from a file
      // with empty content.
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override {
    // The reader captures this fixture, so it has to be taken out before the fixture is destroyed.
    // The selectors go back to their defaults for the same reason of shared state.
    TableSource::SetReader(nullptr);
    ConfigManager::SetSelectors(ConfigSelectors{});
  }
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
};

TEST_F(TableFixture, ReloadsOnlyWhenThePathChangesAndKeepsFileOrder) {
  std::string path = "GameConfig/a";
  files["GameConfig/a"] = R"([{"id": 7, "difficulty": 2}, {"id": 3, "difficulty": 1, "extra": 5}])";
  files["GameConfig/b"] = R"([{"id": 9, "difficulty": 4}])";
  // The path is a function, not a string, so that each Init can ask for the current one and
  // compare it with the path it last loaded.
  ConfigDescription<BlockDifficultyConfig> d([&] { return path; });
  d.Init();
  d.Init();
  EXPECT_EQ(reads["GameConfig/a"], 1);
  ASSERT_EQ(d.GetDataList().size(), 2u);
  // Row 7 comes first although 3 is smaller: the list keeps the order of the file, while GetData
  // looks up by id. The unknown field "extra" in the other row is ignored.
  EXPECT_EQ(d.GetDataList()[0].id, 7);
  EXPECT_EQ(d.GetData(3)->difficulty, 1);
  path = "GameConfig/b";
  d.Init();
  EXPECT_EQ(d.GetDataList().size(), 1u);
  EXPECT_EQ(d.GetDataSet().size(), 1u);
  // A reload replaces the rows instead of merging them, so ids from the first file are gone.
  EXPECT_EQ(d.GetData(7), nullptr);
  EXPECT_EQ(d.GetData(9)->difficulty, 4);
}

TEST_F(TableFixture, BehaviourFilesFallBackToTheirDefaults) {
  // Only this file exists in memory. The default, behavior_level_0, is absent and still expected
  // below, so the fallback is returned without a check that it can be read.
  files["GameConfig/behavior_level_190"] = "[]";
  // In order: no selector at all, a value without a version condition (taken even for 1.0.0), a
  // value whose file is missing, and a condition of 2.0.0 that a first launch at 1.9.5 does not
  // reach.
  struct Case {
    std::string selector, version, expected;
  } cases[] = {
      {"", "1.9.5", "GameConfig/behavior_level_0"},
      {"value:behavior_level_190", "1.0.0", "GameConfig/behavior_level_190"},
      {"value:behavior_level_missing", "1.9.5", "GameConfig/behavior_level_0"},
      {"version:2.0.0,value:behavior_level_190", "1.9.5", "GameConfig/behavior_level_0"},
  };
  for (const auto& c : cases) {
    ConfigSelectors s;
    s.behaviorLevel = c.selector;
    s.firstLaunchVersion = c.version;
    ConfigManager::SetSelectors(s);
    EXPECT_EQ(ConfigManager::BehaviorLevelPath(), c.expected) << c.selector;
  }
  // The score rules path stays the same whatever the number of days since the first launch.
  for (int day : {0, 1, 5}) {
    ConfigSelectors s;
    s.daysSinceFirstLaunch = day;
    ConfigManager::SetSelectors(s);
    EXPECT_EQ(ConfigManager::ScoreRulesPath(), "GameConfig/score_rules_streak_combo");
  }
}

TEST_F(TableFixture, PuzzleSettingsComeFromTheTableOfThePlayersGroup) {
  // The three tables differ in one number, so the value read tells which file was used.
  files["GameConfig/puzzle_common"] = R"({"bestscore_unclock": 1})";
  files["GameConfig/puzzle_common_b"] = R"({"bestscore_unclock": 2})";
  files["GameConfig/puzzle_common_c"] = R"({"bestscore_unclock": 3})";
  struct Case {
    bool is190, aa;
    int table;
  };
  // The first flag outranks the second: with is190 set, the third table is used whatever aa says.
  // Each case starts from a Reset because the settings are kept in a single shared instance.
  for (Case c : {Case{false, false, 1}, Case{false, true, 2}, Case{true, true, 3}, Case{true, false, 3}}) {
    PuzzleCommonConfig::Reset();
    PuzzleCommonConfig::Create(c.is190, c.aa);
    EXPECT_EQ(PuzzleCommonConfig::Instance().bestscore_unclock, c.table) << c.is190 << c.aa;
  }
  PuzzleCommonConfig::Reset();
}

// Feeds one sound level and two broken ones, and expects the log to name the broken ids and leave
// out the sound one.
TEST_F(TableFixture, TheDevelopmentChecksNameTheBrokenLevelsAndSettings) {
  files["GameConfig/puzzle"] = R"([{"id": 1, "type": 1, "difficulty": 1, "board_file": "good"},
                                   {"id": 2, "type": 1, "difficulty": 1, "board_file": "letters"},
                                   {"id": 3, "type": 2, "difficulty": 1, "board_file": "gone"}])";
  files["GameConfig/Puzzles/good"] = R"({"board": ")" + std::string(81, '0') + R"(", "shapes": [0]})";
  // The board has the same length as the good one, 80 + 1 = 81 characters, so its length alone
  // cannot give it away; it holds a letter and comes with no shapes. Level 3 names a board file
  // that is not there at all.
  files["GameConfig/Puzzles/letters"] = R"({"board": ")" + std::string(80, '0') + R"(x", "shapes": []})";
  // The limit is 2 and the first trigger list has two entries, but the second list has only one.
  files["GameConfig/puzzle_common"] = R"({"challeng_limit": 2, "challenge_trigger2": [1, 2],
                                          "challenge_trigger2_new": [1]})";
  PuzzleConfig::Create();
  PuzzleCommonConfig::Reset();
  PuzzleCommonConfig::Create(false, false);
  std::vector<std::string> errors;
  int listener = log::AddListener([&](log::Level level, std::string_view text) {
    if (level == log::Level::Error) errors.emplace_back(text);
  });
  EXPECT_FALSE(ConfigManager::CheckData());
  EXPECT_FALSE(ConfigManager::CheckPuzzleData());
  // The listener writes to a local vector by reference, so it is removed before that vector goes
  // out of scope.
  log::RemoveListener(listener);
  auto logged = [&](std::string_view part) {
    return std::any_of(errors.begin(), errors.end(), [&](auto& e) { return e.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(logged("Puzzle Config Error:2"));
  EXPECT_TRUE(logged("Puzzle Config Error:3"));
  EXPECT_FALSE(logged("Puzzle Config Error:1"));
  EXPECT_TRUE(logged("PuzzleCommonConfig is Wrong"));
  PuzzleCommonConfig::Reset();
}

TEST(BehaviorScoreConfigHelper, PicksTheFirstElementTheVersionReaches) {
  const char* list = "version:1.9.5,value:A;version:1.3.0,value:B";
  EXPECT_EQ(BehaviorScoreConfigHelper::GetPathFromConfig(list, "1.9.5"), "A");
  EXPECT_EQ(BehaviorScoreConfigHelper::GetPathFromConfig(list, "1.4.2"), "B");
  EXPECT_EQ(BehaviorScoreConfigHelper::GetPathFromConfig(list, "1.2.9"), std::nullopt);
  // An unset version fails each version condition, but an element without a condition still
  // applies.
  EXPECT_EQ(BehaviorScoreConfigHelper::GetPathFromConfig("value:behavior_level_190", "[not-set]"),
            "behavior_level_190");
  EXPECT_EQ(BehaviorScoreConfigHelper::GetPathFromConfig("version:1.0.0,value:A", "[not-set]"), std::nullopt);
  EXPECT_EQ(BehaviorScoreConfigHelper::GetPathFromConfig("value", "1.9.5"), std::nullopt);
}

TEST(BlockRotateChain, LinksTurnsIntoOneSharedCycle) {
  auto row = [](int id, int rotate) {
    BlockConfig r;
    r.id = id;
    r.block_rotate = rotate;
    return r;
  };
  // Rows 1 to 4 turn into one another and close a ring. Row 5 has a turn of 0, meaning none, and
  // row 6 points to an id that has no row.
  BlockRotateChain::Initialize({row(1, 2), row(2, 3), row(3, 4), row(4, 1), row(5, 0), row(6, 99)});
  ASSERT_NE(BlockRotateChain::GetChain(3), nullptr);
  // The chain starts at 1 even when asked for through 3, so a caller has to find its own piece in
  // the chain before stepping to the next turn.
  EXPECT_EQ(*BlockRotateChain::GetChain(3), (std::vector<int>{1, 2, 3, 4}));
  // Compares pointers, not contents: the members of a ring share one vector.
  EXPECT_EQ(BlockRotateChain::GetChain(1), BlockRotateChain::GetChain(4));
  EXPECT_EQ(*BlockRotateChain::GetChain(5), std::vector<int>{5});
  // An id without a row still joins the chain as its last link, so a lookup of a chain member can
  // come back empty.
  EXPECT_EQ(*BlockRotateChain::GetChain(6), (std::vector<int>{6, 99}));
  EXPECT_EQ(BlockRotateChain::GetChain(42), nullptr);
}

TEST(IqRewardConfig, BandsAndMadeBandsPastTheBoard) {
  std::vector<IqRewardConfig> rows(2);
  rows[0].rewardLowerLimit = 0, rows[0].rewardUpperLimit = 10000, rows[0].reward = 1;
  rows[1].rewardLowerLimit = 10000, rows[1].rewardUpperLimit = 50000, rows[1].reward = 2;
  struct Case {
    int score, all, next, lower;
  } cases[] = {{5000, 1, 2, 0}, {20000, 3, 5, 10000}, {50000, 8, 5, 50000}, {61234, 13, 5, 60000}};
  // The total includes the band the score lies in: 20000 gives 1 + 2 = 3. Upper limits are
  // exclusive, so 50000 already belongs to the first made band. Made bands are 10000 wide and
  // worth 5 each: 61234 lies in the second, starting at 60000, for 3 + 5 + 5 = 13.
  for (const auto& c : cases) {
    int all = -1, next = -1;
    auto band = IqRewardConfig::BuildFromScore(rows, c.score, all, next);
    ASSERT_TRUE(band) << c.score;
    EXPECT_EQ(all, c.all) << c.score;
    EXPECT_EQ(next, c.next) << c.score;
    EXPECT_EQ(band->rewardLowerLimit, c.lower) << c.score;
  }
}

TEST(BehaviorLevelRuleConfig, ReadsItsFourConditionFields) {
  BehaviorLevelRuleConfig rule;
  // The fields are split at the bars: condition type, game count type, number of games and the
  // value to compare with.
  rule.conditions = "1|0|3|0.8";
  EXPECT_EQ(rule.GetConditionType(), ConditionType::RoundCount);
  EXPECT_EQ(rule.GetConditionGameCountType(), ConditionGameCountType::LastFewGames);
  EXPECT_EQ(rule.GetRequiredGameCountToday(), 3);
  EXPECT_FLOAT_EQ(rule.GetConditionValue(), 0.8f);
  BehaviorLevelRuleConfig a, b;
  a.experience_level = 3, a.id = 12, b.experience_level = 3, b.id = 7;
  // With equal experience levels the smaller id sorts first, 7 before 12.
  EXPECT_TRUE(BehaviorLevelRuleConfigComparer{}(b, a));
}

// The shipped tables, for a fresh install and for older first launches.
class ShippedTables : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Context::Get().assetDir = TESSGRID_BUILD_DIR "/data";
    ConfigSelectors s;
    s.isAlgorithmTest190 = GetParam();
    s.behaviorLevel = GetParam() ? "value:behavior_level_190" : "";
    s.behaviorLevelExperience = GetParam() ? "value:behavior_level_experience_190" : "";
    // The selectors decide which table files are read, so they have to be in place before
    // Initialize.
    ConfigManager::SetSelectors(s);
    ConfigManager::Initialize();
  }
};

TEST_P(ShippedTables, PiecesTurnsAndDifficultyRowsHold) {
  const auto& blocks = Config<BlockConfig>::Instance().GetDataList();
  // Ids run without gaps from 101, so 52 rows reach 152, the last id of the group that starts at
  // 149 below.
  ASSERT_GE(blocks.size(), 52u);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto& b = blocks[i];
    EXPECT_EQ(b.id, 101 + static_cast<int>(i));
    EXPECT_NE(b.shape.find("0:0"), std::string::npos) << b.id;
    // A shape lists its cells as pairs joined by a colon, so the number of colons is the number of
    // cells. The piece 101, "0:0", has one cell, and its value and block level must both be 1.
    int cells = static_cast<int>(std::count(b.shape.begin(), b.shape.end(), ':'));
    EXPECT_EQ(b.value, cells) << b.id;
    EXPECT_EQ(b.block_level, cells) << b.id;
    EXPECT_NE(Config<BlockDifficultyConfig>::Instance().GetData(b.id), nullptr) << b.id;
    const auto* chain = BlockRotateChain::GetChain(b.id);
    ASSERT_NE(chain, nullptr);
    // Closed cycles: turning the last link comes back to the first.
    EXPECT_EQ(Config<BlockConfig>::Instance().GetData(chain->back())->block_rotate, chain->front()) << b.id;
  }
  EXPECT_EQ(Config<BlockConfig>::Instance().GetData(101)->shape, "0:0");
  for (int first : {136, 145, 149}) {
    const auto* chain = BlockRotateChain::GetChain(first);
    ASSERT_EQ(chain->size(), 4u) << first;
    // Compared as sets, since only membership matters here: the ring of 136 holds 136 to 139 in
    // any order.
    EXPECT_EQ(std::set<int>(chain->begin(), chain->end()), (std::set<int>{first, first + 1, first + 2, first + 3}));
  }
}

TEST_P(ShippedTables, EveryLevelHasACatchAllAndFallbacksEndInARowThatCannotFail) {
  const auto& rows = Config<BehaviorLevelExperienceConfig>::Instance();
  std::set<int> levels;
  for (const auto& level : Config<BehaviorLevelConfig>::Instance().GetDataList()) levels.insert(level.id);
  // Levels 1 to 10 must be there without a gap, because the level comparison further down
  // dereferences each of them unchecked.
  for (int l = 1; l <= 10; ++l) EXPECT_TRUE(levels.contains(l)) << l;
  EXPECT_TRUE(levels.contains(101));
  EXPECT_TRUE(levels.contains(301));
  for (int level : levels) {
    // A catch-all is a row that no condition can rule out: lower bounds at 0 or less, upper bounds
    // negative, which leaves them open, and a rate of at least 99. Without one, a player could
    // reach a state for which the level has no row.
    bool catchAll = false;
    for (const auto& r : rows.GetDataList())
      if (r.level == level && r.rate >= 99 && r.min_behavior <= 0 && r.max_behavior < 0 && r.fill_min <= 0 &&
          r.fill_max < 0 && r.base_score_rate_min <= 0 && r.base_score_rate_max < 0 && r.iq_score_min <= 0 &&
          r.iq_score_max < 0 && r.priority >= 0)
        catchAll = true;
    EXPECT_TRUE(catchAll) << level;
  }
  // Every fallback chain ends on a row whose three picks take the first positions of the full list.
  for (const auto& r : rows.GetDataList()) {
    std::set<int> seen{r.id};
    const BehaviorLevelExperienceConfig* current = &r;
    // A chain ends where its fallback points to a row already visited, often the row itself.
    // Remembering the visited rows also keeps a longer loop from running for ever. A fallback to
    // an id without a row fails the assertion.
    while (!seen.contains(current->fallback)) {
      current = rows.GetData(current->fallback);
      ASSERT_NE(current, nullptr) << r.id;
      seen.insert(current->id);
    }
    const auto* last = Config<BehaviorExperienceConfig>::Instance().GetData(current->experience);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->type1, 0);
    EXPECT_EQ(last->min1, 1);
    EXPECT_EQ(last->difficulties1.size(), 5u);
  }
  const auto& top = *Config<BehaviorLevelConfig>::Instance().GetData(10);
  EXPECT_LT(top.endScore, 0);
}

// Row by row, a player's level deals as the one below it does, under the same conditions and at
// the same scores, with every pick reaching at least as deep into its list.
TEST_P(ShippedTables, NoLevelDealsMoreGentlyThanTheOneBelow) {
  const auto& rows = Config<BehaviorLevelExperienceConfig>::Instance().GetDataList();
  const auto& experiences = Config<BehaviorExperienceConfig>::Instance();
  // Keeps the order of the table, which matters because the rows of two levels are paired by
  // position.
  auto rowsOf = [&](int level) {
    std::vector<const BehaviorLevelExperienceConfig*> out;
    for (const auto& r : rows)
      if (r.level == level) out.push_back(&r);
    return out;
  };
  // Takes the lowest grade of a pick. An empty list counts as 0, so a pick without listed grades
  // ranks as the gentlest.
  auto gentlest = [](const std::vector<int>& grades) {
    return grades.empty() ? 0 : *std::min_element(grades.begin(), grades.end());
  };
  // Compares neighbours only, nine pairs from 1 and 2 up to 9 and 10; the order over all ten
  // levels follows from that.
  for (int level = 1; level < 10; ++level) {
    const auto& below = *Config<BehaviorLevelConfig>::Instance().GetData(level);
    const auto& above = *Config<BehaviorLevelConfig>::Instance().GetData(level + 1);
    // The score conditions are shares of the base score: a larger one would hold a row back.
    EXPECT_LE(above.base_score, below.base_score) << level;
    auto lower = rowsOf(level), upper = rowsOf(level + 1);
    // The loop below indexes both lists by the size of the lower one, so a difference in length
    // has to stop the test here.
    ASSERT_EQ(lower.size(), upper.size()) << level;
    for (std::size_t i = 0; i < lower.size(); ++i) {
      const auto &a = *lower[i], &b = *upper[i];
      SCOPED_TRACE(fmt::format("level {} row {} against row {}", level, a.id, b.id));
      EXPECT_EQ(std::tie(a.priority, a.rate, a.fill_min, a.fill_max, a.base_score_rate_min, a.base_score_rate_max,
                         a.min_behavior, a.max_behavior, a.iq_score_min, a.iq_score_max),
                std::tie(b.priority, b.rate, b.fill_min, b.fill_max, b.base_score_rate_min, b.base_score_rate_max,
                         b.min_behavior, b.max_behavior, b.iq_score_min, b.iq_score_max));
      const auto* x = experiences.GetData(a.experience);
      const auto* y = experiences.GetData(b.experience);
      ASSERT_TRUE(x && y);
      // Lines up the three numbered field groups so that one loop can compare them. The vectors
      // are held by pointer to avoid copying them into the tuples.
      const std::tuple<int, int, int, const std::vector<int>*> lo[] = {{x->type1, x->min1, x->max1, &x->difficulties1},
                                                                       {x->type2, x->min2, x->max2, &x->difficulties2},
                                                                       {x->type3, x->min3, x->max3, &x->difficulties3}};
      const std::tuple<int, int, int, const std::vector<int>*> hi[] = {{y->type1, y->min1, y->max1, &y->difficulties1},
                                                                       {y->type2, y->min2, y->max2, &y->difficulties2},
                                                                       {y->type3, y->min3, y->max3, &y->difficulties3}};
      for (int k = 0; k < 3; ++k) {
        const auto& [t0, min0, max0, g0] = lo[k];
        const auto& [t1, min1, max1, g1] = hi[k];
        EXPECT_EQ(t0, t1) << "pick " << k + 1;
        // Both ends of the range may move deeper or stay, but not come back: 1 to 3 may become 2
        // to 3, while 2 to 3 may not become 1 to 4.
        EXPECT_GE(min1, min0) << "pick " << k + 1;
        EXPECT_GE(max1, max0) << "pick " << k + 1;
        EXPECT_GE(gentlest(*g1), gentlest(*g0)) << "pick " << k + 1;
      }
    }
  }
}

TEST_P(ShippedTables, EveryPuzzleLevelAndTheModesSettingsPassTheDevelopmentChecks) {
  // Without this, an empty level list could pass the checks simply because there was nothing to
  // examine.
  ASSERT_FALSE(PuzzleConfig::GetList().empty());
  EXPECT_TRUE(ConfigManager::CheckData());
  EXPECT_TRUE(ConfigManager::CheckPuzzleData());
}

TEST_P(ShippedTables, TheTaskRuleNamesATaskOfTheTaskTable) {
  const TaskRuleConfig& rule = TaskRuleConfig::Instance();
  // Compares addresses: repeated calls must return the same object.
  EXPECT_EQ(&rule, &TaskRuleConfig::Instance());
  // std::stoi throws on an empty string, so the id is checked before it is converted.
  ASSERT_FALSE(rule.task_id.empty());
  EXPECT_NE(Config<TasksConfig>::Instance().GetData(std::stoi(rule.task_id)), nullptr);
}

// Each shipped-table test runs twice: true selects the tables of a fresh install, false those for
// older first launches.
INSTANTIATE_TEST_SUITE_P(FirstLaunch, ShippedTables, ::testing::Values(true, false));

}  // namespace
}  // namespace tessgrid
