#include "modes/levels/mode_analytics.h"

#include "analytics/game_analytics.h"

namespace tessgrid::ModeAnalytics {

std::string SourceName(StartGameSource source) {
  switch (source) {
    case StartGameSource::GuideScr: return "guide_scr";
    case StartGameSource::RestartBtn: return "restart_btn";
    case StartGameSource::EndingScr: return "ending_scr";
    case StartGameSource::MainRecover: return "main_recover";
    case StartGameSource::HomeScr: return "home_scr";
    case StartGameSource::DcScr: return "dc_scr";
    case StartGameSource::DcEndingScr: return "dc_ending_scr";
    case StartGameSource::DCPush: return "dc_push_dlg";
    case StartGameSource::IqEndingScr: return "iq_ending_scr";
    case StartGameSource::IqDlg: return "iq_dlg";
    case StartGameSource::IQPush: return "iq_push_dlg";
    default: return "home_scr";
  }
}

void SendNewGameStart(StartGameSource source, const std::string& type, const std::string& gameId,
                      const std::string& levelId) {
  if (!GameAnalytics::Initialized()) return;
  AnalyticsMap map;
  map.Put("game_id", gameId).Put("source", SourceName(source)).Put("type", type);
  if (!levelId.empty()) map.Put("level_id", levelId);
  GameAnalytics::SendEvent("new_game_start", map);
}

void SendGameEnd(const std::string& source, int score, int best, const std::string& gameId) {
  if (!GameAnalytics::Initialized()) return;
  AnalyticsMap map;
  map.Put("source", source).Put("score", score).Put("best_record", best).Put("game_id", gameId);
  GameAnalytics::SendEvent("game_end", map);
}

void SendRecordBreak(int best, const std::string& gameId) {
  if (!GameAnalytics::Initialized()) return;
  AnalyticsMap map;
  map.Put("best_record", best).Put("game_id", gameId);
  GameAnalytics::SendEvent("record_break", map);
}

}  // namespace tessgrid::ModeAnalytics
