#include "analytics/analytics_ses.h"
#include "data/save/game_info.h"
#include "services/crash_reporter.h"
#include "services/game_notification.h"
#include "services/privacy_policy_manager.h"
#include "services/sdk_manager.h"
#include "services/stand_in_fixture.h"
#include "services/wexu_manager.h"

namespace tessgrid {
namespace {

// Start-up of the services as the game runs it, against the desktop stand-ins.
class SdkStartTest : public test::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    AnalyticsSes::Reset();
    WexuManager::Reset();
    CrashReporter::Reset();
  }
  void TearDown() override {
    GameNotification::Destroy();
    CrashReporter::Reset();
    WexuManager::Reset();
    StandInTest::TearDown();
  }
  void Launch() {
    CrashReporter::Init();
    SDKManager::Instance().InitAnalyze();
    PushHelper::Init();
    SDKManager::Instance().InitWexu();
    tasks.Start(SDKManager::Instance().Init());
    GameNotification::Create();
    GameNotification::Instance()->Init();
    // Init() runs as a task and native messages are delivered by Pump(), so both need frames to
    // move on.
    Frames(3);
    // The launch is reported once the save has been read, which the game does after the services.
    EXPECT_EQ(NativeLines({"\"name\":\"app_start\""}), 0);
    GameInfo::LoadGame();
    Frames(1);
  }
  TaskGroup tasks;
};

TEST_F(SdkStartTest, OneSessionAtLaunchAndAnotherAfterThirtyOneMinutesAway) {
  Launch();
  EXPECT_EQ(NativeLines({"\"name\":\"ses_start\"", "\"start_type\":\"normal\""}), 1);
  EXPECT_EQ(NativeLines({"\"name\":\"app_start\"", "\"type\":\"normal\""}), 1);

  GameNotification::Instance()->OnApplicationPause(true);
  wallMs += 10 * 60'000;
  // The clock now returns a copy of wallMs. Frames() would recompute wallMs from the frame clock
  // and lose the ten minutes added here.
  Context::Get().wallClockMs = [t = wallMs] { return t; };
  GameNotification::Instance()->OnApplicationPause(false);
  EXPECT_EQ(NativeLines({"\"name\":\"ses_start\""}), 1);

  GameNotification::Instance()->OnApplicationPause(true);
  // The second pause began at wallMs, so the game was away for exactly 31 minutes.
  Context::Get().wallClockMs = [t = wallMs + 31 * 60'000] { return t; };
  GameNotification::Instance()->OnApplicationPause(false);
  EXPECT_EQ(NativeLines({"\"name\":\"ses_start\"", "\"start_type\":\"background\""}), 1);
  // Both returns report an app_start, the short one too; only the second opened a new session.
  EXPECT_EQ(NativeLines({"\"name\":\"app_start\"", "\"type\":\"background\""}), 2);
}

TEST_F(SdkStartTest, TheDeviceUserIdReachesAnalyticsCrashReportsAndPush) {
  Launch();
  // An empty id would be found in every line, and the counts below would prove nothing about it.
  ASSERT_FALSE(WexuManager::GetWexu().empty());
  EXPECT_EQ(NativeLines({"\"call\":\"setWexu\"", WexuManager::GetWexu()}), 1);
  EXPECT_EQ(NativeLines({"\"call\":\"initWexu\"", WexuManager::GetWexu()}), 1);
  EXPECT_EQ(NativeLines({"setCustomKey", "WEXU"}), 1);
  EXPECT_TRUE(SDKManager::Instance().FirebaseSDKCanUse());
  EXPECT_LT(SDKManager::GreenerPlayCount, 0);
  ASSERT_NE(GameAdManager::Instance(), nullptr);
  EXPECT_TRUE(GameAdManager::Instance()->Initialized());
}

TEST_F(SdkStartTest, ALaunchFromANotificationIsReportedOnce) {
  // The id of a row of the push-rule table.
  desktop::SetLaunchNotification("push_dc_1", "2");
  Launch();
  EXPECT_EQ(NativeLines({"\"name\":\"push_click\"", "\"txt_key\":\"push_dc_1\""}), 1);
  EXPECT_EQ(NativeLines({"\"name\":\"app_start\"", "\"source\":\"push\"", "\"type\":\"normal\""}), 1);
  GameNotification::Instance()->OnApplicationPause(true);
  GameNotification::Instance()->OnApplicationPause(false);
  EXPECT_EQ(NativeLines({"\"name\":\"app_start\"", "\"source\":\"normal\"", "\"type\":\"background\""}), 1);
}

TEST_F(SdkStartTest, AFreshInstallStopsAtThePrivacyNoticeUntilItIsAccepted) {
  PrivacyPolicyManager::Reset();
  GameAnalytics::Init(AnalyticsSettings());
  bool passed = false;
  // The closure must stay alive while its task is suspended, because the coroutine reaches
  // `passed` through it.
  auto step = [&]() -> Task {
    co_await PrivacyPolicyManager::LaunchStep();
    passed = true;
  };
  tasks.Start(step());
  Frames(5);
  EXPECT_TRUE(PrivacyPolicyManager::DialogShowing());
  PrivacyPolicyManager::Open(PrivacyPolicyManager::Page::Terms);
  PrivacyPolicyManager::Open(PrivacyPolicyManager::Page::Privacy);
  Frames(5);
  EXPECT_FALSE(passed) << "the links do not accept";
  EXPECT_TRUE(std::filesystem::exists(dataDir / "pages" / "en_pp.html"));
  PrivacyPolicyManager::AcceptFromDialog();
  Frames(2);
  EXPECT_TRUE(passed);
  EXPECT_EQ(NativeLines({"\"name\":\"dlg_show\"", "terms_policy_dlg"}), 1);
  EXPECT_EQ(NativeLines({"\"name\":\"btn_click\"", "yes_btn"}), 1);

  // The next launch passes straight through.
  PrivacyPolicyManager::Reset();
  // A second Preferences object reads the file itself, which shows that the acceptance was written
  // to disk and not just held in memory.
  Preferences reread;
  reread.Open(dataDir / "preferences.json");
  EXPECT_EQ(reread.GetInt(PrivacyPolicyManager::CCPA_KEY), 1);
  passed = false;
  // No frame follows, so the step has to finish inside Start() without waiting.
  tasks.Start(step());
  EXPECT_TRUE(passed);
  EXPECT_FALSE(PrivacyPolicyManager::DialogShowing());
}

}  // namespace
}  // namespace tessgrid
