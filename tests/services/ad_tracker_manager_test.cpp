#include "services/ad_tracker_manager.h"

#include "platform/service_settings.h"
#include "services/screen_helper.h"
#include "services/stand_in_fixture.h"
#include "services/vibration.h"

namespace tessgrid {
namespace {

class AdTrackerManagerTest : public test::StandInTest {
 protected:
  void TearDown() override {
    AdTrackerManager::Destroy();
    // The open dialog and the platform are shared state, so both go back to their defaults for the
    // next test.
    AdTrackerManager::SetOpenDialog(0);
    ServiceSettings::Get().platform = "android";
    StandInTest::TearDown();
  }
};

TEST_F(AdTrackerManagerTest, AndroidKeepsItsFirstRecordAndAsksNothing) {
  // Init alone writes the record. Its FirstCode is 3 here, while the iOS test below finds 0.
  AdTrackerManager::Create().Init();
  EXPECT_EQ(Context::Get().prefs.GetString("ad_tracker_data"),
            R"({"Type":0,"LastShowTime":0,"FirstPhoneSetting":false,"FirstCode":3})");
  AdTrackerManager::Instance()->ProcessAtt();
  EXPECT_EQ(AdTrackerManager::OpenDialog(), 0);
}

TEST_F(AdTrackerManagerTest, TheIosFlowAsksOnceAndTheStandInAllows) {
  ServiceSettings::Get().platform = "ios";
  auto& m = AdTrackerManager::Create();
  m.Init();
  Frames(1);  // the prompt's rectangle arrives
  EXPECT_EQ(m.Data().FirstCode, 0);
  bool done = false;
  m.OpenAttAgreeDialog([&] { done = true; });
  EXPECT_EQ(AdTrackerManager::OpenDialog(), IOSAdTracker::ATTDialog);
  Wait(1.2);
  EXPECT_TRUE(done);
  EXPECT_EQ(AdTrackerManager::OpenDialog(), 0);
  EXPECT_EQ(iOSAdTracking::GetStatus(), EATTStatus::Authorized);
  EXPECT_EQ(m.Data().Type, 1);

  // Asked once: a second agree request only completes.
  bool again = false;
  // This one completes inside the call, with no frame run and no dialog opened.
  m.OpenAttAgreeDialog([&] { again = true; });
  EXPECT_TRUE(again);
  EXPECT_EQ(AdTrackerManager::OpenDialog(), 0);
}

TEST_F(AdTrackerManagerTest, TheNextGuideWaitsAWholeDay) {
  Context::Get().prefs.SetString("ad_tracker_data",
                                 R"({"Type":1,"LastShowTime":1000,"FirstPhoneSetting":true,"FirstCode":2})");
  auto& m = AdTrackerManager::Create();
  // LastShowTime is in seconds and the wall clock in milliseconds. At 86399 s after the last show
  // the type stays 1; at exactly 86400 s it moves to 2.
  Context::Get().wallClockMs = [] { return (1000 + 86399) * 1000LL; };
  m.ProcessAtt();
  EXPECT_EQ(m.Data().Type, 1);
  Context::Get().wallClockMs = [] { return (1000 + 86400) * 1000LL; };
  m.ProcessAtt();
  EXPECT_EQ(m.Data().Type, 2);
}

TEST_F(AdTrackerManagerTest, VibrationReachesTheDeviceOnlyWhenOn) {
  Vibration::Instance().Reset();
  Vibration::Instance().Vibrate();
  EXPECT_EQ(NativeLines({"\"service\":\"vibration\""}), 0);
  Vibration::Instance().canVibrate = true;
  // The repeats are spread over time and run in host, so it has to live through the Wait below.
  TaskGroup host;
  Vibration::Instance().Vibrate(3, host);
  Wait(0.5);
  // The three pulses share one device instance.
  EXPECT_EQ(NativeLines({"\"call\":\"newInstance\""}), 1);
  EXPECT_EQ(NativeLines({"\"call\":\"waveformVibrate\"", "[0,30,110,20]", "[0,150,0,70]"}), 3);
  Vibration::Instance().Reset();
}

TEST(ScreenHelperTest, RenderResolutionFollowsTheDevice) {
  struct Case {
    int w, h;
    bool lowEnd;
    int renderW, renderH;
    float scale;
  } cases[] = {
      {1080, 2340, false, 1080, 2340, 1}, {720, 1280, true, 576, 1024, 0.8f}, {1440, 3040, false, 1080, 2280, 0.75f}};
  // A low-end 720 wide screen is scaled by 0.8 to 576 by 1024. A 1440 wide one is brought down to
  // 1080, so the scale is 0.75 and the height 3040 * 0.75 = 2280.
  for (auto c : cases) {
    ScreenHelper::SetResolution(c.w, c.h, c.lowEnd);
    EXPECT_EQ(ScreenHelper::RenderWidth, c.renderW);
    EXPECT_EQ(ScreenHelper::RenderHeight, c.renderH);
    EXPECT_FLOAT_EQ(ScreenHelper::ScaleRate, c.scale);
  }
  ScreenHelper::SetResolution(720, 1280, true);
  EXPECT_FLOAT_EQ(ScreenHelper::ConvertScreenToGame(100), 80);
  // The resolution is static, so the test leaves an unscaled one behind.
  ScreenHelper::SetResolution(1080, 1920, false);
}

}  // namespace
}  // namespace tessgrid
