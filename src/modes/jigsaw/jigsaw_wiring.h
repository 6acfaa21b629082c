// How start-up connects the Jigsaw mode: its layout components, its manager in the fixed
// manager order, and its mode entry, save step and pause listener once the game manager exists.
#pragma once

namespace tessgrid {
namespace scene {
class ComponentRegistry;
}
class GameManager;

namespace JigsawWiring {
void RegisterComponents(scene::ComponentRegistry& registry);
void CreateManager();
void ConnectGameManager(GameManager& gm);
}  // namespace JigsawWiring

}  // namespace tessgrid
