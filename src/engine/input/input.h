// One pointer, as a finger works: it exists while pressed. The press goes to the nearest
// handler of the hit node or its ancestors, which keeps it (capture) until release. Moving
// farther than the drag threshold starts a drag; when the nearest drag handler is not the
// pressed one (a scroll view around a button) the press is let go and the drag goes there.
// Enter and exit follow the finger while it is down and end with the release.
//
// Handlers are components that also derive from PointerHandler, and every handler of that
// kind on the chosen node gets the event. Keyboard text goes to the focused TextReceiver.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/node.h"
#include "engine/scene/ref.h"

namespace tessgrid::scene {
class Scene;
class Component;
}  // namespace tessgrid::scene

namespace tessgrid::input {

using scene::Node;
using scene::Ref;

struct PointerEvent {
  glm::vec2 position{0, 0};       // screen pixels from the top left
  glm::vec2 delta{0, 0};          // since the previous move
  glm::vec2 pressPosition{0, 0};  // where the press began
  double pressTime = 0;           // real seconds
  int clickCount = 0;             // 2 for the second click of a quick pair
  float scroll = 0;               // wheel steps, positive away from the player
  bool pressed = false;           // the finger is down
  bool dragging = false;
  bool eligibleForClick = false;
  Ref<Node> hit;          // the topmost node under the pointer
  Ref<Node> pressTarget;  // the node whose handlers have the press
  Ref<Node> dragTarget;   // the node whose handlers get the drag
  Ref<Node> pressHit;     // the node hit by the press

  // The position in `node`'s own space.
  glm::vec2 Local(const Node& node) const { return node.ScreenToLocal(position); }
};

enum PointerKind : unsigned {
  POINTER_DOWN = 1u << 0,
  POINTER_UP = 1u << 1,
  POINTER_CLICK = 1u << 2,
  POINTER_INIT_DRAG = 1u << 3,  // the press may become a drag (a scroll view stops its glide)
  POINTER_BEGIN_DRAG = 1u << 4,
  POINTER_DRAG = 1u << 5,
  POINTER_END_DRAG = 1u << 6,
  POINTER_ENTER = 1u << 7,
  POINTER_EXIT = 1u << 8,
  POINTER_SCROLL = 1u << 9,
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The kinds this handler takes; events bubble past handlers that do not take them.
  virtual unsigned PointerKinds() const = 0;
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
  virtual void OnPointerClick(PointerEvent&) {}
  virtual void OnInitDrag(PointerEvent&) {}
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
  virtual void OnPointerEnter(PointerEvent&) {}
  virtual void OnPointerExit(PointerEvent&) {}
  virtual void OnScroll(PointerEvent&) {}
};

enum class Key { Backspace, Delete, Enter, Left, Right, Home, End };

// A component that takes typed text while focused.
class TextReceiver {
 public:
  virtual ~TextReceiver() = default;
  virtual void OnText(std::string_view utf8) = 0;
  virtual void OnKey(Key key) = 0;
  virtual void OnFocusChanged(bool /*focused*/) {}
};

class Input {
 public:
  // Movement, in layout units, past which a press becomes a drag.
  static constexpr float DRAG_THRESHOLD = 16;
  // Two clicks on the same target within this many seconds count as a double click.
  static constexpr double MULTI_CLICK_TIME = 0.3;

  explicit Input(scene::Scene& scene) : scene_(scene) {}

  void Press(glm::vec2 screen);
  void Move(glm::vec2 screen);
  void Release();
  // Ends a press without a click (the window lost focus).
  void Cancel();
  void Wheel(float steps);
  void Wheel(float steps, glm::vec2 screen);

  bool Pressed() const { return event_.pressed; }
  // Presses so far; a component that polls sees a new one even when it was released in the
  // same frame.
  std::uint64_t PressCount() const { return pressCount_; }
  const PointerEvent& Current() const { return event_; }
  float DragThresholdPixels() const;

  // Sends a drag to another handler, as a piece in a scrolling strip hands a sideways drag
  // to the strip.
  static void SendBeginDrag(Node* target, PointerEvent& e);
  static void SendDrag(Node* target, PointerEvent& e);
  static void SendEndDrag(Node* target, PointerEvent& e);
  // The node whose handlers take a pointer event at this moment, else null: what a handler does
  // can be traced to the widget the player touched.
  static Node* Handling() { return handling_.Get(); }

  // ---- Keyboard ----
  void SetFocus(scene::Component* receiver);
  scene::Component* Focused() const { return focus_.Get(); }
  void Text(std::string_view utf8);
  void KeyDown(Key key);

 private:
  Node* HandlerFor(Node* from, unsigned kind) const;
  void UpdateHover(Node* hit);
  static void Send(Node* target, unsigned kind, PointerEvent& e);

  scene::Scene& scene_;
  PointerEvent event_;
  std::vector<Ref<Node>> hover_;
  std::vector<Ref<Node>> nextHover_;
  Ref<Node> lastClickTarget_;
  double lastClickTime_ = -1;
  int lastClickCount_ = 0;
  Ref<scene::Component> focus_;
  std::uint64_t pressCount_ = 0;
  static inline Ref<Node> handling_;
};

}  // namespace tessgrid::input
