/*
 * Turns the default experiment JSON into an ABTestCache for one player. GetConfig drops the
 * paramList entries that the app version or the audience rules out and keeps one entry per key. It
 * then picks a group of that entry and writes the group's value under the key. For a published
 * experiment the group comes from a bucket hashed from the layer id and the player's group id;
 * otherwise it is the first group. Bad input throws instead of giving a partial cache.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/digest.h"
#include "experiments/ab_test_cache.h"
#include "experiments/ab_test_define.h"

namespace tessgrid::ABTest::ParseDefaultConfig {
namespace {

// The size test comes first because this form of std::equal reads as many characters of b as a
// has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char can hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The allowed values of one boundary key; empty means unrestricted.
std::vector<std::string> BoundaryList(JsonView entry, std::string_view key) {
  std::vector<std::string> out;
  JsonView list = entry["boundary"][key];
  for (std::size_t i = 0; i < list.Size(); ++i) out.push_back(list.At(i).String());
  return out;
}

// An entry without a boundary object, or without a list for this key, admits everyone. With the
// list ["US", "CA"], "us" passes and "FR" does not.
bool IsInBoundary(JsonView entry, std::string_view key, const std::string& value) {
  if (!entry["boundary"].IsObject()) return true;
  std::vector<std::string> allowed = BoundaryList(entry, key);
  if (allowed.empty()) return true;
  // A player whose value is unknown cannot enter an experiment restricted on that key.
  if (value.empty()) return false;
  return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) { return EqualsIgnoreCase(a, value); });
}

// Negative means a has the narrower audience. A restricted key beats an unrestricted one, and a
// shorter list beats a longer one; the contents of the lists do not count.
int CompareBoundary(JsonView a, JsonView b) {
  using namespace ABTestDefine;
  for (std::string_view key : {BoundaryKeyCountry, BoundaryKeyDeviceCategory, BoundaryKeyAfStatus,
                               BoundaryKeyMediaSource, BoundaryKeyCampaignId}) {
    std::size_t la = BoundaryList(a, key).size(), lb = BoundaryList(b, key).size();
    int r = 0;
    if (la == 0 && lb == 0)
      r = 0;
    else if (la == 0)
      r = 1;
    else if (lb == 0)
      r = -1;
    else
      r = la < lb ? -1 : (lb < la ? 1 : 0);
    // The first key that differs decides: one country against two wins even if the other entry
    // alone restricts the campaign.
    if (r != 0) return r;
  }
  return 0;
}

int ParseComponent(std::string_view piece) {
  int v = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
  // ec covers a piece with no digits or one too big for int. The end test covers "3b", where
  // from_chars succeeds with 3 and stops at the b.
  if (ec != std::errc() || end != piece.data() + piece.size())
    throw std::runtime_error("version component is not a number: " + std::string(piece));
  return v;
}

// "1.20.3" gives {1, 20, 3}. An empty string or a trailing dot leaves an empty piece, which
// throws.
std::vector<int> Components(std::string_view v) {
  std::vector<int> out;
  while (true) {
    std::size_t dot = v.find('.');
    out.push_back(ParseComponent(v.substr(0, dot)));
    if (dot == std::string_view::npos) break;
    v.remove_prefix(dot + 1);
  }
  return out;
}

}  // namespace

// Compares numbers, not text, so 1.10 is above 1.9. Absent components count as 0, so 1.2 equals
// 1.2.0.
int CompareVersion(std::string_view a, std::string_view b) {
  std::vector<int> x = Components(a), y = Components(b);
  for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    int p = i < x.size() ? x[i] : 0, q = i < y.size() ? y[i] : 0;
    if (p != q) return p < q ? -1 : 1;
  }
  return 0;
}

// The last 16 of the digest's 32 hex digits just fill 64 bits; a tail of 0xff, or 255, gives
// bucket 55. The same two ids give the same bucket each time, so experiments sharing a layer share
// the player's bucket.
int BucketOf(std::string_view layerId, const std::string& groupId) {
  std::string md5 = digest::Md5Hex(std::string(layerId) + groupId);
  std::uint64_t tail = std::stoull(md5.substr(16), nullptr, 16);
  return static_cast<int>(tail % 100);
}

void AddExperimentTag(ABTestCache& cache, const std::string& key, const std::string& tag) {
  cache.abTestTagConf[tag].push_back(key);
}

void AddEmptyExperimentTag(ABTestCache& cache, const std::string& tag) {
  auto& tags = cache.emptyTestTagConf;
  if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
}

ABTestCache GetConfig(std::string_view defaultConfig, const std::string& abTestGroupId, const std::string& versionName,
                      const Audience& audience) {
  using namespace ABTestDefine;
  std::string error;
  auto parsed = Json::Parse(defaultConfig, &error);
  if (!parsed || !parsed->IsObject()) throw std::runtime_error("default configuration is not JSON: " + error);
  JsonView config = *parsed;
  JsonView params = config["paramList"];
  JsonView layers = config["layers"];

  // One entry per key: the first that qualifies, unless a later one has a narrower audience.
  std::vector<std::pair<std::string, JsonView>> taken;
  for (std::size_t i = 0; i < params.Size(); ++i) {
    JsonView entry = params.At(i);
    std::string version = entry["version"].String();
    // An entry's version is the lowest that qualifies, and an equal one passes. Without a version
    // the entry suits every release.
    if (!version.empty() && CompareVersion(versionName, version) < 0) continue;
    if (!IsInBoundary(entry, BoundaryKeyCountry, audience.country) ||
        !IsInBoundary(entry, BoundaryKeyAfStatus, audience.afStatus) ||
        !IsInBoundary(entry, BoundaryKeyCampaignId, audience.campaignId) ||
        !IsInBoundary(entry, BoundaryKeyDeviceCategory, audience.deviceCategory) ||
        !IsInBoundary(entry, BoundaryKeyMediaSource, audience.mediaSource))
      continue;
    std::string key = entry["key"].String();
    auto it = std::find_if(taken.begin(), taken.end(), [&](const auto& t) { return t.first == key; });
    // On a tie the earlier entry stays. A narrower one replaces it in place, so the key keeps its
    // position.
    if (it == taken.end())
      taken.emplace_back(key, entry);
    else if (CompareBoundary(entry, it->second) < 0)
      it->second = entry;
  }

  ABTestCache cache;
  for (const auto& [key, entry] : taken) {
    JsonView groups = entry["value"];
    if (groups.Size() == 0) throw std::runtime_error("experiment without groups: " + key);
    // The first group is the fallback when the experiment is not published or the bucket's tag
    // names no group.
    JsonView group = groups.At(0);
    bool isEmpty = entry["is_empty"].Bool();
    if (entry["evt"].String() == ExperienceState::Published) {
      std::string layerId = entry["layer_id"].String();
      JsonView layer;
      for (std::size_t l = 0; l < layers.Size(); ++l)
        if (layers.At(l)["id"].String() == layerId) {
          layer = layers.At(l);
          break;
        }
      if (!layer.Valid()) throw std::runtime_error(fmt::format("no layer {} for {}", layerId, key));
      std::size_t bucket = static_cast<std::size_t>(BucketOf(layerId, abTestGroupId));
      // Buckets run from 0 to 99, so a layer with fewer than 100 throws for the players who hash
      // past its end.
      if (bucket >= layer["buckets"].Size())
        throw std::runtime_error("layer " + layerId + " has no bucket " + std::to_string(bucket));
      std::string bucketTag = layer["buckets"].At(bucket).String();
      bool found = false;
      for (std::size_t g = 0; g < groups.Size(); ++g)
        if (groups.At(g)["tag"].String() == bucketTag) {
          group = groups.At(g);
          found = true;
          break;
        }
      std::string tag = group["tag"].String();
      // A tag is recorded only when the bucket really chose the group, not for the fallback.
      if (found && !tag.empty()) {
        if (isEmpty)
          AddEmptyExperimentTag(cache, tag);
        else
          AddExperimentTag(cache, key, tag);
      }
    }
    // An empty experiment can leave a tag but never sets a value for its key.
    if (!isEmpty) cache.data.Set(key).Assign(group["value"]);
  }
  return cache;
}

}  // namespace tessgrid::ABTest::ParseDefaultConfig
