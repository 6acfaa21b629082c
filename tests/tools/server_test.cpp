#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/http/http_client.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

// Runs the real server binary on a free port over a small data folder.
TEST(LocalServerProgram, ServesExperimentsAndContentOnLoopback) {
  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / ("tessgrid-server-test-" + std::to_string(::getpid()));
  fs::create_directories(data / "content/release/android/jigsaw");
  fs::create_directories(data / "experiments");
  std::ofstream(data / "content/release/android/jigsaw/version.json") << R"({"version":3})";
  std::ofstream(data / "experiments/remote.json") << R"({"data":{"AATEST-24":1},"versionCode":2})";
  std::string cmd =
      fmt::format("{}/tessgrid-server --port 0 --data-dir {} & echo $!", TESSGRID_BUILD_DIR, data.string());
  FILE* proc = popen(cmd.c_str(), "r");
  ASSERT_NE(proc, nullptr);
  char line[128] = {};
  ASSERT_NE(fgets(line, sizeof line, proc), nullptr);
  std::string pid = line;
  ASSERT_NE(fgets(line, sizeof line, proc), nullptr);
  std::string address = line;
  if (pid.rfind("http", 0) == 0) std::swap(pid, address);  // the two lines may come either way
  address.erase(address.find_last_not_of("\r\n") + 1);
  ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
  testing::ServerScope serverSet(address);

  auto get = [&](const std::string& path) {
    http::Response out;
    bool done = false;
    http::Request request;
    request.url = address;
    request.url += path;
    http::Client::Get().Send(std::move(request), [&](const http::Response& r) {
      out = r;
      done = true;
    });
    for (int i = 0; i < 300 && !done; ++i) http::Client::Get().Wait(10);
    return out;
  };
  EXPECT_EQ(get("/zonbari/release/android/jigsaw/version.json").body, R"({"version":3})");
  EXPECT_EQ(get("/zonbari/release/android/../../../../etc/passwd").status, 404);
  http::Response config = get("/orvane/v4.9/abtest/getConfig?abTestGroupId=5");
  EXPECT_NE(config.body.find(R"("versionCode":2)"), std::string::npos) << config.body;
  EXPECT_NE(get("/orvane/v4.9/abtest/getConfig").body.find(R"("code":1)"), std::string::npos);

  std::system(fmt::format("kill {}", pid).c_str());
  pclose(proc);
  fs::remove_all(data);
}

}  // namespace
}  // namespace tessgrid
