// What the phone itself answers: device facts, the safe area, quitting to the background,
// sharing and the store page, and the intent channel that tells the game about links and
// returns to the foreground. Each operation is one call on a native class; a failing call
// passes its NativeError on to the caller.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessgrid {

enum class SafeAreaDirection { Top = 0, Bottom = 1, Left = 2, Right = 3 };

class AndroidNativeBridge {
 public:
  static void ShareText(const std::string& title, const std::string& url);
  static bool IsPlayServicesAvailable();
  static int GetSDKInt();
  static void HideSplash();
  static std::string GetSimCountry();
  static std::string IsPad();
  static void MoveTaskToBack();
  static bool IsNotchScreen();
  static float GetStateBarHeight();
  // A direction outside 0 to 3 answers 0 without a call.
  static int GetSafeArea(int direction);
  static void InitDisCutout();
  static std::string GetOsBuildId();
  static std::string GetDeviceModel();
  static std::string GetOsVersion();
  static std::int64_t GetLaunchTimeStampMs();
  static void OpenUrl(const std::string& url);
  // The screen in pixels and its dots per inch.
  static int ScreenWidth();
  static int ScreenHeight();
  static double ScreenDpi();
};

class ITools {
 public:
  virtual ~ITools() = default;
  virtual bool IsTablet() = 0;
  virtual std::string GetCountryCode() = 0;
  virtual bool IsLowEndDevice() = 0;
  virtual bool IsLowLowEndDevice() = 0;
  virtual void QuitGame() = 0;
  virtual int GetSafeArea(SafeAreaDirection direction) = 0;
  virtual bool IsAndroid() = 0;
  virtual std::string GetOsBuildId() = 0;
  virtual std::string GetDeviceModel() = 0;
  virtual std::string GetOsVersion() = 0;
};

class AndroidTools : public ITools {
 public:
  // The diagonal in inches is at least 7.
  static bool IsTabletScreen(double width, double height, double dpi);
  bool IsTablet() override;
  std::string GetCountryCode() override;
  bool IsLowEndDevice() override;
  bool IsLowLowEndDevice() override;
  void QuitGame() override;
  int GetSafeArea(SafeAreaDirection direction) override;
  bool IsAndroid() override { return true; }
  std::string GetOsBuildId() override;
  std::string GetDeviceModel() override;
  std::string GetOsVersion() override;
};

class PlatformTools {
 public:
  static PlatformTools& Instance();
  bool IsTablet() { return tools->IsTablet(); }
  std::string GetCountryCode() { return tools->GetCountryCode(); }
  bool IsLowEndDevice() { return tools->IsLowEndDevice(); }
  bool IsLowLowEndDevice() { return tools->IsLowLowEndDevice(); }
  void QuitGame() { tools->QuitGame(); }
  int GetSafeArea(SafeAreaDirection direction) { return tools->GetSafeArea(direction); }
  bool IsAndroid() { return tools->IsAndroid(); }
  std::string GetOsBuildId() { return tools->GetOsBuildId(); }
  std::string GetDeviceModel() { return tools->GetDeviceModel(); }
  std::string GetOsVersion() { return tools->GetOsVersion(); }

  std::unique_ptr<ITools> tools = std::make_unique<AndroidTools>();
};

class LocalService {
 public:
  // The store's page of the app, with the referrer of the rate-us flow; empty without a store.
  static std::string StoreLink();
  static void ShareWithText(const std::string& title);
  // Opens the game's store page; false when no store page is set, so nothing opened.
  static bool ToAppReview();
  static std::int64_t GetLaunchTimestampMs();
};

// A message of the native intent package.
struct Intent {
  std::string _action;
  std::optional<std::vector<std::string>> _categories;
  std::map<std::string, std::string> _extras;
  std::optional<std::string> _data;
  const std::string& Action() const { return _action; }
  const std::optional<std::string>& Data() const { return _data; }
  // Reads the intent package's JSON; nothing when it is not an object.
  static std::optional<Intent> FromJson(const std::string& text);
};

class IAndroidCallback {
 public:
  virtual ~IAndroidCallback() = default;
  virtual void OnNewIntent(const Intent* intent) = 0;
  virtual void OnCreate(const Intent* intent) = 0;
  virtual void OnResume(const Intent* intent) = 0;
  virtual void ToForeground() = 0;
  virtual void ToBackground() = 0;
};

// Turns the intent package's messages to the receiver into calls of one callback.
class AndroidCallbacks {
 public:
  explicit AndroidCallbacks(std::string receiverName);
  ~AndroidCallbacks();
  void Register(IAndroidCallback* callback) { callback_ = callback; }
  void OnMessage(std::string_view method, const std::string& text);

 private:
  void Deliver(void (IAndroidCallback::*fn)(const Intent*), const std::string& text);
  std::string name_;
  IAndroidCallback* callback_ = nullptr;
};

}  // namespace tessgrid
