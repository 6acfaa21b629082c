// Option parsing for the tools built on CLI11, under the rule of tool_options.h: --help prints the
// help and ends with 0, a bad option is one line and exit code 2.
#pragma once
#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>

#include "tool_options.h"

namespace tessgrid::tooling {

// Parses the command line; an exit code when the program should end at once, else nothing.
inline std::optional<int> ParseOptions(CLI::App& app, int argc, char** argv, const char* program) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    return BadOption(program, e.what());
  }
  return std::nullopt;
}

}  // namespace tessgrid::tooling
