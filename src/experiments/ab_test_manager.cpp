/*
 * Runs the experiment client from start-up to remote fetch. Init on the manager sets the event
 * listener, takes the group id and builds a helper, which loads the cache file or buckets the
 * default configuration into the ABTestInfo it owns. Lookups read that record, and staining an
 * experiment changes it, reports the new tag and saves it. Request sends one fetch at a time; its
 * answer is checked member by member, completed from the record in memory and written to the cache
 * file, while the record in memory stays as it was. Until Init has run, lookups give an empty view
 * and Request only runs its callback.
 */
#include "experiments/ab_test_manager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/core.h>

#include "core/util/const.h"
#include "core/util/log_d.h"
#include "core/util/prefs_tool.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/http/http_client.h"
#include "engine/log.h"
#include "experiments/ab_test_define.h"

namespace tessgrid::ABTest {
namespace {

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// keep bytes above 127 from reaching tolower as negative numbers, which is undefined.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Takes its own copy, so the sort leaves the caller's order alone. Sorting makes the result depend
// only on which parts there are: "b2" and "a1" give "a1b2" in either order, with no separator.
std::string Joined(std::vector<std::string> parts) {
  std::sort(parts.begin(), parts.end());
  std::string out;
  for (const auto& p : parts) out += p;
  return out;
}

constexpr std::string_view PLATFORM = "other";
constexpr double REQUEST_TIMEOUT = 10;
// What one refusal names in the log.
constexpr std::size_t MAX_NAMES_LOGGED = 8, MAX_NAME_LOGGED = 64;

bool NameFits(const std::string& name) {
  return name.size() <= ABTestDefine::MaxNameBytes;
}
bool NamesFit(const std::vector<std::string>& names) {
  return std::all_of(names.begin(), names.end(), NameFits);
}

// A value's size as the cache file would hold it.
std::size_t ValueBytes(JsonView v) {
  return v.IsString() ? v.String().size() : v.Dump().size();
}

}  // namespace

// ---- ABTestInfo

void ABTestInfo::Init(ABTestCache cache) {
  // Has to run before the move, while the record is still held in `cache`.
  cache.CheckCollections();
  _info = std::move(cache);
  GenerateAbTestTag();
  GenerateAbTestAllTag();
}

// Joins the stained tags with those of emptyTestTagConf. The result is a stored string, not
// computed on reading, so whoever changes either list must call this again before reporting the
// tag.
void ABTestInfo::GenerateAbTestTag() {
  std::vector<std::string> all = _info.stainTags;
  all.insert(all.end(), _info.emptyTestTagConf.begin(), _info.emptyTestTagConf.end());
  _abTestTag = Joined(std::move(all));
}

void ABTestInfo::GenerateAbTestAllTag() {
  std::vector<std::string> keys;
  for (const auto& [tag, list] : _info.abTestTagConf) keys.push_back(tag);
  _abTestAllTag = Joined(std::move(keys));
}

bool ABTestInfo::IsTagStained(const std::string& tag) const {
  return std::find(_info.stainTags.begin(), _info.stainTags.end(), tag) != _info.stainTags.end();
}

// The first tag whose list holds the key wins, in the order the map is walked. An experiment
// listed under no tag gives nullopt, and StainExperiment then does nothing.
std::optional<std::string> ABTestInfo::TryGetTagForExperiment(std::string_view key) const {
  for (const auto& [tag, keys] : _info.abTestTagConf)
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return tag;
  return std::nullopt;
}

std::string ABTestInfo::Serialize() const {
  return ToJson(_info).Dump();
}

// Lays a newly bucketed record over the cached one. Values in `other` win, while experiments found
// only in the cache stay: x=1, y=2 merged with x=5 gives x=5, y=2. The two joined tags are not
// rebuilt here; the caller does that.
void ABTestInfo::MergeForward(const ABTestCache& other) {
  _info.versionCode = other.versionCode;
  _info.userLayer = other.userLayer;
  other.data.ForEach([&](std::string_view key, JsonView value) { _info.data.Set(key).Assign(value); });
  _info.abTestTagConf = other.abTestTagConf;
  _info.stainTags.insert(_info.stainTags.end(), other.stainTags.begin(), other.stainTags.end());
  // Works only after abTestTagConf was replaced above, since IsTagValid reads it. With stained
  // tags A and B and a new configuration that knows B and C, A is dropped and B stays.
  std::erase_if(_info.stainTags, [&](const std::string& tag) { return !IsTagValid(tag); });
  _info.emptyTestTagConf = other.emptyTestTagConf;
}

// The reverse of MergeForward: `other` is the one changed, and its own values win. Experiments it
// lacks are filled in from memory, and a stained tag is carried over only if the configuration in
// `other` still knows it.
void ABTestInfo::MergeBack(ABTestCache& other) const {
  _info.data.ForEach([&](std::string_view key, JsonView value) {
    if (!other.data.Has(key)) other.data.Set(key).Assign(value);
  });
  for (const auto& tag : _info.stainTags)
    if (other.abTestTagConf.count(tag)) other.stainTags.push_back(tag);
}

// ---- ABTestConfigHelper

std::filesystem::path ABTestConfigHelper::CacheFile() {
  return Context::Get().dataDir / ABTestDefine::LocalCacheConfigName;
}

// Loads the cached record first and buckets the default configuration only if there is none or the
// application version changed. The reports come last, so that they carry the merged tags.
void ABTestConfigHelper::Init(int groupID, const ABTestSettings& settings, const TextAssetLoader& loader) {
  using namespace ABTestDefine;
  _groupID = groupID;
  _defaultConfigPath = settings.GetDefaultConfigPath();
  _valueCheck = settings.GetValueCheck();

  std::optional<ABTestCache> cache = LoadLocalConfig();
  std::string appVersion = settings.GetApplicationVersion();
  // With nothing stored the key reads as "-1", which differs from any ordinary version text, so a
  // first launch takes the bucketing path.
  bool sameVersion = PrefsTool::GetKey(LastAppVersionKey, "-1") == appVersion;

  // The cached record goes in before bucketing, because MergeForward needs the old values and
  // stained tags to merge with. Without a cache it starts from an empty record.
  _info.Init(cache ? std::move(*cache) : ABTestCache{});
  if (!cache || !sameVersion) {
    try {
      std::optional<std::string> text = LoadDefaultConfig(loader);
      // Thrown to share the handler below with parse failures: the reason is logged and start-up
      // goes on with the record set by Init.
      if (!text) throw std::runtime_error("no default configuration at " + _defaultConfigPath);
      ParseDefaultConfig::Audience audience{settings.GetCountry(), settings.GetAfStatus(), settings.GetMediaSource(),
                                            settings.GetCampaignId(), settings.GetDeviceCategory()};
      ABTestCache bucketed = ParseDefaultConfig::GetConfig(*text, std::to_string(groupID), appVersion, audience);
      _info.MergeForward(bucketed);
      _info.GenerateAbTestTag();
      _info.GenerateAbTestAllTag();
      SaveConfigToCache(_info.Serialize());
      // The saved record now comes from the built-in configuration, so the version code of an
      // earlier answer no longer describes it. The next request then sends versionCode=0.
      PrefsTool::SetKey(ConfigVersionKey, 0);
    } catch (const std::exception& e) {
      ABTestManager::Log(fmt::format(" Resolve default config failed: {}", e.what()));
    }
  }
  PrefsTool::SetKey(LastAppVersionKey, appVersion);
  // Read after the block above, which may just have reset the key to 0.
  _localConfigVersion = PrefsTool::GetKey(ConfigVersionKey, 0);
  ReportABTestTag();
  ReportABTestAllTag();
  ABTestEventHelper::SetUserProperty(std::string(ABTestGroupIDKey), std::to_string(groupID));
}

// A missing file is the normal first launch and is not logged; a file that does not parse, or
// whose top level is not an object, is. All three give nullopt, which sends Init to the default
// configuration.
std::optional<ABTestCache> ABTestConfigHelper::LoadLocalConfig() {
  Json j;
  switch (files::LoadJson(CacheFile(), j)) {
    case files::LoadResult::Missing: return std::nullopt;
    case files::LoadResult::Corrupt:
      ABTestManager::Log(fmt::format(" Load local config failed: {}", "the file does not parse"));
      return std::nullopt;
    case files::LoadResult::Loaded: break;
  }
  if (!j.IsObject()) {
    ABTestManager::Log(fmt::format(" Load local config failed: {}", "the file holds no record"));
    return std::nullopt;
  }
  ABTestCache cache;
  FromJson(j, cache);
  return cache;
}

std::optional<std::string> ABTestConfigHelper::LoadDefaultConfig(const TextAssetLoader& loader) const {
  // Calling an empty std::function would throw, so a manager set up without a loader gets nullopt
  // here.
  return loader ? loader(_defaultConfigPath) : std::nullopt;
}

std::string ABTestConfigHelper::LoadUserLayer() {
  return PrefsTool::GetKey(ABTestDefine::UserLayerKey, "");
}

void ABTestConfigHelper::SaveUserLayer(const std::string& layer) {
  PrefsTool::SetKey(ABTestDefine::UserLayerKey, layer);
}

// Compares without storing. BuildRequestUrl is what stores the values, so the answer stays true
// until a request URL has been built with them.
bool ABTestConfigHelper::IsAfParamChanged(const ABTestSettings& s) {
  using namespace ABTestDefine;
  return !IsValueEqualsCache(s.GetAfStatus(), AFStatusCacheKey, false) ||
         !IsValueEqualsCache(s.GetMediaSource(), MediaSourceCacheKey, false) ||
         !IsValueEqualsCache(s.GetCampaignId(), CampaignIdCacheKey, false);
}

std::string ABTestConfigHelper::GetUserAgent(std::string_view platform, std::string_view appVersion) {
  return fmt::format("{}/{} {}/{}", platform, SystemVersionUtil::GetSystemVersion(), Const::APP_PACKAGE, appVersion);
}

// Returns true only when a new tag was added. Stains are kept by tag, not by experiment: if two
// experiments share a tag, staining the first makes the call for the second return false, with no
// report and no write.
bool ABTestConfigHelper::StainExperiment(std::string_view key) {
  std::optional<std::string> tag = _info.TryGetTagForExperiment(key);
  if (!tag || _info.IsTagStained(*tag)) return false;
  _info.AddStainedTag(*tag);
  _info.GenerateAbTestTag();
  ReportABTestTag();
  SaveConfigToCache(_info.Serialize());
  return true;
}

void ABTestConfigHelper::ReportABTestTag() const {
  ABTestEventHelper::SetEventProperty(std::string(ABTestDefine::ABTestTagKey), _info.GetAbTestTag());
}

void ABTestConfigHelper::ReportABTestAllTag() const {
  ABTestEventHelper::SetEventProperty(std::string(ABTestDefine::ABTestAllTagKey), _info.GetAbTestAllTag());
}

bool ABTestConfigHelper::SaveConfigToCache(const std::string& text) {
  std::string error;
  if (files::WriteAtomic(CacheFile(), text, &error)) return true;
  ABTestManager::Log(fmt::format(" Save config to cache failed {}", error));
  return false;
}

// Letter case is ignored, so a stored "US" equals "us" and keeps its spelling. An absent key reads
// as "Unknown", so an empty value counts as changed the first time; once the empty text is stored,
// it compares equal.
bool ABTestConfigHelper::IsValueEqualsCache(const std::string& value, std::string_view cacheKey,
                                            bool storeWhenChanged) {
  std::string stored = PrefsTool::GetKey(cacheKey, ABTestDefine::EMPTY_AF_PARAM);
  bool equal = (stored.empty() && value.empty()) || EqualsIgnoreCase(stored, value);
  if (!equal && storeWhenChanged) PrefsTool::SetKey(cacheKey, value);
  return equal;
}

// Besides building the URL this updates stored state: it records the values being requested with
// and may reset the version code. Calling it without sending would make a later change check see
// nothing new.
std::string ABTestConfigHelper::BuildRequestUrl(const ABTestSettings& s, const std::string& endpoint) {
  using namespace ABTestDefine;
  bool changed = false;
  // Each pair has to be visited, because the call also stores the changed value. Joining the tests
  // with || would stop at the first change and leave the rest unstored.
  for (auto [value, key] :
       {std::pair{s.GetLanguage(), RequestLanguageKey}, std::pair{s.GetCountry(), RequestCountryKey},
        std::pair{s.GetAfStatus(), AFStatusCacheKey}, std::pair{s.GetMediaSource(), MediaSourceCacheKey},
        std::pair{s.GetCampaignId(), CampaignIdCacheKey}})
    if (!IsValueEqualsCache(value, key, true)) changed = true;
  // The version code belongs to a configuration fetched for the old values. Both the member and
  // the stored key go to 0, so the URL built below and the next launch agree.
  if (changed) {
    _localConfigVersion = 0;
    PrefsTool::SetKey(ConfigVersionKey, 0);
  }
  // Only the value is escaped; the names passed in are plain literals. The leading "&" relies on
  // the URL already having its "?" and first parameter.
  auto q = [](std::string_view name, const std::string& value) {
    return fmt::format("&{}={}", name, http::Escape(value));
  };
  std::string url = fmt::format("{}?abTestGroupId={}", endpoint, _groupID);
  url += q("version", s.GetApplicationVersion());
  url += q("versionCode", std::to_string(_localConfigVersion));
  url += q("firstOpen", std::to_string(s.GetInstallTime()));
  url += q("language", s.GetLanguage());
  url += q("platform", std::string(PLATFORM));
  url += q("country", s.GetCountry());
  if (s.GetProductId()) url += q("productionId", *s.GetProductId());
  std::string userLayer = LoadUserLayer();
  if (!userLayer.empty()) url += q("userLayer", userLayer);
  if (s.GetWexu()) url += q("wexu", *s.GetWexu());
  // These four are left out when empty, whereas language and country are sent even with an empty
  // value.
  for (auto [name, value] :
       {std::pair{"afStatus", s.GetAfStatus()}, std::pair{"mediaSource", s.GetMediaSource()},
        std::pair{"campaignId", s.GetCampaignId()}, std::pair{"deviceCategory", s.GetDeviceCategory()}})
    if (!value.empty()) url += q(name, value);
  return url;
}

// Turns the served data into a record without touching the current one. Fields are judged one at a
// time, so a bad member costs only itself: its name goes into `refused` and the rest of the answer
// is still used.
ABTestCache ABTestConfigHelper::ReadAnswer(JsonView served, std::vector<std::string>& refused, bool& layerTaken) const {
  using namespace ABTestDefine;
  const ABTestCache& current = _info.Cache();
  ABTestCache answer;
  // A member of the wrong type, or with a text past its bound, keeps the current value; an
  // absent one is empty, as the service means it.
  auto take = [&](std::string_view name, auto& field, const auto& kept, auto fits) {
    JsonView v = served[name];
    if (!v.Valid()) return true;
    if (Archive::ReadValue(v, field) && fits(field)) return true;
    // Overwrites whatever ReadValue left in the field, including a well-formed value that was too
    // long.
    field = kept;
    refused.emplace_back(name);
    return false;
  };
  take("abTestTagConf", answer.abTestTagConf, current.abTestTagConf, [](const auto& conf) {
    return std::all_of(conf.begin(), conf.end(), [](const auto& p) { return NameFits(p.first) && NamesFit(p.second); });
  });
  take("emptyTestTagConf", answer.emptyTestTagConf, current.emptyTestTagConf, NamesFit);
  take("versionCode", answer.versionCode, current.versionCode, [](int code) { return code >= 0; });
  // The caller needs this flag because a refused layer leaves the current one in `answer`, where
  // it would look like a served layer and could be stored and reported.
  layerTaken = take("userLayer", answer.userLayer, current.userLayer, [](const std::optional<std::string>& layer) {
    return !layer || layer->size() <= MaxUserLayerBytes;
  });
  take("stainTags", answer.stainTags, current.stainTags, NamesFit);
  answer.data = Json::Copy(served["data"]);
  // Names are gathered first and handled afterwards, since erasing an entry during ForEach would
  // change the object being walked.
  std::vector<std::string> unfit;
  answer.data.ForEach([&](std::string_view key, JsonView value) {
    // The size tests run first, so the settings' own check is not called for an oversized key or
    // value, and it is skipped when none was given.
    if (key.size() > MaxNameBytes || ValueBytes(value) > MaxValueBytes || (_valueCheck && !_valueCheck(key, value)))
      unfit.emplace_back(key);
  });
  // A refused experiment keeps its current value, in its place; one the player never had is left out.
  for (const std::string& key : unfit) {
    if (JsonView old = current.data[key]; old.Valid())
      answer.data.Get(key).Assign(old);
    else
      answer.data.Erase(key);
  }
  refused.insert(refused.end(), unfit.begin(), unfit.end());
  answer.CheckCollections();
  return answer;
}

// A chain of gates: transport error or a status outside 200 to 299, unparsable body, missing
// status code, non-zero code, no data. Each one logs and returns with the cache file and the
// stored version code unchanged.
void ABTestConfigHelper::OnResponse(int httpStatus, const std::string& error, const std::string& body) {
  using namespace ABTestDefine;
  if (!error.empty() || httpStatus < 200 || httpStatus >= 300) {
    ABTestManager::Log(
        fmt::format(" configHelper fetchRemoteFail :{}", error.empty() ? std::to_string(httpStatus) : error));
    return;
  }
  try {
    auto parsed = Json::Parse(body);
    if (!parsed || !parsed->IsObject()) {
      ABTestManager::Log("response is null");
      return;
    }
    JsonView root = *parsed;
    ABTestStatus status;
    if (root["status"].IsObject()) FromJson(root["status"], status);
    if (!status.code) {
      ABTestManager::Log(" configHelper fetchRemoteFail : status is null");
      return;
    }
    if (*status.code != 0) {
      ABTestManager::Log(" configHelper fetchRemoteFail : " + body);
      return;
    }
    // An answer with status code 0 but no inner data object means there is nothing newer, so the
    // cache stays as it is.
    if (!root["data"].IsObject() || !root["data"]["data"].IsObject()) {
      ABTestManager::Log(" configHelper abtest config not need update ");
      return;
    }
    std::vector<std::string> refused;
    bool layerTaken = true;
    ABTestCache answer = ReadAnswer(root["data"], refused, layerTaken);
    if (!refused.empty()) {
      std::string names;
      // Both the number of names and the length of each are capped, so a large bad answer cannot
      // flood the log. With 10 refusals, 8 names are listed and ", ..." follows.
      for (std::size_t i = 0; i < refused.size() && i < MAX_NAMES_LOGGED; ++i)
        names += (i ? ", " : "") + refused[i].substr(0, MAX_NAME_LOGGED);
      ABTestManager::Error(
          fmt::format(" configHelper refused {} served value(s) of the wrong type or too long, "
                      "keeping the cached ones: {}{}",
                      refused.size(), names, refused.size() > MAX_NAMES_LOGGED ? ", ..." : ""));
    }
    // Comparing with the stored layer keeps the event to one per change, not one per fetch.
    if (layerTaken && answer.userLayer && *answer.userLayer != LoadUserLayer()) {
      const std::string& layer = *answer.userLayer;
      SaveUserLayer(layer);
      // A layer of 200 bytes puts bytes 0 to 89 in the first field and 90 to 179 in the second;
      // the last 20 are not sent. At 90 bytes or fewer the second field is "|||".
      std::string tags2 = layer.size() > UserLayerLengthLimit ? layer.substr(UserLayerLengthLimit, UserLayerLengthLimit)
                                                              : std::string("|||");
      ABTestEventHelper::SendEvent(std::string(UserLayerEventName),
                                   {{std::string(UserLayerEventKeyTags1), layer.substr(0, UserLayerLengthLimit)},
                                    {std::string(UserLayerEventKeyTags2), tags2}});
    }
    // Has to come before the save, or experiments absent from the answer and the player's stained
    // tags would be missing from the cache file.
    _info.MergeBack(answer);
    // The version code is stored only with the cache it describes.
    if (SaveConfigToCache(ToJson(answer).Dump())) PrefsTool::SetKey(ConfigVersionKey, answer.versionCode);
  } catch (const std::exception& e) {
    ABTestManager::Log(fmt::format(" Resolve remote config failed: {}", e.what()));
  }
}

// ---- ABTestManager

ABTestManager& ABTestManager::Instance() {
  static ABTestManager manager;
  return manager;
}

// The listener is set before the helper starts, because the helper's Init already reports the tags
// and the group id through it. GetEntity draws and stores an id if the player has none yet.
ABTestManager& ABTestManager::Init(ABTestSettings settings, TextAssetLoader loader) {
  _settings = std::move(settings);
  ABTestEventHelper::SetListener(_settings.GetEventListener());
  int groupId = ABTestGroupId::GetEntity();
  _helper = std::make_unique<ABTestConfigHelper>();
  _helper->Init(groupId, _settings, loader);
  return *this;
}

JsonView ABTestManager::GetExperimentValue(std::string_view key) const {
  return _helper ? _helper->GetExperimentValue(key) : JsonView();
}

JsonView ABTestManager::GetAllExperiments() const {
  return _helper ? _helper->GetAllExperiments() : JsonView();
}

void ABTestManager::Request(std::function<void()> onFetchConfig) {
  // Returns before the callback is stored, so the one belonging to the running fetch is not
  // replaced.
  if (_requestId != 0) return;  // one fetch at a time
  _onFetchConfig = std::move(onFetchConfig);
  auto finish = [this] {
    // The id is cleared and the callback taken out of its member before it runs, so the callback
    // may itself call Request and start a new fetch.
    _requestId = 0;
    if (auto cb = std::exchange(_onFetchConfig, nullptr)) cb();
  };
  // With nothing to ask, the callback runs at once, before Request returns.
  if (!_helper || _settings.GetServerUrl().empty()) {
    finish();
    return;
  }
  using namespace ABTestDefine;
  http::Request req;
  std::string endpoint = _settings.GetServerUrl();
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  req.url = _helper->BuildRequestUrl(_settings, endpoint + std::string(ConfigPath));
  std::string version = _settings.GetApplicationVersion();
  req.headers = {{std::string(RequestHeaderAppKey), _settings.GetProductId().value_or("")},
                 {std::string(RequestHeaderVersionKey), version},
                 {std::string(RequestHeaderLanguageKey), ABTestLocalHelper::GetLanguage()},
                 {std::string(RequestHeaderApiVersionKey), std::string(RequestHeaderApiVersion)},
                 {std::string(RequestHeaderUserAgentKey), ABTestConfigHelper::GetUserAgent(PLATFORM, version)},
                 {std::string(RequestHeaderPlatformKey), std::string(PLATFORM)}};
  req.timeoutSeconds = REQUEST_TIMEOUT;
  // `finish` is captured by copy because the local one is gone when the answer arrives. It runs
  // after OnResponse, so the callback finds the cache file already rewritten if the answer was
  // accepted.
  _requestId = http::Client::Get().Send(std::move(req), [this, finish](const http::Response& r) {
    if (r.tooLong) Error(" configHelper refused the answer: " + r.error);
    if (_helper) _helper->OnResponse(r.status, r.error, r.body);
    finish();
  });
}

bool ABTestManager::SetAfParams(const std::string& afStatus, const std::string& mediaSource,
                                const std::string& campaignId) {
  _settings.SetAfParams(afStatus, mediaSource, campaignId);
  // Compared before Request, which stores the new values while building its URL; afterwards the
  // test would find them equal.
  bool changed = ABTestConfigHelper::IsAfParamChanged(_settings);
  if (changed) Request();
  return changed;
}

// The helper keeps the group id it got in Init, so its buckets and request URLs follow the new id
// only after Init runs again.
void ABTestManager::ForceSetPlayerId(int id) {
  if (!IsDebug()) Log(" Dont call ForceSetPlayerID on release mode! This is debug only function.");
  ABTestGroupId::SetID(id);
}

// Goes through Instance(), so it must not be reached while the manager is being constructed:
// entering a function's static initialisation again is undefined.
void ABTestManager::Log(const std::string& text) {
  if (Instance().IsDebug()) log::Info("[ABTestLib]::{}", text);
  LogD::Info("[ABTestLib]::{}", text);
}

void ABTestManager::Verbose(const std::string& text) {
  log::Info("[ABTestLib]::{}", text);
}

void ABTestManager::Error(const std::string& text) {
  log::Error("[ABTestLib]::{}", text);
}

}  // namespace tessgrid::ABTest
