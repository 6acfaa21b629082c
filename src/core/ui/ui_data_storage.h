// The pacing of the mode push popups, saved as "uiData.bat" in the data folder.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include <sigc++/signal.h>

#include "engine/archive.h"
#include "engine/hook.h"

namespace tessgrid {

namespace UIDefine {
inline constexpr std::string_view SaveFileName = "uiData.bat";
inline constexpr std::int64_t PushCD = 1200;  // seconds between two push dialogs
inline constexpr int MaxContinuousClosePushCount = 2;
inline constexpr int IQPushDayLimitSinceUnlock = 3;
inline constexpr int PuzzlePushDayLimitSinceUnlock = 3;
// Saved stores spell these keys this way.
inline constexpr std::string_view FirstShowPushTimeKey = "FirstShowPushTimeKey";
inline constexpr std::string_view DCPushShoedDateKey = "DCPushShoedDateKey";
inline constexpr std::string_view IQPushShoedDateKey = "IQPushShoedDateKey";
inline constexpr std::string_view JigsawPushShoedDateKey = "JigsawPushShoedDateKey";
inline constexpr std::string_view PuzzlePushShoedDateKey = "PuzzlePushShoedDateKey";
inline constexpr std::string_view PuzzleUnlockDateKey = "PuzzleUnlockDateKey";
inline constexpr std::string_view PuzzleLastPlayDateKey = "PuzzleLastPlayDateKey";
inline constexpr std::string_view JigsawLastPlayDateKey = "JigsawLastPlayDateKey";
inline constexpr std::string_view IQUnlockDateKey = "IQUnlockDateKey";
inline constexpr std::string_view IQLastPlayDateKey = "IQLastPlayDateKey";
inline constexpr std::string_view PuzzleUnlockedBefore182Key = "PuzzleUnlockedBefore182Key";
inline constexpr std::string_view IQUnlockedBefore182Key = "IQUnlockedBefore182Key";
}  // namespace UIDefine

struct UIDataStorage {
  std::int64_t LastPushShowedTime = -UIDefine::PushCD;
  bool IsPushAvailable = true;
  std::int32_t ContinuousClosePushCount = 0;

  void Fields(Archive& a) {
    a("LastPushShowedTime", LastPushShowedTime)("IsPushAvailable", IsPushAvailable)("ContinuousClosePushCount",
                                                                                    ContinuousClosePushCount);
  }
};

// What the push dialogs tell the screen manager. Each dialog class raises these; the manager
// listens from its first frame on.
struct PushDialogActions {
  static inline sigc::signal<void()> ShowPushAction;          // a push dialog was shown
  static inline sigc::signal<void()> ClosePushAction;         // it was dismissed
  static inline sigc::signal<void()> PlayGameFromPushAction;  // its mode was started from it
  // Raised by the manager once pushes stop for good, with the days since the first push.
  static inline sigc::signal<void(int)> PushesClosedForGood;
};

// What the advertised modes tell about themselves; a mode that has not said anything is not
// advertised. Each mode's manager sets its own when it is created.
struct PushModeQueries {
  static inline Hook<int()> UnCompletePuzzleCount{"PushModeQueries.UnCompletePuzzleCount"};
  static inline Hook<int()> JigsawPlayableCount{"PushModeQueries.JigsawPlayableCount"};
  static inline Hook<bool()> DcPlayedToday{"PushModeQueries.DcPlayedToday"};
};

// Whole local calendar days since the moment recorded under a preference key (whole seconds);
// -1 when it was never recorded.
int DaysSinceLastRecord(std::string_view key);

}  // namespace tessgrid
