/*
 * Adds up the game's counters in memory, reading the preferences store on the first use of a key
 * and writing it in Flush. Report finds a kind's six counters through Current, or looks them up by
 * key and remembers their addresses, then adds to each and announces the all-time total. The
 * all-time GAME_TIMES count is part of the game counters' keys, so raising it starts a new set.
 * The remembered pointers lead into cache_, so code that erases cache entries must drop counters_
 * too.
 */
#include "core/statistics/game_statistics.h"

#include <fmt/core.h>

#include <array>
#include <set>
#include <utility>

#include "core/time/date_extension.h"
#include "core/util/prefs_tool.h"
#include "engine/context.h"

namespace tessgrid {
namespace {
using K = GameStatistics::DataKind;

// These texts go into the stored keys, so changing one abandons the count saved under it. Flush
// keeps only kinds listed here; an unlisted one is counted under UNKNOWN and deleted.
constexpr std::pair<K, std::string_view> KIND_NAMES[] = {
    {K::ROUND_COUNT, "ROUND_COUNT"},
    {K::COMBO_COUNT, "COMBO_COUNT"},
    {K::COMBO_COUNT_X3, "COMBO_COUNT_X3"},
    {K::COMBO_COUNT_X4, "COMBO_COUNT_X4"},
    {K::COMBO_COUNT_X5, "COMBO_COUNT_X5"},
    {K::COMBO_COUNT_X6, "COMBO_COUNT_X6"},
    {K::COMBO_COUNT_MORE3, "COMBO_COUNT_MORE3"},
    {K::INTER_SHOW, "INTER_SHOW"},
    {K::ROUND_TIME_60, "ROUND_TIME_60"},
    {K::ROUND_TIME_40, "ROUND_TIME_40"},
    {K::ROUND_TIME_36, "ROUND_TIME_36"},
    {K::GAME_TIME_500, "GAME_TIME_500"},
    {K::GAME_TIME_300, "GAME_TIME_300"},
    {K::GAME_TIME_250, "GAME_TIME_250"},
    {K::ALL_GAME_COUNT, "ALL_GAME_COUNT"},
    {K::NEW_ALL_GAME_COUNT, "NEW_ALL_GAME_COUNT"},
    {K::ACHIEVEMENT_COMBO_MORE_3, "ACHIEVEMENT_COMBO_MORE_3"},
    {K::ACHIEVEMENT_COMBO_MORE_4, "ACHIEVEMENT_COMBO_MORE_4"},
    {K::ACHIEVEMENT_COMBO_MORE_5, "ACHIEVEMENT_COMBO_MORE_5"},
    {K::ACHIEVEMENT_COMBO_MORE_6, "ACHIEVEMENT_COMBO_MORE_6"},
    {K::ACHIEVEMENT_STREAK_MORE_2, "ACHIEVEMENT_STREAK_MORE_2"},
    {K::ACHIEVEMENT_STREAK_MORE_3, "ACHIEVEMENT_STREAK_MORE_3"},
    {K::ACHIEVEMENT_STREAK_MORE_4, "ACHIEVEMENT_STREAK_MORE_4"},
    {K::USE_ROTATE, "USE_ROTATE"},
    {K::SCORE, "SCORE"},
    {K::SCORE_3000, "SCORE_3000"},
    {K::GAME_TIMES, "GAME_TIMES"},
    {K::GAME_TIMES_OVER, "GAME_TIMES_OVER"},
    {K::GAME_TIMES_END, "GAME_TIMES_END"},
    {K::MAIN_MODULE_GAME_END, "MAIN_MODULE_GAME_END"},
    {K::ACTIVITY_GAME_TIMES_OVER, "ACTIVITY_GAME_TIMES_OVER"},
    {K::InterTimesInFirstSevenDay, "InterTimesInFirstSevenDay"},
    {K::RECORD, "RECORD"},
    {K::CLEAN, "CLEAN"},
    {K::SCREEN_SPLASH, "SCREEN_SPLASH"},
    {K::STREAK_COUNT_X3, "STREAK_COUNT_X3"},
    {K::STAR_REWARD, "STAR_REWARD"},
    {K::HOLDER_IN_136_139, "HOLDER_IN_136_139"},
    {K::HOLDER_IN_145_148, "HOLDER_IN_145_148"},
    {K::HOLDER_IN_149_152, "HOLDER_IN_149_152"},
    {K::HOLDER_OUT_136_139, "HOLDER_OUT_136_139"},
    {K::HOLDER_OUT_145_148, "HOLDER_OUT_145_148"},
    {K::HOLDER_OUT_149_152, "HOLDER_OUT_149_152"},
    {K::HOLDER_IN_115, "HOLDER_IN_115"},
    {K::HOLDER_OUT, "HOLDER_OUT"},
};

constexpr std::string_view NIL_KEY = "GameStatistics-nil";
// KeyOf spells this prefix out in its formats; the two must change together, or Flush no longer
// finds the stale keys.
constexpr std::string_view PREFIX = "GameStatistics-";
}  // namespace

GameStatistics& GameStatistics::Instance() {
  static GameStatistics instance;
  return instance;
}

std::string_view GameStatistics::Name(DataKind kind) {
  for (const auto& [k, name] : KIND_NAMES)
    if (k == kind) return name;
  return "UNKNOWN";
}

std::string_view GameStatistics::Name(Group group) {
  switch (group) {
    case Group::Session: return "Session";
    case Group::DAY: return "DAY";
    case Group::WEEK: return "WEEK";
    case Group::MONTH: return "MONTH";
    case Group::YEAR: return "YEAR";
    case Group::ALL_TIME: return "ALL_TIME";
  }
  return "";
}

std::string GameStatistics::KeyOf(Group group, DataKind kind) {
  return KeyOf(group, kind, DateExtension::Now());
}

std::string GameStatistics::KeyOf(Group group, DataKind kind, const LocalDateTime& now) {
  std::string_view kindName = Name(kind);
  const int day = DateExtension::GetJulianDay(now);
  switch (group) {
    case Group::Session:
      // With GAME_TIMES at 12, SCORE is kept under "GameStatistics-SCORE_12". The inner KeyOf asks
      // for ALL_TIME, which needs no count, so the recursion ends there.
      return fmt::format("GameStatistics-{}_{}", kindName, Get(KeyOf(Group::ALL_TIME, DataKind::GAME_TIMES, now)));
    case Group::DAY: return fmt::format("GameStatistics-{}_DAY_{}", kindName, day);
    // Julian days 2459996 to 2460002 all give week 351428.
    case Group::WEEK: return fmt::format("GameStatistics-{}_WEEK_{}", kindName, day / 7);
    // Numbers months across years: month 12 of 2024 is 24300, month 1 of 2025 is 24301.
    case Group::MONTH: return fmt::format("GameStatistics-{}_MONTH_{}", kindName, now.year * 12 + now.month);
    case Group::YEAR: return fmt::format("GameStatistics-{}_YEAR_{}", kindName, now.year);
    case Group::ALL_TIME: return fmt::format("GameStatistics-{}_ALL_TIME", kindName);
  }
  return std::string(NIL_KEY);
}

GameStatistics::Counters* GameStatistics::Current(DataKind kind, const LocalDateTime& now) {
  auto it = counters_.find(kind);
  if (it == counters_.end() || !gameCount_) return nullptr;
  Counters& c = it->second;
  // The week needs no test, as it cannot change without the day. Month and year do: the Julian day
  // turns at noon, not with the calendar date. Comparing the game number makes the remembered sets
  // stale once GAME_TIMES moves.
  if (c.day != DateExtension::GetJulianDay(now) || c.month != now.year * 12 + now.month || c.year != now.year ||
      c.game != *gameCount_)
    return nullptr;
  return &c;
}

void GameStatistics::Report(DataKind kind, int increment) {
  if (isPlayingTutorial && isPlayingTutorial()) return;
  const LocalDateTime now = DateExtension::Now();
  Counters* c = Current(kind, now);
  if (!c) {
    // Every key is built before any counter moves, so a report of GAME_TIMES lands its game
    // part on the game it closes. The keys and the look-up share one reading of the clock.
    Counters fresh{DateExtension::GetJulianDay(now), now.year * 12 + now.month, now.year, 0, {}};
    for (int g = 0; g < 6; ++g) {
      std::string key = KeyOf(static_cast<Group>(g), kind, now);
      Get(key);
      fresh.at[g] = &cache_.find(key)->second;
    }
    // The game part's key has just looked the count of games up.
    if (!gameCount_) gameCount_ = &cache_.find(KeyOf(Group::ALL_TIME, DataKind::GAME_TIMES, now))->second;
    // Read before the increment: if GAME_TIMES goes from 4 to 5, this report counts under game 4,
    // and the next one finds 4 != 5 and builds new keys.
    fresh.game = *gameCount_;
    c = &(counters_[kind] = fresh);
  }
  int total = 0;
  // ALL_TIME comes last in the array, so total ends as the all-time value.
  for (int* counter : c->at) total = *counter += increment;
  if (!DataEvent.empty()) DataEvent.emit(kind, total);
}

int GameStatistics::Query(Group group, DataKind kind) {
  // Only Report fills the remembered set; without a current one the key is built and looked up
  // instead.
  if (Counters* c = Current(kind, DateExtension::Now())) return *c->at[static_cast<int>(group)];
  return Get(KeyOf(group, kind));
}

// A key absent from the store reads as 0, and that 0 is cached too.
int GameStatistics::Get(const std::string& key) {
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  int v = PrefsTool::GetKey(key, 0);
  cache_.emplace(key, v);
  return v;
}

// Changes memory only; Flush writes it out, or drops it if the key is not a current counter's. An
// existing entry keeps its address, so remembered pointers see the new value.
void GameStatistics::Set(const std::string& key, int value) {
  cache_[key] = value;
}

void GameStatistics::Flush() {
  // Only the counters that can still be asked for are kept: the running game's, today's, this
  // week's, month's and year's, and the all-time ones. The others (past games and periods, and
  // kinds the game does not know) are read by nobody, so they leave the store and the cache.
  const LocalDateTime now = DateExtension::Now();
  // Built before anything is erased, because KeyOf may itself load the count of games into the
  // cache.
  std::set<std::string, std::less<>> live;
  for (const auto& [kind, name] : KIND_NAMES)
    for (int g = 0; g < 6; ++g) live.insert(KeyOf(static_cast<Group>(g), kind, now));
  // The store is searched as well as the cache, for stale keys of earlier runs that this one never
  // loaded.
  for (const std::string& key : Context::Get().prefs.KeysStartingWith(PREFIX))
    if (!live.count(key)) PrefsTool::DeleteKey(key);
  // The counters of past periods point into entries that go now; they are found afresh.
  counters_.clear();
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (!live.count(it->first)) {
      // Current would otherwise compare against an erased entry.
      if (gameCount_ == &it->second) gameCount_ = nullptr;
      it = cache_.erase(it);
      continue;
    }
    PrefsTool::SetKey(it->first, it->second);
    ++it;
  }
}

}  // namespace tessgrid
