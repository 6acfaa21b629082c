/*
 * Drives a slogan widget in a small scene against a real-time clock that the tests set by hand in
 * the shared Context, so that the shown time can be compared with exact numbers. The clock
 * outlives each scene, which is why the fixture puts it back to 0 afterwards.
 */
#include <gtest/gtest.h>

#include "core/widgets/slogan_info.h"
#include "data/text_string.h"
#include "engine/context.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"

namespace tessgrid {
namespace {

class SloganInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A start other than 0 tells time since ShowTip from plain clock time: at 21.25 the slogan has
    // been up for 21.25 - 20 = 1.25 s.
    Context::Get().clock.realTime = 20;
    tip = scene.Root().CreateChild("Tip");
    slogan = tip->CreateChild(SloganInfo::SLOGAN_NODE);
    text = slogan->Add<widgets::Text>();
    info = tip->Add<SloganInfo>();
  }
  void TearDown() override { Context::Get().clock.realTime = 0; }

  scene::Scene scene;
  scene::Node* tip = nullptr;
  scene::Node* slogan = nullptr;
  widgets::Text* text = nullptr;
  SloganInfo* info = nullptr;
};

TEST_F(SloganInfoTest, StaysHiddenUntilAskedThenShowsTheLineAndCountsRealTime) {
  scene.Update(1.0f / 60);
  EXPECT_FALSE(slogan->ActiveSelf());
  EXPECT_FALSE(info->showing);

  info->ShowTip();
  EXPECT_TRUE(info->showing);
  EXPECT_TRUE(slogan->ActiveSelf());
  EXPECT_EQ(text->GetText(), TextString::slogan_challenge_mind());
  EXPECT_FLOAT_EQ(info->GetSloganShowTime(), 0);

  Context::Get().clock.realTime = 21.25;
  EXPECT_FLOAT_EQ(info->GetSloganShowTime(), 1.25f);
  // Showing again restarts the clock; the widget never hides on its own after its time.
  info->ShowTip();
  EXPECT_FLOAT_EQ(info->GetSloganShowTime(), 0);
  Context::Get().clock.realTime = 30;
  scene.Update(1.0f / 60);
  EXPECT_TRUE(slogan->ActiveSelf());
  info->HideTip();
  EXPECT_FALSE(slogan->ActiveSelf());
}

// The first update hides a slogan nobody asked for, so a request made before it has to survive
// that same step.
TEST_F(SloganInfoTest, ASloganAskedForBeforeTheFirstFrameIsNotHiddenByTheStart) {
  info->ShowTip();
  scene.Update(1.0f / 60);
  EXPECT_TRUE(slogan->ActiveSelf());
}

}  // namespace
}  // namespace tessgrid
