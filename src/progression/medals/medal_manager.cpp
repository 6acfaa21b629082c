/*
 * Turns stored medal experience into a level and a medal, and tells listeners when they change.
 * Create reads the experience from the game record and Init derives the rest; AddScore changes it,
 * writes it back, runs Init again and then emits. Level and Medal are only cached results, so a
 * change to the experience must be followed by Init. Instance is null before Create and after
 * Destroy.
 */
#include "progression/medals/medal_manager.h"

#include <algorithm>
#include <climits>

#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/log.h"

namespace tessgrid {

namespace {
std::unique_ptr<MedalManager>& Slot() {
  static std::unique_ptr<MedalManager> instance;
  return instance;
}
}  // namespace

// Calling it again replaces the manager: references to the old one dangle, and listeners must
// connect again, since the signals are its members.
MedalManager& MedalManager::Create() {
  Slot() = std::make_unique<MedalManager>();
  GameInfo::ReadEmbedded(&GameInfo::medalData, Slot()->_data);
  Slot()->Init();
  return *Slot();
}

MedalManager* MedalManager::Instance() {
  return Slot().get();
}

void MedalManager::Destroy() {
  Slot().reset();
}

void MedalManager::Init() {
  Level = GetLevelFromExp(_data.Exp);
  Medal = GetMedalFromLevel(Level);
}

void MedalManager::AddScore(int delta) {
  // Kept before Init overwrites them. The signals go out last, so a listener that reads the
  // manager sees the new state, already passed to the record.
  int oldExp = _data.Exp, oldLevel = Level, oldMedal = Medal;
  // Experience is earned from points and stops where scores stop, however large a saved value.
  _data.Exp = tessgrid::AddScore(_data.Exp, delta);
  GameInfo::WriteEmbedded(&GameInfo::medalData, _data);
  Init();
  // This tests the delta, not the outcome, so at the upper limit it can emit two equal values. The
  // level signal fires once even when several levels are gained.
  if (delta != 0) OnExpUpdate.emit(static_cast<float>(oldExp), static_cast<float>(_data.Exp));
  if (Level != oldLevel) OnLevelUpdate.emit(oldLevel, Level);
  if (Medal != oldMedal) OnMedalUpdate.emit(oldMedal, Medal);
}

// Integer division drops the started level: 9999 gives 10 + 6499 / 1000 = 16. At exactly 3500 the
// table counts ten entries, so both formulas agree on level 10.
int MedalManager::GetLevelFromExp(int exp) {
  if (exp > MedalDefine::FastIndexFromLevelExp30)
    return MedalDefine::FastIndexLevel30 +
           (exp - MedalDefine::FastIndexFromLevelExp30) / MedalDefine::FastIndexLevel30Interval;
  if (exp > MedalDefine::FastIndexFromLevelExp10)
    return MedalDefine::FastIndexLevel10 +
           (exp - MedalDefine::FastIndexFromLevelExp10) / MedalDefine::FastIndexLevel10Interval;
  const auto& table = MedalDefine::FastIndexFromLevelExp;
  int n = static_cast<int>(std::count_if(table.begin(), table.end(), [exp](int min) { return min <= exp; }));
  // Negative experience matches no entry and still gives level 1.
  return std::max(1, n);
}

// The inverse of GetLevelFromExp: level 12 starts at 3500 + 2 * 1000 = 5500. Levels below 1 count
// as level 1.
int MedalManager::GetLevelMinExp(int level) {
  if (level < MedalDefine::FastIndexLevel10)
    return MedalDefine::FastIndexFromLevelExp[static_cast<std::size_t>(std::clamp(level, 1, 9) - 1)];
  if (level < MedalDefine::FastIndexLevel30)
    return MedalDefine::FastIndexFromLevelExp10 +
           (level - MedalDefine::FastIndexLevel10) * MedalDefine::FastIndexLevel10Interval;
  return MedalDefine::FastIndexFromLevelExp30 +
         (level - MedalDefine::FastIndexLevel30) * MedalDefine::FastIndexLevel30Interval;
}

int MedalManager::GetMedalMinLevel(int medal) {
  // Past the highest medal there is no next one: its minimum level stays out of reach.
  if (medal < 0) return MedalDefine::medalFromLevelConfig.front();
  if (medal > MedalDefine::NumberOfMedals) return INT_MAX;
  return MedalDefine::medalFromLevelConfig[static_cast<std::size_t>(medal)];
}

// The last match wins, which relies on the minimum levels rising: level 25 passes 1, 5, 10 and 20
// and gets medal 3.
int MedalManager::GetMedalFromLevel(int level) {
  int medal = 0;
  for (int m = 0; m <= MedalDefine::NumberOfMedals; ++m)
    if (MedalDefine::medalFromLevelConfig[static_cast<std::size_t>(m)] <= level) medal = m;
  return medal;
}

void MedalManager::InvokeTestCase() const {
  log::Info("Medal - StarFrom: {0} / {1} / {2}", GetExp(), Level, Medal);
  // Values on and beside the thresholds: 83499 logs level 59 and medal 4, 83500 level 60 and medal
  // 5.
  constexpr int SAMPLES[] = {0,     99,    100,   3499,  3500,  4499,  4500,  9999,  13500,  16500,
                             23499, 23500, 23501, 25500, 45500, 60000, 83499, 83500, 100000, -5};
  for (int exp : SAMPLES) {
    const int level = GetLevelFromExp(exp);
    log::Info("Medal - Test: {0} / {1} / {2} => {3}", exp, level, GetMedalFromLevel(level), GetLevelMinExp(level));
  }
}

}  // namespace tessgrid
