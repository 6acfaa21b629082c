// Connects analytics, the ads and the platform services to the game's core: the environment,
// the statistics, the experiments, the clock and the board. Start-up calls it once, before
// the services start.
#pragma once

namespace tessgrid {

void ConnectServicesToGame();

}  // namespace tessgrid
