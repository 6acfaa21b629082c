#include "core/widgets/click_helper.h"

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tessgrid {

// The press that showed the owner is not a press outside it.
void ClickHelper::OnEnabled() {
  if (scene::Scene* s = GetNode()->GetScene()) _seenPresses = s->Input().PressCount();
}

void ClickHelper::Update(float) {
  scene::Scene* s = GetNode()->GetScene();
  if (!s) return;
  const input::Input& in = s->Input();
  if (in.PressCount() == _seenPresses) return;
  _seenPresses = in.PressCount();
  if (!GetNode()->ContainsScreenPoint(in.Current().pressPosition) && _action) _action();
}

}  // namespace tessgrid
