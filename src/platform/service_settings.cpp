/*
 * Reads the "services" object of a JSON settings file into the string fields of ServiceSettings.
 * Load checks everything before it writes anything: the file must parse to an object, and BadKey
 * must find no known key with a value other than text; only then does Read fill the fields. Both
 * walk the table in Keys, so a key is checked and read under the same name.
 */
#include "platform/service_settings.h"

#include <array>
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
  std::string why;
  auto json = Json::Parse(*text, &why);
  if (!json || !json->IsObject()) {
    if (error) *error = file.string() + " is not a JSON object" + (why.empty() ? "" : ": " + why);
    return false;
  }
  // A file without "services" passes: BadKey and Read both return early on the view, and Load
  // succeeds with the fields as they were.
  JsonView services = json->Get("services");
  if (services.Valid() && !services.IsObject()) {
    if (error) *error = "\"services\" in " + file.string() + " is not an object";
    return false;
  }
  if (std::string bad = BadKey(services); !bad.empty()) {
    if (error) *error = "\"" + bad + "\" in " + file.string() + " is not text";
    return false;
  }
  Read(services);
  return true;
}

namespace {
// Every key of the "services" object, with the field it fills.
std::array<std::pair<const char*, std::string*>, 21> Keys(ServiceSettings& s) {
  // The array size must equal the number of rows: too small does not compile, too large leaves
  // null pairs that the loops would use.
  return {{
      {"adProductionId", &s.adProductionId},
      {"adBridgePackage", &s.adBridgePackage},
      {"analyticsClass", &s.analyticsClass},
      {"userIdClass", &s.userIdClass},
      {"pushClass", &s.pushClass},
      {"notificationClass", &s.notificationClass},
      {"storeUrl", &s.storeUrl},
      {"storeAppId", &s.storeAppId},
      {"websiteHost", &s.websiteHost},
      {"platform", &s.platform},
      {"pushProductionId", &s.pushProductionId},
      {"pushKeyId", &s.pushKeyId},
      {"pushSecret", &s.pushSecret},
      {"pushIcon", &s.pushIcon},
      {"adConfigHost", &s.adConfigHost},
      {"adConfigTestHost", &s.adConfigTestHost},
      {"analyticsConfigHost", &s.analyticsConfigHost},
      {"analyticsConfigDevHost", &s.analyticsConfigDevHost},
      {"abTestConfigHost", &s.abTestConfigHost},
      {"appVersion", &s.appVersion},
      {"country", &s.country},
  }};
}
}  // namespace

std::string ServiceSettings::BadKey(JsonView services) {
  if (!services.IsObject()) return {};
  // Only the keys matter here; the scratch object gives Keys fields to point at, so the check
  // touches no live settings.
  ServiceSettings scratch;
  for (const auto& [key, field] : Keys(scratch)) {
    JsonView v = services[key];
    if (v.Valid() && !v.IsString()) return key;
  }
  return {};
}

void ServiceSettings::Read(JsonView s) {
  if (!s.IsObject()) return;
  for (auto& [key, field] : Keys(*this)) s[key].Read(*field);
}

bool ServiceSettings::PushConfigured() const {
  return !pushProductionId.empty() && !pushKeyId.empty() && !pushSecret.empty() && !pushIcon.empty();
}

}  // namespace tessgrid
