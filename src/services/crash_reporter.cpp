/*
 * Takes error lines from the log, drops the ignored ones, trims the trace and either records them
 * at once or holds them until CheckDependencies gives its answer. The held reports, the held ids
 * and the ready flag are shared state under one non-recursive mutex. Private helpers expect the
 * caller to hold it already. Code under the lock must not log an error on the same thread, since a
 * listener called directly would try to take the lock again.
 */
#include "services/crash_reporter.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/log.h"
#include "platform/crash_service.h"
#include "platform/stack_trace.h"

namespace tessgrid {

namespace {
// Error lines that are never reported: the experiment client's and the analytics half's own.
constexpr const char* IGNORED_PREFIXES[] = {"Remote Config", "ABTestData Parse Error",
                                            "NullReferenceException: Object reference not set to an instance of an "
                                            "object ControlInfo"};
// Frames of the logging machinery above the caller of log::Error.
constexpr int LOGGING_FRAMES = 5;

// An empty prefix matches any text, so an empty entry in the list would silence all reports. The
// casts are needed because tolower is undefined for negative char values, which UTF-8 bytes can
// be.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}
}  // namespace

void CrashReporter::Init() {
  std::lock_guard lock(_lock);
  // Zero means not subscribed, so a second Init adds no second listener and no line is reported
  // twice.
  if (_listener) return;
  _listener = log::AddListener([](log::Level level, std::string_view text) {
    if (level != log::Level::Error) return;
    OnReceiveLogMessage(std::string(text), CaptureStackTrace(LOGGING_FRAMES), true);
  });
}

// Takes no lock: CheckDependencies and Reset already hold it. Zeroing the id lets a later Init
// subscribe again.
void CrashReporter::Unsubscribe() {
  if (_listener) log::RemoveListener(_listener);
  _listener = 0;
}

bool CrashReporter::IsErrorIgnored(const std::string& message) {
  if (message.empty()) return false;
  return std::any_of(std::begin(IGNORED_PREFIXES), std::end(IGNORED_PREFIXES),
                     [&](const char* p) { return StartsWithNoCase(message, p); });
}

std::string CrashReporter::TraceProcessor(const std::string& stackTrace) {
  // Built once, as compiling a regex is costly. It removes one leading line such as
  // "tessgrid.Log:Error(text)". A trace made of that line alone becomes empty, and its report is
  // then dropped.
  static const std::regex LOG_CALL(R"(^tessgrid\.\w+:\w+\([^)]*\)\n)");
  return std::regex_replace(stackTrace, LOG_CALL, "", std::regex_constants::format_first_only);
}

void CrashReporter::OnReceiveLogMessage(const std::string& message, const std::string& stackTrace, bool isError) {
  if (!isError) return;
  try {
    std::lock_guard lock(_lock);
    if (IsErrorIgnored(message)) return;
    std::string trace = TraceProcessor(stackTrace);
    if (trace.empty()) return;
    if (_dependenciesCompleted) {
      CrashService::RecordException(message, trace);
      return;
    }
    // When the list is full, new reports are dropped and the earliest stay: the 66th is lost.
    if (_customExceptions.size() < MAX_WAITING) _customExceptions.push_back({message, trace});
  } catch (...) {
    // Logging never fails because of the reporter.
  }
}

void CrashReporter::CheckDependencies(bool ok) {
  std::lock_guard lock(_lock);
  _dependenciesCompleted = ok;
  if (!ok) {
    Unsubscribe();
    _customExceptions.clear();
    return;
  }
  CrashService::SetCollectionEnabled(true);
  while (!_customExceptions.empty()) {
    // Moved out before the pop, which destroys the element.
    CustomException e = std::move(_customExceptions.back());
    _customExceptions.pop_back();
    CrashService::RecordException(e._message, e._stackTrace);
  }
  AppendProperties();
}

// The caller holds the lock. Values are cleared once sent, so a repeated call does not send them
// again.
void CrashReporter::AppendProperties() {
  if (!_dependenciesCompleted) return;
  std::pair<const char*, std::string*> held[] = {{"WEXU", &_wexu}, {"UUID", &_uuid}, {"AB_TEST_TAG", &_abtestTag}};
  for (auto& [key, value] : held)
    if (!value->empty()) {
      CrashService::SetCustomKey(key, *value);
      value->clear();
    }
  if (!_userId.empty()) {
    CrashService::SetUserId(_userId);
    _userId.clear();
  }
}

void CrashReporter::SetCrashProperties(CrashPropertyType type, const std::string& value) {
  if (type == CrashPropertyType::NONE) return;
  // Empty input becomes "unknown", which leaves an empty held field free to mean that nothing is
  // waiting.
  std::string v = value.empty() ? DEFAULT_PROPERTY : value;
  const char* key = type == CrashPropertyType::WEXU ? "WEXU" : type == CrashPropertyType::UUID ? "UUID" : "AB_TEST_TAG";
  std::lock_guard lock(_lock);
  if (_dependenciesCompleted) {
    CrashService::SetCustomKey(key, v);
    return;
  }
  (type == CrashPropertyType::WEXU ? _wexu : type == CrashPropertyType::UUID ? _uuid : _abtestTag) = v;
}

void CrashReporter::SetUserId(const std::string& userId) {
  // Unlike the properties above, an empty user id is ignored and an earlier one stays.
  if (userId.empty()) return;
  std::lock_guard lock(_lock);
  if (_dependenciesCompleted)
    CrashService::SetUserId(userId);
  else
    _userId = userId;
}

std::size_t CrashReporter::Waiting() {
  std::lock_guard lock(_lock);
  return _customExceptions.size();
}

void CrashReporter::Reset() {
  std::lock_guard lock(_lock);
  Unsubscribe();
  _customExceptions.clear();
  _dependenciesCompleted = false;
  _wexu.clear();
  _uuid.clear();
  _abtestTag.clear();
  _userId.clear();
}

}  // namespace tessgrid
