// How each start and each return from the background came about, the tapped local
// notification, the push service, and the dormant weekly notifications.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/date_extension.h"
#include "engine/task.h"

namespace tessgrid {

// The numbers are sent to the native setAlarm as plain ints, so renumbering would change what the
// native side receives.
enum class NotificationLoopType { Weekly = 0, Daily = 1, Once = 2 };

// One alarm to schedule. Keep the field order: NotificationManager::AddNotification fills this by
// position.
struct NotificationData {
  // Identity of the alarm: adding another with the same value replaces the first.
  int GroupId = 0;
  std::int64_t TimeMs = 0;  // Unix milliseconds
  std::string Title, Content, TxtKey;
  NotificationLoopType LoopType = NotificationLoopType::Weekly;
  bool HasDeadline = false;
  // Read only when HasDeadline is true; otherwise -1 is sent in its place.
  std::int64_t DeadlineMs = 0;
};

// A row of the push-rule table.
struct PushRule {
  // Multiplied by ten and added to the weekday to form the notification id.
  int id = 0;
  int type = 0;          // 1: at least one day ahead
  std::vector<int> day;  // weekdays, Sunday 0
  std::string title;
  // Must not be empty; one key is picked at random for each weekday.
  std::vector<std::string> txt_key;
  std::vector<int> time;  // hour, minute
};

// What a platform must offer. CheckFromNotification returns its texts through the two reference
// arguments, key before id.
class INotification {
 public:
  virtual ~INotification() = default;
  virtual void Init() = 0;
  virtual void AddNotification(const NotificationData& data) = 0;
  virtual void ResumeNotification() = 0;
  virtual void PauseNotification() = 0;
  virtual bool CheckFromNotification(bool isInit, std::string& txtKey, std::string& id) = 0;
};

// Scheduling and tap checks go to the native class, so Init, resume and pause have nothing to do
// here.
class AndroidNotification : public INotification {
 public:
  void Init() override {}
  void AddNotification(const NotificationData& data) override;
  void ResumeNotification() override {}
  void PauseNotification() override {}
  bool CheckFromNotification(bool isInit, std::string& txtKey, std::string& id) override;
  void CancelNotification(int groupId);
};

// Holds the platform object and the click handler in statics. Until Init has run, adding, resuming
// and pausing do nothing.
class NotificationManager {
 public:
  using Click = std::function<void(const std::string& txtKey, const std::string& id, bool isLaunch)>;
  static void Init(Click onNotificationClick);
  static void AddNotification(int id, std::int64_t timeMs, const std::string& title, const std::string& message,
                              const std::string& txtKey, NotificationLoopType loopType);
  static void AddNotification(const NotificationData& data);
  static void ResumeNotification();
  static bool PauseNotification();

 private:
  static inline std::unique_ptr<INotification> _notification;
  static inline Click OnNotificationClick;
};

class GameNotification {
 public:
  static void Create();
  // Null before Create and after Destroy, so callers test it, as the click handler does.
  static GameNotification* Instance() { return instance_.get(); }
  static void Destroy();

  void Init();
  void OnApplicationPause(bool paused);
  void OnNotificationClick(const std::string& txtKey, const std::string& id, bool isInit);
  void TryToBroadLaunchNotification(const std::string& id, const std::string& txtKey);
  void CheckLaunchNotification();
  void BroadLaunchNotification(const std::string& id, const std::string& txtKey);
  void ExecuteCheckStartAppEvent(bool isLaunch);
  // Empty, so going to the background schedules nothing; OnApplicationPause still calls it once
  // Init has run.
  void UpdateNotification() {}
  void HandleFixedTimeNotification(const PushRule& rule);
  // `date` is a local date and time; the notification goes to weekday `dayOfWeek` of its week.
  void NotificationMessage(int id, const std::string& message, const LocalDateTime& date, int dayOfWeek,
                           bool delayOneDay, const std::string& txtKey);
  static std::string OnParamConvert(const std::string& text);

 private:
  Task CheckStartAppEvent(bool isNotification, bool isLaunch);
  Task TopScoreQuerying();

  // Static, so these outlive the instance, and Destroy resets them by hand. The last flag keeps
  // one tap from being broadcast twice.
  static inline bool _inited = false, _fromNotification = false, _fromNotificationDispatched = false;
  static inline std::string _appLaunchNotifyId, _appLaunchNotifyKey;
  // Holds the latest start check; a new start or return to the foreground assigns over it.
  Task _runningCheckCoroutine;
  TaskGroup _tasks;
  static inline std::unique_ptr<GameNotification> instance_;
};

// Chained settings for PushManager::Init, which copies both values, so a temporary is enough. The
// handler may stay empty, and Receive tests for that.
struct PushSettings {
  bool IsDebug = false;
  std::function<void(const std::string&)> OnPushMsgForeground;
  PushSettings& SetDebug(bool d) {
    IsDebug = d;
    return *this;
  }
  PushSettings& SetOnPushMsgForeground(std::function<void(const std::string&)> f) {
    OnPushMsgForeground = std::move(f);
    return *this;
  }
};

// The push service's build configuration; its credentials come from the settings, ship empty
// and are never logged.
struct PushInfoAssetAndroid {
  bool enable = false;
  std::string productionId, keyId, secret, icon;
  static PushInfoAssetAndroid FromSettings();
  // Requires all four texts; if a single one is empty, FromSettings leaves `enable` false.
  bool CheckStatus() const { return !productionId.empty() && !keyId.empty() && !secret.empty() && !icon.empty(); }
};

class PushManager {
 public:
  // The name under which Init registers with the bridge, so messages must be addressed to exactly
  // this text.
  static constexpr const char* RECEIVER = "PushEngineObject";
  static void Init(const PushSettings& settings);
  static void SetWexu(const std::string& wexu);
  static void Log(const std::string& message);
  static void Receive(const std::string& message);

 private:
  static inline bool _isDebug = false;
  static inline std::function<void(const std::string&)> _onPushMsgForeground;
};

// The game's shortcut to PushManager: it switches debug logging on and skips empty ids.
struct PushHelper {
  static void Init();
  static void SetWexu(const std::string& wexu);
};

}  // namespace tessgrid
