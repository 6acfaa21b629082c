// The Puzzle mode's layout components and its card on the home page.
#pragma once

namespace tessgrid {

namespace scene {
class ComponentRegistry;
}

void RegisterPuzzleScreens(scene::ComponentRegistry& registry);
// The mode's card: locked, previewed or open, with the levels left to win and the time to the
// next two; a tap opens the week's popup, whose button plays.
void RegisterPuzzleModeCard();
// The home page's step that shows the week's popup after a level was left for the page.
void ConnectPuzzleHomePage();

}  // namespace tessgrid
