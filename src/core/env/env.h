// Facts about this installation and this player, kept in the preferences store: the first
// launch, play days and streaks of days, the age of the installation, a local user id and
// one-shot flags. Init runs once, first thing at start-up.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tessgrid {

class Env {
 public:
  static void Init();
  // Counts a new play day when the Julian day (which turns at local noon) has changed.
  static void UpdatePlayDayCount();

  static bool IsNewUser() { return isNewUser_; }
  static inline bool Draging = false;  // a piece is being dragged

  static std::string FirstLaunchVersion();
  static void SetFirstLaunchVersion(std::string_view version);
  static int FirstLaunchDateInSecond();
  static void SetFirstLaunchDateInSecond(int seconds);
  static int LastLaunchDateInSecond() { return lastLaunchDateInSecond_; }

  static int PlayDayCount();
  static void SetPlayDayCount(int count);
  static int ContinuousDays();
  static const std::string& UserId();

  static int GetLivingDays();
  static int DaysSinceFirstLaunch() { return GetLivingDays() + 1; }
  static int DaysSinceLastLaunch();
  static std::int64_t HoursSinceFirstLaunch();
  static std::int64_t SecondsSinceFirstLaunch();
  static bool VersionIsLater1_03();

  static bool Flag(std::string_view key);
  static void Mark(std::string_view key);

  static std::string TopScore();
  static void SetTopScore(std::string_view score);
  static int RateUsRequestCount();
  static void SetRateUsRequestCount(int count);
  static std::string DcGameId();
  static void SetDcGameId(std::string_view id);
  static std::string IsFirstInspireInitEnd();
  static void SetIsFirstInspireInitEnd(std::string_view value);

  // The board supplies the best score of the current mode once it exists.
  static inline std::function<int()> bestScoreSource;
  static int GetBestScore() { return bestScoreSource ? bestScoreSource() : 0; }

  // Forgets the caches, as a new process would.
  static void ResetForTests();

 private:
  static inline bool isNewUser_ = true;
  static inline int lastLaunchDateInSecond_ = -1;
  static inline int playDayCount_ = INT32_MAX;  // not loaded yet
  static inline std::string userId_;
};

}  // namespace tessgrid
