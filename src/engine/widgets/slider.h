// A horizontal slider: pressing or dragging along the node sets the value. The child "Fill"
// stretches to the value and the child "Handle" sits at it. A mirrored slider (a right-to-left
// screen) runs from the right edge.
#pragma once
#include <sigc++/signal.h>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace tessgrid::widgets {

class Slider final : public scene::ComponentOf<Slider>, public input::PointerHandler {
 public:
  float Value() const { return value_; }
  void SetValue(float value, bool notify = true);
  void SetRange(float min, float max, bool whole = false);
  float Normalized() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool Mirrored() const { return mirrored_; }
  void SetMirrored(bool on);

  sigc::signal<void(float)> onChanged;

  unsigned PointerKinds() const override {
    return input::POINTER_DOWN | input::POINTER_INIT_DRAG | input::POINTER_BEGIN_DRAG | input::POINTER_DRAG;
  }
  void OnPointerDown(input::PointerEvent& e) override { SetFromPointer(e); }
  void OnDrag(input::PointerEvent& e) override { SetFromPointer(e); }

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;

 private:
  void SetFromPointer(const input::PointerEvent& e);
  void ShowValue();
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false, interactable_ = true, mirrored_ = false;
};

}  // namespace tessgrid::widgets
