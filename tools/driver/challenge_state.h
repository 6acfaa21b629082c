// The driver's commands for the Jigsaw Challenge, to set a scene up:
//   challenge target N    the level in play is won at N points
//   challenge pieces N    wins N pieces of the running activity, as passed levels do
//   challenge fail        the level in play is lost, as when no piece fits
#pragma once
#include "command_line.h"
#include "engine/json.h"

namespace tessgrid::drive {

Json ChallengeCommand(const CommandLine& c);

}  // namespace tessgrid::drive
