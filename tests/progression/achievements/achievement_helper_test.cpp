// How the achievement screens word and place an achievement: the description's placeholders,
// the finish date and where the reward bar stands.
#include "progression/achievements/achievement_helper.h"

#include "progression/achievements/achievement_screens.h"

#include <gtest/gtest.h>

namespace tessgrid::testing {
namespace {

TEST(AchievementHelperTest, DescriptionsTakeTheTargetAndTheSizeByTheirPlaceholders) {
  struct Case {
    const char* text;
    int target, second;
    const char* shown;
  };
  const Case cases[] = {
      {"Clear {1} lines {0} times", 50, 4, "Clear 4 lines 50 times"},
      {"Play on {0} days", 3, 0, "Play on 3 days"},
      {"{0} {1} {2}", 7, 5, "{0} {1} {2}"},  // three placeholders: shown as it stands
      {"No number", 9, 0, "No number"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AchievementHelper::FormatDescription(c.text, c.target, c.second), c.shown) << c.text;
  EXPECT_EQ(AchievementHelper::GetSecondKeyByType(AchievementType::Combo4AndMore), 4);
  EXPECT_EQ(AchievementHelper::GetSecondKeyByType(AchievementType::Streak2AndMore), 2);
  EXPECT_EQ(AchievementHelper::GetSecondKeyByType(AchievementType::DCFinishCount), 0);
}

TEST(AchievementHelperTest, FinishDatesReadWithoutLeadingZeros) {
  EXPECT_EQ(AchievementHelper::FinishDateText("2026-03-09T14:05:00"), "2026/3/9");
  EXPECT_EQ(AchievementHelper::FinishDateText("garbage"), "");
}

TEST(AchievementHelperTest, TheRewardBarRunsBetweenTheMarkersAndStopsShortOfTheEnd) {
  struct Case {
    int earned, left, right;
    bool hasLeft;
    float value;
  };
  const Case cases[] = {
      {0, 0, 30, false, 0.0f},                                // no level paid yet: from 0 to the first level
      {15, 0, 30, false, 0.5f},    {80, 30, 80, true, 0.9f},  // capped
      {55, 30, 80, true, 0.65f},                              // 0.3 + 0.7 * 25 / 50
      {900, 840, 840, true, 0.9f},                            // past the last level the bar stays full
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AchievementBoardLogic::BarValue(c.earned, c.left, c.right, c.hasLeft), c.value, 1e-5)
        << c.earned << " between " << c.left << " and " << c.right;
}

}  // namespace
}  // namespace tessgrid::testing
