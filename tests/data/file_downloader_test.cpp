/*
 * Runs the downloader and ResServer against a local HTTP server whose file route blocks at a gate,
 * so a test can look at transfers while they are held open. Download queues a request, Update
 * starts it, and PumpUntil drives the downloader, the HTTP client and the event bus from the test
 * thread. Handlers run on server threads and share the counters and the gate with that thread.
 */
#include "data/downloads/file_downloader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/files.h"
#include "engine/http/http_client.h"
#include "support/core_fixture.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

class DownloaderTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    auto& s = server.server();
    s.Get(R"(/files/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      int now = ++running;
      // Raises the peak without a lock. A failed exchange reloads seen, so with now at 3 and seen
      // at 2, another thread storing 4 first ends the loop and the 4 stays.
      int seen = maxRunning.load();
      while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
      }
      {
        std::unique_lock lock(gateMutex);
        // The time limit frees the handler even if a test fails before it opens the gate.
        gateOpen.wait_for(lock, std::chrono::seconds(5), [this] { return open; });
      }
      // Counted down before the answer goes out. The client starts a waiting transfer only after
      // one has finished, so counting later could let the new handler overlap this one and push
      // the peak past the limit.
      --running;
      res.set_content("content of " + req.matches[1].str(), "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // A body past the limit on content files.
    s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      // The declared length is the limit plus 1 MiB, sent in pieces of at most 64 KiB from one
      // shared string, so the whole body is never held in memory.
      res.set_content_provider(static_cast<std::size_t>(FileDownloader::MAX_FILE_BYTES) + (1 << 20), "text/plain",
                               [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                 static const std::string chunk(1 << 16, 'h');
                                 return sink.write(chunk.data(), std::min(length, chunk.size()));
                               });
    });
    server.Start();
    Context::Get().serverUrl = server.Url();
    FileDownloader::Destroy();
    FileDownloader::Create(5);
  }
  void TearDown() override {
    // Comes first because a handler still at the gate would otherwise hold on for up to five
    // seconds while the server is being stopped.
    Open();
    http::Client::Get().CancelAll();
    FileDownloader::Destroy();
    ResServer::Destroy();
    server.Stop();
    Context::Get().serverUrl.clear();
    CoreTest::TearDown();
  }
  void Open() {
    // The flag changes under the mutex, so a handler cannot check it, miss the notify and then
    // sleep. The gate stays open for the rest of the test.
    std::lock_guard lock(gateMutex);
    open = true;
    gateOpen.notify_all();
  }
  // Frames with the network given time, until `done` holds or a few seconds pass.
  template <class F>
  void PumpUntil(F done) {
    // Running out of time is not reported here, so callers check their condition again afterwards.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      FileDownloader::Instance()->Update();
      http::Client::Get().Wait(10);
      EventBus::Update();
    }
  }

  testing::LocalServer server;
  std::atomic<int> hits{0}, running{0}, maxRunning{0};
  std::mutex gateMutex;
  std::condition_variable gateOpen;
  bool open = false;
};

TEST_F(DownloaderTest, SevenDownloadsNeverRunMoreThanFiveAtOnce) {
  std::vector<DownloadEvent> done;
  for (int i = 0; i < 7; ++i)
    FileDownloader::Instance()->Download(server.Url() + "/files/f" + std::to_string(i), "dl/f" + std::to_string(i),
                                         [&](const DownloadEvent& e) { done.push_back(e); });
  EXPECT_EQ(FileDownloader::Instance()->InFlight(), 0u);  // nothing starts inside the call
  FileDownloader::Instance()->Update();
  EXPECT_EQ(FileDownloader::Instance()->InFlight(), 5u);
  EXPECT_EQ(FileDownloader::Instance()->Pending(), 2u);
  // The gate is still shut, so five handlers gather inside the route before any can finish, and
  // the peak is measured under full load.
  PumpUntil([&] { return running.load() == 5; });
  Open();
  PumpUntil([&] { return done.size() == 7; });
  ASSERT_EQ(done.size(), 7u);
  EXPECT_LE(maxRunning.load(), 5);
  for (const auto& e : done) EXPECT_TRUE(e.Success) << e.FailureReason.value_or("");
  EXPECT_EQ(files::Read(dir_ / "dl/f6").value_or(""), "content of f6");
}

TEST_F(DownloaderTest, EqualRequestsShareOneTransfer) {
  int callbacks = 0;
  auto count = [&](const DownloadEvent& e) {
    EXPECT_TRUE(e.Success);
    ++callbacks;
  };
  std::string url = server.Url() + "/files/same";
  FileDownloader::Instance()->Download(url, "same.txt", count);
  FileDownloader::Instance()->Download(url, "same.txt", count);  // queued in the same frame
  FileDownloader::Instance()->Update();
  FileDownloader::Instance()->Download(url, "same.txt", count);   // joins the running one
  FileDownloader::Instance()->Download(url, "other.txt", count);  // another file: another transfer
  Open();
  PumpUntil([&] { return callbacks == 4; });
  EXPECT_EQ(callbacks, 4);
  // Four callbacks but two requests: the three for same.txt share one transfer, while the same URL
  // with another target file needs its own.
  EXPECT_EQ(hits.load(), 2);
  EXPECT_EQ(files::Read(dir_ / "same.txt").value_or(""), "content of same");
  EXPECT_EQ(files::Read(dir_ / "other.txt").value_or(""), "content of same");
}

TEST_F(DownloaderTest, AFailureLeavesTheOldFileAndPathsStayInTheDataFolder) {
  ASSERT_TRUE(files::WriteAtomic(dir_ / "keep.txt", "old"));
  std::vector<DownloadEvent> done;
  auto record = [&](const DownloadEvent& e) { done.push_back(e); };
  FileDownloader::Instance()->Download(server.Url() + "/missing", "keep.txt", record);
  FileDownloader::Instance()->Download(server.Url() + "/files/x", "../escape.txt", record);
  FileDownloader::Instance()->Download(server.Url() + "/files/x", "/etc/tessgrid-escape", record);
  // This failure comes while a body is arriving, unlike the 404, and it also targets keep.txt, so
  // both kinds must leave the old text alone.
  FileDownloader::Instance()->Download(server.Url() + "/huge", "keep.txt", record);
  Open();
  PumpUntil([&] { return done.size() == 4; });
  ASSERT_EQ(done.size(), 4u);
  for (const auto& e : done) EXPECT_FALSE(e.Success);
  EXPECT_EQ(files::Read(dir_ / "keep.txt").value_or(""), "old");
  EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "escape.txt"));
  // A partial file left behind by a failed transfer would raise this count to 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // keep.txt alone
}

TEST_F(DownloaderTest, ResServerAnnouncesTheRequestedPath) {
  EXPECT_EQ(ResServer::Create(true).BaseUrl(), server.Url() + "/zonbari/debug/android");
  ResServer::Create(false);
  EXPECT_EQ(ResServer::Instance()->BaseUrl(), server.Url() + "/zonbari/release/android");
  std::vector<ResServer::ResRequestResult> results;
  int subscriber = 0;
  EventBus::Register(&subscriber, "ResDownloadFinished",
                     [&](const std::any& p) { results.push_back(*PayloadAs<ResServer::ResRequestResult>(p)); });
  ResServer::Instance()->Request("jigsaw/version.json", "jigsaw/version.json", FileDownloader::MAX_RECORD_BYTES);
  Open();
  PumpUntil([&] { return !results.empty(); });
  // A failed request is still announced, and just once.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Path, "jigsaw/version.json");
  EXPECT_FALSE(results[0].Success);  // the test server has no content tree
}

}  // namespace
}  // namespace tessgrid
