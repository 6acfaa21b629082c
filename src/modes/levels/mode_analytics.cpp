/*
 * Builds the parameter maps of three game events and sends them under fixed event names. Each
 * sender returns before building anything while the analytics client is not up, so an event from
 * that time is dropped, not queued.
 */
#include "modes/levels/mode_analytics.h"

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"

namespace tessgrid::ModeAnalytics {

std::string SourceName(StartGameSource source) {
  return AnalyticsCore::StartSourceValue(static_cast<int>(source));
}

void SendNewGameStart(StartGameSource source, const std::string& type, const std::string& gameId,
                      const std::string& levelId) {
  if (!GameAnalytics::Initialized()) return;
  AnalyticsMap map;
  map.Put("game_id", gameId).Put("source", SourceName(source)).Put("type", type);
  // A game without a level leaves the parameter out instead of sending it empty.
  if (!levelId.empty()) map.Put("level_id", levelId);
  GameAnalytics::SendEvent("new_game_start", map);
}

// Takes the source as finished text, unlike SendNewGameStart, which converts the enum through
// SourceName.
void SendGameEnd(const std::string& source, int score, int best, const std::string& gameId) {
  if (!GameAnalytics::Initialized()) return;
  AnalyticsMap map;
  map.Put("source", source).Put("score", score).Put("best_record", best).Put("game_id", gameId);
  GameAnalytics::SendEvent("game_end", map);
}

// Compares nothing: the caller decides that the record was broken.
void SendRecordBreak(int best, const std::string& gameId) {
  if (!GameAnalytics::Initialized()) return;
  AnalyticsMap map;
  map.Put("best_record", best).Put("game_id", gameId);
  GameAnalytics::SendEvent("record_break", map);
}

}  // namespace tessgrid::ModeAnalytics
