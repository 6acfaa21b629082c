// The mode entries of the IQ mode and the Daily Challenge, which the game manager switches to.
#pragma once
#include "board/rules/game_module.h"

namespace tessgrid {

// The argument is a ModuleIqArgs.
class GameModuleIq : public GameModuleBase {
 public:
  void EnterMode(const std::any& argument) override;
  void ExitMode() override;
};

// The argument is a ModuleDcArgs: the day and the source.
class GameModuleDc : public GameModuleBase {
 public:
  void EnterMode(const std::any& argument) override;
  void ExitMode() override;
};

}  // namespace tessgrid
