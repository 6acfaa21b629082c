// Downloads into the data folder: a first-in, first-out queue with a limit on transfers in
// flight, where equal requests (same address, same file) share one transfer. A file is
// replaced only when its download has completed; a failed one leaves the old file as it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/http/http_client.h"

namespace tessgrid {

struct DownloadEvent {
  std::string RemoteUrl;
  std::optional<std::string> LocalFile;
  bool Success = false;
  std::optional<std::string> FailureReason;
};

using DownloadCallback = std::function<void(const DownloadEvent&)>;

struct DownloadRequest {
  std::string RemoteUrl;
  std::string LocalPath;  // relative to the data folder, or an absolute path inside it
  DownloadCallback CompleteAction;
  std::int64_t MaxBytes = 0;  // a longer body is stopped there and fails
};

class FileDownloader {
 public:
  // A transfer that receives nothing for this long fails.
  static constexpr double STALL_SECONDS = 30;
  // Content files are pictures and level bundles; a longer body is stopped there and fails.
  static constexpr std::int64_t MAX_FILE_BYTES = 64ll << 20;
  // A record of the content server, such as a version file or a level list.
  static constexpr std::int64_t MAX_RECORD_BYTES = http::MAX_TEXT_BYTES;

  static FileDownloader& Create(int maxConcurrentLimit);
  static FileDownloader* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  // Queues the request; nothing starts inside this call.
  void Download(std::string remoteUrl, std::string localPath, DownloadCallback callback,
                std::int64_t maxBytes = MAX_FILE_BYTES);
  // Starts queued requests while there is room. Called once per frame.
  void Update();

  std::size_t Pending() const { return _queue.size(); }
  std::size_t InFlight() const { return _inFlight.size(); }
  int Limit() const { return _limit; }

 private:
  explicit FileDownloader(int limit) : _limit(limit) {}
  struct Transfer {
    std::uint64_t requestId = 0;
    std::string remoteUrl;
    std::vector<DownloadRequest> requests;  // the first started it; the rest joined
  };
  static std::string Key(const DownloadRequest& r) { return r.RemoteUrl + ":" + r.LocalPath; }
  void Start(DownloadRequest request);
  void Complete(const std::string& key, int status, const std::string& error, const std::string& partFile);

  static inline std::unique_ptr<FileDownloader> instance_;
  int _limit;
  std::deque<DownloadRequest> _queue;
  std::map<std::string, std::shared_ptr<Transfer>> _inFlight;
};

// The game's content server: paths relative to the game's root there, announced on the event
// bus as "ResDownloadFinished" when done.
class ResServer {
 public:
  struct ResRequestResult {
    std::string Path;
    std::string FailureReason;
    bool Success = false;
  };

  static ResServer& Create(bool isDebug);
  static ResServer* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  // `to` is relative to the data folder; a body longer than `maxBytes` fails. With no server
  // set the request fails like any other, and nothing is sent.
  void Request(const std::string& path, const std::string& to, std::int64_t maxBytes);
  const std::string& BaseUrl() const { return _baseUrl; }

 private:
  static inline std::unique_ptr<ResServer> instance_;
  std::string _baseUrl;
};

namespace ResServerDefine {
inline constexpr std::string_view ContentRoot = "/zonbari";
inline constexpr std::string_view PlatformAndroid = "android";
inline constexpr std::string_view PlatformIOS = "ios";
inline constexpr std::string_view Debug = "debug";
inline constexpr std::string_view Release = "release";
inline constexpr std::string_view CurrentPlatform = PlatformAndroid;
// The server's address followed by the content root; empty when no server is set.
std::string BaseUrl();
}  // namespace ResServerDefine

}  // namespace tessgrid
