// A clean game world for tests: a fixed local time zone, a virtual wall clock, empty
// preferences in a temporary folder, and a frame pump.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/events/event_bus.h"
#include "core/time/date_extension.h"
#include "core/time/scheduler.h"
#include "engine/anim/animations.h"
#include "engine/context.h"
#include "engine/task.h"
#include "support/process_state.h"

namespace tessgrid::testing {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    auto& ctx = Context::Get();
    dir_ = std::filesystem::temp_directory_path() /
           ("tessgrid-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ctx.dataDir = dir_;
    ctx.prefs.Open(dir_ / "preferences.json");
    ctx.prefs.DeleteAll();
    nowMs_ = DateExtension::TimestampMs(DateExtension::MakeLocal(2024, 1, 1, 10, 0, 0));
    ctx.wallClockMs = [this] { return nowMs_; };
    ctx.clock = FrameClock{};
    EventBus::UnregisterAll();
    EventBus::ClearAllInterval();
    EventBus::Update();
    Scheduler::Clear();
  }

  void TearDown() override {
    EventBus::UnregisterAll();
    EventBus::Update();
    Scheduler::Clear();
    ResetProcessState();
    Context::Get().wallClockMs = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void SetLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    nowMs_ = DateExtension::TimestampMs(DateExtension::MakeLocal(y, mo, d, h, mi, s));
  }
  void AdvanceWall(std::int64_t ms) { nowMs_ += ms; }

  // Runs frames of the game loop's core phases.
  void Frames(int n) {
    auto& clock = Context::Get().clock;
    for (int i = 0; i < n; ++i) {
      clock.frame++;
      clock.gameTime += FrameClock::STEP;
      clock.realTime += FrameClock::STEP;
      Scheduler::Update();
      TaskScheduler::Get().Tick();
      EventBus::Update();
      TaskScheduler::Get().Tick(TaskScheduler::Phase::EndOfFrame);
    }
  }

  // Runs `seconds` of frames with the tweens and clips going, as a widget's animations need.
  void RunTweens(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      Frames(1);
      const auto dt = static_cast<float>(FrameClock::STEP);
      anim::Animations::Get().Tick(dt, dt);
    }
  }

  std::filesystem::path dir_;
  std::int64_t nowMs_ = 0;
  static inline int counter_ = 0;
};

}  // namespace tessgrid::testing
