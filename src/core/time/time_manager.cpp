/*
 * Keeps the next hour and next noon as local wall-clock seconds and compares them with the clock
 * in Update. Both limits move on before any event goes out, so handlers already see the new
 * NextHour and NextDay.
 */
#include "core/time/time_manager.h"

#include "core/env/env.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/time/date_extension.h"

namespace tessgrid {
namespace {
constexpr std::int64_t HOUR = 3600;
constexpr std::int64_t DAY = 86400;
constexpr std::int64_t NOON = 12 * HOUR;
}  // namespace

TimeManager& TimeManager::Create() {
  instance_.reset(new TimeManager());
  return *instance_;
}

TimeManager::TimeManager() {
  LocalDateTime now = DateExtension::Now();
  std::int64_t t = DateExtension::LocalSeconds(now);
  std::int64_t midnight = t - (now.hour * HOUR + now.minute * 60 + now.second);
  // Today's noon while it is still morning, otherwise tomorrow's.
  _nextDay = now.hour < 12 ? midnight + NOON : midnight + DAY + NOON;
  // At 10:20:30 this adds 2400 - 30 seconds, giving 11:00:00.
  _nextHour = t + (60 - now.minute) * 60 - now.second;
}

void TimeManager::Update(double frameSeconds) {
  _checkDur -= frameSeconds;
  if (_checkDur > 0) return;
  _checkDur = 1;
  std::int64_t t = DateExtension::LocalSeconds(DateExtension::Now());
  bool hourChange = false, dayChange = false;
  if (t >= _nextHour) {
    // Skips missed hours in one step: with 11:00 due and 13:20 on the clock, the next is 14:00.
    _nextHour = t - ((t - _nextHour) % HOUR) + HOUR;
    hourChange = true;
  }
  if (t >= _nextDay) {
    _nextDay = t - ((t - _nextDay) % DAY) + DAY;
    dayChange = true;
  }
  if (hourChange) EventBus::Call(GameEventDef::HourChanged);
  if (dayChange) {
    Env::UpdatePlayDayCount();
    EventBus::Call(GameEventDef::DayChanged);
  }
}

}  // namespace tessgrid
