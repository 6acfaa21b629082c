/*
 * Turns an address into an asset: the bundle manager loads the bundle, Take finds or makes the
 * asset in it, records the address under the asset's instance id and retains the bundle. Retaining
 * or unloading an asset later goes back through that record to the same bundle. One AssetManager
 * lives in Slot and owns both the bundle manager and the loader, so Create must succeed before
 * Instance returns anything but null.
 */
#include "engine/assets/asset_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"

namespace tessgrid::assets {

namespace {
// The lambda takes unsigned char because tolower is undefined for negative values, which plain
// char can hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}
std::unique_ptr<AssetManager>& Slot() {
  static std::unique_ptr<AssetManager> instance;
  return instance;
}
}  // namespace

// Folder "UI/Main" with asset "Icon" and no search root gives path "ui/main.ab", name "icon" and
// editor URL "/UI/Main/Icon", which keeps its case.
AssetUri::AssetUri(std::string_view folder, std::optional<std::string_view> asset, std::string searchRoot,
                   std::optional<std::filesystem::path> variant)
    : assetPath_(Lower(folder) + Bundle::BUNDLE_SUFFIX),
      searchRoot_(std::move(searchRoot)),
      variant_(std::move(variant)) {
  if (asset) assetName_ = Lower(*asset);
  editorUrl_ = searchRoot_ + "/" + std::string(folder) + (asset ? "/" + std::string(*asset) : "");
}

std::string AssetUri::ToString() const {
  return assetPath_ + "(" + assetName_.value_or("") + ")-" + searchRoot_;
}

// Each success adds one reference, even for an asset made earlier, so two loads need two calls to
// UnloadAsset. A null bundle, an address without an asset name or a failed make adds none.
std::shared_ptr<Asset> AssetBundleLoader::Take(const AssetUri& uri, const AssetKind& kind,
                                               const std::shared_ptr<AssetBundle>& bundle) {
  if (!bundle || !uri.AssetName()) return nullptr;
  const std::string& name = *uri.AssetName();
  std::shared_ptr<Asset> asset;
  // Each kind is made once per bundle, so the same address gives the same instance.
  auto key = std::string(kind.type.name()) + ":" + name;
  if (auto hit = bundle->Cached<Asset>(key)) {
    asset = hit;
  } else {
    asset = kind.make(*bundle, name);
    if (!asset) return nullptr;
    bundle->Remember(typeid(Asset), key, asset);
  }
  // An asset reached again keeps the address recorded first.
  uris_.try_emplace(asset->InstanceId(), uri);
  manager_.RetainAssetBundle(uri.AssetPath());
  return asset;
}

void AssetBundleLoader::PreloadAsset(const AssetUri& uri) {
  manager_.LoadAsync(uri.AssetPath(), nullptr);
}

std::shared_ptr<Asset> AssetBundleLoader::LoadAssetSync(const AssetUri& uri, const AssetKind& kind) {
  auto bundle = manager_.LoadSync(uri.AssetPath(), uri.Variant());
  auto asset = Take(uri, kind, bundle);
  if (!asset) log::Warn("no asset {}", uri.ToString());
  return asset;
}

void AssetBundleLoader::LoadAssetAsync(const AssetUri& uri, const AssetKind& kind, AssetCallback callback) {
  // The address and kind are captured by copy, since the caller's may be gone when the bundle
  // arrives. The callback also runs on failure, with null.
  manager_.LoadAsync(uri.AssetPath(), [this, uri, kind, callback = std::move(callback)](const auto& bundle) {
    auto asset = Take(uri, kind, bundle);
    if (callback) callback(asset);
  });
}

void AssetBundleLoader::RetainAsset(const Asset& asset) {
  auto it = uris_.find(asset.InstanceId());
  if (it != uris_.end()) manager_.RetainAssetBundle(it->second.AssetPath());
}

void AssetBundleLoader::UnloadAsset(const Asset& asset) {
  auto it = uris_.find(asset.InstanceId());
  // The record stays, because other holders of the same asset may still have their own release to
  // make.
  if (it != uris_.end()) manager_.ReleaseAssetBundle(it->second.AssetPath());
}

void AssetBundleLoader::UnloadUnusedBundles() {
  manager_.UnloadAssetBundles();
}

AssetManager* AssetManager::Create(const AssetSettings& settings, std::string* error) {
  auto manager = AssetBundleManager::Create(settings.MainAssetBundlePath, error);
  // A failure here leaves the previous instance in place; success destroys it, and pointers to it
  // with it.
  if (!manager) return nullptr;
  auto am = std::unique_ptr<AssetManager>(new AssetManager());
  am->manager_ = std::move(manager);
  am->loader_ = std::make_unique<AssetBundleLoader>(*am->manager_);
  Slot() = std::move(am);
  return Slot().get();
}

AssetManager* AssetManager::Instance() {
  return Slot().get();
}
void AssetManager::Destroy() {
  Slot().reset();
}

}  // namespace tessgrid::assets
