/*
 * Signs the player in to a games service, keeps their best score and opens the service's windows.
 * ServiceManager reaches the service through IServiceImpl, and ServiceAndroidImpl passes those
 * calls on to the installed GameServices, looked up afresh each time. Login is the gate: callers
 * arriving during an attempt share its outcome, which Finish records in _login and hands to them.
 * A score is stored in the preferences first and goes to the service only once _login is set.
 */
#include "online/service_manager.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "analytics/analytics_senders.h"
#include "core/env/env.h"
#include "core/time/scheduler.h"
#include "core/util/prefs_tool.h"
#include "engine/log.h"
#include "platform/platform_tools.h"
#include "platform/social_service.h"

namespace tessgrid {

namespace {

// The whole text has to be one number: "1200" gives 1200, while "", "12x" or a value too large for
// 64 bits gives 0, so an unreadable preference counts as no score.
std::int64_t ReadScore(const std::string& text) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// ---- the phone's games service ----

bool ServiceAndroidImpl::Activate() {
  bool available = false;
  try {
    available = AndroidNativeBridge::IsPlayServicesAvailable();
  } catch (const std::exception&) {
    // A failed bridge call counts as an unavailable service, so Login takes its ordinary failure
    // path.
    available = false;
  }
  // This flag gates the leaderboard window and score reports, so both do nothing until an
  // activation has succeeded.
  _active = available && GameServices::Get() != nullptr;
  return _active;
}

void ServiceAndroidImpl::Authenticate(std::function<void(bool)> callback, bool) {
  GameServices* services = GameServices::Get();
  if (!services) {
    // The answer must come even without a service: Login stays marked as running until Finish is
    // called, and later callers would otherwise only join the queue.
    if (callback) callback(false);
    return;
  }
  services->SignIn([callback](bool ok, const std::string&) {
    if (callback) callback(ok);
  });
}

void ServiceAndroidImpl::ShowLeaderBoardUi() {
  if (GameServices* services = GameServices::Get(); services && _active)
    services->ShowLeaderboard(ServiceManager::LeaderboardId, nullptr);
}

void ServiceAndroidImpl::ReportScore(std::int64_t score) {
  if (GameServices* services = GameServices::Get(); services && _active && services->IsSignedIn())
    services->ReportScore(ServiceManager::LeaderboardId, score);
}

void ServiceAndroidImpl::ReportAchievement(const std::string&, double, std::function<void(bool)> callback) {
  // The service keeps no achievements of this game.
  if (callback) callback(false);
}

void ServiceAndroidImpl::ShowAchievementUi() {}

bool ServiceAndroidImpl::HasLocalUser() {
  return GameServices::Get() != nullptr;
}

bool ServiceAndroidImpl::LocalUserAuthenticated() {
  GameServices* services = GameServices::Get();
  return services && services->IsSignedIn();
}

void ServiceAndroidImpl::LoadTopScore(std::function<void(bool, std::int64_t)> callback) {
  GameServices* services = GameServices::Get();
  if (!services) {
    if (callback) callback(false, 0);
    return;
  }
  services->LoadScore(ServiceManager::LeaderboardId, [callback](std::optional<std::int64_t> top) {
    // A missing score becomes false with 0, so the flag, not the number, tells a real 0 from no
    // answer.
    if (callback) callback(top.has_value(), top.value_or(0));
  });
}

// ---- the manager ----

ServiceManager& ServiceManager::Create(std::unique_ptr<IServiceImpl> impl) {
  if (!impl) impl = std::make_unique<ServiceAndroidImpl>();
  instance_.reset(new ServiceManager(std::move(impl)));
  return *instance_;
}

void ServiceManager::ReportScore(std::int64_t score) {
  // The larger of this score and the player's own best so far: the board's first place
  // (Env::TopScore) belongs to someone else and never takes part.
  const std::int64_t best = std::max(ReadScore(PrefsTool::GetKey(SpKeyPendingScore, "")), score);
  // Stored before the sign-in check, so a score made while signed out is kept. With 120
  // remembered, a new 90 stores and sends 120.
  PrefsTool::SetKey(SpKeyPendingScore, std::to_string(best));
  if (_login) _serviceImpl->ReportScore(best);
}

void ServiceManager::Login(std::function<void(bool)> callback) {
  // Queued before the check below, so a caller arriving during an attempt is answered along with
  // the one who started it.
  _loginRequestCallbacks.push_back(std::move(callback));
  if (_beginLogin) return;
  _beginLogin = true;
  try {
    if (!_serviceImpl->Activate()) {
      log::Error("SocialManager: Login failed. Service inactive.");
      return Finish(false);
    }
    if (!_serviceImpl->HasLocalUser()) {
      log::Error("SocialManager: Login failed. Social local user is null.");
      return Finish(false);
    }
    if (_serviceImpl->LocalUserAuthenticated()) return Finish(true);
    _serviceImpl->Authenticate([this](bool ok) { Finish(ok); }, false);
  } catch (const std::exception& e) {
    log::Error("SocialManager: Exception => {}", e.what());
    Finish(false);
  }
}

void ServiceManager::Finish(bool success) {
  // The flag is reset and the queue moved out before any callback runs. A callback that calls
  // Login again then starts a new attempt and adds to an empty list, not to the one being walked.
  _beginLogin = false;
  AnalyticsLeaderboard::LoginGoogleAccount(success ? "success" : "fail");
  if (success) _login = true;
  std::vector<std::function<void(bool)>> waiting = std::move(_loginRequestCallbacks);
  _loginRequestCallbacks.clear();
  for (auto& cb : waiting)
    if (cb) cb(success);
}

void ServiceManager::ShowLeaderBoardUi(std::function<void()> beforeShowBoard, std::function<void()> onFailure) {
  if (_login) {
    if (beforeShowBoard) beforeShowBoard();
    _serviceImpl->ShowLeaderBoardUi();
    return;
  }
  Login([this, beforeShowBoard, onFailure](bool ok) {
    if (!ok) {
      if (onFailure) onFailure();
      return;
    }
    if (beforeShowBoard) beforeShowBoard();
    // Finish sets _login before its callbacks run, so this report gets past the sign-in check; 0
    // cannot replace a remembered 120.
    ReportScore(0);  // sends the best remembered while signed out
    _serviceImpl->ShowLeaderBoardUi();
  });
}

void ServiceManager::LoadScore() {
  if (!_login) return;
  _serviceImpl->LoadTopScore([](bool ok, std::int64_t top) {
    if (!ok) {
      log::Error("Error retrieving leaderboard");
      return;
    }
    Env::SetTopScore(std::to_string(top));
  });
}

void ServiceManager::InitializeAchievement() {
  _serviceImpl->InitializeAchievement();
}

void ServiceManager::LoadAchievement(std::function<void(bool)> callback) {
  if (!_login) return;
  if (callback) callback(false);
}

void ServiceManager::ReportAchievement(const std::string& achievementId, double progress,
                                       std::function<void(bool)> callback) {
  if (!_login) return;
  // Captured by value, since the task may run after this call has returned and the caller's string
  // is gone.
  RxFrameRunner::AddTask([this, achievementId, progress, callback] {
    _serviceImpl->ReportAchievement(achievementId, progress, callback);
  });
}

void ServiceManager::ShowAchievementUi(std::function<void()> onFailure) {
  if (_login) {
    _serviceImpl->ShowAchievementUi();
    return;
  }
  Login([this, onFailure](bool ok) {
    if (!ok) {
      if (onFailure) onFailure();
      return;
    }
    _serviceImpl->ShowAchievementUi();
  });
}

}  // namespace tessgrid
