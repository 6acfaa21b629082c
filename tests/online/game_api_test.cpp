/*
 * Drives the online API client against servers running on this machine and checks what reaches its
 * callbacks. A test that needs a server starts one, points the global Context at it, sends a
 * request with an Answer's callback and lets WaitFor turn the HTTP client until that callback has
 * run or time is up. The servers range from canned replies, through the real server program, to a
 * TLS server with a self-made certificate. The address has to be in Context before a request is
 * made, because the request's URL is built from it. The fixture puts the old address back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/context.h"
#include "engine/http/http_client.h"
#include "online/game_api.h"
#include "support/local_server.h"
#include "support/server_program.h"

namespace tessgrid {
namespace {

// Keeps what a callback was given, and how often it ran. The callback holds a bare pointer to this
// object, so the object must stay in place until the answer has come. The state starts as Success,
// so a callback that never ran shows in a count still at 0, not in the state.
template <class T>
struct Answer {
  int calls = 0;
  EState state = EState::Success;
  std::string message;
  std::optional<T> data;
  auto Callback() {
    return [this](EState s, const std::string& m, const std::optional<T>& d) {
      ++calls;
      state = s;
      message = m;
      data = d;
    };
  }
};

// Turns the client in slices of 10 ms, which is what lets a callback run on the test's own thread.
// The limit counts slices, not the clock: 5000 allows 500 rounds. It returns silently at the
// limit, so the caller has to check the answer itself.
template <class T>
void WaitFor(const Answer<T>& answer, int ms = 5000) {
  for (int waited = 0; answer.calls == 0 && waited < ms; waited += 10) http::Client::Get().Wait(10);
}

class GameApi : public ::testing::Test {
 protected:
  // Context is shared by the whole process, so an address left behind would send the next test to
  // a server that has gone.
  void SetUp() override { saved_ = Context::Get().serverUrl; }
  void TearDown() override { Context::Get().serverUrl = saved_; }
  std::string saved_;
};

// Every way a request can go wrong ends in one call of its callback, with a state and a text.
TEST_F(GameApi, EveryFailureEndsInOneAnswerWithItsState) {
  testing::LocalServer server;
  std::string contentType;
  // The handler runs long after this call returns, so it copies its parameters. For the body that
  // copies a pointer, not the text, which is why the long bodies below are named strings that live
  // as long as the test.
  auto reply = [&](const char* path, int status, const char* body, const char* type) {
    server.server().Get(std::string("/tessgrid/v1/") + path,
                        [&, status, body, type](const httplib::Request& req, httplib::Response& res) {
                          contentType = req.get_header_value("Content-Type");
                          res.status = status;
                          res.set_content(body, type);
                        });
  };
  reply("ok", 200, R"({"status":{"code":0,"message":""},"data":{"my_global_index":3,"global_list":[{"rank":9}]}})",
        "application/json");
  reply("nodata", 200, R"({"status":{"code":0,"message":""}})", "application/json");
  // The data here is well formed, yet the case expects none: a code other than 0 drops it.
  reply("custom", 200, R"({"status":{"code":7,"message":"busy"},"data":{"my_global_index":3}})", "application/json");
  reply("broken", 500, "down for repairs", "text/plain");
  reply("html", 200, "<html><body>sign in to the wifi</body></html>", "text/html");
  reply("nostatus", 200, R"({"data":{}})", "application/json");
  // A number where a name belongs makes the whole answer a ContentError; the row is not just
  // skipped.
  reply("wrongtype", 200, R"({"status":{"code":0,"message":""},"data":{"global_list":[{"user_name":7}]}})",
        "application/json");
  // The code is the text "0", which must not pass for the number 0.
  reply("wrongstatus", 200, R"({"status":{"code":"0","message":""},"data":{}})", "application/json");
  const std::string longMessage = std::string(5000, 'm');
  // Spaces inside an array are valid JSON, so the ContentError expected here can come only from
  // the size, a little over 2 MB.
  const std::string longAnswer =
      R"({"status":{"code":0,"message":""},"data":{"global_list":[)" + std::string((2 << 20), ' ') + "]}}";
  const std::string longCustom = R"({"status":{"code":3,"message":")" + longMessage + R"("}})";
  reply("longmessage", 200, longCustom.c_str(), "application/json");
  reply("longanswer", 200, longAnswer.c_str(), "application/json");
  // A name longer than a player may type, and an avatar longer than any address.
  const std::string longTexts = R"({"status":{"code":0,"message":""},"data":{"global_list":[{"user_name":")" +
                                std::string("\u00e9") + std::string(40, 'n') + R"(","avatar":")" +
                                std::string(5000, 'a') + R"("}]}})";
  reply("longtexts", 200, longTexts.c_str(), "application/json");
  server.server().Get("/tessgrid/v1/silent", [](const httplib::Request&, httplib::Response& res) {
    // Longer than the client's timeout of 0.5 s and shorter than WaitFor's 5 s, so the timeout is
    // what ends the request.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content("{}", "application/json");
  });
  server.Start();
  Context::Get().serverUrl = server.Url();

  struct Case {
    const char* path;
    EState state;
    const char* message;  // empty: any text but none
    bool data;
  };
  const Case cases[] = {
      {"ok", EState::Success, "", true},
      {"nodata", EState::Success, "", false},
      {"custom", EState::CustomError, "busy", false},
      {"broken", EState::HttpError, "down for repairs", false},
      {"html", EState::ContentError, "", false},
      {"nostatus", EState::ContentError, "", false},
      {"wrongtype", EState::ContentError, "", false},
      {"wrongstatus", EState::ContentError, "", false},
      {"longmessage", EState::CustomError, "", false},
      {"longanswer", EState::ContentError, "", false},
      {"longtexts", EState::Success, "", true},
      {"silent", EState::NetworkError, "", false},
  };
  RankService client;
  client.timeoutSeconds = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Answer<ResponseRank> answer;
    // The routes above sit under /tessgrid/v1/, so SERVER_URL() has to supply that prefix as well
    // as the host.
    client.Get<ResponseRank>(HttpClient::SERVER_URL() + "/" + c.path, answer.Callback());
    EXPECT_EQ(answer.calls, 0) << "nothing waits: the answer comes on a later frame";
    WaitFor(answer);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.state, c.state);
    // Tests the first character: an empty text in the table means that the exact wording is not
    // checked.
    if (*c.message) {
      EXPECT_EQ(answer.message, c.message);
    }
    if (c.state != EState::Success) {
      EXPECT_FALSE(answer.message.empty());
    }
    EXPECT_EQ(answer.data.has_value(), c.data);
    // A character takes up to 4 bytes in UTF-8, so a limit in characters allows four times as many
    // bytes.
    EXPECT_LE(answer.message.size(), 4 * Status::MAX_MESSAGE_CHARS) << "a text as long as a toast";
    // The paths are C strings, and comparing them directly would compare addresses; the
    // string_view compares the text.
    if (std::string_view(c.path) == "longtexts" && answer.data && !answer.data->global_list.empty()) {
      // The name sent has 41 characters, the first of them two bytes long. Cut by characters it
      // keeps that one and 15 more, 17 bytes in all; a cut at 16 bytes would lose one "n".
      EXPECT_EQ(answer.data->global_list[0].user_name, "\u00e9" + std::string(15, 'n')) << "16 characters";
      // An avatar that is too long is emptied, not shortened as the name is.
      EXPECT_EQ(answer.data->global_list[0].avatar, "");
    }
  }
  EXPECT_EQ(contentType, "application/json") << "a GET says its type too";

  // The first case's data was read by key; a refused connection is a network error.
  Answer<ResponseRank> ok;
  client.Get<ResponseRank>(HttpClient::SERVER_URL() + "/ok", ok.Callback());
  WaitFor(ok);
  ASSERT_TRUE(ok.data);
  EXPECT_EQ(ok.data->my_global_index, 3);
  ASSERT_EQ(ok.data->global_list.size(), 1u);
  EXPECT_EQ(ok.data->global_list[0].rank, 9);
  // Context still holds this address, so the next request goes to a port where nobody listens any
  // more.
  server.Stop();
  Answer<ResponseRank> refused;
  client.GetRank(refused.Callback());
  WaitFor(refused);
  EXPECT_EQ(refused.state, EState::NetworkError);
}

TEST_F(GameApi, PlainHttpReachesOnlyThisDevice) {
  EXPECT_TRUE(ApiUrlAllowed("https://api.example.org/tessgrid/v1/rank"));
  EXPECT_TRUE(ApiUrlAllowed("http://127.0.0.1:4000/tessgrid/v1/rank"));
  EXPECT_TRUE(ApiUrlAllowed("http://localhost/tessgrid/v1/rank"));
  // The host itself contains colons, so the port has to be looked for after the closing bracket.
  EXPECT_TRUE(ApiUrlAllowed("http://[::1]:80/x"));
  EXPECT_FALSE(ApiUrlAllowed("http://api.example.org/tessgrid/v1/rank"));
  // The host merely begins like the loopback address; comparing prefixes would let it through.
  EXPECT_FALSE(ApiUrlAllowed("http://127.0.0.1.example.org/x"));
  EXPECT_FALSE(ApiUrlAllowed("http://localhost.example.org/x"));
  // What stands before the "@" is a user name; the host is example.org.
  EXPECT_FALSE(ApiUrlAllowed("http://127.0.0.1@example.org/x"));
  EXPECT_FALSE(ApiUrlAllowed("ftp://127.0.0.1/x"));

  // The service outlives its request, as the game's own services do. A plain address elsewhere
  // is refused for what it is; with no server at all, the reason is that there is none.
  RankService service;
  // Both cases end in NetworkError, as a failed connection would, so the text is what shows why
  // the request was refused.
  for (auto [server, reason] :
       {std::pair<const char*, std::string_view>{"http://192.0.2.1", "only https"}, {"", http::NO_SERVER}}) {
    SCOPED_TRACE(server);
    Context::Get().serverUrl = server;
    Answer<ResponseRank> answer;
    service.GetRank(answer.Callback());
    WaitFor(answer);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.state, EState::NetworkError);
    EXPECT_NE(answer.message.find(reason), std::string::npos) << answer.message;
  }
}

// The real server: the session cookie names the player, profiles and scores are kept, and the
// board lists both players in order.
TEST_F(GameApi, TwoPlayersOnOneServerSeeEachOtherInOrder) {
  testing::ServerProgram server("rank");
  server.Start();
  // rfind with position 0 matches only at the start, so this asks whether the address begins with
  // the loopback host.
  ASSERT_EQ(server.Url().rfind("http://127.0.0.1:", 0), 0u);
  Context::Get().serverUrl = server.Url();
  AuthService& auth = AuthService::Default();
  RankService& rank = RankService::Default();

  Answer<ResponseRank> early;
  rank.GetRank(early.Callback());
  WaitFor(early);
  EXPECT_EQ(early.state, EState::HttpError) << "no session yet";

  // Signing in comes first because the profile and the score are stored for the player of the
  // current session. A failed ASSERT leaves this lambda only; the test around it goes on.
  auto play = [&](const std::string& device, const std::string& name, int best) {
    Answer<ResponseAuth> signedIn;
    auth.SignInWEXU(device, signedIn.Callback());
    WaitFor(signedIn);
    ASSERT_EQ(signedIn.state, EState::Success) << signedIn.message;
    Answer<User> profile;
    auth.PostUserInfo(name, "Avatar2", best, profile.Callback());
    WaitFor(profile);
    ASSERT_EQ(profile.state, EState::Success) << profile.message;
    EXPECT_EQ(profile.data->user_name, name);
    Answer<ResponseEmpty> score;
    rank.UpdateScore(best, score.Callback());
    WaitFor(score);
    EXPECT_EQ(score.state, EState::Success);
  };
  // Bo signs in last, so the board below is fetched as Bo. With 1500 against 900 Bo leads, and
  // since ranks count from 0, Bo's rank and own index are both 0.
  play("device-a", "Ana", 900);
  play("device-b", "Bo", 1500);

  Answer<ResponseRank> board;
  rank.GetRank(board.Callback());
  WaitFor(board);
  ASSERT_EQ(board.state, EState::Success) << board.message;
  ASSERT_EQ(board.data->global_list.size(), 2u);
  EXPECT_EQ(board.data->global_list[0].user_name, "Bo");
  EXPECT_EQ(board.data->global_list[0].rank, 0);
  EXPECT_EQ(board.data->global_list[1].user_name, "Ana");
  EXPECT_EQ(board.data->global_list[1].rank, 1);
  EXPECT_EQ(board.data->my_global_index, 0);

  // The profile outlasts the server: signing in again with the same device finds it.
  server.Stop();
  server.Start();
  // The address is read again after the restart, not taken to be the same.
  Context::Get().serverUrl = server.Url();
  Answer<ResponseAuth> again;
  auth.SignInWEXU("device-a", again.Callback());
  WaitFor(again);
  ASSERT_EQ(again.state, EState::Success);
  ASSERT_TRUE(again.data && again.data->user);
  EXPECT_EQ(again.data->user->user_name, "Ana");
  EXPECT_EQ(again.data->user->highest_score, 900);
}

// The board holds the best hundred; a player below them still finds their own row, last, with
// the true rank.
TEST_F(GameApi, APlayerBelowTheBestHundredKeepsTheirOwnRow) {
  testing::ServerProgram server("cut");
  server.Start();
  Context::Get().serverUrl = server.Url();
  AuthService& auth = AuthService::Default();
  // No score is uploaded here: the best sent with the profile is enough to place the player.
  auto join = [&](int i, int best) {
    Answer<ResponseAuth> signedIn;
    auth.SignInWEXU("device-" + std::to_string(i), signedIn.Callback());
    WaitFor(signedIn);
    Answer<User> profile;
    auth.PostUserInfo("p" + std::to_string(i), "Avatar1", best, profile.Callback());
    WaitFor(profile);
    ASSERT_EQ(profile.state, EState::Success) << profile.message;
  };
  // Scores fall from 5000 for p0 to 4900 for p100, who signs in last. The board is then the
  // hundred p0 to p99 plus p100's own row at index 100.
  for (int i = 0; i < 101; ++i) join(i, 5000 - i);
  Answer<ResponseRank> board;
  RankService::Default().GetRank(board.Callback());
  WaitFor(board);
  ASSERT_EQ(board.state, EState::Success) << board.message;
  ASSERT_EQ(board.data->global_list.size(), 101u);
  EXPECT_EQ(board.data->my_global_index, 100);
  EXPECT_EQ(board.data->global_list[100].user_name, "p100");
  EXPECT_EQ(board.data->global_list[100].rank, 100);

  join(101, 1);  // the lowest of all: the row after the hundred is theirs, at their place
  Answer<ResponseRank> lowest;
  RankService::Default().GetRank(lowest.Callback());
  WaitFor(lowest);
  ASSERT_EQ(lowest.data->global_list.size(), 101u);
  EXPECT_EQ(lowest.data->global_list[100].user_name, "p101");
  // There are now 102 players. Row 100 holds rank 101, because p100, whose rank is 100, is left
  // out; a rank taken from the row's position would be one too low.
  EXPECT_EQ(lowest.data->global_list[100].rank, 101);
}

// A server whose certificate nobody vouches for is refused before anything is read from it.
TEST_F(GameApi, AnUntrustedCertificateIsRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("tessgrid-tls-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
  // The certificate's name matches the host in the address below, so what remains to object to is
  // that it signed itself. The key has no passphrase, so the server can load it unattended.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -days 1 -keyout '" + key +
                           "' -out '" + cert + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate";
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  bool reached = false;
  server.Get("/tessgrid/v1/rank", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    // A good answer, so a client that accepted the certificate would report Success and fail the
    // checks.
    res.set_content(R"({"status":{"code":0,"message":""},"data":{}})", "application/json");
  });
  // Binding before the thread starts gives the port number that the address needs.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  Context::Get().serverUrl = "https://localhost:" + std::to_string(port);

  RankService client;
  Answer<ResponseRank> answer;
  client.GetRank(answer.Callback());
  WaitFor(answer);
  server.stop();
  // The handler sets "reached" on this thread, so the flag is read only after the join.
  thread.join();
  fs::remove_all(dir);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.state, EState::NetworkError);
  EXPECT_FALSE(answer.message.empty());
  EXPECT_FALSE(reached) << "no request went through";
}

TEST_F(GameApi, TheProfileBodyCarriesAnEmptyEmail) {
  // The text is compared whole, so the order of the fields counts too, and an empty email must be
  // sent, not left out.
  EXPECT_EQ(HttpClient::ObjectToBytes(User{"Player7", "Avatar3", "", 1200}),
            R"({"user_name":"Player7","avatar":"Avatar3","email":"","highest_score":1200})");
}

}  // namespace
}  // namespace tessgrid
