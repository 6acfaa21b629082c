/*
 * Converts between Unix timestamps and local date fields, and derives day, week and month numbers
 * from them. Conversions that involve the time zone go through localtime_r and mktime, while day
 * counts are plain arithmetic on the fields by DaysFromCivil and ignore the zone. Every reading of
 * the current time starts at TimestampMs(), which asks the engine's Context, so the counters share
 * that one clock.
 */
#include "core/time/date_extension.h"

#include <fmt/core.h>

#include <cmath>
#include <ctime>

#include "engine/context.h"

namespace tessgrid {
namespace DateExtension {
namespace {

// Rounds towards minus infinity, where C++ division rounds towards zero: FloorDiv(-1, 1000) is -1,
// not 0. Times before 1970 and years before 0 depend on it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr double OLE_EPOCH_TO_UNIX_DAYS = 25569.0;  // 1899-12-30 to 1970-01-01
// The half is there because Julian days begin at noon, while the day count of OleDate begins at
// midnight.
constexpr double OLE_TO_JULIAN = 2415018.5;

}  // namespace

// Years are counted from March, so the leap day falls at the end and January and February belong
// to the year before. Days are then summed from whole 400-year eras of 146097 days, the year
// within the era and the day within the year. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy
// 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = FloorDiv(y, 400);
  // The floored era keeps this within 0 to 399 for negative years too, so the cast to unsigned
  // loses nothing.
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

LocalDateTime ConvertToDateTime(std::int64_t mills) {
  std::time_t secs = static_cast<std::time_t>(FloorDiv(mills, 1000));
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalDateTime l;
  l.year = tm.tm_year + 1900;
  l.month = tm.tm_mon + 1;
  l.day = tm.tm_mday;
  l.hour = tm.tm_hour;
  l.minute = tm.tm_min;
  l.second = tm.tm_sec;
  // Taken against the floored second, so it stays within 0 to 999: -1 ms is second -1 with 999 ms.
  l.millisecond = static_cast<int>(mills - FloorDiv(mills, 1000) * 1000);
  l.dayOfWeek = tm.tm_wday;
  return l;
}

LocalDateTime ConvertToDateTimeSeconds(std::int64_t seconds) {
  return ConvertToDateTime(seconds * 1000);
}

std::int64_t TimestampMs(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // Lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::time_t t = mktime(&tm);
  return static_cast<std::int64_t>(t) * 1000 + local.millisecond;
}

std::int64_t TimestampSecond(const LocalDateTime& local) {
  return TimestampMs(local) / 1000;
}

std::int64_t TimestampMs() {
  return Context::Get().NowMs();
}

std::int64_t TimestampSecond() {
  return TimestampMs() / 1000;
}

LocalDateTime Now() {
  return ConvertToDateTime(TimestampMs());
}

LocalDateTime MakeLocal(int year, int month, int day, int hour, int minute, int second) {
  LocalDateTime l;
  l.year = year;
  l.month = month;
  l.day = day;
  l.hour = hour;
  l.minute = minute;
  l.second = second;
  // The round trip through a timestamp fills in dayOfWeek and normalises the fields: 30 February
  // 2023 becomes 2 March.
  return ConvertToDateTime(TimestampMs(l));
}

// Moves the calendar date rather than adding 86400 seconds a day, so the hour survives a 23- or
// 25-hour day.
LocalDateTime AddDays(const LocalDateTime& local, int days) {
  LocalDateTime l = local;
  l.day += days;  // mktime normalises the date
  int ms = l.millisecond;
  l.millisecond = 0;
  LocalDateTime out = ConvertToDateTime(TimestampMs(l));
  out.millisecond = ms;
  return out;
}

std::int64_t LocalSeconds(const LocalDateTime& l) {
  return DaysFromCivil(l.year, l.month, l.day) * 86400 + l.hour * 3600 + l.minute * 60 + l.second;
}

double OleDate(const LocalDateTime& l) {
  double days = static_cast<double>(DaysFromCivil(l.year, l.month, l.day)) + OLE_EPOCH_TO_UNIX_DAYS;
  double time = (l.hour * 3600.0 + l.minute * 60.0 + l.second + l.millisecond / 1000.0) / 86400.0;
  return days + time;
}

int GetJulianDay(const LocalDateTime& local) {
  // 1970-01-01 12:00 gives 25569.5 + 2415018.5 = 2440588; a minute earlier it is still 2440587.
  return static_cast<int>(std::floor(OleDate(local) + OLE_TO_JULIAN));
}

int GetJulianDay() {
  return GetJulianDay(Now());
}

int GetJulianWeek() {
  // Julian day 0 was a Monday, so this number changes on Mondays at local noon.
  return GetJulianDay() / 7;
}

int GetMonth() {
  LocalDateTime n = Now();
  // Consecutive months differ by one across New Year: December 2024 is 24300 and January 2025 is
  // 24301.
  return n.year * 12 + n.month;
}

int GetYear() {
  return Now().year;
}

std::int64_t LocalDayCount() {
  LocalDateTime n = Now();
  // Changes at local midnight, unlike GetJulianDay, so the two must not be mixed.
  return DaysFromCivil(n.year, n.month, n.day) - DaysFromCivil(1, 1, 1);
}

int CalendarDaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return static_cast<int>(DaysFromCivil(to.year, to.month, to.day) - DaysFromCivil(from.year, from.month, from.day));
}

bool IsSameDay(const LocalDateTime& x, const LocalDateTime& y) {
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

bool IsSameMonth(const LocalDateTime& x, const LocalDateTime& y) {
  return x.year == y.year && x.month == y.month;
}

LocalDateTime SetDayOfWeek(const LocalDateTime& local, int dayOfWeek) {
  if (dayOfWeek < 0 || dayOfWeek > 6) dayOfWeek = 0;
  // Relies on local.dayOfWeek matching the date, which holds for values from ConvertToDateTime but
  // not for fields filled in by hand.
  return AddDays(local, dayOfWeek - local.dayOfWeek);
}

LocalDateTime SetDayOfWeekCN(const LocalDateTime& local, int dayOfWeek) {
  if (dayOfWeek < 0 || dayOfWeek > 6) dayOfWeek = 0;
  int mondayFirst = (local.dayOfWeek + 6) % 7;  // 0 Monday ... 6 Sunday
  int target = (dayOfWeek + 6) % 7;
  // From a Sunday (mondayFirst 6), asking for Monday (target 0) goes back six days, not forward
  // one.
  LocalDateTime d = AddDays(local, target - mondayFirst);
  return MakeLocal(d.year, d.month, d.day);
}

std::string Format(const LocalDateTime& local, std::string_view pattern) {
  struct Field {
    std::string_view token;
    int value, width;
  };
  const Field fields[] = {{"yyyy", local.year, 4}, {"MM", local.month, 2},  {"dd", local.day, 2},
                          {"HH", local.hour, 2},   {"mm", local.minute, 2}, {"ss", local.second, 2}};
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const Field* hit = nullptr;
    for (const Field& f : fields)
      if (pattern.substr(i, f.token.size()) == f.token) {
        hit = &f;
        break;
      }
    if (!hit) {
      out += pattern[i++];
      continue;
    }
    out += fmt::format("{:0{}}", hit->value, hit->width);
    i += hit->token.size();
  }
  return out;
}

}  // namespace DateExtension

namespace TimeUtils {

int GetDaysOfMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // 2000 is a leap year and 1900 is not.
  bool leap = (year % 400 == 0) || (year % 4 == 0 && year % 100 != 0);
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

std::int64_t GetLeftTimeToTimeStampMs(std::int64_t timestampMs) {
  // Negative once the moment has passed.
  return timestampMs - DateExtension::TimestampMs();
}

std::string MillisecondsToString(std::int64_t left) {
  std::int64_t totalSeconds = left / 1000;
  // Part seconds are dropped and hours run past a day: 90061000 gives "25:01:01".
  return fmt::format("{:02}:{:02}:{:02}", left / 3600000, (totalSeconds / 60) % 60, totalSeconds % 60);
}

std::int64_t GetUnixTimeMap() {
  return DateExtension::TimestampSecond();
}

}  // namespace TimeUtils

}  // namespace tessgrid
