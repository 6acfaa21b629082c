/*
 * Taps, holds and drags on a button through the scene's real input, together with the small
 * widgets that sit on or near it. Three counters separate what a click can cause: the bound
 * handler, the accepted stream and the sound. Simulated frames carry cool-downs, long presses and
 * fades forward, so a press and a release with no run between them fall in the same frame.
 */
#include <gtest/gtest.h>

#include "../ui/screen_fixture.h"
#include "core/ui/ui_canvas.h"
#include "core/widgets/canvas_sorting_raiser.h"
#include "core/widgets/click_helper.h"
#include "core/widgets/show_hide_helper.h"
#include "core/widgets/small_widgets.h"
#include "core/widgets/ui_button.h"
#include "engine/input/input.h"

namespace tessgrid::testing {
namespace {

class UIButtonTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    scene::Node* n = scene_->Root().CreateChild("Btn");
    n->SetSizeDelta({200, 200});
    button = n->Add<UIButton>();
    button->onClick.connect([this] { ++bound; });
    button->OnClickAsObservable().connect([this] { ++accepted; });
    // Both hooks are static and capture this fixture, so TearDown has to clear them or later
    // buttons would call into a destroyed object.
    UIButton::PlayClickSound = [this] { ++sounds; };
    UIButton::CanClickMenu = [this] { return !dragging; };
  }
  void TearDown() override {
    UIButton::PlayClickSound = nullptr;
    UIButton::CanClickMenu = nullptr;
    ScreenTest::TearDown();
  }
  void Down() { scene_->Input().Press({540, 960}); }
  void Up() { scene_->Input().Release(); }
  void Tap() {
    Down();
    Up();
  }

  UIButton* button = nullptr;
  int bound = 0, accepted = 0, sounds = 0;
  bool dragging = false;
};

TEST_F(UIButtonTest, CoolDownLetsTheBoundClickThroughButNotTheStream) {
  button->clickCd = 0.3;
  Run(30);
  Tap();
  RunSeconds(0.1);
  // Only 0.1 s into a 0.3 s cool-down, this tap still reaches the bound handler but makes no sound
  // and is not accepted. The next tap comes 0.4 s after the accepted one and counts again.
  Tap();
  EXPECT_EQ(bound, 2);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(sounds, 1);
  RunSeconds(0.3);
  Tap();
  EXPECT_EQ(accepted, 2);
}

TEST_F(UIButtonTest, AClickDuringADragSoundsButDoesNothing) {
  dragging = true;
  Run(1);
  Tap();
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(accepted, 0);
  dragging = false;
  Tap();  // the refused click started the cool-down: even 0 s holds back a click in the same frame
  EXPECT_EQ(accepted, 0);
  // One frame moves the time on, which is enough to end a cool-down of 0 s.
  Run(1);
  Tap();
  EXPECT_EQ(accepted, 1);
}

// The order of the callbacks is part of the contract: enter on the press, long once during the
// hold, then release before end when the finger lifts. Tick is counted apart because it fires many
// times.
TEST_F(UIButtonTest, HoldingPastTheLongPressTimeSwallowsTheClick) {
  std::vector<std::string> j;
  int ticks = 0;
  button->actionLongPressEnter = [&] { j.push_back("enter"); };
  button->actionLongPressThresholdTick = [&](double) { ++ticks; };
  button->actionLongPress = [&] { j.push_back("long"); };
  button->actionRelease = [&] { j.push_back("release"); };
  button->actionLongPressEnd = [&] { j.push_back("end"); };
  Down();
  EXPECT_EQ(j, (std::vector<std::string>{"enter"}));
  RunSeconds(1.2);
  Up();
  EXPECT_EQ(j, (std::vector<std::string>{"enter", "long", "release", "end"}));
  EXPECT_GT(ticks, 50);
  EXPECT_EQ(accepted, 0);
  EXPECT_FALSE(button->IsLongPress());
}

// Half a second falls short of the long press, so the release still counts as a click. The brake
// is only noticed in the next frame, hence 0 right after Up and 1 after one more run.
TEST_F(UIButtonTest, AShortHoldBrakesOnTheNextFrameAndClicks) {
  int brakes = 0, longs = 0;
  button->actionLongPress = [&] { ++longs; };
  button->actionLongPressBrake = [&] { ++brakes; };
  Down();
  RunSeconds(0.5);
  Up();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(brakes, 0);
  Run(1);
  EXPECT_EQ(brakes, 1);
  EXPECT_EQ(longs, 0);
}

TEST_F(UIButtonTest, PressWidgetsMoveWhilePressed) {
  scene::Node* label = button->GetNode()->CreateChild("Label");
  button->PressWidgets.emplace_back(label);
  Down();
  EXPECT_EQ(label->Position(), glm::vec2(0, 1));
  Up();
  // Letting go sets y to a fixed 4, a different offset from the 1 used while pressed.
  EXPECT_EQ(label->Position(), glm::vec2(0, 4));
}

TEST_F(UIButtonTest, SwitchRunsItsListenerOnlyOnAChange) {
  scene::Node* n = button->GetNode();
  // The switch looks for children with these two names and shows the one that matches its state,
  // which is off at first.
  n->CreateChild("On");
  n->CreateChild("Off");
  auto* sw = n->Add<UISwitch>();
  std::vector<bool> heard;
  sw->SetOnValueChangeListener([&](bool v) { heard.push_back(v); });
  EXPECT_FALSE(n->Find("On")->ActiveSelf());
  Tap();
  EXPECT_TRUE(sw->IsOn());
  EXPECT_TRUE(n->Find("On")->ActiveSelf());
  EXPECT_FALSE(n->Find("Off")->ActiveSelf());
  // The switch is already on, so the listener is not called a second time.
  sw->SetState(true, true);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(UIButtonTest, ShowHideHelperKeepsShowingUntilAFadeEnds) {
  auto* helper = scene_->Root().CreateChild("Panel")->Add<ShowHideHelper>();
  helper->Show(ShowHideHelper::VarietyType::Immediately);
  // Had this second Show been obeyed, the scale would be partway through a size animation instead
  // of 1.
  helper->Show(ShowHideHelper::VarietyType::GraduallyBySize);  // already showing
  EXPECT_EQ(helper->GetNode()->Scale(), glm::vec2(1, 1));
  helper->Hide(ShowHideHelper::VarietyType::GraduallyByAlpha);
  RunSeconds(0.3);
  // A fading panel still counts as showing at 0.3 s; by 0.6 s it is hidden and its node inactive.
  EXPECT_TRUE(helper->IsShowing());
  RunSeconds(0.3);
  EXPECT_FALSE(helper->IsShowing());
  EXPECT_FALSE(helper->GetNode()->ActiveSelf());

  helper->ShowAndAutoHide(ShowHideHelper::VarietyType::Immediately, ShowHideHelper::VarietyType::Immediately, 1);
  RunSeconds(0.9);
  EXPECT_TRUE(helper->GetNode()->ActiveSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(helper->GetNode()->ActiveSelf());
}

TEST_F(UIButtonTest, ATapOutsideATipPutsItAwayAndStillPressesWhatItHit) {
  scene::Node* tip = scene_->Root().CreateChild("Tip");
  tip->SetSizeDelta({300, 100});
  tip->SetPosition({0, 600});
  int outside = 0;
  Down();  // the press that opened the tip is not one outside it
  auto* helper = tip->Add<ClickHelper>();
  helper->Init([&] { ++outside; });
  Up();
  Run(1);
  EXPECT_EQ(outside, 0);
  glm::vec2 onTip = tip->LocalToScreen(tip->LocalRect().Center());
  scene_->Input().Press(onTip);
  scene_->Input().Release();
  Run(1);
  EXPECT_EQ(outside, 0);
  // Press and release both happen before the helper gets a frame, so it cannot rely on seeing the
  // finger down when it updates.
  Tap();  // pressed and let go within one frame
  Run(1);
  EXPECT_EQ(outside, 1);
  EXPECT_EQ(accepted, 1);
  tip->SetActive(false);
  Tap();
  Run(1);
  tip->SetActive(true);
  Run(1);
  EXPECT_EQ(outside, 1);  // presses while it was away do not count
}

TEST_F(UIButtonTest, SortingRaiserLiftsOneFrameLaterAndPutsTheOrderBack) {
  scene::Node* w = scene_->Root().CreateChild("Lifted");
  auto* canvas = w->Add<UICanvas>();
  canvas->SetSortingOrder(3);
  auto* raiser = w->Add<CanvasSortingRaiser>();
  raiser->raiseSortings = 10;
  // Switching off and on starts the raise afresh with raiseSortings already set: 3 + 10 = 13.
  raiser->SetEnabled(false);
  raiser->SetEnabled(true);
  Run(2);
  EXPECT_EQ(w->Order(), 13);
  raiser->SetEnabled(false);
  // Only the node's own order is taken away; the canvas keeps the 3 it was given.
  EXPECT_EQ(w->Order(), std::nullopt);
  EXPECT_EQ(canvas->SortingOrder(), 3);

  scene::Node* bare = scene_->Root().CreateChild("Bare");
  bare->Add<CanvasSortingRaiser>()->SetEnabled(false);  // disabled before its raise ran
  Run(3);
  // A raise cancelled in time must leave no trace, so no canvas was added to the bare node.
  EXPECT_EQ(bare->Get<UICanvas>(), nullptr);
  EXPECT_EQ(bare->Order(), std::nullopt);
  EXPECT_TRUE(bare->Shown());
}

}  // namespace
}  // namespace tessgrid::testing
