// What is left of drawing many small images into one shared texture. The renderer batches by
// atlas already, so both components draw nothing of their own: a board screen still applies and
// drops `BatchRawImage` with its mode, and an image carrying `BatchAttach` is drawn as usual,
// redrawn when pressed and released if `enableClickColor` is set.
#pragma once
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace tessgrid {

class BatchRawImage final : public scene::ComponentOf<BatchRawImage> {
 public:
  void Apply() {}
  void DisApply() {}
};

class BatchAttach final : public scene::ComponentOf<BatchAttach>, public input::PointerHandler {
 public:
  BatchAttach() = default;
  BatchAttach(const BatchAttach& o) : ComponentOf(o), enableClickColor(o.enableClickColor) {}

  bool enableClickColor = false;

  void Configure(const scene::Markup& m) override;
  unsigned PointerKinds() const override;
  void OnPointerDown(input::PointerEvent&) override;
  void OnPointerUp(input::PointerEvent&) override;
};

}  // namespace tessgrid
