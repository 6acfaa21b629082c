// Small services over the platform: the advertising id request, the intent receiver, the
// start-up probe, the native toast and the language-to-country helpers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform_tools.h"

namespace tessgrid {

class DeviceIDFA {
 public:
  static void Init();
  // The advertising id, when one is delivered, becomes the analytics user property "adid".
  static void CallbackStatic(const std::string& aaid);
};

// The game's side of the intent channel: links become the pending deep link, and a return to
// the foreground reaches the ad manager.
class AndroidIntentReceiver : public IAndroidCallback {
 public:
  AndroidIntentReceiver();
  void OnNewIntent(const Intent* intent) override;
  void OnCreate(const Intent* intent) override;
  void OnResume(const Intent*) override {}
  void ToForeground() override;
  void ToBackground() override {}

 private:
  std::unique_ptr<AndroidCallbacks> _callbacks;
};

class PerformanceHelper {
 public:
  static void Init();
  // Measures a step of start-up; the measurements are kept, not reported.
  static void LogPerformance(const std::string& flag, bool clear);
  static void GetTimeFromLaunchMs(bool clear, std::int32_t& total, std::int32_t& cost);

 private:
  static inline std::int64_t _startTime = 0, _lastSendTime = 0;
};

class INativeApiImpl {
 public:
  virtual ~INativeApiImpl() = default;
  virtual void ShowToastMessage(const std::string& message) = 0;
  virtual int GetSystemVersion() = 0;
};

class NativeApiManager {
 public:
  static void Create();
  static NativeApiManager* Instance() { return instance_.get(); }
  void ShowToast(const std::string& message) { _nativeApiImpl->ShowToastMessage(message); }
  int GetSystemVersion() { return _nativeApiImpl->GetSystemVersion(); }

 private:
  std::unique_ptr<INativeApiImpl> _nativeApiImpl;
  static inline std::unique_ptr<NativeApiManager> instance_;
};

struct SystemLanguageExtensions {
  // The platform's system language numbers 0 to 42 (42 is the unknown language).
  static std::string CountryCode(int language);
  static bool IsEUCountry(const std::string& country);
};

}  // namespace tessgrid
