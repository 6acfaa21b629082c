// The platform's games service: its sign-in, its leaderboard window and the player's best score
// reported to it. A score reported before sign-in is remembered and sent after it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessgrid {

class IServiceImpl {
 public:
  virtual ~IServiceImpl() = default;
  virtual bool Activate() = 0;
  virtual void Authenticate(std::function<void(bool)> callback, bool silent) = 0;
  virtual void ShowLeaderBoardUi() = 0;
  virtual void ReportScore(std::int64_t score) = 0;
  virtual void InitializeAchievement() = 0;
  virtual void ReportAchievement(const std::string& achievementId, double progress,
                                 std::function<void(bool)> callback) = 0;
  virtual void ShowAchievementUi() = 0;
  // Whether there is a local player of the service at all, and whether they are signed in.
  virtual bool HasLocalUser() = 0;
  virtual bool LocalUserAuthenticated() = 0;
  // The leaderboard's first place, when it can be read.
  virtual void LoadTopScore(std::function<void(bool ok, std::int64_t score)> callback) = 0;
};

// The phone's games service, reached through the platform boundary.
class ServiceAndroidImpl : public IServiceImpl {
 public:
  bool Activate() override;
  void Authenticate(std::function<void(bool)> callback, bool silent) override;
  void ShowLeaderBoardUi() override;
  void ReportScore(std::int64_t score) override;
  void InitializeAchievement() override {}
  void ReportAchievement(const std::string& achievementId, double progress,
                         std::function<void(bool)> callback) override;
  void ShowAchievementUi() override;
  bool HasLocalUser() override;
  bool LocalUserAuthenticated() override;
  void LoadTopScore(std::function<void(bool ok, std::int64_t score)> callback) override;

 private:
  bool _active = false;
};

// For platforms without a games service of their own: the local player is always signed in.
class ServiceDefaultImpl : public IServiceImpl {
 public:
  bool Activate() override { return true; }
  void Authenticate(std::function<void(bool)> callback, bool) override {
    _signedIn = true;
    if (callback) callback(true);
  }
  void ShowLeaderBoardUi() override {}
  void ReportScore(std::int64_t) override {}
  void InitializeAchievement() override {}
  void ReportAchievement(const std::string&, double, std::function<void(bool)> callback) override {
    if (callback) callback(true);
  }
  void ShowAchievementUi() override {}
  bool HasLocalUser() override { return true; }
  bool LocalUserAuthenticated() override { return _signedIn; }
  void LoadTopScore(std::function<void(bool, std::int64_t)> callback) override {
    if (callback) callback(false, 0);
  }

 private:
  bool _signedIn = false;
};

class ServiceManager {
 public:
  // The leaderboard's id on the games service.
  static inline std::string LeaderboardId = "tessgrid_classic_best";
  // The player's own best, remembered while not signed in. The leaderboard's first place
  // (Env::TopScore) is another player's score and is never reported as this player's.
  static constexpr const char* SpKeyPendingScore = "LeaderBoard_own-best";

  static ServiceManager& Create(std::unique_ptr<IServiceImpl> impl = nullptr);
  static ServiceManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  bool IsLogin() const { return _login; }
  void ReportScore(std::int64_t score);
  void ShowLeaderBoardUi(std::function<void()> beforeShowBoard, std::function<void()> onFailure);
  void LoadScore();
  void Login(std::function<void(bool)> callback);

  void InitializeAchievement();
  void LoadAchievement(std::function<void(bool)> callback);
  void ReportAchievement(const std::string& achievementId, double progress, std::function<void(bool)> callback);
  void ShowAchievementUi(std::function<void()> onFailure);

 private:
  explicit ServiceManager(std::unique_ptr<IServiceImpl> impl) : _serviceImpl(std::move(impl)) {
    _loginRequestCallbacks.reserve(8);
  }
  void Finish(bool success);

  std::vector<std::function<void(bool)>> _loginRequestCallbacks;
  bool _login = false;
  std::unique_ptr<IServiceImpl> _serviceImpl;
  bool _beginLogin = false;

  static inline std::unique_ptr<ServiceManager> instance_;
};

}  // namespace tessgrid
