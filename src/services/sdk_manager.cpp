/*
 * Much of the start-up finishes in callbacks: attribution, the cloud check, the social network and
 * the generated user id each report back later through a listener. Those that need the manager
 * reach it through Instance() instead of holding a pointer, and pass the result on to analytics,
 * crash reports, push and the hooks in ServicesHooks. The ads are started separately, by the task
 * Init.
 */
#include "services/sdk_manager.h"

#include "analytics/analytics_ses.h"
#include "analytics/game_analytics.h"
#include "core/lifecycle/player_life_cycle.h"
#include "engine/log.h"
#include "platform/cloud_services.h"
#include "platform/social_service.h"
#include "services/ads/game_ad_manager.h"
#include "services/ads/pelora_ad.h"
#include "services/crash_reporter.h"
#include "services/game_notification.h"
#include "services/platform_services.h"
#include "services/services_hooks.h"
#include "services/wexu_manager.h"

namespace tessgrid {

namespace {
// A missing key reads as empty text, so the attribution listener can pass on whatever fields
// arrived.
std::string Text(const AnalyticsMap& data, const char* key) {
  const AnalyticsValue* v = data.Find(key);
  return v ? ValueText(*v) : std::string();
}
}  // namespace

SDKManager& SDKManager::Instance() {
  static SDKManager manager;
  return manager;
}

void SDKManager::InitAnalyze() {
  GameAnalytics::Init(AnalyticsSettings().SetDebug(false));
  // The receiver must exist before the native side reports attribution.
  AnalyticsEngineHelper::Create();
  AnalyticsSes::InitSesId();
  AFConversionDataListener::SetListener([](const AnalyticsMap& data) {
    // "af_c_id" is read only when "campaign_id" is absent; a "campaign_id" that is present but
    // empty still wins.
    std::string campaign = data.Find("campaign_id") ? Text(data, "campaign_id") : Text(data, "af_c_id");
    PeloraAd::Get().RequestForCampaign(Text(data, "media_source"), campaign, Text(data, "af_status"));
    PerformanceHelper::LogPerformance("AppsFlyerInitOK", false);
  });
  InitFirebase();
  InitFacebook();
}

void SDKManager::InitFirebase() {
  CloudServices::CheckDependencies([](const std::string& status) {
    SDKManager& m = Instance();
    if (status == CloudServices::AVAILABLE) {
      // Set before onCloudReady runs, so that code called from the hook already sees the platform
      // as usable. Crash reporting is told the outcome in both branches.
      m._firebaseSDKCanUse = true;
      CrashReporter::CheckDependencies(true);
      if (ServicesHooks::Get().onCloudReady) ServicesHooks::Get().onCloudReady();
      PerformanceHelper::LogPerformance("FirebaseInitOK", false);
    } else {
      m._firebaseSDKCanUse = false;
      CrashReporter::CheckDependencies(false);
    }
  });
}

void SDKManager::InitFacebook() {
  SocialService* social = SocialService::Get();
  if (!social) return;
  // A service that is already up only needs the app activated. Otherwise FBInitCallback does that
  // and also refreshes the login and fetches the deferred link.
  if (social->IsInitialized())
    OnFaceBookInited();
  else
    social->Init([] { Instance().FBInitCallback(); });
}

void SDKManager::OnFaceBookInited() {
  if (auto* social = SocialService::Get()) social->ActivateApp();
}

void SDKManager::FBInitCallback() {
  SocialService* social = SocialService::Get();
  // The callback carries no result, so success is read from the service itself.
  if (!social || !social->IsInitialized()) {
    log::Warn("Failed to Initialize the Facebook SDK");
    return;
  }
  social->ActivateApp();
  if (social->CurrentAccessToken()) RefreshFbLoginToken();
  social->FetchDeferredAppLink([](const SocialResult& result) {
    // An empty url means there is no link to follow; the performance mark is logged either way.
    if (!result.url.empty()) DeeplinkManager::SetupDeepLink(result.url);
    PerformanceHelper::LogPerformance("FacebookInitOK", false);
  });
}

void SDKManager::RefreshFbLoginToken() {
  // The service keeps a refreshed token as its current one.
  if (auto* social = SocialService::Get()) social->RefreshCurrentAccessToken(nullptr);
}

void SDKManager::InitWexu() {
  // One uuid goes to both the id service and the crash reports, so the two can be matched.
  std::string uuid = GameAnalytics::GetUUID();
  WexuManager::Init(WexuSettings().SetUuid(uuid).SetDebug(false));
  WexuManager::Generate([](const std::string& wexu) { Instance().OnWexuCreated(wexu); });
  GameAnalytics::SetUserProperty(CMS_UID, ServicesHooks::Get().userId ? ServicesHooks::Get().userId() : "");
  CrashReporter::SetCrashProperties(CrashPropertyType::UUID, uuid);
}

// Analytics and crash reports get the id before the hook runs, so whatever the hook starts is
// already recorded under it. Push is told last.
void SDKManager::OnWexuCreated(const std::string& wexu) {
  GameAnalytics::SetWEXU(wexu);
  CrashReporter::SetCrashProperties(CrashPropertyType::WEXU, wexu);
  CrashReporter::SetUserId(wexu);
  if (ServicesHooks::Get().onWexuCreated) ServicesHooks::Get().onWexuCreated(wexu);
  PushHelper::SetWexu(wexu);
}

Task SDKManager::Init() {
  initialed = true;
  log::Info("SDKInit: Begin initialize device idfa.");
  DeviceIDFA::Init();
  log::Info("SDKInit: Begin initialize ads.");
  GameAdManager::Create().Init();
  ApplyGroupB();
  co_return;
}

void SDKManager::ApplyGroupB() {
  // Replaces the default of 3, so once Init has run the play-count check no longer holds anything
  // back.
  GreenerPlayCount = -1;
  GreenerPlayCountDaily = 0;
}

}  // namespace tessgrid
