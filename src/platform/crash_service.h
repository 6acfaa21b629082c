// The boundary of the crash reporting service: non-fatal reports, custom keys and the user id.
#pragma once
#include <string>

namespace tessgrid {

class CrashService {
 public:
  static void SetCollectionEnabled(bool enabled);
  static void RecordException(const std::string& message, const std::string& stackTrace);
  static void SetCustomKey(const std::string& key, const std::string& value);
  static void SetUserId(const std::string& userId);
};

}  // namespace tessgrid
