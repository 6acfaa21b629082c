// The medal bar carries a rating through its medals one step at a time.
#include <gtest/gtest.h>

#include "board/view/medal_exp_progress.h"
#include "engine/anim/animations.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/slider.h"
#include "support/core_fixture.h"

namespace tessgrid::testing {
namespace {

// Medals of 100 points from 0; the last (from 500) has no upper end.
MedalScale Hundreds() {
  return {[](int v) { return std::clamp(v / 100, 0, 5); }, [](int m) { return m * 100; },
          [](int m) { return m >= 5 ? -1 : (m + 1) * 100; }, [](int m) { return "medal/medal_" + std::to_string(m); }};
}

class MedalExpProgressTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scene::Node* n = scene.Root().CreateChild("MedalBar");
    slider = n->CreateChild("Slider")->Add<widgets::Slider>();
    bar = n->Add<MedalExpProgress>();
    bar->scale = Hundreds();
  }
  // Runs frames with the tweens, for `seconds`.
  FakeServices fakes;
  scene::Scene scene;
  widgets::Slider* slider = nullptr;
  MedalExpProgress* bar = nullptr;
};

TEST_F(MedalExpProgressTest, ARiseFillsToTheNextMedalThenSkipsToTheTargetsMedal) {
  bar->Init(250);
  bar->Play(450);
  EXPECT_TRUE(bar->AnimPlaying());
  RunTweens(0.55);
  // The first step reached the first value of medal 3; the next starts in the target's medal 4.
  EXPECT_EQ(bar->ShownMedal(), 3);
  EXPECT_TRUE(bar->AnimPlaying());
  EXPECT_GE(bar->CurrentExp(), 400);
  RunTweens(0.55);
  EXPECT_FALSE(bar->AnimPlaying());
  EXPECT_EQ(bar->CurrentExp(), 450);
  EXPECT_EQ(bar->ShownMedal(), 4);
}

TEST_F(MedalExpProgressTest, AFullRunGoesThroughEveryMedalOnTheWay) {
  bar->SetPlayFullAnim(true);
  bar->Init(250);
  bar->Play(450);
  RunTweens(0.55);
  EXPECT_EQ(bar->ShownMedal(), 3);
  EXPECT_LT(bar->CurrentExp(), 400);  // the whole of medal 3 is still to run
  RunTweens(1.1);
  EXPECT_EQ(bar->ShownMedal(), 4);
  EXPECT_EQ(bar->CurrentExp(), 450);
}

TEST_F(MedalExpProgressTest, TheLastMedalHasNoNextOne) {
  bar->Init(450);
  bar->Play(620);
  RunTweens(0.55);
  // Into the top medal, which is shown full and takes any rise at once.
  EXPECT_EQ(bar->ShownMedal(), 5);
  EXPECT_EQ(bar->CurrentExp(), 620);
  EXPECT_FLOAT_EQ(slider->Normalized(), 1);
  bar->Play(900);
  EXPECT_FALSE(bar->AnimPlaying());
  EXPECT_EQ(bar->CurrentExp(), 900);
}

TEST_F(MedalExpProgressTest, AFallShowsAtOnce) {
  bar->Init(250);
  bar->Play(120);
  EXPECT_FALSE(bar->AnimPlaying());
  EXPECT_EQ(bar->CurrentExp(), 120);
  EXPECT_FLOAT_EQ(slider->Normalized(), 0.2f);
}

TEST_F(MedalExpProgressTest, APlayDuringAStepOnlyMovesTheTarget) {
  bar->Init(110);
  bar->Play(150);
  RunTweens(0.2);
  bar->Play(190);
  EXPECT_EQ(bar->TargetExp(), 190);
  RunTweens(0.4);
  // The running step kept its own end; the next step goes on to the new target.
  EXPECT_TRUE(bar->AnimPlaying());
  RunTweens(0.55);
  EXPECT_EQ(bar->CurrentExp(), 190);
}

TEST_F(MedalExpProgressTest, AHiddenBarWaitsUntilShown) {
  bar->Init(100);
  bar->GetNode()->SetActive(false);
  bar->Play(180);
  EXPECT_TRUE(bar->PlayOnEnable());
  RunTweens(1);
  EXPECT_EQ(bar->CurrentExp(), 100);
  bar->GetNode()->SetActive(true);
  EXPECT_FALSE(bar->PlayOnEnable());
  RunTweens(0.55);
  EXPECT_EQ(bar->CurrentExp(), 180);
}

}  // namespace
}  // namespace tessgrid::testing
