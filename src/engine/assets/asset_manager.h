// Assets by address: an AssetUri names a bundle (a folder path, lower-cased, with ".ab") and an
// asset in it. The loader remembers which bundle each asset came from, so that retaining and
// unloading an asset counts on its bundle.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/asset_bundle_manager.h"

namespace tessgrid::assets {

// The layout of the built bundles.
struct Bundle {
  static constexpr const char* DistPath = "gameresources";
  static constexpr const char* BUNDLE_SUFFIX = ".ab";
  // The folder of the bundles under the asset folder, and the main bundle file inside it.
  static std::filesystem::path PlatformDistPath(const std::filesystem::path& assetDir) { return assetDir / DistPath; }
  static std::filesystem::path MainBundlePath(const std::filesystem::path& assetDir) {
    return PlatformDistPath(assetDir) / DistPath;
  }
  static inline const std::vector<std::string> TemplateBundles = {"shaders"};
};

class AssetUri {
 public:
  AssetUri(std::string_view folder, std::optional<std::string_view> asset = std::nullopt, std::string searchRoot = {},
           std::optional<std::filesystem::path> variant = std::nullopt);
  const std::string& AssetPath() const { return assetPath_; }
  const std::optional<std::string>& AssetName() const { return assetName_; }
  const std::string& SearchRoot() const { return searchRoot_; }
  const std::optional<std::filesystem::path>& Variant() const { return variant_; }
  const std::string& EditorUrl() const { return editorUrl_; }
  std::string ToString() const;

 private:
  std::string assetPath_;
  std::optional<std::string> assetName_;
  std::string searchRoot_;
  std::optional<std::filesystem::path> variant_;
  std::string editorUrl_;
};

struct AssetSettings {
  std::filesystem::path MainAssetBundlePath;
  bool EnableEditorLoader = false;
  AssetSettings& SetMainAssetBundlePath(std::filesystem::path p) {
    MainAssetBundlePath = std::move(p);
    return *this;
  }
  AssetSettings& SetEnableEditorLoader(bool on) {
    EnableEditorLoader = on;
    return *this;
  }
};

// How to make one kind of asset from a bundle entry: a type with a static Load(bundle, name).
struct AssetKind {
  std::type_index type;
  std::function<std::shared_ptr<Asset>(AssetBundle&, std::string_view)> make;
  template <class T>
  static AssetKind Of() {
    return {typeid(T), [](AssetBundle& b, std::string_view n) -> std::shared_ptr<Asset> { return T::Load(b, n); }};
  }
};

using AssetCallback = std::function<void(std::shared_ptr<Asset>)>;

class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;
  virtual void PreloadAsset(const AssetUri& uri) = 0;
  virtual void LoadAssetAsync(const AssetUri& uri, const AssetKind& kind, AssetCallback callback) = 0;
  virtual std::shared_ptr<Asset> LoadAssetSync(const AssetUri& uri, const AssetKind& kind) = 0;
  virtual void RetainAsset(const Asset& asset) = 0;
  virtual void UnloadAsset(const Asset& asset) = 0;
  virtual void UnloadUnusedBundles() = 0;
};

class AssetBundleLoader final : public IAssetLoader {
 public:
  explicit AssetBundleLoader(AssetBundleManager& manager) : manager_(manager) {}
  void PreloadAsset(const AssetUri& uri) override;
  void LoadAssetAsync(const AssetUri& uri, const AssetKind& kind, AssetCallback callback) override;
  std::shared_ptr<Asset> LoadAssetSync(const AssetUri& uri, const AssetKind& kind) override;
  void RetainAsset(const Asset& asset) override;
  void UnloadAsset(const Asset& asset) override;
  void UnloadUnusedBundles() override;

 private:
  std::shared_ptr<Asset> Take(const AssetUri& uri, const AssetKind& kind, const std::shared_ptr<AssetBundle>& bundle);
  AssetBundleManager& manager_;
  std::unordered_map<std::uint64_t, AssetUri> uris_;  // asset instance id to the address it came by
};

class AssetManager {
 public:
  // Made once at start-up; a second call replaces the first.
  static AssetManager* Create(const AssetSettings& settings, std::string* error = nullptr);
  static AssetManager* Instance();
  static void Destroy();

  void PreloadAsset(const AssetUri& uri) { loader_->PreloadAsset(uri); }
  template <class T>
  std::shared_ptr<T> LoadAssetSync(const AssetUri& uri) {
    return std::static_pointer_cast<T>(loader_->LoadAssetSync(uri, AssetKind::Of<T>()));
  }
  template <class T>
  void LoadAssetAsync(const AssetUri& uri, std::function<void(std::shared_ptr<T>)> callback) {
    loader_->LoadAssetAsync(uri, AssetKind::Of<T>(), [callback = std::move(callback)](std::shared_ptr<Asset> a) {
      if (callback) callback(std::static_pointer_cast<T>(a));
    });
  }
  void RemainAsset(const Asset& asset) { loader_->RetainAsset(asset); }
  void UnloadAsset(const Asset& asset) { loader_->UnloadAsset(asset); }
  void UnloadUnusedBundles() { loader_->UnloadUnusedBundles(); }
  bool IsEditorMode() const { return false; }
  AssetBundleManager& Bundles() { return *manager_; }
  void Tick(double dt) { manager_->Tick(dt); }

 private:
  std::unique_ptr<AssetBundleManager> manager_;
  std::unique_ptr<IAssetLoader> loader_;
};

}  // namespace tessgrid::assets
