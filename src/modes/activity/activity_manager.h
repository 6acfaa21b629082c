// The timed activities of this launch: the schedule (asked of the server once a launch, kept on
// disk, with a built-in one to fall back on), a pack checker per activity that runs or starts
// within a week, and at most one player per kind of activity, made once its pack is complete.
#pragma once
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/activity/activity_define.h"
#include "modes/activity/activity_res_checker.h"
#include "modes/activity/activity_switch_filter.h"

namespace tessgrid {

class JigsawChallengeActivityPlayer;
class CollectionActivityPlayer;

// What every screen and rule of a running activity reads its configuration and progress from.
class ActivityPlayer {
 public:
  virtual ~ActivityPlayer() = default;
  void Init(const ActivitySwitch& activitySwitch) {
    Switch = activitySwitch;
    ActivityId = activitySwitch.Id;
    OnInit();
  }
  virtual void OnInit() = 0;
  virtual void SaveStorage() = 0;

  int ActivityId = 0;
  ActivitySwitch Switch;
};

class ActivityManager {
 public:
  static constexpr const char* LocalPath = "Config/ActivityManifest";
  static constexpr const char* LocalResActivityInfo = "Config/LocalResActivity";
  static constexpr const char* PlatformAndroid = "platform=android";
  static constexpr const char* RequestNotAll = "&is_all=false";
  static constexpr const char* PlatformIOS = "platform=ios";
  static constexpr const char* RequestAll = "&is_all=true";
  // A staging server's schedule, for a developer's build; the live request never uses it.
  static constexpr const char* RemoteUrlDebug = "http://127.0.0.1:8080/tessgrid/v1/activity?";
  static constexpr float NoRequest = std::numeric_limits<float>::max();
  static constexpr double RetrySeconds = 600;
  static std::string RemoteCachePath();

  // How each kind of activity makes its player; set by the kinds themselves at start-up.
  using PlayerMaker = std::function<std::unique_ptr<ActivityPlayer>()>;
  static void RegisterPlayerType(EActivityType type, PlayerMaker maker);

  static ActivityManager& Create();
  static ActivityManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  void InitAfterAbTest();
  void Update();
  void SaveStorage();

  // Null when no activity of the kind runs (or the Jigsaw Challenge's switch is off).
  ActivityPlayer* GetPlayer(EActivityType type) const;
  // The running player of each kind, or null. Each is defined beside its kind's player, so that
  // this base knows no activity.
  JigsawChallengeActivityPlayer* GetCurrentJigsawChallengePlayer() const;
  CollectionActivityPlayer* GetCurrentCollectionActivityPlayer() const;
  bool HasLocalRes(int activityId) const;
  void TryToSendMatchEvent(int activityId, int activityType);
  void TryToSetActivityPlayer(const ActivitySwitch& activitySwitch);
  bool IsActivityUseful(int activityId) const;
  // Asks for the whole schedule and only logs whether its last entry has not started, runs or
  // has ended (more than 20 entries may be listed); a developer's check, nothing calls it.
  void CheckActivityTimeForCheat();

  // Applies a schedule text; false when it does not read as one.
  bool ApplyManifest(std::string_view text);
  void RequestManifest();
  void UpdateResChecker();

  ActivityResChecker* FindChecker(int activityId) const;
  const std::vector<std::unique_ptr<ActivityResChecker>>& Checkers() const { return _checkingRes; }
  const ActivitySwitchFilter& Filter() const { return *_filter; }
  ActivitySwitchFilter& Filter() { return *_filter; }
  const ActivityStorage& Storage() const { return _storage; }
  float ManifestRetryTime() const { return _manifestRetryTime; }

 private:
  void CheckElement(JsonView element);
  void OnManifestAnswer(const std::string& text);

  static inline std::unique_ptr<ActivityManager> instance_;
  ActivityStorage _storage;
  std::unique_ptr<ActivityPlayer> _jigsawChallengeActivityPlayer;
  std::unique_ptr<ActivityPlayer> _collectionActivityPlayer;
  std::optional<ActivitySwitchFilter> _filter;
  LocalResActivity _localResActivity;
  std::vector<std::unique_ptr<ActivityResChecker>> _checkingRes;
  float _manifestRetryTime = NoRequest;
  std::optional<std::string> _answer;  // arrived, not yet applied
};

}  // namespace tessgrid
