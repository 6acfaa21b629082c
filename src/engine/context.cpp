/*
 * Holds the one Context, made on first use, and reads Unix time from the injected clock or, if
 * none is set, the system's.
 */
#include "engine/context.h"

#include <chrono>

namespace tessgrid {

Context& Context::Get() {
  static Context context;
  return context;
}

std::int64_t Context::NowMs() const {
  if (wallClockMs) return wallClockMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace tessgrid
