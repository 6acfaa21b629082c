// Registers the board screens and their widgets under their layout names.
#pragma once

namespace tessgrid::scene {
class ComponentRegistry;
}

namespace tessgrid {
void RegisterBoardScreens(scene::ComponentRegistry& registry);
}
