// One driver command: its verb and the words after it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessgrid::drive {

struct CommandLine {
  std::string verb;
  std::vector<std::string> args;
  std::string rest;  // everything after the verb, as typed (for `type TEXT`)

  static CommandLine Parse(std::string_view line);

  std::optional<int> Int(std::size_t i) const;
  std::optional<double> Number(std::size_t i) const;
};

}  // namespace tessgrid::drive
