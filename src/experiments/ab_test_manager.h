// The experiment client. At start-up it takes its configuration from the cache file or, on a
// first launch and after an update, from bucketing the built-in default configuration. A
// remote fetch only rewrites the cache, so what it brings acts at the next launch.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "experiments/ab_test_cache.h"
#include "experiments/ab_test_settings.h"

namespace tessgrid::ABTest {

// The configuration in memory with its two tags.
class ABTestInfo {
 public:
  void Init(ABTestCache cache);
  JsonView GetExperimentValue(std::string_view key) const { return _info.data[key]; }
  JsonView GetAllExperiments() const { return _info.data; }
  void GenerateAbTestTag();
  void GenerateAbTestAllTag();
  const std::string& GetAbTestTag() const { return _abTestTag; }
  const std::string& GetAbTestAllTag() const { return _abTestAllTag; }
  bool IsTagValid(const std::string& tag) const { return _info.abTestTagConf.count(tag) > 0; }
  bool IsTagStained(const std::string& tag) const;
  void AddStainedTag(const std::string& tag) { _info.stainTags.push_back(tag); }
  std::optional<std::string> TryGetTagForExperiment(std::string_view key) const;
  std::string Serialize() const;
  void MergeForward(const ABTestCache& other);
  void MergeBack(ABTestCache& other) const;
  const ABTestCache& Cache() const { return _info; }

 private:
  ABTestCache _info;
  std::string _abTestTag, _abTestAllTag;
};

// Reads a built-in text asset by its path, or nothing.
using TextAssetLoader = std::function<std::optional<std::string>(const std::string& path)>;

class ABTestConfigHelper {
 public:
  void Init(int groupID, const ABTestSettings& settings, const TextAssetLoader& loader);
  JsonView GetExperimentValue(std::string_view key) const { return _info.GetExperimentValue(key); }
  JsonView GetAllExperiments() const { return _info.GetAllExperiments(); }
  bool StainExperiment(std::string_view key);
  const std::string& GetTag() const { return _info.GetAbTestTag(); }
  const std::string& GetAllTag() const { return _info.GetAbTestAllTag(); }
  void ReportABTestTag() const;
  void ReportABTestAllTag() const;
  int LocalConfigVersion() const { return _localConfigVersion; }
  ABTestInfo& Info() { return _info; }

  // The cached record, or none when the file is missing or unreadable (logged).
  static std::optional<ABTestCache> LoadLocalConfig();
  // The text of the built-in default configuration, or none.
  std::optional<std::string> LoadDefaultConfig(const TextAssetLoader& loader) const;
  // Writes the record to the cache file; false when that failed.
  bool SaveConfigToCache(const std::string& text);
  static std::string LoadUserLayer();
  static void SaveUserLayer(const std::string& layer);
  // Whether the attribution values of `settings` differ from those last requested with.
  static bool IsAfParamChanged(const ABTestSettings& settings);
  // "platform/system version package/app version".
  static std::string GetUserAgent(std::string_view platform, std::string_view appVersion);
  static std::filesystem::path CacheFile();
  static bool IsValueEqualsCache(const std::string& value, std::string_view cacheKey, bool storeWhenChanged);

  // Request and answer, run by the manager's fetch.
  std::string BuildRequestUrl(const ABTestSettings& settings, const std::string& endpoint);
  void OnResponse(int httpStatus, const std::string& error, const std::string& body);

 private:
  // The `data` of an answer as a record; the names of the members and experiments refused, and
  // whether the user layer was taken.
  ABTestCache ReadAnswer(JsonView served, std::vector<std::string>& refused, bool& layerTaken) const;

  ABTestInfo _info;
  int _groupID = 0;
  int _localConfigVersion = 0;
  std::string _defaultConfigPath;
  ABTestSettings::ValueCheck _valueCheck;
};

class ABTestManager {
 public:
  static ABTestManager& Instance();

  ABTestManager& Init(ABTestSettings settings, TextAssetLoader loader);
  bool IsDebug() const { return _settings.IsDebug(); }
  int GetPlayerId() const { return ABTestGroupId::GetEntity(); }
  const std::string& GetStainedTag() const { return _helper ? _helper->GetTag() : Empty(); }
  // Both give the stained tag: the all-tag is only ever reported as an event property.
  const std::string& GetAllTag() const { return _helper ? _helper->GetTag() : Empty(); }
  JsonView GetExperimentValue(std::string_view key) const;
  JsonView GetAllExperiments() const;
  bool StainExperiment(std::string_view key) { return _helper && _helper->StainExperiment(key); }
  const ABTestSettings& GetAbTestSettings() const { return _settings; }
  ABTestConfigHelper* Helper() { return _helper.get(); }

  // Starts the fetch of the remote configuration; `onFetchConfig` runs once when it ends.
  void Request(std::function<void()> onFetchConfig = nullptr);
  bool RequestInFlight() const { return _requestId != 0; }

  bool SetAfParams(const std::string& afStatus, const std::string& mediaSource, const std::string& campaignId);
  void ForceSetPlayerId(int id);
  void ForceSetDebugMode() { _settings.SetDebug(true); }

  static void Log(const std::string& text);
  static void Verbose(const std::string& text);
  static void Error(const std::string& text);

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  ABTestSettings _settings{true};
  std::unique_ptr<ABTestConfigHelper> _helper;
  std::uint64_t _requestId = 0;
  std::function<void()> _onFetchConfig;
};

}  // namespace tessgrid::ABTest
