/*
 * Keeps one shared entry per picture address, found through a map and ordered by age in a list
 * that must hold the same entries. A load counts a user, then either answers at once from the
 * finished sprite or queues the receiver and, if needed, starts a download. The answer comes back
 * through the singleton, which looks the entry up again and notifies the queue. Loads and unloads
 * must be paired, because trimming picks entries by their use count. Downloaded bytes pass a
 * header check for type and size before they are decoded.
 */
#include "online/rank/rank_remote_avatar_manager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <exception>

#include <fmt/format.h>

#include "engine/assets/image.h"
#include "engine/http/http_client.h"
#include "engine/log.h"
#include "engine/render/sprite_library.h"

namespace tessgrid {

namespace {

std::uint64_t g_nextTexture = 1;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::uint32_t Big32(std::string_view b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

int Big16(std::string_view b, std::size_t at) {
  return (int(std::uint8_t(b[at])) << 8) | int(std::uint8_t(b[at + 1]));
}

}  // namespace

RankRemoteAvatarManager& RankRemoteAvatarManager::Instance() {
  static RankRemoteAvatarManager manager;
  return manager;
}

bool RankRemoteAvatarManager::IsFetchable(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
}

std::optional<std::pair<int, int>> RankRemoteAvatarManager::ImageSize(std::string_view b) {
  static constexpr std::string_view PNG = "\x89PNG\r\n\x1a\n";
  // A PNG opens with an 8-byte signature, a 4-byte chunk length and the IHDR tag at 12; width sits
  // at 16 and height at 20, hence the 24 bytes needed.
  if (b.size() >= 24 && b.substr(0, 8) == PNG && b.substr(12, 4) == "IHDR") {
    std::uint32_t w = Big32(b, 16), h = Big32(b, 20);
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
  }
  if (b.size() >= 4 && std::uint8_t(b[0]) == 0xFF && std::uint8_t(b[1]) == 0xD8) {
    // Walk the markers to the first frame header.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
      if (std::uint8_t(b[at]) != 0xFF) return std::nullopt;
      const int marker = std::uint8_t(b[at + 1]);
      // Extra 0xFF bytes may pad a marker, so step one byte and read again.
      if (marker == 0xFF) {
        ++at;
        continue;
      }
      const int length = Big16(b, at + 2);
      // C0 to CF are frame headers except C4, C8 and CC, which share the range but carry no
      // picture size.
      const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) {
        // After the marker and length come one precision byte, then height before width, so the
        // sizes end at offset 9.
        if (at + 9 > b.size()) return std::nullopt;
        const int h = Big16(b, at + 5), w = Big16(b, at + 7);
        if (w == 0 || h == 0) return std::nullopt;
        return std::pair<int, int>(w, h);
      }
      // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
      // length 16 puts the next marker at 2 + 2 + 16 = 20.
      if (length < 2) return std::nullopt;
      at += 2 + static_cast<std::size_t>(length);
    }
  }
  return std::nullopt;
}

void RankRemoteAvatarManager::LoadRemoteAvatar(const std::string& url, IRankAvatar* rankPlayer, bool isPersist) {
  if (url.empty()) return;
  auto it = _avatars.find(url);
  std::shared_ptr<Avatar> avatar;
  if (it == _avatars.end()) {
    avatar = std::make_shared<Avatar>(url);
    _avatars.emplace(url, avatar);
    _avatarList.push_back(avatar);
  } else {
    avatar = it->second;
  }
  avatar->Load(rankPlayer, isPersist);
  // Trimming starts when the list reaches 30 entries and frees at most one per load. The list can
  // grow past that while its entries are in use or persistent.
  if (static_cast<int>(_avatarList.size()) > MAX_AVATAR_COUNT - 1) Release(1, false);
}

void RankRemoteAvatarManager::Unload(const std::string& url, IRankAvatar* rankPlayer) {
  if (url.empty()) return;
  auto it = _avatars.find(url);
  if (it == _avatars.end()) return;
  it->second->Unload(rankPlayer);
}

// Walks from the oldest entry and frees up to `count`. Persistent entries stay even with `force`,
// which overrides only the use count.
void RankRemoteAvatarManager::Release(int count, bool force) {
  int freed = 0;
  for (auto it = _avatarList.begin(); it != _avatarList.end() && freed < count;) {
    Avatar& a = **it;
    if (!a.IsPersist && (force || a.RefCount <= 0)) {
      a.Release();
      // The list still holds the entry here, so `a.Name` stays valid while the map drops its
      // pointer.
      _avatars.erase(a.Name);
      it = _avatarList.erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
}

void RankRemoteAvatarManager::ReleaseAll() {
  Release(INT_MAX, true);
}

const RankRemoteAvatarManager::Avatar* RankRemoteAvatarManager::Find(std::string_view url) const {
  auto it = _avatars.find(url);
  return it == _avatars.end() ? nullptr : it->second.get();
}

// Each call counts one use, even from a receiver already queued, so each needs its own Unload. The
// queue holds a receiver once, so two loads before the answer give one callback.
void RankRemoteAvatarManager::Avatar::Load(IRankAvatar* rankPlayer, bool isPersist) {
  ++RefCount;
  if (isPersist) IsPersist = true;
  if (IsLoaded) {
    if (rankPlayer) rankPlayer->OnAvatarLoaded(Name, Sprite);
    return;
  }
  if (rankPlayer && std::find(_list.begin(), _list.end(), rankPlayer) == _list.end()) _list.push_back(rankPlayer);
  // After a failed download the entry is neither loaded nor loading, so the next load of its
  // address tries again here.
  if (!IsLoading) StartDownload();
}

// The counter gives remote_avatar/1, then remote_avatar/2, and does not reuse a number, so
// removing an old sprite cannot take a newer one with it.
std::string RankRemoteAvatarManager::NewSpriteName() {
  return fmt::format("remote_avatar/{}", g_nextTexture++);
}

std::uint64_t RankRemoteAvatarManager::Download(const std::string& url, const std::string& spriteName,
                                                std::function<void(const render::Sprite&)> done) {
  if (!IsFetchable(url)) {
    log::Warn("avatar: not fetched, not a web address: {}", url.substr(0, 80));
    return 0;
  }
  http::Request request;
  request.url = url;
  request.timeoutSeconds = DOWNLOAD_TIMEOUT_SECONDS;
  request.maxBytes = MAX_AVATAR_BYTES;
  request.cookies = false;  // a picture host never sees the game's session
  return http::Client::Get().Send(std::move(request), [spriteName, done](const http::Response& r) {
    render::Sprite sprite;
    try {
      if (!r.Ok()) throw std::runtime_error(r.error.empty() ? fmt::format("status {}", r.status) : r.error);
      auto size = ImageSize(r.body);
      if (!size) throw std::runtime_error("not a PNG or JPEG picture");
      // Checked on the claimed size before decoding, so that a small file claiming a huge picture
      // is dropped before it costs memory.
      if (size->first > MAX_AVATAR_SIDE || size->second > MAX_AVATAR_SIDE)
        throw std::runtime_error(fmt::format("{}x{} is too large", size->first, size->second));
      std::string decodeError;
      std::optional<assets::Image> image = assets::DecodeImage(r.body, &decodeError);
      if (!image) throw std::runtime_error(decodeError);
      sprite = render::AtlasSpriteLibrary::Instance().AddImage(spriteName, std::move(*image));
    } catch (const std::exception& e) {
      // The exceptions end here, so `done` still runs, with an invalid sprite.
      log::Warn("ParseTextureError:{}", e.what());
      sprite = {};
    }
    if (done) done(sprite);
  });
}

void RankRemoteAvatarManager::CancelDownload(std::uint64_t id) {
  if (id) http::Client::Get().Cancel(id);
}

void RankRemoteAvatarManager::Avatar::StartDownload() {
  // The entry may be freed before the answer: the callback finds it again by its address.
  const std::string name = Name, texture = NewSpriteName();
  _request = Download(Name, texture, [name, texture](const render::Sprite& sprite) {
    RankRemoteAvatarManager& m = RankRemoteAvatarManager::Instance();
    auto it = m._avatars.find(name);
    if (it == m._avatars.end()) {
      // With the entry gone nothing would own the new sprite, so it is taken out of the library
      // again.
      if (sprite.Valid()) render::AtlasSpriteLibrary::Instance().Remove(texture);
      return;
    }
    it->second->_request = 0;
    if (sprite.Valid()) it->second->Texture = texture;
    it->second->OnResponse(sprite);
  });
  // An id of 0 means the address was refused and no answer will come; leaving the flag false keeps
  // the entry from waiting forever.
  IsLoading = _request != 0;
}

void RankRemoteAvatarManager::Avatar::OnResponse(const render::Sprite& sprite) {
  IsLoading = false;
  // A failed download leaves the entry unloaded, its receivers waiting for the next load.
  if (!sprite.Valid()) return;
  Sprite = sprite;
  IsLoaded = true;
  // The queue is emptied before the calls, so a receiver that loads or unloads from its callback
  // does not change the list being walked.
  std::vector<IRankAvatar*> waiting = std::move(_list);
  _list.clear();
  for (IRankAvatar* receiver : waiting)
    if (receiver) receiver->OnAvatarLoaded(Name, Sprite);
}

// The queue holds bare pointers, so a receiver must unload before it is destroyed. The entry
// itself stays cached at a count of 0 until it is trimmed.
void RankRemoteAvatarManager::Avatar::Unload(IRankAvatar* rankPlayer) {
  std::erase(_list, rankPlayer);
  --RefCount;
}

void RankRemoteAvatarManager::Avatar::Release() {
  RefCount = 0;
  IsLoading = IsLoaded = false;
  if (!Texture.empty()) render::AtlasSpriteLibrary::Instance().Remove(Texture);
  Texture.clear();
  Sprite = {};
  _list.clear();
  if (_request) http::Client::Get().Cancel(_request);
  _request = 0;
}

}  // namespace tessgrid
