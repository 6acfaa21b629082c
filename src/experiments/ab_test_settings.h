// Who the player is to the experiment service: install time, country, language, device
// category and attribution fields, and the listener that forwards the client's analytics.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"

namespace tessgrid::ABTest {

class IABTestEventListener {
 public:
  virtual ~IABTestEventListener() = default;
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& bundle) = 0;
  virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
  virtual void SetEventProperty(const std::string& key, const std::string& value) = 0;
};

// Forwards to the installed listener; does nothing without one.
namespace ABTestEventHelper {
void SetListener(std::shared_ptr<IABTestEventListener> listener);
void SendEvent(const std::string& name, const std::map<std::string, std::string>& bundle);
void SetUserProperty(const std::string& key, const std::string& value);
void SetEventProperty(const std::string& key, const std::string& value);
}  // namespace ABTestEventHelper

struct DeviceScreen {
  int width = 1080, height = 1920;
  float dpi = 480;
};

namespace ABTestNativeUtils {
// The device's country code as the platform's lookup gives it, or empty.
std::string GetCountry();
double DeviceDiagonalSizeInInches(const DeviceScreen& screen);
// "tablet" for a squat screen over 6.5 inches, else "mobile".
std::string GetDeviceCategory(const DeviceScreen& screen = {});
}  // namespace ABTestNativeUtils

namespace ABTestLocalHelper {
// The request code of a system language such as "ar" or "pt_BR"; "EN" for any other.
std::string GetLanguage(std::string_view systemLanguage);
std::string GetLanguage();
}  // namespace ABTestLocalHelper

namespace SystemVersionUtil {
// The platform's SDK level as decimal text; "UnknownWithError" when the bridge fails.
std::string GetSystemVersion();
}  // namespace SystemVersionUtil

class ABTestSettings {
 public:
  // Records the install time on first use.
  explicit ABTestSettings(bool isNewUser = true);

  ABTestSettings& SetDebug(bool debug) { return _isDebug = debug, *this; }
  ABTestSettings& SetDefaultConfigPath(std::string path) { return _defaultConfigPath = std::move(path), *this; }
  ABTestSettings& SetProductId(std::string id) { return _productId = std::move(id), *this; }
  ABTestSettings& SetCountry(std::string country) { return _country = std::move(country), *this; }
  ABTestSettings& SetLanguage(std::string language) { return _language = std::move(language), *this; }
  ABTestSettings& SetVersion(std::string version) { return _version = std::move(version), *this; }
  ABTestSettings& SetWexu(std::optional<std::string> wexu) { return _wexu = std::move(wexu), *this; }
  ABTestSettings& SetDeviceCategory(std::string category) { return _deviceCategory = std::move(category), *this; }
  ABTestSettings& SetAfParams(std::string afStatus, std::string mediaSource, std::string campaignId);
  ABTestSettings& SetEventListener(std::shared_ptr<IABTestEventListener> l) { return _eventListener = l, *this; }
  // Where the service lives; empty sends nothing.
  ABTestSettings& SetServerUrl(std::string url) { return _serverUrl = std::move(url), *this; }
  // Whether a served value suits the experiment of that key. A value that does not is refused
  // and the cached one kept; without a check, every value suits.
  using ValueCheck = std::function<bool(std::string_view key, JsonView value)>;
  ABTestSettings& SetValueCheck(ValueCheck check) { return _valueCheck = std::move(check), *this; }

  bool IsDebug() const { return _isDebug; }
  std::int64_t GetInstallTime() const { return _installTime; }
  const std::string& GetDefaultConfigPath() const { return _defaultConfigPath; }
  const std::optional<std::string>& GetProductId() const { return _productId; }
  const std::string& GetCountry() const { return _country; }
  const std::string& GetLanguage() const { return _language; }
  std::string GetApplicationVersion() const;
  const std::string& GetDeviceCategory() const { return _deviceCategory; }
  const std::string& GetAfStatus() const { return _afStatus; }
  const std::string& GetMediaSource() const { return _mediaSource; }
  const std::string& GetCampaignId() const { return _campaignId; }
  const std::optional<std::string>& GetWexu() const { return _wexu; }
  const std::shared_ptr<IABTestEventListener>& GetEventListener() const { return _eventListener; }
  const std::string& GetServerUrl() const { return _serverUrl; }
  const ValueCheck& GetValueCheck() const { return _valueCheck; }

 private:
  bool _isDebug = false;
  std::int64_t _installTime = 0;
  std::string _defaultConfigPath;
  std::optional<std::string> _productId;
  std::string _country, _language;
  std::optional<std::string> _version, _wexu;
  std::string _deviceCategory;
  std::string _afStatus, _mediaSource, _campaignId;
  std::shared_ptr<IABTestEventListener> _eventListener;
  std::string _serverUrl;
  ValueCheck _valueCheck;
};

// The player's persistent group id, 0 to 999,999,999.
namespace ABTestGroupId {
int GetEntity();
void SetID(int id);
void ResetCache();
}  // namespace ABTestGroupId

}  // namespace tessgrid::ABTest
