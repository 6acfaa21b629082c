// The screens and layout components of the rewards: the rotate item shop, the daily prize
// wheel, the extra reward popup, the reward rules and top-score dialogs, and the steps of the
// reward animations.
#pragma once

namespace tessgrid {

namespace scene {
class ComponentRegistry;
}

void RegisterProgressionScreens(scene::ComponentRegistry& registry);
// The home page's rotate counter opens the shop; its popup chain and wheel slot lead to the
// day's prize wheel.
void ConnectRewardsToHomePage();

}  // namespace tessgrid
