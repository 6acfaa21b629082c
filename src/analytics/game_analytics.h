// The one door of every analytics event: transactions of typed pairs sent to a set of
// destinations, user and event properties, the device ids, and the install-attribution relay.
// Everything but Init fails with AnalyticsNotInitialized until Init has run.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/analytics_value.h"

namespace tessgrid {

class JsonView;
// A JSON object as an analytics map: whole numbers are 64-bit, lists and objects unsupported.
AnalyticsMap MapFromJsonObject(JsonView object);

// Destinations, combined with "or".
struct AnalyticsPlatform {
  static constexpr std::int32_t None = 0, AppsFlyer = 1, Facebook = 2, Firebase = 4, Corvantis = 8, All = 15;
};
// "AppsFlyer, Firebase" for 5, "All" for 15.
std::string PlatformNames(std::int32_t flags);

struct AnalyticsSettings {
  bool IsDebug = false;
  AnalyticsSettings& SetDebug(bool debug) {
    IsDebug = debug;
    return *this;
  }
  bool ExceptionWhenError() const { return exceptionWhenError_; }

 private:
  friend struct AnalyticsTestAccess;
  bool exceptionWhenError_ = false;
};

class AnalyticsNotInitialized : public std::runtime_error {
 public:
  AnalyticsNotInitialized() : std::runtime_error("Need call GameAnalytics.init first!") {}
};

// Every typed event record.
class IAnalyticsBundle {
 public:
  virtual ~IAnalyticsBundle() = default;
  virtual std::string_view Name() const = 0;
  virtual bool MakeTransaction(std::int64_t transactionId) const = 0;
};

// The native side of the client.
class AnalyticsBase {
 public:
  virtual ~AnalyticsBase() = default;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetEventProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetWEXU(const std::string& id) = 0;
  virtual std::int64_t BeginTransaction(const std::string& name) = 0;
  virtual void AddEventPairString(std::int64_t tid, const std::string& key, const std::string& value) = 0;
  virtual void AddEventPairInt(std::int64_t tid, const std::string& key, std::int32_t value) = 0;
  virtual void AddEventPairFloat(std::int64_t tid, const std::string& key, float value) = 0;
  virtual void AddEventPairBool(std::int64_t tid, const std::string& key, bool value) = 0;
  virtual void AddEventPairDouble(std::int64_t tid, const std::string& key, double value) = 0;
  virtual void Send(std::int64_t tid, std::int32_t flags) = 0;
  virtual std::string GetUUID() = 0;
};

// One static call on the native analytics class per operation.
class AnalyticsAndroidImpl : public AnalyticsBase {
 public:
  explicit AnalyticsAndroidImpl(std::string nativeClass) : class_(std::move(nativeClass)) {}
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetEventProperty(const std::string& name, const std::string& value) override;
  void SetWEXU(const std::string& id) override;
  std::int64_t BeginTransaction(const std::string& name) override;
  void AddEventPairString(std::int64_t tid, const std::string& key, const std::string& value) override;
  void AddEventPairInt(std::int64_t tid, const std::string& key, std::int32_t value) override;
  void AddEventPairFloat(std::int64_t tid, const std::string& key, float value) override;
  void AddEventPairBool(std::int64_t tid, const std::string& key, bool value) override;
  void AddEventPairDouble(std::int64_t tid, const std::string& key, double value) override;
  void Send(std::int64_t tid, std::int32_t flags) override;
  std::string GetUUID() override;

 private:
  std::string class_;
};

class GameAnalytics {
 public:
  static void Init(const AnalyticsSettings& settings);
  // Tests put their own native side in.
  static void InitWith(const AnalyticsSettings& settings, std::unique_ptr<AnalyticsBase> impl);
  static void Shutdown();
  static bool CheckInit();
  static bool Initialized() { return impl_ != nullptr; }

  static std::int64_t BeginTransaction(const std::string& name);
  static bool AddEventPairString(std::int64_t tid, const std::string& key, const std::string& value);
  static bool AddEventPairInt(std::int64_t tid, const std::string& key, std::int32_t value);
  static bool AddEventPairFloat(std::int64_t tid, const std::string& key, float value);
  static bool AddEventPairDouble(std::int64_t tid, const std::string& key, double value);
  static bool AddEventPairBool(std::int64_t tid, const std::string& key, bool value);
  static void Send(std::int64_t tid, std::int32_t flags);

  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetEventProperty(const std::string& name, const std::string& value);
  static void SetWEXU(const std::string& id);
  static std::string GetUUID();

  static void SendEvent(const std::string& name, const AnalyticsMap& map, std::int32_t flags);
  static void SendEvent(const std::string& name, const AnalyticsMap& map);
  static void SendEvent(const IAnalyticsBundle* bundle);
  static void SendEvent(const IAnalyticsBundle& bundle) { SendEvent(&bundle); }
  static void MakeHandleTransaction(std::int64_t tid, const AnalyticsMap& map);

  // 15 for a name that begins with "grt", else 12.
  static std::int32_t FlagsFor(std::string_view name);

 private:
  static inline std::unique_ptr<AnalyticsBase> impl_;
  static inline AnalyticsSettings settings_;
  static inline bool debug_ = false;
};

class AnalyticsLog {
 public:
  static void Log(std::string_view message);
  static void LogError(std::string_view message);
  static void SetDebug(bool on) { debug_ = on; }
  static bool GetDebug() { return debug_; }

 private:
  static inline bool debug_ = false;
};

// Install-attribution data, kept in memory only.
class AFConversionDataListener {
 public:
  using DataListener = std::function<void(const AnalyticsMap&)>;
  using FailListener = std::function<void(const std::string&)>;

  static void SetListener(DataListener listener);
  static void SetFailListener(FailListener listener);
  static void SetupAfSuccessData(const std::string& json);
  static void SetupAfFailData(const std::string& text);
  static const AnalyticsMap* GetData();
  static void Reset();

 private:
  static inline std::optional<AnalyticsMap> data_;
  static inline std::string failure_;
  static inline DataListener dataListener_ = [](const AnalyticsMap&) {};
  static inline FailListener failListener_ = [](const std::string&) {};
};

// The receiver of the package's native callbacks, with a queue that any thread may post to
// and the main thread drains each frame.
class AnalyticsEngineHelper {
 public:
  static constexpr const char* NAME = "AnalyticsEngineHelper";
  static void Create();
  static AnalyticsEngineHelper* Get() { return instance_.get(); }

  void OnAppsflyerConversionDataSucceed(const std::string& json);
  void OnAppsflyerConversionDataFail(const std::string& text);
  static void RunOnMainThread(std::function<void()> action);
  // Once a frame.
  static void Update();

 private:
  static inline std::unique_ptr<AnalyticsEngineHelper> instance_;
  static inline std::mutex queueMutex_;
  static inline std::vector<std::function<void()>> queue_;
};

// The debug validator: checks names and sizes, and logs each event as it is built.
class AnalyticsEventTracer {
 public:
  static void Init(bool exceptionWhenError);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void BeginTransaction(const std::string& name, std::int64_t tid);
  static void AddEventPair(std::int64_t tid, const std::string& key, const std::string& value, bool isText);
  static void Send(std::int64_t tid, std::int32_t flags);
  static void Reset();

  // The rule of a valid name: a letter or "_" first, then letters, digits or "_".
  static bool ValidFirst(char c);
  static bool ValidLater(char c);

 private:
  struct Container {
    std::string name;
    int count = 0;
    std::string text;
  };
  static void Error(const std::string& message);
  static void CheckEventName(const std::string& name);

  static inline std::vector<std::pair<std::int64_t, std::unique_ptr<Container>>> open_;
  static inline std::unique_ptr<Container> cache_;
  static inline std::vector<std::string> userProperties_;
  static inline bool exceptionWhenError_ = false;
};

class LocalHelper {
 public:
  // The two-letter code of a system language number, "EN" for one the platform cannot name.
  static std::string CodeOf(int language);
  static std::string GetLanguage();
};

}  // namespace tessgrid
