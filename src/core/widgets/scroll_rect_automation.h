// A paged strip: a horizontal scroll view that, once a drag ends, glides to the nearest of its
// stop positions (or the next one in the drag's direction after a quick flick) and tells which
// page it came to rest on.
#pragma once
#include <functional>
#include <vector>

#include <sigc++/connection.h>

#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class ScrollView;
}

class ScrollRectAutomation final : public scene::ComponentOf<ScrollRectAutomation> {
 public:
  static constexpr float GLIDE_RATE = 12;     // share of the way covered per second, roughly
  static constexpr float FLICK_SPEED = 1200;  // layout units a second that count as a flick

  ScrollRectAutomation() = default;
  ScrollRectAutomation(const ScrollRectAutomation& o) : ComponentOf(o) {}

  // Stops in normalised x; `onStop` gets the index of the stop reached.
  void Init(widgets::ScrollView* view, std::vector<float> stops, std::function<void(int)> onStop);
  // Moves to a stop, at once or gliding; the callback is not called for a jump.
  void ScrollTo(int index, bool immediately);
  int Current() const { return _current; }

  void Update(float dt) override;
  void OnDestroyed() override;

 private:
  void OnEndDrag();

  scene::Ref<widgets::ScrollView> _view;
  std::vector<float> _stops;
  std::function<void(int)> _onStop;
  std::vector<sigc::connection> _connections;
  int _current = 0;
  bool _gliding = false;
  float _lastX = 0;
  float _speed = 0;
};

}  // namespace tessgrid
