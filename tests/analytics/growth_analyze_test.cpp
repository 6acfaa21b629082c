/*
 * Feeds counts and scores to GlobalAnalyze and TraditionAnalyze and checks which milestone events
 * reach the recorder, and how often. The hooks read the fixture's own fields, so a test moves the
 * day, the seconds or the version by assigning to a field. Count raises both maps before it calls
 * OnStatistic, so an analysis that asks back through the hooks sees the new figure. Init has to
 * run on an analysis before anything is reported to it.
 */
#include "analytics/growth_analyze.h"

#include <gtest/gtest.h>

#include <map>

#include "analytics/analytics_hooks.h"
#include "analytics/recording_analytics.h"
#include "engine/context.h"

namespace tessgrid {
namespace {

using K = GrowthKind;

// A statistics stand-in: counts by kind for today and for all time, and the install's age.
class GrowthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences and the Analyze instances outlive a test and both carry progress. Left alone, a
    // once-only event sent by an earlier test would stay silent in this one.
    Context::Get().prefs = Preferences();
    Analyze::Clear();
    auto& h = AnalyticsHooks::Get();
    h = AnalyticsHooks();
    // The install day is day 1 here but 0 in livingDays, so both hooks derive from the one field
    // and cannot drift apart.
    h.daysSinceFirstLaunch = [this] { return livingDays + 1; };
    h.livingDays = [this] { return livingDays; };
    h.secondsSinceFirstLaunch = [this] { return seconds; };
    h.versionIsLater1_03 = [this] { return newerThan103; };
    h.isTraditionMode = [] { return true; };
    h.todayCount = [this](int kind) { return today[kind]; };
    h.allTimeCount = [this](int kind) { return allTime[kind]; };
  }
  void TearDown() override {
    // The lambdas hold `this`, so they must be gone before the fixture is destroyed.
    AnalyticsHooks::Get() = AnalyticsHooks();
    Analyze::Clear();
  }
  GlobalAnalyze& Start() {
    auto& g = Analyze::Get<GlobalAnalyze>();
    g.Init();
    return g;
  }
  void Count(int kind, int times = 1) {
    // Counting one by one reports every total on the way: a single jump from 3 to 10 would skip
    // the multiples 6 and 9.
    for (int i = 0; i < times; ++i) {
      ++today[kind];
      ++allTime[kind];
      Analyze::Get<GlobalAnalyze>().OnStatistic(kind, allTime[kind]);
    }
  }
  // Only today's counts start again; the all-time totals and `seconds` stay as they are.
  void NextDay() {
    ++livingDays;
    today.clear();
  }

  test::AnalyticsCapture a;
  int livingDays = 0;
  std::int64_t seconds = 600;
  bool newerThan103 = true;
  std::map<int, std::int64_t> today, allTime;
};

TEST_F(GrowthTest, TripleClearsOfTheInstallDay) {
  Start();
  Count(K::COMBO_COUNT_X3, 1);
  EXPECT_EQ(a->Count("grt_1r_combo3_1"), 1);
  EXPECT_EQ(a->Last("grt_1r_combo3_1")->flags, 15);
  Count(K::COMBO_COUNT_X3, 2);
  EXPECT_EQ(a->Count("grt_1r_combo3_3"), 1);
  ASSERT_EQ(a->Count("fb_mobile_tutorial_completion"), 1);
  EXPECT_EQ(a->Last("fb_mobile_tutorial_completion")->flags, 2);
  // The total is now 10, but at 600 seconds the two-hour event stays silent. At 7200 seconds the
  // next two counts send it once, not twice.
  Count(K::COMBO_COUNT_X3, 7);
  EXPECT_EQ(a->Count("grt_1r_combo3_10"), 0);
  EXPECT_EQ(a->Count("grt_1r_combo3_1_2h"), 0);
  seconds = 7200;
  Count(K::COMBO_COUNT_X3, 2);
  EXPECT_EQ(a->Count("grt_1r_combo3_1_2h"), 1);
  EXPECT_EQ(a->Count("grt_every_combo3_3"), 4);  // totals 3, 6, 9 and 12
}

TEST_F(GrowthTest, DaysWithManyGamesOverInTheFirstWeek) {
  Start();
  Count(K::GAME_TIMES_OVER, 13);
  NextDay();
  Count(K::GAME_TIMES_OVER, 13);
  EXPECT_EQ(a->Count("grt_7d_daycount2_endgame_13"), 1);
  // Two days with 13 games satisfy the two-day event alone. The third day adds the three-day event
  // and does not repeat the first.
  EXPECT_EQ(a->Count("grt_7d_daycount3_endgame_13"), 0);
  NextDay();
  Count(K::GAME_TIMES_OVER, 13);
  EXPECT_EQ(a->Count("grt_7d_daycount2_endgame_13"), 1);
  EXPECT_EQ(a->Count("grt_7d_daycount3_endgame_13"), 1);
  EXPECT_EQ(a->Count("grt_7d_daycount3_endgame_8"), 1);
}

TEST_F(GrowthTest, InterstitialDaysAndTheLateIntershow) {
  Start();
  Count(K::InterTimesInFirstSevenDay, 5);
  NextDay();
  Count(K::InterTimesInFirstSevenDay, 5);
  EXPECT_EQ(a->Count("grt_7d_daycount2_inter_5"), 1);
  EXPECT_EQ(a->Count("grt_7d_daycount3_inter_5"), 0);
  NextDay();
  Count(K::InterTimesInFirstSevenDay, 5);
  EXPECT_EQ(a->Count("grt_7d_daycount3_inter_5"), 1);
  livingDays = 3;  // four days old
  // Setting the total directly bypasses OnStatistic, so the analysis hears just the fifth show,
  // and at this age it sends nothing for it.
  allTime[K::INTER_SHOW] = 4;
  Count(K::INTER_SHOW);
  EXPECT_EQ(a->Count("grt_7r_intershow_5"), 0);
}

TEST_F(GrowthTest, SplashesScoresAndOnceFlagsThatOutliveTheStorage) {
  auto& g = Start();
  Count(K::SCREEN_SPLASH, 2);
  EXPECT_EQ(a->Count("grt_1r_splash_2_classic"), 1);
  EXPECT_EQ(a->Count("grt_every_splash_5"), 0);
  Count(K::SCREEN_SPLASH, 8);
  EXPECT_EQ(a->Count("grt_every_splash_5"), 2);
  EXPECT_EQ(a->Count("grt_1r_splash_3_5"), 1);
  EXPECT_EQ(a->Count("fb_mobile_content_view"), 1);

  g.OnScoreUpdate(150);
  // The step from 150 to 700 passes 200 and 700 together, and one update must send both
  // milestones.
  g.OnScoreUpdate(700);
  EXPECT_EQ(a->Count("grt_7r_score200"), 1);
  EXPECT_EQ(a->Count("grt_7r_score700"), 1);
  EXPECT_EQ(a->Count("fb_mobile_rate"), 1);

  // A relaunch with the storage lost sends no once-only event again.
  Context::Get().prefs.DeleteKey(GlobalAnalyze::STORAGE_KEY);
  // Dropping the instances forces the next Start to rebuild from the preferences, where the
  // once-only flags must survive without STORAGE_KEY.
  Analyze::Clear();
  Start().OnScoreUpdate(900);
  // With the counts back at zero the splash total reaches 2 a second time. Had it gone on from 10,
  // the last check would prove nothing.
  today.clear();
  allTime.clear();
  Count(K::SCREEN_SPLASH, 2);
  EXPECT_EQ(a->Count("grt_7r_score700"), 1);
  EXPECT_EQ(a->Count("grt_1r_splash_2_classic"), 1);
}

TEST_F(GrowthTest, AnOldInstallGetsOnlyTheScoreMilestones) {
  newerThan103 = false;
  auto& g = Start();
  Count(K::COMBO_COUNT_X3, 3);
  Count(K::GAME_TIMES_OVER, 30);
  g.OnScoreUpdate(250);
  EXPECT_EQ(a->Names(), (std::vector<std::string>{"grt_7r_score200"}));
  auto& t = Analyze::Get<TraditionAnalyze>();
  t.Init();
  t.ReportCrushTradition(1);
  EXPECT_EQ(Context::Get().prefs.GetInt(TraditionAnalyze::GRT_EXTEND_CRUSH), 0);
}

TEST_F(GrowthTest, ClassicMilestonesFromWhicheverCounterCrossesLast) {
  auto& t = Analyze::Get<TraditionAnalyze>();
  t.Init();
  t.ReportHolderOutTradition(1);
  t.ReportHolderOutTradition(1);
  // Two pieces have left the holder but the crushes stop at 60, one short of 61. The event waits
  // until both figures are reached, and the last crush sets it off.
  for (int i = 0; i < 60; ++i) t.ReportCrushTradition(1);
  EXPECT_EQ(a->Count("grt_30r_holder_2_crush_61"), 0);
  t.ReportCrushTradition(1);
  EXPECT_EQ(a->Count("grt_30r_holder_2_crush_61"), 1);

  t.ReportGameTimeTradition(1);
  t.ReportGameTimeTradition(1);  // the second game, after a first of 0 points
  t.ReportScoreWithGameTimeTradition(10);
  EXPECT_EQ(a->Count("grt_30r_score_2_1_1"), 1);
  EXPECT_EQ(a->Count("grt_30r_score_2_1_1_2"), 1);
}

}  // namespace
}  // namespace tessgrid
