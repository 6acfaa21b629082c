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

#include "monkey.h"

int main(int argc, char** argv) {
  tessgrid::monkey::Options options;
  bool wayHome = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tessgrid-monkey: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--seed") {
      options.seed = std::strtoull(value(), nullptr, 10);
    } else if (arg == "--inputs") {
      options.inputs = std::atoi(value());
    } else if (arg == "--clock") {
      options.clock = value();
    } else if (arg == "--way-home") {
      wayHome = true;
    } else if (arg == "-h" || arg == "--help") {
      std::puts("usage: tessgrid-monkey [--seed N] [--inputs N] [--clock TIME] [--way-home]");
      return 0;
    } else {
      std::fprintf(stderr, "tessgrid-monkey: unknown option '%s'\n", arg.c_str());
      return 2;
    }
  }
  for (const auto& line : tessgrid::monkey::Commands(options)) std::puts(line.c_str());
  if (wayHome)
    for (const auto& line : tessgrid::monkey::WayHome()) std::puts(line.c_str());
  return 0;
}
