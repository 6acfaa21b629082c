// The layout components of the IQ mode's and the Daily Challenge's screens.
#pragma once

namespace tessgrid {
namespace scene {
class ComponentRegistry;
}

void RegisterLevelScreens(scene::ComponentRegistry& registry);
// The IQ and Daily Challenge cards of the home page, and the IQ guide's step of its popups.
void RegisterLevelCards();

}  // namespace tessgrid
