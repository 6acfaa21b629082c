// Draws its widget above its surroundings while it is enabled (a piece lifted over a dialog,
// a tutorial's target): one frame after it is enabled, the widget's canvas draws in an order
// raised by `raiseSortings`; disabling it gives the canvas back its order.
#pragma once
#include "engine/scene/component.h"

namespace tessgrid {

class UICanvas;
class UIRaycaster;

class CanvasSortingRaiser final : public scene::ComponentOf<CanvasSortingRaiser> {
 public:
  CanvasSortingRaiser() = default;
  CanvasSortingRaiser(const CanvasSortingRaiser& o) : ComponentOf(o), raiseSortings(o.raiseSortings) {}

  int raiseSortings = 0;
  bool Raised() const { return raised_; }

  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Raise();

  scene::Ref<UICanvas> _canvas;
  scene::Ref<UIRaycaster> _raycaster;
  bool cachedOverrideSorting = false;
  int cachedSorting = 0;
  bool isRaiserActive = false;
  bool _isCanvasNew = false;
  bool _wasHittable = true;
  bool raised_ = false;
};

}  // namespace tessgrid
