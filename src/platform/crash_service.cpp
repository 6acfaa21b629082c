/*
 * Forwards crash reports, keys and the user id to the native crash reporting class, keeping no
 * state and reading no answer back. Methods are named by plain strings, so the compiler cannot
 * notice a name that the native class does not have.
 */
#include "platform/crash_service.h"

#include "platform/native_bridge.h"
#include "platform/native_classes.h"

namespace tessgrid {

using native::Bridge;

void CrashService::SetCollectionEnabled(bool enabled) {
  Bridge::Get().CallWith(native::CRASH_REPORTING, "setCollectionEnabled", enabled);
}
void CrashService::RecordException(const std::string& message, const std::string& stackTrace) {
  Bridge::Get().CallWith(native::CRASH_REPORTING, "recordException", message, stackTrace);
}
void CrashService::SetCustomKey(const std::string& key, const std::string& value) {
  Bridge::Get().CallWith(native::CRASH_REPORTING, "setCustomKey", key, value);
}
void CrashService::SetUserId(const std::string& userId) {
  Bridge::Get().CallWith(native::CRASH_REPORTING, "setUserId", userId);
}

}  // namespace tessgrid
