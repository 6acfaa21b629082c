/*
 * Turns pointer events into press, release and click signals, and shows the press by shifting a
 * child node. Configure only stores settings; OnCreated finds the face, records its rest position
 * and applies the dimming. The logical press and the drawn one are kept apart, so sliding off
 * raises the face without ending the press.
 */
#include "engine/widgets/button.h"

#include "engine/scene/markup.h"

namespace tessgrid::widgets {

void Button::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) ShowPressed(false);
  ShowInteractable();
}

void Button::SetFace(std::string path, float sink) {
  // Must come first: it puts the old face back at its rest position while face_ still refers to
  // it.
  ShowPressed(false);
  facePath_ = std::move(path);
  sink_ = sink;
  face_.Reset();
  if (GetNode()) OnCreated();
}

void Button::OnCreated() {
  GetNode()->SetHitTarget(true);
  if (scene::Node* face = GetNode()->Find(facePath_); face && face != GetNode()) {
    face_ = face;
    faceRest_ = face->Position();
  }
  ShowInteractable();
}

void Button::OnDisabled() {
  pressed_ = false;
  ShowPressed(false);
}

void Button::ShowPressed(bool down) {
  if (down == shownDown_) return;
  shownDown_ = down;
  // Offsets start from the stored rest position, so they never accumulate: rest y 20 with sink 8
  // shows at 12, then 20 again.
  if (scene::Node* face = face_.Get()) face->SetPosition(down ? faceRest_ - glm::vec2(0, sink_) : faceRest_);
}

void Button::ShowInteractable() {
  if (GetNode()) GetNode()->SetAlpha(interactable_ ? 1.0f : dim_);
}

void Button::OnPointerDown(input::PointerEvent& e) {
  last_ = e;
  if (!interactable_) return;
  pressed_ = true;
  ShowPressed(true);
  onDown.emit();
}

void Button::OnPointerUp(input::PointerEvent& e) {
  last_ = e;
  // Tests the press, not interactable_, so a button made non-interactable mid-press still emits
  // onUp; after OnDisabled it does not.
  if (!pressed_) return;
  pressed_ = false;
  ShowPressed(false);
  onUp.emit();
}

void Button::OnPointerClick(input::PointerEvent& e) {
  last_ = e;
  if (!interactable_) return;
  onClick.emit();
}

void Button::OnPointerEnter(input::PointerEvent& e) {
  last_ = e;
  if (pressed_ && interactable_) ShowPressed(true);
}

void Button::OnPointerExit(input::PointerEvent& e) {
  last_ = e;
  ShowPressed(false);
}

void Button::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  interactable_ = a.Bool("interactable", interactable_);
  facePath_ = a.String("face", facePath_);
  sink_ = a.Float("sink", sink_);
  dim_ = a.Float("dim", dim_);
}

// ---- Toggle ----

void Toggle::SetOn(bool on, bool notify) {
  bool changed = on != on_;
  on_ = on;
  ShowState();
  if (changed && notify) onChanged.emit(on_);
}

void Toggle::OnPointerClick(input::PointerEvent& e) {
  Button::OnPointerClick(e);
  // onClick listeners have run by now and saw the old state; one that turns interactable off stops
  // the flip.
  if (Interactable()) SetOn(!on_, true);
}

void Toggle::ShowState() {
  scene::Node* n = GetNode();
  if (!n) return;
  if (scene::Node* onNode = n->Find("On")) onNode->SetActive(on_);
  if (scene::Node* offNode = n->Find("Off")) offNode->SetActive(!on_);
}

void Toggle::OnCreated() {
  Button::OnCreated();
  ShowState();
}

void Toggle::Configure(const scene::Markup& m) {
  Button::Configure(m);
  // Sets the state directly, so onChanged stays silent.
  on_ = m.attributes.Bool("on", on_);
  ShowState();
}

}  // namespace tessgrid::widgets
