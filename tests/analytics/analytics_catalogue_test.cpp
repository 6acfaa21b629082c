/*
 * Checks the event catalogue and the senders built on it: which events exist, in what order and
 * form their parameters go out, and how game codes become reported names. AnalyticsCapture records
 * what is sent, so the tests compare the final strings.
 */
#include "analytics/analytics_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "analytics/analytics_senders.h"
#include "analytics/recording_analytics.h"

namespace tessgrid::analytics {
namespace {

using test::AnalyticsCapture;

TEST(AnalyticsCatalogueTest, HoldsFiftyEightDistinctEventsThatAllGoToTheSameDestinations) {
  std::set<std::string> names;
  for (const EventDef& e : Catalogue()) {
    names.insert(e.name);
    EXPECT_EQ(GameAnalytics::FlagsFor(e.name), AnalyticsPlatform::Firebase | AnalyticsPlatform::Corvantis);
  }
  // The set drops repeated names and the catalogue size does not, so the two counts together rule
  // out duplicates.
  EXPECT_EQ(names.size(), 58u);
  EXPECT_EQ(Catalogue().size(), 58u);
}

TEST(AnalyticsCatalogueTest, SendsParametersInCatalogueOrderAndDropsOnlyEmptyTexts) {
  AnalyticsCapture a;
  // Set in the reverse of the catalogue's order, to show that the order of the calls does not
  // matter. The zero is a value and is kept.
  AnalyticsRecord("row_crush").Set("star_get", 0).Set("streak_num", "2").Set("crush_num", 3).Send();
  AnalyticsRecord("record_break").Send();
  AnalyticsRecord("level_change").Set("change_num", -1).Set("game_id", "").Send();
  ASSERT_EQ(a->sent.size(), 3u);
  std::vector<std::pair<std::string, std::string>> rowCrush = {
      {"crush_num", "3"}, {"streak_num", "2"}, {"star_get", "0"}};
  EXPECT_EQ(a->sent[0].params, rowCrush);
  EXPECT_EQ(a->sent[0].flags, 12);
  // Nothing was set, yet best_record goes out as "0"; in the next event the empty game_id is
  // dropped and -1 stays.
  EXPECT_EQ(a->sent[1].params, (std::vector<std::pair<std::string, std::string>>{{"best_record", "0"}}));
  EXPECT_EQ(a->sent[2].params, (std::vector<std::pair<std::string, std::string>>{{"change_num", "-1"}}));
}

TEST(AnalyticsCatalogueTest, AdContextIsSentOnlyWithAnAd) {
  AnalyticsCapture a;
  AnalyticsBtnClick::ClickBtn("close_btn", "shop_scr");
  AnalyticsBtnClick::ClickBtn("spin_rv_btn", "daily_rv_spin_scr",
                              {"id-1", "freeRotateVideo_new", "reward", "daily_spin_rv"});
  AnalyticsAd::ClickShopRvBtn("free_rorate_btn", "-1");
  ASSERT_EQ(a->sent.size(), 3u);
  EXPECT_EQ(a->sent[0].params.size(), 2u);
  // The four ad fields add to the two parameters of a plain click.
  EXPECT_EQ(a->sent[1].params.size(), 6u);
  EXPECT_EQ(a->sent[1].Param("placement_type"), "reward");
  EXPECT_EQ(a->sent[2].params.size(), 3u);
}

TEST(AnalyticsCatalogueTest, WrappedValuesGoOutUnchanged) {
  AnalyticsCapture a;
  AnalyticsItem::SendPropGet("rotate", "99", 2, 7);
  const auto* e = a->Last("prop_get");
  ASSERT_NE(e, nullptr);
  // "99" is not among the declared values checked below, but declaration does not filter what is
  // sent. The game_id was not passed and falls back to "default".
  EXPECT_EQ(e->Param("source"), "99");
  EXPECT_EQ(e->Param("game_id"), "default");
  const EventDef* def = FindEvent("prop_get");
  EXPECT_TRUE(IsDeclared(def->params[1], "14"));
  EXPECT_FALSE(IsDeclared(def->params[1], "99"));
}

TEST(AnalyticsCatalogueTest, MappingsOfTheSenders) {
  struct Case {
    int step, sub;
    // A sub of -1 leaves the step to decide; step 0 with sub 1 to 3 gives "4_1" to "4_3". Other
    // pairs listed here fall back to "1".
    const char* expected;
  } cases[] = {{2, -1, "2"},  {3, -1, "3"},  {7, -1, "1"},  {3, 0, "1"},
               {0, 1, "4_1"}, {0, 2, "4_2"}, {0, 3, "4_3"}, {0, 4, "1"}};
  for (auto c : cases) EXPECT_EQ(AnalyticsGuide::StepOf(c.step, c.sub), c.expected) << c.step << "/" << c.sub;
  EXPECT_EQ(AnalyticsCommon::ScrSource(17), "puzzle_scr");
  // Screens and dialogs have separate tables: 20 is unknown here but names a dialog below.
  EXPECT_EQ(AnalyticsCommon::ScrSource(20), "Unknown");
  EXPECT_EQ(AnalyticsCommon::DlgSource(20), "setting_dlg");
  EXPECT_EQ(AnalyticsCommon::Timing(2), "auto");
  EXPECT_EQ(AnalyticsCommon::Timing(0), "Unknown");
}

}  // namespace
}  // namespace tessgrid::analytics
