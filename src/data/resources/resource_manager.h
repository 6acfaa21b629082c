// The one door through which game code loads views, sounds and built-in texts, and the pool of
// piece views. A resource path such as "Prefab/Dialog/Default/Settings" names a layout by its
// lower-cased path; "Audio/<clip>" a sound in the audio bundle; "GameConfig/<table>" and
// "Config/<file>" built-in JSON texts.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"

namespace tessgrid::scene {
class Node;
}
namespace tessgrid::audio {
class Sound;
}

namespace tessgrid {

class ResourceManager {
 public:
  static constexpr const char* BlockPoolName = "BlockPool";
  static constexpr const char* ResourcePathFmt = "Prefab/BlockList/{0}";
  static constexpr float PARK_POSITION = 20000;

  static ResourceManager& Create();
  static ResourceManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  // The pool root goes under `persistentParent`, which outlives screens.
  void Init(scene::Node* persistentParent);
  // One parked view per piece id, made ahead once the tables have loaded.
  void InitAfterAbTest(const std::vector<int>& pieceIds);

  scene::Node* LoadViewAndCreate(const std::string& path, scene::Node* parent, bool keepWorld = false);
  // The board's ice and wood overlays, one cell each.
  static constexpr const char* IceTemplatePath = "Prefab/UI/IceTemplate";
  static constexpr const char* WoodTemplatePath = "Prefab/UI/WoodTemplate";
  scene::Node* CreateIceItem(scene::Node* parent) { return LoadViewAndCreate(IceTemplatePath, parent); }
  scene::Node* CreateWoodItem(scene::Node* parent) { return LoadViewAndCreate(WoodTemplatePath, parent); }
  scene::Node* CloneView(const scene::Node& instance, scene::Node* parent);
  std::shared_ptr<audio::Sound> LoadAudioClip(const std::string& path);
  std::optional<std::string> LoadTextAsset(const std::string& path);

  scene::Node* GetBlock(int pieceId, scene::Node* parent);
  void ReturnBlock(int pieceId, scene::Node* view);
  std::size_t Parked(int pieceId) const;

  // How a piece view is reset when it is handed out and when it is parked; set by the board view.
  std::function<void(scene::Node&)> onSpawn, onDespawn;

  // The layout name of a resource path: lower-cased, as bundle addresses are.
  static std::string LayoutName(std::string_view path);
  // The bundle and entry of a built-in text: "GameConfig/x" is "x.json" in "tables.ab".
  static std::pair<std::string, std::string> TextAddress(std::string_view path);

 private:
  static inline std::unique_ptr<ResourceManager> instance_;
  scene::Ref<scene::Node> _poolRoot;
  std::map<int, std::deque<scene::Ref<scene::Node>>> _pool;
  std::map<std::string, std::shared_ptr<audio::Sound>> _sounds;
};

}  // namespace tessgrid
