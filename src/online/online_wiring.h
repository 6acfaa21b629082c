// How start-up connects sign-in: the sign-in manager is made before the platform services start,
// and hears from them when the cloud platform can be used and when the device user id arrives.
#pragma once

namespace tessgrid {
class GameManager;
namespace scene {
class ComponentRegistry;
}
}  // namespace tessgrid

namespace tessgrid::OnlineWiring {
void CreateSignIn();
// The games service and the friends, in the fixed manager order.
void CreateManagers();
// Best scores go to the games service; the friends are saved with the game.
void ConnectGameManager(GameManager& gm);
void RegisterScreens(scene::ComponentRegistry& registry);
}  // namespace tessgrid::OnlineWiring
