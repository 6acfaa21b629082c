/*
 * Checks the GameAnalytics entry points: the need for initialisation, the choice of destinations,
 * the conversion of map values and the debug checks on names. It also covers the listener for
 * conversion data and the language codes. AnalyticsCapture stands in as the receiver, and its
 * flags are a bit mask of destinations.
 */
#include "analytics/game_analytics.h"

#include <gtest/gtest.h>

#include "analytics/recording_analytics.h"
#include "engine/log.h"

namespace tessgrid {
namespace {

using test::AnalyticsCapture;

TEST(GameAnalyticsTest, EveryOperationButInitFailsBeforeInit) {
  // Puts the static state back to uninitialised, whatever ran before in the same process.
  GameAnalytics::Shutdown();
  EXPECT_THROW(GameAnalytics::SendEvent("scr_show", AnalyticsMap{}), AnalyticsNotInitialized);
  EXPECT_THROW(GameAnalytics::SetUserProperty("a", "b"), AnalyticsNotInitialized);
  EXPECT_THROW(GameAnalytics::GetUUID(), AnalyticsNotInitialized);
  try {
    GameAnalytics::CheckInit();
  } catch (const AnalyticsNotInitialized& e) {
    EXPECT_STREQ(e.what(), "Need call GameAnalytics.init first!");
  }
}

TEST(GameAnalyticsTest, DestinationsFollowTheGrowthPrefix) {
  AnalyticsCapture a;
  GameAnalytics::SendEvent("grt_anything", AnalyticsMap{});
  GameAnalytics::SendEvent("grt", AnalyticsMap{});
  GameAnalytics::SendEvent("my_grt_event", AnalyticsMap{});
  GameAnalytics::SendEvent("ses_start", AnalyticsMap{}, AnalyticsPlatform::Facebook);
  ASSERT_EQ(a->sent.size(), 4u);
  // Names that begin with "grt" go to all four bits, 8 + 4 + 2 + 1 = 15. The same letters inside a
  // name do not count, which leaves 12, and flags passed by the caller replace the choice
  // altogether.
  EXPECT_EQ(a->sent[0].flags, 15);
  EXPECT_EQ(a->sent[1].flags, 15);
  EXPECT_EQ(a->sent[2].flags, 12);
  EXPECT_EQ(a->sent[3].flags, 2);
}

TEST(GameAnalyticsTest, NoDestinationsOpensNoTransaction) {
  AnalyticsCapture a;
  GameAnalytics::SendEvent("x_event", AnalyticsMap{{"k", 1}}, 0);
  // Checked before the explicit BeginTransaction below, so it speaks for SendEvent alone: with
  // flags 0 it never opens one.
  EXPECT_EQ(a->begun, 0);
  auto tid = GameAnalytics::BeginTransaction("x_event");
  GameAnalytics::Send(tid, -1);
  EXPECT_TRUE(a->sent.empty());
}

TEST(GameAnalyticsTest, MapValuesChooseTheirPairAndUnsupportedOnesAreSkipped) {
  AnalyticsCapture a;
  AnalyticsMap map;
  map.Put("text", "hello")
      .Put("empty", "")
      .Put("null", std::monostate{})
      .Put("wide", AnalyticsValue(std::int64_t{0x1'0000'0005}))
      .Put("negative_wide", AnalyticsValue(std::int64_t{-1}))
      .Put("list", AnalyticsValue(UnsupportedValue{"List", "[1]"}))
      .Put("zero", 0)
      .Put("no", AnalyticsValue(false))
      .Put("half", AnalyticsValue(0.5));
  GameAnalytics::SendEvent("mixed_event", map);
  ASSERT_EQ(a->sent.size(), 1u);
  const auto& e = a->sent[0];
  // Nine values go in and six come out: the empty text, the null and the list are skipped, but
  // zero and false are real values and stay.
  std::vector<std::pair<std::string, std::string>> expected = {
      {"text", "hello"}, {"wide", "5"}, {"negative_wide", "-1"}, {"zero", "0"}, {"no", "false"}, {"half", "0.5"}};
  EXPECT_EQ(e.params, expected);
}

TEST(GameAnalyticsTest, ConversionDataReachesALateListenerOnce) {
  AFConversionDataListener::Reset();
  // Arrives before there is a listener, so it is saved and handed over as soon as SetListener is
  // called.
  AFConversionDataListener::SetupAfSuccessData(R"({"media_source":"house","af_c_id":"c7"})");
  int calls = 0;
  std::string source;
  AFConversionDataListener::SetListener([&](const AnalyticsMap& m) {
    ++calls;
    if (auto* v = m.Find("media_source")) source = std::get<std::string>(*v);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(source, "house");

  // A malformed success keeps the saved data; empty data are not handed to a new listener.
  AFConversionDataListener::SetupAfSuccessData("not json");
  EXPECT_EQ(std::get<std::string>(*AFConversionDataListener::GetData()->Find("af_c_id")), "c7");
  AFConversionDataListener::SetupAfSuccessData("{}");
  // One call came from the saved data and one from "{}"; the malformed text in between caused
  // none.
  EXPECT_EQ(calls, 2);  // the listener hears every success
  int later = 0;
  AFConversionDataListener::SetListener([&](const AnalyticsMap&) { ++later; });
  EXPECT_EQ(later, 0);
  // The listeners refer to locals of this test and must be gone before it returns.
  AFConversionDataListener::Reset();
}

TEST(GameAnalyticsTest, DebugValidationLogsAndStillSends) {
  // The argument turns the debug checks on. They only log: both events still arrive, the first
  // with all 26 parameters.
  AnalyticsCapture a(true);
  std::vector<std::string> errors;
  int id = log::AddListener([&](log::Level level, std::string_view text) {
    if (level == log::Level::Error) errors.emplace_back(text);
  });
  AnalyticsMap many;
  for (int i = 0; i < 26; ++i) many.Put("p" + std::to_string(i), i);
  GameAnalytics::SendEvent("x", many);
  GameAnalytics::SendEvent("bad-name", AnalyticsMap{{"9key", 1}});
  // Removed before the checks because the listener writes to the local list.
  log::RemoveListener(id);

  ASSERT_EQ(a->sent.size(), 2u);
  EXPECT_EQ(a->sent[0].params.size(), 26u);
  std::vector<std::string> expected = {"event name too short, less than 2:x", "event has more than 25 params:x",
                                       "event name has invalid character:bad-name",
                                       "event param name starts with invalid character:bad-name  9key"};
  // Comparing the full list also shows that no other error was logged, and that the name's length
  // is reported before the parameter count.
  EXPECT_EQ(errors, expected);
}

TEST(GameAnalyticsTest, LanguageCodes) {
  EXPECT_EQ(LocalHelper::CodeOf(10), "EN");
  EXPECT_EQ(LocalHelper::CodeOf(1), "AR");
  EXPECT_EQ(LocalHelper::CodeOf(41), "ZH_TW");
  EXPECT_EQ(LocalHelper::CodeOf(40), "ZH");
  // 41 is the highest code here with a language of its own; 42 and -1 fall back to English.
  EXPECT_EQ(LocalHelper::CodeOf(42), "EN");
  EXPECT_EQ(LocalHelper::CodeOf(-1), "EN");
}

}  // namespace
}  // namespace tessgrid
