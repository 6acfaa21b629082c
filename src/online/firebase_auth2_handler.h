// The normal sign-in: the cloud platform's user (anonymous, or linked to a social network
// account), whose ID token signs the player in to the game's API.
#pragma once
#include <array>
#include <string>

#include "online/auth2_manager.h"
#include "platform/cloud_services.h"

namespace tessgrid {

enum class LoginMethod { Anonymous = 0, Facebook = 1 };

struct FirebaseAuth2User : Auth2User {
  FirebaseAuth2User(std::string userName, std::string avatar, LoginMethod method)
      : Auth2User(std::move(userName), std::move(avatar)), _method(method) {}
  LoginMethod Method() const { return _method; }

 private:
  LoginMethod _method;
};

class FirebaseAuth2Handler : public Auth2Handler {
 public:
  static constexpr const char* SpKeyLastLoginType = "sp-key-last-login-type";
  static constexpr int Anonymous = 0;
  static constexpr int Facebook = 1;

  FirebaseAuth2Handler();

  int LastLoginType() const { return _lastLoginType; }
  void LastLoginType(int value);
  void SetFirebaseDependencyValid() { _dependencyValid = true; }
  bool DependencyValid() const { return _dependencyValid; }
  bool TokenExpired() const { return _tokenExpired; }

  void SetTokenInvalid() override;

  // The social network login with its window, started by the player. It links the network's
  // account to the anonymous user, so the player stays the same person.
  void LoginWithFaceBookUI(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure);

  using TokenOk = std::function<void(const std::string& token)>;
  void GetTokenAsync(TokenOk onSuccess, OnAuthFailedFn onFailure, bool withUI);
  void LoginFirebaseAnonymously(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure);
  void LoginFirebaseWithToken(const std::string& token, OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure);
  void BindAnonymousToFacebook(const std::string& token, OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure);
  void OnFirebaseResultInMainThread(const CloudResult& task, OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure);

 protected:
  void RealDoAuth(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure) override;

 private:
  bool _dependencyValid = false;
  int _lastLoginType = Anonymous;
  bool _tokenExpired = false;
  std::array<const char*, 3> _permissions{"public_profile", "email", "user_friends"};
};

}  // namespace tessgrid
