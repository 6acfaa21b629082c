// The mode card's countdown text.
#include "screens/home/base_mode_btn.h"

#include <gtest/gtest.h>

namespace tessgrid {
namespace {

TEST(BaseModeBtn, TheCountdownReadsHoursMinutesAndSecondsUnpadded) {
  // Each field is a plain quotient or remainder: 3725 is 1 × 3600 + 2 × 60 + 5. Hours don't wrap
  // at a day, so 90061 reads 25 hours.
  const std::pair<std::int64_t, const char*> cases[] = {{3725, "1:2:5"}, {0, "0:0:0"},        {59, "0:0:59"},
                                                        {3600, "1:0:0"}, {86399, "23:59:59"}, {90061, "25:1:1"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(BaseModeBtn::CountdownText(seconds), text) << seconds;
}

}  // namespace
}  // namespace tessgrid
