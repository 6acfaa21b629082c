// The driver's command for the friends, to look at them and to set a scene up:
//   friends                 the friends' state: open, guide seen, the player's record and list
//   friends player          makes the player's record as the development build does
//   friends day             lets one game day pass for the bots (gifts and new scores)
#pragma once
#include "command_line.h"
#include "engine/json.h"

namespace tessgrid::drive {

Json FriendsCommand(const CommandLine& c);

}  // namespace tessgrid::drive
