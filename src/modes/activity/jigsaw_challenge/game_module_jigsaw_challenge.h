// The Jigsaw Challenge's mode entry: the argument is a ModuleJigsawChallengeArgs.
#pragma once
#include "board/rules/game_module.h"

namespace tessgrid {

class GameModuleJigsawChallenge : public GameModuleBase {
 public:
  void EnterMode(const std::any& argument) override;
  void ExitMode() override;
};

}  // namespace tessgrid
