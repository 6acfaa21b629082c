// Local dates and times, Unix timestamps, and the day, week, month and year numbers that the
// counters use. Timestamps are true Unix time; local fields follow the TZ rules, daylight
// saving included. The Julian day number changes at local noon.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tessgrid {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1 to 12
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 4;  // 0 Sunday to 6 Saturday

  bool operator==(const LocalDateTime& o) const {
    return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
           second == o.second && millisecond == o.millisecond;
  }
};

namespace DateExtension {

LocalDateTime Now();
std::int64_t TimestampMs();  // now
std::int64_t TimestampSecond();
std::int64_t TimestampMs(const LocalDateTime& local);
std::int64_t TimestampSecond(const LocalDateTime& local);
LocalDateTime ConvertToDateTime(std::int64_t mills);
LocalDateTime ConvertToDateTimeSeconds(std::int64_t seconds);

// A local date and time at `hour`:`minute`:`second` of that date.
LocalDateTime MakeLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
LocalDateTime AddDays(const LocalDateTime& local, int days);

// Days since 1970-01-01 of a civil date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
// Seconds of local wall-clock time counted from 1970-01-01 00:00 local: a clock that jumps
// with daylight saving, the way the local calendar does.
std::int64_t LocalSeconds(const LocalDateTime& local);
// Days counted from 1899-12-30 00:00 local, with the time of day as a fraction.
double OleDate(const LocalDateTime& local);

int GetJulianDay(const LocalDateTime& local);
int GetJulianDay();
int GetJulianWeek();
int GetMonth();  // year * 12 + month
int GetYear();
std::int64_t LocalDayCount();  // whole days from 0001-01-01 to now, local

// Whole calendar days from the date of `from` to the date of `to`, both at local midnight.
int CalendarDaysBetween(const LocalDateTime& from, const LocalDateTime& to);

bool IsSameDay(const LocalDateTime& x, const LocalDateTime& y);
bool IsSameMonth(const LocalDateTime& x, const LocalDateTime& y);

// The date moved within its Sunday-first week to `dayOfWeek` (0 Sunday; other values count as
// Sunday), keeping the time of day.
LocalDateTime SetDayOfWeek(const LocalDateTime& local, int dayOfWeek);
// Midnight of `dayOfWeek` in the Monday-first week holding the date.
LocalDateTime SetDayOfWeekCN(const LocalDateTime& local, int dayOfWeek);

// The date written by a pattern of yyyy, MM, dd, HH, mm and ss ("MM-dd" gives "03-07"); any
// other character stands as it is.
std::string Format(const LocalDateTime& local, std::string_view pattern);

}  // namespace DateExtension

namespace TimeUtils {

int GetDaysOfMonth(int year, int month);
std::int64_t GetLeftTimeToTimeStampMs(std::int64_t timestampMs);
// "HH:MM:SS", hours not limited to 24.
std::string MillisecondsToString(std::int64_t left);
std::int64_t GetUnixTimeMap();

}  // namespace TimeUtils

}  // namespace tessgrid
