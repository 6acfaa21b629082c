// What a player's progress looks like from the home page: the day since the install, the face
// of each mode's card, the garden event, the daily wheel and today's board. Part of `state`, so
// that a long play can check each unlock on its day.
#pragma once
#include <string>

#include "command_line.h"
#include "engine/json.h"

namespace tessgrid::drive {

// The modes by their `EGameMode` value, as commands and answers name them.
inline constexpr const char* MODE_NAMES[] = {"None", "Tradition", "Puzzle",          "Tutorial",  "Jigsaw",
                                             "Iq",   "Dc",        "JigsawChallenge", "Collection"};

void ProgressState(Json& answer);

// `expect PATH VALUE`: compares the value at a dotted path of a fresh `state` (an array item by
// its index, "slots.0") with VALUE, as JSON ("true", "3", "null") or else as plain text; "~TEXT"
// asks only that the value, written as JSON, contain TEXT ("screens ~HomePage"). Fails naming the
// path, the wanted and the found value.
Json Expect(const CommandLine& c, const Json& state);

}  // namespace tessgrid::drive
