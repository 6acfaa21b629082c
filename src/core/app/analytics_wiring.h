// Connects the analytics to the game: what the events read of the board and the running mode,
// where the game's records and rules report to, and the growth events' start and save.
#pragma once

namespace tessgrid {

class GameManager;

// The install-day growth events and the classic milestones begin counting; start-up runs this
// with the splash's analytics, once the records are loaded.
void StartGrowthAnalytics();
// Run once the game manager exists and before it initialises.
void ConnectAnalytics(GameManager& gm);

}  // namespace tessgrid
