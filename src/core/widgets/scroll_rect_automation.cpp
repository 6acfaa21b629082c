/*
 * Pages a scroll view between preset horizontal positions. The end of a drag picks a stop, and
 * ScrollTo records it as the target; Update then covers part of the remaining way each frame and
 * reports the stop on arrival. Update also measures the content's speed, gliding or not, and the
 * drag-end handler reads it to recognise a flick.
 */
#include "core/widgets/scroll_rect_automation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/widgets/scroll_view.h"

namespace tessgrid {

void ScrollRectAutomation::Init(widgets::ScrollView* view, std::vector<float> stops, std::function<void(int)> onStop) {
  // Init may run again, so the old connections go first; otherwise one drag would be handled
  // twice.
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
  _view = scene::Ref<widgets::ScrollView>(view);
  _stops = std::move(stops);
  _onStop = std::move(onStop);
  if (!view) return;
  _connections.push_back(view->onBeginDrag.connect([this] { _gliding = false; }));
  _connections.push_back(view->onEndDrag.connect([this] { OnEndDrag(); }));
}

void ScrollRectAutomation::OnDestroyed() {
  for (auto& c : _connections) c.disconnect();
}

void ScrollRectAutomation::ScrollTo(int index, bool immediately) {
  if (_stops.empty()) return;
  // An index past either end becomes the first or last stop, so a flick beyond the last page
  // glides back to it.
  _current = std::clamp(index, 0, static_cast<int>(_stops.size()) - 1);
  widgets::ScrollView* view = _view.Get();
  if (!view) return;
  if (immediately) {
    view->StopMovement();
    view->SetNormalizedPosition({_stops[static_cast<std::size_t>(_current)], view->NormalizedPosition().y});
    _gliding = false;
  } else {
    _gliding = true;
  }
}

// With stops 0, 0.5 and 1, page 0 current and a release at 0.2, the nearest stop is still 0, but a
// speed of -1500 selects page 1.
void ScrollRectAutomation::OnEndDrag() {
  widgets::ScrollView* view = _view.Get();
  if (!view || _stops.empty()) return;
  float x = view->NormalizedPosition().x;
  int nearest = 0;
  for (std::size_t i = 1; i < _stops.size(); ++i)
    if (std::abs(_stops[i] - x) < std::abs(_stops[static_cast<std::size_t>(nearest)] - x))
      nearest = static_cast<int>(i);
  // A quick flick turns the page even when the strip moved less than half of it.
  if (nearest == _current && std::abs(_speed) > FLICK_SPEED) nearest = _current + (_speed < 0 ? 1 : -1);
  view->StopMovement();
  ScrollTo(nearest, false);
}

void ScrollRectAutomation::Update(float dt) {
  widgets::ScrollView* view = _view.Get();
  if (!view || _stops.empty()) return;
  scene::Node* content = view->GetNode()->Find("Content");
  float contentX = content ? content->Position().x : 0;
  // A frame that took no time keeps the last speed instead of dividing by zero.
  if (dt > 0) _speed = (contentX - _lastX) / dt;
  _lastX = contentX;
  if (!_gliding) return;
  float target = _stops[static_cast<std::size_t>(_current)];
  float x = view->NormalizedPosition().x;
  // At 60 frames a second this covers 12 / 60 = 0.2 of what is left; the cap at 1 keeps a long
  // frame from overshooting the stop.
  float next = x + (target - x) * std::min(1.0f, GLIDE_RATE * dt);
  // The steps shrink with the distance, so the last bit is snapped to make the glide end.
  if (std::abs(target - next) < 0.002f) {
    next = target;
    _gliding = false;
  }
  view->SetNormalizedPosition({next, view->NormalizedPosition().y});
  // The flag is cleared before the callback, so the callback may start another glide with
  // ScrollTo.
  if (!_gliding && _onStop) _onStop(_current);
}

}  // namespace tessgrid
