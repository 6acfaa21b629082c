/*
 * Checks how one report spreads into counters per kind and period, which keys hold them, and which
 * of them a save keeps. GameStatistics is one instance shared by the tests, so the fixture empties
 * its cache before each test and unsets the tutorial hook on both sides. Tests then report, query
 * through a group or a literal key, and flush to see what reaches the prefs.
 */
#include "core/statistics/game_statistics.h"

#include "core/util/prefs_tool.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

class StatisticsTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    stats().ClearCacheForTests();
    stats().isPlayingTutorial = nullptr;
  }
  void TearDown() override {
    // A test's hook captures its locals by reference; left set, a later Report would call into a
    // dead frame.
    stats().isPlayingTutorial = nullptr;
    CoreTest::TearDown();
  }
  GameStatistics& stats() { return GameStatistics::Instance(); }
  using G = GameStatistics::Group;
  using K = GameStatistics::DataKind;
};

TEST_F(StatisticsTest, AReportAddsToEveryPeriodAndTellsTheTotal) {
  std::vector<int> totals;
  sigc::connection c = stats().DataEvent.connect([&](K kind, int total) {
    EXPECT_EQ(kind, K::SCORE);
    totals.push_back(total);
  });
  stats().Report(K::SCORE, 120);
  stats().Report(K::SCORE, 120);
  for (G g : {G::Session, G::DAY, G::WEEK, G::MONTH, G::YEAR, G::ALL_TIME}) EXPECT_EQ(stats().Query(g, K::SCORE), 240);
  // The event carries the running total, not the amount reported: 120 first, then 120 + 120 = 240.
  EXPECT_EQ(totals, (std::vector<int>{120, 240}));
  c.disconnect();
}

TEST_F(StatisticsTest, ReportsAroundNoonLandInTwoDaysOfOneMonth) {
  SetLocal(2024, 1, 1, 11, 59);
  stats().Report(K::SCORE, 120);
  std::string firstDay = stats().KeyOf(G::DAY, K::SCORE);
  // Two minutes later on the same date, but the day counter turns at local noon, so the key
  // changes while the month key stays.
  SetLocal(2024, 1, 1, 12, 1);
  stats().Report(K::SCORE, 120);
  std::string secondDay = stats().KeyOf(G::DAY, K::SCORE);
  EXPECT_NE(firstDay, secondDay);
  EXPECT_EQ(stats().Get(firstDay), 120);
  EXPECT_EQ(stats().Get(secondDay), 120);
  EXPECT_EQ(stats().Query(G::MONTH, K::SCORE), 240);
  // The month number equals 2024 * 12 + 1, so the same month of another year gets a key of its
  // own.
  EXPECT_EQ(stats().KeyOf(G::MONTH, K::SCORE), "GameStatistics-SCORE_MONTH_24289");

  // Nothing reads a day that has passed: the save keeps today's counter and the lasting ones only.
  stats().Flush();
  EXPECT_FALSE(PrefsTool::HaveKey(firstDay));
  EXPECT_EQ(PrefsTool::GetKey(secondDay, 0), 120);
  EXPECT_EQ(PrefsTool::GetKey("GameStatistics-SCORE_MONTH_24289", 0), 240);
  EXPECT_EQ(PrefsTool::GetKey("GameStatistics-SCORE_ALL_TIME", 0), 240);
}

TEST_F(StatisticsTest, GameCounterMovesToTheNextGameAfterTheGameReport) {
  stats().Report(K::COMBO_COUNT, 1);
  EXPECT_EQ(stats().KeyOf(G::Session, K::COMBO_COUNT), "GameStatistics-COMBO_COUNT_0");
  // The report that ends a game still counts in that game, under suffix 0. Only afterwards does
  // the number move to 1, which is why the session query for combos then starts from 0 while the
  // all-time counter goes on.
  stats().Report(K::GAME_TIMES, 1);
  EXPECT_EQ(stats().Get("GameStatistics-GAME_TIMES_0"), 1);
  EXPECT_EQ(stats().Query(G::Session, K::COMBO_COUNT), 0);
  stats().Report(K::COMBO_COUNT, 1);
  EXPECT_EQ(stats().Get("GameStatistics-COMBO_COUNT_1"), 1);
  EXPECT_EQ(stats().Query(G::ALL_TIME, K::COMBO_COUNT), 2);

  // A save drops the game that has ended, counters of kinds nobody knows too, and the counting
  // goes on where it was.
  PrefsTool::SetKey("GameStatistics-NO_SUCH_KIND_ALL_TIME", 7);
  stats().Flush();
  EXPECT_FALSE(PrefsTool::HaveKey("GameStatistics-COMBO_COUNT_0"));
  EXPECT_FALSE(PrefsTool::HaveKey("GameStatistics-NO_SUCH_KIND_ALL_TIME"));
  EXPECT_EQ(PrefsTool::GetKey("GameStatistics-COMBO_COUNT_1", 0), 1);
  stats().Report(K::COMBO_COUNT, 1);
  EXPECT_EQ(stats().Query(G::Session, K::COMBO_COUNT), 2);
  EXPECT_EQ(stats().Query(G::ALL_TIME, K::COMBO_COUNT), 3);
}

TEST_F(StatisticsTest, TutorialReportsAreIgnoredAndStoredCountersAreRead) {
  // Written straight to the prefs while the cache is empty, so the 4 shows up only if a query
  // falls back to the store.
  PrefsTool::SetKey("GameStatistics-RECORD_ALL_TIME", 4);
  bool tutorial = true;
  int events = 0;
  sigc::connection c = stats().DataEvent.connect([&](K, int) { ++events; });
  // The flag is captured by reference, so flipping it below changes the answer without setting the
  // hook again.
  stats().isPlayingTutorial = [&] { return tutorial; };
  stats().Report(K::RECORD, 1);
  EXPECT_EQ(stats().Query(G::ALL_TIME, K::RECORD), 4);
  EXPECT_EQ(events, 0);
  tutorial = false;
  stats().Report(K::RECORD, 1);
  EXPECT_EQ(stats().Query(G::ALL_TIME, K::RECORD), 5);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(stats().Query(G::WEEK, K::CLEAN), 0);
  c.disconnect();
}

}  // namespace
}  // namespace tessgrid
