/*
 * Checks the experience ladder in two parts. The first calls the static conversions from
 * experience to level to medal with a table of edge values and needs no manager. The second
 * follows one manager through a gain, a save and reload of the game record, and a gain that would
 * pass the experience bound.
 */
#include "progression/medals/medal_manager.h"
#include "data/game_snapshot.h"

#include <climits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "support/core_fixture.h"

namespace tessgrid::testing {
namespace {

TEST(MedalTest, ExperienceGivesLevelsAndLevelsGiveMedals) {
  struct Case {
    int exp, level, medal, levelMin;
  };
  // The rows sit on both sides of a step. From level 30 a level costs 2000: level 31 starts at 31
  // * 2000 - 36500 = 25500 and level 60 at 83500. Negative experience counts as level 1.
  for (Case c : {Case{-50, 1, 0, 0}, Case{0, 1, 0, 0}, Case{99, 1, 0, 0}, Case{100, 2, 0, 100}, Case{1000, 5, 1, 1000},
                 Case{3499, 9, 1, 3000}, Case{3500, 10, 2, 3500}, Case{4499, 10, 2, 3500}, Case{4500, 11, 2, 4500},
                 Case{13500, 20, 3, 13500}, Case{23500, 30, 4, 23500}, Case{23501, 30, 4, 23500},
                 Case{25500, 31, 4, 25500}, Case{60 * 2000 - 36500, 60, 5, 83500}}) {
    int level = MedalManager::GetLevelFromExp(c.exp);
    EXPECT_EQ(level, c.level) << c.exp;
    EXPECT_EQ(MedalManager::GetMedalFromLevel(level), c.medal) << c.exp;
    EXPECT_EQ(MedalManager::GetLevelMinExp(level), c.levelMin) << c.exp;
    // Every level starts where the one below ends.
    EXPECT_EQ(MedalManager::GetLevelFromExp(MedalManager::GetLevelMinExp(level + 1) - 1), level) << c.exp;
  }
  EXPECT_EQ(MedalManager::GetMedalFromLevel(0), 0);
  // The last medal has no next one.
  EXPECT_EQ(MedalManager::GetMedalMinLevel(MedalDefine::NumberOfMedals), 60);
  // Past the last medal the threshold is a level nobody can reach, so a comparison against it
  // stays false.
  EXPECT_EQ(MedalManager::GetMedalMinLevel(MedalDefine::NumberOfMedals + 1), INT_MAX);
}

class MedalStoreTest : public CoreTest {
 protected:
  void TearDown() override {
    MedalManager::Destroy();
    CoreTest::TearDown();
  }
};

TEST_F(MedalStoreTest, AddingExperienceNotifiesChangesAndIsKeptInTheGameRecord) {
  GameInfo::LoadGame();
  MedalManager& m = MedalManager::Create();
  EXPECT_EQ(m.GetLevel(), 1);
  EXPECT_EQ(m.GetNextLevelExp() - m.GetLastLevelExp(), 100);
  std::vector<std::string> seen;
  m.OnExpUpdate.connect([&](float a, float b) { seen.push_back(fmt::format("exp {} {}", a, b)); });
  m.OnLevelUpdate.connect([&](int a, int b) { seen.push_back(fmt::format("level {} {}", a, b)); });
  m.OnMedalUpdate.connect([&](int a, int b) { seen.push_back(fmt::format("medal {} {}", a, b)); });
  m.AddScore(0);
  EXPECT_TRUE(seen.empty());
  m.AddScore(1000);
  // One gain sends one event of each kind with the old and new value, even when it skips levels 2
  // to 4. Experience comes first, then level, then medal.
  EXPECT_EQ(seen, (std::vector<std::string>{"exp 0 1000", "level 1 5", "medal 0 1"}));
  EXPECT_EQ(m.GetNextMedalMinLevel(), 10);

  GameInfo::SaveGame();
  GameInfo::LoadGame();
  MedalManager& again = MedalManager::Create();
  EXPECT_EQ(again.GetExp(), 1000);
  EXPECT_EQ(again.GetMedal(), 1);

  // A game record near the bound: experience stops there instead of wrapping round to a loss.
  again.AddScore(MAX_SCORE);
  // The first gain already passes the bound from 1000; this one starts at the bound itself.
  again.AddScore(MAX_SCORE);
  EXPECT_EQ(again.GetExp(), MAX_SCORE);
  EXPECT_GT(again.GetLevel(), 30);
  EXPECT_GT(again.GetNextLevelExp(), again.GetLastLevelExp());
}

}  // namespace
}  // namespace tessgrid::testing
