#include "engine/scene/component_registry.h"
#include "engine/scene/graphic.h"

namespace tessgrid::scene {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<RectClip>("RectClip");
  registry.Register<Mask>("Mask");
}

}  // namespace tessgrid::scene
