// The game and progress events of a board game: its start, each round, each clear, a broken
// record, its end, and the player's standing at launch. What they say of the board and the
// mode comes from AnalyticsHooks::game, which the start-up fills in.
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "analytics/analytics_hooks.h"
#include "analytics/analytics_senders.h"
#include "data/save/game_info.h"

namespace tessgrid {

using analytics::AnalyticsRecord;

namespace {

// Only these two values of lastGenType have a name of their own in RoundType.
constexpr int GEN_HAPPY = 1, GEN_AHA = 2;

// Looked up anew on each call and handed out by reference, so hooks filled in after an earlier
// event are seen by the next one.
const AnalyticsHooks::Game& Facts() {
  return AnalyticsHooks::Get().game;
}

// An unset hook gives the fallback instead of being called. T is deduced from both arguments, so
// the fallback must have exactly the hook's return type: -1.0 for a double, 0.0f for a float.
template <class T>
T Read(const Hook<T()>& hook, T fallback) {
  return hook ? hook() : fallback;
}

std::string RoundType() {
  // With no hook set the value is 0, which matches neither case and reads as "common".
  switch (Read(Facts().lastGenType, 0)) {
    case GEN_HAPPY: return "happy";
    case GEN_AHA: return "aha";
    default: return "common";
  }
}

// Seconds as whole milliseconds, cut to 32 bits.
std::int32_t SecondsToMs(double seconds) {
  double ms = std::trunc(seconds * 1000.0);
  // Written as a negated test so that NaN, which fails every comparison, also ends here; casting
  // it or an out-of-range value to an integer would be undefined. For example, 12.3456 seconds
  // become 12345, and 3000000 seconds stop at 2147483647.
  if (!(ms > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (ms > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(ms);
}

// The ids 3, 7 and 12 give "3,7,12". An empty list gives an empty string, so a caller that wants a
// placeholder has to choose it itself.
std::string Joined(const std::vector<int>& ids) {
  std::string out;
  for (int id : ids) {
    if (!out.empty()) out += ',';
    out += std::to_string(id);
  }
  return out;
}

}  // namespace

// The codes have gaps: 0, 12 to 19 and anything above 26 give UNKNOWN. A new start source needs
// its case here before its name shows up in the event.
std::string AnalyticsCore::StartSourceValue(int source) {
  switch (source) {
    case 1: return "guide_scr";
    case 2: return "restart_btn";
    case 3: return "ending_scr";
    case 4: return "main_recover";
    case 5: return "home_scr";
    case 6: return "dc_scr";
    case 7: return "dc_ending_scr";
    case 8: return "dc_push_dlg";
    case 9: return "iq_ending_scr";
    case 10: return "iq_dlg";
    case 11: return "iq_push_dlg";
    case 20: return "jigsaw_challenge_scr";
    case 21: return "jigsaw_challenge_win_scr";
    case 22: return "jigsaw_challenge_fail_scr";
    case 23: return "jigsaw_challenge_dlg";
    case 24: return "activity_scr";
    case 25: return "activity_win_scr";
    case 26: return "activity_fail_scr";
    default: return AnalyticsCommon::UNKNOWN;
  }
}

// Each board fact has its own text for an unset hook: "0" for the level and its rules, "void" for
// the activity, "-1" for the control level.
void AnalyticsCore::SendNewGameStart(int source, const std::string& typeValue) {
  const auto& f = Facts();
  AnalyticsRecord("new_game_start")
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Set("source", StartSourceValue(source))
      .Set("type", typeValue)
      .Set("level_id", f.levelId ? f.levelId() : "0")
      .Set("activity_id", f.activityId ? f.activityId() : "void")
      .Set("control_level_id", f.controlLevelId ? f.controlLevelId() : "-1")
      .Set("level_rules_id", f.levelRulesId ? f.levelRulesId() : "0")
      .Send();
}

void AnalyticsCore::SendGameEnd(const std::string& sourceValue) {
  const auto& f = Facts();
  // Block id 0 stands for an empty holder and is sent as "void", as it is when the hook is unset.
  // The slot list has no such placeholder: no blocks left gives an empty string.
  const int holder = Read(f.holderBlockId, 0);
  AnalyticsRecord("game_end")
      .Set("block_id_left", f.slotBlockIds ? Joined(f.slotBlockIds()) : std::string())
      .Set("block_id_holder", holder == 0 ? std::string("void") : std::to_string(holder))
      .Set("source", sourceValue)
      .Set("score", Read(f.endScore, -1.0))
      .Set("best_record", Read(f.endBest, 0))
      .Set("cost_time", Read(f.endCostTimeMs, 0))
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Send();
}

// Details of the round come from the argument, while score, round type and fill rate come from the
// hooks and so describe the moment of the call. A missing result, or one other than exactly
// "next", counts as "fail". The star block is named only if the flag is set and its id is above 0.
// The fill rate goes out as text, 0.5 as "0.5".
void AnalyticsCore::SendRoundEnd(const RoundInfo& round) {
  const auto& f = Facts();
  AnalyticsRecord("round_end")
      .Set("cost_time", SecondsToMs(round.RountTime))
      .Set("score", Read(f.roundScore, 0.0))
      .Set("round_type", RoundType())
      .Set("block_id", round.Blocks.empty() ? std::string("0") : Joined(round.Blocks))
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Set("round_result", round.result && *round.result == "next" ? "next" : "fail")
      .Set("star_block_id", round.BlockStar && round.StarBlockId > 0 ? std::to_string(round.StarBlockId) : "void")
      .Set("fill_rate", fmt::format("{}", Read(f.fillRate, 0.0f)))
      .Send();
}

// The streak is turned into text while the other two counts stay numbers; changing either would
// change the type of the value under that key.
void AnalyticsCore::CrushRow(int crushNum, int streakNum, int starGet) {
  AnalyticsRecord("row_crush")
      .Set("crush_num", crushNum)
      .Set("streak_num", std::to_string(streakNum))
      .Set("round_type", RoundType())
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Set("star_get", starGet)
      .Send();
}

// Reads breakBest, a different hook from the endBest of the game's end and the classicBest of the
// launch record.
void AnalyticsCore::BreakRecord() {
  AnalyticsRecord("record_break")
      .Set("best_record", Read(Facts().breakBest, 0))
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Send();
}

// The fallback of -1 keeps an unset IQ hook apart from a real 0; the other values fall back to 0.
// This event carries no game id, as it describes the player and not a game.
void AnalyticsCore::RecordUserData() {
  const auto& f = Facts();
  AnalyticsRecord("user_data_record")
      .Set("best_iq", Read(f.bestIq, -1))
      .Set("best_record", Read(f.classicBest, 0))
      .Set("jigsaw_level_unlock", Read(f.jigsawUnlocked, 0))
      .Set("jigsaw_level_end", Read(f.jigsawFinished, 0))
      .Send();
}

void AnalyticsItem::SendPropUse(const std::string& nameValue, const std::string& sourceValue, int num, int left,
                                int postBlockId, int preBlockId, int crushNum) {
  // Ids of 0 or below mean that no piece is concerned: 12 gives "12", 0 gives "void".
  auto piece = [](int id) { return id > 0 ? std::to_string(id) : std::string("void"); };
  AnalyticsRecord("prop_use")
      .Set("prop_name", nameValue)
      .Set("source", sourceValue)
      .Set("post_block_id", piece(postBlockId))
      .Set("pre_block_id", piece(preBlockId))
      .Set("game_id", AnalyticsSharedProperties::GetGameId())
      .Set("prop_num", num)
      .Set("prop_left", left)
      .Set("crush_num", crushNum)
      .Send();
}

// The category follows from the flag alone, whatever source and type say.
void AnalyticsLeaderboard::ShowLeaderboardScr(const std::string& sourceValue, const std::string& typeValue,
                                              bool fromLoginDialog) {
  AnalyticsRecord("leaderboard_scr_show")
      .Set("scr_name", "leaderboard_scr")
      .Set("source", sourceValue)
      .Set("type", typeValue)
      .Set("category", fromLoginDialog ? "friends" : "world")
      .Send();
}

}  // namespace tessgrid
