/*
 * Builds views from layouts, reads sounds and texts out of bundles, and recycles piece views.
 * LoadViewAndCreate is the path by which each new view is made, whether asked for directly, made
 * ahead or needed by GetBlock when no living one is parked. The pool maps a piece id to a queue of
 * references that do not own their views, so a view may die while parked and is sifted out when it
 * is next asked for. Init comes before InitAfterAbTest, which needs the pool root as a parent.
 */
#include "data/resources/resource_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_manager.h"
#include "engine/audio/mixer.h"
#include "engine/context.h"
#include "engine/layout/layout_library.h"
#include "engine/log.h"
#include "engine/scene/node.h"

namespace tessgrid {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, which a plain char may hold, hence the step
  // through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Built-in texts live in bundles of their own kind.
struct TextRoot {
  std::string_view prefix;
  std::string_view bundle;
};
constexpr TextRoot TEXT_ROOTS[] = {
    {"GameConfig/", "tables"},
    {"Config/", "experiments"},
};

// Asks the asset manager first; when there is none, or it has no such bundle, the file is opened
// from the platform folder under the asset directory.
std::shared_ptr<assets::AssetBundle> OpenBundle(const std::string& name) {
  if (auto* manager = assets::AssetManager::Instance()) {
    if (auto b = manager->Bundles().LoadSync(name)) return b;
  }
  return assets::AssetBundle::Open(assets::Bundle::PlatformDistPath(Context::Get().assetDir) / name);
}

}  // namespace

// A second call replaces the instance: its pool and sound cache go, and references to the old one
// are no longer valid.
ResourceManager& ResourceManager::Create() {
  instance_ = std::make_unique<ResourceManager>();
  return *instance_;
}

void ResourceManager::Init(scene::Node* persistentParent) {
  if (!persistentParent) return;
  auto root = std::make_unique<scene::Node>(BlockPoolName);
  _poolRoot = persistentParent->AddChild(std::move(root));
}

void ResourceManager::InitAfterAbTest(const std::vector<int>& pieceIds) {
  for (int id : pieceIds) {
    // An id keeps its pool entry even when its queue has run empty, so repeated ids and repeated
    // calls make nothing more. An id whose view failed to load has no entry and is tried again by
    // a later call.
    if (_pool.count(id)) continue;
    scene::Node* view = LoadViewAndCreate(fmt::format(ResourcePathFmt, id), _poolRoot.Get());
    if (!view) continue;
    view->SetPosition({0, 0});
    ReturnBlock(id, view);
  }
}

std::string ResourceManager::LayoutName(std::string_view path) {
  return Lower(path);
}

std::pair<std::string, std::string> ResourceManager::TextAddress(std::string_view path) {
  for (const TextRoot& root : TEXT_ROOTS)
    if (path.substr(0, root.prefix.size()) == root.prefix)
      return {std::string(root.bundle) + ".ab", std::string(path.substr(root.prefix.size())) + ".json"};
  // For other paths the folder is the bundle and the last part the entry, which keeps its case:
  // "Some/Folder/Item" gives "some/folder.ab" and "Item.json". Without a slash the bundle name is
  // empty, and LoadTextAsset returns nothing.
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(path) + ".json"};
  return {Lower(path.substr(0, slash)) + ".ab", std::string(path.substr(slash + 1)) + ".json"};
}

scene::Node* ResourceManager::LoadViewAndCreate(const std::string& path, scene::Node* parent, bool keepWorld) {
  // Loaded before the parent is checked, so a missing layout is logged even when there is no
  // parent to hang it on.
  layout::LayoutResult made = layout::LayoutLibrary::Get().Load(LayoutName(path));
  if (!made) {
    log::Error("no view at {}: {}", path, made.error);
    return nullptr;
  }
  if (!parent) return nullptr;
  scene::Node* node = parent->AddChild(std::move(made.root));
  if (keepWorld) node->SetParent(parent, true);
  return node;
}

scene::Node* ResourceManager::CloneView(const scene::Node& instance, scene::Node* parent) {
  return parent ? instance.Instantiate(parent) : nullptr;
}

std::shared_ptr<audio::Sound> ResourceManager::LoadAudioClip(const std::string& path) {
  // Cached under the full path, though only the part after the last slash names the clip. Failures
  // are not cached: the next call tries, and logs, again.
  auto it = _sounds.find(path);
  if (it != _sounds.end()) return it->second;
  std::string clip = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  std::shared_ptr<assets::AssetBundle> bundle = OpenBundle("audio.ab");
  std::shared_ptr<audio::SoundAsset> asset =
      bundle ? assets::LoadFromBundle<audio::SoundAsset>(*bundle, clip) : nullptr;
  if (!asset || !asset->sound) {
    log::Error("missing sound {}", path);
    return nullptr;
  }
  _sounds.emplace(path, asset->sound);
  return asset->sound;
}

std::optional<std::string> ResourceManager::LoadTextAsset(const std::string& path) {
  auto [bundleName, entry] = TextAddress(path);
  if (bundleName.empty()) return std::nullopt;
  std::shared_ptr<assets::AssetBundle> bundle = OpenBundle(bundleName);
  if (!bundle) return std::nullopt;
  return bundle->Read(entry);
}

scene::Node* ResourceManager::GetBlock(int pieceId, scene::Node* parent) {
  scene::Node* view = nullptr;
  auto it = _pool.find(pieceId);
  if (it != _pool.end()) {
    // Views destroyed while parked (with a screen, say) are dropped.
    while (!view && !it->second.empty()) {
      // Taken from the front while ReturnBlock adds at the back, so the view parked longest goes
      // out first.
      view = it->second.front().Get();
      it->second.pop_front();
      if (view && view->Destroying()) view = nullptr;
    }
  }
  if (!view) {
    view = LoadViewAndCreate(fmt::format(ResourcePathFmt, pieceId), parent);
    if (!view) return nullptr;
  } else {
    // Undoes the parking: new parent, active again, scale back to 1. The position is reset below
    // for new and reused views alike.
    view->SetParent(parent);
    view->SetActive(true);
    view->SetScale(1.0f);
  }
  view->SetPosition({0, 0});
  // Comes last, so the hook sees the view in place and its changes stand.
  if (onSpawn) onSpawn(*view);
  return view;
}

// The id must be the one the view was made for, as it alone picks the queue. A view is returned
// once per use; the queue is not searched for it, and a second entry would hand it out twice.
void ResourceManager::ReturnBlock(int pieceId, scene::Node* view) {
  if (!view) return;
  if (onDespawn) onDespawn(*view);
  _pool[pieceId].push_back(view);
  // A parked view is inactive: every frame's updates and hit tests pass it by.
  view->SetActive(false);
  // Without a pool root the view stays under its present parent, inactive and out of sight, and is
  // lost to the pool if that parent is destroyed.
  if (_poolRoot) view->SetParent(_poolRoot.Get());
  view->SetPosition({PARK_POSITION, PARK_POSITION});
}

// Counts living views only; dead references may stay in the queue until GetBlock reaches them.
std::size_t ResourceManager::Parked(int pieceId) const {
  auto it = _pool.find(pieceId);
  if (it == _pool.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r && !r->Destroying(); }));
}

}  // namespace tessgrid
