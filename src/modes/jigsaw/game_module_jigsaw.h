// The Jigsaw mode's entry: the argument is a level id, or nothing for the first playable level.
#pragma once
#include "board/rules/game_module.h"

namespace tessgrid {

class GameModuleJigsaw final : public GameModuleBase {
 public:
  void EnterMode(const std::any& argument) override;
  void ExitMode() override;
};

}  // namespace tessgrid
