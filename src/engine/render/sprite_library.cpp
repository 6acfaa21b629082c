/*
 * Registers sprites from atlas bundles and from single images, and hands them out by name.
 * AddAtlas turns each page into a lazy texture and each rectangle into an Entry with texture
 * coordinates; AddImage and SpriteAsset::Load can also make a texture for one picture. Textures
 * gets only a size and a callback, so the bytes are read or copied when that callback runs. Atlas
 * sprites share their page's texture, which is given back in Clear, while a picture's own texture
 * goes with its entry or asset. Atlases must be added before Find can return their sprites.
 */
#include "engine/render/sprite_library.h"

#include <cstring>

#include "engine/assets/image.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/render/texture.h"

namespace tessgrid::render {

namespace {
// Zero width and height make Valid() false. Find returns it by reference, so it has to outlive
// every caller.
const Sprite INVALID{};

// Built pages are raw premultiplied RGBA ("atlas_0.rgba"); anything else is a PNG or JPEG.
std::optional<assets::Image> DecodePage(const std::string& bytes, const std::string& file, int w, int h,
                                        std::string* error) {
  // Raw pages carry no header, so the size has to come from the caller and the byte count is the
  // one check on it: a 2 by 3 page must hold exactly 24 bytes.
  if (file.size() > 5 && file.compare(file.size() - 5, 5, ".rgba") == 0) {
    if (bytes.size() != static_cast<std::size_t>(w) * h * 4) {
      if (error) *error = "the page's size does not match its pixels";
      return std::nullopt;
    }
    assets::Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(bytes.begin(), bytes.end());
    return image;
  }
  return assets::DecodeImage(bytes, error);
}
}  // namespace

namespace {

TextureId LazyPage(std::shared_ptr<assets::AssetBundle> bundle, const std::string& file, int w, int h) {
  // The callback holds a shared_ptr to the bundle, so the bundle stays open for as long as the
  // callback exists.
  return Textures::Get().AddLazy(w, h, [bundle = std::move(bundle), file, w, h]() -> std::optional<assets::Image> {
    auto bytes = bundle->Read(file);
    if (!bytes) return std::nullopt;
    std::string error;
    auto image = DecodePage(*bytes, file, w, h, &error);
    if (!image) log::Error("{} in {}: {}", file, bundle->Name(), error);
    return image;
  });
}

TextureId OwnTexture(const std::shared_ptr<assets::Image>& image) {
  return Textures::Get().AddLazy(image->width, image->height,
                                 [weak = std::weak_ptr<assets::Image>(image)]() -> std::optional<assets::Image> {
                                   // Only a weak reference is kept, so the texture doesn't prolong
                                   // the picture's life. Once the owner drops it, the callback
                                   // yields no image.
                                   if (auto img = weak.lock()) return *img;
                                   return std::nullopt;
                                 });
}
}  // namespace

SpriteLibrary& SpriteLibrary::Get() {
  return AtlasSpriteLibrary::Instance();
}

AtlasSpriteLibrary& AtlasSpriteLibrary::Instance() {
  static AtlasSpriteLibrary instance;
  return instance;
}

bool AtlasSpriteLibrary::AddAtlas(const std::shared_ptr<assets::AssetBundle>& bundle, std::string* error) {
  auto fail = [&](std::string what) {
    if (error) *error = bundle->Name() + ": " + what;
    return false;
  };
  auto text = bundle->Read("atlas.json");
  if (!text) return fail("no atlas.json");
  auto meta = Json::Parse(*text);
  if (!meta || !meta->IsObject()) return fail("atlas.json does not parse");
  JsonView pages = (*meta)["pages"];
  // Page numbers in atlas.json count from 0 within that atlas, while pages_ runs across all
  // atlases. With 3 pages already held, page 1 of this atlas is stored as 4; `sizes` still takes
  // the local number.
  const int firstPage = static_cast<int>(pages_.size());
  std::vector<std::pair<int, int>> sizes;
  for (std::size_t i = 0; i < pages.Size(); ++i) {
    JsonView p = pages.At(i);
    int w = static_cast<int>(p["width"].Int()), h = static_cast<int>(p["height"].Int());
    std::string file = p["file"].String();
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || !bundle->Has(file))
      return fail("a page is missing or has no size");
    sizes.emplace_back(w, h);
    pages_.push_back({bundle, file, LazyPage(bundle, file, w, h)});
  }
  bool ok = true;
  (*meta)["sprites"].ForEach([&](std::string_view name, JsonView s) {
    // -1 fails the range test below, so a sprite that ends up with it is not put on page 0.
    int page = static_cast<int>(s["page"].Int(-1));
    int x = static_cast<int>(s["x"].Int()), y = static_cast<int>(s["y"].Int());
    int w = static_cast<int>(s["w"].Int()), h = static_cast<int>(s["h"].Int());
    // Rectangles from a file are checked against their page before they are used.
    if (page < 0 || page >= static_cast<int>(sizes.size()) || x < 0 || y < 0 || w <= 0 || h <= 0 ||
        x + w > sizes[page].first || y + h > sizes[page].second) {
      // Leaves only this rectangle out. The loop goes on with the other sprites, and the call as a
      // whole then reports failure.
      ok = false;
      return;
    }
    auto [pw, ph] = sizes[static_cast<std::size_t>(page)];
    Entry e;
    e.page = firstPage + page;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.sprite.texture = pages_[static_cast<std::size_t>(e.page)].texture;
    // Texture coordinates are fractions of the page: x 64 and width 32 on a page 256 wide give u0
    // 0.25 and u1 0.375.
    e.sprite.u0 = static_cast<float>(x) / pw;
    e.sprite.v0 = static_cast<float>(y) / ph;
    e.sprite.u1 = static_cast<float>(x + w) / pw;
    e.sprite.v1 = static_cast<float>(y + h) / ph;
    e.sprite.width = static_cast<float>(w);
    e.sprite.height = static_cast<float>(h);
    JsonView slice = s["slice"];
    // The slice array is ordered left, right, top, bottom.
    e.sprite.left = static_cast<float>(slice.At(0).Number());
    e.sprite.right = static_cast<float>(slice.At(1).Number());
    e.sprite.top = static_cast<float>(slice.At(2).Number());
    e.sprite.bottom = static_cast<float>(slice.At(3).Number());
    sprites_[std::string(name)] = std::move(e);
  });
  if (!ok) return fail("a sprite lies outside its page");
  atlases_.insert(bundle.get());
  return true;
}

bool AtlasSpriteLibrary::LoadBuilt(const std::filesystem::path& bundleRoot, std::string* error) {
  auto main = assets::AssetBundle::Open(bundleRoot / "gameresources", error);
  if (!main) return false;
  auto text = main->Read("assetbundlemanifest");
  auto manifest = text ? Json::Parse(*text) : std::nullopt;
  if (!manifest) {
    if (error) *error = "the bundle manifest does not parse";
    return false;
  }
  bool ok = true;
  for (const std::string& name : (*manifest)["bundles"].Keys()) {
    // Keeps names that start with "art/"; the same text further inside a name doesn't count.
    if (name.rfind("art/", 0) != 0) continue;
    auto bundle = assets::AssetBundle::Open(bundleRoot / name, error);
    // One bad bundle makes the result false but doesn't stop the rest from loading.
    if (!bundle || !AddAtlas(bundle, error)) ok = false;
  }
  return ok;
}

const Sprite& AtlasSpriteLibrary::AddImage(const std::string& name, assets::Image image) {
  // Frees the texture of an earlier picture with this name before its entry, and with it the
  // texture id, is overwritten.
  Remove(name);
  Entry e;
  e.own = std::make_shared<assets::Image>(std::move(image));
  e.w = e.own->width;
  e.h = e.own->height;
  e.sprite.texture = OwnTexture(e.own);
  e.sprite.width = static_cast<float>(e.w);
  e.sprite.height = static_cast<float>(e.h);
  // The reference points into the map. Rehashing doesn't move elements, so it holds until this
  // name is removed or the library is cleared.
  return (sprites_[name] = std::move(e)).sprite;
}

void AtlasSpriteLibrary::Remove(const std::string& name) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return;
  // An atlas sprite loses only its entry here, because other sprites may still draw from the same
  // page texture.
  if (it->second.own) Textures::Get().Remove(it->second.sprite.texture);
  sprites_.erase(it);
}

const Sprite& AtlasSpriteLibrary::Find(std::string_view name) {
  auto it = sprites_.find(std::string(name));
  if (it != sprites_.end()) return it->second.sprite;
  // insert reports true only for a name not yet in the set, which limits the log to one line per
  // name until Clear empties it.
  if (reported_.insert(std::string(name)).second) log::Error("missing sprite \"{}\"", name);
  return INVALID;
}

bool AtlasSpriteLibrary::Has(std::string_view name) const {
  return sprites_.count(std::string(name)) > 0;
}

// Works without a graphics context: a picture is copied from memory, and an atlas sprite has its
// whole page read and decoded again on each call.
std::optional<assets::Image> AtlasSpriteLibrary::Pixels(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  if (it == sprites_.end()) return std::nullopt;
  const Entry& e = it->second;
  if (e.own) return *e.own;
  const Page& page = pages_[static_cast<std::size_t>(e.page)];
  auto bytes = page.bundle->Read(page.file);
  // Page stores no size, so it is taken from the texture registered for it.
  const auto* size = Textures::Get().Find(page.texture);
  auto image = bytes && size ? DecodePage(*bytes, page.file, size->width, size->height, nullptr) : std::nullopt;
  // A decoded PNG or JPEG can differ in size from what atlas.json says, so the rectangle is tested
  // again before rows are copied.
  if (!image || e.x + e.w > image->width || e.y + e.h > image->height) return std::nullopt;
  assets::Image out;
  out.width = e.w;
  out.height = e.h;
  out.rgba.resize(static_cast<std::size_t>(e.w) * e.h * 4);
  // Copies row by row, as page rows are wider than the sprite's. At x 64, y 2 on a page 256 wide,
  // the first row starts at pixel 2 * 256 + 64 = 576, byte 2304.
  for (int y = 0; y < e.h; ++y)
    std::memcpy(&out.rgba[static_cast<std::size_t>(y) * e.w * 4],
                &image->rgba[(static_cast<std::size_t>(e.y + y) * image->width + e.x) * 4],
                static_cast<std::size_t>(e.w) * 4);
  return out;
}

void AtlasSpriteLibrary::Clear() {
  // Textures are released first, since their ids are lost once the containers are emptied.
  for (auto& [name, e] : sprites_)
    if (e.own) Textures::Get().Remove(e.sprite.texture);
  for (auto& p : pages_) Textures::Get().Remove(p.texture);
  sprites_.clear();
  pages_.clear();
  reported_.clear();
  atlases_.clear();
}

std::optional<assets::Image> BuiltSpritePixels(const std::filesystem::path& bundleRoot, std::string_view name) {
  auto slash = name.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // The part before the first slash names the bundle: "ui/button_main" is looked up in art/ui.ab.
  auto bundle = assets::AssetBundle::Open(bundleRoot / "art" / (std::string(name.substr(0, slash)) + ".ab"));
  if (!bundle) return std::nullopt;
  AtlasSpriteLibrary own;
  if (!own.AddAtlas(bundle)) return std::nullopt;
  auto pixels = own.Pixels(name);
  // The local library has no destructor that releases textures, so its pages are taken out of the
  // shared Textures here.
  own.Clear();
  return pixels;
}

SpriteAsset::~SpriteAsset() {
  // own_ is empty for an atlas sprite, whose texture belongs to the library.
  if (own_) Textures::Get().Remove(sprite.texture);
}

std::shared_ptr<SpriteAsset> SpriteAsset::Load(assets::AssetBundle& bundle, std::string_view name) {
  auto asset = std::make_shared<SpriteAsset>();
  if (bundle.Has("atlas.json")) {
    // Atlas sprites are named "group/name"; a bundle may be asked by the bare name too.
    auto& lib = AtlasSpriteLibrary::Instance();
    // Registers the atlas on first use, recognising a bundle by its address. shared_from_this
    // requires the bundle to be held by a shared_ptr already.
    if (!lib.atlases_.count(&bundle) && !lib.AddAtlas(bundle.shared_from_this())) return nullptr;
    auto text = bundle.Read("atlas.json");
    auto meta = text ? Json::Parse(*text) : std::nullopt;
    if (!meta) return nullptr;
    std::string found;
    for (const std::string& key : (*meta)["sprites"].Keys()) {
      auto slash = key.rfind('/');
      // Accepts the full key or the part after its last slash, so "button_main" finds
      // "ui/button_main". If several groups share a bare name, the first key listed wins.
      if (key == name || (slash != std::string::npos && std::string_view(key).substr(slash + 1) == name)) {
        found = key;
        break;
      }
    }
    if (found.empty()) return nullptr;
    asset->sprite = lib.Find(found);
    return asset;
  }
  auto bytes = bundle.Read(name);
  if (!bytes) return nullptr;
  std::string error;
  auto image = assets::DecodeImage(*bytes, &error);
  if (!image) {
    log::Error("{} in {}: {}", name, bundle.Name(), error);
    return nullptr;
  }
  // The asset must hold the picture, because the texture's callback has only a weak reference to
  // it.
  asset->own_ = std::make_shared<assets::Image>(std::move(*image));
  asset->sprite.texture = OwnTexture(asset->own_);
  asset->sprite.width = static_cast<float>(asset->own_->width);
  asset->sprite.height = static_cast<float>(asset->own_->height);
  return asset;
}

}  // namespace tessgrid::render
