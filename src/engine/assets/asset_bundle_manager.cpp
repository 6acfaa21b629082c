/*
 * Loads bundles by name along with their dependencies, in the background or at once, and drops
 * them when their reference count says they are unused. A table keyed by name holds each bundle's
 * state, waiting callbacks and counts. LoadAsync starts a file only after its dependencies have
 * finished, and the opening itself runs on another thread. Tick must be called regularly: it
 * collects finished files, runs their callbacks and drives unloading in two phases, Mark and then
 * Sweep. LoadSync uses the same table and takes over asynchronous loads that are still running.
 * The table has no lock, so calls on the manager belong on one thread.
 */
#include "engine/assets/asset_bundle_manager.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>

#include "engine/json.h"
#include "engine/log.h"

namespace tessgrid::assets {

bool CustomAssetBundleManifest::Read(const AssetBundle& main, std::string* error) {
  auto text = main.Read(ManifestFileName);
  auto json = text ? Json::Parse(*text, error) : std::nullopt;
  if (!json || !json->IsObject()) {
    // Replaces whatever the parser wrote to the error, and also covers text that parses but is not
    // an object.
    if (error && text) *error = "the bundle manifest does not parse";
    if (error && !text) *error = "the main bundle has no manifest";
    return false;
  }
  // Cleared only once the new manifest has parsed, so a failed read leaves the earlier lists in
  // place.
  direct_.clear();
  (*json)["bundles"].ForEach([&](std::string_view name, JsonView entry) {
    // Creates the entry even when no dependencies follow, so that Bundles still lists it.
    auto& deps = direct_[std::string(name)];
    JsonView list = entry["dependencies"];
    for (std::size_t i = 0; i < list.Size(); ++i)
      if (list.At(i).IsString()) deps.push_back(list.At(i).String());
  });
  return true;
}

// Walks breadth first, nearest dependencies first. If A needs B and C, and B needs C and D, the
// answer for A is B, C, D. The seen set starts with the bundle itself, so a circle in the manifest
// neither lists it nor loops forever. A name the manifest does not describe is listed but leads no
// further.
std::vector<std::string> CustomAssetBundleManifest::AllDependencies(const std::string& bundle) const {
  std::vector<std::string> out;
  std::set<std::string> seen{bundle};
  std::deque<std::string> todo{bundle};
  while (!todo.empty()) {
    auto it = direct_.find(todo.front());
    todo.pop_front();
    if (it == direct_.end()) continue;
    for (const auto& dep : it->second)
      if (seen.insert(dep).second) {
        out.push_back(dep);
        todo.push_back(dep);
      }
  }
  return out;
}

std::vector<std::string> CustomAssetBundleManifest::Bundles() const {
  std::vector<std::string> out;
  for (const auto& [name, deps] : direct_) out.push_back(name);
  return out;
}

std::unique_ptr<AssetBundleManager> AssetBundleManager::Create(const std::filesystem::path& mainBundlePath,
                                                               std::string* error) {
  auto main = AssetBundle::Open(mainBundlePath, error);
  if (!main) return nullptr;
  std::unique_ptr<AssetBundleManager> m(new AssetBundleManager());
  if (!m->manifest_.Read(*main, error)) return nullptr;
  // Held apart from caches_, so unloading does not reach the main bundle.
  m->main_ = std::move(main);
  m->root_ = mainBundlePath.parent_path();
  m->caches_.reserve(10);
  return m;
}

// The variant is a folder that may replace only some bundles. With variant "hd", bundle "ui" comes
// from "hd/ui" if that is a regular file, and otherwise from the main bundle's folder.
std::filesystem::path AssetBundleManager::FileOf(const std::string& name,
                                                 const std::optional<std::filesystem::path>& variant) const {
  if (variant) {
    std::error_code ec;
    auto replacement = *variant / name;
    if (std::filesystem::is_regular_file(replacement, ec)) return replacement;
  }
  return root_ / name;
}

// An extern list replaces the manifest's instead of adding to it, and is used as given; only the
// manifest's route follows indirect dependencies.
std::vector<std::string> AssetBundleManager::GetDependencies(const std::string& name) const {
  auto it = manifest_.ExternDeps.find(name);
  if (it != manifest_.ExternDeps.end()) return it->second;
  return manifest_.AllDependencies(name);
}

// Set this before the bundle is loaded or retained. Loading copies the list into the cache entry,
// but retain and release look it up afresh, so a change between those two would count different
// bundles.
void AssetBundleManager::AddExternDeps(const std::string& bundle, std::vector<std::string> dependencies) {
  manifest_.ExternDeps[bundle] = std::move(dependencies);
}

const AssetBundleCache* AssetBundleManager::Find(const std::string& name) const {
  auto it = caches_.find(name);
  return it == caches_.end() ? nullptr : it->second.get();
}

void AssetBundleManager::MarkLoaded(AssetBundleCache& cache, std::shared_ptr<AssetBundle> bundle) {
  cache.Bundle = std::move(bundle);
  // A failed entry stays in the table, so later loads of the name answer null without trying the
  // file again until the entry is unloaded.
  cache.State = cache.Bundle ? AssetBundleLoadState::Loaded : AssetBundleLoadState::Failed;
}

void AssetBundleManager::LoadAsync(const std::string& name, const std::optional<std::filesystem::path>& variant,
                                   BundleCallback callback) {
  if (auto it = caches_.find(name); it != caches_.end()) {
    if (it->second->State == AssetBundleLoadState::Loading) {
      if (callback) it->second->Callbacks.push_back(std::move(callback));
    } else if (callback) {
      // The callback runs inside this call, with null if the load had failed. The copy keeps the
      // bundle alive even if the callback unloads the entry.
      auto bundle = it->second->Bundle;
      callback(bundle);
    }
    return;
  }
  auto owned = std::make_unique<AssetBundleCache>();
  AssetBundleCache& cache = *owned;
  cache.PackageName = name;
  cache.Variant = variant;
  cache.State = AssetBundleLoadState::Loading;
  cache.Dependencies = GetDependencies(name);
  // Set to the full number before any dependency is requested, since those already loaded report
  // back at once. With three dependencies, two of them loaded, it goes 3, 2, 1 and the third
  // finishes it later; counting up as they were requested could reach zero too early.
  cache.DependenciesLoading = static_cast<int>(cache.Dependencies.size());
  if (callback) cache.Callbacks.push_back(std::move(callback));
  // Must be in the table before the dependencies are requested: DependencyLoaded finds it by name,
  // and a second request for the name joins this one.
  caches_.emplace(name, std::move(owned));

  const auto deps = cache.Dependencies;
  for (const auto& dep : deps) LoadAsync(dep, variant, [this, name](const auto&) { DependencyLoaded(name); });
  auto it = caches_.find(name);
  if (it == caches_.end()) return;
  // With no dependencies nothing will call DependencyLoaded, so the file starts here. Otherwise
  // the last dependency starts it, possibly already within the loop above, and only a bundle with
  // some outstanding goes on the waiting list.
  if (deps.empty())
    StartFileLoad(*it->second);
  else if (it->second->DependenciesLoading > 0 && std::find(waiting_.begin(), waiting_.end(), name) == waiting_.end())
    waiting_.push_back(name);
}

// Counts a dependency as done whether it loaded or failed, so a bundle is still opened when one of
// its dependencies could not be.
void AssetBundleManager::DependencyLoaded(const std::string& name) {
  auto it = caches_.find(name);
  // LoadSync may have finished this bundle in the meantime; late reports are then ignored.
  if (it == caches_.end() || it->second->State != AssetBundleLoadState::Loading) return;
  if (--it->second->DependenciesLoading > 0) return;
  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), name), waiting_.end());
  bool started = std::any_of(inFlight_.begin(), inFlight_.end(), [&](const Request& r) { return r.name == name; });
  if (!started) StartFileLoad(*it->second);
}

void AssetBundleManager::StartFileLoad(AssetBundleCache& cache) {
  auto path = FileOf(cache.PackageName, cache.Variant);
  // The thread gets only a copy of the path and touches neither the manager nor the cache entry. A
  // future from std::async waits in its destructor, so dropping a request blocks until its file
  // has been opened.
  inFlight_.push_back({cache.PackageName, std::async(std::launch::async, [path] {
                         std::string error;
                         auto bundle = AssetBundle::Open(path, &error);
                         if (!bundle) log::Warn("bundle {}", error);
                         return bundle;
                       })});
}

void AssetBundleManager::Complete(const std::string& name, std::shared_ptr<AssetBundle> bundle) {
  auto it = caches_.find(name);
  if (it == caches_.end()) return;
  // The state changes before the callbacks run, so one that asks for this same bundle gets it at
  // once instead of queueing again.
  MarkLoaded(*it->second, std::move(bundle));
  // Moved out first: a callback may load more bundles, and each runs once even if it throws.
  auto callbacks = std::move(it->second->Callbacks);
  it->second->Callbacks.clear();
  // Own reference, so every callback gets the bundle even if an earlier one unloads it; the
  // iterator is not used past this point.
  auto loaded = it->second->Bundle;
  for (auto& cb : callbacks) {
    try {
      cb(loaded);
    } catch (const std::exception& e) {
      log::Error("a callback of bundle {} failed: {}", name, e.what());
    } catch (...) {
      log::Error("a callback of bundle {} failed", name);
    }
  }
}

std::shared_ptr<AssetBundle> AssetBundleManager::LoadSync(const std::string& name,
                                                          const std::optional<std::filesystem::path>& variant) {
  if (auto it = caches_.find(name); it != caches_.end()) {
    AssetBundleCache& cache = *it->second;
    // Answers null for a bundle that failed earlier.
    if (cache.State != AssetBundleLoadState::Loading) return cache.Bundle;
    // An asynchronous load is still running: finish it here rather than hand back nothing.
    log::Debug("bundle {} was loading; finishing it at once", name);
    // Copied because finishing the dependencies runs callbacks, which may change the table.
    const auto deps = cache.Dependencies;
    const auto cacheVariant = cache.Variant;
    for (const auto& dep : deps) LoadSync(dep, cacheVariant);
    // Searched only after the dependencies, since finishing the last of them may have just started
    // this file. If it is in flight, get() below blocks until the thread is done; if not, the file
    // is opened here.
    auto req = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const Request& r) { return r.name == name; });
    std::shared_ptr<AssetBundle> bundle;
    if (req != inFlight_.end()) {
      auto result = std::move(req->result);
      inFlight_.erase(req);
      bundle = result.get();
    } else {
      waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), name), waiting_.end());
      std::string error;
      bundle = AssetBundle::Open(FileOf(name, cacheVariant), &error);
      if (!bundle) log::Warn("bundle {}", error);
    }
    auto again = caches_.find(name);
    // A callback may already have completed this bundle; checking the state keeps it from being
    // completed twice.
    if (again != caches_.end() && again->second->State == AssetBundleLoadState::Loading) Complete(name, bundle);
    // Complete runs callbacks that may unload the entry, so it is looked up again, and the bundle
    // in hand is returned if the entry is gone.
    again = caches_.find(name);
    return again == caches_.end() ? bundle : again->second->Bundle;
  }

  auto owned = std::make_unique<AssetBundleCache>();
  owned->PackageName = name;
  owned->Variant = variant;
  owned->State = AssetBundleLoadState::SyncLoading;
  owned->Dependencies = GetDependencies(name);
  for (const auto& dep : owned->Dependencies) LoadSync(dep, variant);
  // Loading the dependencies can run callbacks that load this very name; that entry then wins over
  // the one being built, which is not yet in the table.
  if (auto it = caches_.find(name); it != caches_.end()) return it->second->Bundle;
  std::string error;
  auto bundle = AssetBundle::Open(FileOf(name, variant), &error);
  if (!bundle) log::Warn("bundle {}", error);
  MarkLoaded(*owned, std::move(bundle));
  auto result = owned->Bundle;
  caches_.emplace(name, std::move(owned));
  return result;
}

// Loading does not change the count, so users must retain what they want kept. The entry must
// already exist, though it may still be loading; otherwise nothing is counted. If A depends on B,
// retaining A raises both by one, and releasing A lowers both.
void AssetBundleManager::RetainAssetBundle(const std::string& name) {
  auto it = caches_.find(name);
  if (it == caches_.end()) return;
  ++it->second->RefCount;
  for (const auto& dep : GetDependencies(name))
    if (auto d = caches_.find(dep); d != caches_.end()) ++d->second->RefCount;
}

// Only lowers counts; the unloading is left to a later Mark and Sweep, which treat zero and below
// alike as unused.
void AssetBundleManager::ReleaseAssetBundle(const std::string& name) {
  if (name.empty()) return;
  auto it = caches_.find(name);
  if (it == caches_.end()) return;
  --it->second->RefCount;
  for (const auto& dep : GetDependencies(name))
    if (auto d = caches_.find(dep); d != caches_.end()) --d->second->RefCount;
}

namespace {
// An entry in these states must not be erased, as its waiting callbacks would be lost with it.
bool Busy(const AssetBundleCache& c) {
  return c.State == AssetBundleLoadState::Loading || c.State == AssetBundleLoadState::SyncLoading;
}
}  // namespace

// Removes nothing yet. It keeps names rather than pointers, because an entry may be gone by the
// time Sweep runs.
void AssetBundleManager::Mark() {
  for (const auto& [name, cache] : caches_)
    // A bundle still loading has no users yet, but is not unused: it stays.
    if (cache->RefCount <= 0 && !Busy(*cache)) removal_.push_back(name);
  std::sort(removal_.begin(), removal_.end());
  marked_ = true;
}

void AssetBundleManager::Sweep() {
  for (const auto& name : removal_) {
    auto it = caches_.find(name);
    // Checked again, so a bundle retained since Mark is spared.
    if (it == caches_.end() || it->second->RefCount > 0 || Busy(*it->second)) continue;
    // Others may still hold the bundle after the erase; clearing its asset cache releases the
    // assets nobody else uses even then.
    if (it->second->Bundle) it->second->Bundle->UnloadAssets();
    caches_.erase(it);
  }
  removal_.clear();
}

// Acts at once and ignores the reference count; dependencies are left loaded.
void AssetBundleManager::UnloadAssetBundle(const std::string& name) {
  auto it = caches_.find(name);
  if (it == caches_.end() || Busy(*it->second)) return;
  if (it->second->Bundle) it->second->Bundle->UnloadAssets();
  caches_.erase(it);
}

// Does both phases in one go, without the usual time between them for a bundle to be retained.
// Older marks are dropped first, and Tick's cycle starts over.
void AssetBundleManager::UnloadAssetBundles() {
  removal_.clear();
  Mark();
  Sweep();
  marked_ = false;
  unloadTimer_ = 0;
}

void AssetBundleManager::Tick(double dt) {
  for (std::size_t i = 0; i < inFlight_.size();) {
    if (inFlight_[i].result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    // The request leaves the list before its callbacks run, so a failing one is not retried.
    Request done = std::move(inFlight_[i]);
    // The index stays put, since the next request slides into this place. The size is read on each
    // pass, so requests added by callbacks are seen too.
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
    Complete(done.name, done.result.get());
  }

  unloadTimer_ += dt;
  // Marks once per cycle, on passing the first interval, and sweeps on passing the second; the
  // time between gives users a chance to retain. A single dt that jumps past both skips Mark, so
  // Sweep has nothing to remove.
  if (unloadTimer_ >= TickInterval && unloadTimer_ < UnloadInterval && !marked_) Mark();
  if (unloadTimer_ >= UnloadInterval) {
    Sweep();
    unloadTimer_ = 0;
    marked_ = false;
  }
}

std::vector<std::string> AssetBundleManager::OverlayLines() const {
  std::vector<std::string> lines;
  for (const auto& r : inFlight_) {
    // Polls without taking the result, which stays for Tick. Opening reports no progress, so the
    // figure is either 0 or 100.
    bool ready = r.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    lines.push_back(fmt::format("正在加载：{:.2f}% - {}", ready ? 100.0 : 0.0, r.name));
  }
  for (const auto& name : waiting_) {
    auto it = caches_.find(name);
    if (it == caches_.end()) continue;
    // The stored number counts what is left, so 5 dependencies with 2 outstanding show as 3 / 5.
    int all = static_cast<int>(it->second->Dependencies.size());
    lines.push_back(fmt::format("等待依赖包加载：{}: {} / {}", name, all - it->second->DependenciesLoading, all));
  }
  return lines;
}

}  // namespace tessgrid::assets
