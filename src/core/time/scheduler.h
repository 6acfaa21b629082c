// Actions for a later frame or after a delay in real seconds, and tasks owned by no screen.
// `Delay(action)` runs the action in the second update after the call.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/task.h"

namespace tessgrid {

class Scheduler {
 public:
  using TaskId = std::uint64_t;

  static void Delay(std::function<void()> action);
  static void Delay(double seconds, std::function<void()> action);
  static TaskId RunTask(Task task);
  static void CeaseTask(TaskId id);
  static std::size_t RunningTasks();

  // Run once per frame by the game loop.
  static void Update();
  // Drops everything queued and every task.
  static void Clear();
};

// One queued action per frame.
class RxFrameRunner {
 public:
  static void Run();
  static void AddTask(std::function<void()> action);
  static void Update();
  static std::size_t Pending();
};

}  // namespace tessgrid
