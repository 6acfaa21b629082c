// What the ads and platform services read of the rest of the game. Start-up fills these in as
// the managers that own the facts are made; a hook that is not set gives the answer noted.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/hook.h"
#include "services/ads/game_ads_define.h"

namespace tessgrid {

struct ServicesHooks {
  Hook<bool()> isNewUser{"ServicesHooks.isNewUser"};                       // the first run after install; unset true
  Hook<int()> livingDays{"ServicesHooks.livingDays"};                      // whole days since the install day; unset 0
  Hook<int()> daysSinceFirstLaunch{"ServicesHooks.daysSinceFirstLaunch"};  // 1 on the install day; unset 1
  Hook<std::int64_t()> firstLaunchMs{"ServicesHooks.firstLaunchMs"};       // Unix milliseconds; unset now
  Hook<bool()> tutorialCompleted{"ServicesHooks.tutorialCompleted"};       // unset false
  Hook<ModuleType()> currentModule{
      "ServicesHooks.currentModule"};  // the mode on screen, for the background ad; unset None
  Hook<std::string(const std::string&)> experimentText{
      "ServicesHooks.experimentText"};                                      // an experiment's text value; unset ""
  Hook<bool()> isAdSpecialCountries{"ServicesHooks.isAdSpecialCountries"};  // unset false
  Hook<bool()> isShopLoadFreeRotateVideo{"ServicesHooks.isShopLoadFreeRotateVideo"};  // unset true
  Hook<bool()> isNewRewardInterCd{"ServicesHooks.isNewRewardInterCd"};                // unset false
  Hook<bool()> isAdLoadOrderTest{"ServicesHooks.isAdLoadOrderTest"};                  // unset false
  Hook<void(int kind, int increment)> reportStatistic{"ServicesHooks.reportStatistic"};
  Hook<void(const std::string& placementId)> rewardAdLoaded{"ServicesHooks.rewardAdLoaded"};  // a rewarded ad is ready
  Hook<std::string()> userId{"ServicesHooks.userId"};                           // the environment's user id; unset ""
  Hook<void()> onCloudReady{"ServicesHooks.onCloudReady"};                      // the cloud platform can be used
  Hook<void(const std::string&)> onWexuCreated{"ServicesHooks.onWexuCreated"};  // the sign-in manager hears the id
  Hook<bool()> tutorialPlayingOrDue{"ServicesHooks.tutorialPlayingOrDue"};      // unset false

  static ServicesHooks& Get();

  bool IsNewUser() const { return isNewUser ? isNewUser() : true; }
  int LivingDays() const { return livingDays ? livingDays() : 0; }
  int DaysSinceFirstLaunch() const { return daysSinceFirstLaunch ? daysSinceFirstLaunch() : 1; }
  std::int64_t FirstLaunchMs() const;
  // Classic games started since install.
  int NewGameCount() const;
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
  bool HomePageOpen() const;
  std::string Term(const std::string& key) const;
};

}  // namespace tessgrid
