/*
 * Turns questions about the device into single calls on the native bridge and builds the game's
 * own rules on the answers, such as what counts as a tablet or a low-end device. PlatformTools
 * forwards to a replaceable ITools, whose Android version goes through AndroidNativeBridge. In the
 * other direction, AndroidCallbacks listens under a receiver name, parses intent messages and
 * passes them to one registered callback.
 */
#include "platform/platform_tools.h"

#include <cmath>

#include "engine/json.h"
#include "engine/log.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"
#include "platform/service_settings.h"

namespace tessgrid {

using native::Bridge;

void AndroidNativeBridge::ShareText(const std::string& title, const std::string& url) {
  Bridge::Get().CallWith(native::SHARE, "shareUrl", title, url);
}
bool AndroidNativeBridge::IsPlayServicesAvailable() {
  // Only a code of 0 means available, so the fallback given to Int is -1 and not 0.
  return Bridge::Get().CallWith(native::STORE_SERVICES, "isAvailable").Int(-1) == 0;
}
int AndroidNativeBridge::GetSDKInt() {
  return static_cast<int>(Bridge::Get().CallWith(native::DEVICE, "sdkInt").Int());
}
void AndroidNativeBridge::HideSplash() {
  Bridge::Get().CallWith(native::SPLASH, "hideSplash");
}
std::string AndroidNativeBridge::GetSimCountry() {
  return Bridge::Get().CallWith(native::UTILITY, "getSimCountry").String();
}
std::string AndroidNativeBridge::IsPad() {
  return Bridge::Get().CallWith(native::UTILITY, "isPad").String();
}
void AndroidNativeBridge::MoveTaskToBack() {
  Bridge::Get().CallWith(native::ACTIVITY, "moveTaskToBack");
}
bool AndroidNativeBridge::IsNotchScreen() {
  return Bridge::Get().CallWith(native::UTILITY, "isNotchScreen").Bool();
}
float AndroidNativeBridge::GetStateBarHeight() {
  return static_cast<float>(Bridge::Get().CallWith(native::UTILITY, "getStateBarHeight").Number());
}
int AndroidNativeBridge::GetSafeArea(int direction) {
  if (direction < 0 || direction > 3) return 0;
  return static_cast<int>(Bridge::Get().CallWith(native::UTILITY, "getSafeArea", direction).Int());
}
void AndroidNativeBridge::InitDisCutout() {
  Bridge::Get().CallWith(native::UTILITY, "initDisCutout");
}
std::string AndroidNativeBridge::GetOsBuildId() {
  return Bridge::Get().CallWith(native::UTILITY, "getOsBuildId").String();
}
std::string AndroidNativeBridge::GetDeviceModel() {
  return Bridge::Get().CallWith(native::UTILITY, "getDeviceModel").String();
}
std::string AndroidNativeBridge::GetOsVersion() {
  return Bridge::Get().CallWith(native::UTILITY, "getOsVersion").String();
}
std::int64_t AndroidNativeBridge::GetLaunchTimeStampMs() {
  return Bridge::Get().CallWith(native::UTILITY, "getLaunchTimestampMs").Int();
}
void AndroidNativeBridge::OpenUrl(const std::string& url) {
  Bridge::Get().CallWith(native::ACTIVITY, "openUrl", url);
}
int AndroidNativeBridge::ScreenWidth() {
  return static_cast<int>(Bridge::Get().CallWith(native::DEVICE, "screenWidth").Int());
}
int AndroidNativeBridge::ScreenHeight() {
  return static_cast<int>(Bridge::Get().CallWith(native::DEVICE, "screenHeight").Int());
}
double AndroidNativeBridge::ScreenDpi() {
  return Bridge::Get().CallWith(native::DEVICE, "screenDpi").Number();
}

bool AndroidTools::IsTabletScreen(double width, double height, double dpi) {
  // The diagonal in pixels over the dots per inch gives inches: 1200 by 1600 at 250 dpi is 2000 /
  // 250 = 8, a tablet, while at 320 dpi it is 6.25 and not one. A dpi of zero or less answers
  // false before the division.
  return dpi > 0 && std::sqrt(width * width + height * height) / dpi >= 7.0;
}
bool AndroidTools::IsTablet() {
  return IsTabletScreen(AndroidNativeBridge::ScreenWidth(), AndroidNativeBridge::ScreenHeight(),
                        AndroidNativeBridge::ScreenDpi());
}
std::string AndroidTools::GetCountryCode() {
  return AndroidNativeBridge::GetSimCountry();
}
bool AndroidTools::IsLowEndDevice() {
  // Levels 21 to 23 are low-end only; 20 and below also pass the stricter test in
  // IsLowLowEndDevice, and 24 passes neither.
  return AndroidNativeBridge::GetSDKInt() < 24;
}
bool AndroidTools::IsLowLowEndDevice() {
  return AndroidNativeBridge::GetSDKInt() <= 20;
}
void AndroidTools::QuitGame() {
  // Sends the task to the background and returns; nothing here ends the process, so code after a
  // quit still runs.
  AndroidNativeBridge::MoveTaskToBack();
}
int AndroidTools::GetSafeArea(SafeAreaDirection direction) {
  // The enum's values are the direction numbers of the native call, Top 0 to Right 3, so
  // reordering the enum would ask for the wrong edge.
  return AndroidNativeBridge::GetSafeArea(static_cast<int>(direction));
}
std::string AndroidTools::GetOsBuildId() {
  return AndroidNativeBridge::GetOsBuildId();
}
std::string AndroidTools::GetDeviceModel() {
  return AndroidNativeBridge::GetDeviceModel();
}
std::string AndroidTools::GetOsVersion() {
  return AndroidNativeBridge::GetOsVersion();
}

PlatformTools& PlatformTools::Instance() {
  static PlatformTools instance;
  return instance;
}

std::string LocalService::StoreLink() {
  const ServiceSettings& s = ServiceSettings::Get();
  if (s.storeUrl.empty()) return {};
  // The referrer is itself a small query string, so its = and & are written as %3D and %26.
  // Unescaped, utm_medium would become a parameter of the store link instead of part of the
  // referrer.
  return s.storeUrl + "?id=" + s.storeAppId + "&referrer=utm_source%3DAboutRateUs%26utm_medium%3Dcpi";
}

void LocalService::ShareWithText(const std::string& title) {
  // Without a store page the link is empty, and the title is still shared.
  AndroidNativeBridge::ShareText(title, StoreLink());
}

bool LocalService::ToAppReview() {
  std::string link = StoreLink();
  if (link.empty()) {
    log::Info("no store page is set; the review page stays closed");
    return false;
  }
  AndroidNativeBridge::OpenUrl(link);
  // True says that the page was requested without a NativeError, not that the player saw it or
  // left a review.
  return true;
}

std::int64_t LocalService::GetLaunchTimestampMs() {
  return AndroidNativeBridge::GetLaunchTimeStampMs();
}

std::optional<Intent> Intent::FromJson(const std::string& text) {
  auto json = Json::Parse(text);
  if (!json || !json->IsObject()) return std::nullopt;
  Intent intent;
  (*json)["action"].Read(intent._action);
  JsonView categories = (*json)["categories"];
  // A missing list leaves _categories unset, while an empty array gives an empty vector, so
  // callers can tell the two apart.
  if (categories.IsArray()) {
    intent._categories.emplace();
    for (std::size_t i = 0; i < categories.Size(); ++i) intent._categories->push_back(categories.At(i).String());
  }
  (*json)["extras"].ForEach([&](std::string_view key, JsonView v) {
    // Strings are stored without quotes and other values as their JSON text, so a number 5 becomes
    // "5".
    intent._extras[std::string(key)] = v.IsString() ? v.String() : v.Dump();
  });
  JsonView data = (*json)["data"];
  if (data.IsString()) intent._data = data.String();
  return intent;
}

AndroidCallbacks::AndroidCallbacks(std::string receiverName) : name_(std::move(receiverName)) {
  // The receiver captures this, so the object must stay at the same address until its destructor
  // removes the receiver by the same name.
  Bridge::Get().AddReceiver(name_,
                            [this](std::string_view method, const std::string& text) { OnMessage(method, text); });
}

AndroidCallbacks::~AndroidCallbacks() {
  Bridge::Get().RemoveReceiver(name_);
}

void AndroidCallbacks::Deliver(void (IAndroidCallback::*fn)(const Intent*), const std::string& text) {
  // With no callback registered the message is dropped, not kept for a later Register.
  if (!callback_) return;
  // The callback still hears of an event that carries no intent, as a null pointer, so
  // implementations must check for null. Unreadable text ends the same way after being logged.
  if (text.empty()) return (callback_->*fn)(nullptr);
  // The intent lives on this stack frame; a callback that needs it after returning has to copy it.
  auto intent = Intent::FromJson(text);
  if (!intent) {
    log::Error("intent message unreadable: {}", text);
    return (callback_->*fn)(nullptr);
  }
  (callback_->*fn)(&*intent);
}

void AndroidCallbacks::OnMessage(std::string_view method, const std::string& text) {
  if (method == "onNewIntent") {
    if (!text.empty()) log::Info("new intent: {}", text);
    Deliver(&IAndroidCallback::OnNewIntent, text);
  } else if (method == "onCreate") {
    Deliver(&IAndroidCallback::OnCreate, text);
  } else if (method == "onResume") {
    Deliver(&IAndroidCallback::OnResume, text);
  } else if (method == "toForeground") {
    // The foreground and background messages carry no intent, so their text is ignored and they
    // bypass Deliver, which means checking for a callback here.
    if (callback_) callback_->ToForeground();
  } else if (method == "toBackground") {
    if (callback_) callback_->ToBackground();
  } else {
    log::Warn("intent receiver has no message {}", method);
  }
}

}  // namespace tessgrid
