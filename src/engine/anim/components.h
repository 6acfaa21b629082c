// Registers the layout components "Tween", "Clip" and "Particles".
#pragma once

namespace tessgrid::scene {
class ComponentRegistry;
}

namespace tessgrid::anim {

void RegisterComponents(scene::ComponentRegistry& registry);

}  // namespace tessgrid::anim
