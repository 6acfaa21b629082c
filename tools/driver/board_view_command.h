// The driver's developer tools for the board's own looks, on the board now in play:
//   boardview fill 0|2|random   every cell the ground, a block, or a random look
//   boardview layers            ice of every thickness and wood of every kind on one board
//   boardview grey | revive     the lost board's grey sweep, and a revival lifting it
//   boardview untilgrey         plays on until the board in play turns grey (two minutes at most)
//   boardview untilicebreak     plays on until a clear takes a layer of ice off a cell (the same)
#pragma once
#include <functional>

#include "command_line.h"
#include "engine/json.h"

namespace tessgrid::drive {

Json BoardViewCommand(const CommandLine& c, const std::function<void(int)>& runFrames);

}  // namespace tessgrid::drive
