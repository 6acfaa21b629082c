/*
 * Starts the real server as a separate process and checks its answers over loopback. The first
 * test launches the binary through a shell, reads the process id and the address from one pipe,
 * and uses the engine's own HTTP client. The others let testing::ServerProgram run it, where Start
 * has to come before Url and Data, and send requests with httplib. Raw sockets serve for
 * connections that no proper client would make. Some tests also read the server's data folder, so
 * that what is stored is compared with what was answered.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <vector>

#include "engine/files.h"
#include "engine/http/http_client.h"
#include "engine/json.h"
#include "support/local_server.h"
#include "support/server_program.h"

namespace tessgrid {
namespace {

// Runs the real server binary on a free port over a small data folder.
TEST(LocalServerProgram, ServesExperimentsAndContentOnLoopback) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running at the same time out of each other's
  // folders.
  fs::path data = fs::temp_directory_path() / ("tessgrid-server-test-" + std::to_string(::getpid()));
  fs::create_directories(data / "content/release/android/jigsaw");
  fs::create_directories(data / "experiments");
  std::ofstream(data / "content/release/android/jigsaw/version.json") << R"({"version":3})";
  std::ofstream(data / "experiments/remote.json") << R"({"data":{"AATEST-24":1},"versionCode":2})";
  std::string cmd =
      fmt::format("{}/tessgrid-server --port 0 --data-dir {} & echo $!", TESSGRID_BUILD_DIR, data.string());
  // The shell puts the server in the background and echoes its id, while the server inherits the
  // same stdout. Both lines therefore arrive through this pipe, in no fixed order. Port 0 lets the
  // system choose a free port, so the printed address is the only way to learn it.
  FILE* proc = popen(cmd.c_str(), "r");
  ASSERT_NE(proc, nullptr);
  char line[128] = {};
  ASSERT_NE(fgets(line, sizeof line, proc), nullptr);
  std::string pid = line;
  ASSERT_NE(fgets(line, sizeof line, proc), nullptr);
  std::string address = line;
  if (pid.rfind("http", 0) == 0) std::swap(pid, address);  // the two lines may come either way
  // fgets keeps the line ending, which would otherwise end up in the middle of each URL built from
  // the address.
  address.erase(address.find_last_not_of("\r\n") + 1);
  ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
  // The scope stays alive to the end of the test, around all requests below.
  testing::ServerScope serverSet(address);

  // Makes the asynchronous client look synchronous: the callback runs while Wait is being called,
  // copies the response and sets `done`. After 300 waits without an answer the default Response
  // comes back, so the checks on its body or status fail instead of hanging.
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
  // The path climbs out of the content folder by "..", and has to be answered like a file that
  // does not exist.
  EXPECT_EQ(get("/zonbari/release/android/../../../../etc/passwd").status, 404);
  http::Response config = get("/orvane/v4.9/abtest/getConfig?abTestGroupId=5");
  EXPECT_NE(config.body.find(R"("versionCode":2)"), std::string::npos) << config.body;
  // Without abTestGroupId the answer carries code 1 in its body, where the request above got the
  // stored configuration.
  EXPECT_NE(get("/orvane/v4.9/abtest/getConfig").body.find(R"("code":1)"), std::string::npos);

  // The id still ends in its newline, which the shell takes as the end of the command. The server
  // is killed before pclose and before its data folder is removed.
  std::system(fmt::format("kill {}", pid).c_str());
  pclose(proc);
  fs::remove_all(data);
}

}  // namespace
}  // namespace tessgrid

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

// A raw connection to the server that says nothing, or the start of a request only.
int OpenConnection(int port, const std::string& said) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  // MSG_NOSIGNAL turns a write to a connection the server has already closed into an error return.
  // Without it SIGPIPE would end the whole test process.
  if (!said.empty()) (void)::send(fd, said.data(), said.size(), MSG_NOSIGNAL);
  return fd;
}

// True when the server closes the connection within `seconds`.
bool ClosedByServer(int fd, int seconds) {
  // The timeout applies to each recv, so a server that stays silent gives -1 and the result false.
  timeval wait{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char byte;
  for (;;) {
    ssize_t n = ::recv(fd, &byte, 1, 0);
    // Zero is the orderly end of the stream. Bytes before it, such as an error response, are read
    // and dropped, because a server may answer before it closes.
    if (n == 0) return true;
    if (n < 0) return false;
  }
}

// Builds a sign-in in which only `field` has the size under test: the other field gets an ordinary
// value, so a refusal can be put down to the long one. With "id_token" and 1200, login_type is
// "google" and the token is 1200 times "a".
std::string SignIn(const std::string& field, std::size_t bytes) {
  Json body = Json::Object();
  if (field != "login_type") body.View().Set("login_type").SetString("google");
  if (field != "id_token") body.View().Set("id_token").SetString("local.player.1");
  body.View().Set(field).SetString(std::string(bytes, 'a'));
  return body.Dump();
}

int PortOf(const std::string& url) {
  return std::stoi(url.substr(url.rfind(':') + 1));
}

// Each field of a sign-in is bounded, so players.json cannot grow by what a caller sends; and
// a post past the bound of any request is refused whole.
TEST(LocalServerProgram, BoundsEveryFieldOfASignIn) {
  testing::ServerProgram program("server-bounds");
  program.Start();
  ASSERT_FALSE(program.Url().empty());
  httplib::Client client(program.Url());
  client.set_read_timeout(20, 0);
  struct Case {
    const char* path;
    const char* field;
    std::size_t bytes;
    int status;
  };
  // Each field is tried far too long, at 10u << 20 or 10485760 bytes, and moderately too long,
  // where a general limit on the post may not catch it. The accepted rows mark the other side: a
  // wexu of 36 bytes passes and one of 2000 does not, an id_token of 1200 passes and one of 20000
  // does not.
  const Case cases[] = {
      {"/tessgrid/v1/wexu_sign_in", "wexu", 10u << 20, 413},  {"/tessgrid/v1/wexu_sign_in", "wexu", 2000, 413},
      {"/tessgrid/v1/sign_in", "id_token", 10u << 20, 413},   {"/tessgrid/v1/sign_in", "id_token", 20000, 413},
      {"/tessgrid/v1/sign_in", "login_type", 10u << 20, 413}, {"/tessgrid/v1/sign_in", "login_type", 200, 413},
      {"/tessgrid/v1/wexu_sign_in", "wexu", 36, 200},         {"/tessgrid/v1/sign_in", "id_token", 1200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} of {} bytes", c.field, c.bytes));
    const std::string body = std::string(c.field) == "wexu"
                                 ? fmt::format(R"({{"wexu":"{}"}})", std::string(c.bytes, 'w'))
                                 : SignIn(c.field, c.bytes);
    auto res = client.Post(c.path, body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
  }
  const std::uintmax_t stored = fs::file_size(program.Data() / "rank" / "players.json");
  std::printf("players.json after the sign-ins: %ju bytes\n", stored);
  // The limit is 8192 bytes. The two accepted sign-ins fit in it, while a single refused token of
  // 20000 bytes, if kept whole, would break it.
  EXPECT_LT(stored, 8u << 10);
}

// Idle and half-sent connections are closed after a short wait and cannot hold every worker: a
// real request beside 300 of them is answered.
TEST(LocalServerProgram, IdleAndHalfSentConnectionsTakeNoWorkerForLong) {
  testing::ServerProgram program("server-idle");
  program.Start();
  ASSERT_FALSE(program.Url().empty());
  const int port = PortOf(program.Url());
  std::vector<int> held;
  for (int i = 0; i < 150; ++i) held.push_back(OpenConnection(port, ""));
  // These requests stop after the Content-Length line. The blank line that ends the headers never
  // comes, nor do the 50 bytes announced, so the server is left waiting in the middle of a
  // request.
  for (int i = 0; i < 150; ++i)
    held.push_back(
        OpenConnection(port, "POST /tessgrid/v1/wexu_sign_in HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n"));
  // Checked before the timing starts, since a connection that failed to open would hold nothing
  // and make the test easier.
  for (int fd : held) ASSERT_GE(fd, 0);

  httplib::Client client(program.Url());
  // The 20 seconds are the upper bound for "answered": a request stuck behind the held connections
  // fails here.
  client.set_connection_timeout(20, 0);
  client.set_read_timeout(20, 0);
  const auto asked = std::chrono::steady_clock::now();
  auto res = client.Post("/tessgrid/v1/wexu_sign_in", R"({"wexu":"a-real-player"})", "application/json");
  std::printf(
      "a sign-in beside %zu idle or half-sent connections was answered after %lld ms\n", held.size(),
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count()));
  ASSERT_TRUE(res) << "the real request was answered";
  EXPECT_EQ(res->status, 200);

  int closed = 0;
  // The descriptors were kept open until now, so an end of stream can only come from the server's
  // side.
  for (int fd : held) {
    closed += ClosedByServer(fd, 20) ? 1 : 0;
    ::close(fd);
  }
  EXPECT_EQ(closed, static_cast<int>(held.size())) << "every idle or half-sent connection was closed";
}

// A store that cannot be written answers as failed: a new player's sign-in, a score and a profile
// are refused, and what was kept before stays as it was.
TEST(LocalServerProgram, AStoreThatCannotBeWrittenAnswersAsFailed) {
  testing::ServerProgram program("server-store");
  program.Start();
  ASSERT_FALSE(program.Url().empty());
  httplib::Client client(program.Url());
  client.set_read_timeout(20, 0);
  auto first = client.Post("/tessgrid/v1/wexu_sign_in", R"({"wexu":"kept-player"})", "application/json");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200);
  // Only the part before the first ";" goes back in a Cookie header; attributes such as Path
  // belong to Set-Cookie alone.
  const std::string cookie =
      first->get_header_value("Set-Cookie").substr(0, first->get_header_value("Set-Cookie").find(';'));
  const fs::path folder = program.Data() / "rank";
  // Taken after the first sign-in was stored, so the comparison at the end covers a file that
  // really holds a player.
  const std::string before = *files::Read(folder / "players.json");
  // The store's folder gives way to a file: nothing can be written there, as root or not.
  fs::rename(folder, program.Data() / "rank.kept");
  std::ofstream(folder) << "in the way";

  httplib::Headers session = {{"Cookie", cookie}};
  struct Case {
    const char* path;
    const char* body;
    bool signedIn;
  };
  // The unsigned rows use players the store has not seen, so answering them needs a write. The
  // others carry the session of the kept player, opened while the store still worked.
  const Case cases[] = {
      {"/tessgrid/v1/wexu_sign_in", R"({"wexu":"new-player"})", false},
      {"/tessgrid/v1/sign_in", R"({"login_type":"google","id_token":"local.someone.1"})", false},
      {"/tessgrid/v1/rank", R"({"highest_score":500})", true},
      {"/tessgrid/v1/user_info", R"({"user_name":"Kept","avatar":"a1","highest_score":500})", true},
      {"/tessgrid/v1/update_friends", R"({"access_token":"fb"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto res = c.signedIn ? client.Post(c.path, session, c.body, "application/json")
                          : client.Post(c.path, c.body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_GE(res->status, 500) << res->body;
    // The status alone is not enough: a body with code 0 would still tell a client that reads only
    // the body that it had succeeded.
    EXPECT_EQ(res->body.find(R"("code":0)"), std::string::npos) << res->body;
  }
  // Nothing that was refused shows on the board either.
  auto board = client.Get("/tessgrid/v1/rank", session);
  ASSERT_TRUE(board);
  // 500 is the score sent in the refused posts, so finding it here would mean it had stayed in
  // memory.
  EXPECT_EQ(board->body.find("500"), std::string::npos) << board->body;
  EXPECT_EQ(*files::Read(program.Data() / "rank.kept" / "players.json"), before);
}

}  // namespace
}  // namespace tessgrid
