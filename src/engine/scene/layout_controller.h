// Implemented by components that size or place nodes (row, column and grid groups, size
// fitters). The scene's layout pass measures every controller children first, then arranges
// them parents first, so that a group knows its children's sizes before it places them.
#pragma once

namespace tessgrid::scene {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void Measure() {}
  virtual void Arrange() {}
};

}  // namespace tessgrid::scene
