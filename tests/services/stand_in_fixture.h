// A test world with the desktop stand-ins installed in a fresh data folder, and a frame loop
// that advances real time, delivers native messages and runs tasks.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "analytics/game_analytics.h"
#include "engine/context.h"
#include "engine/task.h"
#include "platform/desktop/stand_ins.h"
#include "platform/native_bridge.h"
#include "services/ads/ad_event_callback.h"
#include "services/ads/game_ad_manager.h"
#include "services/ads/pelora_ad.h"
#include "services/services_hooks.h"
#include "support/process_state.h"

namespace tessgrid::test {

class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetProcessState();
    auto& ctx = Context::Get();
    // A folder of this run's own: two runs of the tests at once never share one.
    dataDir = std::filesystem::path(::testing::TempDir()) /
              ("tessgrid_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    ctx.dataDir = dataDir;
    ctx.prefs = Preferences();
    ctx.prefs.Open(dataDir / "preferences.json");
    ctx.clock = FrameClock();
    wallMs = 1'800'000'000'000;
    ctx.wallClockMs = [this] { return wallMs; };
    native::Bridge::Get().Reset();
    EventCallback::ResetAll();
    PreAdLoadDialog::Reset();
    PeloraAd::Get().Setup();
    ServicesHooks::Get() = ServicesHooks();
    desktop::InstallStandIns({ads, nullptr, nullptr});
    GameAnalytics::Init(AnalyticsSettings());
  }
  void TearDown() override {
    GameAdManager::Destroy();
    PreAdLoadDialog::Reset();
    testing::ResetProcessState();
    EventCallback::ResetAll();
    native::Bridge::Get().Reset();
    Context::Get().wallClockMs = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }

  void Frames(int n) {
    auto& clock = Context::Get().clock;
    for (int i = 0; i < n; ++i) {
      clock.realTime += FrameClock::STEP;
      clock.gameTime += FrameClock::STEP;
      ++clock.frame;
      wallMs = 1'800'000'000'000 + static_cast<std::int64_t>(clock.realTime * 1000);
      native::Bridge::Get().Pump();
      TaskScheduler::Get().Tick();
      TaskScheduler::Get().Tick(TaskScheduler::Phase::EndOfFrame);
    }
  }
  void Wait(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // How many lines of native.jsonl hold every one of the given texts.
  int NativeLines(std::initializer_list<std::string> texts) const;

  std::filesystem::path dataDir;
  std::int64_t wallMs = 0;
  desktop::AdFill ads = desktop::AdFill::Fill;
};

// The world of a screen that offers a video: the ad manager as the game starts it.
class AdsTest : public StandInTest {
 protected:
  // For a player past the first lessons, new to the game or returning; its first loads are done.
  void StartAds(bool newUser) {
    ServicesHooks::Get().isNewUser = [newUser] { return newUser; };
    ServicesHooks::Get().tutorialCompleted = [] { return true; };
    auto& manager = GameAdManager::Create();
    manager.Init();
    manager.InitAfterAbTest();
    tasks.Start(manager.StartupLoad());
    Frames(2);
  }

  TaskGroup tasks;
};

}  // namespace tessgrid::test
