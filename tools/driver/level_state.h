// The driver's commands for the IQ mode and the Daily Challenge, to set a scene up:
//   level iq RATING        opens the IQ mode and sets the rating (and the best, if lower)
//   level dc won DATE...   marks days (2026-03-04) won, as a finished attempt does
#pragma once
#include "command_line.h"
#include "engine/json.h"

namespace tessgrid::drive {

Json LevelCommand(const CommandLine& c);

}  // namespace tessgrid::drive
