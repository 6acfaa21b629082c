/*
 * Keeps the rotate items' counters within their limits and mirrors the count in a preferences key
 * whenever it changes. Fields handles the saved record, SyncCount settles record against mirror
 * after loading, and Cost and Add announce changes by signal.
 */
#include "progression/rotate_data.h"

#include <algorithm>

#include "core/util/prefs_tool.h"
#include "data/game_snapshot.h"

namespace tessgrid {

void RotateData::Fields(Archive& a) {
  a("starCount", InRange(starCount, 0, MAX_COUNT))("isFree", isFree)("count", InRange(count, 0, MAX_COUNT))(
      "totalUsed", InRange(totalUsed, 0, MAX_COUNT))("nextAdTimeStamp", nextAdTimeStamp)(
      "lastGiftReceiveTimeStamp", lastGiftReceiveTimeStamp)("hasShownTutorial", hasShownTutorial)(
      "nextFreeRewardTimeStamp", nextFreeRewardTimeStamp)("freeRewardOpenCount", freeRewardOpenCount);
}

void RotateData::SyncCount() {
  // A missing key reads as -1, which loses to any valid count and so gets written. A record of 5
  // with a backup of 7 becomes 7.
  int backup = std::min(PrefsTool::GetKey(ROTATE_COUNT_SYNC, -1), MAX_COUNT);
  if (backup > count)
    count = backup;
  else if (backup < count)
    SaveBackupRotateCount();
}

void RotateData::SaveBackupRotateCount() const {
  PrefsTool::SetKey(ROTATE_COUNT_SYNC, count);
}

bool RotateData::Cost(int cost) {
  if (isFree) return true;
  if (count < cost) return false;
  count = std::max(0, count - cost);
  totalUsed += cost;
  BroadcastMsg(RotateSourceType::UseRotate, -cost);
  SaveBackupRotateCount();
  return true;
}

void RotateData::Add(RotateSourceType type, int amount, bool updateUi) {
  // Summed in 64 bits so that a large amount cannot overflow before the clamp.
  count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} + amount, 0, MAX_COUNT));
  SaveBackupRotateCount();
  if (updateUi) BroadcastMsg(type, amount);
}

}  // namespace tessgrid
