/*
 * Names resource errors and builds the paths where activity packs, zips and progress live.
 * ActivitySwitch uses LocalRes to choose between assets shipped with the game and a downloaded
 * pack.
 */
#include "modes/activity/activity_define.h"

#include <fmt/format.h>

#include "engine/context.h"

namespace tessgrid {

const char* ResErrorName(EResErrorCode code) {
  switch (code) {
    case EResErrorCode::None: return "None";
    case EResErrorCode::DownloadError: return "DownloadError";
    case EResErrorCode::UnzipError: return "UnzipError";
    case EResErrorCode::ResNotFull: return "ResNotFull";
    case EResErrorCode::ResNotFullAfterUnzip: return "ResNotFullAfterUnzip";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "None";
}

// Computed on the first call and kept, so Id and LocalRes must be set before it.
const std::string& ActivitySwitch::ResRoot() const {
  if (!resRoot_)
    resRoot_ = LocalRes ? ActivityResPath::GetStreamingResRoot(Id) : ActivityResPath::GetPersistentBundleRoot(Id);
  return *resRoot_;
}

const std::optional<std::string>& ActivitySwitch::Variant() const {
  // The outer optional says whether the answer is known; the inner one is the answer, empty for a
  // local pack.
  if (!variant_) {
    if (LocalRes)
      variant_ = std::optional<std::string>();
    else
      variant_ = std::optional<std::string>(ActivityResPath::PersistentActivityRoot());
  }
  return *variant_;
}

namespace ActivityResPath {

std::string PersistentActivityRoot() {
  return Context::Get().dataDir.string() + fmt::format("/Activity/{0}/", 1);
}
std::string PersistentActivityCache() {
  return Context::Get().dataDir.string() + "/Activity/Cache/";
}
std::string StoragePath() {
  return Context::Get().dataDir.string() + "/Activity/ActivityStorage.dat";
}
std::string GetPersistentStorageRoot(int id) {
  return fmt::format("{0}{1}/", PersistentActivityRoot(), id);
}
// Relative on purpose: id 7 gives "7/", which under the Variant folder is the same place as
// GetPersistentStorageRoot(7).
std::string GetPersistentBundleRoot(int id) {
  return fmt::format("{0}/", id);
}
std::string GetStreamingResRoot(int id) {
  return fmt::format("Activity/{0}/", id);
}
std::string GetRemoteBundleManifestPath(int id) {
  return fmt::format("{0}{1}/{2}", PersistentActivityRoot(), id, ResManifestName);
}
std::string CacheZipPath(int id) {
  return PersistentActivityCache() + fmt::format("{0}.zip", id);
}

}  // namespace ActivityResPath

}  // namespace tessgrid
