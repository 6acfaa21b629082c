// Sign-in to the game's API. Whoever needs a signed-in player asks `Auth2Manager::WithAuth` with
// a purpose; the manager answers from the cached user or signs in first, and hands the one result
// to every purpose that waits. All of it runs on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/hook.h"
#include "online/http_client.h"

namespace tessgrid {

// Why a caller wants a signed-in player. At most one caller of each purpose waits at a time.
enum class EAuthWithType { BestScore = 0, UserInfo = 1, RankBoard = 2, FriendsBoard = 3 };

const char* AuthWithTypeName(EAuthWithType type);

// The signed-in player as the game's server knows them: empty name and avatar for a player who
// has not made a leaderboard profile yet.
struct Auth2User {
  Auth2User() = default;
  Auth2User(std::string userName, std::string avatar) : UserName(std::move(userName)), Avatar(std::move(avatar)) {}
  virtual ~Auth2User() = default;
  std::string UserName;
  std::string Avatar;
  virtual std::string ToString() const { return "Name: " + UserName + ", Avatar: " + Avatar; }
};

class FailedReason {
 public:
  explicit FailedReason(std::string text) : _text(std::move(text)) {}
  virtual ~FailedReason() = default;
  virtual std::string ToString() const { return _text; }

 protected:
  std::string _text;
};

// A sign-in that failed at the game's server.
class NetworkFailedReason : public FailedReason {
 public:
  NetworkFailedReason(EState state, std::string message);
  EState State;
  std::string Message;
  std::string ToString() const override;
};

using AuthUserPtr = std::shared_ptr<const Auth2User>;
using OnAuthSuccessFn = std::function<void(const AuthUserPtr& user)>;
using OnAuthFailedFn = std::function<void(const FailedReason& reason)>;

struct AuthWithCallBack {
  EAuthWithType Type = EAuthWithType::BestScore;
  OnAuthSuccessFn OnAuthSuccess;
  OnAuthFailedFn OnAuthFailed;
};

// The purposes waiting for a sign-in. One answer empties the whole list.
class AuthCallbackContainer {
 public:
  // Drops every waiting entry of the same purpose (the newest caller wins), then appends.
  void ReplaceSameTypeCallback(EAuthWithType type, OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailed);
  void OnAuthSuccess(const AuthUserPtr& user);
  void OnAuthFailed(const FailedReason& reason);
  std::size_t Waiting() const { return _list.size(); }

 private:
  std::vector<AuthWithCallBack> _list;
};

// One way of signing in. `DoAuth` answers from the cached user, joins a running attempt, or
// starts one; every call ends in exactly one of its two callbacks.
class Auth2Handler : public std::enable_shared_from_this<Auth2Handler> {
 public:
  virtual ~Auth2Handler() = default;

  const AuthUserPtr& User() const { return _user; }
  void Update(const std::string& userName, const std::string& avatar);
  void DoAuth(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure);
  // Forgets the cached user: the next DoAuth signs in again.
  void SetAuthInvalid() { _user.reset(); }
  // The server refused the credential the handler signed in with.
  virtual void SetTokenInvalid() {}
  bool Authenticating() const { return _authining; }

  void Dump() {}
  void DumpResult(bool fromCache, const FailedReason* reason) {
    (void)fromCache;
    (void)reason;
  }

 protected:
  // One attempt, ending in exactly one of the two callbacks, on the main thread.
  virtual void RealDoAuth(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure) = 0;
  AuthUserPtr _user;

 private:
  void Finish(const AuthUserPtr* user, const FailedReason* reason);

  OnAuthSuccessFn _onAuthSuccess;
  OnAuthFailedFn _onAuthFailure;
  // Callers that came while the attempt ran, answered after it in the order they came.
  std::vector<std::pair<OnAuthSuccessFn, OnAuthFailedFn>> _later;
  bool _authining = false;
};

// Signs in with the device user id.
class WEXUAuth2Handler : public Auth2Handler {
 public:
  explicit WEXUAuth2Handler(std::string wexu) : _wexu(std::move(wexu)) {}
  const std::string& Wexu() const { return _wexu; }

 protected:
  void RealDoAuth(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure) override;

 private:
  std::string _wexu;
};

class Auth2Manager {
 public:
  enum class EHandler { Wexu = 0, Firebase = 1 };
  static constexpr const char* SpKeyAuthHandler = "sp-key-auth-handler";

  static Auth2Manager& Create();
  static Auth2Manager* Instance() { return instance_.get(); }
  // Drops the instance (tests and shut-down).
  static void Destroy() { instance_.reset(); }

  void WithAuth(EAuthWithType type, OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailed);
  AuthUserPtr User() const;
  bool IsFacebookMode() const;
  EHandler CurrentHandler() const { return _currentHandler; }
  Auth2Handler* CurrentHandlerObj() const { return _handler.get(); }

  // The cloud platform can be used; posted to the main thread's queue, never run inside the call.
  void OnFireBaseInit();
  void OnWEXUCreated(const std::string& wexu);
  // The server answered 401: the session is gone, so the next request signs in first.
  void Notify401();
  // The server answered 400: the handler's credential is no good.
  void Notify400();
  void UpdateUserInfo(const std::string& userName, const std::string& avatar);
  static EHandler GetHandlerFromOlderVersion() { return EHandler::Firebase; }

  // What the leaderboard connects: a sign-in that brought a whole profile, and the social
  // network's token after each sign-in (empty without one). Unset, nothing happens.
  static inline Hook<void(bool success, const std::string& name, const std::string& avatar)> onUpdateUserInfo{
      "Auth2Manager.onUpdateUserInfo"};
  static inline Hook<void(const std::string& token)> uploadFacebookId{"Auth2Manager.uploadFacebookId"};
  // Whether the cloud platform is usable already, and the device user id; read by Init.
  static inline Hook<bool()> cloudUsable{"Auth2Manager.cloudUsable"};
  static inline Hook<std::string()> currentWexu{"Auth2Manager.currentWexu"};

 private:
  Auth2Manager() = default;
  void Init();
  void ApplyFireBaseInit();
  std::shared_ptr<Auth2Handler> MakeHandler(EHandler choice);

  EHandler _currentHandler = EHandler::Firebase;
  std::shared_ptr<Auth2Handler> _handler;
  bool _inited = false;
  AuthCallbackContainer _authCbContainer;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

  static inline std::unique_ptr<Auth2Manager> instance_;
};

const char* HandlerName(Auth2Manager::EHandler handler);

}  // namespace tessgrid
