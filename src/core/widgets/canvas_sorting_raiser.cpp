/*
 * Lifts a widget's sorting order while the component is enabled and puts it back afterwards.
 * Enabling finds or adds a canvas and schedules the raise; the raise saves the current sorting
 * before changing it. Disabling restores those values and removes only what enabling added.
 */
#include "core/widgets/canvas_sorting_raiser.h"

#include "core/time/scheduler.h"
#include "core/ui/ui_canvas.h"
#include "engine/scene/markup.h"

namespace tessgrid {

void CanvasSortingRaiser::Configure(const scene::Markup& m) {
  raiseSortings = m.attributes.Int("raiseSortings", raiseSortings);
}

void CanvasSortingRaiser::OnEnabled() {
  scene::Node* node = GetNode();
  _canvas = node->Get<UICanvas>();
  if (!_canvas) {
    // Read before the touch receiver is added, so disabling can give back the earlier state.
    _wasHittable = node->Hittable();
    _canvas = node->Add<UICanvas>();
    _raycaster = node->Add<UIRaycaster>();
    _isCanvasNew = true;
  }
  isRaiserActive = true;
  // The delayed call may run after this component is gone; the reference is tested first.
  scene::Ref<CanvasSortingRaiser> self(this);
  Scheduler::Delay([self] {
    if (self) self->Raise();
  });
}

void CanvasSortingRaiser::Raise() {
  // Covers a disable before the delayed call, and two calls queued by switching off and on
  // quickly. Without the raised_ test, an order of 5 raised by 10 would be saved again as 15 and
  // end at 25.
  if (!isRaiserActive || !_canvas || raised_) return;
  cachedOverrideSorting = _canvas->OverrideSorting();
  cachedSorting = _canvas->SortingOrder();
  raised_ = true;
  if (GetNode()->ActiveSelf()) {
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingOrder(cachedSorting + raiseSortings);
  }
}

void CanvasSortingRaiser::OnDisabled() {
  isRaiserActive = false;
  if (raised_ && _canvas) {
    _canvas->SetOverrideSorting(cachedOverrideSorting);
    _canvas->SetSortingOrder(cachedSorting);
  }
  raised_ = false;
  // A canvas that was already on the node stays; only one added here is taken away.
  if (_isCanvasNew && GetNode()) {
    if (_raycaster) GetNode()->RemoveComponent(_raycaster.Get());
    if (_canvas) {
      _canvas->SetOverrideSorting(false);
      GetNode()->RemoveComponent(_canvas.Get());
      GetNode()->SetShown(true);  // a removed canvas leaves the widget as it found it
    }
    // So does the removed touch receiver, which switched hits off as it went.
    GetNode()->SetHittable(_wasHittable);
    _raycaster.Reset();
    _canvas.Reset();
    _isCanvasNew = false;
  }
}

}  // namespace tessgrid
