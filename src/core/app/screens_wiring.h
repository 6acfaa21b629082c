// Connects the home page, the settings and their dialogs to the game manager.
#pragma once

namespace tessgrid {

class GameManager;

void ConnectScreensToGame(GameManager& gm);

}  // namespace tessgrid
