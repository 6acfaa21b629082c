// The driver's commands as `tessgrid-drive --help` lists them: one line each, its verb first.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tessgrid::drive {

struct CommandHelp {
  std::string_view verb;
  std::string_view usage;   // the verb with its arguments
  std::string_view effect;  // what it does, in a few words
};

// Every command the driver answers, in the order the help shows them.
const std::vector<CommandHelp>& Commands();

// The block of lines that closes the help: a heading, then one line per command.
std::string CommandsHelpText();

}  // namespace tessgrid::drive
