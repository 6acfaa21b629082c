#include "engine/task.h"

#include <exception>

#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid {

void Task::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("task failed: {}", e.what());
  } catch (...) {
    log::Error("task failed with an unknown exception");
  }
}

TaskScheduler& TaskScheduler::Get() {
  // Never destroyed: tasks owned by other statics end at exit, after any static here would.
  static TaskScheduler* scheduler = new TaskScheduler();
  return *scheduler;
}

TaskScheduler::WaitId TaskScheduler::Add(std::coroutine_handle<> h, std::function<bool()> ready, Phase phase) {
  WaitId id = next_++;
  entries_.push_back({id, h, std::move(ready), phase});
  return id;
}

void TaskScheduler::Remove(WaitId id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void TaskScheduler::Tick(Phase phase) {
  // Only tasks that were waiting when the tick began run, and a task cancelled by an earlier
  // one in the same tick is skipped because its entry is gone.
  // The list's storage is kept between ticks, so a frame of waiting tasks allocates nothing; a
  // tick run from inside a resumed task simply starts with an empty one.
  std::vector<WaitId> candidates;
  candidates.swap(scratch_);
  candidates.clear();
  for (const Entry& e : entries_)
    if (e.phase == phase) candidates.push_back(e.id);
  for (WaitId id : candidates) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    if (!it->ready()) continue;
    auto h = it->handle;
    entries_.erase(it);
    h.resume();
  }
  if (candidates.capacity() > scratch_.capacity()) candidates.swap(scratch_);
}

WaitAwaiter Seconds(double gameSeconds) {
  double until = Context::Get().clock.gameTime + gameSeconds - 1e-9;
  return WaitAwaiter([until] { return Context::Get().clock.gameTime >= until; });
}

WaitAwaiter RealSeconds(double realSeconds) {
  double until = Context::Get().clock.realTime + realSeconds - 1e-9;
  return WaitAwaiter([until] { return Context::Get().clock.realTime >= until; });
}

WaitAwaiter NextFrame() {
  return Frames(1);
}

WaitAwaiter Frames(int count) {
  std::int64_t until = Context::Get().clock.frame + count;
  return WaitAwaiter([until] { return Context::Get().clock.frame >= until; });
}

WaitAwaiter EndOfFrame() {
  return WaitAwaiter([] { return true; }, TaskScheduler::Phase::EndOfFrame);
}

WaitAwaiter Until(std::function<bool()> condition) {
  return WaitAwaiter(std::move(condition));
}

void TaskGroup::Start(Task task) {
  std::erase_if(tasks_, [](const Task& t) { return t.Done(); });
  if (!task.Done()) tasks_.push_back(std::move(task));
}

std::size_t TaskGroup::Running() {
  std::erase_if(tasks_, [](const Task& t) { return t.Done(); });
  return tasks_.size();
}

}  // namespace tessgrid
