/*
 * Signs in by a chain of asynchronous steps: a cloud user is obtained anonymously, by social token
 * or by linking, then its ID token is fetched and exchanged at the game's API for a player. The
 * three ways of getting a cloud user meet in OnFirebaseResultInMainThread, which runs the rest.
 * RealDoAuth chooses a way from the stored login type and stays silent, while LoginWithFaceBookUI
 * may open the login window. Each step either calls the next or ends the chain through onFailure,
 * and the lambdas that call back into the handler hold a shared pointer to it.
 */
#include "online/firebase_auth2_handler.h"

#include <chrono>
#include <utility>

#include "core/util/prefs_tool.h"
#include "online/game_api.h"
#include "platform/native_bridge.h"
#include "platform/social_service.h"

namespace tessgrid {

namespace {

// Wall-clock milliseconds since the epoch, to be compared with a token's expiresMs.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The cloud platform may answer on a thread of its own: each answer goes through the main
// thread's queue before it touches anything of the game.
CloudAuth::Callback OnMainThread(std::function<void(const CloudResult&)> next) {
  return [next = std::move(next)](const CloudResult& result) {
    // The result is copied into the queued task, because the reference need not outlive the
    // platform's callback.
    native::Bridge::Get().Post([next, result] { next(result); });
  };
}

}  // namespace

FirebaseAuth2Handler::FirebaseAuth2Handler() {
  // A first run finds nothing stored and so signs in anonymously.
  _lastLoginType = PrefsTool::GetKey(SpKeyLastLoginType, Anonymous);
}

// Updates memory and preferences together, so RealDoAuth takes the same way now and after a
// restart.
void FirebaseAuth2Handler::LastLoginType(int value) {
  _lastLoginType = value;
  PrefsTool::SetKey(SpKeyLastLoginType, value);
}

void FirebaseAuth2Handler::SetTokenInvalid() {
  // Without a cached user the next DoAuth has to sign in, and the flag then goes along with the
  // request for an ID token.
  _user.reset();
  _tokenExpired = true;
}

void FirebaseAuth2Handler::RealDoAuth(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure) {
  // Fails inside the call until SetFirebaseDependencyValid has run, so callers must not count on a
  // delayed answer.
  if (!_dependencyValid) return onFailure(FailedReason("firebase dependency has not checked"));
  if (_lastLoginType == Anonymous) return LoginFirebaseAnonymously(std::move(onSuccess), std::move(onFailure));
  // Requires the handler to be owned by a shared_ptr, as MakeHandler creates it; shared_from_this
  // throws otherwise.
  auto self = std::static_pointer_cast<FirebaseAuth2Handler>(shared_from_this());
  // The false keeps a sign-in the player did not start from opening a window: a missing or expired
  // social token ends it with a failure.
  GetTokenAsync([self, onSuccess,
                 onFailure](const std::string& token) { self->LoginFirebaseWithToken(token, onSuccess, onFailure); },
                onFailure, false);
}

void FirebaseAuth2Handler::GetTokenAsync(TokenOk onSuccess, OnAuthFailedFn onFailure, bool withUI) {
  SocialService* social = SocialService::Get();
  if (!social || !social->IsInitialized()) return onFailure(FailedReason("facebook not initialized"));
  // A token still valid is used at once, with or without UI, so even a login started by the player
  // may show no window.
  if (auto token = social->CurrentAccessToken(); token && token->expiresMs > NowMs()) return onSuccess(token->text);
  if (!withUI) return onFailure(FailedReason("invalidate token"));
  std::vector<std::string> permissions(_permissions.begin(), _permissions.end());
  social->Login(permissions, [onSuccess, onFailure](const SocialResult& result) {
    // Cancelling is tested first, whatever else the result holds. After that an error text wins
    // over a token, so success needs both an empty error and a token.
    if (result.cancelled) return onFailure(FailedReason("facebook user cancelled"));
    std::optional<SocialToken> token = result.token;
    // A result without a token may still have left one with the service, so that is asked before
    // giving up.
    if (!token)
      if (SocialService* s = SocialService::Get()) token = s->CurrentAccessToken();
    if (result.error.empty() && token) return onSuccess(token->text);
    onFailure(FailedReason("facebook login error: " + result.error));
  });
}

void FirebaseAuth2Handler::LoginFirebaseAnonymously(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure) {
  // Looked up anew in each step, since the service may be absent; the chain then ends in a
  // failure, not a null call.
  CloudAuth* auth = CloudAuth::Get();
  if (!auth) return onFailure(FailedReason("firebase auth is null"));
  auto self = std::static_pointer_cast<FirebaseAuth2Handler>(shared_from_this());
  auth->SignInAnonymously(OnMainThread([self, onSuccess, onFailure](const CloudResult& r) {
    self->OnFirebaseResultInMainThread(r, onSuccess, onFailure);
  }));
}

void FirebaseAuth2Handler::LoginFirebaseWithToken(const std::string& token, OnAuthSuccessFn onSuccess,
                                                  OnAuthFailedFn onFailure) {
  CloudAuth* auth = CloudAuth::Get();
  if (!auth) return onFailure(FailedReason("firebase auth is null"));
  auto self = std::static_pointer_cast<FirebaseAuth2Handler>(shared_from_this());
  auth->SignInWithSocialToken(token, OnMainThread([self, onSuccess, onFailure](const CloudResult& r) {
                                self->OnFirebaseResultInMainThread(r, onSuccess, onFailure);
                              }));
}

void FirebaseAuth2Handler::BindAnonymousToFacebook(const std::string& token, OnAuthSuccessFn onSuccess,
                                                   OnAuthFailedFn onFailure) {
  CloudAuth* auth = CloudAuth::Get();
  if (!auth) return onFailure(FailedReason("firebase auth is null"));
  std::optional<CloudUser> current = auth->CurrentUser();
  // Only an anonymous user can be linked. Any other state is reported as a failure, which
  // LoginWithFaceBookUI answers with a plain token login.
  if (!current || !current->anonymous) return onFailure(FailedReason("current is null or not anonymous"));
  auto self = std::static_pointer_cast<FirebaseAuth2Handler>(shared_from_this());
  auth->LinkWithSocialToken(token, OnMainThread([self, onSuccess, onFailure](const CloudResult& r) {
                              self->OnFirebaseResultInMainThread(r, onSuccess, onFailure);
                            }));
}

void FirebaseAuth2Handler::OnFirebaseResultInMainThread(const CloudResult& task, OnAuthSuccessFn onSuccess,
                                                        OnAuthFailedFn onFailure) {
  // The status is checked before the user, so that the caller gets the platform's own reason; an
  // empty uid counts as no user even on success.
  if (task.status == CloudResult::Status::Cancelled) return onFailure(FailedReason("firebase failed: canceled"));
  if (task.status == CloudResult::Status::Failed) return onFailure(FailedReason("firebase failed: " + task.error));
  if (task.user.uid.empty()) return onFailure(FailedReason("new user is null"));
  CloudAuth* auth = CloudAuth::Get();
  if (!auth) return onFailure(FailedReason("firebase auth is null"));
  // Taken from the user the platform returned, not from _lastLoginType, which during a first
  // social login still says Anonymous.
  const LoginMethod method = task.user.anonymous ? LoginMethod::Anonymous : LoginMethod::Facebook;
  auth->GetIdToken(
      _tokenExpired, OnMainThread([onSuccess, onFailure, method](const CloudResult& token) {
        if (token.status == CloudResult::Status::Cancelled)
          return onFailure(FailedReason("tokenTask failed: canceled"));
        // An empty token is a failure even when the status reports success, as there would be
        // nothing to send to the game's API.
        if (token.status == CloudResult::Status::Failed || token.token.empty())
          return onFailure(FailedReason("tokenTask failed: " + token.error));
        AuthService::Default().SignIn(
            token.token, "firebase",
            [onSuccess, onFailure, method](EState state, const std::string& message,
                                           const std::optional<ResponseAuth>& data) {
              if (state != EState::Success) return onFailure(FailedReason(message));
              // A successful state alone is not enough: the player's data comes from the answer,
              // so one without a user fails.
              if (!data || !data->user) return onFailure(FailedReason("no user in the answer"));
              onSuccess(std::make_shared<FirebaseAuth2User>(data->user->user_name, data->user->avatar, method));
            });
      }));
}

// Runs beside DoAuth, not through it: it neither fills the cached user nor answers callers queued
// there. What happens with the new user is up to the callback.
void FirebaseAuth2Handler::LoginWithFaceBookUI(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure) {
  auto self = std::static_pointer_cast<FirebaseAuth2Handler>(shared_from_this());
  if (_lastLoginType != Facebook) {
    // The first login with the network: remembered only once the caller has had its answer.
    OnAuthSuccessFn success = [self, onSuccess](const AuthUserPtr& user) {
      if (onSuccess) onSuccess(user);
      self->LastLoginType(Facebook);
    };
    // The wrappers make empty callbacks acceptable here, because the inner steps call theirs
    // without a check.
    OnAuthFailedFn failure = [onFailure](const FailedReason& reason) {
      if (onFailure) onFailure(reason);
    };
    GetTokenAsync(
        [self, success, failure](const std::string& token) {
          // Linking comes first to keep the anonymous user. If it fails for whatever reason, the
          // same token is used for a direct login; the linking error is dropped and only the
          // second failure reaches the caller.
          self->BindAnonymousToFacebook(token, success, [self, token, success, failure](const FailedReason&) {
            self->LoginFirebaseWithToken(token, success, failure);
          });
        },
        failure, true);
    return;
  }
  OnAuthFailedFn failure = [onFailure](const FailedReason& reason) {
    if (onFailure) onFailure(reason);
  };
  OnAuthSuccessFn success = [onSuccess](const AuthUserPtr& user) {
    if (onSuccess) onSuccess(user);
  };
  // This player has logged in with the network before, so there is no linking step and the stored
  // login type stays as it is. The true allows the window when the current token is missing or
  // expired.
  GetTokenAsync(
      [self, success, failure](const std::string& token) { self->LoginFirebaseWithToken(token, success, failure); },
      failure, true);
}

}  // namespace tessgrid
