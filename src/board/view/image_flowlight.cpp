#include "board/view/image_flowlight.h"

#include "engine/scene/graphic.h"
#include "engine/scene/node.h"

namespace tessgrid {

void ImageFlowlight::Update(float) {
  if (moveTime == _shown) return;
  _shown = moveTime;
  auto* graphic = GetNode()->Get<scene::Graphic>();
  if (!graphic) return;
  if (moveTime <= 0 || moveTime >= 1)
    graphic->SetEffect(render::Effect::None);
  else
    graphic->SetEffect(render::Effect::Sheen, moveTime);
}

void ImageFlowlight::OnDisabled() {
  if (auto* graphic = GetNode()->Get<scene::Graphic>()) graphic->SetEffect(render::Effect::None);
}

}  // namespace tessgrid
