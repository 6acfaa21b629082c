// The mode push popups: at most one advert for another mode, no more often than every twenty
// minutes, and none after the player dismissed two in a row without playing.
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/util/prefs_tool.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"
#include "experiments/game_ab_test.h"

namespace tessgrid {
namespace {

std::filesystem::path SavePath() {
  return Context::Get().dataDir / std::string(UIDefine::SaveFileName);
}

// A key without a record counts as not today, since its -1 differs from 0, so a mode not yet
// played or a push not yet shown passes.
bool NotToday(std::string_view key) {
  return DaysSinceLastRecord(key) != 0;
}

// More than two days since the unlock, or unlocked before the game began counting.
bool UnlockedLongEnough(std::string_view before182Key, std::string_view unlockDateKey, int dayLimit) {
  // With a dayLimit of 3, an unlock 3 days ago passes (3 > 2) and one 2 days ago does not. Without
  // an unlock record the -1 fails, and the flag alone can let it pass.
  return PrefsTool::GetKey(before182Key, 0) == 1 || DaysSinceLastRecord(unlockDateKey) > dayLimit - 1;
}

// An unset query is not called. The callers here fall back to 0, which skips the mode.
template <class F>
auto Ask(const F& query, decltype(query()) fallback) {
  return query ? query() : fallback;
}

}  // namespace

int DaysSinceLastRecord(std::string_view key) {
  // Keeps "no record" apart from 0, which means today.
  if (!PrefsTool::HaveKey(key)) return -1;
  int seconds = PrefsTool::GetKey(key, 0);
  return DateExtension::CalendarDaysBetween(DateExtension::ConvertToDateTimeSeconds(seconds), DateExtension::Now());
}

bool UIManager::ShowPushPopups(int source) {
  if (!GameABTest::IsModePushTest() || _storage.ContinuousClosePushCount > 1) return false;
  std::int64_t now = DateExtension::TimestampSecond();
  if (now - _storage.LastPushShowedTime < UIDefine::PushCD) return false;

  // The first mode that qualifies wins: puzzle, jigsaw, IQ, then daily challenge.
  std::optional<UIType> push;
  if (NotToday(UIDefine::PuzzlePushShoedDateKey) &&
      UnlockedLongEnough(UIDefine::PuzzleUnlockedBefore182Key, UIDefine::PuzzleUnlockDateKey,
                         UIDefine::PuzzlePushDayLimitSinceUnlock) &&
      NotToday(UIDefine::PuzzleLastPlayDateKey) && Ask(PushModeQueries::UnCompletePuzzleCount, 0) > 0)
    push = UIType::Puzzle_Push;
  else if (NotToday(UIDefine::JigsawPushShoedDateKey) && NotToday(UIDefine::JigsawLastPlayDateKey) &&
           Ask(PushModeQueries::JigsawPlayableCount, 0) > 0)
    push = UIType::JigsawPush;
  else if (NotToday(UIDefine::IQPushShoedDateKey) &&
           UnlockedLongEnough(UIDefine::IQUnlockedBefore182Key, UIDefine::IQUnlockDateKey,
                              UIDefine::IQPushDayLimitSinceUnlock) &&
           NotToday(UIDefine::IQLastPlayDateKey))
    push = UIType::IQPush;
  else if (NotToday(UIDefine::DCPushShoedDateKey) && PushModeQueries::DcPlayedToday &&
           !PushModeQueries::DcPlayedToday())
    push = UIType::DCPush;
  if (!push) return false;

  // `source` travels as the dialog's std::any argument, holding an int, and not as Show's
  // UISourceType parameter.
  Show(*push, source);
  // Set when a push was chosen, so a call that finds none does not restart the wait.
  _storage.LastPushShowedTime = now;
  return true;
}

void UIManager::RecordFirstShowPushTime() {
  // Later calls keep the first time, from which the days are counted below.
  if (!PrefsTool::HaveKey(UIDefine::FirstShowPushTimeKey))
    PrefsTool::SetKey(UIDefine::FirstShowPushTimeKey, static_cast<int>(DateExtension::TimestampSecond()));
}

void UIManager::IncreaseContinuousClosePushCount() {
  // Once the limit has cleared this flag, further closes neither count nor report again.
  if (!_storage.IsPushAvailable) return;
  _storage.ContinuousClosePushCount++;
  if (_storage.ContinuousClosePushCount >= UIDefine::MaxContinuousClosePushCount) {
    _storage.IsPushAvailable = false;
    PushDialogActions::PushesClosedForGood(DaysSinceLastRecord(UIDefine::FirstShowPushTimeKey));
  }
}

void UIManager::LoadData() {
  _storage = UIDataStorage{};
  // Read into a separate record, so a failed load leaves the defaults in place.
  UIDataStorage loaded;
  if (files::LoadRecord(SavePath(), loaded) == files::LoadResult::Loaded) _storage = loaded;
}

void UIManager::SaveData() {
  if (!files::SaveRecord(SavePath(), _storage)) log::Warn("could not save {}", UIDefine::SaveFileName);
}

}  // namespace tessgrid
