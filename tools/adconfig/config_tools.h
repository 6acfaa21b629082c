// The build-time configuration fetchers: each asset names a service request and the file that
// the answer becomes, shipped with the native halves of the ad and analytics packages.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/json.h"

namespace tessgrid::adconfig {

enum class Tool {
  BIADUpdateConfig,
  BIADUpdateConfigV5,
  BIUacUpdateConfig,
  BIAnalyticsUpdateConfig,
  AdConfigUpdate,
  BIABTestUpdateConfig
};
enum class ApiVersion { V2 = 0, V3 = 1, V4 = 2 };
enum class Platform { Android = 0, iOS = 1 };
// The export interface of the experiment service that the default configuration comes from.
enum class ABTestVersion { V40 = 0, V43 = 1, V48 = 2, V49 = 3 };
// Put into the experiment service's host name to reach its test service.
inline constexpr const char* ABTestDebugTag = "-test";

// One asset, as its JSON file holds it.
struct Asset {
  Tool tool = Tool::BIADUpdateConfig;
  std::string productionId;
  int apiVersion = static_cast<int>(ApiVersion::V4);
  std::string app;           // the application identifier
  std::string platformText;  // the "platform" query text of the oldest request
  Platform platform = Platform::Android;
  std::string savePath;  // where the first and fourth tools write
  std::string appVersion;
  // The experiment configuration: the export interface and where the debug and release
  // builds read it from.
  int abtestVersion = static_cast<int>(ABTestVersion::V49);
  std::string debugSavePath, releaseSavePath;

  // Nothing when the asset names no known tool.
  static std::optional<Asset> FromJson(JsonView j, std::string* error);
};

struct Hosts {
  std::string adConfig, adConfigTest, analytics, analyticsDev, abTest;
};

std::string ApiSegment(int apiVersion);
std::string GetUrl(const Asset& asset, const Hosts& hosts, bool isDebug);
// The file the answer goes to, under the output folder; for AdConfigUpdate its folder.
std::filesystem::path GetSavePath(const Asset& asset, const std::filesystem::path& out, bool isDebug = false);
// The text to write; nothing when the answer is not an object with "data" where one is needed.
std::optional<std::string> Preprocess(const Asset& asset, const std::string& answer, std::string* error);
// Writes the answer of AdConfigUpdate: each member of "data" becomes "<name>.json" in the
// folder; names that would leave the folder are refused. Returns the number of files.
int WriteAdConfigs(const std::string& answer, const std::filesystem::path& folder, std::string* error);

}  // namespace tessgrid::adconfig
