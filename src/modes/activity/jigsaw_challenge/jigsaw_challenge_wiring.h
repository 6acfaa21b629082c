// How start-up connects the Jigsaw Challenge: its player kind and its two managers before the
// activity manager makes players, then its mode, rules, items, saves and home page card once the
// game manager exists.
#pragma once

namespace tessgrid {
class GameManager;
namespace scene {
class ComponentRegistry;
}

namespace JigsawChallengeWiring {
// Before ActivityWiring::CreateManager.
void CreateManagers();
// After the game manager's Init.
void ConnectGameManager(GameManager& gm);
void RegisterComponents(scene::ComponentRegistry& registry);
}  // namespace JigsawChallengeWiring

}  // namespace tessgrid
