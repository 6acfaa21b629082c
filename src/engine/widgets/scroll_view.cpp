/*
 * Moves a content node within a viewport node in answer to drags, the wheel, calls from code and a
 * per-frame update. Bounds and Overshoot work on a proposed position, so it can be corrected
 * before it is applied. SetContentPosition then applies it, holding locked axes still and
 * reporting the change. During a drag LateUpdate only measures speed; afterwards it spends that
 * speed on the glide and pulls back what lies too far out.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/markup.h"

namespace tessgrid::widgets {

scene::Node* ScrollView::Content() const {
  // Searches again on each call until the path finds a node, so content added later is still
  // picked up.
  if (!content_ && GetNode()) content_ = GetNode()->Find(contentPath_);
  return content_.Get();
}

void ScrollView::OnCreated() {
  GetNode()->SetHitTarget(true);
  // Gives the speed measurement a true starting point instead of (0, 0).
  if (scene::Node* c = Content()) prevPosition_ = c->Position();
}

void ScrollView::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  std::string_view dir = a.Get("direction");
  if (dir == "horizontal") horizontal = true, vertical = false;
  if (dir == "vertical") horizontal = false, vertical = true;
  if (dir == "both") horizontal = vertical = true;
  inertia = a.Bool("inertia", inertia);
  elastic = a.Bool("elastic", elastic);
  contentPath_ = a.String("content", contentPath_);
}

// Needs a content node; callers check for one first. Swapping the current position for contentPos
// lets a position be tested without moving the node.
void ScrollView::Bounds(glm::vec2 contentPos, glm::vec2& lo, glm::vec2& hi) const {
  scene::Node* c = Content();
  scene::Rect r = c->LocalRect();
  // The content is a direct child, so its space differs from the viewport's by its placement.
  glm::vec2 origin = c->LocalOrigin() - c->Position() + contentPos;
  glm::vec2 scale = c->Scale();
  glm::vec2 a = origin + r.Min() * scale, b = origin + r.Max() * scale;
  // A negative scale swaps the corners, so they are sorted again.
  lo = glm::min(a, b);
  hi = glm::max(a, b);
}

// Subtracting the result from the position brings the content back. With a view of 0..100 and
// taller content whose low edge is at 20, it is 20; with its high edge at 80, it is -20.
glm::vec2 ScrollView::Overshoot(glm::vec2 contentPos) const {
  glm::vec2 lo, hi;
  Bounds(contentPos, lo, hi);
  scene::Rect view = GetNode()->LocalRect();
  glm::vec2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float vmin = view.Min()[axis], vmax = view.Max()[axis];
    float size = hi[axis] - lo[axis], room = vmax - vmin;
    if (size <= room) {
      // Smaller than the view: it rests at the top (y) or the left (x).
      float rest = axis == 1 ? vmax - hi[axis] : vmin - lo[axis];
      // Negated because rest is the move still needed. Content 60 high with its top at 80 in a
      // view of 0..100 gives -20, and subtracting that lifts it to 100.
      out[axis] = -rest;
    } else if (lo[axis] > vmin) {
      out[axis] = lo[axis] - vmin;
    } else if (hi[axis] < vmax) {
      out[axis] = hi[axis] - vmax;
    }
  }
  return out;
}

void ScrollView::SetContentPosition(glm::vec2 pos) {
  scene::Node* c = Content();
  if (!c) return;
  glm::vec2 cur = c->Position();
  // Callers may pass corrections for both axes; a locked one is held here.
  if (!horizontal) pos.x = cur.x;
  if (!vertical) pos.y = cur.y;
  // LateUpdate comes here each frame, so content at rest must not emit.
  if (pos == cur) return;
  c->SetPosition(pos);
  onValueChanged.emit(NormalizedPosition());
}

glm::vec2 ScrollView::NormalizedPosition() const {
  scene::Node* c = Content();
  if (!c) return {0, 0};
  glm::vec2 lo, hi;
  Bounds(c->Position(), lo, hi);
  scene::Rect view = GetNode()->LocalRect();
  glm::vec2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float travel = (hi[axis] - lo[axis]) - view.Size()[axis];
    if (travel <= 0) continue;
    // A view of 100 and content of 300 leave a travel of 200; a low edge 50 below the view's gives
    // 0.25. An axis without travel stays 0.
    out[axis] = std::clamp((view.Min()[axis] - lo[axis]) / travel, 0.0f, 1.0f);
  }
  return out;
}

void ScrollView::SetNormalizedPosition(glm::vec2 t) {
  scene::Node* c = Content();
  if (!c) return;
  glm::vec2 lo, hi;
  Bounds(c->Position(), lo, hi);
  scene::Rect view = GetNode()->LocalRect();
  glm::vec2 pos = c->Position();
  for (int axis = 0; axis < 2; ++axis) {
    float travel = (hi[axis] - lo[axis]) - view.Size()[axis];
    if (travel <= 0) continue;
    float wantLo = view.Min()[axis] - std::clamp(t[axis], 0.0f, 1.0f) * travel;
    pos[axis] += wantLo - lo[axis];
  }
  // A glide still running would carry the content away from the requested place.
  StopMovement();
  SetContentPosition(pos);
}

void ScrollView::ScrollBy(glm::vec2 delta) {
  scene::Node* c = Content();
  if (!c) return;
  glm::vec2 pos = c->Position() + delta;
  if (!dragging_) pos -= Overshoot(pos);
  SetContentPosition(pos);
}

void ScrollView::OnInitDrag(input::PointerEvent&) {
  StopMovement();
}

void ScrollView::OnBeginDrag(input::PointerEvent& e) {
  // Leaves dragging_ false, so the rest of this gesture is ignored by OnDrag and OnEndDrag.
  if (!Content() || !ActiveAndEnabled()) return;
  dragging_ = true;
  StopMovement();
  // From where the finger went down, so the content stays under it past the threshold.
  pointerStart_ = GetNode()->ScreenToLocal(e.pressPosition);
  contentStart_ = Content()->Position();
  onBeginDrag.emit();
}

void ScrollView::OnDrag(input::PointerEvent& e) {
  scene::Node* c = Content();
  if (!dragging_ || !c) return;
  // Measured from the start of the drag, not the last event, so the easing below does not build
  // up.
  glm::vec2 pos = contentStart_ + (e.Local(*GetNode()) - pointerStart_);
  glm::vec2 over = Overshoot(pos);
  if (elastic) {
    // Past the edge the content follows ever more slowly.
    scene::Rect view = GetNode()->LocalRect();
    for (int axis = 0; axis < 2; ++axis)
      if (over[axis] != 0) {
        float size = view.Size()[axis];
        float o = over[axis];
        // Approaches the view's size without reaching it: 100 units too far in a view of 100 show
        // as about 35.
        float eased = (1 - 1 / (std::abs(o) * 0.55f / std::max(size, 1.0f) + 1)) * size * (o < 0 ? -1 : 1);
        pos[axis] -= o - eased;
      }
  } else {
    pos -= over;
  }
  SetContentPosition(pos);
}

void ScrollView::OnEndDrag(input::PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.emit();
}

void ScrollView::OnScroll(input::PointerEvent& e) {
  StopMovement();
  // With both axes enabled the wheel moves only the vertical one.
  glm::vec2 delta = vertical ? glm::vec2(0, -e.scroll * WHEEL_STEP) : glm::vec2(-e.scroll * WHEEL_STEP, 0);
  ScrollBy(delta);
}

void ScrollView::LateUpdate(float dt) {
  scene::Node* c = Content();
  // The speed below is divided by dt.
  if (!c || dt <= 0) return;
  glm::vec2 pos = c->Position();
  if (dragging_) {
    // Track how fast the finger moves the content, for the glide after release.
    glm::vec2 v = (pos - prevPosition_) / dt;
    // Smooths uneven frames: at 60 frames a second a new sample weighs about 17 percent, and from
    // 0.1 seconds on it replaces the old speed.
    velocity_ = glm::mix(velocity_, v, std::min(dt * 10, 1.0f));
    prevPosition_ = pos;
    return;
  }
  glm::vec2 over = Overshoot(pos);
  glm::vec2 next = pos;
  for (int axis = 0; axis < 2; ++axis) {
    if (over[axis] != 0 && elastic) {
      // Spring back, critically damped, within about ELASTICITY seconds.
      float k = 1 - std::exp(-dt / ELASTICITY * 2.3f);
      next[axis] -= over[axis] * k;
      // Adds the remainder to finish the last half unit, which the exponential alone would never
      // quite close.
      if (std::abs(over[axis]) < 0.5f) next[axis] -= over[axis] * (1 - k);
      velocity_[axis] = 0;
    } else if (inertia && velocity_[axis] != 0) {
      // The power makes slowing independent of frame rate: two steps of 0.5 seconds multiply to
      // the same 0.135 as one full second.
      velocity_[axis] *= std::pow(DECELERATION, dt);
      if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
      next[axis] += velocity_[axis] * dt;
    } else {
      velocity_[axis] = 0;
    }
  }
  // Elastic content may glide past the edge and is sprung back in later frames; otherwise it is
  // held at the edge here.
  if (!elastic) next -= Overshoot(next);
  prevPosition_ = next;
  SetContentPosition(next);
}

}  // namespace tessgrid::widgets
