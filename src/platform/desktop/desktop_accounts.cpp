// Desktop stand-ins of the cloud sign-in, the social network and the games service. The cloud
// sign-in keeps an anonymous identity in the data folder; the social network has one player,
// whose login answers as the launch says and whose profile picture the local server hosts; the
// games service is not on this computer and says so.
#include "platform/desktop/desktop_accounts.h"

#include <chrono>
#include <random>

#include "engine/context.h"
#include "engine/files.h"
#include "engine/json.h"
#include "platform/cloud_services.h"
#include "platform/desktop/native_log.h"
#include "platform/native_bridge.h"
#include "platform/social_service.h"

namespace tessgrid::desktop {
namespace {

using native::Bridge;

// Identities and tokens come from the system's randomness, never from the game's seeded one:
// two players who start alike must still be two people to the server.
std::string Hex(int digits) {
  static const char* HEX = "0123456789abcdef";
  static std::random_device device;
  std::string out;
  for (int i = 0; i < digits; ++i) out += HEX[device() % 16];
  return out;
}

SocialLogin& LoginAnswer() {
  static SocialLogin answer = SocialLogin::Fail;
  return answer;
}

constexpr std::int64_t SOCIAL_TOKEN_LIFE_MS = 60LL * 24 * 3600 * 1000;  // sixty days
// The name of the stand-in network's one player, as its profile gives it.
constexpr const char* PLAYER_NAME = "Robin Vale";

class DesktopCloudAuth : public CloudAuth {
 public:
  void SignInAnonymously(Callback cb) override {
    NativeLog::Get().Write("cloud_auth", "signInAnonymously");
    CloudResult r;
    r.status = CloudResult::Status::Success;
    r.user = Account();
    Answer(std::move(cb), r);
  }
  void SignInWithSocialToken(const std::string& token, Callback cb) override {
    NativeLog::Get().Write("cloud_auth", "signInWithSocialToken");
    std::string social = SocialIdOf(token);
    if (social.empty()) return Answer(std::move(cb), Failed());
    // The account linked to this social id, or a new one that belongs to it.
    const Json* held = Held();
    std::string uid = held && (*held)["social"].String() == social ? (*held)["uid"].String() : "";
    if (uid.empty()) {
      Json j = Json::Object();
      uid = "user-" + Hex(32);
      j.Set("uid").SetString(uid);
      j.Set("social").SetString(social);
      Keep(std::move(j));
    }
    CloudResult r;
    r.status = CloudResult::Status::Success;
    r.user = {uid, false};
    Answer(std::move(cb), r);
  }
  void LinkWithSocialToken(const std::string& token, Callback cb) override {
    NativeLog::Get().Write("cloud_auth", "linkWithSocialToken");
    std::string social = SocialIdOf(token);
    std::optional<CloudUser> current = CurrentUser();
    if (social.empty() || !current || !current->anonymous) return Answer(std::move(cb), Failed());
    Json j = Json::Object();
    j.Set("uid").SetString(current->uid);
    j.Set("social").SetString(social);
    Keep(std::move(j));
    CloudResult r;
    r.status = CloudResult::Status::Success;
    r.user = {current->uid, false};
    Answer(std::move(cb), r);
  }
  std::optional<CloudUser> CurrentUser() override {
    if (!Held()) return std::nullopt;
    return Account();
  }
  // The social stand-in's tokens read "social.<id>.<nonce>".
  static std::string SocialIdOf(const std::string& token) {
    if (!token.starts_with("social.")) return {};
    std::string rest = token.substr(7);
    return rest.substr(0, rest.find('.'));
  }
  void GetIdToken(bool forceRefresh, Callback cb) override {
    Json f = Json::Object();
    f.Set("forceRefresh").SetBool(forceRefresh);
    NativeLog::Get().Write("cloud_auth", "getIdToken", f);
    CloudResult r;
    if (!CurrentUser()) {
      r.error = "no user is signed in";
    } else {
      r.status = CloudResult::Status::Success;
      r.user = Account();
      r.token = "local." + r.user.uid + "." + Hex(16);
    }
    Answer(std::move(cb), r);
  }

 private:
  static std::filesystem::path File() { return Context::Get().dataDir / "account.json"; }
  static CloudResult Failed() {
    CloudResult r;
    r.error = "the social network is not available on this computer";
    return r;
  }
  CloudUser Account() {
    const Json* held = Held();
    if (!held || !(*held)["uid"].IsString()) {
      Json j = Json::Object();
      j.Set("uid").SetString("anon-" + Hex(32));
      Keep(std::move(j));
      held = Held();
    }
    return {(*held)["uid"].String(), (*held)["social"].String().empty()};
  }
  // The account file, read once for each data folder and kept in step with every write: a
  // phone's sign-in keeps its user in memory too. Null when there is no readable account file.
  const Json* Held() {
    std::filesystem::path file = File();
    if (file != heldFile_) {
      heldFile_ = file;
      held_.reset();
      Json j;
      if (files::LoadJson(file, j) == files::LoadResult::Loaded) held_ = std::move(j);
    }
    return held_ ? &*held_ : nullptr;
  }
  void Keep(Json j) {
    files::WriteAtomic(File(), j.Dump());
    heldFile_ = File();
    held_ = std::move(j);
  }
  std::filesystem::path heldFile_;
  std::optional<Json> held_;
  static void Answer(Callback cb, CloudResult r) {
    Bridge::Get().Post([cb = std::move(cb), r = std::move(r)] {
      if (cb) cb(r);
    });
  }
};

class DesktopSocial : public SocialService {
 public:
  bool IsInitialized() override { return initialized_; }
  void Init(std::function<void()> done) override {
    NativeLog::Get().Write("social", "init");
    Bridge::Get().Post([this, done = std::move(done)] {
      initialized_ = true;
      if (done) done();
    });
  }
  void ActivateApp() override { NativeLog::Get().Write("social", "activateApp"); }
  // The network keeps its token across launches, as a phone's does, until it expires.
  std::optional<SocialToken> CurrentAccessToken() override {
    if (!token_) {
      Json j;
      if (files::LoadJson(SocialFile(), j) == files::LoadResult::Loaded && j["token"].IsString())
        token_ = SocialToken{j["token"].String(), j["expiresMs"].Int()};
    }
    if (token_ && token_->expiresMs <= NowMs()) token_.reset();
    return token_;
  }
  void RefreshCurrentAccessToken(Callback cb) override { Fail("refreshAccessToken", std::move(cb)); }
  // What the login window answers is a launch setting: a login, a failure or a cancel.
  void Login(const std::vector<std::string>&, Callback cb) override {
    if (LoginAnswer() == SocialLogin::Fail) return Fail("login", std::move(cb));
    NativeLog::Get().Write("social", "login");
    Bridge::Get().Post([this, cb = std::move(cb)] {
      SocialResult r;
      if (LoginAnswer() == SocialLogin::Cancel) {
        r.cancelled = true;
      } else {
        token_ = SocialToken{"social." + SocialId() + "." + Hex(16), NowMs() + SOCIAL_TOKEN_LIFE_MS};
        Json j;
        if (files::LoadJson(SocialFile(), j) != files::LoadResult::Loaded) j = Json::Object();
        j.Set("token").SetString(token_->text);
        j.Set("expiresMs").SetInt(token_->expiresMs);
        files::WriteAtomic(SocialFile(), j.Dump());
        r.token = token_;
      }
      if (cb) cb(r);
    });
  }
  void FetchDeferredAppLink(Callback cb) override {
    NativeLog::Get().Write("social", "fetchDeferredAppLink");
    Bridge::Get().Post([cb = std::move(cb)] {
      if (cb) cb(SocialResult{});
    });
  }
  // The profile of the player the token belongs to: the network's one player, with a picture
  // that the local server hosts. Without a server there is no picture to give.
  void GraphMe(const std::string& accessToken, Callback cb) override {
    std::optional<SocialToken> current = CurrentAccessToken();
    if (!current || accessToken != current->text) return Fail("graphMe", std::move(cb));
    NativeLog::Get().Write("social", "graphMe");
    const std::string id = SocialId();
    const std::string& server = Context::Get().serverUrl;
    Bridge::Get().Post([id, server, cb = std::move(cb)] {
      SocialResult r;
      r.profile["id"] = id;
      r.profile["name"] = PLAYER_NAME;
      r.profile["email"] = "";
      r.profile["picture"] = server.empty() ? std::string() : server + "/social/v1/picture/" + id + ".png";
      if (cb) cb(r);
    });
  }

 private:
  static void Fail(const char* call, Callback cb) {
    NativeLog::Get().Write("social", call);
    Bridge::Get().Post([cb = std::move(cb)] {
      SocialResult r;
      r.error = "the social network is not available on this computer";
      if (cb) cb(r);
    });
  }
  static std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  // The player's one account on the stand-in network, kept in the data folder.
  static std::filesystem::path SocialFile() { return Context::Get().dataDir / "social_account.json"; }
  static std::string SocialId() {
    Json j;
    if (files::LoadJson(SocialFile(), j) != files::LoadResult::Loaded || !j["id"].IsString()) {
      if (!j.View().IsObject()) j = Json::Object();
      j.Set("id").SetString(Hex(24));
      files::WriteAtomic(SocialFile(), j.Dump());
    }
    return j["id"].String();
  }
  bool initialized_ = false;
  std::optional<SocialToken> token_;
};

class DesktopGameServices : public GameServices {
 public:
  void SignIn(std::function<void(bool, const std::string&)> cb) override {
    NativeLog::Get().Write("game_services", "signIn");
    Bridge::Get().Post([cb = std::move(cb)] {
      if (cb) cb(false, "no games service on this computer");
    });
  }
  bool IsSignedIn() override { return false; }
  void ReportScore(const std::string& id, std::int64_t score) override {
    Json f = Json::Object();
    f.Set("leaderboard").SetString(id);
    f.Set("score").SetInt(score);
    NativeLog::Get().Write("game_services", "reportScore", f);
  }
  void LoadScore(const std::string&, std::function<void(std::optional<std::int64_t>)> cb) override {
    NativeLog::Get().Write("game_services", "loadScore");
    Bridge::Get().Post([cb = std::move(cb)] {
      if (cb) cb(std::nullopt);
    });
  }
  void ShowLeaderboard(const std::string&, std::function<void()> onFailed) override {
    NativeLog::Get().Write("game_services", "showLeaderboard");
    Bridge::Get().Post([onFailed = std::move(onFailed)] {
      if (onFailed) onFailed();
    });
  }
};

}  // namespace

std::optional<SocialLogin> ParseSocialLogin(const std::string& text) {
  if (text == "ok") return SocialLogin::Ok;
  if (text == "fail") return SocialLogin::Fail;
  if (text == "cancel") return SocialLogin::Cancel;
  return std::nullopt;
}

void SetSocialLogin(SocialLogin answer) {
  LoginAnswer() = answer;
}

void InstallAccountStandIns() {
  CloudAuth::Install(std::make_unique<DesktopCloudAuth>());
  SocialService::Install(std::make_unique<DesktopSocial>());
  GameServices::Install(std::make_unique<DesktopGameServices>());
}

}  // namespace tessgrid::desktop
