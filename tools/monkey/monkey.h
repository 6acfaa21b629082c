// Random player input for the driver: taps anywhere, drags of pieces, raw presses, the back key,
// pauses, clock jumps both ways and mode starts, drawn from one seed so a failing run can be
// replayed exactly. RunJudged plays such input through the driver itself and judges what stands
// on screen after every command.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/json.h"

namespace tessgrid::monkey {

struct Options {
  std::uint64_t seed = 1;
  int inputs = 1000;
  // The wall clock the run starts from, as the driver's --clock takes it.
  std::string clock = "2027-03-10T12:00:00";
  // A `state` line after every this many inputs (0: none), so a run can be checked as it goes.
  int stateEvery = 200;
  // Only what a player can do: no `start`, which closes screens and enters a mode directly.
  bool playerOnly = false;
  // The screen the taps and presses fall on, in pixels (the driver's --size).
  int width = 1080, height = 1920;
};

// Driver commands, one a line, for `options.inputs` random inputs.
std::vector<std::string> Commands(const Options& options);

// The commands that bring a player back to the home page from wherever the run left the game:
// the back key, a second's wait and a look, a few times over.
std::vector<std::string> WayHome(int tries = 8);

// What is wrong with what stands on screen in a `state` answer (its "stack"), one line a fault;
// none when it is sound. A dialog stands for the screen it was opened over: that screen must
// still be showing and in front, and over the screen in front stands at most one dialog that
// opened by itself or from the page; a dialog the player opened from another dialog may stand on
// it. Dialogs on their way out, and toasts, which take no touch, are let be.
std::vector<std::string> Judge(JsonView state);
// The home page is the page in front in a `state` answer.
bool ShowsHome(JsonView state);

struct RunOptions {
  std::string drive;                    // the driver's program
  std::string dataDir;                  // its data folder, kept between launches
  std::vector<std::string> driverArgs;  // beside --data-dir
  int maxLaunches = 100;
  int launchTimeoutSeconds = 900;  // a launch still running then has hung
};

struct Fault {
  int command = 0;  // counted from 0 over the whole run
  std::string what;
  std::vector<std::string> before;  // the commands that led there, the last one last
  Json screens;
};

struct Summary {
  std::uint64_t seed = 0;  // told by the caller, for the summary
  int commands = 0, answers = 0, launches = 0, states = 0;
  int exitCode = 0;            // of the last launch
  std::string stderrTail;      // when a launch failed
  bool notJson = false;        // an answer that is not JSON
  std::int64_t errors = 0;     // counted errors, the most any state showed
  bool home = false;           // some state showed the home page in front
  int faultCount = 0;          // states judged unsound
  std::vector<Fault> faults;   // the first few
  double seconds = 0;          // wall time of the launches
  std::set<std::string> seen;  // every screen that showed

  bool Failed() const { return exitCode != 0 || notJson || errors > 0 || faultCount > 0 || answers < commands; }
  // One line of JSON.
  std::string Line() const;
};

// Gives the commands to the driver with a `state` after each, launching the game again on the
// rest whenever it quits by itself (the exit dialog), and judges every state.
Summary RunJudged(const std::vector<std::string>& commands, const RunOptions& options);

}  // namespace tessgrid::monkey
