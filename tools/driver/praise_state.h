// The driver's command for the praise over the board, to look at each badge without first
// building a board that clears so much at once:
//   praise GROUPS STREAK [POINTS]   plays what a clear of GROUPS groups at that streak plays on
//                                   the showing board (badges, shakes, sound), and the pop of
//                                   POINTS when given
#pragma once
#include "command_line.h"
#include "engine/json.h"

namespace tessgrid::drive {

Json PraiseCommand(const CommandLine& c);

}  // namespace tessgrid::drive
