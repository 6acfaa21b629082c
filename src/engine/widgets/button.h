// A pressable widget: it takes the press, shows it by sinking its face, and raises onClick
// when released over itself. Screens wrap it with their own rules (cool-downs, sounds, long
// presses) by subclassing or by listening to its signals.
#pragma once
#include <string>

#include <sigc++/signal.h>
#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace tessgrid::widgets {

class Button : public scene::ComponentOf<Button>, public input::PointerHandler {
 public:
  Button() = default;
  Button(const Button& o)
      : ComponentOf(o), interactable_(o.interactable_), facePath_(o.facePath_), sink_(o.sink_), dim_(o.dim_) {}

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsPressed() const { return pressed_; }
  // The child that sinks while pressed ("Face" unless the layout says otherwise); by `sink`
  // layout units.
  void SetFace(std::string path, float sink);
  const input::PointerEvent& LastEvent() const { return last_; }

  sigc::signal<void()> onClick;
  sigc::signal<void()> onDown;
  sigc::signal<void()> onUp;

  unsigned PointerKinds() const override {
    return input::POINTER_DOWN | input::POINTER_UP | input::POINTER_CLICK | input::POINTER_ENTER | input::POINTER_EXIT;
  }
  void OnPointerDown(input::PointerEvent& e) override;
  void OnPointerUp(input::PointerEvent& e) override;
  void OnPointerClick(input::PointerEvent& e) override;
  void OnPointerEnter(input::PointerEvent& e) override;
  void OnPointerExit(input::PointerEvent& e) override;

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDisabled() override;

 protected:
  // Shows the pressed state; the face sinks while the finger is down and over the button.
  void ShowPressed(bool down);
  void ShowInteractable();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool shownDown_ = false;
  std::string facePath_ = "Face";
  float sink_ = 8;
  float dim_ = 0.5f;  // group opacity while not interactable
  scene::Ref<scene::Node> face_;
  glm::vec2 faceRest_{0, 0};
  input::PointerEvent last_;
};

// An on/off switch: a click flips it. Shows the child "On" or "Off" when present.
class Toggle final : public scene::ComponentOf<Toggle, Button> {
 public:
  bool IsOn() const { return on_; }
  // Sets the state; onChanged runs when it changed and `notify` is set.
  void SetOn(bool on, bool notify = true);
  sigc::signal<void(bool)> onChanged;

  void OnPointerClick(input::PointerEvent& e) override;
  void Configure(const scene::Markup& m) override;
  void OnCreated() override;

 private:
  void ShowState();
  bool on_ = false;
};

}  // namespace tessgrid::widgets
