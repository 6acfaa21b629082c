/*
 * Runs the HTTP client against a server started inside the test and checks when a request is
 * refused. Each test registers its routes before the server starts, names the allowed server
 * through a ServerScope, then sends through Fetch, which turns the callback into a return value.
 * The server's own hit count and the file on disk show what really happened, beside what the
 * client reports.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/http/http_client.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

// Pumps the client up to 500 times until the callback has filled the result. With no answer by
// then it returns a default Response, so the test goes on instead of hanging.
http::Response Fetch(http::Request request) {
  std::optional<http::Response> out;
  http::Client::Get().Send(std::move(request), [&](const http::Response& r) { out = r; });
  for (int i = 0; i < 500 && !out; ++i) http::Client::Get().Wait(10);
  return out.value_or(http::Response{});
}

// With no server set, a request to a live address fails with no byte sent, and the file it
// would have written keeps what it held.
TEST(HttpRules, WithNoServerSetNothingIsSentAndNoFileIsTouched) {
  std::atomic<int> hits{0};
  testing::LocalServer server;
  server.server().Get("/file", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("new", "text/plain");
  });
  server.Start();
  const auto file = std::filesystem::temp_directory_path() / ("tessgrid-http-rules-" + std::to_string(::getpid()));
  std::ofstream(file) << "old";

  testing::ServerScope none("");
  for (bool toFile : {false, true}) {
    http::Request r;
    r.url = server.Url() + "/file";
    if (toFile) r.saveTo = file;
    http::Response answer = Fetch(r);
    EXPECT_FALSE(answer.Ok());
    EXPECT_EQ(answer.error, http::NO_SERVER);
  }
  EXPECT_EQ(hits.load(), 0);
  EXPECT_EQ(files::Read(file).value_or(""), "old");

  // The same URL now succeeds, so the two refusals above came from the setting and not from a dead
  // server or a wrong route.
  testing::ServerScope set(server.Url());
  http::Request r;
  r.url = server.Url() + "/file";
  EXPECT_EQ(Fetch(r).body, "new");
  EXPECT_EQ(hits.load(), 1);
  std::filesystem::remove(file);
}

// An answer past its bound stops there and says so; one at the bound is taken whole.
TEST(HttpRules, AnAnswerPastItsBoundIsRefused) {
  testing::LocalServer server;
  server.server().Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "text/plain");
  });
  server.Start();
  testing::ServerScope set(server.Url());
  struct Case {
    std::int64_t bound;
    std::size_t bytes;
    bool taken;
  };
  // A bound of 0 leaves maxBytes unset, which tests the default, MAX_TEXT_BYTES, at its exact size
  // and one byte over. The last case sends 5,242,880 bytes against 4,096.
  for (const Case& c : {Case{0, static_cast<std::size_t>(http::MAX_TEXT_BYTES), true},
                        Case{0, static_cast<std::size_t>(http::MAX_TEXT_BYTES) + 1, false}, Case{4096, 4096, true},
                        Case{4096, 5u << 20, false}}) {
    SCOPED_TRACE(std::to_string(c.bound) + " / " + std::to_string(c.bytes));
    http::Request r;
    r.url = server.Url() + "/bytes/" + std::to_string(c.bytes);
    if (c.bound) r.maxBytes = c.bound;
    http::Response answer = Fetch(r);
    EXPECT_EQ(answer.Ok(), c.taken) << answer.error;
    EXPECT_EQ(answer.tooLong, !c.taken);
    if (c.taken) {
      EXPECT_EQ(answer.body.size(), c.bytes);
    } else {
      EXPECT_NE(answer.error.find("longer than"), std::string::npos) << answer.error;
    }
  }
}

}  // namespace
}  // namespace tessgrid
