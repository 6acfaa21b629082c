/*
 * Builds the key-value payload of screen and action events and hands it to GameAnalytics. An event
 * method fills a local map or the _map its instance keeps, or passes one key and one text, then
 * calls _Send with the class's NAME and the platform flags. The short _Send wraps its pair in a
 * map and goes through the long one, so the events leave by one exit, GameAnalytics::SendEvent.
 * GameAnalytics has to be initialised by then, since SendEvent throws AnalyticsNotInitialized
 * otherwise.
 */
#include "analytics/analyze.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "analytics/game_analytics.h"
#include "core/env/env.h"
#include "data/config/puzzle_config.h"
#include "data/save/game_info.h"

namespace tessgrid {

namespace {
constexpr std::int32_t FIREBASE = AnalyticsPlatform::Firebase;
}

// The table is a local static, so it is built on the first call and can be used even while other
// static objects are still being initialised.
std::unordered_map<std::type_index, std::unique_ptr<Analyze>>& Analyze::Instances() {
  static std::unordered_map<std::type_index, std::unique_ptr<Analyze>> instances;
  return instances;
}

void Analyze::_Send(const std::string& name, const AnalyticsMap& map, std::int32_t flags) {
  GameAnalytics::SendEvent(name, map, flags);
}

// An empty value does not stop the event: it is still sent, but GameAnalytics leaves the empty
// text out of it.
void Analyze::_Send(const std::string& name, const std::string& key, const std::string& value, std::int32_t flags) {
  AnalyticsMap map;
  map.Put(key, value);
  _Send(name, map, flags);
}

void ActDeepLinkJigsaw::Send(const std::string& type, const std::string& id, const std::string& position) {
  _map.Clear();
  _map.Put("type", type).Put("id", id).Put("position", position);
  _Send(NAME, _map, FIREBASE);
}

void ActionClickAllow::Click(const std::string& from) {
  _Send(NAME, "click_from", from, FIREBASE);
}

void ActionClickRefuse::Click(const std::string& from) {
  _Send(NAME, "click_from", from, FIREBASE);
}

void ActionClickSubmitFeedback::Click(int rate) {
  _Send(NAME, "result", std::to_string(rate), FIREBASE);
}

void ActionReward::Send(const std::vector<int>& unlockGifts, int lastKey, int getKey) {
  // The outer doubled braces print as literal braces around the joined ids: 3, 5 and 8 become
  // "{3,5,8}", and an empty list becomes "{}".
  _builder = fmt::format("{{{}}}", fmt::join(unlockGifts, ","));
  const GameInfo& info = GameInfo::Instance();
  AnalyticsMap map;
  map.Put("play_count", info.DayOfGameTimes)
      .Put("play_day", Env::PlayDayCount())
      .Put("total_play_count", info.NewGameCount)
      .Put("unlock_gift_daily", _builder)
      .Put("last_key", lastKey)
      .Put("get_key", getKey);
  _Send(NAME, map, FIREBASE);
}

void ActionRoundGuide::Fill(int playCount, int blockId, int combo) {
  _map.Put("combo", combo).Put("total_play_count", playCount).Put("block_id", blockId);
}

void ActionRoundGuide::Show(int playCount, int blockId, int combo) {
  _map.Put("show", 1);
  Fill(playCount, blockId, combo);
  _Send(NAME, _map, FIREBASE);
}

void ActionRoundGuide::Result(int playCount, int blockId, int combo) {
  _map.Put("guide_result", 1);
  Fill(playCount, blockId, combo);
  _Send(NAME, _map, FIREBASE);
}

// No Clear is needed, because every key of _map is overwritten on each call and keeps the place
// the initial map gave it.
void ActOpenTreasure::OpenTreasure(const std::string& openType, int itemNum, const std::string& puzzleId,
                                   int puzzleType, int puzzleLevel) {
  _map.Put("open_type", openType)
      .Put("item_num", itemNum)
      .Put("puzzle_id", puzzleId)
      .Put("puzzle_type", puzzleType)
      .Put("puzzle_level", puzzleLevel);
  _Send(NAME, _map, FIREBASE);
}

void ActionTargetComplete::Send(int targetId, int starGet) {
  _map.Put("target_id", targetId).Put("star_get", starGet);
  _Send(NAME, _map, FIREBASE);
}

void ActionTargetReplace::Send(int targetId, int type) {
  // Leaves before _map is touched, so type 0 changes nothing for a later send.
  if (type == 0) return;
  const char* text = type == 2 ? "daily" : type == 3 ? "free" : type == 4 ? "rv" : "complete";
  _map.Put("target_id", targetId).Put("type", text);
  _Send(NAME, _map, FIREBASE);
}

void ActionTuGift::Send() {
  _Send(NAME, "count", "0", FIREBASE);
}

void ScrLevelBoard::OpenLevelBoard(int level, int levelExp) {
  _map.Clear();
  _map.Put("show_from", "main").Put("level", level).Put("level_exp", levelExp);
  // The name does not start with "grt", so FlagsFor gives Firebase and Corvantis rather than
  // Firebase alone.
  _Send(NAME, _map, GameAnalytics::FlagsFor(NAME));
}

void ScrPuzzlePage::Show(int from) {
  const char* texts[] = {FROM_HOME, FROM_SETTING, FROM_PUZZLE};
  // Keeps the index inside the three texts: 0 is "homePage", 1 "settings", 2 "puzzle_ending", and
  // any other number sends nothing.
  if (from < 0 || from > 2) return;
  _Send(NAME, FROM_KEY, texts[from], FIREBASE);
}

void ScrPuzzlePage::ClickClose() {
  _Send(NAME, CLOSE_KEY, "0", FIREBASE);
}

void ScrPuzzlePage::ClickStart(const std::string& id) {
  if (id.empty()) return;
  _Send(NAME, START_KEY, id, FIREBASE);
}

void ScrPuzzlePlay::Show(const std::string& from, const PuzzleConfig* level) {
  if (from.empty() || !level) return;
  _map.Clear();
  _map.Put(FROM_KEY, from)
      .Put(PUZZLE_ID_KEY, level->board_file)
      .Put(PUZZLE_TYPE_KEY, level->type == 1 ? 1 : 2)
      .Put(PUZZLE_LEVEL_KEY, level->difficulty);
  _Send(NAME, _map, FIREBASE);
}

void ScrPuzzlePlay::Click(const std::string& type) {
  if (type.empty()) return;
  // Clicks go to three platforms, while Show of the same screen goes to Firebase only.
  _Send(NAME, CLICK_KEY, type,
        AnalyticsPlatform::AppsFlyer | AnalyticsPlatform::Firebase | AnalyticsPlatform::Corvantis);
}

void ScrRevive::Show(int score) {
  _map.Clear();
  _map.Put("show_from", "ending").Put("score", score);
  _Send(NAME, _map, FIREBASE);
}

void ScrRevive::ClickRevive(int score) {
  Click(BtnRevive, score);
}

void ScrRevive::ClickClose(int score) {
  Click(BtnClose, score);
}

void ScrRevive::Click(int button, int score) {
  // Show and Click share _map but use different keys. Without the Clear, a click after a Show
  // would also carry "show_from".
  _map.Clear();
  _map.Put("act_button_click", std::to_string(button)).Put("score", score);
  _Send(NAME, _map, FIREBASE);
}

void ScreenCalendar::Show(const std::string& from) {
  _Send(NAME, "show_from", from, FIREBASE);
}

void ScreenFirstPhaseGuide::ShowStep(int step) {
  _Send(NAME, KEY_SHOW, std::to_string(step), FIREBASE);
}

void ScreenFirstPhaseGuide::DoneStep(int step, int expected) {
  // Steps go out as integers from this method, while ShowStep sends its step as text and leaves
  // _map alone.
  _map.Clear();
  _map.Put(KEY_DONE, step).Put(KEY_RESULT, expected);
  _Send(NAME, _map, FIREBASE);
}

AnalyticsMap ScreenRevival::Base(int playCount, float scoreRules) {
  AnalyticsMap map;
  // The score rules are wrapped by hand because Put has an int overload and none for float: a bare
  // 1.5f would pick the int one and be stored as 1.
  map.Put("play_count", playCount).Put("score_rules", AnalyticsValue(scoreRules));
  return map;
}

void ScreenRevival::Show(int playCount, float scoreRules) {
  // A new map from Base for each event keeps the keys of showing, ad click and closing from
  // mixing.
  AnalyticsMap map = Base(playCount, scoreRules);
  map.Put("show_from", "main");
  _Send(NAME, map, FIREBASE);
}

void ScreenRevival::ClickRv(int playCount, float scoreRules, int code) {
  AnalyticsMap map = Base(playCount, scoreRules);
  map.Put("click_rv", code);
  _Send(NAME, map, FIREBASE);
}

void ScreenRevival::ClickClose(int playCount, float scoreRules) {
  AnalyticsMap map = Base(playCount, scoreRules);
  map.Put("click_close", "0");
  _Send(NAME, map, FIREBASE);
}

void ScreenPush::Show() {
  _Send(NAME, "show", "0", FIREBASE);
}

}  // namespace tessgrid
