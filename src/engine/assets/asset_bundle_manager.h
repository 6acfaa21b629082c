// Bundles by name, with their dependencies, reference counts and a batched unload: a bundle
// nobody used at the mark two seconds into a twenty-second cycle, and still nobody at its end,
// is unloaded. Names are bundle paths such as "prefab/ui.ab", under the main bundle's folder.
#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_bundle.h"

namespace tessgrid::assets {

enum class AssetBundleLoadState { Loading = 0, SyncLoading = 1, Loaded = 2, Failed = 3 };

using BundleCallback = std::function<void(const std::shared_ptr<AssetBundle>&)>;

struct AssetBundleCache {
  std::string PackageName;
  std::optional<std::filesystem::path> Variant;
  std::shared_ptr<AssetBundle> Bundle;
  AssetBundleLoadState State = AssetBundleLoadState::Loading;
  std::vector<std::string> Dependencies;
  int RefCount = 0;
  int DependenciesLoading = 0;
  std::vector<BundleCallback> Callbacks;
};

// The dependencies of every bundle, read from the main bundle, plus lists that features
// register for their downloaded bundles.
class CustomAssetBundleManifest {
 public:
  static constexpr const char* ManifestFileName = "assetbundlemanifest";
  bool Read(const AssetBundle& main, std::string* error);
  // All levels of dependencies, nearest first, each once.
  std::vector<std::string> AllDependencies(const std::string& bundle) const;
  bool Has(const std::string& bundle) const { return direct_.count(bundle) > 0; }
  std::vector<std::string> Bundles() const;
  std::map<std::string, std::vector<std::string>> ExternDeps;

 private:
  std::map<std::string, std::vector<std::string>> direct_;
};

class AssetBundleManager {
 public:
  static constexpr double TickInterval = 2.0;
  static constexpr double UnloadInterval = 20.0;

  // Reads the manifest from the main bundle file; its folder is the root of every bundle.
  static std::unique_ptr<AssetBundleManager> Create(const std::filesystem::path& mainBundlePath,
                                                    std::string* error = nullptr);

  void LoadAsync(const std::string& name, const std::optional<std::filesystem::path>& variant, BundleCallback callback);
  void LoadAsync(const std::string& name, BundleCallback callback) {
    LoadAsync(name, std::nullopt, std::move(callback));
  }
  // Loads at once. A bundle still loading asynchronously is finished here, within the call,
  // and its waiting callbacks run before this returns.
  std::shared_ptr<AssetBundle> LoadSync(const std::string& name,
                                        const std::optional<std::filesystem::path>& variant = std::nullopt);

  void RetainAssetBundle(const std::string& name);
  void ReleaseAssetBundle(const std::string& name);
  void AddExternDeps(const std::string& bundle, std::vector<std::string> dependencies);
  std::vector<std::string> GetDependencies(const std::string& name) const;
  void UnloadAssetBundle(const std::string& name);
  void UnloadAssetBundles();

  // The per-frame step: completes finished loads and runs the unload cycle.
  void Tick(double dt);
  // One line per load in flight and per bundle waiting for dependencies, for a debug overlay.
  std::vector<std::string> OverlayLines() const;

  const AssetBundleCache* Find(const std::string& name) const;
  const CustomAssetBundleManifest& Manifest() const { return manifest_; }
  const std::filesystem::path& Root() const { return root_; }
  std::shared_ptr<AssetBundle> MainBundle() const { return main_; }

 private:
  struct Request {
    std::string name;
    std::future<std::shared_ptr<AssetBundle>> result;
  };
  std::filesystem::path FileOf(const std::string& name, const std::optional<std::filesystem::path>& variant) const;
  void StartFileLoad(AssetBundleCache& cache);
  void DependencyLoaded(const std::string& name);
  void Complete(const std::string& name, std::shared_ptr<AssetBundle> bundle);
  void Mark();
  void Sweep();
  static void MarkLoaded(AssetBundleCache& cache, std::shared_ptr<AssetBundle> bundle);

  CustomAssetBundleManifest manifest_;
  std::shared_ptr<AssetBundle> main_;
  std::filesystem::path root_;
  std::unordered_map<std::string, std::unique_ptr<AssetBundleCache>> caches_;
  std::vector<std::string> waiting_;
  std::vector<Request> inFlight_;
  std::vector<std::string> removal_;
  double unloadTimer_ = 0;
  bool marked_ = false;
};

}  // namespace tessgrid::assets
