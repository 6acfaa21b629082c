// A scroll view: its node is the viewport, its child "Content" (or the configured path) is
// moved by drags and by the mouse wheel. Released drags glide on and slow down; a new press
// stops the glide. Content beyond the edges is pulled back elastically or clamped.
// The normalised position is 0..1 per axis: x 0 shows the left end, y 0 the bottom end.
#pragma once
#include <string>

#include <sigc++/signal.h>
#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace tessgrid::widgets {

class ScrollView final : public scene::ComponentOf<ScrollView>, public input::PointerHandler {
 public:
  static constexpr float DECELERATION = 0.135f;  // velocity kept after one second
  static constexpr float ELASTICITY = 0.1f;      // seconds to pull content back in
  static constexpr float WHEEL_STEP = 120;       // layout units per wheel step

  ScrollView() = default;
  ScrollView(const ScrollView& o)
      : ComponentOf(o),
        horizontal(o.horizontal),
        vertical(o.vertical),
        inertia(o.inertia),
        elastic(o.elastic),
        contentPath_(o.contentPath_),
        content_(o.content_) {}

  bool horizontal = false, vertical = true;
  bool inertia = true;
  bool elastic = true;

  // The content node, found by its path the first time it is needed.
  scene::Node* Content() const;
  void SetContent(scene::Node* content) { content_ = content; }
  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  bool Dragging() const { return dragging_; }
  // Stops a glide at once.
  void StopMovement() { velocity_ = {0, 0}; }

  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 t);
  // The content's position, moved by `delta` layout units, clamped unless dragging.
  void ScrollBy(glm::vec2 delta);

  sigc::signal<void(glm::vec2)> onValueChanged;  // the normalised position
  sigc::signal<void()> onBeginDrag;
  sigc::signal<void()> onEndDrag;

  unsigned PointerKinds() const override {
    return input::POINTER_INIT_DRAG | input::POINTER_BEGIN_DRAG | input::POINTER_DRAG | input::POINTER_END_DRAG |
           input::POINTER_SCROLL;
  }
  void OnInitDrag(input::PointerEvent& e) override;
  void OnBeginDrag(input::PointerEvent& e) override;
  void OnDrag(input::PointerEvent& e) override;
  void OnEndDrag(input::PointerEvent& e) override;
  void OnScroll(input::PointerEvent& e) override;

  void Configure(const scene::Markup& m) override;
  void Remap(const scene::CloneMap& map) override { content_ = map.Map(content_.Get()); }
  void OnCreated() override;
  void LateUpdate(float dt) override;

 private:
  // How far the content lies outside where it may be, in viewport space.
  glm::vec2 Overshoot(glm::vec2 contentPos) const;
  // The content's rectangle in the viewport's space at a given content position.
  void Bounds(glm::vec2 contentPos, glm::vec2& lo, glm::vec2& hi) const;
  void SetContentPosition(glm::vec2 pos);

  std::string contentPath_ = "Content";
  mutable scene::Ref<scene::Node> content_;
  glm::vec2 velocity_{0, 0};
  glm::vec2 pointerStart_{0, 0}, contentStart_{0, 0}, prevPosition_{0, 0};
  bool dragging_ = false;
};

}  // namespace tessgrid::widgets
