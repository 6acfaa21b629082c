/*
 * Drives the game loop frame by frame with small components and coroutines, and checks phase
 * order, lifetimes, pausing and quitting. The first test collects the order in a string list that
 * components and tasks reach through one file-wide pointer. The others let flows, tweens and
 * timers act on scene nodes, then read back the nodes, the global clock and the task scheduler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/value_tween.h"
#include "engine/app/game_loop.h"
#include "engine/context.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/task.h"

namespace tessgrid::app {
namespace {

using scene::Node;
using scene::Ref;

// Points at a test's local vector, so it is set before the first frame and cleared before that
// vector goes away.
std::vector<std::string>* journal = nullptr;

class Phases final : public scene::ComponentOf<Phases> {
 public:
  void Update(float) override { journal->push_back("update"); }
  void LateUpdate(float) override { journal->push_back("late"); }
};

Task WaitOneFrame() {
  co_await NextFrame();
  journal->push_back("task");
}

Task AtEndOfFrame() {
  co_await EndOfFrame();
  journal->push_back("end of frame");
}

TEST(GameLoop, PhasesRunInOrder) {
  std::vector<std::string> j;
  journal = &j;
  scene::Scene scene;
  GameLoop loop(scene);
  scene.Root().CreateChild("n")->Add<Phases>();
  loop.hooks.input = [&] { j.push_back("input"); };
  loop.hooks.events = [&] { j.push_back("events"); };
  Task a = WaitOneFrame();
  Task b = AtEndOfFrame();
  loop.Step(FrameClock::STEP);
  EXPECT_EQ(j, (std::vector<std::string>{"input", "update", "task", "events", "late", "end of frame"}));
  journal = nullptr;
}

// Owns a flow and a tween that both touch its node.
class Chest final : public scene::ComponentOf<Chest> {
 public:
  Chest() = default;
  Chest(const Chest& o) : ComponentOf(o) {}  // a copy starts its own flows
  void OnCreated() override {
    Node* n = GetNode();
    tasks.Start(Bounce(n));
    Ref<Node> ref(n);
    tween = anim::To<float>([n](float v) { n->SetRotation(v); }, 0.0f, 360.0f, 1.0f);
    // The setter above holds a raw node pointer. This check through the handle is what tells the
    // tween that the node is gone.
    tween->BindTo({n, [ref] { return static_cast<bool>(ref); }});
  }
  Task Bounce(Node* n) {
    for (;;) {
      co_await Seconds(0.1);
      n->SetPosition(n->Position() + glm::vec2(0, 1));
    }
  }
  TaskGroup tasks;
  anim::TweenPtr tween;
};

// A timer flow that outlives the node it was started for and holds only a weak handle.
Task LateAnswer(Ref<Node> target, int* answered) {
  co_await Seconds(0.5);
  if (Node* n = target.Get()) n->SetAlpha(0.5f);
  ++*answered;
}

TEST(GameLoop, TasksTweensAndTimersOutliveTheirOwnerSafely) {
  scene::Scene scene;
  GameLoop loop(scene);
  Node* chest = scene.Root().CreateChild("chest");
  chest->Add<Chest>();
  int answered = 0;
  Task late = LateAnswer(chest, &answered);
  // A second handle keeps the tween alive after its component dies, so only the binding keeps it
  // off the dead node.
  anim::TweenPtr keep = chest->Get<Chest>()->tween;
  loop.Run(12);
  EXPECT_GT(chest->Position().y, 0);
  EXPECT_GT(chest->Rotation(), 0);
  chest->Destroy();
  loop.Run(60);  // the chest's flow ended with it; the tween and the timer find nothing
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(TaskScheduler::Get().Waiting(), 0u);
}

TEST(GameLoop, PauseStopsGameTimeAndNothingChangedDrawsNothing) {
  scene::Scene scene;
  GameLoop loop(scene);
  scene.Root().CreateChild("n")->SetSize({10, 10});
  double game = Context::Get().clock.gameTime;
  EXPECT_TRUE(loop.Step(FrameClock::STEP));
  EXPECT_FALSE(loop.Step(FrameClock::STEP));
  bool pausedSeen = false;
  loop.hooks.paused = [&](bool p) { pausedSeen = p; };
  loop.SetPaused(true);
  loop.Run(10);
  EXPECT_TRUE(pausedSeen);
  // Both steps count towards game time, although only the first one drew. The ten paused frames
  // add nothing.
  EXPECT_NEAR(Context::Get().clock.gameTime, game + 2 * FrameClock::STEP, 1e-9);
  int saves = 0;
  loop.hooks.quit = [&] { ++saves; };
  loop.Quit();
  loop.Quit();
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace tessgrid::app
