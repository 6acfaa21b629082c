/*
 * Collects the facts about player and device that the experiment client buckets and requests with,
 * and keeps the group id. The settings constructor reads the install time, country, language,
 * device category and last stored attribution values once; later changes come through the setters.
 * Events pass through one shared listener, and the group id through one shared in-memory copy
 * backed by PrefsTool. The listener has to be set before anything is reported, since an event
 * without one is dropped.
 */
#include "experiments/ab_test_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "engine/context.h"
#include "engine/log.h"
#include "experiments/ab_test_define.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"

namespace tessgrid::ABTest {
namespace {
// A function-local static is built on first use, so the listener can be set from other static
// initialisers. The reference lets SetListener replace it.
std::shared_ptr<IABTestEventListener>& Listener() {
  static std::shared_ptr<IABTestEventListener> listener;
  return listener;
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
// Empty means not read yet in this run, which differs from 0, a valid group id.
std::optional<int>& CachedGroupId() {
  static std::optional<int> id;
  return id;
}
}  // namespace

namespace ABTestEventHelper {
void SetListener(std::shared_ptr<IABTestEventListener> listener) {
  Listener() = std::move(listener);
}
void SendEvent(const std::string& name, const std::map<std::string, std::string>& bundle) {
  if (Listener()) Listener()->SendEvent(name, bundle);
}
void SetUserProperty(const std::string& key, const std::string& value) {
  if (Listener()) Listener()->SetUserProperty(key, value);
}
void SetEventProperty(const std::string& key, const std::string& value) {
  if (Listener()) Listener()->SetEventProperty(key, value);
}
}  // namespace ABTestEventHelper

namespace ABTestNativeUtils {
std::string GetCountry() {
  // Where the platform has no lookup the country is unknown.
  if (!native::Bridge::Get().HasClass(native::UTILITY)) return {};
  return native::Bridge::Get().CallWith(native::UTILITY, "getSimCountry").String();
}
double DeviceDiagonalSizeInInches(const DeviceScreen& s) {
  double w = s.width / s.dpi, h = s.height / s.dpi;
  return std::sqrt(w * w + h * h);
}
// A tablet has to be both squat and large. A 1200 x 1600 screen at 200 dpi has a side ratio of
// 1.33 and a 10 inch diagonal, so it is a tablet; 1080 x 2400 has a ratio of 2.22 and is mobile at
// any size. The test for a positive short side avoids dividing by zero and makes an empty screen
// mobile.
std::string GetDeviceCategory(const DeviceScreen& s) {
  double longSide = std::max(s.width, s.height), shortSide = std::min(s.width, s.height);
  bool squat = shortSide > 0 && longSide / shortSide < 2.0;
  return squat && DeviceDiagonalSizeInInches(s) > 6.5 ? "tablet" : "mobile";
}
}  // namespace ABTestNativeUtils

namespace ABTestLocalHelper {
std::string GetLanguage(std::string_view systemLanguage) {
  static const std::map<std::string, std::string> CODES = {
      {"af", "AF"}, {"ar", "AR"}, {"eu", "EU"}, {"be", "BY"}, {"bg", "BG"}, {"ca", "CA"}, {"zh", "ZH"}, {"cs", "CS"},
      {"da", "DA"}, {"nl", "NL"}, {"en", "EN"}, {"et", "ET"}, {"fo", "FO"}, {"fi", "FI"}, {"fr", "FR"}, {"de", "DE"},
      {"el", "EL"}, {"he", "IW"}, {"iw", "IW"}, {"hu", "HU"}, {"is", "IS"}, {"id", "IN"}, {"in", "IN"}, {"it", "IT"},
      {"ja", "JA"}, {"ko", "KO"}, {"lv", "LV"}, {"lt", "LT"}, {"no", "NO"}, {"nb", "NO"}, {"pl", "PL"}, {"pt", "PT"},
      {"ro", "RO"}, {"ru", "RU"}, {"sh", "SH"}, {"sr", "SH"}, {"hr", "SH"}, {"sk", "SK"}, {"sl", "SL"}, {"es", "ES"},
      {"sv", "SV"}, {"th", "TH"}, {"tr", "TR"}, {"uk", "UK"}, {"vi", "VI"}};
  // Cuts off an encoding or modifier: "pt_BR.UTF-8" becomes "pt_br", whose base "pt" gives "PT".
  // An empty or unlisted language ends up as "EN".
  std::string lang(systemLanguage.substr(0, systemLanguage.find_first_of(".@")));
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string base = lang.substr(0, lang.find_first_of("_-"));
  // Searches the whole text, because the base has lost the region and script: "zh-Hant" and
  // "zh_TW" give "ZH_TW", while "zh_CN" falls through to "ZH".
  if (base == "zh" && (lang.find("tw") != std::string::npos || lang.find("hk") != std::string::npos ||
                       lang.find("hant") != std::string::npos))
    return "ZH_TW";
  auto it = CODES.find(base);
  return it == CODES.end() ? "EN" : it->second;
}
std::string GetLanguage() {
  return GetLanguage(Context::Get().language);
}
}  // namespace ABTestLocalHelper

namespace SystemVersionUtil {
std::string GetSystemVersion() {
  // A failure of the platform call is turned into a fixed text, so the user agent can still be
  // built and the request goes out.
  try {
    return std::to_string(native::Bridge::Get().CallWith(native::DEVICE, "sdkInt").Int());
  } catch (const std::exception& e) {
    log::Error("ABTest.GetSystemVersion Error\n{}", e.what());
    return "UnknownWithError";
  }
}
}  // namespace SystemVersionUtil

ABTestSettings::ABTestSettings(bool isNewUser) {
  using namespace ABTestDefine;
  // A stored time wins over `isNewUser`. The first settings object built without one fixes the
  // time, and later ones read it back whatever they are given.
  if (PrefsTool::HaveKey(InstallTimeKey)) {
    _installTime = PrefsTool::GetKey(InstallTimeKey, std::int64_t{0});
  } else {
    // A player from before the record counts as installed long ago.
    _installTime = isNewUser ? Context::Get().NowMs() : 365LL * 86400 * 1000;
    PrefsTool::SetKey(InstallTimeKey, _installTime);
  }
  _country = Upper(ABTestNativeUtils::GetCountry());
  _language = ABTestLocalHelper::GetLanguage();
  _deviceCategory = ABTestNativeUtils::GetDeviceCategory();
  // Starts from the values of the last request, so a launch without new attribution data does not
  // look like a change.
  _afStatus = PrefsTool::GetKey(AFStatusCacheKey, EMPTY_AF_PARAM);
  _mediaSource = PrefsTool::GetKey(MediaSourceCacheKey, EMPTY_AF_PARAM);
  _campaignId = PrefsTool::GetKey(CampaignIdCacheKey, EMPTY_AF_PARAM);
}

// Changes memory only. The stored copies stay behind until a request URL is built, and that
// difference is what IsAfParamChanged detects.
ABTestSettings& ABTestSettings::SetAfParams(std::string afStatus, std::string mediaSource, std::string campaignId) {
  _afStatus = std::move(afStatus);
  _mediaSource = std::move(mediaSource);
  _campaignId = std::move(campaignId);
  return *this;
}

std::string ABTestSettings::GetApplicationVersion() const {
  return _version ? *_version : std::string(Const::APP_VERSION);
}

namespace ABTestGroupId {
// Looks in memory, then in the stored key, and only then draws an id. The drawn id is stored at
// once, so the player keeps the same buckets on later launches.
int GetEntity() {
  auto& cached = CachedGroupId();
  if (cached) return *cached;
  if (PrefsTool::HaveKey(ABTestDefine::PlayerGroupIdKey)) {
    cached = PrefsTool::GetKey(ABTestDefine::PlayerGroupIdKey, 0);
  } else {
    // Both ends of this distribution are inclusive, hence the - 1.
    cached = std::uniform_int_distribution<int>(0, ABTestDefine::GroupIdMax - 1)(Context::Get().random);
    PrefsTool::SetKey(ABTestDefine::PlayerGroupIdKey, *cached);
  }
  return *cached;
}
// Sets both copies; with only the stored one changed, GetEntity would go on returning the old id
// from memory.
void SetID(int id) {
  CachedGroupId() = id;
  PrefsTool::SetKey(ABTestDefine::PlayerGroupIdKey, id);
}
// Forgets only the copy in memory. The stored key remains, so the next GetEntity reads it again
// and does not draw a new id.
void ResetCache() {
  CachedGroupId().reset();
}
}  // namespace ABTestGroupId

}  // namespace tessgrid::ABTest
