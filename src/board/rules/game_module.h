// The entry object of each mode, which the game manager switches between. A board mode's entry moves
// the four mode-aware controllers through the change stages in a fixed order and starts the game.
#pragma once
#include <any>
#include <functional>

#include "board/rules/game_mode.h"

namespace tessgrid {

// The four controllers, in the order every stage visits them: slot data, rotate items, the board
// facade and the item rewards. The rotate items register themselves when they exist.
class ModeControllers {
 public:
  static void SetRotateController(IGameModuleController* rotate);
  // One stage on all four; `rotateMode` lets the tutorial give the rotate items a mode of their own.
  static void Stage(EGameMode mode, EChangeModeStage stage, EGameMode rotateMode);
  static void Stage(EGameMode mode, EChangeModeStage stage) { Stage(mode, stage, mode); }
};

class GameModuleBase {
 public:
  virtual ~GameModuleBase() = default;
  virtual void EnterMode(const std::any& argument) = 0;
  virtual void ExitMode() = 0;
};

// The classic game: the argument is a ModuleTraditionalArgs.
class GameModuleTraditional : public GameModuleBase {
 public:
  void EnterMode(const std::any& argument) override;
  void ExitMode() override;
};

// The first-run tutorial, played by the classic rules; the argument is a callback or nothing, called
// when the tutorial ends. `startTutorial` is handed in by the tutorial feature.
class GameModuleTutorial : public GameModuleBase {
 public:
  void EnterMode(const std::any& argument) override;
  void ExitMode() override;
  std::function<void(std::function<void()>)> startTutorial;
};

}  // namespace tessgrid
