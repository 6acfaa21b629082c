// The receivers through which the native ad half answers: one per placement, named
// "EventCallback_" + the placement id, and one shared "EventCallback_Listener" for the init
// result and the ad half's own analytics requests.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/analytics_value.h"

namespace tessgrid {

// Code 0 also stands for an init error whose code was empty or unreadable.
struct AdError {
  int Code = 0;
  std::string Msg;
};

// Only OnError has to be implemented; the other notices do nothing by default. Callbacks arrive
// through EventCallback::OnMessage, which holds its own reference during the call.
class IADListener {
 public:
  virtual ~IADListener() = default;
  virtual void OnADLoaded(const std::string&) {}
  virtual void OnError(const std::string& network, const AdError& error) = 0;
  virtual void OnADShow(const std::string&) {}
  virtual void OnADClick(const std::string&) {}
  virtual void OnADClose(const std::string&) {}
  virtual void OnRewardedVideoCompleted(const std::string&) {}
};

class IInitListener {
 public:
  virtual ~IInitListener() = default;
  virtual void OnSuccess() = 0;
  virtual void OnError(const AdError& error) = 0;
};

// Receives the analytics requests that the native ad half sends to the shared receiver.
class IEventListener {
 public:
  virtual ~IEventListener() = default;
  virtual void SendEvent(const std::string& name, const AnalyticsMap& map) = 0;
  virtual void SetEventProperty(const std::string& key, const std::string& value) = 0;
};

// Holds one listener for the whole process. Without one, both send functions do nothing, and
// OnMessage uses IsActive to skip parsing altogether.
class AdEventHelper {
 public:
  static void SetEventListener(std::shared_ptr<IEventListener> listener) { _eventListener = std::move(listener); }
  static bool IsActive() { return _eventListener != nullptr; }
  static void SendEvent(const std::string& name, const AnalyticsMap& map) {
    if (_eventListener) _eventListener->SendEvent(name, map);
  }
  static void SetEventProperty(const std::string& key, const std::string& value) {
    if (_eventListener) _eventListener->SetEventProperty(key, value);
  }

 private:
  static inline std::shared_ptr<IEventListener> _eventListener;
};

class AdLog {
 public:
  static constexpr const char* TAG = "ADSDK";
  static void SetLog(bool on) { isDebug = on; }
  static void Log(std::string_view text);
  // On from the start, so lines are logged until SetLog(false) is called.
  static inline bool isDebug = true;
};

// One object per key, owned by receivers_. Callers use the static functions and get back a name,
// not the object.
class EventCallback {
 public:
  static constexpr const char* LISTENER_NAME = "EventCallback_Listener";
  using FlagCallback = std::function<void(bool)>;
  using DetailCallback = std::function<void(bool, const std::string&)>;

  static std::string GetAdListenerNotifyName(const std::string& placementId, std::shared_ptr<IADListener> listener);
  static std::string GetInitListenerNotifyName(std::shared_ptr<IInitListener> listener);
  static std::string GetEventListenerNotifyName();
  // The id is an output: the caller has to pass it on with the question, since the answer is
  // matched by it.
  static std::string GetIsValidListenerNotifyName(const std::string& placementId, FlagCallback cb, int& id);
  static std::string GetIsValidWithValueListenerNotifyName(const std::string& placementId, DetailCallback cb, int& id);
  static std::string GetIsReadyListenerNotifyName(const std::string& placementId, FlagCallback cb, int& id);
  static void RemoveAdListener(const std::string& placementId);
  // Forgets every receiver (tests).
  static void ResetAll();

  // One message of the native side.
  void OnMessage(std::string_view method, const std::string& text);

  // "abc" becomes "EventCallback_abc", while the shared listener's key is already a full name and
  // is returned unchanged.
  static std::string ReceiverName(const std::string& key) {
    return key == LISTENER_NAME ? key : "EventCallback_" + key;
  }

 private:
  static EventCallback& FindOrCreate(const std::string& key);
  void Answer(std::map<int, FlagCallback>& pending, const std::string& text);

  // Empty for the shared receiver.
  std::string _placementId;
  std::shared_ptr<IADListener> _iadListener;
  std::shared_ptr<IInitListener> _initListener;
  // Callbacks waiting for an answer, by id; the answer removes its entry.
  std::map<int, FlagCallback> _isValidListenerDict, _isReadyListenerDict;
  std::map<int, DetailCallback> _isValidWithValueListenerDict;
  // The last id handed out, 0 before the first. Each kind counts by itself, so the same number may
  // be pending in several maps at once.
  int isValidCallbackIndex = 0, isValidWithValueCallbackIndex = 0, isReadyCallbackIndex = 0;

  // Keyed by the plain placement id or LISTENER_NAME, not by the prefixed receiver name.
  static inline std::map<std::string, std::unique_ptr<EventCallback>> receivers_;
};

}  // namespace tessgrid
