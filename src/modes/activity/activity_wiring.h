// How start-up connects the timed activities: the manager, made once the experiment switches
// are known and before the game manager exists, then its frame step and its save, last in the
// save order.
#pragma once

namespace tessgrid {
class GameManager;

namespace ActivityWiring {
void CreateManager();
void ConnectGameManager(GameManager& gm);
}  // namespace ActivityWiring

}  // namespace tessgrid
