// Random player input for the driver: taps anywhere, drags of pieces, raw presses, the back key,
// pauses, clock jumps both ways and mode starts, drawn from one seed so a failing run can be
// replayed exactly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tessgrid::monkey {

struct Options {
  std::uint64_t seed = 1;
  int inputs = 1000;
  // The wall clock the run starts from, as the driver's --clock takes it.
  std::string clock = "2027-03-10T12:00:00";
  // A `state` line after every this many inputs (0: none), so a run can be checked as it goes.
  int stateEvery = 200;
};

// Driver commands, one a line, for `options.inputs` random inputs.
std::vector<std::string> Commands(const Options& options);

// The commands that bring a player back to the home page from wherever the run left the game:
// the back key, a second's wait and a look, a few times over.
std::vector<std::string> WayHome(int tries = 8);

}  // namespace tessgrid::monkey
