// Desktop stand-ins of the cloud sign-in, the social network and the games service. The cloud
// sign-in keeps an anonymous identity in the data folder; the social network and the games
// service are not on this computer and say so.
#include "platform/desktop/desktop_accounts.h"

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

std::string Hex(int digits) {
  static const char* HEX = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < digits; ++i) out += HEX[Context::Get().random() % 16];
  return out;
}

class DesktopCloudAuth : public CloudAuth {
 public:
  void SignInAnonymously(Callback cb) override {
    NativeLog::Get().Write("cloud_auth", "signInAnonymously");
    CloudResult r;
    r.status = CloudResult::Status::Success;
    r.user = Account();
    Answer(std::move(cb), r);
  }
  void SignInWithSocialToken(const std::string&, Callback cb) override {
    NativeLog::Get().Write("cloud_auth", "signInWithSocialToken");
    Answer(std::move(cb), Failed());
  }
  void LinkWithSocialToken(const std::string&, Callback cb) override {
    NativeLog::Get().Write("cloud_auth", "linkWithSocialToken");
    Answer(std::move(cb), Failed());
  }
  std::optional<CloudUser> CurrentUser() override {
    if (!files::Read(File())) return std::nullopt;
    return Account();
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
  static CloudUser Account() {
    Json j;
    if (files::LoadJson(File(), j) != files::LoadResult::Loaded || !j["uid"].IsString()) {
      j = Json::Object();
      j.Set("uid").SetString("anon-" + Hex(20));
      files::WriteAtomic(File(), j.Dump());
    }
    return {j["uid"].String(), true};
  }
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
  std::optional<SocialToken> CurrentAccessToken() override { return std::nullopt; }
  void RefreshCurrentAccessToken(Callback cb) override { Fail("refreshAccessToken", std::move(cb)); }
  void Login(const std::vector<std::string>&, Callback cb) override { Fail("login", std::move(cb)); }
  void FetchDeferredAppLink(Callback cb) override {
    NativeLog::Get().Write("social", "fetchDeferredAppLink");
    Bridge::Get().Post([cb = std::move(cb)] {
      if (cb) cb(SocialResult{});
    });
  }
  void GraphMe(const std::string&, Callback cb) override { Fail("graphMe", std::move(cb)); }

 private:
  static void Fail(const char* call, Callback cb) {
    NativeLog::Get().Write("social", call);
    Bridge::Get().Post([cb = std::move(cb)] {
      SocialResult r;
      r.error = "the social network is not available on this computer";
      if (cb) cb(r);
    });
  }
  bool initialized_ = false;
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

void InstallAccountStandIns() {
  CloudAuth::Install(std::make_unique<DesktopCloudAuth>());
  SocialService::Install(std::make_unique<DesktopSocial>());
  GameServices::Install(std::make_unique<DesktopGameServices>());
}

}  // namespace tessgrid::desktop
