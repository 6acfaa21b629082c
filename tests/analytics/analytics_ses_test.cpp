/*
 * Drives the session logic with a hand-moved clock to pin the thirty-minute limit on time spent in
 * the background.
 */
#include "analytics/analytics_ses.h"

#include <gtest/gtest.h>

#include "analytics/recording_analytics.h"
#include "engine/context.h"

namespace tessgrid {
namespace {

constexpr std::int64_t MINUTE = 60'000;

TEST(AnalyticsSesTest, ANewSessionStartsOnlyAfterMoreThanThirtyMinutesAway) {
  test::AnalyticsCapture a;
  AnalyticsSes::Reset();
  EXPECT_EQ(AnalyticsSes::GetSesId(), "NotSet");
  std::int64_t now = 1'800'000'000'000;
  Context::Get().wallClockMs = [&] { return now; };

  AnalyticsSes::InitSesId();
  std::string first = AnalyticsSes::GetSesId();
  EXPECT_EQ(first.size(), 36u);
  AnalyticsSes::CheckSendSesStart(true);  // moments after the launch

  // Forty minutes in the foreground must not count: time away runs from OnBackground, and exactly
  // 30 is not more than 30.
  now += 40 * MINUTE;
  AnalyticsSes::OnBackground();
  now += 30 * MINUTE;
  AnalyticsSes::CheckSendSesStart(false);  // exactly thirty minutes away
  EXPECT_EQ(AnalyticsSes::GetSesId(), first);

  AnalyticsSes::OnBackground();
  now += 31 * MINUTE;
  AnalyticsSes::CheckSendSesStart(false);
  EXPECT_NE(AnalyticsSes::GetSesId(), first);

  ASSERT_EQ(a->Count("ses_start"), 2);
  EXPECT_EQ(a->sent[0].Param("start_type"), "normal");
  EXPECT_EQ(a->sent[1].Param("start_type"), "background");
  // The clock function refers to the local now, so it must not outlive this test.
  Context::Get().wallClockMs = nullptr;
}

}  // namespace
}  // namespace tessgrid
