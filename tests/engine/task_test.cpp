#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/task.h"

namespace tessgrid {
namespace {

void RunFrames(int n) {
  auto& clock = Context::Get().clock;
  for (int i = 0; i < n; ++i) {
    clock.frame++;
    clock.gameTime += FrameClock::STEP;
    clock.realTime += FrameClock::STEP;
    TaskScheduler::Get().Tick();
    TaskScheduler::Get().Tick(TaskScheduler::Phase::EndOfFrame);
  }
}

Task Child(std::vector<int>& log) {
  log.push_back(2);
  co_await Seconds(0.5);
  log.push_back(3);
}

Task Parent(std::vector<int>& log) {
  log.push_back(1);
  co_await Child(log);
  log.push_back(4);
  co_await NextFrame();
  throw std::runtime_error("boom");
}

TEST(Tasks, FirstStepRunsInsideTheCallAndNests) {
  std::vector<int> log;
  Task t = Parent(log);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  RunFrames(29);
  EXPECT_EQ(log.size(), 2u);
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
  RunFrames(1);
  EXPECT_TRUE(t.Done());
  EXPECT_TRUE(t.Failed());
}

TEST(Tasks, CancelEndsNestedWaitsCleanly) {
  std::vector<int> log;
  {
    TaskGroup owner;
    owner.Start(Parent(log));
    EXPECT_EQ(owner.Running(), 1u);
    EXPECT_GT(TaskScheduler::Get().Waiting(), 0u);
  }
  EXPECT_EQ(TaskScheduler::Get().Waiting(), 0u);
  RunFrames(40);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tessgrid

namespace tessgrid {
namespace {

// A flow that makes its own owner end it (a dialog closing itself from its own task) finishes
// its step and is freed at its next wait, cleanly under the sanitizers.
struct SelfEnding {
  TaskGroup tasks;
  std::vector<int> log;
  Task Run() {
    log.push_back(1);
    co_await NextFrame();
    tasks.CancelAll();  // ends this very task
    log.push_back(2);
    co_await NextFrame();
    log.push_back(3);  // never reached
  }
};

TEST(Tasks, CancellingTheRunningTaskIsSafe) {
  SelfEnding owner;
  owner.tasks.Start(owner.Run());
  RunFrames(5);
  EXPECT_EQ(owner.log, (std::vector<int>{1, 2}));
  EXPECT_EQ(TaskScheduler::Get().Waiting(), 0u);
}

}  // namespace
}  // namespace tessgrid
