/*
 * Checks the easing curves, then tweens, paths and sequences that drive plain local variables
 * through setters, with no scene involved. Run ticks the shared Animations in frames of 1/60 s,
 * with game time and real time moving alike; some tests call Tick directly to take one big step or
 * to hold game time still. Values on the way are compared with a tolerance, while end values are
 * mostly expected to be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/anim/path_tween.h"
#include "engine/anim/sequence.h"
#include "engine/anim/value_tween.h"
#include "engine/log.h"

namespace tessgrid::anim {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// The setters capture locals of the test body by reference, so a tween left running in the shared
// Animations would later write to variables that no longer exist. The reset after each test
// prevents that.
class TweenTest : public ::testing::Test {
 protected:
  void TearDown() override { Animations::Get().Reset(); }
  static void Run(float seconds) {
    int frames = static_cast<int>(seconds / STEP + 0.5f);
    for (int i = 0; i < frames; ++i) Animations::Get().Tick(STEP, STEP);
  }
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on the curves being numbered from 0 without gaps and on InOutFlash being the last. A
  // curve added after it would not be tested until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
    auto e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
    EXPECT_EQ(ParseEase(EaseName(e)), e);
    // In-out curves pass the middle at one half.
    if (EaseName(e).starts_with("InOut")) {
      EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-4f);
    }
  }
  // Names are matched without regard to case.
  EXPECT_EQ(ParseEase("outback"), Ease::OutBack);
  EXPECT_FALSE(ParseEase("Wobbly").has_value());
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
  // By hand: 0.5 squared is 0.25, and for the next one 1 - 0.5 cubed is 0.875.
  EXPECT_NEAR(Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::OutCubic, 0.5f), 0.875f, 1e-6f);
  // The flash goes there, back and there again, easing in and out of each stroke.
  EXPECT_NEAR(Evaluate(Ease::InOutFlash, 1.0f / 3), 1.0f, 1e-4f);
  EXPECT_NEAR(Evaluate(Ease::InOutFlash, 2.0f / 3), 0.0f, 1e-4f);
  EXPECT_LT(Evaluate(Ease::InOutFlash, 0.05f), 0.05f);
  EXPECT_GT(Evaluate(Ease::InOutFlash, 0.3f), 0.9f);
}

TEST_F(TweenTest, MovesOverItsDurationAfterItsDelay) {
  float value = -1;
  auto t = To<float>([&](float v) { value = v; }, 10.0f, 20.0f, 0.5f);
  t->SetEase(Ease::Linear).SetDelay(0.25f);
  Animations::Get().Tick(STEP, STEP);
  EXPECT_EQ(value, 10.0f) << "a fixed start shows from the first frame, before the delay";
  // With the tick above this makes 15 frames, exactly the delay. Elapsed time leaves the delay
  // out, so it is still 0.
  Run(0.25f - STEP);
  EXPECT_NEAR(value, 10.0f, 1e-4f);
  EXPECT_NEAR(t->Elapsed(), 0.0f, 1e-4f);
  Run(0.25f);
  EXPECT_NEAR(value, 15.0f, 1e-3f);
  EXPECT_NEAR(t->Progress(), 0.5f, 1e-3f);
  EXPECT_TRUE(t->IsPlaying());
  Run(0.3f);
  EXPECT_EQ(value, 20.0f);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FALSE(t->IsPlaying());
  // The test still holds the tween, but a finished one no longer counts as running.
  EXPECT_EQ(Animations::Get().RunningTweens(), 0u);
}

TEST_F(TweenTest, OutlivesCompletionAndCanBeFoundRewoundAndReversed) {
  float value = 0;
  int completions = 0, rewinds = 0;
  {
    // The pointer is dropped at the end of this block, so from then on the tween can be reached
    // through its id alone.
    auto t = To<float>([&](float v) { value = v; }, 0.0f, 1.0f, 0.2f);
    t->SetEase(Ease::Linear).SetDelay(0.1f).SetId("fill");
    t->onComplete.connect([&] { ++completions; });
    t->onRewind.connect([&] { ++rewinds; });
  }
  Run(0.5f);
  ASSERT_EQ(value, 1.0f);
  auto t = Animations::Get().FindTween("fill");
  ASSERT_TRUE(t) << "a named tween is kept after it completes";
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FLOAT_EQ(t->Delay(), 0.1f);
  EXPECT_FLOAT_EQ(t->Duration(), 0.2f);
  EXPECT_EQ(completions, 1);

  // From the end, 0.1 s of the 0.2 s leads back to 0.5. Reaching the start then stops the tween
  // and fires onRewind, not onComplete.
  t->PlayBackward();
  Run(0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_TRUE(t->IsBackwards());
  Run(0.3f);
  EXPECT_EQ(value, 0.0f) << t->Position();
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(t->IsPlaying());

  // Restart runs the delay again.
  t->Restart();
  Run(0.1f);
  EXPECT_NEAR(value, 0.0f, 1e-6f);
  Run(0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  // Turns round in mid-course: 0.1 s in, less 0.05 s, leaves a quarter of the way.
  t->Reverse();
  Run(0.05f);
  EXPECT_NEAR(value, 0.25f, 1e-3f);

  // Jumps to the end even though the tween was running backwards, and fires onComplete. This is
  // the second completion, as the restarted run was turned round before its end.
  t->Complete();
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 2);
  t->Rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_EQ(t->Position(), 0.0);

  t->Kill();
  EXPECT_FALSE(Animations::Get().FindTween("fill"));
}

TEST_F(TweenTest, AnUnheldUnnamedTweenIsLetGoWhenItStops) {
  // Watches the tween without keeping it alive, so the checks show who else does.
  std::weak_ptr<Tween> weak;
  {
    auto t = To<float>([](float) {}, 0.0f, 1.0f, 0.1f);
    weak = t;
  }
  EXPECT_FALSE(weak.expired()) << "it plays without anyone holding it";
  Run(0.2f);
  EXPECT_TRUE(weak.expired());
}

TEST_F(TweenTest, LoopsLandOnExactEndValues) {
  struct Case {
    LoopType type;
    int loops;
    // Yoyo ends at the start after an even number of loops and at the end after an odd one.
    // Incremental moves on by 0.6 in each loop, giving 0.1 + 3 * 0.6 = 1.9.
    float expected;
  };
  // From 0.1 to 0.7, chosen so that a careless blend would not land exactly.
  for (Case c : {Case{LoopType::Restart, 3, 0.7f}, Case{LoopType::Yoyo, 2, 0.1f}, Case{LoopType::Yoyo, 3, 0.7f},
                 Case{LoopType::Incremental, 3, 0.1f + 3 * (0.7f - 0.1f)}}) {
    // Marks a failure with one number: the tens give the loop type, the last digit the loops.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    float value = -1;
    int steps = 0;
    auto t = To<float>([&](float v) { value = v; }, 0.1f, 0.7f, 0.3f);
    t->SetLoops(c.loops, c.type).SetEase(Ease::OutBack);
    t->onStepComplete.connect([&] { ++steps; });
    Run(0.3f * c.loops + 0.2f);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(t->CompletedLoops(), c.loops);
    EXPECT_TRUE(t->IsComplete());
  }
}

TEST_F(TweenTest, TweensOfNoLengthCompleteOnTheirFirstFrame) {
  float value = 0;
  int completions = 0;
  auto t = To<float>([&](float v) { value = v; }, 0.0f, 5.0f, 0.0f);
  t->onComplete.connect([&] { ++completions; });
  auto gap = Interval(0);
  gap->onComplete.connect([&] { ++completions; });
  auto s = MakeSequence();
  s->AppendCallback([&] { ++completions; });
  Run(STEP);
  EXPECT_EQ(value, 5.0f);
  // One each from the tween, the empty interval and the callback in the sequence. The next run
  // shows that none of them fires twice.
  EXPECT_EQ(completions, 3);
  Run(0.1f);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(Animations::Get().RunningTweens(), 0u);
  t->Restart();
  Run(STEP);
  EXPECT_EQ(completions, 4);
}

TEST_F(TweenTest, YoyoRunsBackOnOddLoopsAndEndlessLoopsNeverComplete) {
  float value = 0;
  auto t = To<float>([&](float v) { value = v; }, 0.0f, 1.0f, 0.5f);
  t->SetEase(Ease::Linear).SetLoops(Tween::INFINITE, LoopType::Yoyo);
  // One loop of 0.5 s forward and half a loop back.
  Run(0.75f);
  EXPECT_NEAR(value, 0.5f, 1e-3f);  // half way back
  Run(10.0f);
  EXPECT_TRUE(t->IsPlaying());
  EXPECT_EQ(t->TotalDuration(), Tween::NEVER);
  t->Complete();  // refused for endless loops
  EXPECT_TRUE(t->IsPlaying());
}

TEST_F(TweenTest, BigStepsStillEndEveryLoop) {
  std::vector<float> ends;
  float value = 0;
  auto t = To<float>([&](float v) { value = v; }, 0.0f, 1.0f, 0.1f);
  t->SetLoops(4, LoopType::Incremental).SetEase(Ease::Linear);
  t->onStepComplete.connect([&] { ends.push_back(value); });
  // A single step of 1 s covers the four loops of 0.1 s. The value must be set at each loop's end
  // before onStepComplete fires, or the handler would not see 1, 2, 3 and 4 in turn.
  Animations::Get().Tick(1.0f, 1.0f);
  EXPECT_EQ(ends, (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(TweenTest, RelativeAndRetargetStartFromTheCurrentValue) {
  float value = 5;
  // With a getter the start is read from the variable, here 5, and the relative end is 5 + 10 =
  // 15.
  auto t = To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.2f);
  t->Relative().SetEase(Ease::Linear);
  Run(0.3f);
  EXPECT_EQ(value, 15.0f);

  t->Retarget(Pack(0.0f), 0.4f);
  EXPECT_EQ(t->Start().x, 15.0f);
  EXPECT_EQ(t->End().x, 15.0f) << "still relative: 15 + 0";
  // Now the end is taken as it stands: from 15 to 0 in 0.4 s, so 7.5 after half of that time.
  t->Relative(false);
  t->Retarget(Pack(0.0f), 0.4f);
  Run(0.2f);
  EXPECT_NEAR(value, 7.5f, 1e-3f);
  Run(0.3f);
  EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, RealTimeMovesWhileGameTimeStands) {
  float game = 0, real = 0;
  To<float>([&](float v) { game = v; }, 0.0f, 1.0f, 0.1f)->SetEase(Ease::Linear);
  To<float>([&](float v) { real = v; }, 0.0f, 1.0f, 0.1f)->SetEase(Ease::Linear).SetTimeSource(TimeSource::Real);
  // The first argument is game time, held at 0; the second is real time, which adds up to 0.2 s.
  for (int i = 0; i < 12; ++i) Animations::Get().Tick(0, STEP);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTest, ABoundTweenNeverTouchesAGoneTarget) {
  auto target = std::make_shared<float>(0.0f);
  std::weak_ptr<float> weak = target;
  auto t = To<float>([weak](float v) { *weak.lock() = v; }, 0.0f, 1.0f, 1.0f);
  // Pairs the owner's address with a test of whether it still lives. That test must come before
  // the setter, since weak.lock() gives null once the target is gone.
  t->BindTo({target.get(), [weak] { return !weak.expired(); }}).SetId("bound");
  Run(0.1f);
  EXPECT_GT(*target, 0.0f);
  target.reset();
  Run(0.1f);  // the setter would crash on a gone target
  EXPECT_TRUE(t->IsKilled());
  t->Restart();
  t->Complete();
  EXPECT_FALSE(Animations::Get().FindTween("bound"));
}

TEST_F(TweenTest, KillTweensStopsAnOwnersTweens) {
  int owner = 0, other = 0;
  auto a = To<float>([](float) {}, 0.0f, 1.0f, 1.0f);
  // No liveness test is given, so the address serves purely as the key by which KillTweens finds
  // the tween.
  a->BindTo({&owner, {}});
  auto b = To<float>([](float) {}, 0.0f, 1.0f, 1.0f);
  b->BindTo({&other, {}});
  EXPECT_EQ(Animations::Get().KillTweens(&owner), 1);
  EXPECT_TRUE(a->IsKilled());
  EXPECT_FALSE(b->IsKilled());
}

TEST_F(TweenTest, PunchAndShakeSettleOnTheStart) {
  glm::vec2 pos{3, 4};
  auto get = [&] { return pos; };
  auto set = [&](glm::vec2 v) { pos = v; };
  auto punch = Punch<glm::vec2>(get, set, glm::vec2(10, 0), 0.5f, 6, 0.5f);
  Run(0.05f);
  EXPECT_GT(pos.x, 3.0f);
  float furthest = 0;
  // Samples every update, because the end position alone would not show how far the punch swung.
  punch->onUpdate.connect([&] { furthest = std::max(furthest, std::abs(pos.x - 3)); });
  Run(0.5f);
  EXPECT_EQ(pos, glm::vec2(3, 4));
  EXPECT_LE(furthest, 10.0f);

  auto shake = Shake<glm::vec2>(get, set, glm::vec2(5, 5), 0.4f, 8);
  // The shake ends where it began, so movement has to be noted while it runs.
  bool moved = false;
  shake->onUpdate.connect([&] { moved = moved || pos != glm::vec2(3, 4); });
  Run(0.5f);
  EXPECT_TRUE(moved);
  EXPECT_EQ(pos, glm::vec2(3, 4));
}

TEST_F(TweenTest, RotationGoesPastAFullTurn) {
  float angle = 0;
  To<float>([&](float v) { angle = v; }, 0.0f, 720.0f, 1.0f)->SetEase(Ease::Linear);
  // Three quarters of 720 is 540; an angle wrapped at 360 would read 180.
  Run(0.75f);
  EXPECT_NEAR(angle, 540.0f, 0.1f);
  Run(0.5f);
  EXPECT_EQ(angle, 720.0f);
}

TEST_F(TweenTest, PathsPassThroughTheirPointsAtAnEvenSpeed) {
  glm::vec3 at{};
  std::vector<glm::vec3> points = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
  auto linear = Path([&](glm::vec3 p) { at = p; }, points, PathKind::Linear, 1.0f);
  // Two legs of 100 each. At an even speed, half the time therefore ends at the corner (100, 0).
  EXPECT_NEAR(linear->Length(), 200.0f, 1e-3f);
  Run(0.5f);
  EXPECT_NEAR(at.x, 100.0f, 0.5f);
  EXPECT_NEAR(at.y, 0.0f, 0.5f);
  Run(0.6f);
  EXPECT_EQ(at, points.back());

  auto smooth = Path([&](glm::vec3 p) { at = p; }, points, PathKind::Smooth, 1.0f);
  // The straight line between the outer points is about 141.4 long, and a path by way of the
  // middle point cannot be shorter.
  EXPECT_GT(smooth->Length(), 141.0f);
  // A smooth path still passes through the middle point.
  float nearest = 1e9f;
  for (int i = 0; i <= 200; ++i) {
    glm::vec3 p = smooth->PointAt(i / 200.0f);
    nearest = std::min(nearest, std::hypot(p.x - 100, p.y));
  }
  EXPECT_LT(nearest, 1.0f);
}

TEST_F(TweenTest, SequenceCallbacksRunOnceInOrder) {
  std::vector<std::string> calls;
  float a = 0, b = 0;
  auto s = MakeSequence();
  // The callback inserted at 0.05 s is added late but runs second, because callbacks follow their
  // time on the sequence and not the order of these calls.
  s->AppendCallback([&] { calls.push_back("start"); })
      .Append(To<float>([&](float v) { a = v; }, 0.0f, 1.0f, 0.2f))
      .AppendCallback([&] { calls.push_back("after a"); })
      .Join(To<float>([&](float v) { b = v; }, 0.0f, 1.0f, 0.1f))
      .AppendInterval(0.1f)
      .InsertCallback(0.05f, [&] { calls.push_back("early"); })
      .AppendCallback([&] { calls.push_back("end"); });
  s->onComplete.connect([&] { calls.push_back("complete"); });
  // The 0.2 s tween and the 0.1 s interval; the joined tween adds nothing.
  EXPECT_FLOAT_EQ(s->Duration(), 0.3f);
  EXPECT_EQ(Animations::Get().RunningTweens(), 1u) << "children are driven by the sequence alone";
  Animations::Get().Tick(1.0f, 1.0f);  // one big step passes everything
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "early", "after a", "end", "complete"}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  Run(1.0f);
  EXPECT_EQ(calls.size(), 5u);

  // Rewinding runs none of them; playing again runs each once more.
  calls.clear();
  s->Rewind();
  EXPECT_EQ(a, 0.0f);
  EXPECT_TRUE(calls.empty());
  s->Play();
  Run(0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "early", "after a", "end", "complete"}));
}

TEST_F(TweenTest, SequenceChainsTweensOnOneValueAndRewindsToTheFirstStart) {
  float scale = 1;
  auto get = [&] { return scale; };
  auto set = [&](float v) { scale = v; };
  auto s = MakeSequence();
  // Both tweens read their start from the same variable. The second must start from the 1.5 that
  // the first leaves behind, not from the value at the time of building.
  s->Append(To<float>(get, set, 1.5f, 0.5f)).Append(To<float>(get, set, 1.0f, 0.2f));
  s->SetLoops(2, LoopType::Restart);
  Run(0.5f);
  EXPECT_NEAR(scale, 1.5f, 1e-4f);
  Run(0.1f);
  EXPECT_LT(scale, 1.5f);
  Run(0.1f);
  EXPECT_NEAR(scale, 1.0f, 1e-4f);
  // Now at 0.95 s, which is 0.25 s into the second loop, as one loop lasts 0.7 s.
  Run(0.25f);
  EXPECT_GT(scale, 1.1f) << "the second loop starts over";
  Run(1.0f);
  EXPECT_EQ(scale, 1.0f);
  s->Goto(0.5f);
  EXPECT_NEAR(scale, 1.5f, 1e-4f);
  s->Rewind();
  EXPECT_EQ(scale, 1.0f);
}

TEST_F(TweenTest, SequenceYoyoPlaysItselfBackward) {
  float x = 0;
  auto s = MakeSequence();
  auto move = To<float>([&](float v) { x = v; }, 0.0f, 10.0f, 0.5f);
  move->SetEase(Ease::Linear);
  s->Append(move).SetLoops(2, LoopType::Yoyo);
  // 0.5 s forward and 0.25 s back leave the child half way, at 5.
  Run(0.75f);
  EXPECT_NEAR(x, 5.0f, 1e-2f);
  Run(0.5f);
  EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenTest, TweensMadeInsideCallbacksRunFromTheNextFrame) {
  float later = 0;
  auto first = To<float>([](float) {}, 0.0f, 1.0f, 0.1f);
  // The new tween is created while Animations is in the middle of a tick. It must not be advanced
  // in that same tick, so the value is still 0 just after.
  first->onComplete.connect([&] { To<float>([&](float v) { later = v; }, 0.0f, 1.0f, 0.1f); });
  Run(0.1f);
  EXPECT_EQ(later, 0.0f);
  Run(0.2f);
  EXPECT_EQ(later, 1.0f);
}

TEST_F(TweenTest, ANestedSequenceKeepsItsCallbacksForTheRealPass) {
  int calls = 0;
  auto inner = MakeSequence();
  inner->AppendCallback([&] { ++calls; }).AppendInterval(0.1f);
  auto outer = MakeSequence();
  // During the delay the sequence already shows its start, which is the very point where the inner
  // callback sits. Showing it must not count as playing it.
  outer->Append(inner).SetDelay(0.2f);
  Run(0.1f);
  EXPECT_EQ(calls, 0) << "showing the start during the delay calls nothing";
  Run(0.3f);
  EXPECT_EQ(calls, 1);
  // Goes back to the start and through the delay again, so the second call comes 0.2 s later and
  // not from Restart itself.
  outer->Restart();
  EXPECT_EQ(calls, 1);
  Run(0.5f);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, AFailingCallbackEndsItsOwnTweenOnly) {
  float other = 0;
  auto bad = To<float>([](float) {}, 0.0f, 1.0f, 0.1f);
  // The exception must not leave the tick: it is logged, this tween is killed and the others go
  // on. One error in all shows that the killed tween is not updated again.
  bad->onUpdate.connect([] { throw std::runtime_error("boom"); });
  To<float>([&](float v) { other = v; }, 0.0f, 1.0f, 0.2f);
  int errors = log::ErrorCount();
  Run(0.3f);
  EXPECT_TRUE(bad->IsKilled());
  EXPECT_EQ(other, 1.0f);
  EXPECT_EQ(log::ErrorCount(), errors + 1);
}

TEST_F(TweenTest, ANestedSequenceDiesWithItsParent) {
  auto inner = MakeSequence();
  inner->AppendInterval(0.1f);
  std::weak_ptr<Tween> weakInner = inner;
  {
    auto outer = MakeSequence();
    // After this block Animations alone holds the outer sequence, which is let go when it
    // completes at 0.1 s, while the test goes on holding the inner one.
    outer->Append(inner);
  }
  Run(0.5f);
  EXPECT_TRUE(inner->IsKilled());
  // The inner sequence must forget its parent, since code that still holds it can go on calling
  // it.
  EXPECT_FALSE(inner->InSequence());
  inner->Restart();  // harmless
}

}  // namespace
}  // namespace tessgrid::anim
