#include "progression/rotate_data.h"

#include <algorithm>

#include "core/util/prefs_tool.h"

namespace tessgrid {

void RotateData::Fields(Archive& a) {
  a("starCount", starCount)("isFree", isFree)("count", count)("totalUsed", totalUsed)(
      "nextAdTimeStamp", nextAdTimeStamp)("lastGiftReceiveTimeStamp", lastGiftReceiveTimeStamp)(
      "hasShownTutorial", hasShownTutorial)("nextFreeRewardTimeStamp", nextFreeRewardTimeStamp)("freeRewardOpenCount",
                                                                                                freeRewardOpenCount);
}

void RotateData::SyncCount() {
  int backup = PrefsTool::GetKey(ROTATE_COUNT_SYNC, -1);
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
  count += amount;
  SaveBackupRotateCount();
  if (updateUi) BroadcastMsg(type, amount);
}

}  // namespace tessgrid
