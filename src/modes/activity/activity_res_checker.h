// Makes sure the resource pack of one activity is on the device: shipped with the game, found
// complete in its download folder, or fetched, unpacked and verified, with a new try every ten
// minutes after a failure.
#pragma once
#include <cstdint>
#include <string>

#include "modes/activity/activity_define.h"

namespace tessgrid {

class ActivityResChecker {
 public:
  static constexpr double RetrySeconds = 600;

  explicit ActivityResChecker(ActivitySwitch activitySwitch);

  void Begin();
  // Whether the pack is complete; registers its dependencies and terms when it is.
  static bool IsResFull(ActivitySwitch& activitySwitch);
  void OnZipDownloaded(bool success);
  void SetSuccess();
  void SetFail(EResErrorCode code);

  double NextTryTime = 0;
  bool Complete = false;
  bool Loading = false;
  EResErrorCode Error = EResErrorCode::None;
  ActivitySwitch Switch;
  const std::string& TypeText() const { return _typeEnum; }

 private:
  std::string _typeEnum;
  std::string _zipFilePath;
  std::int64_t _beginTime = 0;
};

// The analytics kind of an activity type: "activity", "jigsaw_challenge", or empty.
std::string ActivityTypeText(int type);

}  // namespace tessgrid
