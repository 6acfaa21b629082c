// The layout components of the home page, the mode cards, the settings and menu, and their
// dialogs; and the managers they keep.
#pragma once

namespace tessgrid {

namespace scene {
class ComponentRegistry;
}

void RegisterHomeScreens(scene::ComponentRegistry& registry);

namespace HomeScreens {
// Loads the mode display record and registers the classic game's card; at start-up, with the
// other managers.
void CreateManagers();
// Saves what changed; in the game's save order.
void SaveModeDisplay();
}  // namespace HomeScreens

}  // namespace tessgrid
