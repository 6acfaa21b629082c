// The Puzzle mode's analytics, in the words of the event catalogue.
#pragma once
#include <string>

#include "modes/levels/puzzle/puzzle_data.h"

namespace tessgrid::PuzzleAnalytics {

// Where a start came from, as the catalogue names it.
std::string StartSource(EPuzzleSource source);
void SendStart(const PuzzleData& level, EPuzzleSource source);
// result: "win", "lose", "exit" or "refresh".
void SendEnd(const PuzzleData& level, const std::string& result);

}  // namespace tessgrid::PuzzleAnalytics
