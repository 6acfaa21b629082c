// The sprite library of the running game: the atlases of the built bundles, plus pictures that
// downloaded packs bring. Pixels are decoded when a frame first draws them.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/assets/asset_bundle.h"
#include "engine/render/sprite.h"

namespace tessgrid::assets {
struct Image;
}

namespace tessgrid::render {

class AtlasSpriteLibrary final : public SpriteLibrary {
 public:
  static AtlasSpriteLibrary& Instance();

  // Every sprite of an atlas bundle (its "atlas.json" and pages). False, with a reason, when
  // the bundle holds no readable atlas.
  bool AddAtlas(const std::shared_ptr<assets::AssetBundle>& bundle, std::string* error = nullptr);
  // Every atlas bundle ("art/....ab") named in the main bundle's manifest under `bundleRoot`.
  bool LoadBuilt(const std::filesystem::path& bundleRoot, std::string* error = nullptr);
  // A picture of its own, as a sprite named `name`; replaces an earlier one of that name.
  const Sprite& AddImage(const std::string& name, assets::Image image);
  void Remove(const std::string& name);

  const Sprite& Find(std::string_view name) override;
  bool Has(std::string_view name) const override;
  // The sprite's own pixels, cut from its atlas page (the window icon uses it).
  std::optional<assets::Image> Pixels(std::string_view name) const;
  void Clear();

 private:
  struct Page {
    std::shared_ptr<assets::AssetBundle> bundle;
    std::string file;
    TextureId texture = 0;
  };
  struct Entry {
    Sprite sprite;
    int page = -1;  // index in pages_, or -1 for a picture of its own
    int x = 0, y = 0, w = 0, h = 0;
    std::shared_ptr<assets::Image> own;
  };
  std::vector<Page> pages_;
  std::unordered_map<std::string, Entry> sprites_;
  std::set<std::string, std::less<>> reported_;
  std::set<const assets::AssetBundle*> atlases_;  // bundles whose atlas is registered (kept alive by pages_)

  friend class SpriteAsset;
};

// The pixels of one built sprite ("group/name"), read from its atlas bundle under `bundleRoot`
// without registering anything: the window icon is wanted before the library is loaded.
std::optional<assets::Image> BuiltSpritePixels(const std::filesystem::path& bundleRoot, std::string_view name);

// A sprite taken from a bundle: from its atlas when it has one, else a PNG or JPEG entry
// decoded into a texture of its own.
class SpriteAsset : public assets::Asset {
 public:
  ~SpriteAsset() override;
  Sprite sprite;
  static std::shared_ptr<SpriteAsset> Load(assets::AssetBundle& bundle, std::string_view name);

 private:
  std::shared_ptr<assets::Image> own_;
};

}  // namespace tessgrid::render
