/*
 * Decides when the banner, interstitials and rewarded videos are loaded and shown, and brings
 * their outcomes back to the game. Init starts the ad service, whose success callback runs
 * GameAdInit; that sets the listeners and releases the loading tasks waiting on _initialized. A
 * full-screen ad passes a readiness check and the short PreAdLoadDialog countdown before it is
 * shown, and its listener later reports the close or error. _adOnScreen names the placement being
 * shown, so that a failed show can be told from a failed load. Interstitials are held back by the
 * ad rules and by one time stamp per game mode, and a rewarded request keeps its handlers here
 * until FinishReward.
 */
#include "services/ads/game_ad_manager.h"

#include <algorithm>
#include <cmath>

#include "analytics/ad_analyze.h"
#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "core/ui/ui_manager.h"
#include "engine/context.h"
#include "engine/log.h"
#include "platform/platform_tools.h"
#include "platform/service_settings.h"
#include "services/ads/pelora_ad.h"
#include "services/services_hooks.h"
#include "services/wexu_manager.h"

namespace tessgrid {

using Placement = GameAdsDefine::PlacementId;

namespace {

constexpr int BANNER_SIZE = 60;

// The interstitial's listener: its close and its failure while showing reach the manager.
class AdGroupSetNotify : public IADListener {
 public:
  explicit AdGroupSetNotify(std::string placement) : _placement(std::move(placement)) {}
  void OnADClose(const std::string&) override {
    // The manager is looked up at each call because a notice can arrive after Destroy.
    if (auto* m = GameAdManager::Instance()) m->OnInterAdClose();
  }
  void OnError(const std::string& network, const AdError& error) override {
    log::Info("interstitial error from {}: {} {}", network, error.Code, error.Msg);
    // Load failures arrive here too; OnAdShowError sorts them out by _adOnScreen.
    if (auto* m = GameAdManager::Instance()) m->OnAdShowError(_placement);
  }

 private:
  std::string _placement;
};

// A rewarded placement's listener: a video pays when it was completed since it was shown.
class AdRewardNotify : public IADListener {
 public:
  explicit AdRewardNotify(std::string placementId) : _placementId(std::move(placementId)) {}
  void OnADLoaded(const std::string&) override {
    if (auto* m = GameAdManager::Instance()) m->OnRewardAdLoaded(_placementId);
  }
  // A new showing starts unpaid, whatever the one before left behind.
  void OnADShow(const std::string&) override { _complete = false; }
  void OnRewardedVideoCompleted(const std::string&) override { _complete = true; }
  void OnADClose(const std::string&) override {
    bool complete = std::exchange(_complete, false);  // one video never pays twice
    auto* m = GameAdManager::Instance();
    if (!m) return;
    if (complete)
      m->OnRewardAdSuccess(_placementId);
    else
      m->OnRewardAdFailed(_placementId);
  }
  void OnError(const std::string& network, const AdError& error) override {
    log::Info("rewarded error from {}: {} {}", network, error.Code, error.Msg);
    // A close that follows the error then counts as not completed.
    _complete = false;
    if (auto* m = GameAdManager::Instance()) m->OnAdShowError(_placementId);
  }

 private:
  std::string _placementId;
  bool _complete = false;
};

// A failed start is only logged. _initialized stays false, so the loading tasks go on waiting.
class AdInitListener : public IInitListener {
 public:
  void OnSuccess() override {
    if (auto* m = GameAdManager::Instance()) m->GameAdInit();
  }
  void OnError(const AdError& error) override { log::Warn("ads did not start: {} {}", error.Code, error.Msg); }
};

// Missing data and a missing key both give an empty text.
std::string ValueOr(const AnalyticsMap* data, const char* key) {
  if (!data) return {};
  const AnalyticsValue* v = data->Find(key);
  return v ? ValueText(*v) : std::string();
}

}  // namespace

// Replaces any earlier manager, so references to that one end here.
GameAdManager& GameAdManager::Create() {
  instance_.reset(new GameAdManager());
  return *instance_;
}

void GameAdManager::Destroy() {
  instance_.reset();
}

double GameAdManager::Now() {
  return Context::Get().clock.realTime;
}

// The session is only ever 1 or 2, so a rule for session 2 covers all later runs.
AdRuleFacts GameAdManager::Facts() const {
  const ServicesHooks& h = ServicesHooks::Get();
  return {h.LivingDays(), h.IsNewUser() ? 1 : 2, h.NewGameCount()};
}

// The interval must be exceeded, not just reached: with 60, exactly 60 after the stamp is still
// refused.
bool GameAdManager::Passed(double stamp, int interval) const {
  return Now() - stamp > interval;
}

void GameAdManager::Init() {
  // Protection is on when nothing is stored yet.
  _adProtect = Context::Get().prefs.GetInt(AdsProtectKey, 1) == 1;
  InitAdsdk();
  OnBannerHeightUpdate.emit();
  // The rules are not parsed yet, so this is the default answer: the background interstitial
  // never comes from this one network.
  if (_adControlConfig.CanShowInterBackground(Facts()))
    PeloraAd::Get().DisableAdPlatform(Placement::MainPageInterstitial, GameAdsDefine::Position::INTER_BACKGROUND,
                                      {&AdPlatform::ADMOB});
}

void GameAdManager::InitAdsdk() {
  const AnalyticsMap* data = AFConversionDataListener::GetData();
  // A present "campaign_id" wins even when its value is empty; "af_c_id" is used only when that
  // key is absent.
  std::string campaign = data && data->Find("campaign_id") ? ValueOr(data, "campaign_id") : ValueOr(data, "af_c_id");
  PeloraAdSettings settings;
  settings.SetProductionId(ServiceSettings::Get().adProductionId)
      .SetShowLog(false)
      .SetWexu(WexuManager::GetWexu())
      .SetDebug(false)
      .SetEventListener(std::make_shared<AdAnalyze>())
      .SetInitListener(std::make_shared<AdInitListener>())
      .SetAppStoreUrl("", "")
      .SetCampaignId(campaign)
      .SetMediaSource(ValueOr(data, "media_source"))
      .SetInstallTime(ServicesHooks::Get().FirstLaunchMs())
      .SetStatsAdImpression(_setAdImpression);
  PeloraAd& ad = PeloraAd::Get();
  // The size is set before the pixel height is read, and that height is kept for all later offset
  // calculations.
  ad.SetBannerSize(Placement::MainPageBanner, BANNER_SIZE);
  _bannerHeightPixel = ad.GetBannerSizePixel(Placement::MainPageBanner);
  ad.Init(settings);
}

// Fills the rules from the experiment texts. Until this has run, _adControlConfig answers with its
// defaults.
void GameAdManager::InitAfterAbTest() {
  const ServicesHooks& h = ServicesHooks::Get();
  // An empty experiment value means the fallback text is used.
  auto text = [&](const char* experiment, const char* fallback) {
    std::string value = h.ExperimentText(experiment);
    return value.empty() ? std::string(fallback) : value;
  };
  std::string banner = text("first_session_ad_banner", "total_count:1/-1,value:1");
  // The fallback allows no ordinary interstitial in the first session and allows them from the
  // second on.
  std::string inter = text("first_session_ad_inter", "session:1/1,value:0;session:2/-1,value:1");
  // These countries override both experiments. In the first session one game started gives 0 and
  // two or more give 1; later sessions give 1.
  if (h.IsAdSpecialCountries()) {
    banner = "value:1";
    inter = "session:1/1,total_count:1/1,value:0;session:1/1,total_count:2/-1,value:1;session:2/-1,value:1";
  }
  // The eight texts share one type, so a swapped pair would compile. Their order must match Setup.
  _adControlConfig.Setup(banner, inter, text("inter_background", "value:0"), text("interInterval_LT", "value:60"),
                         text("mode_DC_interInterval_LT", "value:10"), text("mode_Jigsaw_interInterval_LT", "value:10"),
                         text("mode_IQ_interInterval_LT", "value:30"),
                         text("mode_puzzle_interInterval_LT", "value:10"));
}

void GameAdManager::GameAdInit() {
  PeloraAd& ad = PeloraAd::Get();
  ad.SetADListener(Placement::MainPageInterstitial,
                   std::make_shared<AdGroupSetNotify>(Placement::MainPageInterstitial));
  ad.SetADListener(Placement::RotateVideo, std::make_shared<AdRewardNotify>(Placement::RotateVideo));
  ad.SetADListener(Placement::OtherVideo, std::make_shared<AdRewardNotify>(Placement::OtherVideo));
  // Set last, so that loads released by it find their listeners in place.
  _initialized = true;
}

// Loading.

void GameAdManager::LoadBanner() {
  // The flag lets the load start once per manager; later calls return at once, so callers may
  // repeat them freely.
  if (std::exchange(_beginLoadBannerAd, true)) return;
  PeloraAd::Get().Load(Placement::MainPageBanner);
}

void GameAdManager::LoadInterstitial() {
  if (std::exchange(_beginLoadInterstitial, true)) return;
  PeloraAd::Get().Load(Placement::MainPageInterstitial);
}

void GameAdManager::LoadRewardAds(const std::string& placementId) {
  // Any placement other than RotateVideo shares the second flag.
  bool& flag = placementId == Placement::RotateVideo ? _beginLoadRotateRewardAd : _beginLoadOtherRewardAd;
  if (std::exchange(flag, true)) return;
  PeloraAd::Get().Load(placementId);
}

Task GameAdManager::StartupLoad() {
  co_await Until([this] { return _initialized; });
  // A new user's ads are not loaded here; LoadAdsAfterTutorial and OnNewGameEnd start loads too.
  if (ServicesHooks::Get().IsNewUser()) co_return;
  if (ServicesHooks::Get().TutorialCompleted()) SetAdProtect(false);
  // LoadAds runs as a task of its own, and this one ends.
  _tasks.Start(LoadAds());
}

// Spreads the loads over time. In the order test the interstitial starts at 0 s, the banner at
// 0.05 s, OtherVideo at 5.05 s and RotateVideo at 10.05 s.
Task GameAdManager::LoadAds() {
  // When this is true RotateVideo is left out here, and ShowRewardAd still loads it on request.
  bool shopLoads = ServicesHooks::Get().IsShopLoadFreeRotateVideo();
  if (ServicesHooks::Get().IsAdLoadOrderTest()) {
    LoadInterstitial();
    co_await RealSeconds(0.05);
    LoadBanner();
    co_await RealSeconds(5);
    LoadRewardAds(Placement::OtherVideo);
    co_await RealSeconds(5);
    if (!shopLoads) LoadRewardAds(Placement::RotateVideo);
    co_return;
  }
  LoadBanner();
  LoadRewardAds(Placement::OtherVideo);
  co_await RealSeconds(_loadRewardAdsWaitSeconds);
  LoadInterstitial();
  co_await RealSeconds(_loadInterAdsWaitSeconds);
  if (!shopLoads) LoadRewardAds(Placement::RotateVideo);
}

Task GameAdManager::LoadAdsAfterTutorial() {
  co_await Until([this] { return _initialized; });
  if (ServicesHooks::Get().IsAdLoadOrderTest()) {
    LoadInterstitial();
    co_await RealSeconds(0.05);
    // Lifting the protection runs CheckBannerAd, which is how the banner gets loaded on this path.
    SetAdProtect(false);
    co_await RealSeconds(5);
    if (ServicesHooks::Get().IsShopLoadFreeRotateVideo()) LoadRewardAds(Placement::RotateVideo);
    co_await RealSeconds(0.05);
    LoadRewardAds(Placement::OtherVideo);
    co_return;
  }
  co_await RealSeconds(0.5);
  SetAdProtect(false);
  // If the rules forbid interstitials now, the load is left to a later game end, hour change or
  // show request.
  if (_adControlConfig.CanShowInter(Facts())) {
    co_await RealSeconds(_loadInterAdsWaitSeconds);
    LoadInterstitial();
  }
}

// Runs the same checks after each game; the load flags make the repeated calls harmless.
void GameAdManager::OnNewGameEnd() {
  CheckBannerAd();
  LoadInterstitial();
  // Exactly the third game starts the video loads.
  if (ServicesHooks::Get().NewGameCount() == 3) {
    if (!ServicesHooks::Get().IsShopLoadFreeRotateVideo()) LoadRewardAds(Placement::RotateVideo);
    LoadRewardAds(Placement::OtherVideo);
  }
}

// The day count in the rules moves with time, so the banner decision is made again.
void GameAdManager::OnHourChanged() {
  CheckBannerAd();
  LoadInterstitial();
}

// An unchanged flag returns early, so the banner is checked again only on a real change. The value
// is stored for the next Init.
void GameAdManager::SetAdProtect(bool flag) {
  if (flag == _adProtect) return;
  _adProtect = flag;
  Context::Get().prefs.SetInt(AdsProtectKey, flag ? 1 : 0);
  CheckBannerAd();
}

// Can only lift the protection, never restore it; it takes a day count of 2 or more.
void GameAdManager::CheckSecondDayAdFromResume() {
  if (ServicesHooks::Get().DaysSinceFirstLaunch() > 1) SetAdProtect(false);
}

// Interstitials.

ModuleType GameAdManager::GetLastInterAdModule() const {
  // Kept in the preferences, so the last mode is still known after a restart.
  return static_cast<ModuleType>(Context::Get().prefs.GetInt(LastInterAdModuleKey, 0));
}

void GameAdManager::SetLastInterAdModule(ModuleType type) {
  Context::Get().prefs.SetInt(LastInterAdModuleKey, static_cast<int>(type));
}

bool GameAdManager::IsTraditionInterAdTimeAllowed() const {
  return Passed(_lastInterAdTime, _adControlConfig.GetInterAdTimeInterval(Facts()));
}
bool GameAdManager::IsDcInterAdTimeAllowed() const {
  return Passed(_lastDcInterAdTime, _adControlConfig.GetDcInterAdTimeInterval(Facts()));
}
bool GameAdManager::IsIqInterAdTimeAllowed() const {
  return Passed(_lastIqInterAdTime, _adControlConfig.GetIqInterAdTimeInterval(Facts()));
}
bool GameAdManager::IsJigsawInterAdTimeAllowed() const {
  return Passed(_lastJigsawInterAdTime, _adControlConfig.GetJigsawInterAdTimeInterval(Facts()));
}
bool GameAdManager::IsPuzzleInterAdTimeAllowed() const {
  return Passed(_lastPuzzleInterAdTime, _adControlConfig.GetPuzzleInterAdTimeInterval(Facts()));
}
// This and the next two modes have fixed intervals, while the five above take theirs from the
// rules.
bool GameAdManager::IsJigsawChallengeAdTimeAllowed() const {
  return Passed(_lastJigsawChallengeInterAdTime, GameAdsDefine::JigsawChallengeInterval);
}
bool GameAdManager::IsCollectionAdTimeAllowed() const {
  return Passed(_lastCollectionInterAdTime, GameAdsDefine::CollectionInterval);
}
bool GameAdManager::IsChallengeAdTimeAllowed() const {
  return Passed(_lastChallengeInterAdTime, GameAdsDefine::ChallengeInterval);
}

// Applies the cool-down of the mode that showed the last interstitial, which may differ from the
// mode asking now.
bool GameAdManager::IsLastInterAdTimeAllowed(ModuleType last) const {
  switch (last) {
    case ModuleType::Tradition: return IsTraditionInterAdTimeAllowed();
    case ModuleType::Dc: return IsDcInterAdTimeAllowed();
    case ModuleType::Iq: return IsIqInterAdTimeAllowed();
    case ModuleType::Jigsaw: return IsJigsawInterAdTimeAllowed();
    case ModuleType::Puzzle: return IsPuzzleInterAdTimeAllowed();
    case ModuleType::Challenge: return IsChallengeAdTimeAllowed();
    case ModuleType::JigsawChallenge: return IsJigsawChallengeAdTimeAllowed();
    case ModuleType::Collection: return IsCollectionAdTimeAllowed();
    // Modes without a cool-down of their own count as not allowed, so ShowModeInterAd hands the
    // turn to the asking mode.
    default: return false;
  }
}

void GameAdManager::UpdateAdInterval(ModuleType type) {
  double now = Now();
  // Set for every type, including those such as Reward that have no stamp of their own below.
  _lastGlobalInterTime = now;
  switch (type) {
    case ModuleType::Tradition: _lastInterAdTime = now; break;
    case ModuleType::Dc: _lastDcInterAdTime = now; break;
    case ModuleType::Iq: _lastIqInterAdTime = now; break;
    case ModuleType::Jigsaw: _lastJigsawInterAdTime = now; break;
    case ModuleType::Puzzle: _lastPuzzleInterAdTime = now; break;
    case ModuleType::Challenge: _lastChallengeInterAdTime = now; break;
    case ModuleType::JigsawChallenge: _lastJigsawChallengeInterAdTime = now; break;
    case ModuleType::Collection: _lastCollectionInterAdTime = now; break;
    default: break;
  }
}

ModuleType GameAdManager::GetCurrentModule() const {
  return ServicesHooks::Get().CurrentModule();
}

void GameAdManager::ShowModeInterAd(ModuleType type, bool cooledDown, const std::string& shouldShow,
                                    const std::string& show, const std::string& timing) {
  // The cool-down that counts is that of the last mode. If Dc showed last with an interval of 10
  // and Tradition asks after 4 seconds, no ad comes, but Tradition becomes the last mode and its
  // next request is measured by its own cool-down. After 12 seconds the request passes, and
  // Tradition's own cool-down is not consulted.
  if (!AdAllowed()) return;
  ModuleType last = GetLastInterAdModule();
  if (last == ModuleType::None || last == type) {
    if (!cooledDown) return;
  } else if (!IsLastInterAdTimeAllowed(last)) {
    // Next time this mode meets only its own cool-down.
    SetLastInterAdModule(type);
    return;
  }
  // Only the Tradition mode also has to pass the interstitial rule.
  if (type == ModuleType::Tradition && !_adControlConfig.CanShowInter(Facts())) return;
  InnerShowInterAd(Placement::MainPageInterstitial, shouldShow, show, timing, type);
}

// In each of these wrappers a, b and c are the should-show position, the show position and the
// timing name, in that order.
void GameAdManager::ShowTraditionInterAd(const std::string& a, const std::string& b, const std::string& c) {
  ShowModeInterAd(ModuleType::Tradition, IsTraditionInterAdTimeAllowed(), a, b, c);
}
void GameAdManager::ShowDcInterAd(const std::string& a, const std::string& b, const std::string& c) {
  ShowModeInterAd(ModuleType::Dc, IsDcInterAdTimeAllowed(), a, b, c);
}
void GameAdManager::ShowIqInterAd(const std::string& a, const std::string& b, const std::string& c) {
  ShowModeInterAd(ModuleType::Iq, IsIqInterAdTimeAllowed(), a, b, c);
}
void GameAdManager::ShowJigsawInterAd(const std::string& a, const std::string& b, const std::string& c) {
  ShowModeInterAd(ModuleType::Jigsaw, IsJigsawInterAdTimeAllowed(), a, b, c);
}
void GameAdManager::ShowPuzzleInterAd(const std::string& a, const std::string& b, const std::string& c) {
  ShowModeInterAd(ModuleType::Puzzle, IsPuzzleInterAdTimeAllowed(), a, b, c);
}
void GameAdManager::ShowJigsawChallengeInterAd(const std::string& a, const std::string& b, const std::string& c) {
  ShowModeInterAd(ModuleType::JigsawChallenge, IsJigsawChallengeAdTimeAllowed(), a, b, c);
}
void GameAdManager::ShowCollectionInterAd(const std::string& a, const std::string& b, const std::string& c) {
  ShowModeInterAd(ModuleType::Collection, IsCollectionAdTimeAllowed(), a, b, c);
}

// Skips the mode cool-downs; the time spent in the background is tested by ToForeground instead.
// The showing still counts as one of the current module.
void GameAdManager::ShowBackgroundInterAd(const std::string& a, const std::string& b, const std::string& c) {
  if (!AdAllowed()) return;
  InnerShowInterAd(Placement::MainPageInterstitial, a, b, c, GetCurrentModule());
}

void GameAdManager::InnerShowInterAd(const std::string& placementId, const std::string& shouldShow,
                                     const std::string& show, const std::string& timing, ModuleType type) {
  // Starts the load if nothing has done so yet; this request then goes on to the readiness check.
  LoadInterstitial();
  // Reported before readiness is known, so it also counts requests that end without an ad.
  AnalyticsAd::ShouldShowInterstitial(shouldShow);
  // One id ties together the timing report, the readiness question and the showing.
  std::string adShowId = CreateAdShowId();
  AnalyticsAd::InterAdShowTiming(adShowId, timing);
  PeloraAd::Get().IsReady(placementId, show, adShowId, [=](bool ready) {
    // The answer can come after Destroy, so the lambdas capture copies and look the manager up
    // again at each stage.
    if (!ready || !Instance()) return;
    // The validity flag is ignored here; the question is asked for the Ecpm value in the details.
    PeloraAd::Get().IsValidWithValue(placementId, show, [=](bool, const AdDetailInfo& details) {
      if (!Instance()) return;
      double ecpm = details.Ecpm;
      PreAdLoadDialog::Show([=] {
        GameAdManager* m = Instance();
        // Another ad may have gone up during the countdown; this one is then dropped without
        // touching any stamp.
        if (!m || !m->_adOnScreen.empty()) return;
        Analyze::Get<ActionInterAdEcmpAndCount>().OnInterAdShow(show, ecpm);
        // Set before Show, so that OnAdShowError recognises a failure from here on as a failed
        // showing.
        m->_adOnScreen = placementId;
        PeloraAd::Get().Show(placementId, show, adShowId);
        // OnOriginalInterClosed reads this mode back to know which cool-down to restart.
        m->SetLastInterAdModule(type);
        // The stamp set now holds during the ad, and the close sets it again.
        m->UpdateAdInterval(type);
        m->_isPlayingInter = true;
        ServicesHooks::Get().ReportStatistic(INTER_SHOW, 1);
        ServicesHooks::Get().ReportStatistic(InterTimesInFirstSevenDay, 1);
        AnalyticsAd::ShowInterstitial(show);
      });
    });
  });
}

void GameAdManager::OnInterAdClose() {
  _adOnScreen.clear();
  // The same placement also stands in for a missing rewarded video. Its close then pays the
  // reward, with "reward_inter" as the id, and leaves the mode cool-downs alone.
  if (_isPlayingRewardInter) {
    _isPlayingRewardInter = false;
    _isPlayingInter = false;
    OnRewardAdSuccess("reward_inter");
    return;
  }
  OnOriginalInterClosed();
}

void GameAdManager::OnOriginalInterClosed() {
  _isPlayingInter = false;
  // A mode's cool-down counts from the close.
  UpdateAdInterval(GetLastInterAdModule());
  // If a rewarded video was the last ad begun and has not been settled, its cool-down is restarted
  // as well.
  if (_isLastAdRewardInter) UpdateRewardInterCD();
  _isLastAdRewardInter = false;
}

void GameAdManager::OnAdShowError(const std::string& placementId) {
  if (_adOnScreen.empty() || _adOnScreen != placementId) return;  // a load failure, not a show
  _adOnScreen.clear();
  _isPlayingInter = false;
  // An ordinary interstitial that fails is treated like a close, so the cool-down runs from the
  // failure.
  if (placementId == Placement::MainPageInterstitial && !_isPlayingRewardInter) {
    OnOriginalInterClosed();
    return;
  }
  _isPlayingRewardInter = false;
  FinishReward(false, placementId == Placement::MainPageInterstitial ? "reward_inter" : placementId);
}

void GameAdManager::ToForeground() {
  if (!_adControlConfig.CanShowInterBackground(Facts())) return;
  // The time away is measured from the stamp that OnApplicationPause sets, and must exceed the
  // limit.
  std::int64_t gap = Context::Get().NowSeconds() - _pauseTimePoint;
  if (gap > GameAdsDefine::BackgroundIntervalTime && !_isPlayingInter)
    ShowBackgroundInterAd(GameAdsDefine::Position::INTER_BACKGROUND, GameAdsDefine::Position::INTER_BACKGROUND,
                          GameAdsDefine::Position::INTER_BACKGROUND);
}

void GameAdManager::OnApplicationPause(bool paused) {
  // The stamp is taken only while the rules allow the background interstitial, matching the test
  // in ToForeground.
  if (paused && _adControlConfig.CanShowInterBackground(Facts())) _pauseTimePoint = Context::Get().NowSeconds();
}

// Rewarded videos.

std::string GameAdManager::CreateAdShowId() {
  return PeloraAd::CreateAdShowId();
}

void GameAdManager::IsRewardAdValid(const std::string& placementId, const std::string& positionId, Validity callback) {
  PeloraAd::Get().IsValid(placementId, positionId, std::move(callback));
}

void GameAdManager::UpdateRewardInterCD() {
  _lastRewardInterAdTime = Now();
}

bool GameAdManager::IsRewardAdTimeAllowed() const {
  return Passed(_lastRewardInterAdTime, GameAdsDefine::RewardInterstitialIntervalTime);
}

void GameAdManager::ShowRewardAd(const std::string& adShowId, bool isShopRewardAd,
                                 const std::string& shouldShowPosition, const std::string& showPosition,
                                 Validity isValid, Outcome success, Outcome fail) {
  std::string placement = isShopRewardAd ? Placement::RotateVideo : Placement::OtherVideo;
  // The cool-down applies only to shop videos, and only with this switch on. On this path the
  // popup is shown, none of the three callbacks runs, and the handlers of an earlier request stay
  // in place.
  if (ServicesHooks::Get().IsNewRewardInterCd() && isShopRewardAd && !IsRewardAdTimeAllowed()) {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::NoRewardAdPopup);
    return;
  }
  LoadRewardAds(placement);
  // One pair of handlers at a time: a request made while another is pending takes over its
  // outcome, so a video that is already on its way pays once, to the latest asker.
  _rewardSuccessAction = [success = std::move(success)](const std::string& id) {
    // The caller's handler runs first, then the shared interstitial time is stamped; Reward has no
    // stamp of its own.
    if (success) success(id);
    if (auto* m = Instance()) m->UpdateAdInterval(ModuleType::Reward);
  };
  _rewardFailAction = std::move(fail);

  AnalyticsAd::ShouldShowRewardedAd(shouldShowPosition);
  PeloraAd::Get().IsReady(placement, showPosition, adShowId, [=](bool ready) {
    GameAdManager* m = Instance();
    if (!m) return;
    if (!ready) {
      // A shop request without a ready video falls back to an interstitial, which then answers
      // isValid itself.
      if (isShopRewardAd && ServicesHooks::Get().IsShopLoadFreeRotateVideo()) {
        m->ShowRewardInter(isValid);
        return;
      }
      if (isValid) isValid(false);
      return;
    }
    AnalyticsAd::ShowRewardedAd(showPosition);
    // While the notice already counts down for an earlier request, this one is dropped there
    // and gets that video's outcome.
    PreAdLoadDialog::Show([=] {
      GameAdManager* m = Instance();
      if (!m || !m->_adOnScreen.empty()) return;  // one card at a time; its outcome is kept
      m->_isLastAdRewardInter = true;
      // Stamped at the start; FinishReward stamps again at the end, so the cool-down counts from
      // there.
      m->UpdateRewardInterCD();
      m->_isPlayingInter = true;
      m->_isPlayingRewardInter = false;
      m->_adOnScreen = placement;
      PeloraAd::Get().Show(placement, showPosition, adShowId);
    });
    // Sent when the countdown is requested, before the video is actually on screen.
    if (isValid) isValid(true);
  });
}

// Shows an interstitial in place of the rewarded video. The reward handlers were already stored by
// ShowRewardAd, so only isValid is passed in.
void GameAdManager::ShowRewardInter(Validity isValid) {
  const std::string placement = Placement::MainPageInterstitial;
  // Reports carry the rotate video's name as position although the placement is the
  // interstitial's.
  const std::string position = Placement::RotateVideo;
  LoadInterstitial();
  AnalyticsAd::ShouldShowInterstitial(position);
  std::string adShowId = CreateAdShowId();
  AnalyticsAd::InterAdShowTiming(adShowId, position);
  PeloraAd::Get().IsReady(placement, position, adShowId, [=](bool ready) {
    GameAdManager* m = Instance();
    if (!m) return;
    if (!ready) {
      if (isValid) isValid(false);
      return;
    }
    if (isValid) isValid(true);
    PreAdLoadDialog::Show([=] {
      GameAdManager* m = Instance();
      if (!m) return;
      m->_adOnScreen = placement;
      PeloraAd::Get().Show(placement, position, adShowId);
      // Tells OnInterAdClose to pay the reward instead of treating this as an ordinary close.
      m->_isPlayingRewardInter = true;
      m->_isPlayingInter = true;
      ServicesHooks::Get().ReportStatistic(INTER_SHOW, 1);
      AnalyticsAd::ShowInterstitial(position);
    });
  });
}

void GameAdManager::FinishReward(bool success, const std::string& placementId) {
  // Handlers are moved out first: one may ask for the next video.
  Outcome handler = std::move(success ? _rewardSuccessAction : _rewardFailAction);
  // Both handlers go, since one outcome settles the request. They are cleared before the call, so
  // a new request made inside the handler keeps its own pair.
  _rewardSuccessAction = nullptr;
  _rewardFailAction = nullptr;
  // The reward cool-down restarts after a failure as well as after a success.
  UpdateRewardInterCD();
  _isLastAdRewardInter = false;
  // Only the ad that ended clears the mark; a different placement on screen keeps it.
  if (_adOnScreen == placementId) _adOnScreen.clear();
  if (handler) handler(placementId);
}

void GameAdManager::OnRewardAdSuccess(const std::string& placementId) {
  FinishReward(true, placementId);
}

void GameAdManager::OnRewardAdFailed(const std::string& placementId) {
  FinishReward(false, placementId);
}

void GameAdManager::OnRewardAdLoaded(const std::string& placementId) {
  // The hook is optional and may be empty.
  if (ServicesHooks::Get().rewardAdLoaded) ServicesHooks::Get().rewardAdLoaded(placementId);
}

// Banner.

void GameAdManager::CheckBannerAd() {
  // Both tests must hold, otherwise the banner is hidden. Repeating the call brings the banner in
  // line with the current facts.
  if (AdAllowed() && _adControlConfig.CanShowBanner(Facts()))
    ShowBannerAd();
  else
    CloseBannerAd();
}

void GameAdManager::ShowBannerAd() {
  // While the homepage is up, checks from game ends or hour changes must not bring the banner
  // back.
  if (_isHomepageShowing) return;
  LoadBanner();
  PeloraAd::Get().ShowBannerAD(Placement::MainPageBanner, GameAdsDefine::Position::MainPageBanner,
                               BannerPosition::BOTTOM, GetBannerOffsetPx(), false);
}

void GameAdManager::CloseBannerAd() {
  PeloraAd::Get().HideBanner(Placement::MainPageBanner);
}

void GameAdManager::ShowBannerFromHomepage() {
  // Cleared first, because ShowBannerAd returns at once while it is set.
  _isHomepageShowing = false;
  ShowBannerAd();
}

void GameAdManager::HideBannerFromHomepage() {
  _isHomepageShowing = true;
  CloseBannerAd();
}

// The distance is the larger of the bottom safe area and the space left below the placeholder.
// With the placeholder's top at 300, a banner of 150 and a margin of 20, that space is 130; a safe
// area of 48 then gives 130. With the top at 180 the space is 10, and 48 is used.
int GameAdManager::GetBannerOffsetPx() const {
  float safe = static_cast<float>(PlatformTools::Instance().GetSafeArea(SafeAreaDirection::Bottom));
  float placeholder = AdBannerPlaceholder::GetTopOnScreen() - _bannerHeightPixel -
                      static_cast<float>(ConvertDpToScreenPixel(GameAdsDefine::BannerSafeHeightDp));
  return static_cast<int>(std::max(safe, placeholder));
}

// Reaches above the banner's top edge by an extra margin, given in dp.
int GameAdManager::GetBannerInteractiveHeight() const {
  return GetBannerOffsetPx() + static_cast<int>(_bannerHeightPixel) +
         ConvertDpToScreenPixel(GameAdsDefine::BannerSafeInteractiveDp);
}

int GameAdManager::GetBannerTopPx() const {
  return GetBannerOffsetPx() + static_cast<int>(_bannerHeightPixel);
}

int GameAdManager::Dpi() {
  return static_cast<int>(AndroidNativeBridge::ScreenDpi());
}

// The scale is rounded to a whole number before use: 420 dpi gives 2.625, rounded to 3, so 50 dp
// become 150 pixels.
int GameAdManager::ConvertDpToScreenPixel(float dp) {
  return static_cast<int>(std::lround(std::round(Dpi() / 160.0) * dp));
}

float GameAdManager::ConvertScreenPixelsToDp(float px) {
  double scale = std::round(Dpi() / 160.0);
  // Below 80 dpi the scale rounds to 0; the pixels are then returned unchanged instead of being
  // divided by zero.
  return scale > 0 ? static_cast<float>(px / scale) : px;
}

// Unlike the dp conversion this rounds the scale up: 326 dpi gives exactly 2, while 330 dpi
// already gives 3.
int GameAdManager::ConvertPtToScreenPixel(float pt) {
  return static_cast<int>(std::lround(std::ceil(Dpi() / 163.0) * pt));
}

int GameAdManager::ConvertScreenPixelToPt(float px) {
  double scale = std::ceil(Dpi() / 163.0);
  // At 326 dpi, 101 pixels are 50.5 and round to 51. A dpi of 0 returns the pixels cut to a whole
  // number.
  return scale > 0 ? static_cast<int>(std::lround(px / scale)) : static_cast<int>(px);
}

// The pre-ad dialog.

void PreAdLoadDialog::Show(std::function<void()> action) {
  if (showing_) return;  // already counting down: this request is dropped
  _pendingAction = std::move(action);
  showing_ = true;
  tasks_.Start(Countdown());
}

// Waits, then runs the stored action once.
Task PreAdLoadDialog::Countdown() {
  co_await RealSeconds(GameAdManager::PRE_AD_SECONDS);
  // The action is taken out and the state reset before it runs, so the action itself may call Show
  // again.
  auto action = std::move(_pendingAction);
  _pendingAction = nullptr;
  showing_ = false;
  if (action) action();
}

void PreAdLoadDialog::Reset() {
  // Cancels the countdown without running its action. showing_ must be cleared too, or every later
  // request would be dropped.
  tasks_.CancelAll();
  _pendingAction = nullptr;
  showing_ = false;
}

}  // namespace tessgrid
