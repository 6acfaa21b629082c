/*
 * Checks the events built through Analyze and the calls that AFPatcher makes to its native class.
 * The event tests share a fixture that resets preferences, Env and Analyze, then compare captured
 * parameters with exact ordered pairs. The patcher test instead registers a recorder with the
 * native bridge and compares the JSON arguments of each call.
 */
#include "analytics/analyze.h"

#include <gtest/gtest.h>

#include "analytics/af_patcher.h"
#include "analytics/recording_analytics.h"
#include "core/env/env.h"
#include "data/config/puzzle_config.h"
#include "data/save/game_info.h"
#include "engine/context.h"
#include "engine/json.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"

namespace tessgrid {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class AnalyzeEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Context::Get().prefs = Preferences();
    Env::ResetForTests();
    Analyze::Clear();
  }
  void TearDown() override { Analyze::Clear(); }
  // A member, so each test has its own capture, built before SetUp runs.
  test::AnalyticsCapture a;
};

TEST_F(AnalyzeEventsTest, TodaysGiftsReportTheDayTheGamesAndTheKeys) {
  GameInfo& info = GameInfo::Instance();
  // The event takes the play counts from GameInfo and the play day from Env; only the gifts and
  // the two key numbers are passed to Send.
  info.DayOfGameTimes = 3;
  info.NewGameCount = 41;
  Env::SetPlayDayCount(6);
  Analyze::Get<ActionReward>().Send({2, 5}, 7, 4);
  Analyze::Get<ActionReward>().Send({}, 7, 0);
  ASSERT_EQ(a->sent.size(), 2u);
  EXPECT_EQ(a->sent[0].params, (Pairs{{"play_count", "3"},
                                      {"play_day", "6"},
                                      {"total_play_count", "41"},
                                      {"unlock_gift_daily", "{2,5}"},
                                      {"last_key", "7"},
                                      {"get_key", "4"}}));
  EXPECT_EQ(a->sent[0].flags, AnalyticsPlatform::Firebase);
  // An empty gift list is still reported, as "{}", and not left out like an empty text.
  EXPECT_EQ(a->sent[1].Param("unlock_gift_daily"), "{}");
}

TEST_F(AnalyzeEventsTest, TheSecondChanceOfferAndTheRevivalWidget) {
  // Get hands back the same object each time, so repeated calls work on one instance.
  EXPECT_EQ(&Analyze::Get<ScrRevive>(), &Analyze::Get<ScrRevive>());
  Analyze::Get<ScrRevive>().Show(120);
  Analyze::Get<ScrRevive>().ClickRevive(120);
  Analyze::Get<ScrRevive>().ClickClose(300);
  Analyze::Get<ScreenRevival>().Show(1, 0.5f);
  // The no-fill result goes out as click_rv "0". As with the other offer, a click does not say
  // where the widget was shown from.
  Analyze::Get<ScreenRevival>().ClickRv(1, 0.5f, ScreenRevival::RV_NO_FILL);
  Analyze::Get<ScreenRevival>().ClickClose(1, 0.5f);
  ASSERT_EQ(a->sent.size(), 6u);
  EXPECT_EQ(a->sent[0].params, (Pairs{{"show_from", "ending"}, {"score", "120"}}));
  // A click carries the button and the score, not where the offer was shown from.
  EXPECT_EQ(a->sent[1].params, (Pairs{{"act_button_click", "1"}, {"score", "120"}}));
  EXPECT_EQ(a->sent[2].params, (Pairs{{"act_button_click", "0"}, {"score", "300"}}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a->sent[i].name, "scr_revive");
  EXPECT_EQ(a->sent[3].name, "scr_revival");
  EXPECT_EQ(a->sent[3].Param("show_from"), "main");
  EXPECT_EQ(a->sent[4].Param("click_rv"), "0");
  EXPECT_FALSE(a->sent[4].Has("show_from"));
  EXPECT_EQ(a->sent[5].Param("click_close"), "0");
  EXPECT_EQ(a->sent[5].Param("play_count"), "1");
}

TEST_F(AnalyzeEventsTest, APuzzleScreenShownFromNowhereSendsNothing) {
  auto& play = Analyze::Get<ScrPuzzlePlay>();
  PuzzleConfig level;
  level.board_file = "level_003";
  level.type = 3;
  level.difficulty = 2;
  // Of the five calls only two send: an empty source, a missing level and an empty button name
  // each stop the event before it goes out.
  play.Show("", &level);
  play.Show(ScrPuzzlePlay::FROM_PAGE, nullptr);
  play.Show(ScrPuzzlePlay::FROM_PAGE, &level);
  play.Click("");
  play.Click(ScrPuzzlePlay::CLICK_BACK);
  ASSERT_EQ(a->sent.size(), 2u);
  EXPECT_EQ(
      a->sent[0].params,
      (Pairs{{"show_from", "puzzlepage"}, {"puzzle_id", "level_003"}, {"puzzle_type", "2"}, {"puzzle_level", "2"}}));
  EXPECT_EQ(a->sent[1].Param("act_click_button"), "back");
}

}  // namespace
}  // namespace tessgrid

namespace tessgrid {
namespace {

// Keeps every call that reaches the attribution patcher's native half.
struct PatcherRecorder : native::NativeClass {
  std::vector<std::pair<std::string, std::string>> calls;  // method, arguments as JSON
  Json Call(std::string_view method, JsonView args) override {
    // The arguments are turned into text during the call, so the recorder keeps nothing that
    // belongs to the caller.
    calls.emplace_back(std::string(method), args.Dump());
    return Json();
  }
};

TEST(AFPatcherTest, AnEventGoesOutAsKeyValueTypeTriplesOrPairByPair) {
  native::Bridge::Get().Reset();
  // Sent while no class is registered, so it must not show up among the recorded calls.
  AFPatcher::SendEvent("lost", nullptr);  // no native half: dropped with a warning
  auto recorder = std::make_shared<PatcherRecorder>();
  native::Bridge::Get().RegisterClass(native::ATTRIBUTION_PATCHER, recorder);
  AnalyticsMap map;
  map.Put("level", 3).Put("mode", "iq");
  AFPatcher::SendEvent("af_level", &map);
  AFPatcher::SendEvent("af_empty", nullptr);
  AFPatcher::BeginEvent("af_pairs");
  AFPatcher::Append("count", std::int64_t{7});
  AFPatcher::Append("done", true);
  AFPatcher::Send();
  // Takes the recorder off the bridge; the local shared_ptr keeps it alive for the comparison
  // below.
  native::Bridge::Get().Reset();
  using Calls = std::vector<std::pair<std::string, std::string>>;
  // SendEvent packs the whole map into one string, where key, value and type name each end with
  // ";" and a newline, so level 3 becomes "level", "3" and its type. A null map gives an empty
  // string. BeginEvent, Append and Send instead make one native call each. In the raw strings \n
  // stays as two characters, which is how JSON writes the newline.
  EXPECT_EQ(
      recorder->calls,
      (Calls{{"sendJson", R"(["af_level","level;\n3;\n)" + ValueTypeName(AnalyticsValue(std::int32_t{3})) +
                              R"(;\nmode;\niq;\n)" + ValueTypeName(AnalyticsValue(std::string("iq"))) + R"(;\n"])"},
             {"sendJson", R"(["af_empty",""])"},
             {"beginEvent", R"(["af_pairs"])"},
             {"append", R"(["count",7])"},
             {"append", R"(["done",true])"},
             {"send", "[]"}}));
}

}  // namespace
}  // namespace tessgrid
