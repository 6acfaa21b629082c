// The Puzzle mode's entry: starts the chosen level, moves the board's controllers to the mode and
// shows the Puzzle board. The argument is a ModulePuzzleArgs.
#pragma once
#include "board/rules/game_module.h"

namespace tessgrid {

class GameModulePuzzle : public GameModuleBase {
 public:
  void EnterMode(const std::any& argument) override;
  void ExitMode() override;
};

}  // namespace tessgrid
