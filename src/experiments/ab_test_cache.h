// The experiment configuration the client keeps: values, group tags and the tags of the
// experiments the game has read. The same record is the cache file and the service's answer.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/archive.h"

namespace tessgrid::ABTest {

struct ABTestCache {
  Json data = Json::Object();  // experiment key to any value
  std::map<std::string, std::vector<std::string>> abTestTagConf;
  std::vector<std::string> emptyTestTagConf;
  int versionCode = 0;
  std::optional<std::string> userLayer;
  std::vector<std::string> stainTags;

  void Fields(Archive& a) {
    a("data", data)("abTestTagConf", abTestTagConf)("emptyTestTagConf", emptyTestTagConf)("versionCode", versionCode)(
        "userLayer", userLayer)("stainTags", stainTags);
  }
  void CheckCollections() {
    if (!data.IsObject()) data = Json::Object();
  }
};

// The service's envelope.
struct ABTestStatus {
  std::optional<int> code;
  std::string message;
  void Fields(Archive& a) { a("code", code)("message", message); }
};

// Bucketing of the built-in default configuration.
namespace ParseDefaultConfig {

struct Audience {
  std::string country, afStatus, mediaSource, campaignId, deviceCategory;
};

// Throws std::runtime_error when the configuration cannot be used at all.
ABTestCache GetConfig(std::string_view defaultConfig, const std::string& abTestGroupId, const std::string& versionName,
                      const Audience& audience);
int CompareVersion(std::string_view a, std::string_view b);
int BucketOf(std::string_view layerId, const std::string& groupId);
void AddExperimentTag(ABTestCache& cache, const std::string& key, const std::string& tag);
void AddEmptyExperimentTag(ABTestCache& cache, const std::string& tag);

}  // namespace ParseDefaultConfig

}  // namespace tessgrid::ABTest
