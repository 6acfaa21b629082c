/*
 * Translates what happens in the collection activity into analytics events. Each sender first asks
 * whether the client is initialised and otherwise drops the event without queueing it. Some events
 * go through shared senders, and the rest are built as records here from the player's current
 * state, so they must be sent before that state is reset.
 */
#include "modes/activity/collection/collection_analytics.h"

#include "analytics/analytics_catalogue.h"
#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/levels/mode_analytics.h"

namespace tessgrid::CollectionAnalytics {

namespace {
bool Up() {
  return GameAnalytics::Initialized();
}

// Names the activity's own three entry points and leaves other sources to the shared mapping, so
// common sources keep the same names across modes.
std::string SourceName(StartGameSource source) {
  switch (source) {
    case StartGameSource::CollectionActivityScr: return "activity_scr";
    case StartGameSource::CollectionWinScr: return "activity_win_scr";
    case StartGameSource::CollectionFailScr: return "activity_fail_scr";
    default: return ModeAnalytics::SourceName(source);
  }
}
}  // namespace

void SendPropGet(const std::string& source, int count, int left) {
  if (Up()) AnalyticsItem::SendPropGet(PropName, source, count, left);
}

// Unlike SendPropGet it takes no source: the event is fixed to the activity screen.
void SendPropUse(int count, int left) {
  if (!Up()) return;
  analytics::AnalyticsRecord("prop_use")
      .Set("prop_name", PropName)
      .Set("source", "activity_scr")
      .Set("prop_num", static_cast<std::int32_t>(count))
      .Set("prop_left", static_cast<std::int32_t>(left))
      .Send();
}

void SendActivityStart(const CollectionActivityPlayer& player) {
  if (!Up()) return;
  analytics::AnalyticsRecord("update_state")
      .Set("resource_id", player.GetActivityID())
      .Set("type", "activity")
      .Set("state", "start")
      .Set("cost_time", static_cast<std::int32_t>(0))
      .Set("error", "")
      .Send();
}

// Reads the game id from the player, so OnActivityGameStart must have made the new one first.
void SendNewGameStart(const CollectionActivityPlayer& player, StartGameSource source) {
  if (!Up()) return;
  analytics::AnalyticsRecord("new_game_start")
      .Set("game_id", player.GetGameID())
      .Set("source", SourceName(source))
      .Set("type", "activity")
      .Set("level_id", std::to_string(player.GetCurrentChallengeLevelConfig().id))
      .Set("activity_id", player.GetActivityID())
      .Send();
}

void SendGameEnd(const CollectionActivityPlayer& player, const std::string& source, int score) {
  if (!Up()) return;
  analytics::AnalyticsRecord("game_end")
      .Set("source", source)
      .Set("score", static_cast<double>(score))
      .Set("best_record", static_cast<std::int32_t>(player.GetItemCollectedInCurrentChallenge()))
      .Set("cost_time", static_cast<std::int32_t>(player.GetChallengeCostTime() * 1000))
      .Set("game_id", player.GetGameID())
      .Send();
}

void Click(const std::string& button, const std::string& source) {
  if (Up()) AnalyticsBtnClick::ClickBtn(button, source);
}

void Dialog(const std::string& dialog, const std::string& source, const std::string& timing) {
  if (Up()) AnalyticsDlgShow::ShowDlg(dialog, source, timing);
}

void Screen(const std::string& screen, const std::string& source) {
  if (Up()) AnalyticsScrShow::ShowScr(screen, source);
}

}  // namespace tessgrid::CollectionAnalytics
