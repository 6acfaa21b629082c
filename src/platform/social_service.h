// The boundary of the social network: start-up, login, the access token, the deferred app link
// and the player's profile. Answers arrive on the main thread, on a later frame.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessgrid {

struct SocialToken {
  std::string text;
  std::int64_t expiresMs = 0;
};

struct SocialResult {
  bool cancelled = false;
  std::string error;  // empty on success
  std::optional<SocialToken> token;
  std::string url;                             // the deferred app link's target
  std::map<std::string, std::string> profile;  // "id", "name", "email", "picture"
};

class SocialService {
 public:
  using Callback = std::function<void(const SocialResult&)>;
  virtual ~SocialService() = default;
  virtual bool IsInitialized() = 0;
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual std::optional<SocialToken> CurrentAccessToken() = 0;
  virtual void RefreshCurrentAccessToken(Callback cb) = 0;
  virtual void Login(const std::vector<std::string>& permissions, Callback cb) = 0;
  virtual void FetchDeferredAppLink(Callback cb) = 0;
  virtual void GraphMe(const std::string& accessToken, Callback cb) = 0;

  static SocialService* Get() { return instance_.get(); }
  static void Install(std::unique_ptr<SocialService> service) { instance_ = std::move(service); }

 private:
  static inline std::unique_ptr<SocialService> instance_;
};

// The platform's games service: its sign-in, its leaderboard and its window.
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void SignIn(std::function<void(bool ok, const std::string& error)> cb) = 0;
  virtual bool IsSignedIn() = 0;
  virtual void ReportScore(const std::string& leaderboardId, std::int64_t score) = 0;
  virtual void LoadScore(const std::string& leaderboardId, std::function<void(std::optional<std::int64_t>)> cb) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId, std::function<void()> onFailed) = 0;

  static GameServices* Get() { return instance_.get(); }
  static void Install(std::unique_ptr<GameServices> service) { instance_ = std::move(service); }

 private:
  static inline std::unique_ptr<GameServices> instance_;
};

}  // namespace tessgrid
