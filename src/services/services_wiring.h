// Connects analytics, the ads and the platform services to the game's core: the environment,
// the statistics, the experiments, the clock and the board. Start-up calls it once, before
// the services start.
#pragma once

namespace tessgrid {

class GameManager;

void ConnectServicesToGame();
// The ads follow the app's pause and resume through the game manager, and ask it which mode
// is on screen. Start-up calls it once the game manager exists, before the other listeners.
void ConnectServicesToGameManager(GameManager& gm);

}  // namespace tessgrid
