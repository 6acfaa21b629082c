// Rolling numbers: how a value travels to its target, and the two texts that show it.
#include <gtest/gtest.h>

#include <vector>

#include "board/screens/increment_text_ui.h"
#include "engine/anim/animations.h"
#include "engine/anim/clip_component.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

// Frames until the counter stops, and what it showed on the way.
std::vector<int> Roll(IncrementInteger& n) {
  std::vector<int> shown;
  while (!n.IsStopped() && shown.size() < 1000) shown.push_back(n.Next());
  return shown;
}

TEST(IncrementInteger, ReachesEveryTargetAndStops) {
  struct Case {
    int from, to;
    std::size_t frames;
    std::vector<int> first;  // the first values shown
  };
  for (const Case& k : {
           Case{0, 45, 17, {1, 3, 6, 10, 15, 21, 28, 36, 37, 38}},
           Case{0, 1, 1, {1}},
           Case{0, -3, 3, {-1, -2, -3}},
           Case{0, 1000, 54, {1, 3, 6}},
           Case{0, 10000, 169, {1, 3, 6}},
           Case{500, 455, 17, {499, 497, 494}},
       }) {
    IncrementInteger n;
    n.Reset(k.from);
    n.SetTarget(k.to);
    EXPECT_EQ(n.Value(), k.from) << "a new target does not move the value by itself";
    const std::vector<int> shown = Roll(n);
    EXPECT_EQ(shown.size(), k.frames) << k.from << " to " << k.to;
    ASSERT_GE(shown.size(), k.first.size());
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + static_cast<long>(k.first.size())), k.first)
        << k.from << " to " << k.to;
    EXPECT_EQ(n.Value(), k.to);
    EXPECT_EQ(n.Next(), k.to) << "a stopped counter stays";
  }
}

TEST(IncrementInteger, ANewTargetMidRollGoesOnFromTheShownValueSlowlyAgain) {
  IncrementInteger n;
  n.SetTarget(1000);
  for (int i = 0; i < 5; ++i) n.Next();
  ASSERT_EQ(n.Value(), 15);
  n.SetTarget(2000);
  EXPECT_EQ(n.Value(), 15);
  EXPECT_EQ(n.Next(), 16);  // the acceleration starts again from one
  EXPECT_EQ(n.Next(), 18);
  n.SetTarget(10);  // and turning back works the same way
  EXPECT_EQ(n.Next(), 17);
  Roll(n);
  EXPECT_EQ(n.Value(), 10);
  // Many frames at rest leave nothing to catch up on: the next roll starts slow.
  for (int i = 0; i < 100; ++i) n.Next();
  n.SetTarget(100);
  EXPECT_EQ(n.Next(), 11);
}

class RollingTextTest : public testing::CoreTest {
 protected:
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const auto dt = static_cast<float>(FrameClock::STEP);
      scene.Update(dt);
      anim::Animations::Get().Tick(dt, dt);
    }
  }
  std::string Shown(scene::Node* n) { return std::string(n->Get<widgets::Text>()->GetText()); }

  scene::Scene scene;
};

TEST_F(RollingTextTest, ATextShowsZeroUntilSetThenRollsToItsScore) {
  scene::Node* n = scene.Root().CreateChild("Score");
  n->Add<widgets::Text>()->SetText("?");
  auto* text = n->Add<IncrementTextUI>();
  EXPECT_EQ(Shown(n), "0");  // shown before any score
  text->SetScore(120);
  EXPECT_EQ(Shown(n), "120");  // at once
  text->SetScoreRolling(165);
  Step(8);
  EXPECT_EQ(Shown(n), "156");  // 120 + 36 after eight accelerating frames
  EXPECT_FALSE(text->IsStopped());
  Step(9);
  EXPECT_EQ(Shown(n), "165");
  EXPECT_TRUE(text->IsStopped());
}

TEST_F(RollingTextTest, TheIqRatingWaitsThenRollsEverySecondFrameTellingItsClipTheStep) {
  scene::Node* n = scene.Root().CreateChild("Score");
  n->Add<widgets::Text>();
  anim::ClipDefinition clip;
  clip.params.push_back({IqScoreIncrementTextUI::DeltaParam, anim::Animator::ParamType::Int, 0});
  anim::Animator::State rest;
  rest.name = IqScoreIncrementTextUI::NormalState;
  rest.clip.length = 0.1f;
  clip.states.push_back(rest);
  auto* animator = n->Add<anim::ClipComponent>(clip);
  auto* text = n->Add<IqScoreIncrementTextUI>();
  text->SetScore(1000);
  text->SetScoreRolling(1045);
  EXPECT_EQ(animator->GetAnimator().GetInt("Delta"), 45);
  Step(17);  // within the 0.3 s pause
  EXPECT_EQ(Shown(n), "1000");
  EXPECT_FALSE(text->IsRolling());

  std::vector<int> seen;
  int frames = 0;
  for (; (frames < 5 || text->IsRolling()) && frames < 100; ++frames) {
    Step(1);
    const int now = std::stoi(Shown(n));
    if (now != 1000 && (seen.empty() || seen.back() != now)) seen.push_back(now);
    if (now == 1036) {
      EXPECT_EQ(animator->GetAnimator().GetInt("Delta"), 8);  // the step from 1028
    }
  }
  EXPECT_EQ(seen.size(), 17u);
  // One step every second frame, after what is left of the pause.
  EXPECT_GE(frames, 33);
  EXPECT_LE(frames, 37);
  EXPECT_EQ(Shown(n), "1045");
  EXPECT_EQ(animator->GetAnimator().GetInt("Delta"), 0);
}

}  // namespace
}  // namespace tessgrid
