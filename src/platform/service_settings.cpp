#include "platform/service_settings.h"

#include <utility>

#include "engine/files.h"

namespace tessgrid {

ServiceSettings& ServiceSettings::Get() {
  static ServiceSettings settings;
  return settings;
}

bool ServiceSettings::Load(const std::filesystem::path& file, std::string* error) {
  auto text = files::Read(file);
  if (!text) {
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  auto json = Json::Parse(*text, error);
  if (!json || !json->IsObject()) {
    if (error && error->empty()) *error = "settings are not a JSON object";
    return false;
  }
  Read(json->Get("services"));
  return true;
}

void ServiceSettings::Read(JsonView s) {
  if (!s.IsObject()) return;
  std::pair<const char*, std::string*> keys[] = {
      {"adProductionId", &adProductionId},
      {"adBridgePackage", &adBridgePackage},
      {"analyticsClass", &analyticsClass},
      {"userIdClass", &userIdClass},
      {"pushClass", &pushClass},
      {"notificationClass", &notificationClass},
      {"storeUrl", &storeUrl},
      {"storeAppId", &storeAppId},
      {"websiteHost", &websiteHost},
      {"platform", &platform},
      {"pushProductionId", &pushProductionId},
      {"pushKeyId", &pushKeyId},
      {"pushSecret", &pushSecret},
      {"pushIcon", &pushIcon},
      {"adConfigHost", &adConfigHost},
      {"adConfigTestHost", &adConfigTestHost},
      {"analyticsConfigHost", &analyticsConfigHost},
      {"analyticsConfigDevHost", &analyticsConfigDevHost},
      {"abTestConfigHost", &abTestConfigHost},
      {"appVersion", &appVersion},
  };
  for (auto& [key, field] : keys) s[key].Read(*field);
}

bool ServiceSettings::PushConfigured() const {
  return !pushProductionId.empty() && !pushKeyId.empty() && !pushSecret.empty() && !pushIcon.empty();
}

}  // namespace tessgrid
