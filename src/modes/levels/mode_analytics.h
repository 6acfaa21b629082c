// The game events that the IQ mode and the Daily Challenge send: a new game, its end and a new
// best. Nothing is sent before the analytics client is up.
#pragma once
#include <string>

#include "board/rules/game_mode.h"

namespace tessgrid::ModeAnalytics {

// The wire value of a start source ("dc_scr", "iq_ending_scr", ...).
std::string SourceName(StartGameSource source);
void SendNewGameStart(StartGameSource source, const std::string& type, const std::string& gameId,
                      const std::string& levelId = {});
void SendGameEnd(const std::string& source, int score, int best, const std::string& gameId);
void SendRecordBreak(int best, const std::string& gameId);

}  // namespace tessgrid::ModeAnalytics
