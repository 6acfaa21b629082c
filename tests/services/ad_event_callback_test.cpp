/*
 * Sends the text messages the native ad side would send and checks what the C++ side makes of
 * them: callbacks matched by number, init errors, analytics events and user properties.
 * EventCallback hands out a receiver name for each kind of listener, and Bridge::Send addresses
 * that name with a method and one string. The last tests cover the interstitial milestones and the
 * reading of platform names and ad details.
 */
#include "services/ads/ad_event_callback.h"

#include "analytics/ad_analyze.h"
#include "analytics/recording_analytics.h"
#include "services/ads/pelora_ad.h"
#include "services/stand_in_fixture.h"

namespace tessgrid {
namespace {

using native::Bridge;

class AdEventCallbackTest : public test::StandInTest {};

struct InitRecorder : IInitListener {
  std::vector<std::pair<int, std::string>> errors;
  void OnSuccess() override {}
  void OnError(const AdError& e) override { errors.emplace_back(e.Code, e.Msg); }
};

TEST_F(AdEventCallbackTest, AnswersReachTheirOwnCallbacksOnce) {
  std::vector<std::string> got;
  int first = 0, second = 0;
  // Besides returning the receiver name, the call writes the request's number into its last
  // argument. Both requests for "p" share the receiver, so that number alone tells their answers
  // apart.
  std::string receiver = EventCallback::GetIsReadyListenerNotifyName(
      "p", [&](bool ok) { got.push_back(std::string("one:") + (ok ? "yes" : "no")); }, first);
  EventCallback::GetIsReadyListenerNotifyName(
      "p", [&](bool ok) { got.push_back(ok ? "two:yes" : "two:no"); }, second);
  EXPECT_EQ(receiver, "EventCallback_p");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // The text is the result, a space and the request number. The second request is answered first,
  // and the case of the word does not matter.
  Bridge::Get().Send(receiver, "IsReady", "false 2");
  Bridge::Get().Send(receiver, "IsReady", "TRUE 1");
  Bridge::Get().Send(receiver, "IsReady", "True 1");   // already answered
  Bridge::Get().Send(receiver, "IsReady", "maybe 1");  // malformed: logged, dropped
  Frames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"two:no", "one:yes"}));

  // A fresh receiver after removal counts from 1 again.
  EventCallback::RemoveAdListener("p");
  int again = 0;
  EventCallback::GetIsValidListenerNotifyName(
      "p", [](bool) {}, again);
  EXPECT_EQ(again, 1);
}

TEST_F(AdEventCallbackTest, InitErrorsAreReadAsCodeAndMessage) {
  auto init = std::make_shared<InitRecorder>();
  std::string name = EventCallback::GetInitListenerNotifyName(init);
  // Text before the colon is the code and the rest is the message. Without a colon the message
  // becomes "null", and a code that is not a number becomes 0: "17" gives {17, "null"}, "oops:x"
  // gives {0, "x"}.
  for (const char* text : {"42:timeout", "17", "oops:x", ""}) Bridge::Get().Send(name, "OnInitError", text);
  Frames(1);
  std::vector<std::pair<int, std::string>> expected = {{42, "timeout"}, {17, "null"}, {0, "x"}, {0, "null"}};
  EXPECT_EQ(init->errors, expected);
}

TEST_F(AdEventCallbackTest, TheAdHalfsEventsBecomeAnalyticsWithUnsupportedValuesLeftOut) {
  test::AnalyticsCapture a;
  AdEventHelper::SetEventListener(std::make_shared<AdAnalyze>());
  std::string name = EventCallback::GetEventListenerNotifyName();
  // eventNameKey names the event and is not a parameter; the nested object is dropped, while the
  // numbers arrive as text.
  Bridge::Get().Send(name, "SendEvent", R"({"eventNameKey":"ad_load","n":5,"nested":{"a":1},"w":1.5})");
  Bridge::Get().Send(name, "SendEvent", R"({"eventNameKey":"grt_ad"})");
  Bridge::Get().Send(name, "SetEventProperty", R"({"EventPropertyKey":"ad_group","EventPropertyValue":"b"})");
  Frames(1);
  ASSERT_EQ(a->sent.size(), 2u);
  EXPECT_EQ(a->sent[0].flags, 4);
  EXPECT_EQ(a->sent[0].params, (std::vector<std::pair<std::string, std::string>>{{"n", "5"}, {"w", "1.5"}}));
  EXPECT_EQ(a->sent[1].flags, 15);
  EXPECT_TRUE(a->sent[1].params.empty());
  EXPECT_EQ(a->userProperties, (std::vector<std::pair<std::string, std::string>>{{"ad_group", "b"}}));
  // The listener is held statically, so it is removed before the next test.
  AdEventHelper::SetEventListener(nullptr);
}

TEST_F(AdEventCallbackTest, InterstitialCountsSendTheirMilestones) {
  test::AnalyticsCapture a;
  auto& counter = Analyze::Get<ActionInterAdEcmpAndCount>();
  // 105 shows pass a multiple of 15 seven times, of 25 four times and of 35 three times. Just the
  // first ten reach 6.5, which makes one milestone of ten; 6.49 does not count.
  for (int i = 0; i < 105; ++i) counter.OnInterAdShow("end_game_inter", i < 10 ? 6.5 : 6.49);
  EXPECT_EQ(a->Count("grt_inter_show15_every"), 7);
  EXPECT_EQ(a->Count("grt_inter_show25_every"), 4);
  EXPECT_EQ(a->Count("grt_inter_show35_every"), 3);
  EXPECT_EQ(a->Count("grt_inter_show10_6_5_every"), 1);
  EXPECT_EQ(a->Last("grt_inter_show15_every")->flags, 6);
  Analyze::Clear();
}

TEST(AdPlatformTest, NamesAndJoining) {
  // Addresses are compared because platforms are shared objects, and a name without a match gives
  // the UNKNOWN one.
  EXPECT_EQ(&AdPlatform::FromName("AdMob"), &AdPlatform::ADMOB);
  EXPECT_EQ(&AdPlatform::FromName("nobody"), &AdPlatform::UNKNOWN);
  EXPECT_EQ(PeloraAdAndroid::GetAdPlatformString({&AdPlatform::ADMOB}), "admob");
  // The joined text uses each platform's own short name, so APPLOVINMAX is written "max".
  EXPECT_EQ(PeloraAdAndroid::GetAdPlatformString({&AdPlatform::ADMOB, &AdPlatform::APPLOVINMAX}), "admob,max");
  EXPECT_THROW(AdDetailInfo::FromJson(R"({"Platform":"admob","Ecpm":1})"), std::invalid_argument);
  EXPECT_EQ(
      AdDetailInfo::FromJson(R"({"Platform":"max","Ecpm":41.5,"TotalWaterfallFloor":2,"CurrentWaterfallFloor":1})")
          .Ecpm,
      41.5);
}

}  // namespace
}  // namespace tessgrid
