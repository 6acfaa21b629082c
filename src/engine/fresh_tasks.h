// A screen part's running tasks. A copy of the part (a layout clone) starts with none of them.
#pragma once
#include "engine/task.h"

namespace tessgrid {

struct FreshTasks {
  FreshTasks() = default;
  FreshTasks(const FreshTasks&) {}
  FreshTasks& operator=(const FreshTasks&) { return *this; }
  void Start(Task task) { group.Start(std::move(task)); }
  void CancelAll() { group.CancelAll(); }
  std::size_t Running() { return group.Running(); }
  TaskGroup group;
};

}  // namespace tessgrid
