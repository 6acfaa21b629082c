// Analytics sessions: one starts at launch, and another when the app comes back more than
// thirty minutes after it went away. The reference time is taken at launch, when the app goes
// to the background and when a session starts.
#pragma once
#include <cstdint>
#include <string>

namespace tessgrid {

class AnalyticsSes {
 public:
  static constexpr const char* SesNotSet = "NotSet";
  static constexpr std::int64_t SesMinMinutes = 30;

  static void InitSesId();
  static void CheckSendSesStart(bool isLaunch);
  static void OnBackground();
  static const std::string& GetSesId() { return sesId_; }
  static void GenerateSesId();
  static void SendSesStart(bool isLaunch);
  static void Reset();

 private:
  static inline std::string sesId_ = SesNotSet;
  // The reference time, Unix milliseconds (UTC).
  static inline std::int64_t pauseTimeMs_ = 0;
};

// A random id in the 8-4-4-4-12 form, lower-case hexadecimal.
std::string NewGuid();

}  // namespace tessgrid
