// Registers the screen framework's layout components and screen logic classes under their
// names, for layouts and the screen registry. Start-up calls it once, before any screen shows.
#pragma once

namespace tessgrid::scene {
class ComponentRegistry;
}

namespace tessgrid {

void RegisterCoreUIComponents(scene::ComponentRegistry& registry);

}  // namespace tessgrid
