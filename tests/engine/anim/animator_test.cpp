/*
 * Drives Animator with fixed steps and checks its events, keyframes, cross-fades and state
 * changes. An animator is filled with states, parameters and transitions, can be bound to a sink
 * that receives the pose, and is then moved either by Animations::Tick through Run or directly by
 * Advance. FakeSink stands in for a scene by storing what is written under a target and property
 * name. Ticking goes through one shared Animations object, which is reset after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/anim/animator.h"

namespace tessgrid::anim {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// Records what an animator writes, with a rest value per property.
class FakeSink : public PoseSink {
 public:
  std::map<std::string, glm::vec4> values;
  std::vector<std::string> sprites;
  int writes = 0;

  int Resolve(const std::string& target, Property property) override {
    // A negative slot tells the animator that the target does not exist.
    if (target == "Missing") return -1;
    names_.push_back(target + "." + std::string(PropertyName(property)));
    // The rest value is filled in only if the name is new, so resolving it again keeps what was
    // written. An empty target gives names such as ".scale", which rests at 1 while other
    // properties rest at 0.
    if (!values.contains(names_.back())) values[names_.back()] = glm::vec4(property == Property::Scale ? 1.0f : 0.0f);
    return static_cast<int>(names_.size()) - 1;
  }
  glm::vec4 Read(int slot) override { return values[names_[slot]]; }
  void Write(int slot, const glm::vec4& v) override {
    values[names_[slot]] = v;
    ++writes;
  }
  // Sprite changes go to their own list and do not add to writes.
  void WriteSprite(int, const std::string& sprite) override { sprites.push_back(sprite); }
  float X(const std::string& name) { return values[name].x; }

 private:
  std::vector<std::string> names_;
};

Track MakeTrack(std::string target, Property property, std::vector<std::pair<float, float>> keys) {
  Track t{std::move(target), property, {}};
  // The number fills all four components, so reading x alone is enough in the checks.
  for (auto [time, v] : keys) t.keys.push_back({time, glm::vec4(v), {}, Ease::Linear});
  return t;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void TearDown() override { Animations::Get().Reset(); }
  static void Run(float seconds) {
    // Adding a half rounds to the nearest frame. Plain truncation could lose one when the division
    // lands just under a whole number.
    int frames = static_cast<int>(seconds / STEP + 0.5f);
    for (int i = 0; i < frames; ++i) Animations::Get().Tick(STEP, STEP);
  }
};

TEST_F(AnimatorTest, EventsFireWithoutAnyoneDrawing) {
  auto animator = Animator::Create();
  Animator::State toast{"Show", {}, 1};
  toast.clip.tracks.push_back(MakeTrack("", Property::Alpha, {{0, 0}, {0.2f, 1}, {1.0f, 1}, {1.2f, 0}}));
  // Listed out of time order on purpose: they must fire as Shown, Half, DestroyMe. The clip has no
  // length set, yet it ends at 1.2, the time of its last key and event.
  toast.clip.events = {{1.2f, "DestroyMe"}, {0, "Shown"}, {0.6f, "Half"}};
  animator->AddState(std::move(toast));
  std::vector<std::string> order;
  int destroyed = 0;
  animator->OnEvent("DestroyMe", [&] { ++destroyed; });
  animator->onEvent.connect([&](const std::string& name) { order.push_back(name); });
  // No sink is bound, as in a headless run with nothing drawn.
  Run(2.0f);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"Shown", "Half", "DestroyMe"}));
  EXPECT_EQ(animator->CurrentState(), "Show");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
  EXPECT_FALSE(animator->IsAwake()) << "a finished clip stops ticking";
  EXPECT_EQ(Animations::Get().AwakeItems(), 0u);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLoopEvenInOneLongStep) {
  auto animator = Animator::Create();
  Animator::State spin{"Spin", {}, 1};
  spin.clip.length = 0.5f;
  spin.clip.loop = true;
  spin.clip.events = {{0.25f, "Tick"}};
  animator->AddState(std::move(spin));
  int ticks = 0;
  animator->OnEvent("Tick", [&] { ++ticks; });
  animator->Advance(0);
  animator->Advance(2.0f);
  // Two seconds hold four loops of 0.5, and the event is passed at 0.25, 0.75, 1.25 and 1.75.
  EXPECT_EQ(ticks, 4);
}

TEST_F(AnimatorTest, KeyframesLandOnTheirTracksAndMissingTargetsAreSkipped) {
  auto animator = Animator::Create();
  FakeSink sink;
  Animator::State pop{"Pop", {}, 1};
  pop.clip.tracks.push_back(MakeTrack("", Property::Scale, {{0, 0}, {0.3f, 1.2f}, {0.4f, 1}}));
  pop.clip.tracks.push_back(MakeTrack("Missing", Property::Alpha, {{0, 0}, {1, 1}}));
  Track sprite{"Lid", Property::Sprite, {}};
  sprite.keys.push_back({0, {}, "fx/chest_closed"});
  sprite.keys.push_back({0.35f, {}, "fx/chest_open"});
  pop.clip.tracks.push_back(sprite);
  Track light = MakeTrack("Light", Property::Active, {{0, 0}, {0.2f, 1}});
  pop.clip.tracks.push_back(light);
  animator->AddState(std::move(pop));
  animator->Bind(&sink);
  Run(0.15f);
  // Nine frames make 0.15 seconds, half way to the key of 1.2 at 0.3, so the scale is 0.6.
  EXPECT_NEAR(sink.X(".scale"), 0.6f, 0.02f);
  EXPECT_EQ(sink.X("Light.active"), 0.0f);
  Run(0.1f);
  EXPECT_EQ(sink.X("Light.active"), 1.0f) << "flags step, never blend";
  Run(0.5f);
  EXPECT_EQ(sink.X(".scale"), 1.0f);
  // Each sprite is written once, when it changes, and not on every frame it is shown.
  EXPECT_EQ(sink.sprites, (std::vector<std::string>{"fx/chest_closed", "fx/chest_open"}));
  int writes = sink.writes;
  Run(0.5f);
  EXPECT_EQ(sink.writes, writes) << "a still pose writes nothing";
}

TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoClips) {
  auto animator = Animator::Create();
  FakeSink sink;
  Animator::State idle{"Idle", {}, 1};
  // Single keys hold a constant value, so during the fade the result depends on the weight alone.
  idle.clip.tracks.push_back(MakeTrack("", Property::Position, {{0, 0}}));
  idle.clip.tracks.push_back(MakeTrack("Glow", Property::Alpha, {{0, 1}}));
  Animator::State away{"Away", {}, 1};
  away.clip.tracks.push_back(MakeTrack("", Property::Position, {{0, 100}}));
  away.clip.tracks.push_back(MakeTrack("", Property::Rotation, {{0, 90}}));
  animator->AddState(std::move(idle));
  animator->AddState(std::move(away));
  animator->AddParameter("Leave", Animator::ParamType::Trigger);
  // The -1 means no exit time, so the trigger alone starts this half-second fade.
  animator->AddTransition({"Idle", "Away", {{"Leave"}}, -1, 0.5f});
  animator->Bind(&sink);
  Run(0.1f);
  EXPECT_EQ(sink.X(".position"), 0.0f);
  animator->SetTrigger("Leave");
  Run(0.25f + STEP);
  EXPECT_TRUE(animator->InTransition());
  EXPECT_EQ(animator->NextState(), "Away");
  float w = animator->FadeWeight();
  EXPECT_NEAR(w, 0.5f, 0.05f);
  // Compared with the weight the animator reports, so the check does not depend on the exact
  // frame. At a weight of 0.5 the position is 50, the rotation 45 and the glow 0.5.
  EXPECT_NEAR(sink.X(".position"), 100 * w, 1e-3f);
  // Where only one clip has a track, it blends with the rest pose.
  EXPECT_NEAR(sink.X(".rotation"), 90 * w, 1e-3f);
  EXPECT_NEAR(sink.X("Glow.alpha"), 1 - w, 1e-3f);
  Run(0.5f);
  EXPECT_FALSE(animator->InTransition());
  EXPECT_EQ(animator->CurrentState(), "Away");
  EXPECT_EQ(sink.X(".position"), 100.0f);
  EXPECT_FALSE(animator->GetBool("Leave")) << "the trigger was used up";
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTimes) {
  auto animator = Animator::Create();
  for (const char* name : {"Idle", "Breath", "Open", "Opened"}) {
    Animator::State s{name, {}, 1};
    s.clip.length = 0.5f;
    s.clip.loop = std::string(name) == "Breath";
    animator->AddState(std::move(s));
  }
  animator->AddParameter("IsBreath", Animator::ParamType::Bool);
  animator->AddParameter("Stock", Animator::ParamType::Int, 3);
  animator->AddParameter("Open", Animator::ParamType::Trigger);
  using Op = Animator::Op;
  // Both conditions must hold. The starting stock of 3 is greater than 2 and lets it through; the
  // 1 set later does not.
  animator->AddTransition({"Idle", "Breath", {{"IsBreath", Op::True}, {"Stock", Op::Greater, 2}}, -1, 0});
  animator->AddTransition({"Breath", "Idle", {{"IsBreath", Op::False}}, -1, 0});
  // An empty source name lets this transition start from whichever state is current.
  animator->AddTransition({"", "Open", {{"Open"}}, -1, 0});
  // With no conditions, the exit time decides: 1.0 is the whole clip, or 0.5 seconds here.
  animator->AddTransition({"Open", "Opened", {}, 1.0f, 0});
  animator->AddTransition({"Idle", "Idle", {}, -1, 0});  // refused: it would fire every frame
  animator->SetDefaultState("Idle");
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetBool("IsBreath", true);
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Breath");
  animator->SetBool("IsBreath", false);
  animator->SetInt("Stock", 1);
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetBool("IsBreath", true);
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Idle") << "the stock is too low";
  animator->SetTrigger("Open");
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Open");
  // About 0.4 seconds into the clip, which is short of its end; the next run goes past 0.5.
  Run(0.3f);
  EXPECT_EQ(animator->CurrentState(), "Open");
  Run(0.2f);
  EXPECT_EQ(animator->CurrentState(), "Opened") << "left once the clip had played through";
}

TEST_F(AnimatorTest, AHandlerMayChangeStateOrDropTheAnimator) {
  auto animator = Animator::Create();
  Animator::State a{"A", {}, 1};
  a.clip.events = {{0.1f, "Go"}, {0.2f, "Never"}};
  a.clip.length = 0.3f;
  Animator::State b{"B", {}, 1};
  b.clip.length = 0.3f;
  animator->AddState(std::move(a));
  animator->AddState(std::move(b));
  int never = 0;
  animator->OnEvent("Go", [&] { animator->Play("B"); });
  animator->OnEvent("Never", [&] { ++never; });
  animator->Advance(0);
  animator->Advance(1.0f);  // both events lie in this step; the first one left the state
  EXPECT_EQ(animator->CurrentState(), "B");
  EXPECT_EQ(never, 0);

  // The last owner lets go inside an event: the tick keeps it alive until it returns.
  std::weak_ptr<Animator> weak = animator;
  // The handler captures the variable by reference. A copy stored inside the animator would make
  // it own itself, and the weak pointer would never expire.
  animator->OnEvent("Go", [&] { animator.reset(); });
  animator->Play("A");
  // Run goes through Animations and does not touch the local pointer, which the event empties part
  // of the way through.
  Run(0.5f);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace tessgrid::anim
