// A loopback HTTP server on a free port, run on its own thread for the length of a test.
#pragma once
#include <httplib.h>

#include <string>
#include <thread>
#include <utility>

#include "engine/context.h"

namespace tessgrid::testing {

class LocalServer {
 public:
  LocalServer() = default;
  ~LocalServer() { Stop(); }

  httplib::Server& server() { return server_; }
  void Start() {
    server_.set_keep_alive_max_count(1);  // so that stopping never waits on an idle connection
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// Answers "sign_in" as the game's server does for a new account: a session cookie and a player
// with no name or picture yet.
inline void AnswerSignInAsNewAccount(LocalServer& server) {
  server.server().Post("/tessgrid/v1/sign_in", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "tg_session=abc; Path=/");
    res.set_content(R"({"status":{"code":0,"message":""},"data":{"user":{"user_name":"","avatar":""}}})",
                    "application/json");
  });
}

// Sets the server of every request for the length of a scope, as `--server` does for a launch:
// with none set, nothing is sent.
class ServerScope {
 public:
  explicit ServerScope(std::string url) : saved_(std::exchange(Context::Get().serverUrl, std::move(url))) {}
  ~ServerScope() { Context::Get().serverUrl = saved_; }
  ServerScope(const ServerScope&) = delete;
  ServerScope& operator=(const ServerScope&) = delete;

 private:
  std::string saved_;
};

}  // namespace tessgrid::testing
