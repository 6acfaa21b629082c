/*
 * Plays through launches of the app on a clock the tests set, and checks what Env remembers
 * between them. Launch clears what Env holds in memory and initialises it again, so only the
 * preferences carry facts from one launch to the next. Several day counts live side by side and
 * turn over at different moments, some at noon and some at midnight. The last test compares
 * version numbers and needs no launch.
 */
#include "core/env/env.h"

#include "core/env/version_tools.h"
#include "core/util/prefs_tool.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

class EnvTest : public testing::CoreTest {
 protected:
  void Launch() {
    Env::ResetForTests();
    Env::Init();
  }
};

TEST_F(EnvTest, FirstLaunchRecordsTheInstallAndSavesAtOnce) {
  Launch();
  EXPECT_TRUE(Env::IsNewUser());
  EXPECT_EQ(Env::FirstLaunchVersion(), "1.9.5");
  EXPECT_EQ(Env::PlayDayCount(), 1);
  EXPECT_EQ(Env::ContinuousDays(), 0);
  EXPECT_EQ(Env::LastLaunchDateInSecond(), -1);
  EXPECT_EQ(Env::DaysSinceLastLaunch(), -1);
  EXPECT_EQ(Env::GetLivingDays(), 0);

  // A run killed right after start-up still left the first-launch facts on disk.
  Preferences reopened;
  // A separate Preferences object reads the file itself, so the check sees what is on disk and not
  // what the running game holds in memory.
  reopened.Open(dir_ / "preferences.json");
  EXPECT_EQ(reopened.GetString("first-launch-version"), "1.9.5");
  EXPECT_EQ(reopened.GetInt(" new-user-flag"), 1);

  Context::Get().prefs.Open(dir_ / "preferences.json");
  Launch();
  EXPECT_FALSE(Env::IsNewUser());
  EXPECT_EQ(Env::FirstLaunchVersion(), "1.9.5");
}

TEST_F(EnvTest, AnInstallFromBeforeTheRecordIsTakenForTheEarlyVersion) {
  // The leading space is part of the key. With this flag present but no version recorded, the
  // version falls back to 1.0.3, which does not count as later than itself.
  PrefsTool::SetKey(" new-user-flag", 1);
  Launch();
  EXPECT_FALSE(Env::IsNewUser());
  EXPECT_EQ(Env::FirstLaunchVersion(), "1.0.3");
  EXPECT_FALSE(Env::VersionIsLater1_03());
}

// A local time in January 2024 and the counts expected after launching then. The steps share one
// set of preferences, so each builds on those before it and their order matters.
struct DayStep {
  int day, hour, minute;
  int playDays, continuous;
};

TEST_F(EnvTest, PlayDaysFollowJulianDaysFromNoonToNoon) {
  const DayStep steps[] = {
      {10, 9, 0, 1, 0},    // first launch
      {10, 11, 59, 1, 0},  // same Julian day
      {10, 12, 1, 2, 1},   // after noon: the next day
      {11, 13, 0, 3, 2},   // the day after
      {14, 13, 0, 4, 0},   // a gap of three days resets the streak
      {13, 13, 0, 5, 0},   // the clock set back: a new day, the streak unchanged
  };
  for (const DayStep& s : steps) {
    SetLocal(2024, 1, s.day, s.hour, s.minute);
    Launch();
    EXPECT_EQ(Env::PlayDayCount(), s.playDays) << s.day << " " << s.hour;
    EXPECT_EQ(Env::ContinuousDays(), s.continuous) << s.day << " " << s.hour;
  }
}

TEST_F(EnvTest, LivingDaysCountCalendarDays) {
  SetLocal(2024, 1, 1, 23, 0);
  Launch();
  // Seven midnights have passed, so seven living days, while the count since the first launch
  // includes the first day and gives 8. The hours are whole ones elapsed: 6 * 24 + 1 = 145, with
  // the odd minute dropped.
  SetLocal(2024, 1, 8, 0, 1);
  EXPECT_EQ(Env::GetLivingDays(), 7);
  EXPECT_EQ(Env::DaysSinceFirstLaunch(), 8);
  Launch();
  EXPECT_EQ(Env::DaysSinceLastLaunch(), 7);
  EXPECT_EQ(Env::HoursSinceFirstLaunch(), 145);
}

TEST_F(EnvTest, FlagsUserIdAndAccessors) {
  Launch();
  EXPECT_FALSE(Env::Flag("tutorial_first_rotate"));
  Env::Mark("tutorial_first_rotate");
  EXPECT_TRUE(Env::Flag("tutorial_first_rotate"));
  EXPECT_EQ(PrefsTool::GetKey("env_tutorial_first_rotate", 0), 1);

  std::string id = Env::UserId();
  // The length of 36 and the '4' at index 14 are the form of a random (version 4) UUID. It is
  // stored, so it survives the reset below.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id[14], '4');
  Env::ResetForTests();
  EXPECT_EQ(Env::UserId(), id);
  EXPECT_EQ(Env::TopScore(), " - ");
}

TEST(VersionTools, ComparesNumbersNotText) {
  using VersionTools::IsSameOrLater;
  // As text "1.10" would sort before "1.9"; as numbers 10 is above 9. Missing parts count as 0, so
  // 1.3 equals 1.3.0.
  EXPECT_TRUE(IsSameOrLater("1.10.0", "1.9.5"));
  EXPECT_TRUE(IsSameOrLater("1.3", "1.3.0"));
  EXPECT_TRUE(IsSameOrLater("1.3.0", "1.3"));
  EXPECT_FALSE(IsSameOrLater("[not-set]", "0.9.0"));
  EXPECT_FALSE(IsSameOrLater("1.2.9", "1.3.0"));
  // A part that is not a number is read as 0, and the parts after it still count.
  VersionTools::GameVersion v("2.x.7");
  EXPECT_EQ(v, VersionTools::GameVersion(2, 0, 7));
}

}  // namespace
}  // namespace tessgrid
