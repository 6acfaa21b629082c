/*
 * Routes each request for a signed-in player through a waiting list into one handler, which
 * answers from its cached user, queues behind a running attempt or starts a new one. Attempts end
 * in Finish, which updates the cached user, answers the callers and, on success, fires the profile
 * and token hooks. The manager picks its handler from a stored preference and swaps it for the
 * cloud one when that platform becomes usable. Delayed work holds a weak reference to the
 * manager's _alive, so it does nothing once the manager is gone.
 */
#include "online/auth2_manager.h"

#include <exception>
#include <utility>

#include <fmt/core.h>

#include "core/util/prefs_tool.h"
#include "engine/log.h"
#include "online/firebase_auth2_handler.h"
#include "online/game_api.h"
#include "platform/native_bridge.h"
#include "platform/social_service.h"

namespace tessgrid {

const char* AuthWithTypeName(EAuthWithType type) {
  switch (type) {
    case EAuthWithType::BestScore: return "BestScore";
    case EAuthWithType::UserInfo: return "UserInfo";
    case EAuthWithType::RankBoard: return "RankBoard";
    case EAuthWithType::FriendsBoard: return "FriendsBoard";
  }
  return "Unknown";
}

const char* HandlerName(Auth2Manager::EHandler handler) {
  switch (handler) {
    case Auth2Manager::EHandler::Wexu: return "Wexu";
    case Auth2Manager::EHandler::Firebase: return "Firebase";
  }
  // Reachable, because Init casts whatever integer was stored: a 7 matches no case and ends here.
  return "Unknown";
}

NetworkFailedReason::NetworkFailedReason(EState state, std::string message)
    : FailedReason(""), State(state), Message(std::move(message)) {
  // The base is built before State and Message exist, so it starts with an empty text that is
  // filled in once both are set.
  _text = ToString();
}

std::string NetworkFailedReason::ToString() const {
  return fmt::format("Network error : [{0}] {1}", StateName(State), Message);
}

// ---- the waiting purposes ----

void AuthCallbackContainer::ReplaceSameTypeCallback(EAuthWithType type, OnAuthSuccessFn onSuccess,
                                                    OnAuthFailedFn onFailed) {
  // A replaced entry is dropped without an answer: neither of its callbacks will run.
  std::erase_if(_list, [type](const AuthWithCallBack& entry) { return entry.Type == type; });
  _list.push_back(AuthWithCallBack{type, std::move(onSuccess), std::move(onFailed)});
}

void AuthCallbackContainer::OnAuthSuccess(const AuthUserPtr& user) {
  // The list is emptied before any callback runs, so one that calls WithAuth again adds to a fresh
  // list instead of changing the vector being walked.
  std::vector<AuthWithCallBack> list = std::move(_list);
  _list.clear();
  for (AuthWithCallBack& entry : list) {
    if (!entry.OnAuthSuccess) continue;
    // Caught per entry, so that one throwing caller does not cost the others their answer.
    try {
      entry.OnAuthSuccess(user);
    } catch (const std::exception& e) {
      log::Error("[Auth]: AuthWithSuccess Exception --- {}", e.what());
    }
  }
}

void AuthCallbackContainer::OnAuthFailed(const FailedReason& reason) {
  // Same order as on success: detach the list first, then answer, so a caller may ask again from
  // inside its failure callback.
  std::vector<AuthWithCallBack> list = std::move(_list);
  _list.clear();
  for (AuthWithCallBack& entry : list) {
    if (!entry.OnAuthFailed) continue;
    try {
      entry.OnAuthFailed(reason);
    } catch (const std::exception& e) {
      log::Error("[Auth]: AuthWithFailed Exception --- {}", e.what());
    }
  }
}

// ---- one way of signing in ----

namespace {

// A caller's callback that throws must not keep the attempt open for everyone after it.
template <class Fn, class... A>
void CallSafely(const Fn& fn, const char* what, A&&... a) {
  // Empty callbacks are legal; the manager's own early sign-ins pass two of them.
  if (!fn) return;
  try {
    fn(std::forward<A>(a)...);
  } catch (const std::exception& e) {
    log::Error("[Auth]: {} Exception --- {}", what, e.what());
  }
}

}  // namespace

void Auth2Handler::Update(const std::string& userName, const std::string& avatar) {
  _user = std::make_shared<Auth2User>(userName, avatar);
}

void Auth2Handler::DoAuth(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure) {
  Dump();
  if (_user) {
    DumpResult(true, nullptr);
    // A copy of the pointer keeps the user alive even if the callback resets _user, for instance
    // through Notify401.
    AuthUserPtr user = _user;
    CallSafely(onSuccess, "AuthWithSuccess", user);
    return;
  }
  // Only one attempt runs at a time; later callers share its outcome.
  if (_authining) {
    _later.emplace_back(std::move(onSuccess), std::move(onFailure));
    return;
  }
  // Set before RealDoAuth, which may answer inside the call, as the Firebase handler does while
  // its dependency is not valid. Set afterwards, the flag would stay true with no attempt running
  // and later callers would queue behind nothing.
  _authining = true;
  _onAuthSuccess = std::move(onSuccess);
  _onAuthFailure = std::move(onFailure);
  // The handler stays alive until its attempt ends, even when the manager has moved on to
  // another one, so that its callers are still answered.
  std::shared_ptr<Auth2Handler> self = shared_from_this();
  // Shared by both callbacks: the first answer flips it and any second one, of either kind, is
  // ignored.
  auto done = std::make_shared<bool>(false);
  RealDoAuth(
      [self, done](const AuthUserPtr& user) {
        if (std::exchange(*done, true)) return;
        self->Finish(&user, nullptr);
      },
      [self, done](const FailedReason& reason) {
        if (std::exchange(*done, true)) return;
        self->Finish(nullptr, &reason);
      });
}

// Gets a user or a reason, with the other pointer null. A success whose user is null takes the
// failure path.
void Auth2Handler::Finish(const AuthUserPtr* user, const FailedReason* reason) {
  // Everything is moved out first, so the members are free for a new attempt before outside code
  // runs.
  OnAuthSuccessFn onSuccess = std::move(_onAuthSuccess);
  OnAuthFailedFn onFailure = std::move(_onAuthFailure);
  std::vector<std::pair<OnAuthSuccessFn, OnAuthFailedFn>> later = std::move(_later);
  _later.clear();
  _onAuthSuccess = nullptr;
  _onAuthFailure = nullptr;
  DumpResult(false, reason);
  if (user && *user) {
    const AuthUserPtr& received = *user;
    // Cached before the callers hear of it, so a DoAuth from inside a callback is answered at
    // once. The cache holds a plain Auth2User with name and avatar, while callers receive the
    // original object, which may be a derived type.
    Update(received->UserName, received->Avatar);
    CallSafely(onSuccess, "AuthWithSuccess", received);
    _authining = false;
    if (!received->UserName.empty() && !received->Avatar.empty() && Auth2Manager::onUpdateUserInfo)
      CallSafely(Auth2Manager::onUpdateUserInfo, "UpdateUserInfo", true, received->UserName, received->Avatar);
    // Stays empty without a social service or a current token; the hook is called all the same.
    std::string token;
    if (SocialService* social = SocialService::Get())
      if (auto current = social->CurrentAccessToken()) token = current->text;
    CallSafely(Auth2Manager::uploadFacebookId, "UploadFacebookId", token);
    for (auto& [ok, failed] : later) CallSafely(ok, "AuthWithSuccess", received);
    return;
  }
  FailedReason noUser("the sign-in answered without a user");
  // Bound by reference, so a NetworkFailedReason keeps its own type and fields on the way to the
  // callers.
  const FailedReason& why = reason ? *reason : noUser;
  _user.reset();
  CallSafely(onFailure, "AuthWithFailed", why);
  _authining = false;
  for (auto& [ok, failed] : later) CallSafely(failed, "AuthWithFailed", why);
}

void WEXUAuth2Handler::RealDoAuth(OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailure) {
  AuthService::Default().SignInWEXU(
      _wexu, [onSuccess, onFailure](EState state, const std::string& message, const std::optional<ResponseAuth>& data) {
        if (state != EState::Success) return onFailure(NetworkFailedReason(state, message));
        // A success that carries no user is no sign-in at all.
        if (!data || !data->user) return onFailure(NetworkFailedReason(EState::ContentError, "no user in the answer"));
        onSuccess(std::make_shared<Auth2User>(data->user->user_name, data->user->avatar));
      });
}

// ---- the manager ----

Auth2Manager& Auth2Manager::Create() {
  // The new manager is in place before Init runs, so hooks called from there already find it
  // through Instance. Replacing an old one also expires its _alive.
  instance_.reset(new Auth2Manager());
  instance_->Init();
  return *instance_;
}

std::shared_ptr<Auth2Handler> Auth2Manager::MakeHandler(EHandler choice) {
  if (choice == EHandler::Firebase) return std::make_shared<FirebaseAuth2Handler>();
  return nullptr;
}

void Auth2Manager::Init() {
  // With nothing stored the default 1 selects Firebase.
  int stored = PrefsTool::GetKey(SpKeyAuthHandler, 1);
  _currentHandler = static_cast<EHandler>(stored);
  if (stored == static_cast<int>(EHandler::Firebase)) {
    // No sign-in starts here: the handler refuses until its dependency is marked valid, which
    // ApplyFireBaseInit does before it calls DoAuth.
    _handler = MakeHandler(EHandler::Firebase);
  } else if (stored == static_cast<int>(EHandler::Wexu)) {
    std::string wexu = currentWexu ? currentWexu() : std::string();
    // Without an id _handler stays null, and OnWEXUCreated makes it later.
    if (!wexu.empty()) {
      _handler = std::make_shared<WEXUAuth2Handler>(wexu);
      _handler->DoAuth(nullptr, nullptr);
    }
  }
  if (cloudUsable && cloudUsable()) OnFireBaseInit();
  _inited = true;
}

void Auth2Manager::OnFireBaseInit() {
  // May be called from the platform's own thread: only the queue of the main thread is touched.
  std::weak_ptr<bool> alive = _alive;
  native::Bridge::Get().Post([this, alive] {
    if (alive.expired()) return;
    ApplyFireBaseInit();
  });
}

void Auth2Manager::ApplyFireBaseInit() {
  if (!_inited) return;
  // Both the recorded choice and the real type must match, since the static_cast below relies on
  // the type. A switch is stored, so the next start begins with Firebase. An attempt still running
  // on the old handler holds its own reference and finishes.
  if (_currentHandler != EHandler::Firebase || !dynamic_cast<FirebaseAuth2Handler*>(_handler.get())) {
    PrefsTool::SetKey(SpKeyAuthHandler, static_cast<int>(EHandler::Firebase));
    _currentHandler = EHandler::Firebase;
    _handler = MakeHandler(EHandler::Firebase);
  }
  static_cast<FirebaseAuth2Handler*>(_handler.get())->SetFirebaseDependencyValid();
  _handler->DoAuth(nullptr, nullptr);
}

void Auth2Manager::OnWEXUCreated(const std::string& wexu) {
  // Acts only when the Wexu choice is active and has no handler yet, so a repeated event does not
  // restart the sign-in.
  if (!_inited || _currentHandler != EHandler::Wexu || _handler || wexu.empty()) return;
  _handler = std::make_shared<WEXUAuth2Handler>(wexu);
  _handler->DoAuth(nullptr, nullptr);
}

void Auth2Manager::WithAuth(EAuthWithType type, OnAuthSuccessFn onSuccess, OnAuthFailedFn onFailed) {
  if (!_handler) {
    // Answered directly and not put on the waiting list, so this purpose must ask again once a
    // handler exists.
    if (onFailed) onFailed(FailedReason(fmt::format("Handler not ready, {0}", HandlerName(_currentHandler))));
    return;
  }
  // Must come before DoAuth, which answers inside the call when a user is cached and would
  // otherwise find the list without this entry.
  _authCbContainer.ReplaceSameTypeCallback(type, std::move(onSuccess), std::move(onFailed));
  std::weak_ptr<bool> alive = _alive;
  // Every call passes callbacks that empty the whole list. If RankBoard and UserInfo wait on one
  // attempt, the first callback answers both and the second finds nothing left.
  _handler->DoAuth(
      [this, alive](const AuthUserPtr& user) {
        if (!alive.expired()) _authCbContainer.OnAuthSuccess(user);
      },
      [this, alive](const FailedReason& reason) {
        if (!alive.expired()) _authCbContainer.OnAuthFailed(reason);
      });
}

AuthUserPtr Auth2Manager::User() const {
  return _handler ? _handler->User() : nullptr;
}

bool Auth2Manager::IsFacebookMode() const {
  // A null handler also casts to null, which gives false.
  auto* firebase = dynamic_cast<FirebaseAuth2Handler*>(_handler.get());
  return firebase && firebase->LastLoginType() == FirebaseAuth2Handler::Facebook;
}

void Auth2Manager::Notify401() {
  if (_handler) _handler->SetAuthInvalid();
}

void Auth2Manager::Notify400() {
  // Unlike Notify401 this goes to a virtual method: the base version does nothing, while the
  // Firebase handler drops its user and marks the token expired.
  if (_handler) _handler->SetTokenInvalid();
}

void Auth2Manager::UpdateUserInfo(const std::string& userName, const std::string& avatar) {
  // Changes only the cached user; no callback or hook runs.
  if (_handler) _handler->Update(userName, avatar);
}

}  // namespace tessgrid
