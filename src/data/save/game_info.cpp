/*
 * Tracks the game, the round and the drag in progress, and reports their figures when they end. A
 * game runs from StartGame, which sets Size and a RoundCount of 0, to EndGame, which puts both
 * back to -1; a round does the same with RountIdx. While these are -1, Update adds no time and a
 * repeated end reports nothing. Preferences hold the counts and dates that must outlast the record
 * files, while SaveHooks supplies scores and takes the reports. During the tutorial nothing is
 * written to the record files.
 */
#include "data/save/game_info.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>

#include "core/lifecycle/player_life_cycle.h"
#include "core/statistics/game_statistics.h"
#include "core/time/date_extension.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "data/save/save_hooks.h"
#include "engine/context.h"
#include "engine/files.h"

namespace tessgrid {
namespace {

using Kind = GameStatistics::DataKind;

constexpr const char* GAME_INFO_FILE = "gameInfo";
constexpr const char* ROUND_INFO_FILE = "roundInfo";

// Holds the one GameInfo for both Instance and LoadGame. Loading replaces the object, so a
// reference obtained earlier must be fetched again.
std::unique_ptr<GameInfo>& GameInfoSlot() {
  static std::unique_ptr<GameInfo> info;
  return info;
}
std::unique_ptr<RoundInfo>& RoundSlot() {
  static std::unique_ptr<RoundInfo> round;
  return round;
}

// The time in a preference falls on today's day of the year and year.
bool IsToday(std::string_view key) {
  // A missing key reads as -1 and so is never today.
  std::int64_t ms = PrefsTool::GetKey(key, std::int64_t{-1});
  if (ms < 0) return false;
  return DateExtension::IsSameDay(DateExtension::ConvertToDateTime(ms), DateExtension::Now());
}

// Both dates become running day counts, so leap years need no special case; the 1 makes January 1
// day 1 and February 1 day 32.
int DayOfYear(const LocalDateTime& d) {
  return static_cast<int>(DateExtension::DaysFromCivil(d.year, d.month, d.day) -
                          DateExtension::DaysFromCivil(d.year, 1, 1)) +
         1;
}

// Makes a random version 4 UUID. The first mask sets the version digit, so the third group starts
// with 4; the second sets the variant bits, so the fourth starts with 8, 9, a or b.
std::string NewGameId() {
  auto& rng = Context::Get().random;
  std::uint64_t hi = rng(), lo = rng();
  hi = (hi & 0xffffffffffff0fffULL) | 0x4000ULL;
  lo = (lo & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xffff, hi & 0xffff, lo >> 48,
                     lo & 0xffffffffffffULL);
}

void Count(Kind kind) {
  GameStatistics::Instance().Report(kind, 1);
}

}  // namespace

// ---- GameInfo

void GameInfo::Fields(Archive& a) {
  constexpr int N = MAX_COUNT;
  // RoundCount alone may be read as -1, the value it has when no game runs; the other bounded
  // numbers start at 0.
  a("LastStartTime", LastStartTime)("NewGameCount", InRange(NewGameCount, 0, N))("GameTime", GameTime)(
      "GameTimeDC", GameTimeDC)("NewRecord", NewRecord)("RoundCount", InRange(RoundCount, -1, N))(
      "TrophyGetCount", InRange(TrophyGetCount, 0, N))("DayOfGameTimes", InRange(DayOfGameTimes, 0, N))(
      "DayOfDcGameTimes", InRange(DayOfDcGameTimes, 0, N))("DayOfGetTrophyTimes", InRange(DayOfGetTrophyTimes, 0, N))(
      "GetTrophyTimes", InRange(GetTrophyTimes, 0, N))("BlockRotateShow", InRange(BlockRotateShow, 0, N))(
      "BlockRotateGet", InRange(BlockRotateGet, 0, N))("BlockRotateGetByStar", InRange(BlockRotateGetByStar, 0, N))(
      "StarGet", InRange(StarGet, 0, N))("BlockRotateUse", InRange(BlockRotateUse, 0, N))(
      "MedalExpOnGameStart", MedalExpOnGameStart)("DayOfBreakTimes", InRange(DayOfBreakTimes, 0, N))(
      "TodayScore", InRange(TodayScore, 0, MAX_SCORE))("cleanInfoDict", cleanInfoDict)(
      "holderTotalUsedCount", InRange(holderTotalUsedCount, 0, N))("holderFree", holderFree)(
      "holderFreeByContinue", holderFreeByContinue)("holderContinueSayNo", holderContinueSayNo)(
      "todayScoreData", todayScoreData)("holderData", holderData)("rotateData", rotateData)("medalData", medalData)(
      "behaviorScoreData", behaviorScoreData)("cleanTimes", InRange(cleanTimes, 0, N))(
      "leftSlotCount", InRange(leftSlotCount, 0, N))("current_score_rules", current_score_rules)("Size", Size)(
      "gameId", gameId)("score", InRange(score, 0, MAX_SCORE))("bestScore", InRange(bestScore, 0, MAX_SCORE))(
      "bestDeltaCost", bestDeltaCost)("lastGenType", lastGenType);
  // Written for whoever reads the file, never read back: the type follows from lastGenType, and
  // the count lives in a preference.
  if (a.Writing()) {
    int all = AllGameCount;
    std::string type = RoundType();
    a("AllGameCount", all)("RoundType", type);
  }
}

// Any other value, such as the 0 that StartGame sets, is "common".
std::string GameInfo::RoundType() const {
  switch (lastGenType) {
    case 1: return "happy";
    case 2: return "aha";
    case 4: return "straight";
    default: return "common";
  }
}

GameInfo& GameInfo::Instance() {
  auto& slot = GameInfoSlot();
  if (!slot) slot = std::make_unique<GameInfo>();
  return *slot;
}

void GameInfo::LoadGame() {
  auto info = std::make_unique<GameInfo>();
  // The result is not checked: without a readable file the new record still takes the old one's
  // place, whereas LoadRound then keeps the current round.
  files::LoadRecord(Context::Get().dataDir / GAME_INFO_FILE, *info);
  info->AllGameCount = 0;  // the preference keeps the real count
  if (info->DayOfGameTimes == 0) info->DayOfGameTimes = 1;
  GameInfoSlot() = std::move(info);
  Loaded = true;
}

void GameInfo::SaveGame() {
  if (SaveHooks::PlayingTutorial()) return;
  // Fires before the record is written, so what listeners change in it is saved too.
  BeforeSave.emit();
  files::SaveRecord(Context::Get().dataDir / GAME_INFO_FILE, Instance());
}

void GameInfo::Update(float frameSeconds, int mode) {
  if (RoundCount < 0 || Size == -1) return;
  if (mode == SaveHooks::MODE_TRADITION)
    GameTime += frameSeconds;
  else if (mode == SaveHooks::MODE_DC)
    GameTimeDC += frameSeconds;
}

// Leaves GameTime and NewRecord alone; EndGame clears them for the next game.
void GameInfo::StartGame(int size) {
  // Has to read the time of the last game before it is overwritten below, or each game would count
  // as a further one today. The first game of a day gives 1, the next 2.
  DayOfGameTimes = IsToday(PreferenceKeys::LastNewGameTime) ? DayOfGameTimes + 1 : 1;
  DayOfBreakTimes = 0;
  // The preference, not the record, carries the count. It is read up to MAX_COUNT - 1, so adding
  // one ends at MAX_COUNT at most.
  NewGameCount = GetTraditionNewGameCount() + 1;
  SetTraditionNewGameCount(NewGameCount);
  RoundCount = BlockRotateShow = BlockRotateGet = BlockRotateGetByStar = StarGet = BlockRotateUse = 0;
  // Keeps the best score from before this game, for GetLastBestScore.
  PrefsTool::SetKey(PreferenceKeys::LastBestScoreKey, SaveHooks::Value(SaveHooks::classicBest));
  PrefsTool::SetKey(PreferenceKeys::LastNewGameTime, DateExtension::TimestampMs());
  Size = size;
  cleanTimes = 0;
  cleanInfoDict.clear();
  lastGenType = 0;
  holderTotalUsedCount = 0;
  holderFreeByContinue = holderContinueSayNo = holderFree = false;
  current_score_rules = 0;
  MedalExpOnGameStart = SaveHooks::Value(SaveHooks::medalExp);
  gameId = NewGameId();
}

void GameInfo::EndGame(int endScore, int endBest, bool restart) {
  // The two scores are stored even when the check below ends the call.
  score = endScore;
  bestScore = endBest;
  if (SaveHooks::PlayingTutorial() || Size == -1 || RoundCount == -1) return;
  if (NewRecord) {
    // Games since the last record: with that one in game 12 and this in game 15 the result is 3.
    // The old index is read before the new one replaces it; with none stored it counts from 0.
    bestDeltaCost = NewGameCount - GetNewRecordGameIdx();
    PrefsTool::SetKey(PreferenceKeys::NewRecordGameIdx, NewGameCount);
  } else {
    bestDeltaCost = -1;
  }
  // Adds to today's sum or starts a new one, and so must come before the time is overwritten.
  TodayScore = IsToday(PreferenceKeys::LastEndGameTime) ? TodayScore + endScore : endScore;
  PrefsTool::SetKey(PreferenceKeys::LastEndGameTime, DateExtension::TimestampMs());
  // Sent before the resets at the end, so the hook still finds this game's time, size and rounds.
  if (SaveHooks::sendGameEnd) SaveHooks::sendGameEnd(restart);
  // The marks add up: a game of 320 seconds counts for both 250 and 300.
  if (GameTime > 250) Count(Kind::GAME_TIME_250);
  if (GameTime > 300) Count(Kind::GAME_TIME_300);
  if (GameTime > 500) Count(Kind::GAME_TIME_500);
  LocalDateTime now = DateExtension::Now();
  // The year is part of the key, so the same day a year later does not match. A best stored under
  // another day counts as 0 below.
  std::string today = fmt::format("{}_{}", DayOfYear(now), now.year);
  int todayBest = PrefsTool::GetKey(PreferenceKeys::LastBestScoreDay, "") == today
                      ? PrefsTool::GetKey(PreferenceKeys::LastBestScore, 0)
                      : 0;
  if (endBest > todayBest) {
    PrefsTool::SetKey(PreferenceKeys::LastBestScore, endBest);
    PrefsTool::SetKey(PreferenceKeys::LastBestScoreDay, today);
  }
  Count(Kind::GAME_TIMES_END);
  Count(Kind::MAIN_MODULE_GAME_END);
  GameTime = 0;
  NewRecord = false;
  RoundCount = -1;
  Size = -1;
}

void GameInfo::StartDcTime() {
  if (IsToday(PreferenceKeys::LastDcGameTime)) {
    DayOfDcGameTimes++;
  } else {
    DayOfDcGameTimes = 1;
    // The trophies of the day are cleared here, with the first such game of a new day, and not in
    // GetTrophy.
    DayOfGetTrophyTimes = 0;
  }
  PrefsTool::SetKey(PreferenceKeys::LastDcGameTime, DateExtension::TimestampMs());
}

void GameInfo::GetTrophy(int month) {
  // Both counts go up first, so the report includes this trophy.
  GetTrophyTimes++;
  DayOfGetTrophyTimes++;
  if (SaveHooks::sendTrophy) SaveHooks::sendTrophy(month, DayOfGetTrophyTimes, GetTrophyTimes);
}

void GameInfo::AddClearCount(int count) {
  cleanInfoDict[std::to_string(count)]++;
}

void GameInfo::UpdateCurrentScoreRules() {
  const ConstantsConfig& k = ConstantsConfig::Instance();
  // The previous best, raised to virgin_best and then capped at max_best. With limits of 1000 and
  // 5000, a best of 200 gives 1000, and a score of 500 gives 0.5. The cast to float keeps the
  // fraction, and a scale of 0 or less gives 0 instead of a division.
  int scale = std::min(k.max_best, std::max(SaveHooks::Value(SaveHooks::prevBestScore), k.virgin_best));
  current_score_rules = scale > 0 ? static_cast<float>(SaveHooks::Value(SaveHooks::currentScore)) / scale : 0.0f;
}

void GameInfo::IncreaseAllGameCount() {
  AllGameCount = PrefsTool::GetKeyInRange(PreferenceKeys::AllGameCount, 0, 0, MAX_COUNT - 1) + 1;
  PrefsTool::SetKey(PreferenceKeys::AllGameCount, AllGameCount);
  Count(Kind::ALL_GAME_COUNT);
}

int GameInfo::GetTraditionNewGameCount() {
  return PrefsTool::GetKeyInRange(PreferenceKeys::TraditionGameCount, 0, 0, MAX_COUNT - 1);
}
void GameInfo::SetTraditionNewGameCount(int count) {
  PrefsTool::SetKey(PreferenceKeys::TraditionGameCount, count);
}
int GameInfo::GetLastBestScore() {
  // Before any game has stored the key, the present classic best stands in.
  return PrefsTool::GetKey(PreferenceKeys::LastBestScoreKey, SaveHooks::Value(SaveHooks::classicBest));
}
int GameInfo::GetNewRecordGameIdx() {
  return PrefsTool::GetKey(PreferenceKeys::NewRecordGameIdx, 0);
}

void GameInfo::SetHolderFree() {
  // Saves and notifies once per game, as StartGame clears the flag. In the tutorial the save is
  // skipped but the callback still runs.
  if (holderFree) return;
  holderFree = true;
  SaveGame();
  if (OnHolderFree) OnHolderFree();
}

// ---- RoundInfo

RoundInfo& RoundInfo::Instance() {
  auto& slot = RoundSlot();
  if (!slot) slot = std::make_unique<RoundInfo>();
  return *slot;
}

std::filesystem::path RoundInfo::roundPath() {
  return Context::Get().dataDir / ROUND_INFO_FILE;
}

void RoundInfo::LoadRound() {
  auto round = std::make_unique<RoundInfo>();
  if (files::LoadRecord(roundPath(), *round) == files::LoadResult::Loaded) RoundSlot() = std::move(round);
}

void RoundInfo::SaveRound() {
  if (SaveHooks::PlayingTutorial()) return;
  files::SaveRecord(roundPath(), Instance());
}

void RoundInfo::Update(float frameSeconds) {
  if (RountIdx >= 0) RountTime += frameSeconds;
}

void RoundInfo::StartRound(int idx) {
  RountTime = 0;
  RountIdx = idx;
  fillSucessCount = 0;
}

void RoundInfo::EndRound(bool nextRound, int mode) {
  // A round that has already ended is passed by, so it is reported once.
  if (SaveHooks::PlayingTutorial() || RountIdx == -1) return;
  PlayerLifeCycle::RoundEnd();
  result = nextRound ? "next" : "fail";
  // Must come before ResetRoundInfo, which clears the time and index the hook may read; result
  // survives the reset.
  if (SaveHooks::sendRoundEnd) SaveHooks::sendRoundEnd(*this);
  if (mode == SaveHooks::MODE_TRADITION) {
    // Also cumulative: 45 seconds counts for 36 and 40.
    if (RountTime > 36) Count(Kind::ROUND_TIME_36);
    if (RountTime > 40) Count(Kind::ROUND_TIME_40);
    if (RountTime > 60) Count(Kind::ROUND_TIME_60);
  }
  ResetRoundInfo();
}

void RoundInfo::ResetRoundInfo() {
  fillSucessCount = 0;
  BlockRotate = BlockStar = false;
  RountIdx = -1;
  StarBlockId = -1;
  BlockIce = 0;
  RountTime = 0;
}

// ---- DropInfo

DropInfo& DropInfo::Instance() {
  static DropInfo info;
  return info;
}

void DropInfo::NewDrag(int blockId, int positionCount, int clearCount, bool fromHolder) {
  BlockId = blockId;
  // -1 marks a value not yet known; in the tutorial turnCount stays so, as EndDrag leaves it
  // alone.
  turnCount = -1;
  result = -1;
  score = 0;
  blockState = fmt::format("{},{}", positionCount, clearCount);
  dropFrom = fromHolder ? "holder" : "create_area";
}

void DropInfo::EndDrag(const RoundInfo& round) {
  if (!SaveHooks::PlayingTutorial()) turnCount = round.fillSucessCount;
}

}  // namespace tessgrid
