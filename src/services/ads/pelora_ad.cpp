/*
 * Carries the game's ad requests over the bridge to the native ad classes and lets the answers
 * find their way back. PeloraAd is the single entry point: it checks and keeps the settings, then
 * hands the work to one implementation, by default PeloraAdAndroid. That class turns each request
 * into a named bridge call with plain arguments. Where an answer comes later, it first registers
 * the callback with EventCallback and sends the receiver name it gets back. Settings must reach
 * the native side before its init call, so PeloraAdAndroid::Init sends that call last.
 */
#include "services/ads/pelora_ad.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/analytics_ses.h"
#include "engine/json.h"
#include "engine/log.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"
#include "platform/service_settings.h"

namespace tessgrid {

using native::Bridge;

// Defines one static AdPlatform per line. The texts must be lower case, because FromName lowers
// its input before comparing. A new network also needs an entry in the ALL table of FromName, or
// its name resolves to UNKNOWN.
#define TESSGRID_NETWORK(NAME, TEXT) const AdPlatform AdPlatform::NAME(TEXT);
TESSGRID_NETWORK(ADMOB, "admob")
TESSGRID_NETWORK(ADMOBMEDIATION, "admobmediation")
TESSGRID_NETWORK(FACEBOOK, "facebook")
TESSGRID_NETWORK(APPLOVIN, "applovin")
TESSGRID_NETWORK(APPLOVINMAX, "max")
TESSGRID_NETWORK(VUNGLE, "vungle")
TESSGRID_NETWORK(ADCOLONY, "adcolony")
TESSGRID_NETWORK(CHARTBOOST, "chartboost")
TESSGRID_NETWORK(IRONSOURCE, "ironsource")
TESSGRID_NETWORK(GDTAD, "gdtad")
TESSGRID_NETWORK(BUAD, "buad")
TESSGRID_NETWORK(PANGLE, "pangle")
TESSGRID_NETWORK(MOPUB, "mopub")
TESSGRID_NETWORK(SMAATO, "smaato")
TESSGRID_NETWORK(CRITEO, "criteo")
TESSGRID_NETWORK(FYBER, "fyber")
TESSGRID_NETWORK(EXCHANGE, "exchange")
TESSGRID_NETWORK(INMOBI, "inmobi")
TESSGRID_NETWORK(AMAZON, "amazon")
TESSGRID_NETWORK(MINTEGRAL, "mintegral")
TESSGRID_NETWORK(TAPJOY, "tapjoy")
TESSGRID_NETWORK(YANDEX, "yandex")
TESSGRID_NETWORK(SIGMOB, "sigmob")
TESSGRID_NETWORK(KUAISHOU, "kuaishou")
TESSGRID_NETWORK(PUBMATIC, "pubmatic")
TESSGRID_NETWORK(CORVANTIS, "corvantis")
TESSGRID_NETWORK(BIDMACHINE, "bidmachine")
TESSGRID_NETWORK(OPPO, "oppo")
TESSGRID_NETWORK(MAIO, "maio")
TESSGRID_NETWORK(TOPON, "topon")
TESSGRID_NETWORK(NEND, "nend")
TESSGRID_NETWORK(ABUAD, "abuad")
TESSGRID_NETWORK(APS, "aps")
TESSGRID_NETWORK(MYTARGET, "mytarget")
TESSGRID_NETWORK(UNKNOWN, "unknown")
#undef TESSGRID_NETWORK

const AdPlatform& AdPlatform::FromName(const std::string& name) {
  // Holds addresses of the static constants, so the returned reference stays valid for the whole
  // run.
  static const AdPlatform* ALL[] = {
      &ADMOB,  &ADMOBMEDIATION, &FACEBOOK, &APPLOVIN, &APPLOVINMAX, &VUNGLE,   &ADCOLONY, &CHARTBOOST, &IRONSOURCE,
      &GDTAD,  &BUAD,           &PANGLE,   &MOPUB,    &SMAATO,      &CRITEO,   &FYBER,    &EXCHANGE,   &INMOBI,
      &AMAZON, &MINTEGRAL,      &TAPJOY,   &YANDEX,   &SIGMOB,      &KUAISHOU, &PUBMATIC, &CORVANTIS,  &BIDMACHINE,
      &OPPO,   &MAIO,           &TOPON,    &NEND,     &ABUAD,       &APS,      &MYTARGET, &UNKNOWN};
  // Makes the match ignore case: "AppLovin" becomes "applovin" and finds APPLOVIN, while "MAX"
  // becomes "max" and finds APPLOVINMAX. "ApplovinMax" matches no text and ends as UNKNOWN.
  std::string lower = name;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const AdPlatform* p : ALL)
    if (p->name_ == lower) return *p;
  // Unlisted and empty names end here, so callers get a usable platform and need no null check.
  return UNKNOWN;
}

// Throws std::invalid_argument when the text is not a JSON object or lacks a required key.
// AdUnitId and AdType are optional and keep their defaults when absent.
AdDetailInfo AdDetailInfo::FromJson(const std::string& text) {
  auto json = Json::Parse(text);
  if (!json || !json->IsObject()) throw std::invalid_argument("ad details are not an object: " + text);
  JsonView j = *json;
  // Checked before any field is filled, and the message names the first absent key in this order:
  // with both Ecpm and CurrentWaterfallFloor absent, it names Ecpm.
  for (const char* key : {"Platform", "Ecpm", "TotalWaterfallFloor", "CurrentWaterfallFloor"})
    if (!j.Has(key)) throw std::invalid_argument(std::string("ad details lack ") + key);
  AdDetailInfo info;
  info.Platform = &AdPlatform::FromName(j["Platform"].String());
  if (j.Has("AdUnitId")) info.AdUnitId = j["AdUnitId"].String();
  info.Ecpm = j["Ecpm"].Number();
  if (j.Has("AdType")) info.AdType = j["AdType"].String();
  info.TotalWaterfallFloor = static_cast<int>(j["TotalWaterfallFloor"].Int());
  info.CurrentWaterfallFloor = static_cast<int>(j["CurrentWaterfallFloor"].Int());
  return info;
}

// Packs the test values into one JSON object of integers, since the bridge setting takes a single
// string. No values give an empty object rather than an empty string.
std::string PeloraAdSettings::GetABTestValuesJsonString() const {
  Json j = Json::Object();
  for (auto& [key, value] : _abTestValues) j.Set(key).SetInt(value);
  return j.Dump();
}

// The native half.

PeloraAdAndroid::PeloraAdAndroid() {
  // The class names are built once, here, so a later change of adBridgePackage does not reach this
  // object. A package "a.b" gives "a.b." before the class name; an empty one leaves the name bare.
  const std::string& package = ServiceSettings::Get().adBridgePackage;
  std::string prefix = package.empty() ? "" : package + ".";
  _bridge = prefix + native::AD_BRIDGE;
  _bridgeSettings = prefix + native::AD_BRIDGE_SETTINGS;
}

// The listener stays on this side and the native half gets only the receiver name. A null listener
// drops the registration and makes no bridge call.
void PeloraAdAndroid::SetADListener(const std::string& placementId, std::shared_ptr<IADListener> listener) {
  if (!listener) {
    EventCallback::RemoveAdListener(placementId);
    return;
  }
  std::string receiver = EventCallback::GetAdListenerNotifyName(placementId, std::move(listener));
  Bridge::Get().CallWith(_bridge, "setADListener", placementId, receiver);
}

void PeloraAdAndroid::SetMuteAd(bool mute) {
  Bridge::Get().CallWith(_bridge, "setMuteAd", mute);
}
void PeloraAdAndroid::Load(const std::string& placementId) {
  Bridge::Get().CallWith(_bridge, "load", placementId);
}
void PeloraAdAndroid::SetBannerSize(const std::string& placementId, int size) {
  Bridge::Get().CallWith(_bridge, "setBannerSize", placementId, size);
}
// Unlike the validity checks, this answer is the return value of the bridge call itself, so no
// receiver is registered.
float PeloraAdAndroid::GetBannerSizePixel(const std::string& placementId) {
  return static_cast<float>(Bridge::Get().CallWith(_bridge, "getBannerHeightPixel", placementId).Number());
}
float PeloraAdAndroid::GetBannerOffsetPixel(const std::string& placementId) {
  return static_cast<float>(Bridge::Get().CallWith(_bridge, "getBannerOffsetPixel", placementId).Number());
}

void PeloraAdAndroid::IsValid(const std::string& placementId, const std::string& positionId,
                              std::function<void(bool)> cb) {
  int id = 0;
  // Must run before the bridge call: it registers cb and supplies the receiver and the id that
  // travel with the request, so that the answer can be matched to this callback.
  std::string receiver = EventCallback::GetIsValidListenerNotifyName(placementId, std::move(cb), id);
  Bridge::Get().CallWith(_bridge, "isValid", placementId, positionId, receiver, id);
}

void PeloraAdAndroid::IsValidWithValue(const std::string& placementId, const std::string& positionId,
                                       std::function<void(bool, const AdDetailInfo&)> cb) {
  int id = 0;
  // Turns the detail text into an AdDetailInfo before the caller sees it. The info is a local, so
  // cb must copy whatever it needs after returning.
  auto wrapped = [cb = std::move(cb)](bool flag, const std::string& detail) {
    AdDetailInfo info = AdDetailInfo::FromJson(detail);
    if (cb) cb(flag, info);
  };
  std::string receiver = EventCallback::GetIsValidWithValueListenerNotifyName(placementId, wrapped, id);
  Bridge::Get().CallWith(_bridge, "isValidWithValue", placementId, positionId, receiver, id);
}

void PeloraAdAndroid::IsReady(const std::string& placementId, const std::string& positionId,
                              const std::string& adShowId, std::function<void(bool)> cb) {
  int id = 0;
  std::string receiver = EventCallback::GetIsReadyListenerNotifyName(placementId, std::move(cb), id);
  Bridge::Get().CallWith(_bridge, "isReady", placementId, positionId, adShowId, receiver, id);
}

void PeloraAdAndroid::Show(const std::string& placementId, const std::string& positionId, const std::string& adShowId) {
  Bridge::Get().CallWith(_bridge, "show", placementId, positionId, adShowId);
}

// Joins the names with commas and skips null entries: ADMOB, null, APPLOVINMAX gives "admob,max".
// The comma depends on the text so far, not on the index, so a leading null leaves no stray comma.
// An empty or all-null list gives an empty string, which both DisableAdPlatform overloads refuse.
std::string PeloraAdAndroid::GetAdPlatformString(const std::vector<const AdPlatform*>& networks) {
  std::string out;
  for (const AdPlatform* p : networks) {
    if (!p) continue;
    if (!out.empty()) out += ",";
    out += p->Name();
  }
  return out;
}

void PeloraAdAndroid::DisableAdPlatform(const std::vector<const AdPlatform*>& networks) {
  std::string names = GetAdPlatformString(networks);
  if (names.empty()) {
    log::Warn("DisableAdPlatform platforms is null or empty");
    return;
  }
  AdLog::Log("GetAdPlatformString platforms :" + names);
  Bridge::Get().CallWith(_bridge, "disableAdPlatform", names);
}

// Narrower than the overload above: the placement and position go along with the names.
void PeloraAdAndroid::DisableAdPlatform(const std::string& placementId, const std::string& positionId,
                                        const std::vector<const AdPlatform*>& networks) {
  std::string names = GetAdPlatformString(networks);
  if (names.empty()) {
    log::Warn("DisableAdPlatform platforms is null or empty");
    return;
  }
  AdLog::Log("GetAdPlatformString platforms :" + names);
  Bridge::Get().CallWith(_bridge, "disableAdPlatform", placementId, positionId, names);
}

// The position crosses as its integer value, so the numbers of BannerPosition are part of the
// agreement with the native side.
void PeloraAdAndroid::ShowBannerAD(const std::string& placementId, const std::string& positionId,
                                   BannerPosition position, int offset, bool relativeSafeArea) {
  // The native side takes the position id after the two numbers.
  Bridge::Get().CallWith(_bridge, "showBanner", placementId, static_cast<int>(position), offset, positionId,
                         relativeSafeArea);
}

void PeloraAdAndroid::HideBanner(const std::string& placementId) {
  Bridge::Get().CallWith(_bridge, "hideBanner", placementId);
}

void PeloraAdAndroid::RequestForCampaign(const std::string& mediaSource, const std::string& campaignId,
                                         const std::string& afStatus) {
  // Skips a repeat of the last values sent, including those from Init. The stored status is
  // optional, and an unset one differs from an empty string, so after an Init without a status a
  // first request with "" still goes out.
  if (_mediaSource == mediaSource && _campaignId == campaignId && _afStatus == afStatus) return;
  _mediaSource = mediaSource;
  _campaignId = campaignId;
  _afStatus = afStatus;
  Bridge::Get().CallWith(_bridge, "requestForCampaign", mediaSource, campaignId, afStatus);
}

void PeloraAdAndroid::ShowNetworkDebugger() {
  AdLog::Log("--->PeloraAdAndroid ShowNetworkDebugger");
}

void PeloraAdAndroid::Init(const PeloraAdSettings& s) {
  AdLog::SetLog(s.IsShowLog());
  // Kept as the baseline that RequestForCampaign compares against.
  _campaignId = s.GetCampaignId();
  _mediaSource = s.GetMediaSource();
  _afStatus = s.GetAfStatus();
  Bridge& b = Bridge::Get();
  b.CallWith(_bridgeSettings, "setProductionId", s.GetProductionId());
  b.CallWith(_bridgeSettings, "setLocalDomainConfigPath", "adConfig/");
  b.CallWith(_bridgeSettings, "setLocalUacPath", "adDefaultUac_v5.json");
  b.CallWith(_bridgeSettings, "setDebug", s.IsDebug());
  b.CallWith(_bridgeSettings, "setShowLog", s.IsShowLog());
  b.CallWith(_bridgeSettings, "setTestMode", s.IsTestMode());
  b.CallWith(_bridgeSettings, "setForceLocal", s.IsForceLocal());
  b.CallWith(_bridgeSettings, "setStatsAdImpression", s.IsStatsAdImpression());
  b.CallWith(_bridgeSettings, "setMediaSource", s.GetMediaSource());
  b.CallWith(_bridgeSettings, "setCampaignId", s.GetCampaignId());
  // An unset status is sent as an empty string, since the bridge argument is plain text.
  b.CallWith(_bridgeSettings, "setAfStatus", s.GetAfStatus().value_or(""));
  b.CallWith(_bridgeSettings, "setWexu", s.GetWexu());
  b.CallWith(_bridgeSettings, "setAbTestJson", s.GetABTestValuesJsonString());
  b.CallWith(_bridgeSettings, "setInstallTime", s.GetInstallTime());
  b.CallWith(_bridgeSettings, "setInitListenerCallback", EventCallback::GetInitListenerNotifyName(s.GetInitListener()));
  // Stays last: a setting added below this line would arrive after the native init call.
  b.CallWith(_bridge, "init");
}

// The facade.

PeloraAd& PeloraAd::Get() {
  // Built on first use. The check below gives it an Android implementation, so callers coming
  // through here never meet a null _impl.
  static PeloraAd ad;
  if (!ad._impl) ad.Setup();
  return ad;
}

// Takes ownership of impl, or creates the Android one when given null. Replacing an implementation
// destroys the previous one with its remembered campaign values, so the new one needs its own
// Init.
void PeloraAd::Setup(std::unique_ptr<PeloraAdBase> impl) {
  _impl = impl ? std::move(impl) : std::make_unique<PeloraAdAndroid>();
}

void PeloraAd::Init(const PeloraAdSettings& settings) {
  AdLog::SetLog(settings.IsShowLog());
  // Refused before the settings are stored or the native side is called, so a failed Init keeps
  // the previous _settings.
  if (settings.GetProductionId().empty())
    throw std::invalid_argument("PeloraAd.Init: ProductionId is invalid!!!!!!!!!!");
  _settings = settings;
  // Set before _impl->Init, so events raised while the native side starts already have their
  // listener.
  AdEventHelper::SetEventListener(settings.GetEventListener());
  EventCallback::GetEventListenerNotifyName();
  _impl->Init(settings);
}

// Gives a new id on every call; to use one id for both IsReady and Show, the caller has to keep
// it.
std::string PeloraAd::CreateAdShowId() {
  return NewGuid();
}

}  // namespace tessgrid
