// The one ad service of the game: it starts the ad half, loads the placements in their order,
// shows the banner, the interstitials of each mode under their rules and cool-downs, the
// interstitial on a return from the background, and rewarded videos for any feature.
//
// Callers' callbacks outlive the screens that asked: a screen passes callbacks that check a
// weak handle before touching itself. Every answer arrives on a later frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sigc++/signal.h>

#include "engine/task.h"
#include "services/ads/ad_control_config.h"
#include "services/ads/game_ads_define.h"

namespace tessgrid {

class GameAdManager {
 public:
  using Outcome = std::function<void(const std::string&)>;
  using Validity = std::function<void(bool)>;

  static constexpr const char* LastInterAdModuleKey = "LastInterAdModuleKey";
  static constexpr const char* AdsProtectKey = "ads_protect";
  static constexpr int INTER_SHOW = 272, InterTimesInFirstSevenDay = 773;  // statistics kinds
  static constexpr double PRE_AD_SECONDS = 1.0;

  static GameAdManager& Create();
  static GameAdManager* Instance() { return instance_.get(); }
  static void Destroy();
  // Raised once, after the banner height is known; the banner backgrounds follow it.
  static inline sigc::signal<void()> OnBannerHeightUpdate;

  void Init();
  void InitAfterAbTest();
  void GameAdInit();
  Task LoadAds();
  Task LoadAdsAfterTutorial();
  // The start-up flow: waits for the ad half, then loads unless this is the first run.
  Task StartupLoad();
  bool Initialized() const { return _initialized; }
  bool AdProtect() const { return _adProtect; }

  // Interstitials of each mode: the should-show position, the show position and the timing
  // position of the analytics catalogue.
  void ShowTraditionInterAd(const std::string& shouldShow, const std::string& show, const std::string& timing);
  void ShowDcInterAd(const std::string& shouldShow, const std::string& show, const std::string& timing);
  void ShowIqInterAd(const std::string& shouldShow, const std::string& show, const std::string& timing);
  void ShowJigsawInterAd(const std::string& shouldShow, const std::string& show, const std::string& timing);
  void ShowPuzzleInterAd(const std::string& shouldShow, const std::string& show, const std::string& timing);
  void ShowJigsawChallengeInterAd(const std::string& shouldShow, const std::string& show, const std::string& timing);
  void ShowCollectionInterAd(const std::string& shouldShow, const std::string& show, const std::string& timing);
  void ShowBackgroundInterAd(const std::string& shouldShow, const std::string& show, const std::string& timing);

  bool AdAllowed() const { return !_adProtect; }
  ModuleType GetLastInterAdModule() const;
  void SetLastInterAdModule(ModuleType type);
  bool IsTraditionInterAdTimeAllowed() const;
  bool IsDcInterAdTimeAllowed() const;
  bool IsIqInterAdTimeAllowed() const;
  bool IsJigsawInterAdTimeAllowed() const;
  bool IsPuzzleInterAdTimeAllowed() const;
  bool IsJigsawChallengeAdTimeAllowed() const;
  bool IsCollectionAdTimeAllowed() const;
  bool IsChallengeAdTimeAllowed() const;
  bool IsLastInterAdTimeAllowed(ModuleType last) const;
  bool IsGlobalAdTimeAllowed() const { return true; }
  void UpdateAdInterval(ModuleType type);
  ModuleType GetCurrentModule() const;

  // A rewarded video. `isValid` says whether one will play; then at most one of `success` and
  // `fail` runs, with the placement id. A request made while another is pending replaces its
  // handlers: the video on its way pays the latest asker, once.
  void ShowRewardAd(const std::string& adShowId, bool isShopRewardAd, const std::string& shouldShowPosition,
                    const std::string& showPosition, Validity isValid, Outcome success, Outcome fail);
  void IsRewardAdValid(const std::string& placementId, const std::string& positionId, Validity callback);
  static std::string CreateAdShowId();
  void LoadRewardAds() { LoadRewardAds(GameAdsDefine::PlacementId::RotateVideo); }
  void LoadRewardAds(const std::string& placementId);
  void LoadRotateRewardAds() { LoadRewardAds(GameAdsDefine::PlacementId::RotateVideo); }
  void UpdateRewardInterCD();
  bool IsRewardAdTimeAllowed() const;

  void CheckBannerAd();
  void ShowBannerAd();
  void CloseBannerAd();
  void ShowBannerFromHomepage();
  void HideBannerFromHomepage();
  int GetBannerOffsetPx() const;
  int GetBannerInteractiveHeight() const;
  int GetBannerTopPx() const;
  float GetBannerHeight() const { return _bannerHeightPixel; }

  static int Dpi();
  static int ConvertDpToScreenPixel(float dp);
  static int ConvertDeviceToScreenPx(float dp) { return ConvertDpToScreenPixel(dp); }
  static float ConvertScreenPixelsToDp(float px);
  static float ConvertScreenPxToDevice(float px) { return ConvertScreenPixelsToDp(px); }
  static int ConvertPtToScreenPixel(float pt);
  static int ConvertScreenPixelToPt(float px);

  void OnApplicationPause(bool paused);
  void CheckSecondDayAdFromResume();
  void ToForeground();
  void OnHourChanged();
  void OnNewGameEnd();
  void SetAdProtect(bool flag);
  void ResetLastGlobalInterTime() { _lastGlobalInterTime = -100; }

  // Answers of the ad half, through the listeners.
  void OnInterAdClose();
  void OnRewardAdSuccess(const std::string& placementId);
  void OnRewardAdFailed(const std::string& placementId);
  void OnRewardAdLoaded(const std::string& placementId);
  void OnAdShowError(const std::string& placementId);

 private:
  GameAdManager() = default;
  AdRuleFacts Facts() const;
  void InitAdsdk();
  void LoadBanner();
  void LoadInterstitial();
  void ShowModeInterAd(ModuleType type, bool cooledDown, const std::string& shouldShow, const std::string& show,
                       const std::string& timing);
  void InnerShowInterAd(const std::string& placementId, const std::string& shouldShow, const std::string& show,
                        const std::string& timing, ModuleType type);
  void ShowRewardInter(Validity isValid);
  void OnOriginalInterClosed();
  void FinishReward(bool success, const std::string& placementId);
  bool Passed(double stamp, int interval) const;
  static double Now();

  AdControlConfig _adControlConfig;
  bool _initialized = false;
  bool _adProtect = true;
  double _lastInterAdTime = -100, _lastDcInterAdTime = -100, _lastIqInterAdTime = -100, _lastJigsawInterAdTime = -100,
         _lastPuzzleInterAdTime = -100, _lastChallengeInterAdTime = -100, _lastJigsawChallengeInterAdTime = -100,
         _lastCollectionInterAdTime = -100, _lastRewardInterAdTime = -100, _lastGlobalInterTime = -100;
  Outcome _rewardSuccessAction, _rewardFailAction;
  bool _beginLoadBannerAd = false, _beginLoadInterstitial = false, _beginLoadRotateRewardAd = false,
       _beginLoadOtherRewardAd = false;
  float _bannerHeightPixel = 0;
  // Unix seconds (UTC) of the last pause; the earliest date until there is one.
  std::int64_t _pauseTimePoint = EARLIEST_SECONDS;
  bool _isLastAdRewardInter = false, _isPlayingInter = false, _isPlayingRewardInter = false;
  bool _isHomepageShowing = false;
  bool _setAdImpression = true;
  double _loadRewardAdsWaitSeconds = 15, _loadInterAdsWaitSeconds = 5;
  // The placement whose card is on screen.
  std::string _adOnScreen;
  TaskGroup _tasks;

  // 0001-01-01 00:00 UTC in Unix seconds: kept in seconds, since nanoseconds overflow there.
  static constexpr std::int64_t EARLIEST_SECONDS = -62135596800;
  static inline std::unique_ptr<GameAdManager> instance_;
};

// The short overlay shown for a second before every ad. A request while it shows is dropped.
class PreAdLoadDialog {
 public:
  static void Show(std::function<void()> action);
  static bool IsShowing() { return showing_; }
  static void Reset();

 private:
  static Task Countdown();
  static inline bool showing_ = false;
  static inline std::function<void()> _pendingAction;
  static inline TaskGroup tasks_;
};

// Where the banner's top edge may reach on the showing screen.
class AdBannerPlaceholder {
 public:
  // The screen that holds the placeholder gives its top in screen pixels; empty removes it.
  static void Register(std::function<float()> topOnScreen) { instance_ = std::move(topOnScreen); }
  static float GetTopOnScreen() { return instance_ ? instance_() : 0; }

 private:
  static inline std::function<float()> instance_;
};

}  // namespace tessgrid
