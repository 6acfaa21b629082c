/*
 * Turns gameplay statistics into growth events, through two classes that share one set of
 * once-only flags. GlobalAnalyze loads its per-day tallies in Init, then passes each statistic to
 * the install-day rules and to the longer-running ones, as far as Init has switched them on.
 * TraditionAnalyze adds up counters in the preferences during the install day and checks pairs of
 * them whenever one of a pair grows. Both need Init first, or their statistics and reports are
 * ignored. Because the flags are shared, a name sent once by either class is spent for the other
 * too.
 */
#include "analytics/growth_analyze.h"

#include "analytics/analytics_hooks.h"
#include "analytics/game_analytics.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"

namespace tessgrid {

using K = GrowthKind;

namespace {
constexpr std::int32_t ALL = AnalyticsPlatform::All;
constexpr std::int32_t FACEBOOK = AnalyticsPlatform::Facebook;
constexpr std::int64_t TWO_HOURS = 7200;

// JSON keys are text, so the day number is written as a string: 5 on day 1 and 2 on day 3 become
// {"1":5,"3":2}.
Json ToJson(const GlobalAnalyzeStorage::DayCounts& map) {
  Json j = Json::Object();
  for (auto [day, count] : map) j.Set(std::to_string(day)).SetInt(count);
  return j;
}

// Replaces the map's content. A key that is not a number, or is too large for an int, makes stoi
// throw; that entry is skipped and the rest still load.
void FromJson(JsonView j, GlobalAnalyzeStorage::DayCounts& map) {
  map.clear();
  j.ForEach([&](std::string_view key, JsonView v) {
    try {
      map[std::stoi(std::string(key))] = static_cast<int>(v.Int());
    } catch (const std::exception&) {
    }
  });
}

// Pairs each saved key with its field. Init and SaveStorage both walk this table, so a new tally
// needs a line here to be kept, and a renamed key loses the counts saved under the old one.
std::pair<const char*, GlobalAnalyzeStorage::DayCounts GlobalAnalyzeStorage::*> FIELDS[] = {
    {"UseRotateDayAndCount", &GlobalAnalyzeStorage::UseRotateDayAndCount},
    {"UseHolderDayAndCount", &GlobalAnalyzeStorage::UseHolderDayAndCount},
    {"ComboMoreThan3DayAndCount", &GlobalAnalyzeStorage::ComboMoreThan3DayAndCount},
    {"GameOverDayAndCount", &GlobalAnalyzeStorage::GameOverDayAndCount},
    {"ActivityGameOverDayAndCount", &GlobalAnalyzeStorage::ActivityGameOverDayAndCount},
    {"InterDayAndCount", &GlobalAnalyzeStorage::InterDayAndCount},
};

bool OnceFlag(const std::string& name) {
  return EnvFlag("once_env_" + name);
}
}  // namespace

// Growth events.

bool GlobalAnalyze::EmitOnce(const std::string& name) {
  // The result is true only for the call that really sends, which lets callers attach a social
  // network event that must not repeat either.
  if (OnceFlag(name)) return false;
  // Marked before the send, so a name counts as used whatever becomes of the send.
  EnvMark("once_env_" + name);
  Emit(name);
  return true;
}

void GlobalAnalyze::Emit(const std::string& name) {
  // The milestone is in the name; the pair is a fixed placeholder.
  _Send(name, "count", "0", ALL);
}

void GlobalAnalyze::Init() {
  std::string text = Context::Get().prefs.GetString(STORAGE_KEY);
  // Emptied before loading, so unreadable text leaves empty tallies instead of those from an
  // earlier Init.
  _storage = GlobalAnalyzeStorage();
  if (!text.empty()) {
    std::string error;
    auto json = Json::Parse(text, &error);
    if (!json || !json->IsObject())
      log::Error("[GlobalAnalyze] Load storage error:{}", error.empty() ? "not an object" : error);
    else
      for (auto& [key, field] : FIELDS) FromJson((*json)[key], _storage.*field);
  }
  const AnalyticsHooks& h = AnalyticsHooks::Get();
  _daysSinceFirstLaunch = h.DaysSinceFirstLaunch();
  // Copies of the saved flags, so that OnScoreUpdate need not look them up at each change of
  // score.
  bFirst200 = OnceFlag("grt_7r_score200");
  bFirst700 = OnceFlag("grt_7r_score700");
  // Leaving here keeps both handlers off, and OnStatistic then does nothing. The day number and
  // score flags are already set, so OnScoreUpdate still works.
  if (!h.VersionIsLater1_03()) return;
  if (_daysSinceFirstLaunch == 1) {
    // The task runner that carries the wait lives as long as the game, so only the hours decide.
    if (h.HoursSinceFirstLaunch() <= 1) _tasks.Start(TwoHours());
    // Decided once, here: a session keeps the handlers and the day number it started with.
    _firstDayHandler = true;
  }
  _allDaysHandler = true;
}

Task GlobalAnalyze::TwoHours() {
  // Waits only for what is left of the two hours: 3000 seconds after the first launch, that is
  // 4200. Each start within the window begins its own wait, and EmitOnce lets only one of them
  // send.
  WaitAwaiter wait = Seconds(static_cast<double>(TWO_HOURS - AnalyticsHooks::Get().SecondsSinceFirstLaunch()));
  co_await wait;
  EmitOnce("grt_1r_1_2h");
}

// The tallies change in memory only, so counts added since the last call are lost if the game ends
// without another one.
void GlobalAnalyze::SaveStorage() {
  Json j = Json::Object();
  for (auto& [key, field] : FIELDS) j.Set(key).Assign(ToJson(_storage.*field));
  Context::Get().prefs.SetString(STORAGE_KEY, j.Dump());
}

// One statistic can pass through both handlers. On the install day the first X4 combo can send
// "grt_1r_combo4_1" from the first and "grt_every_combo4_1" from the second.
void GlobalAnalyze::OnStatistic(int kind, std::int64_t total) {
  if (_firstDayHandler) OnFirstDayDataEvent(kind, total);
  if (_allDaysHandler) OnDataEvent(kind, total);
}

void GlobalAnalyze::OnFirstDayDataEvent(int kind, std::int64_t) {
  const AnalyticsHooks& h = AnalyticsHooks::Get();
  // The all-time total passed in is ignored; these milestones go by today's count, which the hook
  // supplies.
  std::int64_t n = h.TodayCount(kind);
  auto once = [&](const std::string& name) { return EmitOnce(name); };
  auto nth = [&](const char* prefix) { return std::string(prefix) + std::to_string(n); };
  struct Range {
    int kind;
    std::int64_t from, to;
    const char* prefix;
  };
  // The milestones of one kind whose name carries today's count.
  static const Range COUNTED[] = {
      {K::COMBO_COUNT_X4, 2, 4, "grt_1r_combo4_"},       {K::GAME_TIMES, 10, 12, "grt_1r_playcount_"},
      {K::GAME_TIMES_END, 3, 4, "grt_1r_endplaycount_"}, {K::RECORD, 2, 5, "grt_7r_newrecord_"},
      {K::STREAK_COUNT_X3, 3, 6, "grt_1r_streak3_"},     {K::STAR_REWARD, 3, 7, "grt_1r_starreward_"},
  };
  // The milestones reached at one count.
  struct Single {
    int kind;
    std::int64_t at;
    const char* name;
  };
  // Compared for equality, unlike the ranges above: the name is sent when today's count is exactly
  // this number.
  static const Single SINGLE[] = {
      {K::COMBO_COUNT_X5, 1, "grt_1r_combo5_1"},
      {K::ROUND_TIME_60, 1, "grt_1r_time60_round1"},
      {K::ROUND_TIME_40, 2, "grt_1r_time40_round2"},
      {K::ROUND_TIME_36, 3, "grt_1r_time36_round3"},
      {K::GAME_TIME_500, 1, "grt_1r_time500_ending1"},
      {K::GAME_TIME_300, 2, "grt_1r_time300_ending2"},
      {K::GAME_TIME_250, 3, "grt_1r_time250_ending3"},
      {K::HOLDER_IN_136_139, 1, "grt_1r_holder_in_136_139"},
      {K::HOLDER_IN_145_148, 1, "grt_1r_holder_in_145_148"},
      {K::HOLDER_IN_149_152, 1, "grt_1r_holder_in_149_152"},
      {K::HOLDER_OUT_136_139, 1, "grt_1r_holder_out_136_139"},
      {K::HOLDER_OUT_145_148, 1, "grt_1r_holder_out_145_148"},
      {K::HOLDER_OUT_149_152, 1, "grt_1r_holder_out_149_152"},
      {K::HOLDER_IN_115, 1, "grt_1r_holder_id_115"},
  };

  // Counts 1 to 9 send "grt_1r_combo3_1" to "grt_1r_combo3_9". The test for 3 stands last so that
  // it limits only the tutorial event and not the milestones.
  if (kind == K::COMBO_COUNT_X3) {
    if (n >= 1 && n <= 9 && once(nth("grt_1r_combo3_")) && n == 3) FBTutorialCompletionEvent("grt_1r_combo3_3");
    // Independent of the count: the first such combo at least two hours after the first launch
    // sends it.
    if (h.HoursSinceFirstLaunch() >= 2) once("grt_1r_combo3_1_2h");
    return;
  }
  // Count 1 is handled apart because it also reports a level to the social network; counts 2 to 4
  // go on to the table.
  if (kind == K::COMBO_COUNT_X4 && n == 1) {
    if (once("grt_1r_combo4_1")) FBAchievedLevelEvent("grt_1r_combo4_1");
    return;
  }
  // A record count of 5 gives "grt_7r_newrecord_5"; a count of 6 is out of range and sends
  // nothing.
  for (const Range& r : COUNTED)
    if (r.kind == kind && n >= r.from && n <= r.to) once(nth(r.prefix));
  for (const Single& s : SINGLE)
    if (s.kind == kind && n == s.at) once(s.name);
}

void GlobalAnalyze::AddToday(GlobalAnalyzeStorage::DayCounts& map) {
  // A day not yet in the map starts at 0 and so becomes 1.
  ++map[AnalyticsHooks::Get().LivingDays()];
}

// Counts the days strictly above the limit, which is why the event names carry the limit plus one.
// With 8, 13 and 5 on three days, a limit of 7 gives 2 days.
int GlobalAnalyze::CountDay(GlobalAnalyzeStorage::DayCounts& map, int above) const {
  int days = 0;
  for (auto [day, count] : map) days += count > above;
  return days;
}

// Here the value is the all-time total, while the day tallies are counted by this class itself.
void GlobalAnalyze::OnDataEvent(int kind, std::int64_t value) {
  const int d = _daysSinceFirstLaunch;
  auto once = [&](const char* name) { EmitOnce(name); };
  // The tallies grow only within the first seven days, and each branch adds today's occurrence
  // before it counts the days.
  if (d <= 7) {
    if (kind == K::GAME_TIMES_OVER) {
      auto& m = _storage.GameOverDayAndCount;
      AddToday(m);
      // Days with at least 8, 13 and 21 finished games. Days of 14, 22 and 9 games give 3, 2 and
      // 1, which sends the two-day event for 13 and the three-day event for 8.
      int a = CountDay(m, 7), b = CountDay(m, 12), c = CountDay(m, 20);
      if (b >= 2) once("grt_7d_daycount2_endgame_13");
      if (c >= 2) once("grt_7d_daycount2_endgame_21");
      if (a >= 3) once("grt_7d_daycount3_endgame_8");
      if (b >= 3) once("grt_7d_daycount3_endgame_13");
      if (c >= 3) once("grt_7d_daycount3_endgame_21");
    } else if (kind == K::ACTIVITY_GAME_TIMES_OVER) {
      auto& m = _storage.ActivityGameOverDayAndCount;
      AddToday(m);
      // A limit of 0 makes one finished activity game enough for a day to count.
      if (CountDay(m, 0) >= 2) once("grt_7d_daycount2_endevent_1");
    } else if (kind == K::InterTimesInFirstSevenDay) {
      auto& m = _storage.InterDayAndCount;
      AddToday(m);
      int a = CountDay(m, 4), b = CountDay(m, 7);
      // Three days include two, so the two-day event is sent along in case it has not gone out
      // yet; if it has, EmitOnce drops it.
      if (b >= 3) {
        once("grt_7d_daycount3_inter_8");
        once("grt_7d_daycount2_inter_8");
      } else if (b == 2) {
        once("grt_7d_daycount2_inter_8");
      }
      if (a >= 3) {
        once("grt_7d_daycount3_inter_5");
        once("grt_7d_daycount2_inter_5");
      } else if (a == 2) {
        once("grt_7d_daycount2_inter_5");
      }
    } else if (kind == K::COMBO_COUNT_MORE3) {
      auto& m = _storage.ComboMoreThan3DayAndCount;
      AddToday(m);
      // Days with at least 3, 5 and 8 such combos.
      int a = CountDay(m, 2), b = CountDay(m, 4), c = CountDay(m, 7);
      if (a >= 2) once("grt_7d_daycount2_combo_3");
      if (b >= 2) once("grt_7d_daycount2_combo_5");
      if (c >= 2) once("grt_7d_daycount2_combo_8");
      if (a >= 3) once("grt_7d_daycount3_combo_3");
      if (b >= 3) once("grt_7d_daycount3_combo_5");
      if (c >= 3) once("grt_7d_daycount3_combo_8");
      // Goes by the all-time total, from 30 on, and not by the day tallies.
      if (value > 29) once("grt_7r_combotimes_30");
    } else if (kind == K::USE_ROTATE) {
      auto& m = _storage.UseRotateDayAndCount;
      AddToday(m);
      if (CountDay(m, 4) >= 3) once("grt_7d_daycount3_rotate_5");
      if (CountDay(m, 7) >= 3) once("grt_7d_daycount3_rotate_8");
      if (CountDay(m, 12) >= 3) once("grt_7d_daycount3_rotate_13");
      if (CountDay(m, 20) >= 3) once("grt_7d_daycount3_rotate_21");
    } else if (kind == K::HOLDER_OUT) {
      auto& m = _storage.UseHolderDayAndCount;
      AddToday(m);
      // Two days with at least 21 uses, then two with at least 44.
      if (CountDay(m, 20) >= 2) once("grt_7d_daycount2_holder_21");
      if (CountDay(m, 43) >= 2) once("grt_7d_daycount2_holder_44");
    }
  }
  if (kind == K::COMBO_COUNT && value > 899 && d <= 7) once("grt_7r_crushtimes_900");
  // This kind and the next one leave early, so a case for them in the switch below would never be
  // reached.
  if (kind == K::ROUND_COUNT) {
    if (value >= 1000 && d <= 7) once("grt_7r_roundnum_1000");
    return;
  }
  if (kind == K::NEW_ALL_GAME_COUNT) {
    if (value >= 25 && d <= 7) once("grt_7r_gamenum_25");
    return;
  }
  const AnalyticsHooks& h = AnalyticsHooks::Get();
  // Two numbers are in play from here on: t is the hook's all-time count, value is the total
  // passed in. Each case uses the one its rule is about.
  std::int64_t t = h.AllTimeCount(kind);
  switch (kind) {
    case K::COMBO_COUNT_X3:
      // The two rhythms are independent, so a count of 15 sends both events.
      if (t % 3 == 0) Emit("grt_every_combo3_3");
      if (t % 5 == 0) Emit("grt_every_combo3_5");
      break;
    case K::COMBO_COUNT_X4: Emit("grt_every_combo4_1"); break;
    case K::INTER_SHOW:
      // Asks the hook for the day again instead of using d, which was fixed in Init.
      if (h.DaysSinceFirstLaunch() <= 3 && (t == 1 || t == 5 || t == 10 || t == 15))
        EmitOnce("grt_7r_intershow_" + std::to_string(t));
      break;
    case K::ALL_GAME_COUNT:
      if (value == 60 || value == 80 || value == 100 || value == 120 || value == 150)
        EmitOnce("grt_7r_gamecount_" + std::to_string(value));
      break;
    case K::SCORE_3000: Emit("grt_every_score3000"); break;
    case K::MAIN_MODULE_GAME_END:
      if (t % 3 == 0) Emit("grt_every_endplaycount_3");
      if (t % 4 == 0) Emit("grt_every_endplaycount_4");
      break;
    case K::RECORD:
      if (t % 3 == 0) Emit("grt_every_newrecord_3");
      break;
    case K::SCREEN_SPLASH:
      // A value of 2 ends here on any day, but sends its event only on the install day.
      if (value == 2) {
        if (d == 1) once("grt_1r_splash_2_classic");
        break;
      }
      // A value of 5 in the first three days can send this milestone and its content view, and
      // then goes on to the every-fifth event below.
      if (value == 5 && d <= 3 && EmitOnce("grt_1r_splash_3_5")) FBContentViewEvent("grt_1r_splash_3_5");
      // The test above 0 is needed because 0 is divisible by 5 as well.
      if (value > 0 && value % 5 == 0) Emit("grt_every_splash_5");
      break;
    case K::HOLDER_IN_115: Emit("grt_every_holder_id_115"); break;
    default: break;
  }
}

void GlobalAnalyze::OnScoreUpdate(int score) {
  // Scores count only on the install day and outside the tutorial.
  if (_daysSinceFirstLaunch != 1 || AnalyticsHooks::Get().IsPlayingTutorial()) return;
  // The limits are tested separately, so a score that jumps from 150 to 750 sends both milestones.
  // The flag is set even if EmitOnce finds the name already used, which ends the lookups.
  if (!bFirst200 && score >= 200) {
    EmitOnce("grt_7r_score200");
    bFirst200 = true;
  }
  if (!bFirst700 && score >= 700) {
    if (EmitOnce("grt_7r_score700")) FBLogRateEvent("grt_7r_score700");
    bFirst700 = true;
  }
}

void GlobalAnalyze::OnAhaHappy() {
  if (_daysSinceFirstLaunch == 1) EmitOnce("grt_1r_firstahamode");
}

// Standard events of the social network, sent to it alone.

void GlobalAnalyze::FBTutorialCompletionEvent(const std::string& id) {
  // The id serves as content id and content type alike. FBLogCompleteTutorialEvent sends the same
  // event without the type, just as FBLogAchieveLevelEvent leaves out the level that
  // FBAchievedLevelEvent adds.
  _Send("fb_mobile_tutorial_completion",
        AnalyticsMap{{"fb_content_id", id}, {"fb_content_type", id}, {"fb_success", 1}}, FACEBOOK);
}
void GlobalAnalyze::FBAchievedLevelEvent(const std::string& level) {
  _Send("fb_mobile_level_achieved", AnalyticsMap{{"fb_content_id", level}, {"fb_level", level}}, FACEBOOK);
}
void GlobalAnalyze::FBContentViewEvent(const std::string& id) {
  _Send("fb_mobile_content_view", AnalyticsMap{{"fb_content_id", id}}, FACEBOOK);
}
void GlobalAnalyze::FBLogRateEvent(const std::string& id) {
  _Send("fb_mobile_rate", AnalyticsMap{{"fb_content_id", id}, {"fb_max_rating_value", 5}}, FACEBOOK);
}
void GlobalAnalyze::FBLogCompleteTutorialEvent(const std::string& id) {
  _Send("fb_mobile_tutorial_completion", AnalyticsMap{{"fb_content_id", id}, {"fb_success", 1}}, FACEBOOK);
}
void GlobalAnalyze::FBLogAchieveLevelEvent(const std::string& level) {
  _Send("fb_mobile_level_achieved", AnalyticsMap{{"fb_content_id", level}}, FACEBOOK);
}
void GlobalAnalyze::FBLogAddToWishlistEvent(const std::string& id) {
  _Send("fb_mobile_add_to_wishlist", AnalyticsMap{{"fb_content_id", id}}, FACEBOOK);
}
void GlobalAnalyze::FBRegistrationCompleteEvent(const std::string& id) {
  _Send("fb_mobile_complete_registration", AnalyticsMap{{"fb_content_id", id}}, FACEBOOK);
}
void GlobalAnalyze::FBAchievementUnlock(const std::string& id) {
  _Send("fb_mobile_achievement_unlocked", AnalyticsMap{{"fb_content_id", id}}, FACEBOOK);
}

// Classic milestones of the install day.

namespace {
// A counter that was never saved reads as 0.
int Counter(const std::string& key) {
  return static_cast<int>(Context::Get().prefs.GetInt(key, 0));
}
// Saves at once, so the counters need no separate save step, and returns the new total for the
// caller to test.
int Add(const std::string& key, int amount) {
  int total = Counter(key) + amount;
  Context::Get().prefs.SetInt(key, total);
  return total;
}
}  // namespace

void TraditionAnalyze::Init() {
  const AnalyticsHooks& h = AnalyticsHooks::Get();
  // Fixed for the session, while Counting asks for the game mode at each report, since that may
  // change between games.
  _isFirstDay = h.VersionIsLater1_03() && h.DaysSinceFirstLaunch() == 1;
}

bool TraditionAnalyze::Counting() const {
  return _isFirstDay && AnalyticsHooks::Get().IsTraditionMode();
}

// Does the same as its namesake in GlobalAnalyze, on the same flags.
bool TraditionAnalyze::EmitOnce(const std::string& name) {
  if (OnceFlag(name)) return false;
  EnvMark("once_env_" + name);
  _Send(name, PLACE_HOLDER_KEY, PLACE_HOLDER_VALUE, ALL);
  return true;
}

// Checks only the rounds; the caller has already made sure of the 21 crushes. ReportRoundTradition
// tests the same pair from the other side, so the milestone goes out whichever counter gets there
// last.
void TraditionAnalyze::CheckRound() {
  if (Counter(GRT_EXTEND_ROUND) >= 101) EmitOnce("grt_30r_round_101_crush_21");
}

void TraditionAnalyze::ReportCrushTradition(int addCount) {
  if (!Counting()) return;
  int t = Add(GRT_EXTEND_CRUSH, addCount);
  if (t == 101) EmitOnce("grt_30r_crush_101");
  if (t >= 46) {
    // Both pairs can be complete at once: 61 crushes with 2 combos and 2 holder uses send both
    // events.
    if (Counter(GRT_EXTEND_COMBO_MORE3) >= 2) EmitOnce("grt_30r_combo_2_crush_46");
    if (t >= 61 && Counter(GRT_EXTEND_HOLDER_OUT) >= 2) EmitOnce("grt_30r_holder_2_crush_61");
  }
  if (t >= 21) CheckRound();
}

void TraditionAnalyze::ReportComboTradition(int addCount) {
  if (!Counting()) return;
  int t = Add(GRT_EXTEND_COMBO_MORE3, addCount);
  // The counterpart of the check in ReportCrushTradition; the limits of 2 and 46 must stay the
  // same in both places.
  if (t >= 2 && Counter(GRT_EXTEND_CRUSH) >= 46) EmitOnce("grt_30r_combo_2_crush_46");
}

void TraditionAnalyze::ReportHolderOutTradition(int addCount) {
  if (!Counting()) return;
  int t = Add(GRT_EXTEND_HOLDER_OUT, addCount);
  // Mirrors the crush side in the same way, with limits of 2 and 61.
  if (t >= 2 && Counter(GRT_EXTEND_CRUSH) >= 61) EmitOnce("grt_30r_holder_2_crush_61");
}

void TraditionAnalyze::ReportRoundTradition(int addCount) {
  if (!Counting()) return;
  int t = Add(GRT_EXTEND_ROUND, addCount);
  if (t >= 101 && Counter(GRT_EXTEND_CRUSH) >= 21) EmitOnce("grt_30r_round_101_crush_21");
}

void TraditionAnalyze::ReportGameTimeTradition(int addCount) {
  if (!Counting()) return;
  // Sends nothing itself. ReportScoreWithGameTimeTradition reads this total as the number of the
  // current game, so it has to grow before that game's scores are reported.
  Add(GRT_EXTEND_GAME_TIME, addCount);
}

void TraditionAnalyze::ReportScoreWithGameTimeTradition(int addCount) {
  if (!Counting()) return;
  int games = Counter(GRT_EXTEND_GAME_TIME);
  // The score counters of the first two games: GRT_EXTEND_SCORE_TIME and the game number.
  const std::string first = "grt_extend_traditon_score_time1", second = "grt_extend_traditon_score_time2";
  // Scores add up separately for games 1 and 2; with any other number nothing is counted.
  if (games == 1) {
    Add(first, addCount);
  } else if (games == 2) {
    int s2 = Add(second, addCount), s1 = Counter(first);
    // The second game's running score is compared with the first game's total at each report. With
    // 100 in the first game, 100 in the second sends the first event and 130 sends the second as
    // well.
    if (s2 >= s1) EmitOnce("grt_30r_score_2_1_1");
    if (static_cast<double>(s1) * 1.2 <= static_cast<double>(s2)) EmitOnce("grt_30r_score_2_1_1_2");
  }
}

// These setters overwrite the saved counter on any day and in any mode, and send nothing;
// milestones are tested at the next report.
void TraditionAnalyze::DebugSetTraditionCrush(int count) {
  Context::Get().prefs.SetInt(GRT_EXTEND_CRUSH, count);
}
void TraditionAnalyze::DebugSetTraditionCombo(int count) {
  Context::Get().prefs.SetInt(GRT_EXTEND_COMBO_MORE3, count);
}
void TraditionAnalyze::DebugSetTraditionRound(int count) {
  Context::Get().prefs.SetInt(GRT_EXTEND_ROUND, count);
}

}  // namespace tessgrid
