/*
 * Loads activity assets out of bundles, maintains the pack folders on disk and makes the
 * activities' web requests. An asset path is split by Address into a bundle and an asset name, and
 * OpenBundle looks for that bundle in the variant folder before the shipped one. Loaded sprites
 * share one cache for the whole process, which SourceOf searches in reverse to get a path back. A
 * new pack is unpacked beside the current folder, checked, and swapped in by renaming. Failures
 * mostly show as empty results, false or a log line rather than exceptions.
 */
#include "modes/activity/activity_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "data/downloads/file_downloader.h"
#include "engine/assets/asset_bundle_manager.h"
#include "engine/assets/asset_manager.h"
#include "engine/context.h"
#include "engine/http/http_client.h"
#include "engine/layout/layout_library.h"
#include "engine/log.h"
#include "engine/render/sprite_library.h"
#include "engine/widgets/image.h"
#include "engine/zip_file.h"
#include "modes/activity/activity_define.h"

namespace tessgrid {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The name is checked before it is joined to any folder, and a refused one yields null. With an
// asset manager running, the lookup goes through it; without one, the variant folder is tried
// first and then the shipped bundles.
std::shared_ptr<assets::AssetBundle> OpenBundle(const std::string& name, const std::optional<std::string>& variant) {
  if (!zipfile::SafeEntryName(name)) return nullptr;
  std::optional<fs::path> where;
  // An empty variant counts as none, since an empty path would make the lookup relative to the
  // working directory.
  if (variant && !variant->empty()) where = fs::path(*variant);
  if (auto* manager = assets::AssetManager::Instance()) return manager->Bundles().LoadSync(name, where);
  std::error_code ec;
  if (where && fs::is_regular_file(*where / name, ec)) return assets::AssetBundle::Open(*where / name);
  return assets::AssetBundle::Open(assets::Bundle::PlatformDistPath(Context::Get().assetDir) / name);
}

// Sprites stay loaded for the run: an activity shows only a few, on several screens.
std::map<std::string, std::shared_ptr<render::SpriteAsset>>& SpriteCache() {
  static std::map<std::string, std::shared_ptr<render::SpriteAsset>> cache;
  return cache;
}

}  // namespace

// "7/UI/Pic.png" gives the bundle "7/ui.ab" and the asset "pic". Both parts are lower-cased, so
// packs must use lower-case names. A path with no slash gives the bundle ".ab".
std::pair<std::string, std::string> ActivityHelper::Address(std::string_view path) {
  std::size_t slash = path.rfind('/');
  std::string_view dir = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = file.rfind('.');
  // A dot in first place does not start an extension, so ".name" stays whole.
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return {Lower(dir) + ".ab", Lower(file)};
}

std::shared_ptr<render::SpriteAsset> ActivityHelper::LoadSprite(const std::string& path,
                                                                const std::optional<std::string>& variant) {
  // The variant is part of the key because the same path can lead to different bundles. SourceOf
  // relies on the "|" to cut the path out again.
  std::string key = variant.value_or("") + "|" + path;
  if (auto it = SpriteCache().find(key); it != SpriteCache().end()) return it->second;
  auto [bundleName, asset] = Address(path);
  std::shared_ptr<render::SpriteAsset> sprite;
  if (auto bundle = OpenBundle(bundleName, variant)) sprite = render::SpriteAsset::Load(*bundle, asset);
  // A failure is not cached, so the next call tries the bundle again and logs again.
  if (!sprite) {
    Error("no sprite at " + path);
    return nullptr;
  }
  SpriteCache()[key] = sprite;
  return sprite;
}

std::string ActivityHelper::LoadSpriteName(const std::string& path, const std::optional<std::string>& variant) {
  // The sprite is loaded first even though its result is only tested here; the name is then looked
  // up in the bundle's atlas.json.
  if (!LoadSprite(path, variant)) return {};
  auto [bundleName, asset] = Address(path);
  auto bundle = OpenBundle(bundleName, variant);
  std::optional<std::string> text = bundle ? bundle->Read("atlas.json") : std::nullopt;
  std::optional<Json> meta = text ? Json::Parse(*text) : std::nullopt;
  if (!meta) return {};
  for (const std::string& key : (*meta)["sprites"].Keys()) {
    std::size_t slash = key.rfind('/');
    // Matches the full atlas name or its last segment: "push_pic" finds "ui/push_pic". The first
    // match wins, and the full name is returned.
    if (key == asset || (slash != std::string::npos && key.substr(slash + 1) == asset)) return key;
  }
  return {};
}

std::string ActivityHelper::SourceOf(const render::Sprite& sprite) {
  for (const auto& [key, asset] : SpriteCache()) {
    const render::Sprite& s = asset->sprite;
    // Sprites cut from one atlas share a texture, so the four texture coordinates are needed to
    // tell them apart. Two cached paths to the same region give the first in key order.
    if (s.texture == sprite.texture && s.u0 == sprite.u0 && s.v0 == sprite.v0 && s.u1 == sprite.u1 && s.v1 == sprite.v1)
      return key.substr(key.find('|') + 1);
  }
  return {};
}

void ActivityHelper::LoadSpriteAndSetToImage(const std::string& path, const std::optional<std::string>& variant,
                                             widgets::Image* image) {
  // Without an image nothing is loaded or cached.
  if (!image) return;
  std::shared_ptr<render::SpriteAsset> sprite = LoadSprite(path, variant);
  if (sprite)
    image->SetSprite(sprite->sprite);
  else
    image->SetSprite(render::Sprite{});
}

// A missing bundle, a missing asset and an empty asset all give an empty string, so callers cannot
// tell them apart.
std::string ActivityHelper::LoadTextFromBundle(const std::string& path, const std::optional<std::string>& variant) {
  auto [bundleName, asset] = Address(path);
  auto bundle = OpenBundle(bundleName, variant);
  if (!bundle) return {};
  return bundle->Read(asset).value_or("");
}

scene::Node* ActivityHelper::LoadViewAndCreate(const std::string& path, const std::optional<std::string>& variant,
                                               scene::Node* parent, bool worldPositionStays) {
  std::string xml = LoadTextFromBundle(path, variant);
  layout::LayoutResult made;
  if (!xml.empty()) made = layout::LayoutLibrary::Get().Parse(xml, Address(path).second);
  // A missing parent fails as well, even when the view parsed, because the new node needs
  // somewhere to hang.
  if (!made || !parent) {
    Error("no view at " + path + (made.error.empty() ? "" : ": " + made.error));
    return nullptr;
  }
  // made.root is moved from here, so only the pointer returned by AddChild may be used afterwards.
  scene::Node* node = parent->AddChild(std::move(made.root));
  if (worldPositionStays) node->SetParent(parent, true);
  return node;
}

std::optional<std::string> ActivityHelper::LoadTextFromFile(const fs::path& path) {
  return files::Read(path);
}

// Without withChildDir only an empty folder goes: fs::remove refuses one with contents, and that
// error is dropped.
void ActivityHelper::DeleteDirectory(const fs::path& directory, bool withChildDir) {
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) return;
  if (withChildDir)
    fs::remove_all(directory, ec);
  else
    fs::remove(directory, ec);
}

void ActivityHelper::DeleteFile(const fs::path& filePath) {
  std::error_code ec;
  fs::remove(filePath, ec);
}

// Gives 0 for a file that cannot be measured, the same as for an empty one.
std::int64_t ActivityHelper::GetFileSize(const fs::path& filePath) {
  std::error_code ec;
  auto size = fs::file_size(filePath, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

// The target's folder is created first because rename does not do it. An existing file at dest is
// replaced. Rename cannot cross file systems; the source then stays where it was and the caller is
// not told.
void ActivityHelper::MoveFile(const fs::path& source, const fs::path& dest) {
  std::error_code ec;
  fs::create_directories(dest.parent_path(), ec);
  fs::rename(source, dest, ec);
}

// Shows the two largest units and drops the rest: 90061 seconds give "01d 01h", 3661 give "01h
// 01m" and 59 give "00h 00m".
std::string ActivityHelper::GetTimeText(std::int64_t seconds) {
  if (seconds <= 0) return "00h 00m";
  if (seconds >= 86400) return fmt::format("{:02}d {:02}h", seconds / 86400, (seconds % 86400) / 3600);
  return fmt::format("{:02}h {:02}m", seconds / 3600, (seconds % 3600) / 60);
}

bool ActivityHelper::CopyFileToPersistentFromStreamingAssets(const std::string& streamingAssetPath,
                                                             const fs::path& persistentPath) {
  fs::path target = persistentPath.is_absolute() ? persistentPath : Context::Get().dataDir / persistentPath;
  std::string source = (Context::Get().assetDir / streamingAssetPath).string();
  std::error_code ec;
  // An address cannot be copied with std::filesystem. On this path true does not mean the file has
  // arrived, and the caller does not hear how the download ends.
  if (source.find("://") != std::string::npos) {
    if (FileDownloader* d = FileDownloader::Instance())
      d->Download(source, target.string(), [](const DownloadEvent&) {});
    return true;
  }
  // False also covers a target that already exists, so it does not always mean that the file is
  // absent.
  if (!zipfile::SafeEntryName(streamingAssetPath) || fs::exists(target, ec)) return false;
  fs::create_directories(target.parent_path(), ec);
  return fs::copy_file(source, target, ec) && !ec;
}

bool ActivityHelper::IsPackFolderComplete(const fs::path& dir, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::optional<std::string> text = files::Read(dir / ActivityResPath::ResManifestName);
  if (!text) return fail("no manifest");
  std::optional<Json> j = Json::Parse(*text);
  if (!j || !j->IsObject()) return fail("the manifest does not read");
  ActivityResManifest manifest;
  FromJson(j->View(), manifest);
  // An empty list would pass the loop below without a single check.
  if (manifest.Files.empty()) return fail("the manifest lists no file");
  std::error_code ec;
  for (const auto& [name, length] : manifest.Files) {
    if (!zipfile::SafeEntryName(name)) return fail("a listed file leaves its folder: " + name);
    fs::path file = dir / name;
    // symlink_status does not follow links, so a link in place of a listed file counts as missing.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return fail("missing " + name);
    // The size must match exactly, and a negative length in the manifest skips the test. If the
    // size cannot be read, the cast gives -1, which matches no length that gets this far.
    if (length >= 0 && static_cast<std::int64_t>(fs::file_size(file, ec)) != length) return fail("cut short: " + name);
  }
  return true;
}

bool ActivityHelper::UnzipFileToPath(const fs::path& zipFilePath, const fs::path& dir, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::error_code ec;
  if (!fs::is_regular_file(zipFilePath, ec)) return fail("no archive");
  fs::path clean = dir.lexically_normal();
  // "a/7/" has an empty last component. Without this step the suffix would give "a/7/.incoming",
  // inside the folder that is to be replaced.
  if (clean.filename().empty()) clean = clean.parent_path();
  fs::path incoming = clean;
  incoming += ".incoming";
  fs::path old = clean;
  old += ".old";
  // Leftovers of an earlier run must go: old files would mix with the new pack, and a folder
  // cannot be renamed onto one that has contents.
  fs::remove_all(incoming, ec);
  fs::remove_all(old, ec);
  zipfile::Limits limits;
  limits.maxBytes = MaxPackBytes;
  std::string why;
  if (!zipfile::Unpack(zipFilePath, incoming, limits, &why)) return fail(why);
  // The progress belongs to the player, not to the pack.
  fs::remove_all(incoming / ActivityResPath::ProgressFileName, ec);
  // Runs after the pack's own progress file is removed, so a manifest that lists that file is
  // refused as incomplete.
  if (!IsPackFolderComplete(incoming, &why)) {
    fs::remove_all(incoming, ec);
    return fail("incomplete pack: " + why);
  }
  fs::path progress = clean / ActivityResPath::ProgressFileName;
  if (fs::is_regular_file(fs::symlink_status(progress, ec))) {
    // Copied, not moved, so the old folder is still whole if a later step fails.
    fs::copy_file(progress, incoming / ActivityResPath::ProgressFileName, ec);
    if (ec) {
      fs::remove_all(incoming, ec);
      return fail("cannot keep the progress file");
    }
  }
  bool hadOld = fs::exists(fs::symlink_status(clean, ec));
  if (hadOld) {
    // The old pack is set aside rather than deleted, so that it can be renamed back if the new one
    // cannot take its place.
    fs::rename(clean, old, ec);
    if (ec) {
      fs::remove_all(incoming, ec);
      return fail("cannot move the old pack aside");
    }
  }
  fs::rename(incoming, clean, ec);
  if (ec) {
    std::error_code back;
    if (hadOld) fs::rename(old, clean, back);
    fs::remove_all(incoming, back);
    return fail("cannot put the pack in place");
  }
  fs::remove_all(old, ec);
  return true;
}

// Catches what derives from std::exception; anything else thrown by send still reaches the caller.
void ActivityHelper::Report(const std::function<void()>& send) {
  try {
    send();
  } catch (const std::exception& e) {
    Error(e.what());
  }
}

void ActivityHelper::Error(const std::string& message) {
  log::Error("[Activity]:{}", message);
}

bool HttpHelper::IsWebAddress(std::string_view url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void HttpHelper::RequestText(const std::string& url, std::function<void(std::optional<std::string>)> onComplete) {
  if (!IsWebAddress(url)) {
    ActivityHelper::Error("not a web address: " + url);
    // This call happens before RequestText returns, so the caller's state must be ready by then.
    onComplete(std::nullopt);
    return;
  }
  http::Request request;
  request.url = url;
  request.timeoutSeconds = TimeoutSeconds;
  request.maxBytes = MaxTextBytes;
  http::Client::Get().Send(std::move(request), [onComplete = std::move(onComplete)](const http::Response& r) {
    // An exception from the callback is logged here instead of passing into the HTTP client.
    try {
      onComplete(r.Ok() ? std::optional<std::string>(r.body) : std::nullopt);
    } catch (const std::exception& e) {
      ActivityHelper::Error(e.what());
    }
  });
}

void HttpHelper::DownloadFileToPath(const std::string& url, const fs::path& filePath,
                                    std::function<void(bool)> onComplete, std::int64_t maxBytes) {
  if (!IsWebAddress(url)) {
    ActivityHelper::Error("not a web address: " + url);
    onComplete(false);
    return;
  }
  std::error_code ec;
  // The body is saved straight to filePath, so its folder must exist before the request is sent.
  fs::create_directories(filePath.parent_path(), ec);
  http::Request request;
  request.url = url;
  request.timeoutSeconds = 0;
  request.stallSeconds = StallSeconds;
  request.saveTo = filePath;
  request.maxBytes = maxBytes;
  http::Client::Get().Send(
      std::move(request), [onComplete = std::move(onComplete), filePath, maxBytes](const http::Response& r) {
        if (!r.Ok()) {
          if (r.tooLong)
            ActivityHelper::Error(fmt::format("{} is longer than {} bytes; the download stopped there",
                                              filePath.filename().string(), maxBytes));
          std::error_code gone;
          // The partial file is removed before onComplete runs, so a callback that gets false can
          // retry without finding remains.
          fs::remove(filePath, gone);
        }
        try {
          onComplete(r.Ok());
        } catch (const std::exception& e) {
          ActivityHelper::Error(e.what());
        }
      });
}

}  // namespace tessgrid
