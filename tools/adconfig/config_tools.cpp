/*
 * Turns an asset record into a request address and an output path, then turns the service's answer
 * into the text or files to save. Asset::FromJson picks the tool, and that one enum value decides
 * the branch taken in GetUrl, GetSavePath and Preprocess. An answer that becomes a single file
 * passes through Preprocess; the answer of AdConfigUpdate goes to WriteAdConfigs instead, with the
 * folder that GetSavePath gives. No state is kept between calls, and failures come back as an
 * empty optional or a negative count beside an error text.
 */
#include "config_tools.h"

#include <fmt/core.h>

#include "engine/files.h"

namespace tessgrid::adconfig {

namespace {
std::string Trim(const std::string& text) {
  auto from = text.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks has no first character to keep, and substr would throw when started
  // at npos.
  if (from == std::string::npos) return {};
  auto to = text.find_last_not_of(" \t\r\n");
  // For " 42 " from is 1 and to is 2, so two characters are kept.
  return text.substr(from, to - from + 1);
}

// A host from the settings, with https unless it names its scheme.
std::string Base(const std::string& host) {
  std::string h = host;
  while (!h.empty() && h.back() == '/') h.pop_back();
  return h.find("://") == std::string::npos ? "https://" + h : h;
}
// The host with the test tag after its first label: "https://abtest.example.net" becomes
// "https://abtest-test.example.net".
std::string TestHost(const std::string& base) {
  // The search for the end of the label has to start behind the scheme, or the colon of "https:"
  // would end it.
  std::size_t start = base.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  std::size_t end = base.find_first_of(".:/", start);
  std::string out = base;
  out.insert(end == std::string::npos ? out.size() : end, ABTestDebugTag);
  return out;
}

// Gives a format string whose one {} GetUrl fills with the production id. V40 and numbers outside
// the enum take the default branch.
std::string ABTestExportPath(int version) {
  switch (static_cast<ABTestVersion>(version)) {
    case ABTestVersion::V43: return "/v4.3/cms/orvane/abtest/params/export?production_id={}";
    case ABTestVersion::V48:
    case ABTestVersion::V49: return "/v4.8/cms/orvane/abtest/params/export?production_id={}";
    default: return "/v4/cms/orvane/abtest/export?production_id={}";
  }
}
}  // namespace

std::optional<Asset> Asset::FromJson(JsonView j, std::string* error) {
  // Names are compared exactly, case included. A new tool needs a row here and a case in GetUrl.
  static const std::pair<const char*, Tool> TOOLS[] = {
      {"BIADUpdateConfig", Tool::BIADUpdateConfig},   {"BIADUpdateConfigV5", Tool::BIADUpdateConfigV5},
      {"BIUacUpdateConfig", Tool::BIUacUpdateConfig}, {"BIAnalyticsUpdateConfig", Tool::BIAnalyticsUpdateConfig},
      {"AdConfigUpdate", Tool::AdConfigUpdate},       {"BIABTestUpdateConfig", Tool::BIABTestUpdateConfig}};
  Asset a;
  std::string name = j["tool"].String();
  bool found = false;
  for (auto [n, t] : TOOLS)
    if (name == n) {
      a.tool = t;
      found = true;
    }
  // The tool name is the one thing that makes the call fail; the fields below are taken over
  // unchecked.
  if (!found) {
    if (error) *error = "unknown tool \"" + name + "\"";
    return std::nullopt;
  }
  a.productionId = j["productionId"].String();
  a.apiVersion = static_cast<int>(j["apiVersion"].Int(static_cast<int>(ApiVersion::V4)));
  a.app = j["app"].String();
  a.platformText = j["platformText"].String("android");
  // Just the exact spelling "iOS" selects iOS; "ios" or a missing value means Android.
  a.platform = j["platform"].String() == "iOS" ? Platform::iOS : Platform::Android;
  a.savePath = j["savePath"].String();
  a.appVersion = j["appVersion"].String();
  a.abtestVersion = static_cast<int>(j["abtestVersion"].Int(static_cast<int>(ABTestVersion::V49)));
  a.debugSavePath = j["debugSavePath"].String();
  a.releaseSavePath = j["releaseSavePath"].String();
  return a;
}

// Takes the plain number from the asset, so values outside ApiVersion can arrive: 2, 7 and -1 all
// give "v4".
std::string ApiSegment(int apiVersion) {
  switch (apiVersion) {
    case 0: return "v2";
    case 1: return "v3";
    default: return "v4";
  }
}

// The debug switch picks another configured host for the ad and analytics tools, while the
// experiment tool derives its test host from the normal one.
std::string GetUrl(const Asset& a, const Hosts& hosts, bool isDebug) {
  std::string adHost = Base(isDebug ? hosts.adConfigTest : hosts.adConfig);
  switch (a.tool) {
    case Tool::BIADUpdateConfig:
      return adHost +
             fmt::format(
                 "/orvane/{}/adconfig/getADConfig?productionId={}&app={}&platform={}&abTestGroupId=1&interval=1&"
                 "version={}",
                 ApiSegment(a.apiVersion), a.productionId, a.app, a.platformText, a.appVersion);
    case Tool::BIADUpdateConfigV5:
      return adHost + fmt::format(
                          "/adconfig/v5/adconfig/production/{}?country=cn&appVersion={}&campaignId=unknown&"
                          "advertisingId=unknown&mediaSource=unknown&device=mobile&adTestGroupId=0",
                          Trim(a.productionId), a.appVersion);
    case Tool::BIUacUpdateConfig:
      return adHost + fmt::format("/adconfig/v5/uac-info/production/{}?uacVersionId=0", Trim(a.productionId));
    case Tool::BIAnalyticsUpdateConfig:
      return Base(isDebug ? hosts.analyticsDev : hosts.analytics) +
             fmt::format("/orvane/v1/logEvent/whitelist?productionId={}&version={}", a.productionId, a.appVersion);
    case Tool::AdConfigUpdate:
      return adHost +
             fmt::format("/adconfig/v5/production/{}/adconfigs?appVersion={}", Trim(a.productionId), a.appVersion);
    case Tool::BIABTestUpdateConfig: {
      std::string host = Base(hosts.abTest);
      // The path is chosen at run time, so fmt::runtime is needed: fmt wants to check plain format
      // strings while compiling.
      return (isDebug ? TestHost(host) : host) +
             fmt::format(fmt::runtime(ABTestExportPath(a.abtestVersion)), a.productionId);
    }
  }
  return {};
}

std::filesystem::path GetSavePath(const Asset& a, const std::filesystem::path& out, bool isDebug) {
  // The platform folder matters to the three tools with fixed file names; the others build their
  // path from out and the asset's own paths.
  std::filesystem::path native = out / (a.platform == Platform::iOS ? "ios" : "android/assets");
  switch (a.tool) {
    case Tool::BIADUpdateConfigV5: return native / "adDefaultConfig_v5.json";
    case Tool::BIUacUpdateConfig: return native / "adDefaultUac_v5.json";
    case Tool::AdConfigUpdate: return native / "adConfig";
    case Tool::BIABTestUpdateConfig: return out / (isDebug ? a.debugSavePath : a.releaseSavePath);
    default: return out / a.savePath;
  }
}

std::optional<std::string> Preprocess(const Asset& a, const std::string& answer, std::string* error) {
  // The whitelist answer is passed on as received, without being parsed.
  if (a.tool == Tool::BIAnalyticsUpdateConfig) return answer;
  auto json = Json::Parse(answer, error);
  if (!json || !json->IsObject() || !json->Has("data")) {
    // A message from the parser is kept; this text fills in when the JSON parsed but has the wrong
    // shape. It relies on the caller handing in an empty error.
    if (error && error->empty()) *error = "the answer has no member \"data\"";
    return std::nullopt;
  }
  JsonView data = (*json)["data"];
  // The experiment service may hand the configuration over as one JSON text.
  if (a.tool == Tool::BIABTestUpdateConfig && data.IsString()) return data.String();
  return data.Dump(2);
}

// An unusable answer gives -1. A refused name still gives the count of files written and sets the
// error, so a caller has to look at both.
int WriteAdConfigs(const std::string& answer, const std::filesystem::path& folder, std::string* error) {
  auto json = Json::Parse(answer, error);
  if (!json || !json->IsObject() || !(*json)["data"].IsObject()) {
    if (error && error->empty()) *error = "the answer has no object \"data\"";
    return -1;
  }
  int written = 0;
  bool refused = false;
  (*json)["data"].ForEach([&](std::string_view name, JsonView config) {
    auto path = files::Confine(folder, std::string(name) + ".json");
    // A slash is refused even where the path would stay inside, so "a/b" does not create a file in
    // a subfolder.
    if (!path || name.find('/') != std::string_view::npos) {
      refused = true;
      // Leaves the lambda for this member alone; the remaining members are still written.
      return;
    }
    if (files::WriteAtomic(*path, config.Dump(2))) ++written;
  });
  if (refused && error) *error = "refused a configuration name that leaves the folder";
  return written;
}

}  // namespace tessgrid::adconfig
