// Loading an activity's assets from its pack, reading its files, unpacking its zip, and the
// requests the activities make.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/http/http_client.h"
#include "engine/json.h"

namespace tessgrid {

namespace render {
class SpriteAsset;
struct Sprite;
}  // namespace render
namespace scene {
class Node;
}
namespace widgets {
class Image;
}

class ActivityHelper {
 public:
  // An unpacked pack may hold at most this much.
  static constexpr std::uint64_t MaxPackBytes = 64ull << 20;

  // Bundle and asset of an activity asset path: "1234/Texture/UI/push_pic" is the asset
  // "push_pic" of the bundle "1234/texture/ui.ab".
  static std::pair<std::string, std::string> Address(std::string_view path);

  static std::shared_ptr<render::SpriteAsset> LoadSprite(const std::string& path,
                                                         const std::optional<std::string>& variant);
  // The sprite library's name of a pack sprite, its atlas registered so that views and boards
  // can name it; empty when the pack has no such sprite in an atlas.
  static std::string LoadSpriteName(const std::string& path, const std::optional<std::string>& variant);
  // The asset path of a loaded pack sprite that `sprite` shows, or empty when it shows none.
  static std::string SourceOf(const render::Sprite& sprite);
  // A missing sprite empties the image.
  static void LoadSpriteAndSetToImage(const std::string& path, const std::optional<std::string>& variant,
                                      widgets::Image* image);
  static std::string LoadTextFromBundle(const std::string& path, const std::optional<std::string>& variant);
  // Nothing for a missing table; a fresh record for one that does not parse.
  template <Record T>
  static std::optional<T> LoadDataFromBundle(const std::string& path, const std::optional<std::string>& variant) {
    std::string text = LoadTextFromBundle(path, variant);
    if (text.empty()) return std::nullopt;
    T record{};
    std::string error;
    std::optional<Json> j = Json::Parse(text, &error);
    if (!j || !j->IsObject()) {
      Error(path + ": " + error);
      return T{};
    }
    FromJson(j->View(), record);
    return record;
  }
  static scene::Node* LoadViewAndCreate(const std::string& path, const std::optional<std::string>& variant,
                                        scene::Node* parent, bool worldPositionStays = false);

  // A fresh record for a missing file, one that does not parse or one holding "null".
  template <Record T>
  static T LoadStorageFromPath(const std::filesystem::path& path) {
    T record{};
    std::optional<std::string> text = LoadTextFromFile(path);
    if (!text) return record;
    std::optional<Json> j = Json::Parse(*text);
    if (j && j->IsObject()) FromJson(j->View(), record);
    return record;
  }
  static std::optional<std::string> LoadTextFromFile(const std::filesystem::path& path);
  static void DeleteDirectory(const std::filesystem::path& directory, bool withChildDir);
  static void DeleteFile(const std::filesystem::path& filePath);
  static std::int64_t GetFileSize(const std::filesystem::path& filePath);
  static void MoveFile(const std::filesystem::path& source, const std::filesystem::path& dest);
  static std::string GetTimeText(std::int64_t seconds);
  // Copies a file that ships with the game (relative to the built bundles' folder) into the
  // data folder; a relative target is taken inside the data folder. An existing target is kept.
  // A source named by an address is fetched by the download queue instead.
  static bool CopyFileToPersistentFromStreamingAssets(const std::string& streamingAssetPath,
                                                      const std::filesystem::path& persistentPath);

  // Unpacks a pack beside `dir`, checks that it is complete, keeps the player's progress file
  // of the old folder and only then puts it in place of `dir`. On any failure `dir` is left
  // as it was. Returns false with the reason.
  static bool UnzipFileToPath(const std::filesystem::path& zipFilePath, const std::filesystem::path& dir,
                              std::string* error = nullptr);
  // Whether a folder holds a readable manifest whose every listed file is there.
  static bool IsPackFolderComplete(const std::filesystem::path& dir, std::string* error = nullptr);

  // Sends an analytics event; a failure to send is logged and never stops the activity.
  static void Report(const std::function<void()>& send);
  static void Error(const std::string& message);
  static void Info(const std::string&) {}
};

class HttpHelper {
 public:
  // `onComplete` gets the body, or nothing on an HTTP or network error or a time-out.
  // A schedule is a few kilobytes; a longer answer fails.
  static constexpr std::int64_t MaxTextBytes = http::MAX_TEXT_BYTES;
  static void RequestText(const std::string& url, std::function<void(std::optional<std::string>)> onComplete);
  // Writes the body to `filePath`. A request that cannot start fails at once, inside this call.
  // A body longer than `maxBytes` is stopped there and fails; a failed download leaves no file
  // behind.
  static void DownloadFileToPath(const std::string& url, const std::filesystem::path& filePath,
                                 std::function<void(bool)> onComplete, std::int64_t maxBytes);
  // Only http and https addresses are fetched.
  static bool IsWebAddress(std::string_view url);
  static constexpr double TimeoutSeconds = 30;
  static constexpr double StallSeconds = 30;
};

}  // namespace tessgrid
