/*
 * Checks date arithmetic, the hour and day change events, and two queues that are driven by
 * updates, all against a clock the tests set. Two kinds of time are moved separately: AdvanceWall
 * shifts the date, while Frames and the direct Update calls drive the running game. In the event
 * test TimeManager::Update notices a change and EventBus::Update then delivers it, so both must
 * run before the counts are read.
 */
#include <fmt/core.h>

#include "core/env/env.h"
#include "core/events/game_event_def.h"
#include "core/time/date_extension.h"
#include "core/time/scheduler.h"
#include "core/time/time_manager.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

using ClockTest = testing::CoreTest;

TEST_F(ClockTest, JulianDayTurnsAtLocalNoon) {
  using namespace DateExtension;
  int before = GetJulianDay(MakeLocal(2024, 1, 1, 11, 59));
  // From 12:01 on the 1st to 11:59 on the 2nd is one Julian day, although midnight lies in
  // between.
  EXPECT_EQ(GetJulianDay(MakeLocal(2024, 1, 1, 12, 1)), before + 1);
  EXPECT_EQ(GetJulianDay(MakeLocal(2024, 1, 2, 11, 59)), before + 1);
  EXPECT_EQ(GetJulianDay(MakeLocal(2000, 1, 1, 12, 0)), 2451545);  // the astronomers' J2000 day
}

TEST_F(ClockTest, TimestampsAreUnixTimeAcrossDaylightSaving) {
  using namespace DateExtension;
  // Berlin: 2024-07-01 12:00 is 10:00 UTC in summer, 2024-01-01 12:00 is 11:00 UTC in winter.
  EXPECT_EQ(TimestampSecond(MakeLocal(2024, 7, 1, 12, 0)), 1719828000);
  EXPECT_EQ(TimestampSecond(MakeLocal(2024, 1, 1, 12, 0)), 1704106800);
  // The way back has to apply the summer offset again: 10:00 UTC becomes hour 12.
  LocalDateTime back = ConvertToDateTimeSeconds(1719828000);
  EXPECT_EQ(back.hour, 12);
  EXPECT_EQ(back.month, 7);
  EXPECT_EQ(back.dayOfWeek, 1);  // a Monday
}

TEST_F(ClockTest, CalendarHelpers) {
  using namespace DateExtension;
  // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by 400 and has one.
  EXPECT_EQ(TimeUtils::GetDaysOfMonth(1900, 2), 28);
  EXPECT_EQ(TimeUtils::GetDaysOfMonth(2000, 2), 29);
  EXPECT_EQ(TimeUtils::GetDaysOfMonth(2023, 4), 30);
  // Hours run on past 24 instead of turning into days: 90061 seconds are 25 hours, one minute and
  // one second.
  EXPECT_EQ(TimeUtils::MillisecondsToString(((24 + 1) * 3600 + 60 + 1) * 1000LL), "25:01:01");
  // Wednesday 2024-01-10.
  LocalDateTime wed = MakeLocal(2024, 1, 10, 15, 30);
  // Sunday is day 0 and opens the week here, so Wednesday goes back three days, from 10 to 7, and
  // keeps its time of day.
  LocalDateTime sun = SetDayOfWeek(wed, 0);
  EXPECT_EQ(sun.day, 7);
  EXPECT_EQ(sun.hour, 15);
  // The CN variant starts its week on Monday and also resets the time to midnight.
  LocalDateTime monday = SetDayOfWeekCN(wed, 1);
  EXPECT_EQ(monday.day, 8);
  EXPECT_EQ(monday.hour, 0);
  EXPECT_EQ(SetDayOfWeekCN(MakeLocal(2024, 1, 14, 9), 1).day, 8);  // six days back from a Sunday
  // Counts midnights crossed, not elapsed hours: two minutes apart still gives 1.
  EXPECT_EQ(CalendarDaysBetween(MakeLocal(2024, 1, 1, 23, 59), MakeLocal(2024, 1, 2, 0, 1)), 1);
}

TEST(DateFormat, PatternsWriteTheirFieldsAndKeepTheRest) {
  const LocalDateTime d = DateExtension::MakeLocal(2026, 3, 7, 9, 5, 30);
  EXPECT_EQ(DateExtension::Format(d, "MM-dd"), "03-07");
  // Case tells month from minute: MM writes 03 and mm writes 05.
  EXPECT_EQ(DateExtension::Format(d, "yyyy/MM/dd HH:mm:ss"), "2026/03/07 09:05:30");
  EXPECT_EQ(DateExtension::Format(d, "dd.MM"), "07.03");
  EXPECT_EQ(DateExtension::Format(d, ""), "");
}

struct ClockCase {
  int startHour, startMinute;
  int firstDayChangeDay;  // the day of the month of the first noon
};

class DayChangeTest : public testing::CoreTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(DayChangeTest, FirstDayChangeComesAtTheNextNoon) {
  const ClockCase c = GetParam();
  SetLocal(2024, 3, 5, c.startHour, c.startMinute);
  // The clock has to be set before this call, since the next noon is worked out from the time at
  // creation.
  TimeManager& tm = TimeManager::Create();
  std::int64_t noon = DateExtension::LocalSeconds(DateExtension::MakeLocal(2024, 3, c.firstDayChangeDay, 12, 0));
  EXPECT_EQ(tm.NextDay(), noon);
  TimeManager::Destroy();
}

// A start at exactly 12:00 has used up that noon, so its first change falls on the 6th; 0:00 and
// 11:30 still have the noon of the 5th ahead.
INSTANTIATE_TEST_SUITE_P(Starts, DayChangeTest,
                         ::testing::Values(ClockCase{11, 30, 5}, ClockCase{12, 0, 6}, ClockCase{0, 0, 5},
                                           ClockCase{23, 59, 6}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) {
                           // Named by the start time, so each case reads as one test of its own.
                           return fmt::format("At{:02}{:02}", info.param.startHour, info.param.startMinute);
                         });

TEST_F(ClockTest, ALongAbsenceRaisesEachChangeOnceAndKeepsTheHourGrid) {
  SetLocal(2024, 3, 5, 10, 40);
  Env::ResetForTests();
  Env::Init();
  TimeManager& tm = TimeManager::Create();
  int hours = 0, days = 0;
  int subscriber = 0;
  EventBus::Register(&subscriber, GameEventDef::HourChanged, [&](const std::any&) { ++hours; });
  EventBus::Register(&subscriber, GameEventDef::DayChanged, [&](const std::any&) { ++days; });
  int playDays = Env::PlayDayCount();

  AdvanceWall((3 * 3600 + 20 * 60) * 1000LL);  // 14:00
  // From 10:40 to 14:00 four full hours pass, yet a single hour event is raised. The next one is
  // due at 15:00, the first full hour after now, not at 12:00 as it would be if the old due time
  // moved by one step.
  tm.Update(1.0);
  EventBus::Update();
  EXPECT_EQ(hours, 1);
  EXPECT_EQ(days, 1);
  EXPECT_EQ(Env::PlayDayCount(), playDays + 1);
  EXPECT_EQ(tm.NextHour(), DateExtension::LocalSeconds(DateExtension::MakeLocal(2024, 3, 5, 15, 0)));

  tm.Update(0.5);  // checks only once a second
  AdvanceWall(3600 * 1000LL);
  // Frame time since the last check is 0.5 + 0.4 = 0.9 s, so the new hour goes unnoticed; the 0.2
  // below makes it 1.1 s.
  tm.Update(0.4);
  EventBus::Update();
  EXPECT_EQ(hours, 1);
  tm.Update(0.2);
  EventBus::Update();
  EXPECT_EQ(hours, 2);
  TimeManager::Destroy();
}

TEST_F(ClockTest, SchedulerRunsQueuedActionsOnTheSecondUpdateAndSurvivesFailures) {
  std::vector<int> ran;
  Scheduler::Delay([&] { ran.push_back(1); });
  // The throw must stay inside its own action, or the 2 queued behind it would not run in the same
  // update.
  Scheduler::Delay(0.0, [&] { throw std::runtime_error("bad action"); });
  Scheduler::Delay(0.0, [&] { ran.push_back(2); });
  Scheduler::Delay(1.0, [&] { ran.push_back(3); });
  Scheduler::Update();
  EXPECT_EQ(ran, (std::vector<int>{2}));  // the zero delay is due at once
  Scheduler::Update();
  EXPECT_EQ(ran, (std::vector<int>{2, 1}));
  // The delay follows frame time, which the two direct updates above did not move, so one second
  // still takes 60 frames and 59 are one too few.
  Frames(59);
  EXPECT_EQ(ran.size(), 2u);
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{2, 1, 3}));
}

TEST_F(ClockTest, FrameRunnerRunsOneActionPerFrame) {
  std::vector<int> ran;
  RxFrameRunner::Run();
  // The number is captured by value; a reference would point at a loop variable that is gone when
  // the task runs.
  for (int i = 0; i < 3; ++i) RxFrameRunner::AddTask([&, i] { ran.push_back(i); });
  RxFrameRunner::Update();
  RxFrameRunner::Update();
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  RxFrameRunner::Update();
  // The queue is already empty at this fourth call, which must add nothing.
  RxFrameRunner::Update();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace tessgrid
