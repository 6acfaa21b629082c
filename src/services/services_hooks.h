// What the ads and platform services read of the rest of the game. Start-up fills these in as
// the managers that own the facts are made; a hook that is not set gives the answer noted.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "services/ads/game_ads_define.h"

namespace tessgrid {

struct ServicesHooks {
  std::function<bool()> isNewUser;              // the first run after install; unset true
  std::function<int()> livingDays;              // whole days since the install day; unset 0
  std::function<int()> daysSinceFirstLaunch;    // 1 on the install day; unset 1
  std::function<std::int64_t()> firstLaunchMs;  // Unix milliseconds; unset now
  std::function<int()> newGameCount;            // classic games started since install; unset 0
  std::function<bool()> tutorialCompleted;      // unset false
  std::function<ModuleType()> currentModule;    // the mode on screen, for the background ad; unset None
  std::function<std::string(const std::string&)> experimentText;  // an experiment's text value; unset ""
  std::function<bool()> isAdSpecialCountries;                     // unset false
  std::function<bool()> isShopLoadFreeRotateVideo;                // unset true
  std::function<bool()> isNewRewardInterCd;                       // unset false
  std::function<bool()> isAdLoadOrderTest;                        // unset false
  std::function<void(int kind, int increment)> reportStatistic;
  std::function<void()> openNoRewardAdDialog;
  std::function<void(const std::string& placementId)> rewardAdLoaded;  // a rewarded ad is ready
  std::function<void(const std::string& deepLink)> setDeepLink;
  std::function<bool()> homePageOpen;                       // unset false
  std::function<std::string(const std::string&)> term;      // a localised text; unset the key itself
  std::function<std::string()> userId;                      // the environment's user id; unset ""
  std::function<bool()> gameInfoLoaded;                     // the game information is loaded; unset true
  std::function<bool(int id)> pushRuleExists;               // a row of the push-rule table; unset false
  std::function<std::string(int index)> notificationParam;  // the value of placeholder {index}
  std::function<void()> onCloudReady;                       // the cloud platform can be used
  std::function<void(const std::string&)> onWexuCreated;    // the sign-in manager hears the id
  std::function<int()> allGameCount;                        // games played, all time; unset 0
  std::function<bool()> tutorialPlayingOrDue;               // unset false

  static ServicesHooks& Get();

  bool IsNewUser() const { return isNewUser ? isNewUser() : true; }
  int LivingDays() const { return livingDays ? livingDays() : 0; }
  int DaysSinceFirstLaunch() const { return daysSinceFirstLaunch ? daysSinceFirstLaunch() : 1; }
  std::int64_t FirstLaunchMs() const;
  int NewGameCount() const { return newGameCount ? newGameCount() : 0; }
  bool TutorialCompleted() const { return tutorialCompleted && tutorialCompleted(); }
  ModuleType CurrentModule() const { return currentModule ? currentModule() : ModuleType::None; }
  std::string ExperimentText(const std::string& name) const { return experimentText ? experimentText(name) : ""; }
  bool IsAdSpecialCountries() const { return isAdSpecialCountries && isAdSpecialCountries(); }
  bool IsShopLoadFreeRotateVideo() const { return isShopLoadFreeRotateVideo ? isShopLoadFreeRotateVideo() : true; }
  bool IsNewRewardInterCd() const { return isNewRewardInterCd && isNewRewardInterCd(); }
  bool IsAdLoadOrderTest() const { return isAdLoadOrderTest && isAdLoadOrderTest(); }
  void ReportStatistic(int kind, int increment) const {
    if (reportStatistic) reportStatistic(kind, increment);
  }
  bool HomePageOpen() const { return homePageOpen && homePageOpen(); }
  std::string Term(const std::string& key) const;
};

}  // namespace tessgrid
