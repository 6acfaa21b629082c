/*
 * Parks and reuses instances of templates, and can fill the pool ahead of time. Spawning takes a
 * spare or makes a new instance and records its template; despawning uses that record to find the
 * right queue and parks the node under an inactive root. ViewPoolDespawner returns its node after
 * a delay, while the preloader's single task works through a shared queue of targets, one batch a
 * frame.
 */
#include "core/widgets/view_pool.h"

#include <algorithm>

#include "core/time/scheduler.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"

namespace tessgrid {
namespace {
// Held by pointer so that Reset can destroy the pool and the next Instance call can build a new
// one.
std::unique_ptr<ViewPool>& Slot() {
  static std::unique_ptr<ViewPool> pool;
  return pool;
}

struct PreloadTask {
  scene::Ref<scene::Node> templ;
  int targetCount;
  int loadPerFrame;
};
std::deque<PreloadTask>& Tasks() {
  static std::deque<PreloadTask> tasks;
  return tasks;
}
// True from the moment Run is scheduled until its queue is empty, which keeps AddTarget from
// starting a second task.
bool g_preloading = false;

// Position and scale are put back before switching on, so a reused view does not wake with what
// its last use left.
void ResetInstance(scene::Node& n) {
  n.SetPosition({0, 0});
  n.SetScale(1.0f);
  n.SetActive(true);
}
}  // namespace

ViewPool::ViewPool() : root_(std::make_unique<scene::Node>("ViewPool")) {
  root_->SetActive(false);
}

ViewPool& ViewPool::Instance() {
  auto& s = Slot();
  if (!s) s.reset(new ViewPool());
  return *s;
}

void ViewPool::Reset() {
  Slot().reset();
}

scene::Node* ViewPool::Spawn(const scene::Node& templ, scene::Node* parent,
                             const std::function<void(scene::Node&)>& onLoad) {
  scene::Node* n = SpawnSync(templ, parent);
  if (n && onLoad) onLoad(*n);
  return n;
}

scene::Node* ViewPool::SpawnSync(const scene::Node& templ, scene::Node* parent) {
  if (!parent) return nullptr;
  Entry& e = poolObjects_[&templ];
  e.templ = const_cast<scene::Node*>(&templ);
  scene::Node* instance = nullptr;
  // A parked instance may have been destroyed meanwhile; its Ref is then null and the next spare
  // is tried.
  while (!instance && !e.spare.empty()) {
    instance = e.spare.front().Get();
    e.spare.pop_front();
  }
  if (!instance) {
    instance = templ.Instantiate(parent);
    // Counts the instances made for this template, parked or in use; despawning does not lower it.
    e.count++;
  } else {
    instance->SetParent(parent);
  }
  ResetInstance(*instance);
  poolObjectFromTemplate_[instance] = &templ;
  return instance;
}

void ViewPool::Preload(const scene::Node& templ, int num) {
  Entry& e = poolObjects_[&templ];
  e.templ = const_cast<scene::Node*>(&templ);
  // `num` is the wanted number of spares, not of new instances: with 3 parked and `num` at 5, two
  // are made.
  while (static_cast<int>(e.spare.size()) < num) {
    scene::Node* n = templ.Instantiate(root_.get());
    n->SetActive(false);
    e.spare.push_back(n);
    e.count++;
  }
}

void ViewPool::Despawn(scene::Node& instance) {
  auto it = poolObjectFromTemplate_.find(&instance);
  // A node that was not spawned here, or was already returned, has no record, so a second Despawn
  // cannot park it twice.
  if (it == poolObjectFromTemplate_.end()) return;
  auto entry = poolObjects_.find(it->second);
  poolObjectFromTemplate_.erase(it);
  if (entry == poolObjects_.end() || !entry->second.templ) return;
  entry->second.spare.push_back(&instance);
  instance.SetActive(false);
  instance.SetParent(root_.get());
}

int ViewPool::GetCount(const scene::Node& templ) const {
  auto it = poolObjects_.find(&templ);
  return it == poolObjects_.end() ? 0 : it->second.count;
}

std::size_t ViewPool::Spare(const scene::Node& templ) const {
  auto it = poolObjects_.find(&templ);
  return it == poolObjects_.end() ? 0 : it->second.spare.size();
}

void ViewPoolDespawner::Configure(const scene::Markup& markup) {
  time = markup.attributes.Float("time", time);
}

void ViewPoolDespawner::OnEnabled() {
  // Each activation starts the full time again.
  tasks_.CancelAll();
  tasks_.Start(ReturnLater());
}

Task ViewPoolDespawner::ReturnLater() {
  co_await Seconds(time);
  returning_ = true;
  if (scene::Node* n = GetNode()) ViewPool::Instance().Despawn(*n);
  returning_ = false;
}

namespace ViewPoolPreloader {
namespace {
Task Run() {
  while (true) {
    auto& tasks = Tasks();
    if (tasks.empty()) {
      g_preloading = false;
      co_return;
    }
    PreloadTask& t = tasks.front();
    // The template may have been destroyed while it waited in the queue.
    if (!t.templ) {
      tasks.pop_front();
    } else {
      int count = ViewPool::Instance().GetCount(*t.templ);
      // With a target of 10, 4 a frame and nothing spawned meanwhile, the count goes 4, 8, 10, and
      // the fourth pass drops the target.
      if (count < t.targetCount)
        ViewPool::Instance().Preload(*t.templ, count + std::min(t.targetCount - count, t.loadPerFrame));
      else
        tasks.pop_front();
    }
    co_await NextFrame();
  }
}
}  // namespace

void AddTarget(const scene::Node& templ, int targetCount, int loadPerFrame) {
  // At least one a frame, or the target would never be reached and would block those queued behind
  // it.
  Tasks().push_back({const_cast<scene::Node*>(&templ), targetCount, std::max(1, loadPerFrame)});
  if (g_preloading) return;
  g_preloading = true;
  Scheduler::RunTask(Run());
}

bool Preloading() {
  return g_preloading;
}
}  // namespace ViewPoolPreloader

}  // namespace tessgrid
