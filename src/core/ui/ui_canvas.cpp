/*
 * Keeps a node's drawing order and visibility in step with the component's stored settings; while
 * it is disabled the setters only store, and OnEnabled applies the result.
 */
#include "core/ui/ui_canvas.h"

#include "engine/scene/markup.h"

namespace tessgrid {

void UICanvas::SetOverrideSorting(bool on) {
  overrideSorting_ = on;
  if (ActiveAndEnabled()) Apply();
}

void UICanvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  if (ActiveAndEnabled()) Apply();
}

void UICanvas::Configure(const scene::Markup& m) {
  overrideSorting_ = m.attributes.Bool("overrideSorting", overrideSorting_);
  sortingOrder_ = m.attributes.Int("order", sortingOrder_);
}

void UICanvas::OnEnabled() {
  GetNode()->SetShown(true);
  Apply();
}

void UICanvas::OnDisabled() {
  if (GetNode()) GetNode()->SetShown(false);
}

void UICanvas::Apply() {
  // The stored order survives while overriding is off; nullopt is passed instead.
  GetNode()->SetOrder(overrideSorting_ ? std::optional<int>(sortingOrder_) : std::nullopt);
}

}  // namespace tessgrid
