// The entry of the Collection mode: the argument is a StartCollectionArg.
#pragma once
#include "board/rules/game_module.h"

namespace tessgrid {

class GameModuleCollection : public GameModuleBase {
 public:
  void EnterMode(const std::any& argument) override;
  void ExitMode() override;
};

}  // namespace tessgrid
