/*
 * Feeds presses, moves and releases into a scene's input and checks which node hears of them.
 * Recorder writes each event as "node:event" into a shared log, so a test can compare the exact
 * order across nodes. The later tests put real buttons and scroll views in its place and look at
 * clicks, scroll position and velocity. Points are given in screen space, which At works out from
 * a node's current layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"

namespace tessgrid::input {
namespace {

using scene::Node;

// Logs every pointer event it gets.
class Recorder final : public scene::ComponentOf<Recorder>, public PointerHandler {
 public:
  // The mask is what PointerKinds reports, so a recorder can ask for some events alone; by default
  // it has every bit set. With a null log, events are dropped.
  Recorder(std::vector<std::string>* log = nullptr, unsigned kinds = ~0u) : log_(log), kinds_(kinds) {}
  unsigned PointerKinds() const override { return kinds_; }
  void OnPointerDown(PointerEvent&) override { Log("down"); }
  void OnPointerUp(PointerEvent&) override { Log("up"); }
  void OnPointerClick(PointerEvent&) override { Log("click"); }
  void OnBeginDrag(PointerEvent&) override { Log("begin"); }
  void OnDrag(PointerEvent&) override { Log("drag"); }
  void OnEndDrag(PointerEvent&) override { Log("end"); }
  void OnPointerEnter(PointerEvent&) override { Log("enter"); }
  void OnPointerExit(PointerEvent&) override { Log("exit"); }

 private:
  void Log(const char* what) {
    if (log_) log_->push_back(GetNode()->Name() + ":" + what);
  }
  std::vector<std::string>* log_;
  unsigned kinds_;
};

// Sets the hit target flag, which makes the node something the pointer can land on.
Node* Box(Node& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
  Node* n = parent.CreateChild(name);
  n->SetPosition(pos);
  n->SetSize(size);
  n->SetHitTarget(true);
  return n;
}

// Screen point of a node's centre.
glm::vec2 At(const Node& n) {
  return n.LocalToScreen(n.LocalRect().Center());
}

TEST(Pointer, PressIsCapturedAndClickNeedsReleaseOverTheSameHandler) {
  std::vector<std::string> log;
  scene::Scene scene;
  Node* a = Box(scene.Root(), "a", {-200, 0}, {200, 200});
  Node* b = Box(scene.Root(), "b", {200, 0}, {200, 200});
  a->Add<Recorder>(&log);
  b->Add<Recorder>(&log);

  scene.Input().Press(At(*a));
  scene.Input().Move(At(*a) + glm::vec2(5, 0));  // below the threshold: no drag
  scene.Input().Release();
  // Up comes before click, and the exit comes last, since lifting the finger also ends its stay
  // over the node.
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));

  log.clear();
  scene.Input().Press(At(*a));
  scene.Input().Move(At(*b));  // leaves a, well past the threshold
  scene.Input().Release();
  // a keeps the press and the drag; b only sees the finger pass; nobody clicks.
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:begin", "a:drag", "a:up",
                                           "a:end", "b:exit"}));
}

TEST(Pointer, DragThresholdIsInLayoutUnits) {
  std::vector<std::string> log;
  scene::Scene scene;
  scene.SetScreenSize(540, 960);  // half scale: the threshold is half as many pixels
  Node* a = Box(scene.Root(), "a", {0, 0}, {400, 400});
  // Enter, exit, up and click are left out of the mask, which keeps the expected logs below to the
  // press and the drag.
  a->Add<Recorder>(&log, POINTER_DOWN | POINTER_BEGIN_DRAG | POINTER_DRAG);
  float px = Input::DRAG_THRESHOLD * 0.5f;
  scene.Input().Press(At(*a));
  // One pixel short of the threshold must stay a press. The next move, measured from the same
  // start, reaches it exactly and must begin the drag, so the limit itself counts.
  scene.Input().Move(At(*a) + glm::vec2(px - 1, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"a:down"}));
  scene.Input().Move(At(*a) + glm::vec2(px, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:begin", "a:drag"}));
  EXPECT_TRUE(scene.Input().Current().dragging);
}

// The button under the finger takes the press, but it has no use for a drag, so the drag goes to
// the ScrollView above it. The content is 1200 tall in a view of 400, which leaves room to scroll
// the 60 units moved here.
TEST(Pointer, DragInsideAScrollViewGoesToTheScrollViewAndCancelsTheButton) {
  scene::Scene scene;
  Node* view = scene.Root().CreateChild("view");
  view->SetSize({400, 400});
  auto* scroll = view->Add<widgets::ScrollView>();
  Node* content = view->CreateChild("Content");
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1200});
  Node* item = Box(*content, "item", {0, -100}, {300, 150});
  item->SetAnchors({0.5f, 1}, {0.5f, 1});
  auto* button = item->Add<widgets::Button>();
  int clicks = 0;
  button->onClick.connect([&] { ++clicks; });
  scene.Update(0);

  glm::vec2 start = At(*item);
  scene.Input().Press(start);
  // The press must first be seen to reach the button; without this the later check that it was
  // cancelled would prove nothing.
  EXPECT_TRUE(button->IsPressed());
  scene.Input().Move(start + glm::vec2(0, -60));  // screen y down: the content moves up
  EXPECT_FALSE(button->IsPressed());
  EXPECT_TRUE(scroll->Dragging());
  EXPECT_NEAR(content->Position().y, 60, 1e-3);
  scene.Input().Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->Dragging());

  // A plain tap still clicks the button.
  scene.Input().Press(At(*item));
  scene.Input().Release();
  EXPECT_EQ(clicks, 1);
}

// Each pass moves the finger 30 further and then runs a frame, so the scroll view can measure a
// speed from movement over time. After five passes the finger has gone 150, far from the end of
// content that is 4000 tall in a view of 400.
TEST(Pointer, ScrollViewGlidesAfterReleaseAndAPressStopsIt) {
  scene::Scene scene;
  Node* view = scene.Root().CreateChild("view");
  view->SetSize({400, 400});
  view->SetHitTarget(true);
  auto* scroll = view->Add<widgets::ScrollView>();
  Node* content = view->CreateChild("Content");
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 4000});
  scene.Update(0);
  glm::vec2 p = At(*view);
  scene.Input().Press(p);
  for (int i = 1; i <= 5; ++i) {
    scene.Input().Move(p + glm::vec2(0, -30.0f * i));
    scene.Update(1 / 60.0f);
    scene.LateUpdate(1 / 60.0f);
  }
  scene.Input().Release();
  float released = content->Position().y;
  scene.Update(1 / 60.0f);
  scene.LateUpdate(1 / 60.0f);
  EXPECT_GT(content->Position().y, released);  // still moving
  EXPECT_GT(scroll->Velocity().y, 0);
  scene.Input().Press(p);
  // The press alone must clear the speed, before any frame runs; the LateUpdate that follows then
  // leaves the content where it was.
  EXPECT_EQ(scroll->Velocity().y, 0);
  float held = content->Position().y;
  scene.LateUpdate(1 / 60.0f);
  EXPECT_EQ(content->Position().y, held);
  scene.Input().Release();
  EXPECT_GT(scroll->NormalizedPosition().y, 0);
  EXPECT_LT(scroll->NormalizedPosition().y, 1);
}

// A dialog often closes itself from its own button, so Destroy has to leave the node and its
// handlers usable until EndFrame. The Ref shows when the node is really gone.
TEST(Pointer, WidgetDestroyedInsideItsOwnClickHandler) {
  scene::Scene scene;
  Node* root = scene.Root().CreateChild("dialog");
  Node* close = Box(*root, "close", {0, 0}, {200, 200});
  auto* button = close->Add<widgets::Button>();
  scene::Ref<Node> alive(root);
  int after = 0;
  button->onClick.connect([&, root] {
    root->Destroy();
    ++after;  // still running inside the destroyed widget's own handler
  });
  button->onUp.connect([&] { ++after; });
  scene.Input().Press(At(*close));
  scene.Input().Release();
  // Both handlers add one: the click handler after destroying the dialog, and the up handler of
  // the same release.
  EXPECT_EQ(after, 2);
  EXPECT_TRUE(alive);  // kept to the end of the frame
  // The node still exists, yet it must no longer be hit, or a second press in the same frame could
  // reach a closed dialog.
  EXPECT_EQ(scene.HitTest({540, 960}), nullptr);
  scene.EndFrame();
  EXPECT_FALSE(alive);
  // The pointer holds no stale target.
  scene.Input().Press({540, 960});
  scene.Input().Release();
}

}  // namespace
}  // namespace tessgrid::input
