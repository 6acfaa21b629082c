/*
 * Turns raw pointer, wheel and key calls into callbacks on scene components. Press, Move and
 * Release share one event_ record: a press fixes the press and drag targets in it, moves read
 * them, and a release sends the closing events and clears them. A hit node is mapped to a receiver
 * by climbing its parents, and Send then makes the callbacks. Typed text skips this path and goes
 * straight to the focused component.
 */
#include "engine/input/input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/context.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace tessgrid::input {

namespace {
bool Handles(scene::Component* c, unsigned kind) {
  // kind may be a mask of several bits; sharing one of them with the handler is enough.
  auto* h = dynamic_cast<PointerHandler*>(c);
  return h && c->ActiveAndEnabled() && (h->PointerKinds() & kind);
}

bool NodeHandles(const Node& n, unsigned kind) {
  for (std::size_t i = 0; i < n.ComponentCount(); ++i)
    if (Handles(n.ComponentAt(i), kind)) return true;
  return false;
}

bool Contains(const std::vector<Ref<Node>>& list, const Node* n) {
  return std::any_of(list.begin(), list.end(), [n](const Ref<Node>& r) { return r.Get() == n; });
}
}  // namespace

// kind has to be a single bit here, because the switch compares it whole and a mask would reach no
// callback.
void Input::Send(Node* target, unsigned kind, PointerEvent& e) {
  if (!target) return;
  Ref<Node> alive(target);
  // Restored afterwards: a handler may send an event on to another node.
  Ref<Node> outer = handling_;
  handling_ = alive;
  // The ref and the component count are read again on each pass, since a callback can change the
  // node it runs on.
  for (std::size_t i = 0; alive && i < target->ComponentCount(); ++i) {
    scene::Component* c = target->ComponentAt(i);
    if (!Handles(c, kind)) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    switch (kind) {
      case POINTER_DOWN: h->OnPointerDown(e); break;
      case POINTER_UP: h->OnPointerUp(e); break;
      case POINTER_CLICK: h->OnPointerClick(e); break;
      case POINTER_INIT_DRAG: h->OnInitDrag(e); break;
      case POINTER_BEGIN_DRAG: h->OnBeginDrag(e); break;
      case POINTER_DRAG: h->OnDrag(e); break;
      case POINTER_END_DRAG: h->OnEndDrag(e); break;
      case POINTER_ENTER: h->OnPointerEnter(e); break;
      case POINTER_EXIT: h->OnPointerExit(e); break;
      case POINTER_SCROLL: h->OnScroll(e); break;
      default: break;
    }
  }
  handling_ = outer;
}

void Input::SendBeginDrag(Node* target, PointerEvent& e) {
  Send(target, POINTER_BEGIN_DRAG, e);
}
void Input::SendDrag(Node* target, PointerEvent& e) {
  Send(target, POINTER_DRAG, e);
}
void Input::SendEndDrag(Node* target, PointerEvent& e) {
  Send(target, POINTER_END_DRAG, e);
}

Node* Input::HandlerFor(Node* from, unsigned kind) const {
  for (Node* n = from; n; n = n->Parent())
    if (NodeHandles(*n, kind)) return n;
  return nullptr;
}

float Input::DragThresholdPixels() const {
  return DRAG_THRESHOLD * scene_.ScaleFactor();
}

void Input::UpdateHover(Node* hit) {
  nextHover_.clear();
  // The list runs from the hit node up to the root. A parent shared by the old and the new hit is
  // in both lists and so gets neither exit nor enter.
  for (Node* n = hit; n; n = n->Parent())
    if (NodeHandles(*n, POINTER_ENTER | POINTER_EXIT)) nextHover_.emplace_back(n);
  // Exits innermost first, then enters outermost first.
  for (auto& r : hover_)
    if (Node* n = r.Get(); n && !Contains(nextHover_, n)) Send(n, POINTER_EXIT, event_);
  for (std::size_t i = nextHover_.size(); i-- > 0;)
    if (Node* n = nextHover_[i].Get(); n && !Contains(hover_, n)) Send(n, POINTER_ENTER, event_);
  hover_.swap(nextHover_);
}

void Input::Press(glm::vec2 screen) {
  // A second press first closes the one still open, so its targets get their closing events.
  if (event_.pressed) Release();
  double now = Context::Get().clock.realTime;
  event_.position = screen;
  event_.delta = {0, 0};
  event_.pressPosition = screen;
  event_.pressTime = now;
  event_.pressed = true;
  ++pressCount_;
  event_.dragging = false;
  event_.eligibleForClick = true;
  event_.scroll = 0;
  Node* hit = scene_.HitTest(screen);
  event_.hit = hit;
  event_.pressHit = hit;
  UpdateHover(hit);
  // Old focus is dropped before the down event, so a handler that takes focus in OnPointerDown
  // keeps it.
  if (scene::Component* f = focus_.Get()) {
    Node* owner = f->GetNode();
    if (!hit || (hit != owner && !owner->IsAncestorOf(hit))) SetFocus(nullptr);
  }

  Node* target = HandlerFor(hit, POINTER_DOWN);
  // A widget that takes clicks but not downs still captures the press, which Release needs to
  // match the click.
  if (!target) target = HandlerFor(hit, POINTER_CLICK);
  // Time runs from the last click to this press: a click at 10.0 s and a press at 10.2 s give a
  // count of 2, a press at 10.4 s gives 1.
  if (target && target == lastClickTarget_.Get() && now - lastClickTime_ < MULTI_CLICK_TIME)
    event_.clickCount = lastClickCount_ + 1;
  else
    event_.clickCount = 1;
  event_.pressTarget = target;
  Send(target, POINTER_DOWN, event_);

  Node* drag = HandlerFor(hit, POINTER_DRAG | POINTER_BEGIN_DRAG);
  event_.dragTarget = drag;
  Send(drag, POINTER_INIT_DRAG, event_);
}

void Input::Move(glm::vec2 screen) {
  event_.delta = screen - event_.position;
  event_.position = screen;
  if (!event_.pressed) return;
  Node* hit = scene_.HitTest(screen);
  event_.hit = hit;
  UpdateHover(hit);
  Node* drag = event_.dragTarget.Get();
  // Distance is taken from where the press began, not from the last move. At a scale factor of 1,
  // exactly 16 pixels is enough.
  if (drag && !event_.dragging && glm::distance(screen, event_.pressPosition) >= DragThresholdPixels()) {
    event_.dragging = true;
    event_.eligibleForClick = false;
    Node* press = event_.pressTarget.Get();
    if (press && press != drag) {
      // The drag belongs to someone else: the pressed widget lets go without a click.
      Send(press, POINTER_UP, event_);
      event_.pressTarget.Reset();
    }
    Send(drag, POINTER_BEGIN_DRAG, event_);
  }
  if (event_.dragging) Send(event_.dragTarget.Get(), POINTER_DRAG, event_);
}

void Input::Release() {
  if (!event_.pressed) return;
  event_.delta = {0, 0};
  Node* press = event_.pressTarget.Get();
  Send(press, POINTER_UP, event_);
  Node* hit = scene_.HitTest(event_.position);
  event_.hit = hit;
  // A click needs the nearest click handler under the release point to be the pressed node itself,
  // so sliding off a button before lifting gives an up but no click.
  Node* clickTarget = HandlerFor(hit, POINTER_CLICK);
  if (press && press == clickTarget && event_.eligibleForClick) {
    lastClickTarget_ = press;
    lastClickTime_ = Context::Get().clock.realTime;
    lastClickCount_ = event_.clickCount;
    Send(press, POINTER_CLICK, event_);
  }
  if (event_.dragging) Send(event_.dragTarget.Get(), POINTER_END_DRAG, event_);
  event_.pressed = false;
  event_.dragging = false;
  event_.pressTarget.Reset();
  event_.dragTarget.Reset();
  // A finger that lifts leaves whatever it was over.
  UpdateHover(nullptr);
}

void Input::Cancel() {
  if (!event_.pressed) return;
  // The up, end-drag and exit events still go out; just the click is withheld.
  event_.eligibleForClick = false;
  Release();
}

void Input::Wheel(float steps) {
  Wheel(steps, event_.position);
}

void Input::Wheel(float steps, glm::vec2 screen) {
  event_.position = screen;
  event_.scroll = steps;
  Node* hit = scene_.HitTest(screen);
  event_.hit = hit;
  Send(HandlerFor(hit, POINTER_SCROLL), POINTER_SCROLL, event_);
  event_.scroll = 0;
}

void Input::SetFocus(scene::Component* receiver) {
  scene::Component* old = focus_.Get();
  if (old == receiver) return;
  // Stored before the callbacks run, so Focused() already names the new receiver inside
  // OnFocusChanged.
  focus_ = receiver;
  if (auto* r = dynamic_cast<TextReceiver*>(old)) r->OnFocusChanged(false);
  if (auto* r = dynamic_cast<TextReceiver*>(receiver)) r->OnFocusChanged(true);
}

void Input::Text(std::string_view utf8) {
  // A disabled component keeps the focus but gets no text until it is active again.
  scene::Component* c = focus_.Get();
  if (auto* r = dynamic_cast<TextReceiver*>(c); r && c->ActiveAndEnabled()) r->OnText(utf8);
}

void Input::KeyDown(Key key) {
  scene::Component* c = focus_.Get();
  if (auto* r = dynamic_cast<TextReceiver*>(c); r && c->ActiveAndEnabled()) r->OnKey(key);
}

}  // namespace tessgrid::input
