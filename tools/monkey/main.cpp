// tessgrid-monkey: prints random player input for tessgrid-drive, one command a line.
//
//   tessgrid-monkey [--seed N] [--inputs N] [--clock 2027-03-10T12:00:00] [--way-home]
//
// Pipe it into the driver (built with the sanitizers for a real test); tools/reliability.sh runs
// the long campaigns.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tool_options.h"
#include "monkey.h"

int main(int argc, char** argv) {
  using tessgrid::tooling::BadOption;
  using tessgrid::tooling::WholeNumber;
  constexpr const char* NAME = "tessgrid-monkey";
  tessgrid::monkey::Options options;
  bool wayHome = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--seed" || arg == "--inputs" || arg == "--clock";
    if (takesValue && i + 1 >= argc) return BadOption(NAME, arg + " needs a value");
    if (arg == "--seed") {
      std::optional<std::int64_t> seed = WholeNumber(argv[++i]);
      if (!seed) return BadOption(NAME, "--seed takes a whole number from 0, not '" + std::string(argv[i]) + "'");
      options.seed = static_cast<std::uint64_t>(*seed);
    } else if (arg == "--inputs") {
      std::optional<std::int64_t> inputs = WholeNumber(argv[++i], 1, 100000000);
      if (!inputs) return BadOption(NAME, "--inputs takes a whole number above 0, not '" + std::string(argv[i]) + "'");
      options.inputs = static_cast<int>(*inputs);
    } else if (arg == "--clock") {
      options.clock = argv[++i];
    } else if (arg == "--way-home") {
      wayHome = true;
    } else if (arg == "-h" || arg == "--help") {
      std::puts("usage: tessgrid-monkey [--seed N] [--inputs N] [--clock TIME] [--way-home]");
      return 0;
    } else {
      return BadOption(NAME, "unknown option '" + arg + "'");
    }
  }
  for (const auto& line : tessgrid::monkey::Commands(options)) std::puts(line.c_str());
  if (wayHome)
    for (const auto& line : tessgrid::monkey::WayHome()) std::puts(line.c_str());
  return 0;
}
