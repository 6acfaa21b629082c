// The driver's view of a jigsaw level: the pieces with the screen points a test presses and
// aims at, and the mode's progress.
#pragma once
#include <functional>
#include <string>

#include "command_line.h"
#include "engine/json.h"

namespace tessgrid::input {
class Input;
}

namespace tessgrid::drive {

// Writes "jigsaw" into a state answer: null unless a level is on the board.
void JigsawState(Json& answer);
// Starts the first playable jigsaw level; an error text when the mode is locked.
std::string StartJigsaw();
// "jigsaw level N" starts a level as its slot in the list does; "jigsaw carry ID X Y" carries a
// piece of the pool by pointer until its anchor cell is over cell X:Y (X the column) and lets go;
// "jigsaw carry SLOT home" carries the pool's SLOT-th piece (0 the first) into its own hole. A carry
// answers whether the piece landed there.
Json JigsawCommand(const CommandLine& c, input::Input& in, const std::function<void(int frames)>& run);

}  // namespace tessgrid::drive
