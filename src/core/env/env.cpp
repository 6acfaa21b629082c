/*
 * Reads and writes player facts through PrefsTool, with a default for a missing value. Init has to
 * run before IsNewUser and DaysSinceLastLaunch mean anything, since it takes the old flag and
 * launch time and then overwrites them. The play-day count and user id are also held in static
 * members, so after the first read they no longer come from the store.
 */
#include "core/env/env.h"

#include <climits>
#include <random>

#include <fmt/core.h>

#include "core/time/date_extension.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "engine/context.h"

namespace tessgrid {
namespace {
constexpr std::string_view KEY_TOP_SCORE = "LeaderBoard_top-score";
constexpr std::string_view KEY_RATE_US = "rate_us_request_count";
constexpr std::string_view KEY_DC_GAME_ID = "dc_analytics_game_id";

std::string FlagKey(std::string_view key) {
  return fmt::format("{}_{}", Const::ENV_FLAG_PREFIX, key);
}

// Sets the four version bits to 4 and the top two bits of the other half to binary 10. A hi of
// 0x123456789abcdef0 prints as 12345678-9abc-4ef0, and the fourth group begins with 8, 9, a or b.
std::string NewGuid() {
  auto& rng = Context::Get().random;
  std::uint64_t hi = rng(), lo = rng();
  hi = (hi & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
  lo = (lo & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // variant 1
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xffff, hi & 0xffff, lo >> 48,
                     lo & 0xffffffffffffULL);
}
}  // namespace

void Env::Init() {
  // Read before the next line sets the flag; the other way round nobody would be new.
  isNewUser_ = PrefsTool::GetKey(PreferenceKeys::NEW_USER_FLAG, 0) == 0;
  PrefsTool::SetKey(PreferenceKeys::NEW_USER_FLAG, 1);
  // Only a missing version is filled in: a new install gets the current one, a player already
  // flagged gets the early marker.
  if (FirstLaunchVersion() == Const::LAUNCH_VERSION_NOT_SET)
    SetFirstLaunchVersion(isNewUser_ ? Const::APP_VERSION : Const::LAUNCH_VERSION_EARLY_1_04);
  if (FirstLaunchDateInSecond() == Const::LAUNCH_DATE_NOT_SET)
    SetFirstLaunchDateInSecond(static_cast<int>(DateExtension::TimestampSecond()));
  UpdatePlayDayCount();
  // The previous launch is kept in memory before this one replaces it, and stays -1 on a first
  // run.
  lastLaunchDateInSecond_ = PrefsTool::GetKey(Const::SP_KEY_LAST_LAUNCH_DATE, -1);
  PrefsTool::SetKey(Const::SP_KEY_LAST_LAUNCH_DATE, static_cast<int>(DateExtension::TimestampSecond()));
  // Written now, with the first-launch facts, so a first run that is killed early is still
  // known as a new install the next time.
  PrefsTool::Save();
}

void Env::UpdatePlayDayCount() {
  int today = DateExtension::GetJulianDay();
  // With no stored day, last equals today, so a first run adds nothing and the count keeps its
  // default of 1.
  int last = PrefsTool::GetKey(Const::SP_KEY_LAST_LOGIN, today);
  int continuous = PrefsTool::GetKey(Const::SP_KEY_CONTINUOUS, 0);
  if (today != last) SetPlayDayCount(PlayDayCount() + 1);
  PrefsTool::SetKey(Const::SP_KEY_LAST_LOGIN, today);
  // From day 100 to 101 the streak goes from 0 to 1; opening again on 101 leaves it, and coming
  // back on 104 sets it to 0.
  int gap = today - last;
  if (gap == 1)
    continuous += 1;
  else if (gap >= 2)
    continuous = 0;
  PrefsTool::SetKey(Const::SP_KEY_CONTINUOUS, continuous);
}

std::string Env::FirstLaunchVersion() {
  return PrefsTool::GetKey(Const::SP_KEY_FIRST_LAUNCH_VERSION, Const::LAUNCH_VERSION_NOT_SET);
}
void Env::SetFirstLaunchVersion(std::string_view version) {
  PrefsTool::SetKey(Const::SP_KEY_FIRST_LAUNCH_VERSION, version);
}
int Env::FirstLaunchDateInSecond() {
  return PrefsTool::GetKey(Const::SP_KEY_FIRST_LAUNCH_DATE, Const::LAUNCH_DATE_NOT_SET);
}
void Env::SetFirstLaunchDateInSecond(int seconds) {
  PrefsTool::SetKey(Const::SP_KEY_FIRST_LAUNCH_DATE, seconds);
}

int Env::PlayDayCount() {
  if (playDayCount_ == INT32_MAX) playDayCount_ = PrefsTool::GetKey(Const::SP_KEY_PLAY_DAYS, 1);
  return playDayCount_;
}
void Env::SetPlayDayCount(int count) {
  playDayCount_ = count;
  PrefsTool::SetKey(Const::SP_KEY_PLAY_DAYS, count);
}
int Env::ContinuousDays() {
  return PrefsTool::GetKey(Const::SP_KEY_CONTINUOUS, 0);
}

const std::string& Env::UserId() {
  if (!userId_.empty()) return userId_;
  userId_ = PrefsTool::GetKey(Const::SP_KEY_USER_ID, "");
  if (userId_.empty()) {
    userId_ = NewGuid();
    PrefsTool::SetKey(Const::SP_KEY_USER_ID, userId_);
  }
  return userId_;
}

int Env::GetLivingDays() {
  return DateExtension::CalendarDaysBetween(DateExtension::ConvertToDateTimeSeconds(FirstLaunchDateInSecond()),
                                            DateExtension::Now());
}

int Env::DaysSinceLastLaunch() {
  if (lastLaunchDateInSecond_ < 0) return -1;
  return DateExtension::CalendarDaysBetween(DateExtension::ConvertToDateTimeSeconds(lastLaunchDateInSecond_),
                                            DateExtension::Now());
}

std::int64_t Env::SecondsSinceFirstLaunch() {
  return DateExtension::TimestampSecond() - FirstLaunchDateInSecond();
}
std::int64_t Env::HoursSinceFirstLaunch() {
  // Whole hours, rounded down: 7199 seconds give 1.
  return SecondsSinceFirstLaunch() / 3600;
}

// No numbers are compared: any recorded version except the two markers counts as later.
bool Env::VersionIsLater1_03() {
  std::string v = FirstLaunchVersion();
  return v != Const::LAUNCH_VERSION_NOT_SET && v != Const::LAUNCH_VERSION_EARLY_1_04;
}

// A key never marked reads as false, and nothing here removes a mark.
bool Env::Flag(std::string_view key) {
  return PrefsTool::GetKey(FlagKey(key), Const::ENV_FLAG_VALUE_NOT_MARK) == Const::ENV_FLAG_VALUE_MARKED;
}
void Env::Mark(std::string_view key) {
  PrefsTool::SetKey(FlagKey(key), Const::ENV_FLAG_VALUE_MARKED);
}

std::string Env::TopScore() {
  return PrefsTool::GetKey(KEY_TOP_SCORE, " - ");
}
void Env::SetTopScore(std::string_view score) {
  PrefsTool::SetKey(KEY_TOP_SCORE, score);
}
int Env::RateUsRequestCount() {
  return PrefsTool::GetKey(KEY_RATE_US, 0);
}
void Env::SetRateUsRequestCount(int count) {
  PrefsTool::SetKey(KEY_RATE_US, count);
}
std::string Env::DcGameId() {
  return PrefsTool::GetKey(KEY_DC_GAME_ID, "");
}
void Env::SetDcGameId(std::string_view id) {
  PrefsTool::SetKey(KEY_DC_GAME_ID, id);
}
std::string Env::IsFirstInspireInitEnd() {
  return PrefsTool::GetKey(Const::FirstInspireInitEnd, "");
}
void Env::SetIsFirstInspireInitEnd(std::string_view value) {
  PrefsTool::SetKey(Const::FirstInspireInitEnd, value);
}

// The stored preferences stay, so the next reads of the play-day count and user id go back to
// them.
void Env::ResetForTests() {
  isNewUser_ = true;
  lastLaunchDateInSecond_ = -1;
  playDayCount_ = INT32_MAX;
  userId_.clear();
}

}  // namespace tessgrid
