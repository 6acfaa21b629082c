/*
 * Bridges the game to a few Android facilities. Calls such as the toast and the advertising id
 * request go out through the native bridge, while intents and lifecycle events come in through the
 * receiver and pass to the deep-link and ad managers. The start-up probe keeps two static
 * timestamps, so its Init must run before any measurement. The language helpers are pure lookups
 * over fixed tables.
 */
#include "services/platform_services.h"

#include <algorithm>

#include "analytics/game_analytics.h"
#include "core/lifecycle/player_life_cycle.h"
#include "engine/context.h"
#include "engine/log.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"
#include "services/ads/game_ad_manager.h"
#include "services/services_hooks.h"

namespace tessgrid {

using native::Bridge;

void DeviceIDFA::Init() {
  Bridge::Get().CallWith(native::ADVERTISING_ID, "requestAAID");
}

void DeviceIDFA::CallbackStatic(const std::string& aaid) {
  GameAnalytics::SetUserProperty("adid", aaid);
}

AndroidIntentReceiver::AndroidIntentReceiver()
    : _callbacks(std::make_unique<AndroidCallbacks>(native::INTENT_RECEIVER)) {
  _callbacks->Register(this);
}

void AndroidIntentReceiver::OnNewIntent(const Intent* intent) {
  if (intent && intent->Data()) DeeplinkManager::SetupDeepLink(*intent->Data());
}

// A link that starts the game takes the same path as one that arrives while it runs.
void AndroidIntentReceiver::OnCreate(const Intent* intent) {
  OnNewIntent(intent);
}

void AndroidIntentReceiver::ToForeground() {
  if (auto* ads = GameAdManager::Instance()) ads->ToForeground();
}

// Both marks start at the launch time, so the first step's cost equals its total.
void PerformanceHelper::Init() {
  _startTime = _lastSendTime = LocalService::GetLaunchTimestampMs();
}

// With a launch at 1000 and a clearing call at 1400, total and cost are both 400; a call at 1900
// then gives total 900 and cost 500. Without clear the mark stays, and the next cost includes this
// step too.
void PerformanceHelper::GetTimeFromLaunchMs(bool clear, std::int32_t& total, std::int32_t& cost) {
  std::int64_t now = Context::Get().NowMs();
  total = static_cast<std::int32_t>(now - _startTime);
  cost = static_cast<std::int32_t>(now - _lastSendTime);
  if (clear) _lastSendTime = now;
}

void PerformanceHelper::LogPerformance(const std::string& flag, bool clear) {
  std::int32_t total = 0, cost = 0;
  GetTimeFromLaunchMs(clear, total, cost);
  log::Debug("start-up step {}: {} ms, {} ms since launch", flag, cost, total);
}

namespace {
class NativeApiAndroidImpl : public INativeApiImpl {
 public:
  void ShowToastMessage(const std::string& message) override { Bridge::Get().CallWith(native::TOAST, "show", message); }
  int GetSystemVersion() override { return AndroidNativeBridge::GetSDKInt(); }
};
}  // namespace

// Instance() is null until this runs. A second call destroys the earlier manager, so pointers
// taken from Instance() must not be kept across it.
void NativeApiManager::Create() {
  instance_ = std::make_unique<NativeApiManager>();
  instance_->_nativeApiImpl = std::make_unique<NativeApiAndroidImpl>();
}

// The language number is the index into CODES, so the order of the entries matters: 15 gives "DE",
// and 42, the last, gives "US". Numbers outside the table also give "US".
std::string SystemLanguageExtensions::CountryCode(int language) {
  static const char* CODES[] = {"ZA", "SA", "ES", "BY", "BG", "ES", "CN", "CZ", "DK", "NL", "US",
                                "EE", "FO", "FI", "FR", "DE", "GR", "IL", "HU", "IS", "ID", "IT",
                                "JP", "KR", "LV", "LT", "NO", "PL", "PT", "RO", "RU", "RS", "SK",
                                "SI", "ES", "SE", "TH", "TR", "UA", "VN", "CN", "CN", "US"};
  if (language < 0 || language >= static_cast<int>(std::size(CODES))) return "US";
  return CODES[language];
}

bool SystemLanguageExtensions::IsEUCountry(const std::string& country) {
  static const char* EU[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR",
                             "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};
  // An unknown country counts as inside the EU.
  if (country.empty()) return true;
  std::string upper = country;
  // The table is in capitals, so "de" matches as "DE". The unsigned char parameter matters because
  // toupper is undefined for negative char values.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return std::find(std::begin(EU), std::end(EU), upper) != std::end(EU);
}

}  // namespace tessgrid
