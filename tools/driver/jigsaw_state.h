// The driver's view of a jigsaw level: the pieces with the screen points a test presses and
// aims at, and the mode's progress.
#pragma once
#include <string>

#include "engine/json.h"

namespace tessgrid::drive {

// Writes "jigsaw" into a state answer: null unless a level is on the board.
void JigsawState(Json& answer);
// Starts the first playable jigsaw level; an error text when the mode is locked.
std::string StartJigsaw();

}  // namespace tessgrid::drive
