// Error log lines become non-fatal crash reports, with the player's ids as custom keys. Until
// the cloud platform says it can be used, up to 65 lines and the ids wait; then they are
// handed over, newest first. When it cannot be used, the reporter stops listening.
#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace tessgrid {

enum class CrashPropertyType { NONE = 0, WEXU = 1, AB_TEST_TAG = 2, UUID = 3 };

class CrashReporter {
 public:
  static constexpr const char* DEFAULT_PROPERTY = "unknown";
  static constexpr std::size_t MAX_WAITING = 65;

  static void Init();
  static void OnReceiveLogMessage(const std::string& message, const std::string& stackTrace, bool isError);
  static void CheckDependencies(bool ok);
  static void SetCrashProperties(CrashPropertyType type, const std::string& value);
  static void SetUserId(const std::string& userId);
  static bool IsErrorIgnored(const std::string& message);
  // The trace without its leading logging-call line.
  static std::string TraceProcessor(const std::string& stackTrace);
  static std::size_t Waiting();
  static void Reset();

 private:
  struct CustomException {
    std::string _message, _stackTrace;
  };
  static void AppendProperties();
  static void Unsubscribe();

  static inline std::mutex _lock;
  static inline std::vector<CustomException> _customExceptions;
  static inline bool _dependenciesCompleted = false;
  static inline std::string _wexu, _uuid, _abtestTag, _userId;
  static inline int _listener = 0;
};

}  // namespace tessgrid
