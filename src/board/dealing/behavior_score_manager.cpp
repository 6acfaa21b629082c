/*
 * Keeps one saved record of level, points and counters, and moves the level up or down as games
 * are played. InitAfterAbTest loads and repairs the saved state and has to run before play.
 * OnBehaviorStartGame then settles which level the game uses, the OnBehavior calls add points
 * through AddScore, which may raise the level at once, and OnBehaviorGameEnd may lower it. A
 * control game or a temporary level overwrites the level in the shared record, so the level to
 * return to is kept aside and put back at a later start.
 */
#include "board/dealing/behavior_score_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "analytics/analytics_senders.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/save/game_info.h"
#include "engine/context.h"

namespace tessgrid {

namespace {

constexpr int COUNT_SLOTS = BehaviorScoreDefine::CountSlots;
// The player's own levels lie below the levels of the modes.
constexpr int FIRST_MODE_LEVEL = 100;
// Counters grow by one an action: a bound far above any real count keeps them from overflowing.
constexpr int COUNTER_CAP = 1'000'000'000;

// The lowest and the highest regular level of the table; 1 and 1 when it has none.
std::pair<int, int> RegularLevels() {
  // Zero stands for "none found yet", which works because the filter below lets through no id
  // under 1.
  int lowest = 0, highest = 0;
  for (const auto& [id, row] : Config<BehaviorLevelConfig>::Instance().GetDataSet())
    if (id >= 1 && id < FIRST_MODE_LEVEL) {
      lowest = lowest == 0 ? id : std::min(lowest, id);
      highest = std::max(highest, id);
    }
  return lowest == 0 ? std::pair{1, 1} : std::pair{lowest, highest};
}

// Clamps `value` into [lo, hi]; true when it had to.
bool Bound(int& value, int lo, int hi) {
  int was = value;
  value = std::clamp(value, lo, hi);
  return value != was;
}

const BoardSwitches& Switches() {
  return BoardContext::Get().switches;
}

// Returns false and leaves `record` as it was when the key is absent or its text is not a JSON
// object, so callers set their defaults first.
template <class T>
bool LoadPref(const char* key, T& record) {
  std::string text = PrefsTool::GetKey(key, "");
  if (text.empty()) return false;
  auto json = Json::Parse(text);
  if (!json || !json->IsObject()) {
    if (std::string_view(key) == BehaviorScoreManager::LevelControlDataKey)
      log::Debug("[LevelControl] Load LevelControlData error:{}", "not a record");
    else
      log::Debug("[{}] Load error: not a record", key);
    return false;
  }
  FromJson(json->View(), record);
  return true;
}

template <class T>
void SavePref(const char* key, const T& record) {
  PrefsTool::SetKey(key, std::string_view(ToJson(record).Dump()));
}

// Levels other than the second, third and fourth get -1, and a sum of points that is zero or more
// is never below that.
int DegradeThreshold(int level) {
  switch (level) {
    case LevelStages::SecondLevel: return DegradeThresholds::SecondLevelThreshold;
    case LevelStages::ThirdLevel: return DegradeThresholds::ThirdLevelThreshold;
    case LevelStages::FourthLevel: return DegradeThresholds::FourthLevelThreshold;
    default: return DegradeThresholds::FirstLevelThreshold;
  }
}

// Both bounds are inclusive, so the wait is 4, 5 or 6 games.
int DrawControlCd() {
  return std::uniform_int_distribution<int>(4, 6)(Context::Get().random);
}

}  // namespace

// The entry for today doubles as the mark that the day has begun. The first call of a day adds it
// and empties the per-game lists; later calls that day find it and keep the games already booked.
void TraditionalGameData::UpdateDataForNewDay(int today) {
  std::string key = std::to_string(today);
  if (!BestScoreOfEachDay.contains(key)) {
    BestScoreOfEachDay[key] = 0;
    RoundCountOfEachGameToday.clear();
    ScoresOfEachGameToday.clear();
  }
}

// Both lists grow together, so index i means the same game in each; NeedToUseTempLevel relies on
// that pairing.
void TraditionalGameData::UpdateDataOnTraditionalGameEnd(int today, int score, int rounds) {
  ScoresOfEachGameToday.push_back(score);
  RoundCountOfEachGameToday.push_back(rounds);
  int& best = BestScoreOfEachDay[std::to_string(today)];
  best = std::max(best, score);
}

// The lookup inserts a zero for a day that has no entry, so this method cannot be const, and the
// entry it makes counts as the day having begun in UpdateDataForNewDay.
int TraditionalGameData::GetBestScoreToday(int today) {
  return BestScoreOfEachDay[std::to_string(today)];
}

// The window includes today and stops at day 1: on day 10 it covers days 10 down to 4, on day 3
// only days 3, 2 and 1. Days without an entry are skipped, and the result is 0 when none has one.
int TraditionalGameData::GetBestScoreInLast7Days(int today) const {
  int n = std::min(today, 7), best = 0;
  for (int d = today; d > today - n; --d) {
    auto it = BestScoreOfEachDay.find(std::to_string(d));
    if (it != BestScoreOfEachDay.end()) best = std::max(best, it->second);
  }
  return best;
}

BehaviorScoreManager& BehaviorScoreManager::Instance() {
  static BehaviorScoreManager instance;
  return instance;
}

bool BehaviorScoreManager::IsEnable() {
  return Switches().AnyBehaviorAlgorithm();
}

// Points are only ever lengthened here, while the two count arrays are set to exactly twelve
// slots. Values already present stay, so it can be called before each indexed write.
void BehaviorScoreManager::EnsurePoints() {
  if (_data.BehaviorPoints.size() < BehaviorScoreDefine::Max) _data.BehaviorPoints.resize(BehaviorScoreDefine::Max, 0);
  _data.ComboCountInLevelRound.resize(COUNT_SLOTS, 0);
  _data.StreakCountInLevelRound.resize(COUNT_SLOTS, 0);
}

std::string BehaviorScoreManager::Repair(BehaviorScoreData& record) {
  std::string fixed;
  auto note = [&fixed](std::string_view what) {
    if (!fixed.empty()) fixed += ", ";
    fixed += what;
  };
  // A level below the table starts from its first level; one above it, or a level of the modes,
  // from its highest regular level, as a level without a row does.
  const auto [lowest, highest] = RegularLevels();
  // The level is settled first because the caps on the points come from the row of the repaired
  // level. With regular levels 1 to 8, a saved 0 becomes 1, and a saved 9 or 103 becomes 8.
  const auto& set = Config<BehaviorLevelConfig>::Instance().GetDataSet();
  const int level = record.BehaviorLevel;
  if (level < lowest)
    record.BehaviorLevel = lowest;
  else if (level >= FIRST_MODE_LEVEL || !set.contains(level))
    record.BehaviorLevel = highest;
  if (record.BehaviorLevel != level) note(fmt::format("level {} read as {}", level, record.BehaviorLevel));

  const BehaviorLevelConfig* row = Config<BehaviorLevelConfig>::Instance().GetData(record.BehaviorLevel);
  auto& points = record.BehaviorPoints;
  // Only a list that is too long is cut and noted. A shorter one, such as the empty list of a new
  // record, is left for EnsurePoints to pad and does not count as a repair.
  if (points.size() > BehaviorScoreDefine::Max) {
    note(fmt::format("{} points", points.size()));
    points.resize(BehaviorScoreDefine::Max);
  }
  bool pointsFixed = false;
  for (std::size_t type = 0; type < points.size(); ++type) {
    // A negative limit is treated as 0, since std::clamp needs its lower bound not to exceed the
    // upper one. A type without a limit falls back to the general counter bound.
    int cap = row && type < row->scoreLimits.size() ? std::max(0, row->scoreLimits[type]) : COUNTER_CAP;
    // The |= operator does not short-circuit, so every value is still clamped after the first one
    // that needed it.
    pointsFixed |= Bound(points[type], 0, cap);
  }
  if (pointsFixed) note("points beyond their caps");

  bool countsFixed = false;
  for (auto* counts : {&record.ComboCountInLevelRound, &record.StreakCountInLevelRound}) {
    countsFixed |= counts->size() != static_cast<std::size_t>(COUNT_SLOTS);
    counts->resize(COUNT_SLOTS, 0);
    for (int& n : *counts) countsFixed |= Bound(n, 0, COUNTER_CAP);
  }
  for (int* n :
       {&record.ClearCountInLevelRound, &record.PutInHolderCountInLevelRound, &record.PutOutHolderCountInLevelRound,
        &record.PutRotatedCountInLevelRound, &record.GameInLevelTotally})
    countsFixed |= Bound(*n, 0, COUNTER_CAP);
  if (countsFixed) note("counters out of range");
  return fixed;
}

void BehaviorScoreManager::InitAfterAbTest() {
  _data = {};
  GameInfo::ReadEmbedded(&GameInfo::behaviorScoreData, _data);
  if (std::string fixed = Repair(_data); !fixed.empty()) log::Warn("Saved behaviour record repaired: {}", fixed);
  // Dropping the previous connection first keeps a repeated call from leaving two handlers that
  // both write the record.
  _saveConnection.disconnect();
  _saveConnection =
      GameInfo::BeforeSave.connect([this] { GameInfo::WriteEmbedded(&GameInfo::behaviorScoreData, _data); });
  _traditionalGameData = {};
  LoadPref(TraditionalGameDataKey, _traditionalGameData);
  // Has to follow the load, because it looks for today's entry in the stored history to decide
  // whether the per-game lists belong to an earlier day.
  _traditionalGameData.UpdateDataForNewDay(Env::GetLivingDays());
  _tempLevelData = {};
  LoadPref(TempLevelDataKey, _tempLevelData);
  if (_tempLevelData.IsUsingTempLevel) {
    // The level the next game goes back to must be one the player can have.
    BehaviorScoreData real;
    real.BehaviorLevel = _tempLevelData.RealLevel;
    // Every other field of `real` holds its default, which Repair accepts, so a non-empty answer
    // here means that the level itself was changed.
    if (!Repair(real).empty()) {
      log::Warn("Saved real level {} read as {}", _tempLevelData.RealLevel, real.BehaviorLevel);
      _tempLevelData.RealLevel = real.BehaviorLevel;
      _isTempLevelDataDirty = true;
    }
  }
  _levelControlData = {};
  // Without a stored record the wait is drawn at random instead of keeping the default of 4.
  if (!LoadPref(LevelControlDataKey, _levelControlData)) _levelControlData.LevelControlCD = DrawControlCd();
  _levelControlData.Backup.BehaviorPoints.resize(
      std::max<std::size_t>(_levelControlData.Backup.BehaviorPoints.size(), BehaviorScoreDefine::Max), 0);
  CheckLevelAvailability();
  RefreshLevelConfig();
  EnsurePoints();
}

void BehaviorScoreManager::OnGameInit() {
  bool alreadySet = IsInitLevelSet();
  if (!Switches().IsNewAlgorithmTest || alreadySet || !IsEnable()) return;
  // Before the block manager is initialised the best score is taken as 0, which gives the first
  // level. The flag is set either way, so the choice is not made again until it is reset.
  InitializeLevelByBestScore(BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0);
}

void BehaviorScoreManager::InitializeLevelByBestScore(int bestScore) {
  // Each threshold belongs to the higher stage: a best of 4999 gives the second level and 5000 the
  // third. A stage without a row in the table is then replaced by CheckLevelAvailability.
  int level = bestScore < UpgradeThresholds::SecondLevelThreshold   ? LevelStages::FirstLevel
              : bestScore < UpgradeThresholds::ThirdLevelThreshold  ? LevelStages::SecondLevel
              : bestScore < UpgradeThresholds::FourthLevelThreshold ? LevelStages::ThirdLevel
                                                                    : LevelStages::FourthLevel;
  _data.BehaviorLevel = level;
  CheckLevelAvailability();
  RefreshLevelConfig();
  SetIsInitLevelSet();
}

bool BehaviorScoreManager::IsInitLevelSet() const {
  return PrefsTool::GetKey(IsInitLevelSetKey, 0) == 1;
}
void BehaviorScoreManager::SetIsInitLevelSet() {
  PrefsTool::SetKey(IsInitLevelSetKey, 1);
}
void BehaviorScoreManager::ResetIsInitLevelSet() {
  PrefsTool::SetKey(IsInitLevelSetKey, 0);
}

bool BehaviorScoreManager::CanControlLevel() const {
  if (!Switches().IsAdjustedAlgorithmTest || !IsEnable()) return false;
  int games = GameStatistics::Instance().Query(GameStatistics::Group::ALL_TIME, GameStatistics::DataKind::GAME_TIMES);
  // While a temporary level is in force the record holds that level, so the real one is compared
  // instead. With the present limits this admits levels below 4 after more than four games.
  int level = _tempLevelData.IsUsingTempLevel ? _tempLevelData.RealLevel : _data.BehaviorLevel;
  return games > LevelControlMinGames && level < LevelControlMaxLevel;
}

void BehaviorScoreManager::StartLevelControl() {
  // The control game is played from the real level, never from a temporary one.
  ApplyRealLevel();
  // The copy is taken after the real level is back and before the raise, so restoring it later
  // undoes everything the control game did to the record.
  _levelControlData.Backup = _data;
  _levelControlData.IsUnderLevelControl = true;
  _levelControlData.GameCountSinceLastLevelControl = 0;
  _isLevelControlDataDirty = true;
  // A player on level 2 is dealt level 8. If the table has no such row, the check below brings the
  // level down to the highest regular one.
  _data.BehaviorLevel += LevelControlStep;
  CheckLevelAvailability();
  RefreshLevelConfig();
}

// The history is written on every call, the other two records only when marked dirty, so code that
// changes them must set the flag. The behaviour record itself is not written here but by the
// handler connected in InitAfterAbTest.
void BehaviorScoreManager::SaveBehaviorData() {
  SavePref(TraditionalGameDataKey, _traditionalGameData);
  if (_isLevelControlDataDirty) {
    SavePref(LevelControlDataKey, _levelControlData);
    _isLevelControlDataDirty = false;
  }
  if (_isTempLevelDataDirty) {
    SavePref(TempLevelDataKey, _tempLevelData);
    _isTempLevelDataDirty = false;
  }
}

// Looked up each time: a table loaded again would leave a kept row behind.
const BehaviorLevelConfig* BehaviorScoreManager::Row() const {
  return Config<BehaviorLevelConfig>::Instance().GetData(_data.BehaviorLevel);
}

// Nothing is cached from the row, because Row() looks it up on each call, so a change of level has
// nothing to renew.
void BehaviorScoreManager::RefreshLevelConfig() {}

// A level of the modes passes if it has a row, unlike in Repair. Otherwise the highest id below
// 100 is used, or 1 when there is none: with rows 1 to 8 and 101, level 101 stays and level 9
// becomes 8.
void BehaviorScoreManager::CheckLevelAvailability() {
  const auto& set = Config<BehaviorLevelConfig>::Instance().GetDataSet();
  if (set.contains(_data.BehaviorLevel)) return;
  int highest = 1;
  bool found = false;
  for (const auto& [id, row] : set)
    if (id < 100) {
      highest = found ? std::max(highest, id) : id;
      found = true;
    }
  _data.BehaviorLevel = highest;
  RefreshLevelConfig();
  log::Error("Behaviour level not in its table; using the highest regular level [{}]", highest);
}

int BehaviorScoreManager::GetScore() const {
  int sum = 0;
  for (int p : _data.BehaviorPoints) sum += p;
  return sum;
}

int BehaviorScoreManager::GetScore(int type) const {
  return type >= 0 && type < static_cast<int>(_data.BehaviorPoints.size()) ? _data.BehaviorPoints[type] : 0;
}

bool BehaviorScoreManager::HasDegraded() const {
  return PrefsTool::GetKey(HasDegradedKey, 0) == 1;
}
void BehaviorScoreManager::SetHasDegradedState(int value) {
  PrefsTool::SetKey(HasDegradedKey, value);
}

// The stored flag counts only while the core switch is on. CanControlLevel and ApplyRealLevel read
// the flag directly, whatever the switch says.
bool BehaviorScoreManager::IsUsingTempLevel() const {
  return Switches().IsCoreAlgorithmTest && _tempLevelData.IsUsingTempLevel;
}

// `type` must be one of the behaviour types below Max, as it indexes the points unchecked. The
// level may rise before this returns, which clears the round counters and may clear the points, so
// callers must finish their own counting first.
void BehaviorScoreManager::AddScore(int type, int value) {
  EnsurePoints();
  const BehaviorLevelConfig* currentLevelConfig = Row();
  if (!currentLevelConfig) return;
  int cap = type < static_cast<int>(currentLevelConfig->scoreLimits.size()) ? currentLevelConfig->scoreLimits[type]
                                                                            : std::numeric_limits<int>::max();
  // The sum is cut at the cap: 48 points plus 5 under a cap of 50 give 50. Points carried over
  // from a lower level are also cut to the new level's cap here, when their type next scores.
  _data.BehaviorPoints[type] = std::min(cap, _data.BehaviorPoints[type] + value);
  CheckUpgrade();
}

void BehaviorScoreManager::CheckUpgrade() {
  const BehaviorLevelConfig* currentLevelConfig = Row();
  // A negative end score marks a level that cannot be left upwards, and reaching the score exactly
  // is enough. At most one level is gained per call, even if carried-over points already meet the
  // next end score.
  if (currentLevelConfig && currentLevelConfig->endScore >= 0 && GetScore() >= currentLevelConfig->endScore)
    ChangeLevel(+1);
}

void BehaviorScoreManager::ClearRoundCounters() {
  _data.ClearCountInLevelRound = 0;
  std::fill(_data.ComboCountInLevelRound.begin(), _data.ComboCountInLevelRound.end(), 0);
  std::fill(_data.StreakCountInLevelRound.begin(), _data.StreakCountInLevelRound.end(), 0);
  _data.PutInHolderCountInLevelRound = 0;
  _data.PutOutHolderCountInLevelRound = 0;
  _data.PutRotatedCountInLevelRound = 0;
}

// Reads the control flag and the backup, so ChangeLevel must call it before it ends the control.
void BehaviorScoreManager::ReportLevelChange(int newLevel, int delta) {
  auto send = Switches().IsCoreAlgorithmTest && IsUsingTempLevel() ? &AnalyticsCore::ControlChangeLevel
                                                                   : &AnalyticsCore::ChangeLevel;
  if (!_levelControlData.IsUnderLevelControl) {
    send(delta == 1 ? LevelChange::ChangeNum1 : LevelChange::ChangeNumMinus1);
    return;
  }
  // A rise in a control game counts from the level the player had before it.
  int n = newLevel - _levelControlData.Backup.BehaviorLevel;
  if (n == LevelChange::ChangeNum7)
    send(LevelChange::ChangeNum7);
  else
    for (int i = 0; i < n; ++i) send(LevelChange::ChangeNum1);
}

void BehaviorScoreManager::ChangeLevel(int delta) {
  ReportLevelChange(_data.BehaviorLevel + delta, delta);
  if (_levelControlData.IsUnderLevelControl) {
    // Rising during a control game keeps the higher level: the control ends here.
    _levelControlData.IsUnderLevelControl = false;
    _isLevelControlDataDirty = true;
  }
  _data.BehaviorLevel += delta;
  // Points survive only a rise with this switch on; a fall empties them in every case.
  if (!(delta >= 1 && Switches().IsAlgorithmTest190))
    std::fill(_data.BehaviorPoints.begin(), _data.BehaviorPoints.end(), 0);
  ClearRoundCounters();
  // After a rise in mid-game the current game counts as the first on the new level, and the next
  // start makes it 2.
  _data.GameInLevelTotally = 1;
  // Restarts the protection against falling, so CheckDegrade again waits for enough scoring games
  // on the new level.
  ResetNonZeroGameCountInLevel();
  RefreshLevelConfig();
  EventBus::Call(GameEventDef::BehaviorLevelUp);
}

void BehaviorScoreManager::OnBehaviorClear() {
  const BehaviorLevelConfig* currentLevelConfig = Row();
  if (!IsEnable() || !currentLevelConfig) return;
  // Counted before the points are added: if they raise the level, this clear is wiped with the
  // rest of the old level's counters instead of opening the new level's count.
  _data.ClearCountInLevelRound++;
  AddScore(BehaviorScoreDefine::Clear, currentLevelConfig->clear);
}

void BehaviorScoreManager::OnBehaviorCombo(int n) {
  const BehaviorLevelConfig* currentLevelConfig = Row();
  if (!IsEnable() || !currentLevelConfig || n < 1) return;
  EnsurePoints();
  // Slot 0 holds combos of 1 and the last slot gathers everything from 12 up, so a combo of 15
  // lands in slot 11. Values below 1 were turned away above because they would index before the
  // array.
  _data.ComboCountInLevelRound[std::min(n, COUNT_SLOTS) - 1]++;
  const auto& combo = currentLevelConfig->combo;
  // Combos longer than the table earn its last entry: with five entries, a combo of 7 takes the
  // fifth. An empty table still counts the combo but gives no points.
  if (!combo.empty()) AddScore(BehaviorScoreDefine::Combo, combo[std::min<std::size_t>(n, combo.size()) - 1]);
}

void BehaviorScoreManager::OnBehaviorStreak(int streak) {
  const BehaviorLevelConfig* currentLevelConfig = Row();
  // A streak begins at 2, so slot 0 of the streak counts is never raised here. The points added
  // are the same for any length.
  if (!IsEnable() || !currentLevelConfig || streak <= 1) return;
  EnsurePoints();
  _data.StreakCountInLevelRound[std::min(streak, COUNT_SLOTS) - 1]++;
  AddScore(BehaviorScoreDefine::Streak, currentLevelConfig->streak);
}

void BehaviorScoreManager::OnBehaviorPutInHolder() {
  const BehaviorLevelConfig* currentLevelConfig = Row();
  if (!IsEnable() || !currentLevelConfig) return;
  _data.PutInHolderCountInLevelRound++;
  AddScore(BehaviorScoreDefine::PutInHolder, currentLevelConfig->in_holder);
}

void BehaviorScoreManager::OnBehaviorPutOutHolder() {
  const BehaviorLevelConfig* currentLevelConfig = Row();
  if (!IsEnable() || !currentLevelConfig) return;
  _data.PutOutHolderCountInLevelRound++;
  AddScore(BehaviorScoreDefine::PutOutHolder, currentLevelConfig->out_holder);
}

void BehaviorScoreManager::OnBehaviorPutRotatedBlock() {
  const BehaviorLevelConfig* currentLevelConfig = Row();
  if (!IsEnable() || !currentLevelConfig) return;
  _data.PutRotatedCountInLevelRound++;
  AddScore(BehaviorScoreDefine::PutRotated, currentLevelConfig->put_rotated);
}

void BehaviorScoreManager::OnBehaviorGameEnd(int score) {
  if (!IsEnable() || !(Switches().IsDownAlgorithmNewUser || Switches().IsDownAlgorithmOldUser)) return;
  // A game that ended with no score does not use up the protection, but the check below still runs
  // after it.
  if (score != 0) AddNonZeroGameCountInLevel();
  CheckDegrade();
}

void BehaviorScoreManager::CheckDegrade() {
  // Because equality also returns, the sixth scoring game on a level is the first that can lower
  // it.
  if (GetNonZeroGameCountInLevel() <= DegradeProtectCD) return;
  // On the third level 480 points are below 500 and the level falls to 2, while exactly 500 keeps
  // it. The first level's threshold of -1 stops falls there.
  if (GetScore() < DegradeThreshold(_data.BehaviorLevel)) {
    SetHasDegradedState(1);
    ChangeLevel(-1);
  }
}

int BehaviorScoreManager::GetNonZeroGameCountInLevel() const {
  return PrefsTool::GetKey(NonZeroGameCountInLevelKey, 0);
}
void BehaviorScoreManager::AddNonZeroGameCountInLevel() {
  PrefsTool::SetKey(NonZeroGameCountInLevelKey, GetNonZeroGameCountInLevel() + 1);
}
void BehaviorScoreManager::ResetNonZeroGameCountInLevel() {
  PrefsTool::SetKey(NonZeroGameCountInLevelKey, 0);
}

void BehaviorScoreManager::UpdateTraditionalGameData(int score, int rounds) {
  _traditionalGameData.UpdateDataOnTraditionalGameEnd(Env::GetLivingDays(), score, rounds);
}

void BehaviorScoreManager::OnBehaviorStartGame() {
  if (!IsEnable()) return;
  EnsurePoints();
  // StartLevelControl sets this flag, so a control game that ended without a change of level
  // arrives here at the next start. The restore comes before CanControlLevel and the level rules,
  // since both read the level in the record.
  if (_levelControlData.IsUnderLevelControl) {
    // Only a record from an earlier version can be under control: undo it.
    BehaviorScoreData backup = _levelControlData.Backup;
    if (std::string fixed = Repair(backup); !fixed.empty()) log::Warn("Level-control backup repaired: {}", fixed);
    backup.BehaviorPoints.resize(BehaviorScoreDefine::Max, 0);
    _data = backup;
    EnsurePoints();
    RefreshLevelConfig();
    _levelControlData.IsUnderLevelControl = false;
    _levelControlData.LevelControlCD = DrawControlCd();
    _levelControlData.GameCountSinceLastLevelControl = 0;
    _isLevelControlDataDirty = true;
  }
  bool controlGame = false;
  if (CanControlLevel()) {
    _levelControlData.GameCountSinceLastLevelControl++;
    _isLevelControlDataDirty = true;
    // With a wait of 4 and the count reset by the last control game, the next three starts give
    // ordinary games and the fourth gives a control game.
    if (_levelControlData.GameCountSinceLastLevelControl >= _levelControlData.LevelControlCD) {
      StartLevelControl();
      controlGame = true;
    }
  }
  // Last game's temporary level has to go before the rules are evaluated, because they match on
  // the level in the record. After StartLevelControl this does nothing, so the control level is
  // not overwritten.
  if (Switches().IsCoreAlgorithmTest) ApplyRealLevel();
  int ruleId = 0, tempLevel = 0;
  // A control game is played at its own level: no temporary level replaces it.
  bool found = !controlGame && NeedToUseTempLevel(ruleId, tempLevel);
  // The matching rule's id is kept even when the core switch is off and its level is not applied.
  _levelRulesId = found ? ruleId : 0;
  if (found && Switches().IsCoreAlgorithmTest) ApplyTempLevel(tempLevel);
  _data.GameInLevelTotally++;
  if (HasDegraded()) {
    // ChangeLevel already emptied the points and counters at the fall, so this start only uses up
    // the flag.
    SetHasDegradedState(0);
  } else {
    std::fill(_data.BehaviorPoints.begin(), _data.BehaviorPoints.end(), 0);
    ClearRoundCounters();
  }
}

// Not a plain query: a match is added to the used list, so a second call passes over that rule.
// The list is emptied when no game has been booked today, which lets every rule apply again on a
// new day.
bool BehaviorScoreManager::NeedToUseTempLevel(int& ruleId, int& tempLevel) {
  const int today = Env::GetLivingDays();
  auto& history = _traditionalGameData;
  const int g = static_cast<int>(history.ScoresOfEachGameToday.size());
  if (g == 0) _tempLevelData.TodayUsedLevelRuleConfigs.clear();
  const int dailyBest = history.GetBestScoreToday(today);
  const int weeklyBest = history.GetBestScoreInLast7Days(today);
  // The compared value of game i, or nothing for a share of a zero score.
  auto value = [&](ConditionType type, int i) -> std::optional<double> {
    // A missing round count reads as 0. A score against a best of 0 becomes infinity, which no
    // finite threshold admits, so such a game breaks a run of last games and adds nothing to an
    // accumulated count.
    int score = history.ScoresOfEachGameToday[i];
    switch (type) {
      case ConditionType::RoundCount:
        return i < static_cast<int>(history.RoundCountOfEachGameToday.size()) ? history.RoundCountOfEachGameToday[i]
                                                                              : 0;
      case ConditionType::RatioOfScoreToDailyBestScore:
      case ConditionType::RatioOfScoreToWeeklyBestScore: {
        int best = type == ConditionType::RatioOfScoreToDailyBestScore ? dailyBest : weeklyBest;
        if (score == 0) return std::nullopt;
        if (best == 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(score) / best;
      }
      default: return std::nullopt;
    }
  };
  std::vector<const BehaviorLevelRuleConfig*> passed;
  for (const auto& rule : Config<BehaviorLevelRuleConfig>::Instance().GetDataList()) {
    const auto& used = _tempLevelData.TodayUsedLevelRuleConfigs;
    if (std::find(used.begin(), used.end(), rule.id) != used.end()) continue;
    if (rule.player_level != _data.BehaviorLevel || g < rule.conditions_playcount) continue;
    int n = rule.GetRequiredGameCountToday();
    // Also keeps the backward loop below from reaching a negative index.
    if (g < n) continue;
    ConditionType type = rule.GetConditionType();
    double threshold = rule.GetConditionValue();
    bool holds = false;
    if (rule.GetConditionGameCountType() == ConditionGameCountType::LastFewGames) {
      // Holds unless one of the last n games exceeds the threshold: with five games and n = 3,
      // indices 4, 3 and 2 are read. Games without a value do not break it, and a type not listed
      // here holds without looking at any game.
      holds = true;
      bool known = type == ConditionType::RoundCount || type == ConditionType::RatioOfScoreToDailyBestScore ||
                   type == ConditionType::RatioOfScoreToWeeklyBestScore;
      if (known && n >= 1)
        for (int i = g - 1; i >= g - n; --i) {
          auto v = value(type, i);
          if (v && *v > threshold) holds = false;
        }
    } else if (rule.GetConditionGameCountType() == ConditionGameCountType::Accumulated) {
      // Needs n games at or below the threshold anywhere in the day. With n = 2, a threshold of
      // 0.5 and a daily best of 4000, scores of 1800, 4000 and 1000 give 0.45, 1 and 0.25, so the
      // third game fulfils it.
      int count = 0;
      for (int i = 0; i < g && !holds; ++i) {
        auto v = value(type, i);
        if (v && *v <= threshold) ++count;
        holds = count >= n;
      }
    }
    if (holds) passed.push_back(&rule);
  }
  if (passed.empty()) {
    ruleId = 0;
    // Without a match the caller still receives a usable level, the current one.
    tempLevel = _data.BehaviorLevel;
    return false;
  }
  // The rule that the comparer orders first wins; between equals, min_element keeps the one
  // earlier in the list.
  const BehaviorLevelRuleConfig* best = *std::min_element(
      passed.begin(), passed.end(), [](auto* a, auto* b) { return BehaviorLevelRuleConfigComparer{}(*a, *b); });
  _tempLevelData.TodayUsedLevelRuleConfigs.push_back(best->id);
  ruleId = best->id;
  tempLevel = best->experience_level;
  return true;
}

void BehaviorScoreManager::ApplyTempLevel(int tempLevel) {
  _tempLevelData.IsUsingTempLevel = true;
  // Must be read before the level is overwritten below. A second call without ApplyRealLevel in
  // between would store the temporary level as the real one.
  _tempLevelData.RealLevel = _data.BehaviorLevel;
  _tempLevelData.TempLevel = tempLevel;
  _isTempLevelDataDirty = true;
  _data.BehaviorLevel = tempLevel;
  RefreshLevelConfig();
}

void BehaviorScoreManager::ApplyRealLevel() {
  if (!_tempLevelData.IsUsingTempLevel) return;
  _data.BehaviorLevel = _tempLevelData.RealLevel;
  RefreshLevelConfig();
  _tempLevelData.IsUsingTempLevel = false;
  _isTempLevelDataDirty = true;
}

// The next start raises the game count from 0 to 1. Temporary and control state are left alone, so
// if either is active, the next OnBehaviorStartGame can still replace the level set here.
void BehaviorScoreManager::ResetLevel(int level) {
  _data.BehaviorLevel = level;
  EnsurePoints();
  std::fill(_data.BehaviorPoints.begin(), _data.BehaviorPoints.end(), 0);
  ClearRoundCounters();
  _data.GameInLevelTotally = 0;
  RefreshLevelConfig();
}

}  // namespace tessgrid
