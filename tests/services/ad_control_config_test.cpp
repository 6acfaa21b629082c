#include "services/ads/ad_control_config.h"

#include <gtest/gtest.h>

namespace tessgrid {
namespace {

TEST(AdControlConfigTest, RulesAnswerForThePlayerAsTheyAreNow) {
  struct Case {
    const char* text;
    AdRuleFacts facts;
    int expected;  // the value of a cool-down list, 60 when no rule holds
  } cases[] = {
      {"value:0", {}, 0},
      {"total_count:1/-1,value:1", {0, 1, 0}, 60},
      {"total_count:1/-1,value:1", {0, 1, 1}, 1},
      {"session:1/1,value:0;session:2/-1,value:1", {0, 1, 0}, 0},
      {"session:1/1,value:0;session:2/-1,value:1", {0, 2, 0}, 1},
      {"session:2/-1,value:1;session:1/1,value:0", {0, 1, 0}, 0},
      {"value:1;session:1/1,value:0", {0, 1, 0}, 1},
      {"living_days:1/3,value:5", {0, 2, 0}, 60},
      {"living_days:1/3,value:5", {3, 2, 0}, 5},
      {"living_days:1/3,value:5", {4, 2, 0}, 60},
      {"session:,value:7", {9, 2, 9}, 7},     // an empty range holds for everyone
      {"session:3/,value:7", {0, 3, 0}, 60},  // minimum 3, maximum 0
      {"value: +12 :ignored", {}, 12},        // blanks, a sign, a second colon
      {"value:twelve", {}, 0},                // not a number reads as 0
      {";;value:4,;", {}, 4},                 // empty pieces are skipped
      {"session:1,value:0", {0, 1, 0}, 60},   // no "/": the whole text is rejected
      {"session:1/1,value", {0, 1, 0}, 60},   // no ":": rejected
  };
  for (const Case& c : cases) {
    AdControlConfig config;
    config.Setup("", "", "", c.text, "", "", "", "");
    EXPECT_EQ(config.GetInterAdTimeInterval(c.facts), c.expected) << c.text;
  }
}

TEST(AdControlConfigTest, YesNoListsAndDefaults) {
  AdControlConfig config;
  AdRuleFacts firstRun{0, 1, 0}, later{2, 2, 5};
  // Before the rules arrive every answer is the default.
  EXPECT_TRUE(config.CanShowInter(firstRun));
  EXPECT_EQ(config.GetIqInterAdTimeInterval(later), 30);
  config.Setup("total_count:1/-1,value:1", "session:1/1,value:0;session:2/-1,value:1", "value:0", "value:60",
               "value:10", "value:10", "bad", "value:10");
  EXPECT_TRUE(config.CanShowBanner(firstRun));
  EXPECT_FALSE(config.CanShowInter(firstRun));
  EXPECT_TRUE(config.CanShowInter(later));
  EXPECT_FALSE(config.CanShowInterBackground(later));
  EXPECT_EQ(config.GetIqInterAdTimeInterval(later), 30);  // rejected text, default
  EXPECT_EQ(AdControlConfig::Condition{}.ToString(), "LivingDays[-1--1]/Session[-1--1]/TotalCount[-1--1]");
}

}  // namespace
}  // namespace tessgrid
