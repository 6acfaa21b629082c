/*
 * Flattens a level and its start source into the plain strings and numbers the analytics senders
 * take, so callers hand over the level itself.
 */
#include "modes/levels/puzzle/puzzle_analytics.h"

#include "analytics/analytics_senders.h"

namespace tessgrid::PuzzleAnalytics {

std::string StartSource(EPuzzleSource source) {
  switch (source) {
    case EPuzzleSource::PuzzlePush: return "puzzle_push_dlg";
    case EPuzzleSource::PuzzleWeekReward: return "weekreward_dlg";
    case EPuzzleSource::PuzzleRestart: return "restart_btn";
    // Both ending sources report the same screen name, so the events cannot tell them apart.
    case EPuzzleSource::PuzzleEnding:
    case EPuzzleSource::PuzzleEndingPush: return "puzzle_ending_scr";
    default: return "home_scr";
  }
}

void SendStart(const PuzzleData& level, EPuzzleSource source) {
  AnalyticsPuzzle::SendPuzzleStart(StartSource(source), level.cfg_file_name, level.puzzle_type, level.difficulty);
}

void SendEnd(const PuzzleData& level, const std::string& result) {
  AnalyticsPuzzle::SendPuzzleEnd(result, level.cfg_file_name, level.puzzle_type, level.difficulty, level.time_cost);
}

}  // namespace tessgrid::PuzzleAnalytics
