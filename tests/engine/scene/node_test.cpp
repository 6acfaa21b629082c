#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace tessgrid::scene {
namespace {

// Records its hooks into a shared journal.
class Probe final : public ComponentOf<Probe> {
 public:
  explicit Probe(std::vector<std::string>* journal = nullptr, std::string tag = "p") : journal_(journal), tag_(tag) {}
  void OnCreated() override { Log("created"); }
  void OnEnabled() override { Log("enabled"); }
  void OnStart() override { Log("start"); }
  void Update(float) override { Log("update"); }
  void OnDisabled() override { Log("disabled"); }
  void OnDestroyed() override { Log("destroyed"); }
  Ref<Node> target;
  void Remap(const CloneMap& map) override { target = map.Map(target.Get()); }

 private:
  void Log(const char* what) {
    if (journal_) journal_->push_back(tag_ + ":" + what);
  }
  std::vector<std::string>* journal_;
  std::string tag_;
};

TEST(Node, HooksRunInsideTheAttachingCallAndStartBeforeFirstUpdate) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  auto detached = std::make_unique<Node>("a");
  detached->Add<Probe>(&j);
  EXPECT_TRUE(j.empty());  // not live yet
  Node* a = scene.Root().AddChild(std::move(detached));
  EXPECT_EQ(j, (std::vector<std::string>{"p:created", "p:enabled"}));
  scene.Update(0.016f);
  scene.Update(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"p:created", "p:enabled", "p:start", "p:update", "p:update"}));
  j.clear();
  a->SetActive(false);
  scene.Update(0.016f);
  a->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"p:disabled", "p:enabled"}));
  j.clear();
  a->Destroy();
  EXPECT_EQ(j, (std::vector<std::string>{"p:disabled"}));
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
  Ref<Node> ref(a);
  EXPECT_TRUE(ref);  // still in memory until the frame ends
  scene.EndFrame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(j.back(), "p:destroyed");
}

// Only late hooks, or none: the scene stops asking for the empty ones without losing the others.
class LateOnly final : public ComponentOf<LateOnly> {
 public:
  explicit LateOnly(std::vector<std::string>* journal) : journal_(journal) {}
  void OnStart() override { journal_->push_back("late:start"); }
  void LateUpdate(float) override { journal_->push_back("late:late"); }

 private:
  std::vector<std::string>* journal_;
};
class Quiet final : public ComponentOf<Quiet> {
 public:
  explicit Quiet(std::vector<std::string>* journal) : journal_(journal) {}
  void OnStart() override { journal_->push_back("quiet:start"); }

 private:
  std::vector<std::string>* journal_;
};
// Frees its own node from its Update, as a finished effect may.
class SelfFreeing final : public ComponentOf<SelfFreeing> {
 public:
  void Update(float) override { (void)GetNode()->Detach(); }
};

TEST(Node, FrameHooksRunInTreeOrderForThoseThatHaveThem) {
  std::vector<std::string> j;
  Scene scene;
  Node* a = scene.Root().CreateChild("a");
  a->Add<Quiet>(&j);
  a->Add<LateOnly>(&j);
  Node* b = scene.Root().CreateChild("b");
  b->Add<Probe>(&j, "b");
  b->CreateChild("gone")->Add<SelfFreeing>();
  j.clear();
  for (int frame = 0; frame < 3; ++frame) {
    scene.Update(0.016f);
    scene.LateUpdate(0.016f);
    scene.EndFrame();
  }
  EXPECT_EQ(j, (std::vector<std::string>{"quiet:start", "late:start", "b:start", "b:update", "late:late", "b:update",
                                         "late:late", "b:update", "late:late"}));
  EXPECT_EQ(b->ChildCount(), 0u);
  // A tree change gathers the lists again; the hooks already known to be empty stay out, and a
  // component turned off and on again keeps its own.
  j.clear();
  scene.Root().CreateChild("c")->Add<Quiet>(&j);
  b->SetActive(false);
  b->SetActive(true);
  scene.Update(0.016f);
  scene.LateUpdate(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"b:disabled", "b:enabled", "b:update", "quiet:start", "late:late"}));
}

TEST(Node, CloneIsDeepAndRemapsInnerReferences) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  Node* a = scene.Root().CreateChild("a");
  Node* inner = a->CreateChild("inner");
  Node* outside = scene.Root().CreateChild("outside");
  auto* p = a->Add<Probe>(&j, "orig");
  p->target = inner;
  auto* q = inner->Add<Probe>(&j, "orig");
  q->target = outside;
  inner->SetPosition({5, 6});
  j.clear();
  Node* copy = a->Instantiate(&scene.Root());
  EXPECT_EQ(j, (std::vector<std::string>{"orig:created", "orig:enabled", "orig:created", "orig:enabled"}));
  Node* copyInner = copy->Find("inner");
  ASSERT_NE(copyInner, nullptr);
  EXPECT_NE(copyInner, inner);
  EXPECT_EQ(copyInner->Position(), glm::vec2(5, 6));
  EXPECT_EQ(copy->Get<Probe>()->target.Get(), copyInner);
  EXPECT_EQ(copyInner->Get<Probe>()->target.Get(), outside);
}

TEST(Node, PlacementAndSpaces) {
  Scene scene;  // 1080 x 1920 pixels, scale 1
  Node* panel = scene.Root().CreateChild("panel");
  panel->SetSize({400, 200});  // centred on the canvas
  Node* corner = panel->CreateChild("corner");
  corner->SetAnchor({1, 1});
  corner->SetPivot({1, 1});
  corner->SetSize({50, 50});
  // The corner's upper-right is the panel's upper-right: canvas (740, 1060).
  EXPECT_EQ(corner->LocalToCanvas({0, 0}), glm::vec2(740, 1060));
  EXPECT_EQ(corner->LocalToScreen({0, 0}), glm::vec2(740, 1920 - 1060));
  EXPECT_EQ(panel->LocalToWorld({0, 0}), glm::vec2(0, 0));
  EXPECT_EQ(panel->LocalToWorld({25, 50}), glm::vec2(1, 2));

  // Stretched children follow their parent's size.
  Node* fill = panel->CreateChild("fill");
  fill->Stretch({10, 10}, {-10, -10});
  EXPECT_EQ(fill->Size(), glm::vec2(380, 180));
  panel->SetSize({600, 200});
  EXPECT_EQ(fill->Size(), glm::vec2(580, 180));

  // Rotation and a mirroring scale, and the way back.
  panel->SetRotation(90);
  panel->SetScale({-1, 1});
  glm::vec2 s = corner->LocalToScreen({-10, -20});
  glm::vec2 back = corner->ScreenToLocal(s);
  EXPECT_NEAR(back.x, -10, 1e-3);
  EXPECT_NEAR(back.y, -20, 1e-3);

  // Reparenting keeps either the local placement or the place on screen.
  Node* other = scene.Root().CreateChild("other");
  other->SetPosition({-200, 300});
  other->SetScale(2);
  glm::vec2 before = corner->LocalToScreen({0, 0});
  corner->SetParent(other, true);
  glm::vec2 after = corner->LocalToScreen({0, 0});
  EXPECT_NEAR(after.x, before.x, 1e-2);
  EXPECT_NEAR(after.y, before.y, 1e-2);
  glm::vec2 local = corner->Position();
  corner->SetParent(panel, false);
  EXPECT_EQ(corner->Position(), local);
}

// Sizes are kept between asks: every change above a node must reach it, including one that comes
// after a move had already made the node's place stale but left its size known.
TEST(Node, KeptSizesFollowEveryChangeAboveThem) {
  Scene scene;
  Node* panel = scene.Root().CreateChild("panel");
  panel->SetSize({400, 200});
  Node* middle = panel->CreateChild("middle");
  middle->Stretch({10, 10}, {-10, -10});
  Node* leaf = middle->CreateChild("leaf");
  leaf->Stretch({5, 5}, {-5, -5});
  EXPECT_EQ(leaf->Size(), glm::vec2(370, 170));

  middle->SetPosition({3, 4});  // its place is stale now, its size still known
  panel->SetSize({600, 300});
  EXPECT_EQ(leaf->Size(), glm::vec2(570, 270));
  EXPECT_EQ(leaf->LocalToCanvas({0, 0}), glm::vec2(543, 964));

  middle->SetAnchors({0, 0}, {0.5f, 1});
  EXPECT_EQ(leaf->Size(), glm::vec2(270, 270));

  Node* wide = scene.Root().CreateChild("wide");
  wide->Stretch({0, 0}, {0, 0});
  middle->SetParent(wide, false);
  EXPECT_EQ(leaf->Size(), glm::vec2(510, 1890));
  scene.SetScreenSize(1080, 1440);  // the canvas becomes 1440 wide
  EXPECT_EQ(leaf->Size(), glm::vec2(690, 1890));

  std::unique_ptr<Node> away = middle->Detach();
  EXPECT_EQ(leaf->Size(), glm::vec2(-30, -30));  // nothing to stretch over
}

// The scene's count of its nodes matches a walk of the tree through every way of coming and going.
TEST(Node, TheSceneCountsItsNodesAsTheyComeAndGo) {
  Scene scene;
  auto walk = [](const Node& n, auto& self) -> std::size_t {
    std::size_t count = 1;
    for (std::size_t i = 0; i < n.ChildCount(); ++i) count += self(*n.Child(i), self);
    return count;
  };
  auto matches = [&] { return scene.NodeCount() == walk(scene.Root(), walk); };
  EXPECT_EQ(scene.NodeCount(), 1u);
  Node* a = scene.Root().CreateChild("a");
  Node* b = a->CreateChild("b");
  b->CreateChild("c");
  EXPECT_TRUE(matches());
  auto tree = std::make_unique<Node>("d");
  tree->CreateChild("e");
  Node* d = scene.Root().AddChild(std::move(tree));
  EXPECT_EQ(scene.NodeCount(), 6u);
  b->SetParent(d, false);
  a->SetActive(false);
  EXPECT_TRUE(matches());
  Node* copy = d->Instantiate(&scene.Root());
  EXPECT_EQ(scene.NodeCount(), 10u);
  copy->Destroy();
  EXPECT_TRUE(matches());
  scene.EndFrame();
  std::unique_ptr<Node> held = d->Detach();
  EXPECT_EQ(scene.NodeCount(), 2u);
  held->CreateChild("f");
  scene.Root().AddChild(std::move(held));
  EXPECT_TRUE(matches());
  { std::unique_ptr<Node> gone = scene.Root().Child(1)->Detach(); }
  EXPECT_TRUE(matches());
  EXPECT_EQ(scene.NodeCount(), 2u);
}

TEST(Node, CanvasMatchesWidthOrHeight) {
  Scene scene;
  scene.SetScreenSize(540, 960);
  EXPECT_FLOAT_EQ(scene.ScaleFactor(), 0.5f);
  EXPECT_EQ(scene.CanvasSize(), glm::vec2(1080, 1920));
  scene.SetScreenSize(1080, 1440);  // 3:4, wider: match the height
  EXPECT_FLOAT_EQ(scene.ScaleFactor(), 0.75f);
  EXPECT_EQ(scene.CanvasSize(), glm::vec2(1440, 1920));
  scene.SetScreenSize(1080, 2400);  // 9:20, taller: match the width
  EXPECT_EQ(scene.CanvasSize(), glm::vec2(1080, 2400));
}

}  // namespace
}  // namespace tessgrid::scene
