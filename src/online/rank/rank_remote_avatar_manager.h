// Other players' pictures on the leaderboard screen: each address is downloaded once, turned
// into a sprite and shared by every row that shows it, counted by who uses it, and the cache is
// trimmed of the oldest unused pictures. The player's own picture stays for the whole run.
//
// Pictures come only over http or https (redirects too), never with the game's session
// cookie, and within limits on the bytes and the pixels.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace tessgrid {

class IRankAvatar {
 public:
  virtual ~IRankAvatar() = default;
  virtual void OnAvatarLoaded(const std::string& url, const render::Sprite& sprite) = 0;
};

class RankRemoteAvatarManager {
 public:
  static constexpr int MAX_AVATAR_COUNT = 30;
  static constexpr std::int64_t MAX_AVATAR_BYTES = 2 * 1024 * 1024;
  static constexpr int MAX_AVATAR_SIDE = 1024;
  static constexpr double DOWNLOAD_TIMEOUT_SECONDS = 20;

  class Avatar {
   public:
    explicit Avatar(std::string name) : Name(std::move(name)) {}
    void Load(IRankAvatar* rankPlayer, bool isPersist);
    void Unload(IRankAvatar* rankPlayer);
    void Release();
    void AddRef() { ++RefCount; }
    void ReduceRef() { --RefCount; }

    std::string Name;
    std::string Texture;  // the sprite library's name of the downloaded picture
    render::Sprite Sprite;
    bool IsPersist = false;
    int RefCount = 0;
    bool IsLoading = false;
    bool IsLoaded = false;

   private:
    friend class RankRemoteAvatarManager;
    void StartDownload();
    void OnResponse(const render::Sprite& sprite);
    std::vector<IRankAvatar*> _list;
    std::uint64_t _request = 0;
  };

  static RankRemoteAvatarManager& Instance();

  void LoadRemoteAvatar(const std::string& url, IRankAvatar* rankPlayer, bool isPersist);
  void Unload(const std::string& url, IRankAvatar* rankPlayer);
  void Release(int count, bool force);
  void ReleaseAll();

  const Avatar* Find(std::string_view url) const;
  std::size_t Count() const { return _avatarList.size(); }

  // Downloads one picture within the limits above and makes it a sprite named `spriteName`;
  // `done` gets the sprite, or an invalid one after any failure (logged). Cancel by the id.
  static std::uint64_t Download(const std::string& url, const std::string& spriteName,
                                std::function<void(const render::Sprite&)> done);
  static void CancelDownload(std::uint64_t id);
  // A fresh name in the sprite library for a downloaded picture.
  static std::string NewSpriteName();

  // Only these addresses are fetched: http or https with a host.
  static bool IsFetchable(std::string_view url);
  // The width and height a PNG or JPEG header claims; none for anything else.
  static std::optional<std::pair<int, int>> ImageSize(std::string_view bytes);

 private:
  std::map<std::string, std::shared_ptr<Avatar>, std::less<>> _avatars;
  std::list<std::shared_ptr<Avatar>> _avatarList;  // oldest first
};

}  // namespace tessgrid
