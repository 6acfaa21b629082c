/*
 * Plays tweens, clips and particle systems on the nodes of a live scene and reads the results back
 * from those nodes. The fixture owns the scene and steps it together with the shared Animations in
 * frames of 1/60 s. Tween, clip and particle components are made from hand-built markup through
 * AddFromLayout, except in the last test, which parses layout text. The tests of bad markup
 * compare the global error count before and after, so they check how many faults were reported and
 * not the wording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/anim/await.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/sequence.h"
#include "engine/anim/tween_component.h"
#include "engine/layout/layout_library.h"
#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/markup.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/task.h"
#include "engine/widgets/image.h"

namespace tessgrid::anim {
namespace {

using scene::Markup;
using scene::Node;

constexpr float STEP = 1.0f / 60.0f;

Markup Element(std::string tag, scene::Attributes::Map attributes, std::vector<Markup> children = {}) {
  Markup m;
  m.tag = std::move(tag);
  m.attributes = scene::Attributes(std::move(attributes));
  m.children = std::move(children);
  return m;
}

// Adds a component by its layout name, configured from an element, as a layout would.
template <class T>
T* AddFromLayout(Node& node, const Markup& m) {
  auto c = scene::ComponentRegistry::Get().Create(m.tag);
  EXPECT_TRUE(c) << m.tag << " is registered";
  // Configured before it joins the node, so the component already has its settings when it is
  // attached. Ownership then moves to the node, and the pointer returned here is borrowed; it is
  // null if the tag creates something other than a T.
  c->Configure(m);
  return dynamic_cast<T*>(node.AddComponent(std::move(c)));
}

// TearDown runs before the members are destroyed, so the shared Animations drops its tweens while
// the scene they move still exists, and none of them carries over into the next test.
class NodeAnimTest : public ::testing::Test {
 protected:
  void TearDown() override { Animations::Get().Reset(); }
  void Run(float seconds) {
    // The added half rounds to the nearest frame, since a plain cast could lose one to float
    // error. Run(0.2f) gives 12 frames and Run(STEP) gives one.
    int frames = static_cast<int>(seconds / STEP + 0.5f);
    for (int i = 0; i < frames; ++i) {
      // EndFrame comes last because it frees the nodes destroyed during the frame, whether by the
      // update or by a callback from the tick.
      scene_.Update(STEP);
      Animations::Get().Tick(STEP, STEP);
      scene_.EndFrame();
    }
  }
  // Declared before the scene, so the fakes are made first and outlive it.
  testing::FakeServices fakes_;
  scene::Scene scene_;
};

TEST_F(NodeAnimTest, ABoundTweenNeverTouchesADestroyedNode) {
  Node* node = scene_.Root().CreateChild("piece");
  auto move = MoveTo(*node, {100, 0}, 1.0f);
  auto fade = FadeTo(*node, 0, 1.0f);
  move->SetId("fly");
  float counted = 0;
  Node* other = scene_.Root().CreateChild("other");
  auto s = MakeSequence();
  // The two children belong to different nodes: the scale to the one destroyed below, the value to
  // the other. That lets the test tell the loss of one child from the loss of the whole sequence.
  s->Append(ScaleTo(*node, {2, 2}, 0.5f))
      .Join(ValueOn<float>(
          *other, [&](float v) { counted = v; }, 0, 10, 0.5f));
  Run(0.2f);
  EXPECT_GT(node->LocalOrigin().x, 0.0f);
  EXPECT_EQ(FindTweens(*node, "fly").size(), 1u);

  node->Destroy();
  scene_.EndFrame();  // freed now: a tween that wrote to it would be caught by the sanitizers
  Run(0.5f);
  EXPECT_TRUE(move->IsKilled());
  EXPECT_TRUE(fade->IsKilled());
  EXPECT_FALSE(s->IsKilled()) << "the sequence goes on with its other child";
  EXPECT_EQ(counted, 10.0f);
  // A killed tween may still be held by code, so restarting or completing it must neither write to
  // the freed node nor make its id findable again.
  move->Restart();
  move->Complete();
  EXPECT_TRUE(Animations::Get().FindTweens("fly").empty());
}

TEST_F(NodeAnimTest, NodeTweensMoveEveryProperty) {
  Node* node = scene_.Root().CreateChild("badge");
  // ColourTo and FillTo act on the node's image, and their results are read back from it below.
  auto* image = node->Add<widgets::Image>();
  image->SetType(widgets::Image::Type::Filled);
  OffsetTo(*node, {30, -40}, 0.2f);
  ScaleTo(*node, {1.5f, -1.5f}, 0.2f);
  // 450 is more than a full turn; the check below expects it whole and not wrapped to 90.
  RotateTo(*node, 450, 0.2f);
  FadeTo(*node, 0.25f, 0.2f);
  ColourTo(*node, {1, 0.5f, 0, 1}, 0.2f);
  SizeTo(*node, {300, 120}, 0.2f);
  FillTo(*node, 0.75f, 0.2f);
  // 0.3 s runs past the 0.2 s of each tween, which is why the end values can be compared exactly.
  Run(0.3f);
  EXPECT_EQ(node->Position(), glm::vec2(30, -40));
  EXPECT_EQ(node->Scale(), glm::vec2(1.5f, -1.5f));
  EXPECT_EQ(node->Rotation(), 450.0f);
  EXPECT_EQ(node->Alpha(), 0.25f);
  EXPECT_EQ(image->GetColor(), (scene::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(node->Size(), glm::vec2(300, 120));
  EXPECT_EQ(image->FillAmount(), 0.75f);

  // A punch and a shake have no target of their own: both must leave the node exactly at the scale
  // and rotation it had when they began.
  PunchScale(*node, {0.3f, 0.3f}, 0.3f);
  ShakeRotation(*node, 15, 0.3f);
  // The first point is where the node already stands, so the path starts without a jump.
  PathTo(*node, {node->LocalOrigin(), {0, 200}}, PathKind::Smooth, 0.2f);
  Run(0.4f);
  EXPECT_EQ(node->Scale(), glm::vec2(1.5f, -1.5f));
  EXPECT_EQ(node->Rotation(), 450.0f);
  EXPECT_EQ(node->LocalOrigin(), glm::vec2(0, 200));
}

TEST_F(NodeAnimTest, LayoutTweensPlayAsGroupsFromTheirStart) {
  Node* dialog = scene_.Root().CreateChild("dialog");
  Node* panel = dialog->CreateChild("panel");
  AddFromLayout<TweenComponent>(*panel, Element("Tween", {{"id", "in"},
                                                          {"property", "scale"},
                                                          {"from", "0.6"},
                                                          {"to", "1"},
                                                          {"duration", "0.3"},
                                                          {"ease", "OutBack"}}));
  // Shares the id "in" with the panel's tween though it sits on another node. With its delay it
  // ends at 0.2 + 0.2 = 0.4 s, after the panel's 0.3 s.
  AddFromLayout<TweenComponent>(
      *dialog,
      Element(
          "Tween",
          {{"id", "in"}, {"property", "alpha"}, {"from", "0"}, {"to", "1"}, {"duration", "0.2"}, {"delay", "0.2"}}));
  AddFromLayout<TweenComponent>(*dialog, Element("Tween", {{"id", "out"}, {"property", "alpha"}, {"to", "0"}}));
  std::vector<TweenComponent*> all;
  // The search includes the dialog itself, so it finds three tweens: the panel's one and the
  // dialog's two. The filter by id then leaves out "out", which is not played here.
  dialog->GetInSubtree(all);
  std::vector<TweenComponent*> in;
  std::copy_if(all.begin(), all.end(), std::back_inserter(in), [](auto* t) { return t->Id() == "in"; });
  ASSERT_EQ(in.size(), 2u);
  Run(0.1f);
  EXPECT_EQ(panel->Scale(), glm::vec2(1, 1)) << "a layout tween waits to be played";

  auto longest = *std::max_element(in.begin(), in.end(), [](auto* a, auto* b) { return a->Length() < b->Length(); });
  int finished = 0;
  // Connected once, before both rounds, so the count also shows that each restart leads to one
  // completion and no more.
  longest->Get()->onComplete.connect([&] { ++finished; });
  // The second round starts from the finished state, where Restart has to bring back scale 0.6 and
  // alpha 0 before any frame runs.
  for (int round = 0; round < 2; ++round) {
    for (auto* t : in) t->Get()->Restart();
    EXPECT_EQ(panel->Scale(), glm::vec2(0.6f, 0.6f)) << "the start shows at once";
    EXPECT_EQ(dialog->Alpha(), 0.0f);
    // At 0.3 s the fade is 0.1 s past its 0.2 s delay and so only part done. The next 0.2 s takes
    // the group to 0.5 s, beyond the fade's end at 0.4 s.
    Run(0.3f);
    EXPECT_LT(dialog->Alpha(), 1.0f);
    Run(0.2f);
    EXPECT_EQ(panel->Scale(), glm::vec2(1, 1));
    EXPECT_EQ(dialog->Alpha(), 1.0f);
    EXPECT_EQ(finished, round + 1);
  }

  // A clone has tweens of its own.
  Node* copy = dialog->Instantiate(&scene_.Root());
  auto* copied = copy->Get<TweenComponent>();
  ASSERT_TRUE(copied && copied->Get());
  EXPECT_NE(copied->Get(), dialog->Get<TweenComponent>()->Get());
}

TEST_F(NodeAnimTest, CodeRetargetsALayoutTweenAndWaitsForIt) {
  // A pointing finger: the layout gives the motion, code gives where to and how long.
  Node* finger = scene_.Root().CreateChild("Image");
  auto* move = AddFromLayout<TweenComponent>(
      *finger, Element("Tween", {{"property", "position"}, {"to", "0 0"}, {"loops", "-1"}, {"autoplay", "true"}}));
  // Kept so that the replaced tween can still be asked whether Rebuild killed it.
  auto old = move->Get();
  move->SetTo({300, 100, 0, 0});
  move->SetDuration(0.5f);
  // Makes a new tween from the changed settings. It does not start by itself here, even though the
  // markup asks for autoplay, so the flow below decides when it runs.
  move->Rebuild();
  EXPECT_TRUE(old->IsKilled());
  EXPECT_FALSE(move->Get()->IsPlaying());
  move->SetFrom(glm::vec4(0));
  // The markup loops without end (-1). With one loop the tween can complete, which the wait below
  // depends on.
  move->Get()->SetLoops(1);

  bool done = false;
  // The lambda captures nothing, so the coroutine relies on its parameters alone: the tween
  // pointer is copied into its frame, while the flag is a reference and must outlive the task.
  auto flow = [](ValueTweenPtr t, bool& done) -> Task {
    t->Restart();
    co_await Finished(t);
    done = true;
  };
  Task task = flow(move->Get(), done);
  // Twenty rounds of one frame each are 20/60 = 0.33 s, inside the 0.5 s move, so the task must
  // still be waiting afterwards.
  for (int i = 0; i < 20; ++i) {
    TaskScheduler::Get().Tick();
    Run(STEP);
  }
  EXPECT_FALSE(done);
  EXPECT_GT(finger->LocalOrigin().x, 100.0f);
  Run(0.3f);
  // The move ended during the run above, but the task resumes when its scheduler ticks, so one
  // more tick is needed before the flag is read.
  TaskScheduler::Get().Tick();
  EXPECT_TRUE(done);
  EXPECT_EQ(finger->LocalOrigin(), glm::vec2(300, 100));
}

TEST_F(NodeAnimTest, BadTweenMarkupIsReportedWithItsLine) {
  Node* node = scene_.Root().CreateChild("n");
  int errors = log::ErrorCount();
  Markup m = Element("Tween", {{"property", "wobble"}, {"to", "1"}});
  // Set by hand because no parser has read this element.
  m.line = 12;
  AddFromLayout<TweenComponent>(*node, m);
  AddFromLayout<TweenComponent>(*node, Element("Tween", {{"property", "scale"}, {"to", "1 2 3"}}));
  // A single number is valid for a scale and sets both axes, so the unknown ease is this element's
  // one fault. The other two fail on an unknown property and on three numbers for a scale.
  AddFromLayout<TweenComponent>(*node, Element("Tween", {{"property", "scale"}, {"to", "1"}, {"ease", "Wobbly"}}));
  EXPECT_EQ(log::ErrorCount() - errors, 3);
}

// A key is written time:value, with an optional ~ease. Show fades in over 0.2 s, holds until 0.8 s
// and fades out by 1.0 s, where its event fires at the very end of the state. The Hide trigger
// instead cross-fades to Gone in 0.2 s. Two tracks target a child called Icon, so a node that
// plays this clip needs such a child, with an image for the sprite keys.
Markup ToastClip() {
  return Element(
      "Clip", {{"default", "Show"}},
      {Element("Param", {{"name", "Hide"}, {"type", "trigger"}}),
       Element("State", {{"name", "Show"}, {"length", "1.0"}},
               {Element("Track", {{"property", "alpha"}, {"keys", "0:0 0.2:1 0.8:1 1:0"}}),
                Element("Track", {{"target", "Icon"}, {"property", "scale"}, {"keys", "0:0.5~OutBack 0.3:1"}}),
                Element("Track", {{"target", "Icon"}, {"property", "sprite"}, {"keys", "0:fx/a 0.5:fx/b"}}),
                Element("Event", {{"time", "1.0"}, {"name", "DestroyMe"}})}),
       Element("State", {{"name", "Gone"}}, {Element("Track", {{"property", "alpha"}, {"keys", "0:0"}})}),
       Element("Transition", {{"from", "Show"}, {"to", "Gone"}, {"when", "Hide"}, {"fade", "0.2"}})});
}

TEST_F(NodeAnimTest, ClipEventsDriveLogicInAHeadlessRun) {
  Node* toast = scene_.Root().CreateChild("toast");
  Node* icon = toast->CreateChild("Icon");
  auto* image = icon->Add<widgets::Image>();
  auto* clip = AddFromLayout<ClipComponent>(*toast, ToastClip());
  // Watches the toast without keeping it alive, so it can be tested after the node has gone.
  scene::Ref<Node> ref(toast);
  clip->OnEvent("DestroyMe", scene::Guard(*toast, [toast] { toast->Destroy(); }));
  int errors = log::ErrorCount();
  Run(0.1f);
  EXPECT_GT(toast->Alpha(), 0.0f);
  EXPECT_LT(toast->Alpha(), 1.0f);
  EXPECT_EQ(image->SpriteName(), "fx/a");
  // Now at 0.6 s: the alpha is in its hold, the icon's scale is past its last key at 0.3 s and the
  // sprite has changed at 0.5 s.
  Run(0.5f);
  EXPECT_EQ(toast->Alpha(), 1.0f);
  EXPECT_EQ(icon->Scale(), glm::vec2(1, 1));
  EXPECT_EQ(image->SpriteName(), "fx/b");
  Run(0.5f);  // nothing is drawn in this test at all
  // The run above passed the event at 1.0 s, so toast and clip now point to freed objects and must
  // not be used; ref can still be asked.
  EXPECT_FALSE(ref) << "its clip's last event destroyed the toast";
  EXPECT_EQ(log::ErrorCount(), errors);
}

TEST_F(NodeAnimTest, ClipStateChangesCrossFadeOnTheNode) {
  Node* toast = scene_.Root().CreateChild("toast");
  toast->CreateChild("Icon")->Add<widgets::Image>();
  auto* clip = AddFromLayout<ClipComponent>(*toast, ToastClip());
  Run(0.5f);
  EXPECT_EQ(toast->Alpha(), 1.0f);
  clip->SetTrigger("Hide");
  // Half of the 0.2 s fade mixes alpha 1 and 0 to about 0.5. One frame is worth 1/12, about 0.08,
  // so the tolerance of 0.1 allows for a frame's difference. During the fade the target is the
  // next state; it becomes the current one when the fade ends.
  Run(0.1f);
  EXPECT_EQ(clip->GetAnimator().NextState(), "Gone");
  EXPECT_NEAR(toast->Alpha(), 0.5f, 0.1f) << "half way between the two clips";
  Run(0.2f);
  EXPECT_EQ(clip->GetAnimator().CurrentState(), "Gone");
  EXPECT_EQ(toast->Alpha(), 0.0f);

  // Inactive nodes hold their clips, and one never enabled starts none.
  Node* hidden = scene_.Root().CreateChild("hidden");
  // Switched off before the clip is added, so the clip has no active moment in which to start.
  hidden->SetActive(false);
  hidden->CreateChild("Icon")->Add<widgets::Image>();
  auto* idle = AddFromLayout<ClipComponent>(*hidden, ToastClip());
  bool fired = false;
  idle->OnEvent("DestroyMe", [&] { fired = true; });
  // Long enough to pass the event at 1.0 s, had the clip been running.
  Run(1.5f);
  EXPECT_FALSE(fired);
  EXPECT_EQ(idle->GetAnimator().CurrentState(), "");
  clip->Play("Show");
  // Switched off before a frame has run, so the state time must stay at 0 for the next 0.3 s. Once
  // active again the clip goes on from there.
  toast->SetActive(false);
  Run(0.3f);
  EXPECT_EQ(clip->GetAnimator().StateTime(), 0.0f);
  toast->SetActive(true);
  Run(0.3f);
  EXPECT_GT(clip->GetAnimator().StateTime(), 0.25f);
}

TEST_F(NodeAnimTest, BadClipMarkupNamesWhatIsWrong) {
  Node* node = scene_.Root().CreateChild("n");
  int errors = log::ErrorCount();
  // The five faults sit in one Clip element, so this also checks that configuring goes on after
  // the first error and reports the rest.
  AddFromLayout<ClipComponent>(*node, Element("Clip", {},
                                              {Element("State", {{"name", "A"}},
                                                       {Element("Track", {{"property", "alpha"}, {"keys", "0:x"}}),
                                                        Element("Track", {{"property", "glow"}, {"keys", "0:1"}})}),
                                               Element("Transition", {{"from", "A"}, {"to", "B"}, {"when", "Open"}}),
                                               Element("Param", {{"name", "P"}, {"type", "colour"}})}));
  // The bad key, the unknown property, the missing state, the missing parameter, the bad type.
  EXPECT_EQ(log::ErrorCount() - errors, 5);
}

TEST_F(NodeAnimTest, ParticlesDrawInTheirSubtreesOrder) {
  Node* effect = scene_.Root().CreateChild("effect");
  effect->SetPosition({0, 0});
  // Speed 0, a fixed size and one constant colour make the six particles easy to recognise: each
  // stays pure red for its whole life of 1 s.
  auto* particles = AddFromLayout<ParticleSystem>(*effect, Element("Particles", {{"burst", "0:6"},
                                                                                 {"lifetime", "1"},
                                                                                 {"speed", "0"},
                                                                                 {"size", "10"},
                                                                                 {"colours", "0:#ff0000 1:#ff0000"},
                                                                                 {"sprite", "fx/sparkle"},
                                                                                 {"autoplay", "true"}}));
  Node* cover = scene_.Root().CreateChild("cover");
  cover->SetSize({100, 100});
  cover->Add<widgets::Image>()->SetColor(scene::Color::Hex(0x00ff00));
  Run(STEP);
  ASSERT_EQ(particles->Emitter().Particles().size(), 6u);

  // Gives the index of the first vertex of this colour, or -1 if there is none. Colours are packed
  // with red in the highest byte and alpha in the lowest.
  auto firstRed = [](const render::DrawList& list) {
    for (std::size_t i = 0; i < list.vertices.size(); ++i)
      if (list.vertices[i].rgba == 0xff0000ff) return static_cast<int>(i);
    return -1;
  };
  auto firstGreen = [](const render::DrawList& list) {
    for (std::size_t i = 0; i < list.vertices.size(); ++i)
      if (list.vertices[i].rgba == 0x00ff00ff) return static_cast<int>(i);
    return -1;
  };
  render::DrawList list;
  ASSERT_TRUE(scene_.Draw(list));
  // Six particles and the cover make seven quads of four vertices each, 28 in all.
  EXPECT_EQ(list.vertices.size(), 4u * 7);
  // Vertices are listed in drawing order, so the lower index lies underneath. The effect was added
  // before the cover and is drawn first.
  EXPECT_LT(firstRed(list), firstGreen(list));
  effect->SetOrder(3);
  ASSERT_TRUE(scene_.Draw(list));
  EXPECT_GT(firstRed(list), firstGreen(list)) << "raised with their node";

  // Living particles redraw every frame; once they are gone nothing changes.
  Run(STEP);
  EXPECT_TRUE(scene_.VisualDirty());
  // Outlasts the particles' life of 1 s. The draw that follows shows the empty state, so the next
  // frame tells whether anything still asks for a redraw.
  Run(1.1f);
  scene_.Draw(list);
  Run(STEP);
  EXPECT_FALSE(scene_.VisualDirty());
  EXPECT_EQ(Animations::Get().AwakeItems(), 0u);
}

TEST_F(NodeAnimTest, ALayoutFileCarriesTweensClipsAndParticles) {
  // The clip's tracks name Lid before the Lid node appears in the text, and they must still find
  // it.
  constexpr const char* XML = R"(<layout>
  <node name="Chest" size="200 200">
    <Tween id="in" property="scale" from="0" to="1" duration="0.3" ease="OutBack"/>
    <Tween id="out" property="alpha" to="0" duration="0.2"/>
    <Clip default="Closed">
      <Param name="Open" type="trigger"/>
      <State name="Closed"><Track target="Lid" property="rotation" keys="0:0"/></State>
      <State name="Opening" length="0.5">
        <Track target="Lid" property="rotation" keys="0:0 0.5:-30~OutQuad"/>
        <Event time="0.5" name="Opened"/>
      </State>
      <Transition from="Closed" to="Opening" when="Open"/>
    </Clip>
    <node name="Lid" size="200 60"/>
    <node name="Sparks">
      <Particles burst="0:12" lifetime="0.4..0.6" speed="200..400" gravity="0 -900" size="16..24"/>
    </node>
  </node>
</layout>)";
  int errors = log::ErrorCount();
  auto result = layout::LayoutLibrary::Get().Parse(XML, "test/chest");
  ASSERT_TRUE(result) << result.error;
  Node* chest = scene_.Root().AddChild(std::move(result.root));
  ASSERT_EQ(chest->Name(), "Chest");
  EXPECT_EQ(log::ErrorCount(), errors);

  std::vector<TweenComponent*> tweens;
  chest->GetInSubtree(tweens);
  ASSERT_EQ(tweens.size(), 2u);
  EXPECT_EQ(tweens[0]->Id(), "in");
  tweens[0]->Get()->Restart();
  Run(0.4f);
  EXPECT_EQ(chest->Scale(), glm::vec2(1, 1));

  auto* clip = chest->Get<ClipComponent>();
  ASSERT_TRUE(clip);
  bool opened = false;
  clip->OnEvent("Opened", [&] { opened = true; });
  auto* sparks = chest->Find("Sparks")->Get<ParticleSystem>();
  ASSERT_TRUE(sparks);
  // A second handler for the same event joins the first and does not replace it: both the flag and
  // the sparks are checked below.
  clip->OnEvent("Opened", [&] { sparks->Play(); });
  clip->SetTrigger("Open");
  // 0.6 s passes the event at 0.5 s, so the burst is about 0.1 s old. The shortest particle life
  // is 0.4 s, so the twelve are still there to be counted.
  Run(0.6f);
  EXPECT_TRUE(opened);
  EXPECT_EQ(chest->Find("Lid")->Rotation(), -30.0f);
  EXPECT_EQ(sparks->Emitter().Particles().size(), 12u);
}

}  // namespace
}  // namespace tessgrid::anim
