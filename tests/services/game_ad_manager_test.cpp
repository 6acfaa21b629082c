#include "services/ads/game_ad_manager.h"

#include "services/stand_in_fixture.h"

namespace tessgrid {
namespace {

using Placement = GameAdsDefine::PlacementId;

class GameAdManagerTest : public test::AdsTest {
 protected:
  void Start(bool newUser) {
    StartAds(newUser);
    ASSERT_TRUE(GameAdManager::Instance()->Initialized());
  }

  struct Outcome {
    int valid = 0, invalid = 0, paid = 0, failed = 0;
  };
  // The callbacks hold the Outcome by reference, so it must outlive the waits that follow.
  void AskVideo(Outcome& o) {
    GameAdManager::Instance()->ShowRewardAd(
        GameAdManager::CreateAdShowId(), false, "daily_spin_rv", "daily_spin_rv",
        [&o](bool valid) { ++(valid ? o.valid : o.invalid); }, [&o](const std::string&) { ++o.paid; },
        [&o](const std::string&) { ++o.failed; });
  }
};

TEST_F(GameAdManagerTest, AWatchedVideoPaysOnceAndOneClosedEarlyPaysNothing) {
  Start(false);
  Outcome watched;
  AskVideo(watched);
  Wait(1.2);  // the answer, then the pre-ad dialog
  ASSERT_TRUE(desktop::ShowingAd());
  EXPECT_TRUE(desktop::ShowingAd()->rewarded);
  Wait(4);
  EXPECT_EQ(watched.valid, 1);
  EXPECT_EQ(watched.paid, 1);
  EXPECT_EQ(watched.failed, 0);

  Outcome early;
  AskVideo(early);
  Wait(2);
  // Closed before its end, the video was valid but takes the failed callback instead of the paid
  // one.
  ASSERT_TRUE(desktop::CloseShowingAd());
  Wait(1);
  EXPECT_EQ(early.paid, 0);
  EXPECT_EQ(early.failed, 1);
  // The first request's callbacks must not run again for a later video.
  EXPECT_EQ(watched.paid, 1);

  Outcome again;  // the button is usable again
  AskVideo(again);
  Wait(5);
  EXPECT_EQ(again.paid, 1);
}

TEST_F(GameAdManagerTest, ARequestWhileAnotherIsPendingTakesOverItsOutcomeAndOneVideoPaysOnce) {
  Start(false);
  Outcome first, second, third;
  AskVideo(first);
  AskVideo(second);  // a double tap: both are told a video comes
  Wait(0.5);
  AskVideo(third);  // during the pre-ad dialog: dropped there, and it gets the video's outcome
  Wait(5);
  // Validity is answered to each request, but the outcome goes to the latest one alone: three
  // valid answers, nothing further for the first two, one payment for the third.
  EXPECT_EQ(first.valid + second.valid + third.valid, 3);
  EXPECT_EQ(first.invalid + second.invalid + third.invalid, 0);
  EXPECT_EQ(first.paid + first.failed + second.paid + second.failed, 0);
  EXPECT_EQ(third.paid, 1);
  EXPECT_EQ(NativeLines({"\"call\":\"show\"", "freeRotateVideo_new"}), 1) << "one card";
}

class MissingAdTest : public GameAdManagerTest {
 protected:
  // Set in the constructor, so the fill is in place before Start brings the ads up.
  MissingAdTest() { ads = desktop::AdFill::None; }
};

TEST_F(MissingAdTest, AMissingVideoIsNotValidAndPaysNothing) {
  Start(false);
  Outcome o;
  AskVideo(o);
  Wait(3);
  // Without a video the request ends at the validity answer; neither outcome callback follows.
  EXPECT_EQ(o.invalid, 1);
  EXPECT_EQ(o.paid + o.failed, 0);
}

class FailingAdTest : public GameAdManagerTest {
 protected:
  FailingAdTest() { ads = desktop::AdFill::Error; }
};

TEST_F(FailingAdTest, AVideoThatFailsWhileShowingRunsItsFailPathOnce) {
  Start(false);
  Outcome o;
  AskVideo(o);
  Wait(5);
  // The video was available, so the request was valid; the failure comes later, while showing.
  EXPECT_EQ(o.valid, 1);
  EXPECT_EQ(o.failed, 1);
  EXPECT_EQ(o.paid, 0);
}

TEST_F(GameAdManagerTest, NoClassicInterstitialInTheFirstRun) {
  Start(true);
  auto& m = *GameAdManager::Instance();
  // Protection is switched off so that it cannot be what holds the ad back; the first run alone
  // must do it.
  m.SetAdProtect(false);
  m.ShowTraditionInterAd("end_game_inter", "end_game_inter", "end_game_inter");
  Wait(3);
  EXPECT_FALSE(desktop::ShowingAd());
  EXPECT_EQ(NativeLines({"\"call\":\"show\""}), 0);
}

TEST_F(GameAdManagerTest, AClassicInterstitialWaitsMoreThanSixtySecondsFromTheLastClose) {
  Start(false);
  auto& m = *GameAdManager::Instance();
  auto show = [&] { m.ShowTraditionInterAd("end_game_inter", "end_game_inter", "end_game_inter"); };
  Wait(1);
  show();
  Wait(1.5);
  ASSERT_TRUE(desktop::ShowingAd());
  while (desktop::ShowingAd()) Frames(1);
  double closedAt = Context::Get().clock.realTime;  // the frame on which the close arrived

  // The interval is judged when show is called, at exactly 60 s. The 1.5 s that pass afterwards do
  // not bring the refused ad back.
  Context::Get().clock.realTime = closedAt + 60;
  show();
  Wait(1.5);
  EXPECT_FALSE(desktop::ShowingAd()) << "not at T + 60 s";
  Context::Get().clock.realTime = closedAt + 61;
  show();
  Wait(1.5);
  EXPECT_TRUE(desktop::ShowingAd()) << "at T + 61 s";
  // One event for each ad that was shown; the refused call adds none.
  EXPECT_EQ(NativeLines({"\"service\":\"analytics\"", "\"name\":\"interstitial_ad_show\""}), 2);
}

TEST_F(GameAdManagerTest, TheBackgroundInterstitialNeedsMoreThanFifteenSecondsAway) {
  // Must be set before Start, which is when the ad rules are set up; "value:1" turns the
  // background interstitial on.
  ServicesHooks::Get().experimentText = [](const std::string& name) {
    return name == "inter_background" ? "value:1" : "";
  };
  Start(false);
  auto& m = *GameAdManager::Instance();
  m.SetAdProtect(false);
  std::int64_t base = wallMs;
  Context::Get().wallClockMs = [base] { return base; };
  m.OnApplicationPause(true);
  // Exactly 15,000 ms away is not enough; the second round, at 16,000 ms, is.
  Context::Get().wallClockMs = [base] { return base + 15'000; };
  m.ToForeground();
  Wait(2);
  EXPECT_FALSE(desktop::ShowingAd());
  // The clock goes back to the base, so the second absence is measured from its own pause.
  Context::Get().wallClockMs = [base] { return base; };
  m.OnApplicationPause(true);
  Context::Get().wallClockMs = [base] { return base + 16'000; };
  m.ToForeground();
  Wait(1.5);
  EXPECT_TRUE(desktop::ShowingAd());
}

TEST_F(GameAdManagerTest, TheBannerLeavesRoomAboveItAndIsKnownBeforeInit) {
  Start(false);
  auto& m = *GameAdManager::Instance();
  // The height is already known although no banner is showing yet. The interactive height adds a
  // margin of 15 px.
  EXPECT_EQ(m.GetBannerHeight(), 180);
  EXPECT_EQ(m.GetBannerInteractiveHeight(), 180 + 15);
  m.SetAdProtect(false);
  m.CheckBannerAd();
  EXPECT_TRUE(desktop::BannerShowing());
  m.HideBannerFromHomepage();
  EXPECT_FALSE(desktop::BannerShowing());
}

}  // namespace
}  // namespace tessgrid
