// Spare instances of short-lived effect views, kept per template: spawning reuses a parked
// instance when there is one, despawning switches it off and parks it for the next spawn.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task.h"

namespace tessgrid {

class ViewPool {
 public:
  static ViewPool& Instance();
  // Forgets every template and instance; the parked ones go with the root.
  static void Reset();

  scene::Node* Spawn(const scene::Node& templ, scene::Node* parent,
                     const std::function<void(scene::Node&)>& onLoad = nullptr);
  scene::Node* SpawnSync(const scene::Node& templ, scene::Node* parent);
  void Preload(const scene::Node& templ, int num);
  void Despawn(scene::Node& instance);
  int GetCount(const scene::Node& templ) const;
  std::size_t Spare(const scene::Node& templ) const;
  scene::Node& Root() { return *root_; }

 private:
  ViewPool();
  struct Entry {
    scene::Ref<scene::Node> templ;
    std::deque<scene::Ref<scene::Node>> spare;
    int count = 0;
  };
  std::unique_ptr<scene::Node> root_;
  std::map<const scene::Node*, Entry> poolObjects_;
  std::map<const scene::Node*, const scene::Node*> poolObjectFromTemplate_;
};

// Returns its node to the pool `time` seconds of game time after each activation.
class ViewPoolDespawner : public scene::ComponentOf<ViewPoolDespawner> {
 public:
  ViewPoolDespawner() = default;
  // A copy keeps the setting, not the running timer.
  ViewPoolDespawner(const ViewPoolDespawner& other) : ComponentOf(other), time(other.time) {}
  float time = 1;
  void Configure(const scene::Markup& markup) override;
  void OnEnabled() override;
  // The timer's own return disables the node: that must not cancel the task that is running it.
  void OnDisabled() override {
    if (!returning_) tasks_.CancelAll();
  }

 private:
  Task ReturnLater();
  TaskGroup tasks_;
  bool returning_ = false;
};

// Fills the pool for templates over several frames.
namespace ViewPoolPreloader {
void AddTarget(const scene::Node& templ, int targetCount, int loadPerFrame);
bool Preloading();
}  // namespace ViewPoolPreloader

}  // namespace tessgrid
