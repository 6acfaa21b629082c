/*
 * Downloads files into the data folder with a limit on concurrent transfers, and lets requests
 * with the same key share one transfer. Download joins a running transfer or queues the request,
 * and Update must be called repeatedly to start what is queued. Start streams into a temporary
 * file, and Complete puts that file at the target of each request and reports to its callback.
 * ResServer sits on top: it builds the address from the server settings and announces the outcome
 * on the event bus.
 */
#include "data/downloads/file_downloader.h"

#include <fmt/core.h>

#include <filesystem>
#include <system_error>

#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/http/http_client.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

// The local path inside the data folder, or nothing when it would leave it.
std::optional<fs::path> InsideDataFolder(const std::string& localPath) {
  const fs::path& root = Context::Get().dataDir;
  if (root.empty()) return std::nullopt;
  fs::path p(localPath);
  if (!p.is_absolute()) return files::Confine(root, localPath);
  fs::path rel = p.lexically_normal().lexically_relative(root.lexically_normal());
  if (rel.empty()) return std::nullopt;
  return files::Confine(root, rel.string());
}

DownloadEvent Failed(const std::string& url, std::string reason) {
  return DownloadEvent{url, std::nullopt, false, std::move(reason)};
}

// Moves the finished download over the target, or copies it for a joined request.
std::optional<std::string> Place(const fs::path& part, const fs::path& target, bool keepPart) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return ec.message();
  // A copy goes to a neighbouring ".part" file first and is then renamed, so the target does not
  // appear half written.
  if (keepPart) {
    fs::path tmp = target;
    tmp += ".part";
    fs::copy_file(part, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(tmp, target, ec);
  } else {
    fs::rename(part, target, ec);
  }
  if (ec) return ec.message();
  return std::nullopt;
}

}  // namespace

FileDownloader& FileDownloader::Create(int maxConcurrentLimit) {
  // The limit counts only on the call that creates the instance; later calls return the existing
  // one unchanged.
  if (!instance_) instance_.reset(new FileDownloader(maxConcurrentLimit));
  return *instance_;
}

void FileDownloader::Download(std::string remoteUrl, std::string localPath, DownloadCallback callback,
                              std::int64_t maxBytes) {
  DownloadRequest r{std::move(remoteUrl), std::move(localPath), std::move(callback), maxBytes};
  auto it = _inFlight.find(Key(r));
  if (it != _inFlight.end()) {
    // A joined request shares the transfer as it was started, including the byte limit of the
    // first request.
    it->second->requests.push_back(std::move(r));
    return;
  }
  _queue.push_back(std::move(r));
}

void FileDownloader::Update() {
  // The size is read anew each round, because Start may join a transfer or reject a path without
  // taking a slot.
  while (static_cast<int>(_inFlight.size()) < _limit && !_queue.empty()) {
    DownloadRequest r = std::move(_queue.front());
    _queue.pop_front();
    Start(std::move(r));
  }
}

void FileDownloader::Start(DownloadRequest request) {
  std::string key = Key(request);
  // Checked again because two requests with the same key can both be queued before either starts.
  // The first opens the transfer and the second joins it here.
  auto it = _inFlight.find(key);
  if (it != _inFlight.end()) {
    it->second->requests.push_back(std::move(request));
    return;
  }
  std::optional<fs::path> target = InsideDataFolder(request.LocalPath);
  if (!target) {
    if (request.CompleteAction)
      request.CompleteAction(Failed(request.RemoteUrl, "File Write Error the path leaves the data folder"));
    return;
  }
  fs::path part = *target;
  static std::uint64_t serial = 0;
  // The serial keeps temporary names apart: a.bin becomes a.bin.1.download, and the next transfer
  // gets 2.
  part += fmt::format(".{}.download", ++serial);
  std::error_code ec;
  fs::create_directories(part.parent_path(), ec);

  auto transfer = std::make_shared<Transfer>();
  transfer->remoteUrl = request.RemoteUrl;
  // Read before the request is moved into the transfer, as is the URL above.
  const std::int64_t maxBytes = request.MaxBytes;
  transfer->requests.push_back(std::move(request));
  // Registered before sending, so that Complete finds the entry however early the response
  // arrives.
  _inFlight.emplace(key, transfer);

  http::Request req;
  req.url = transfer->remoteUrl;
  req.timeoutSeconds = 0;
  req.stallSeconds = STALL_SECONDS;
  req.saveTo = part;
  req.maxBytes = maxBytes;
  // The downloader may be gone by the time a transfer ends.
  transfer->requestId = http::Client::Get().Send(std::move(req), [key, part](const http::Response& r) {
    if (FileDownloader* self = Instance()) {
      self->Complete(key, r.status,
                     r.Ok() ? std::string() : (r.error.empty() ? fmt::format("HTTP {}", r.status) : r.error),
                     part.string());
    } else {
      std::error_code ignored;
      fs::remove(part, ignored);
    }
  });
}

void FileDownloader::Complete(const std::string& key, int, const std::string& error, const std::string& partFile) {
  auto it = _inFlight.find(key);
  if (it == _inFlight.end()) return;
  std::shared_ptr<Transfer> transfer = it->second;
  // Erased before the callbacks run, so a callback that asks for the same file starts a new
  // transfer instead of joining a finished one. The local shared_ptr keeps the requests alive
  // through the loop.
  _inFlight.erase(it);
  std::error_code ignored;
  for (std::size_t i = 0; i < transfer->requests.size(); ++i) {
    DownloadRequest& r = transfer->requests[i];
    DownloadEvent ev;
    if (!error.empty()) {
      ev = Failed(r.RemoteUrl, error);
    } else {
      std::optional<fs::path> target = InsideDataFolder(r.LocalPath);
      // Only the last request may move the file. With three requests the first two get copies and
      // the third takes the original.
      bool last = i + 1 == transfer->requests.size();
      std::optional<std::string> writeError =
          target ? Place(partFile, *target, !last) : std::optional<std::string>("the path leaves the data folder");
      ev = writeError ? Failed(r.RemoteUrl, fmt::format("File Write Error {}", *writeError))
                      : DownloadEvent{r.RemoteUrl, r.LocalPath, true, std::nullopt};
    }
    if (r.CompleteAction) r.CompleteAction(ev);
  }
  // Clears what a failure left behind; after a successful move there is nothing to remove and the
  // error is ignored.
  fs::remove(partFile, ignored);
}

namespace ResServerDefine {
std::string BaseUrl() {
  std::string server = Context::Get().serverUrl;
  while (!server.empty() && server.back() == '/') server.pop_back();
  if (server.empty()) return {};
  return server + std::string(ContentRoot);
}
}  // namespace ResServerDefine

ResServer& ResServer::Create(bool isDebug) {
  // Replaces any earlier server, unlike FileDownloader::Create, so references to the old one end
  // here. The base address is fixed at this point, and a changed serverUrl needs another Create.
  instance_ = std::make_unique<ResServer>();
  instance_->_baseUrl =
      fmt::format("{}/{}/{}", ResServerDefine::BaseUrl(), isDebug ? ResServerDefine::Debug : ResServerDefine::Release,
                  ResServerDefine::CurrentPlatform);
  return *instance_;
}

void ResServer::Request(const std::string& path, const std::string& to, std::int64_t maxBytes) {
  // Captures the path by value and not the ResServer, so the callback still works after the server
  // has been replaced.
  auto announce = [path](const DownloadEvent& ev) {
    EventBus::Call(GameEventDef::ResDownloadFinished,
                   ResRequestResult{path, ev.FailureReason.value_or(""), ev.Success});
  };
  FileDownloader* downloader = FileDownloader::Instance();
  if (!downloader) {
    // Without a downloader the failure event goes out before Request returns, so listeners must be
    // ready for that.
    announce(DownloadEvent{"", std::nullopt, false, "no downloader"});
    return;
  }
  downloader->Download(_baseUrl + "/" + path, to, announce, maxBytes);
}

}  // namespace tessgrid
