/*
 * Holds actions and tasks in static state and works through them in the Update calls. Scheduler
 * gathers the frame actions and delayed actions that are due into one batch, runs it, then drops
 * finished tasks. RxFrameRunner keeps a separate queue and takes one action from it per Update,
 * once Run has been called.
 */
#include "core/time/scheduler.h"

#include <deque>
#include <exception>
#include <map>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid {
namespace {

struct DelayTime {
  double time;  // real seconds since start-up
  std::function<void()> task;
};

struct SchedulerState {
  std::vector<std::function<void()>> executing, currentFrameCall, nextFrameCall;
  std::vector<DelayTime> delayTasks;
  std::map<Scheduler::TaskId, Task> tasks;
  Scheduler::TaskId nextTask = 1;
};

SchedulerState& S() {
  static SchedulerState s;
  return s;
}

struct RunnerState {
  bool running = false;
  std::deque<std::function<void()>> queue;
};

RunnerState& R() {
  static RunnerState r;
  return r;
}

}  // namespace

void Scheduler::Delay(std::function<void()> action) {
  S().nextFrameCall.push_back(std::move(action));
}

void Scheduler::Delay(double seconds, std::function<void()> action) {
  S().delayTasks.push_back({Context::Get().clock.realTime + seconds, std::move(action)});
}

Scheduler::TaskId Scheduler::RunTask(Task task) {
  auto& s = S();
  // Ids start at 1, so 0 tells the caller that the task had already finished and was not stored.
  if (task.Done()) return 0;
  TaskId id = s.nextTask++;
  s.tasks.emplace(id, std::move(task));
  return id;
}

void Scheduler::CeaseTask(TaskId id) {
  S().tasks.erase(id);
}

std::size_t Scheduler::RunningTasks() {
  std::erase_if(S().tasks, [](const auto& entry) { return entry.second.Done(); });
  return S().tasks.size();
}

void Scheduler::Update() {
  auto& s = S();
  // Must come before the swap below; otherwise an action from Delay would already run in the first
  // update after the call.
  for (auto& a : s.currentFrameCall) s.executing.push_back(std::move(a));
  s.currentFrameCall.clear();
  if (!s.nextFrameCall.empty()) std::swap(s.currentFrameCall, s.nextFrameCall);
  if (!s.delayTasks.empty()) {
    double now = Context::Get().clock.realTime;
    // Due actions run in the order they were queued, not by their due times.
    std::erase_if(s.delayTasks, [&](DelayTime& d) {
      if (d.time > now) return false;
      s.executing.push_back(std::move(d.task));
      return true;
    });
  }
  // Actions queued from here on wait for the next update.
  std::vector<std::function<void()>> run;
  // Running from a local list lets an action call Delay or Clear without disturbing this loop.
  // Clear called from an action therefore doesn't stop the rest of the batch.
  run.swap(s.executing);
  for (auto& action : run) {
    try {
      action();
    } catch (const std::exception& e) {
      log::Error("Executing task failed. {}", e.what());
    }
  }
  std::erase_if(s.tasks, [](const auto& entry) { return entry.second.Done(); });
}

// nextTask is kept, so an id from before the clear can't come to name a newer task.
void Scheduler::Clear() {
  auto& s = S();
  s.executing.clear();
  s.currentFrameCall.clear();
  s.nextFrameCall.clear();
  s.delayTasks.clear();
  s.tasks.clear();
}

void RxFrameRunner::Run() {
  R().running = true;
}

void RxFrameRunner::AddTask(std::function<void()> action) {
  R().queue.push_back(std::move(action));
}

void RxFrameRunner::Update() {
  auto& r = R();
  if (!r.running || r.queue.empty()) return;
  auto action = std::move(r.queue.front());
  // Removed before it runs, so an action that throws is not tried again.
  r.queue.pop_front();
  try {
    action();
  } catch (const std::exception& e) {
    log::Error("RxFrameRunner: {}", e.what());
  }
}

std::size_t RxFrameRunner::Pending() {
  return R().queue.size();
}

}  // namespace tessgrid
