// The boundaries of the cloud platform: the one-time check that it can be used, and its
// sign-in. Answers arrive on the main thread, on a later frame. Tokens are never logged.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessgrid {

class CloudServices {
 public:
  static constexpr const char* AVAILABLE = "available";
  // The status text of the dependency check; only "available" makes the platform usable.
  static void CheckDependencies(std::function<void(const std::string& status)> onResult);
};

struct CloudUser {
  std::string uid;
  bool anonymous = true;
};

struct CloudResult {
  enum class Status { Success, Cancelled, Failed };
  Status status = Status::Failed;
  std::string error;  // the failure's message
  CloudUser user;
  std::string token;  // the ID token, for GetIdToken
};

class CloudAuth {
 public:
  using Callback = std::function<void(const CloudResult&)>;
  virtual ~CloudAuth() = default;
  virtual void SignInAnonymously(Callback cb) = 0;
  virtual void SignInWithSocialToken(const std::string& accessToken, Callback cb) = 0;
  virtual void LinkWithSocialToken(const std::string& accessToken, Callback cb) = 0;
  virtual std::optional<CloudUser> CurrentUser() = 0;
  virtual void GetIdToken(bool forceRefresh, Callback cb) = 0;

  // None until a platform installs one; sign-in then fails with "firebase auth is null".
  static CloudAuth* Get() { return instance_.get(); }
  static void Install(std::unique_ptr<CloudAuth> auth) { instance_ = std::move(auth); }

 private:
  static inline std::unique_ptr<CloudAuth> instance_;
};

}  // namespace tessgrid
