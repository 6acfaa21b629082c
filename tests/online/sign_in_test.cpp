/*
 * Runs the sign-in code against a fake cloud platform and a local HTTP server, and checks who is
 * answered, how often and with what reason. A request goes from Auth2Manager to its current
 * handler, through a token from FakeCloud when the cloud handler is in use, to the routes set up
 * by ServeSignIn, and back to a Tally. Network answers are taken in while Until pumps the main
 * thread's queue, so tests wait with it before they check. The manager, the cloud platform and the
 * server address are process-wide, so the fixture resets them around a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/util/prefs_tool.h"
#include "engine/context.h"
#include "online/auth2_manager.h"
#include "online/firebase_auth2_handler.h"
#include "online/game_api.h"
#include "platform/cloud_services.h"
#include "platform/native_bridge.h"
#include "platform/social_service.h"
#include "support/core_fixture.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

// A cloud platform that signs one anonymous account in at once and hands out numbered tokens.
class FakeCloud : public CloudAuth {
 public:
  std::vector<bool> refreshes;  // forceRefresh of every token request
  bool signedIn = false;
  void SignInAnonymously(Callback cb) override {
    // Set before the callback, so that CurrentUser already returns the account if it is asked from
    // inside it.
    signedIn = true;
    cb(Result());
  }
  // The false makes the account non-anonymous; the status is still Success, so this is not a
  // refused sign-in.
  void SignInWithSocialToken(const std::string&, Callback cb) override { cb(Result(false)); }
  void LinkWithSocialToken(const std::string&, Callback cb) override { cb(Result(false)); }
  std::optional<CloudUser> CurrentUser() override {
    if (!signedIn) return std::nullopt;
    return CloudUser{"acct", true};
  }
  void GetIdToken(bool forceRefresh, Callback cb) override {
    refreshes.push_back(forceRefresh);
    CloudResult r = Result();
    // The number is the count of requests including this one: the first token is "local.acct.1",
    // the second "local.acct.2".
    r.token = "local.acct." + std::to_string(refreshes.size());
    cb(r);
  }
  static CloudResult Result(bool anonymous = true) {
    CloudResult r;
    r.status = CloudResult::Status::Success;
    r.user = {"acct", anonymous};
    return r;
  }
};

class SignIn : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    saved_ = Context::Get().serverUrl;
    // A manager or hook left by an earlier test would carry its state into this one, so they are
    // cleared before the fake is installed.
    Auth2Manager::Destroy();
    Auth2Manager::cloudUsable = nullptr;
    Auth2Manager::currentWexu = nullptr;
    Auth2Manager::onUpdateUserInfo = nullptr;
    Auth2Manager::uploadFacebookId = nullptr;
    auto cloud = std::make_unique<FakeCloud>();
    // Ownership moves to CloudAuth two lines down; this raw pointer is for reading `refreshes` and
    // is good only while the fake stays installed.
    cloud_ = cloud.get();
    CloudAuth::Install(std::move(cloud));
    SocialService::Install(nullptr);
  }
  void TearDown() override {
    // The manager goes before the cloud platform it uses, and the pump then runs tasks still
    // queued while the test's server address is in place.
    Auth2Manager::Destroy();
    CloudAuth::Install(nullptr);
    native::Bridge::Get().Pump();
    Context::Get().serverUrl = saved_;
    CoreTest::TearDown();
  }
  // Lets the network and the main thread's queue run until `done` holds or time runs out.
  template <class F>
  void Until(F done, int ms = 5000) {
    // Time is counted in steps of 10 rather than read from a clock, so 5000 means at most 500
    // rounds. Running out is not reported here; the checks after the call must notice it.
    for (int waited = 0; waited < ms; waited += 10) {
      native::Bridge::Get().Pump();
      if (done()) return;
      http::Client::Get().Wait(10);
    }
  }
  void Settle(int ms = 300) {
    Until([] { return false; }, ms);
  }

  // A server whose sign-in answer the test chooses, counting sign-ins.
  void ServeSignIn(testing::LocalServer& server) {
    // Both sign-in routes share one handler, so signIns_ counts the device-id and the cloud
    // sign-ins together.
    for (const char* path : {"/tessgrid/v1/wexu_sign_in", "/tessgrid/v1/sign_in"})
      server.server().Post(path, [this](const httplib::Request& req, httplib::Response& res) {
        ++signIns_;
        lastBody_ = req.body;
        // Longer than the 0.5 second client timeout the failure test sets, so the client gives up
        // before this answer is sent.
        if (silent_) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.status = status_;
        res.set_content(body_, type_);
      });
    server.server().Get("/tessgrid/v1/rank", [this](const httplib::Request&, httplib::Response& res) {
      res.status = rankStatus_;
      res.set_content(R"({"status":{"code":0,"message":""},"data":{}})", "application/json");
    });
    server.server().Post("/tessgrid/v1/user_info", [](const httplib::Request& req, httplib::Response& res) {
      // Sends the posted profile back as the data, so the client sees the server accept exactly
      // what it was given.
      res.set_content(R"({"status":{"code":0,"message":""},"data":)" + req.body + "}", "application/json");
    });
    server.Start();
    // Read after Start, once the server is running; the routes above are registered before it.
    Context::Get().serverUrl = server.Url();
  }
  // Arguments left out fall back to JSON and a prompt answer, so AnswerWith(200, OK_ANA) also
  // undoes an earlier silent or HTML setting.
  void AnswerWith(int status, std::string body, std::string type = "application/json", bool silent = false) {
    status_ = status;
    body_ = std::move(body);
    type_ = std::move(type);
    silent_ = silent;
  }

  static constexpr const char* OK_ANA =
      R"({"status":{"code":0,"message":""},"data":{"user":{"user_name":"Ana","avatar":"Avatar2"}}})";

  std::string saved_;
  FakeCloud* cloud_ = nullptr;
  std::atomic<int> signIns_ = 0;
  std::string lastBody_;
  int status_ = 200;
  std::string body_ = OK_ANA;
  std::string type_ = "application/json";
  bool silent_ = false;
  int rankStatus_ = 200;
};

// Counts the answers one caller receives and keeps the latest user name or reason. The callbacks
// hold a pointer to the Tally, so it must outlive any request it was passed to. A success with a
// null user still counts, with an empty name.
struct Tally {
  int ok = 0, failed = 0;
  std::string user, reason;
  OnAuthSuccessFn Ok() {
    return [this](const AuthUserPtr& u) {
      ++ok;
      user = u ? u->UserName : "";
    };
  }
  OnAuthFailedFn Failed() {
    return [this](const FailedReason& r) {
      ++failed;
      reason = r.ToString();
    };
  }
};

// The device-id handler: not ready without an id, one attempt answers every waiting purpose
// (the newest of a purpose only), a cached user answers at once, and the cloud platform takes
// over once it can be used.
TEST_F(SignIn, WaitingPurposesShareOneAttemptAndTheCloudTakesOver) {
  testing::LocalServer server;
  ServeSignIn(server);
  // Stored before Create so that the manager starts with the device-id handler; the switch to the
  // cloud handler is later seen as 1 under the same key.
  PrefsTool::SetKey(Auth2Manager::SpKeyAuthHandler, 0);
  Auth2Manager& auth = Auth2Manager::Create();

  Tally early;
  auth.WithAuth(EAuthWithType::RankBoard, early.Ok(), early.Failed());
  EXPECT_EQ(early.failed, 1);
  EXPECT_EQ(early.reason, "Handler not ready, Wexu");

  auth.OnWEXUCreated("device-a");
  ASSERT_NE(auth.CurrentHandlerObj(), nullptr);
  EXPECT_TRUE(auth.CurrentHandlerObj()->Authenticating()) << "the id starts a sign-in at once";
  Tally firstBoard, secondBoard, best;
  auth.WithAuth(EAuthWithType::RankBoard, firstBoard.Ok(), firstBoard.Failed());
  auth.WithAuth(EAuthWithType::RankBoard, secondBoard.Ok(), secondBoard.Failed());
  auth.WithAuth(EAuthWithType::BestScore, best.Ok(), best.Failed());
  // Each of the two counts can reach 1, so a sum above 1 means both callers were answered.
  Until([&] { return secondBoard.ok + best.ok > 1; });
  EXPECT_EQ(signIns_, 1);
  EXPECT_EQ(lastBody_, R"({"wexu":"device-a"})");
  EXPECT_EQ(firstBoard.ok + firstBoard.failed, 0) << "the newer caller of a purpose replaces the older";
  EXPECT_EQ(secondBoard.ok, 1);
  EXPECT_EQ(best.ok, 1);
  EXPECT_EQ(best.user, "Ana");
  ASSERT_TRUE(auth.User());
  EXPECT_EQ(auth.User()->ToString(), "Name: Ana, Avatar: Avatar2");

  Tally cached;
  auth.WithAuth(EAuthWithType::UserInfo, cached.Ok(), cached.Failed());
  EXPECT_EQ(cached.ok, 1) << "a cached user answers inside the call";
  EXPECT_EQ(signIns_, 1);

  auth.OnFireBaseInit();
  EXPECT_EQ(auth.CurrentHandler(), Auth2Manager::EHandler::Wexu) << "posted, not run inside the call";
  // Pumping runs the posted switch. The second sign-in comes without a WithAuth call, so the new
  // handler starts it by itself.
  Until([&] { return signIns_ == 2; });
  EXPECT_EQ(auth.CurrentHandler(), Auth2Manager::EHandler::Firebase);
  EXPECT_EQ(PrefsTool::GetKey(Auth2Manager::SpKeyAuthHandler, -1), 1);
  EXPECT_NE(lastBody_.find(R"("login_type":"firebase")"), std::string::npos) << lastBody_;
  // The server counts a request before its answer travels back, so signIns_ can be 2 while the
  // user is still missing.
  Until([&] { return auth.User() != nullptr; });
  EXPECT_FALSE(auth.IsFacebookMode());
}

// Every way a sign-in can fail reaches the waiting caller with a reason, leaves the handler free,
// and the next call tries again.
TEST_F(SignIn, EveryFailureIsReportedAndTheNextCallTriesAgain) {
  testing::LocalServer server;
  ServeSignIn(server);
  Auth2Manager& auth = Auth2Manager::Create();
  auth.OnFireBaseInit();
  Until([&] { return auth.User() != nullptr; });
  ASSERT_TRUE(auth.User());
  auto* handler = auth.CurrentHandlerObj();

  struct Case {
    const char* name;
    int status;
    const char* body;
    const char* type;
    bool silent;
  };
  // The cases fail at different depths: the HTTP status, a body that is not JSON, an error code
  // inside valid JSON, missing data, missing user, and no answer in time.
  const Case cases[] = {
      {"server error", 500, "down for repairs", "text/plain", false},
      {"html page", 200, "<html>sign in to the wifi</html>", "text/html", false},
      {"error code", 200, R"({"status":{"code":7,"message":"busy"}})", "application/json", false},
      {"success without data", 200, R"({"status":{"code":0,"message":""}})", "application/json", false},
      {"success without a user", 200, R"({"status":{"code":0,"message":""},"data":{}})", "application/json", false},
      {"silent server", 200, OK_ANA, "application/json", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the cached user; with one present, WithAuth would answer at once and the server would
    // not be asked.
    handler->SetAuthInvalid();
    AnswerWith(c.status, c.body, c.type, c.silent);
    Tally t;
    AuthService::Default().timeoutSeconds = 0.5;
    auth.WithAuth(EAuthWithType::RankBoard, t.Ok(), t.Failed());
    Until([&] { return t.failed + t.ok > 0; });
    EXPECT_EQ(t.failed, 1);
    EXPECT_FALSE(t.reason.empty());
    EXPECT_FALSE(handler->Authenticating());
    EXPECT_FALSE(auth.User());
  }
  // The default service is shared, so the short timeout must not reach the retry below or later
  // tests.
  AuthService::Default().timeoutSeconds = 30;

  AnswerWith(200, OK_ANA);
  Tally retry;
  // SetAuthInvalid is deliberately absent here: the last failure alone must have left the handler
  // ready for a new attempt.
  auth.WithAuth(EAuthWithType::RankBoard, retry.Ok(), retry.Failed());
  Until([&] { return retry.ok > 0; });
  EXPECT_EQ(retry.ok, 1);

  // A refused connection.
  server.Stop();
  // The retry above cached a user, which would hide the stopped server.
  handler->SetAuthInvalid();
  Tally refused;
  auth.WithAuth(EAuthWithType::RankBoard, refused.Ok(), refused.Failed());
  Until([&] { return refused.failed > 0; });
  EXPECT_EQ(refused.failed, 1);
}

// A 401 forgets the session's user so that the next request signs in first; a 400 forgets the
// user too and makes the cloud platform renew its token.
TEST_F(SignIn, RefusedAnswersMakeTheNextRequestSignInAgain) {
  testing::LocalServer server;
  ServeSignIn(server);
  Auth2Manager& auth = Auth2Manager::Create();
  auth.OnFireBaseInit();
  Until([&] { return auth.User() != nullptr; });
  ASSERT_EQ(signIns_, 1);
  EXPECT_EQ(cloud_->refreshes, std::vector<bool>{false});

  // The order matters to the list checked below: the first sign-in and the one after 401 each add
  // false, and the one after 400 adds true. That also gives the three sign-ins.
  for (int status : {401, 400}) {
    SCOPED_TRACE(status);
    rankStatus_ = status;
    bool answered = false;
    RankService::Default().GetRank(
        [&](EState, const std::string&, const std::optional<ResponseRank>&) { answered = true; });
    Until([&] { return answered; });
    // Checked without further pumping: the user must already be gone when the caller gets its
    // answer.
    EXPECT_FALSE(auth.User());
    Tally again;
    auth.WithAuth(EAuthWithType::RankBoard, again.Ok(), again.Failed());
    Until([&] { return again.ok > 0; });
    EXPECT_EQ(again.ok, 1);
  }
  EXPECT_EQ(signIns_, 3);
  EXPECT_EQ(cloud_->refreshes, (std::vector<bool>{false, false, true})) << "only a 400 renews the token";

  rankStatus_ = 500;
  bool answered = false;
  RankService::Default().GetRank(
      [&](EState, const std::string&, const std::optional<ResponseRank>&) { answered = true; });
  Until([&] { return answered; });
  EXPECT_TRUE(auth.User()) << "other errors leave the sign-in alone";

  // A profile the server took becomes the signed-in user's.
  bool posted = false;
  AuthService::Default().PostUserInfo("Bo", "Avatar5", 10,
                                      [&](EState, const std::string&, const std::optional<User>&) { posted = true; });
  // Waits for the callback and the new name together, so the test does not depend on which comes
  // first.
  Until([&] { return posted && auth.User()->UserName == "Bo"; });
  EXPECT_EQ(auth.User()->ToString(), "Name: Bo, Avatar: Avatar5");
}

// The cloud handler's own refusals, before anything is sent.
TEST_F(SignIn, TheCloudHandlerSaysWhyItCannotStart) {
  std::shared_ptr<FirebaseAuth2Handler> handler = std::make_shared<FirebaseAuth2Handler>();
  Tally t;
  // The handler is used without a manager. These refusals arrive inside the call, so no waiting is
  // needed; `reason` holds the latest one while `failed` adds up to 3.
  handler->DoAuth(t.Ok(), t.Failed());
  EXPECT_EQ(t.reason, "firebase dependency has not checked");

  handler->SetFirebaseDependencyValid();
  handler->LastLoginType(FirebaseAuth2Handler::Facebook);
  EXPECT_EQ(PrefsTool::GetKey(FirebaseAuth2Handler::SpKeyLastLoginType, 0), 1);
  handler->DoAuth(t.Ok(), t.Failed());
  EXPECT_EQ(t.reason, "facebook not initialized") << "no social network installed";

  CloudAuth::Install(nullptr);
  // Back to anonymous, since the Facebook type would be refused for its own reason before the
  // missing cloud platform showed.
  handler->LastLoginType(FirebaseAuth2Handler::Anonymous);
  handler->DoAuth(t.Ok(), t.Failed());
  EXPECT_EQ(t.reason, "firebase auth is null");
  EXPECT_EQ(t.failed, 3);
  EXPECT_EQ(t.ok, 0);
  EXPECT_FALSE(handler->Authenticating());
}

// A caller whose callback throws is logged; the others are still answered and the list empties.
TEST_F(SignIn, AThrowingCallerDoesNotStopTheOthers) {
  AuthCallbackContainer container;
  Tally a, b;
  // Three different purposes, so none replaces another. The throwing caller is added first and has
  // no failure callback.
  container.ReplaceSameTypeCallback(
      EAuthWithType::BestScore, [](const AuthUserPtr&) { throw std::runtime_error("boom"); }, nullptr);
  container.ReplaceSameTypeCallback(EAuthWithType::RankBoard, a.Ok(), a.Failed());
  container.ReplaceSameTypeCallback(EAuthWithType::FriendsBoard, b.Ok(), b.Failed());
  container.OnAuthSuccess(std::make_shared<Auth2User>("Bo", "Avatar4"));
  EXPECT_EQ(a.ok, 1);
  EXPECT_EQ(b.ok, 1);
  EXPECT_EQ(b.user, "Bo");
  EXPECT_EQ(container.Waiting(), 0u);
  EXPECT_EQ(NetworkFailedReason(EState::HttpError, "nope").ToString(), "Network error : [HttpError] nope");
}

}  // namespace
}  // namespace tessgrid
