// Runs its action when a press lands outside its own rectangle, as a tip that closes on a tap
// elsewhere. It only watches: the press still goes to whatever lies under the finger.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/component.h"

namespace tessgrid {

class ClickHelper final : public scene::ComponentOf<ClickHelper> {
 public:
  ClickHelper() = default;
  // A copy waits for its own action.
  ClickHelper(const ClickHelper& o) : ComponentOf(o) {}

  void Init(std::function<void()> action) { _action = std::move(action); }

  void OnEnabled() override;
  void Update(float dt) override;

 private:
  std::function<void()> _action;
  std::uint64_t _seenPresses = 0;
};

}  // namespace tessgrid
