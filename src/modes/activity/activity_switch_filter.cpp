/*
 * Decides whether a schedule entry counts for this launch, by comparing its dates, version bounds
 * and test group with what holds on the device. Times are milliseconds of local wall-clock time:
 * LocalNowMs shifts the UTC clock by the zone's offset, and ParseTime brings dates to the same
 * scale, so GetTimeTag can compare plain numbers.
 */
#include "modes/activity/activity_switch_filter.h"

#include <charconv>
#include <ctime>
#include <stdexcept>

#include "engine/context.h"
#include "experiments/game_ab_test.h"
#include "modes/activity/activity_helper.h"
#include "platform/service_settings.h"

namespace tessgrid {

namespace {

// Seconds east of UTC of the device's zone at a Unix time.
std::int64_t LocalOffsetSeconds(std::time_t at) {
  // The offset depends on the moment, since daylight saving changes it, so it is worked out for
  // each time given.
  std::tm tm{};
  localtime_r(&at, &tm);
  return tm.tm_gmtoff;
}

// The field has to be read to its end: "7:" with a length of 2 stops after one character and
// fails.
bool ReadInt(std::string_view text, std::size_t pos, std::size_t len, int& out) {
  if (pos + len > text.size()) return false;
  const char* b = text.data() + pos;
  auto r = std::from_chars(b, b + len, out);
  return r.ec == std::errc() && r.ptr == b + len;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

ActivitySwitchFilter::ActivitySwitchFilter(bool)
    : _curTimeStampMs(LocalNowMs()), _curVersion(ParseVersion(ServiceSettings::Get().appVersion)) {}

std::int64_t ActivitySwitchFilter::LocalNowMs() {
  std::int64_t utc = Context::Get().NowMs();
  // In a zone two hours east, 1000000 ms of UTC gives 1000000 + 7200 * 1000 = 8200000.
  return utc + LocalOffsetSeconds(static_cast<std::time_t>(utc / 1000)) * 1000;
}

ActivitySwitchFilter::Version ActivitySwitchFilter::ParseVersion(std::string_view text) {
  Version v{};
  text = Trim(text);
  if (text.empty() || text == "[not-set]") return v;
  for (int part = 0; part < 3 && !text.empty(); ++part) {
    std::size_t dot = text.find('.');
    std::string_view piece = text.substr(0, dot);
    int n = 0;
    auto r = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    // "2.x" gives 2, 0, 0, and a fourth part is not looked at.
    v[part] = (r.ec == std::errc() && r.ptr == piece.data() + piece.size()) ? n : 0;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return v;
}

bool ActivitySwitchFilter::IsVersionValid(std::string_view min, std::string_view max) const {
  // Parts compare as numbers from the left, so 1.10.0 meets a minimum of 1.9. Both bounds are
  // included, but a maximum of 2.1 means 2.1.0 and shuts out 2.1.3.
  if (!Trim(min).empty() && _curVersion < ParseVersion(min)) return false;
  if (!Trim(max).empty() && _curVersion > ParseVersion(max)) return false;
  return true;
}

bool ActivitySwitchFilter::IsABTestParamValid(std::string_view abTest) const {
  abTest = Trim(abTest);
  if (abTest.empty()) return true;
  std::size_t bar = abTest.find('|');
  if (bar == std::string_view::npos) throw std::invalid_argument("abtest without \"|\": " + std::string(abTest));
  // "group|1|x" asks for the value "1" of "group"; text after a second bar is dropped.
  std::string_view value = abTest.substr(bar + 1);
  value = value.substr(0, value.find('|'));
  return GameABTest::HasPreferenceWithValue(std::string(abTest.substr(0, bar)), std::string(value));
}

std::optional<std::int64_t> ActivitySwitchFilter::ParseTime(std::string_view text) {
  text = Trim(text);
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (!ReadInt(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !ReadInt(text, 5, 2, mo) || text[7] != '-' ||
      !ReadInt(text, 8, 2, d))
    return std::nullopt;
  std::size_t pos = 10;
  if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
    if (!ReadInt(text, pos + 1, 2, h) || pos + 3 >= text.size() || text[pos + 3] != ':' ||
        !ReadInt(text, pos + 4, 2, mi))
      return std::nullopt;
    pos += 6;
    if (pos < text.size() && text[pos] == ':') {
      if (!ReadInt(text, pos + 1, 2, s)) return std::nullopt;
      pos += 3;
      if (pos < text.size() && text[pos] == '.')
        while (++pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        }
    }
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // timegm reads the fields as UTC, so the device's zone does not enter; without a zone in the
  // text this is already the activity clock, in seconds.
  std::int64_t wall = static_cast<std::int64_t>(timegm(&tm));
  std::string_view zone = text.substr(pos);
  if (zone.empty()) return wall * 1000;
  std::int64_t offset = 0;
  if (zone != "Z") {
    int zh = 0, zm = 0;
    if ((zone[0] != '+' && zone[0] != '-') || !ReadInt(zone, 1, 2, zh)) return std::nullopt;
    // Minutes may follow with or without a colon, or be left out: "+05:30", "+0530" and "+05" are
    // all read.
    std::size_t mpos = zone.size() > 3 && zone[3] == ':' ? 4 : 3;
    if (zone.size() > 3 && !ReadInt(zone, mpos, 2, zm)) return std::nullopt;
    offset = (zh * 3600 + zm * 60) * (zone[0] == '-' ? -1 : 1);
  }
  // 12:00+05:30 has an offset of 19800 seconds and is 06:30 UTC; on a device two hours east it
  // becomes 08:30.
  std::int64_t utc = wall - offset;
  return (utc + LocalOffsetSeconds(static_cast<std::time_t>(utc))) * 1000;
}

ETimeTag ActivitySwitchFilter::GetTimeTag(std::string_view start, std::string_view end) const {
  std::optional<std::int64_t> s = ParseTime(start), e = ParseTime(end);
  if (!s || !e) throw std::invalid_argument("unreadable date: " + std::string(s ? end : start));
  return GetTimeTag(*s, *e);
}

ETimeTag ActivitySwitchFilter::GetTimeTag(std::int64_t startMs, std::int64_t endMs) const {
  // The start belongs to the running time and the end does not. With a start at 1000000000,
  // LaunchIn7Day begins at 1000000000 - 604800000 = 395200000.
  if (_curTimeStampMs < startMs - SevenDay) return ETimeTag::StandBy;
  if (_curTimeStampMs < startMs) return ETimeTag::LaunchIn7Day;
  if (_curTimeStampMs < endMs) return ETimeTag::Running;
  return ETimeTag::Expired;
}

void ActivitySwitchFilter::SetActivityDebugDate(std::string_view text) {
  int parts = 1;
  for (char c : text) parts += c == '-';
  if (parts != 3) throw std::invalid_argument("the date format is wrong: " + std::string(text));
  Context::Get().prefs.SetString(ActivityDateKey, std::string(text));
  ActivityHelper::Error("debug date " + std::string(text));
}

void ActivitySwitchFilter::ApplyActivityDebugDate(ActivitySwitchFilter& filter) {
  std::string stored = Context::Get().prefs.GetString(ActivityDateKey, "");
  if (stored.empty()) return;
  // A stored text that does not read as a date leaves the clock alone; this can happen, as
  // SetActivityDebugDate only counts dashes.
  if (std::optional<std::int64_t> ms = ParseTime(stored)) filter._curTimeStampMs = *ms;
}

}  // namespace tessgrid
