/*
 * Asks for pointer events only when enableClickColor is on, and marks the node for redrawing at
 * each press and release; markup without the attribute keeps the current value.
 */
#include "board/view/batch_raw_image.h"

#include "engine/scene/markup.h"
#include "engine/scene/node.h"

namespace tessgrid {

void BatchAttach::Configure(const scene::Markup& m) {
  enableClickColor = m.attributes.Bool("enableClickColor", enableClickColor);
}

unsigned BatchAttach::PointerKinds() const {
  return enableClickColor ? input::POINTER_DOWN | input::POINTER_UP : 0u;
}

void BatchAttach::OnPointerDown(input::PointerEvent&) {
  GetNode()->MarkVisualDirty();
}

void BatchAttach::OnPointerUp(input::PointerEvent&) {
  GetNode()->MarkVisualDirty();
}

}  // namespace tessgrid
