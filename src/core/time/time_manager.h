// The game's clock watcher: raises "hour_changed" at every full local hour and "day_changed"
// at every local noon, when the play-day counters also move on. It reads the clock about once
// a second of game time, and raises each event once after a long pause.
#pragma once
#include <cstdint>
#include <memory>

namespace tessgrid {

class TimeManager {
 public:
  static TimeManager& Create();
  static TimeManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  void Update(double frameSeconds);

  void PredicateDayEnd() { _nextDay += 86400; }
  void PredicateHourEnd() { _nextHour += 3600; }
  std::int64_t NextHour() const { return _nextHour; }
  std::int64_t NextDay() const { return _nextDay; }

 private:
  TimeManager();
  static inline std::unique_ptr<TimeManager> instance_;
  std::int64_t _nextHour = 0;  // local wall-clock seconds
  std::int64_t _nextDay = 0;
  double _checkDur = 1;
};

}  // namespace tessgrid
