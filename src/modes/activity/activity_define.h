// What every timed activity shares: its kinds, one announced activity, the manager's record,
// the manifest of a resource pack and the folders where packs and progress live.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/archive.h"

namespace tessgrid {

enum class EActivityType { JigsawChallenge = 0, Collection = 1 };
enum class ETimeTag { Expired = 0, Running = 1, LaunchIn7Day = 2, StandBy = 3 };
enum class EResErrorCode { None = 0, DownloadError = 1, UnzipError = 2, ResNotFull = 3, ResNotFullAfterUnzip = 4 };

const char* ResErrorName(EResErrorCode code);

namespace ActivityDefine {
inline constexpr int Version = 1;
inline constexpr int Reward_None = 0;
inline constexpr int Reward_Rotate = 1;
}  // namespace ActivityDefine

// One announced activity. The type is kept as the number announced, so that an unknown kind
// still has its pack fetched, though it never gets a player.
struct ActivitySwitch {
  std::int32_t Id = 0;
  std::string Name;
  int Type = 0;
  std::int64_t StartTime = 0, EndTime = 0;
  std::string ZipPath;
  bool LocalRes = false;

  EActivityType TypeEnum() const { return static_cast<EActivityType>(Type); }
  // The prefix of every asset path of the activity.
  const std::string& ResRoot() const;
  // The folder whose bundles are looked up first; none for a pack that ships with the game.
  const std::optional<std::string>& Variant() const;

 private:
  mutable std::optional<std::string> resRoot_;
  mutable std::optional<std::optional<std::string>> variant_;
};

struct ActivityStorage {
  int Version = ActivityDefine::Version;
  int LastRunningJigsawChallengeActivityId = 0;
  int LastRunningCollectionActivityId = 0;
  void Fields(Archive& a) {
    a("Version", Version)("LastRunningJigsawChallengeActivityId", LastRunningJigsawChallengeActivityId)(
        "LastRunningCollectionActivityId", LastRunningCollectionActivityId);
  }
};

struct LocalResActivity {
  std::vector<int> LocalActivities;
  void Fields(Archive& a) { a("LocalActivities", LocalActivities); }
};

// "ResManifest.json" at the root of a pack. A term record holds "key" and one text per
// language code.
struct ActivityResManifest {
  std::map<std::string, std::int64_t> Files;
  std::map<std::string, std::vector<std::string>> Deps;
  std::vector<std::map<std::string, std::string>> Terms;
  void Fields(Archive& a) { a("Files", Files)("Deps", Deps)("Terms", Terms); }
};

// Folders, relative to the data folder unless they say otherwise.
namespace ActivityResPath {
inline constexpr const char* ResManifestName = "ResManifest.json";
// The player's progress in an activity's folder: never taken from a pack, never lost to one.
inline constexpr const char* ProgressFileName = "activity_storage.json";
std::string PersistentActivityRoot();   // data folder + "/Activity/1/"
std::string PersistentActivityCache();  // data folder + "/Activity/Cache/"
std::string StoragePath();              // data folder + "/Activity/ActivityStorage.dat"
std::string GetPersistentStorageRoot(int id);
std::string GetPersistentBundleRoot(int id);
std::string GetStreamingResRoot(int id);
std::string GetRemoteBundleManifestPath(int id);
std::string CacheZipPath(int id);
}  // namespace ActivityResPath

}  // namespace tessgrid
