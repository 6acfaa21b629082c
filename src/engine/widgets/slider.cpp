/*
 * Keeps a value within a range and shows it through the horizontal anchors of two child nodes.
 * Pointer input, range changes and markup all end in SetValue, which clamps, rounds, updates the
 * children and emits the change when asked to.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/markup.h"

namespace tessgrid::widgets {

void Slider::SetRange(float min, float max, bool whole) {
  min_ = min;
  // A reversed range collapses to min.
  max_ = std::max(min, max);
  whole_ = whole;
  SetValue(value_, false);
}

void Slider::SetValue(float value, bool notify) {
  value = std::clamp(value, min_, max_);
  if (whole_) value = std::round(value);
  // Compared after rounding, so dragging within one whole step emits nothing.
  bool changed = value != value_;
  value_ = value;
  ShowValue();
  if (changed && notify) onChanged.emit(value_);
}

void Slider::SetFromPointer(const input::PointerEvent& e) {
  if (!interactable_) return;
  scene::Rect r = GetNode()->LocalRect();
  float t = r.w > 0 ? (e.Local(*GetNode()).x - r.x) / r.w : 0;
  if (mirrored_) t = 1 - t;
  SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::ShowValue() {
  scene::Node* n = GetNode();
  // Values may be set before there is a node; OnCreated shows them then.
  if (!n) return;
  const float t = Normalized();
  const float from = mirrored_ ? 1 - t : 0, to = mirrored_ ? 1 : t, at = mirrored_ ? 1 - t : t;
  if (scene::Node* fill = n->Find("Fill")) fill->SetAnchors({from, fill->AnchorMin().y}, {to, fill->AnchorMax().y});
  if (scene::Node* handle = n->Find("Handle"))
    handle->SetAnchors({at, handle->AnchorMin().y}, {at, handle->AnchorMax().y});
}

void Slider::SetMirrored(bool on) {
  mirrored_ = on;
  ShowValue();
}

void Slider::OnCreated() {
  // A slider that only shows a value (a progress bar) lets touches through.
  if (interactable_) GetNode()->SetHitTarget(true);
  ShowValue();
}

void Slider::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  // The range comes first because SetValue clamps: 50 against the default 0..1 would become 1.
  SetRange(a.Float("min", min_), a.Float("max", max_), a.Bool("whole", whole_));
  interactable_ = a.Bool("interactable", interactable_);
  SetValue(a.Float("value", value_), false);
}

}  // namespace tessgrid::widgets
