// The overlay built from its real layouts: one mask, one finger, and highlights raised once.
#include <gtest/gtest.h>

#include "core/ui/screen_fixture.h"
#include "core/ui/ui_canvas.h"
#include "core/ui/ui_components.h"
#include "core/widgets/canvas_sorting_raiser.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/tween_component.h"
#include "engine/files.h"
#include "engine/i18n/localization.h"
#include "engine/layout/layout_library.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tutorial/tutorial_ui.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

// Puts a board with a zone on the page layer and runs one frame before the test. LoadMask is not
// handed the board, yet the masks end up under it, which is where Masks counts them.
class TutorialUITest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    UseGameLayouts("tutorial.json");
    RegisterCoreUIComponents(scene::ComponentRegistry::Get());
    board = ui->PageLayer()->CreateChild("TraditionalBlockBoard");
    board->Stretch();
    zone = board->CreateChild("Zone");
    zone->SetSize({210, 260});
    Run(1);
  }
  void TearDown() override {
    // The overlay is a singleton that outlives the test, so it has to let go of its highlights,
    // mask and finger before the base class takes the screen down. The language is global too, and
    // one test leaves it at "ar".
    auto& overlay = TutorialUI::Instance();
    overlay.CancelAllHighlight();
    overlay.Clear();
    i18n::Localization::Get().SetLanguage("en");
    ScreenTest::TearDown();
  }
  // Looks at direct children of the board only, and each comparison adds 0 or 1.
  int Masks() const {
    int n = 0;
    for (std::size_t i = 0; i < board->ChildCount(); ++i) n += board->Child(i)->Name() == TutorialUI::MASK_NAME;
    return n;
  }
  scene::Node* board = nullptr;
  scene::Node* zone = nullptr;
};

TEST_F(TutorialUITest, OneMaskAtATimeWithItsWordsAndASkipOnlyWhenThereIsAnAction) {
  auto& overlay = TutorialUI::Instance();
  // Both masks below share this counter, so one click that reached both actions would show as 2.
  int skips = 0;
  overlay.LoadMask(
      "first", [&] { ++skips; }, false);
  overlay.LoadMask(
      "second", [&] { ++skips; }, true);
  // The replaced mask may need a frame to go, so the count is taken after the frames have run.
  Run(2);
  EXPECT_EQ(Masks(), 1);
  ASSERT_NE(overlay.GetText(), nullptr);
  EXPECT_EQ(overlay.GetText()->GetText(), "second");
  scene::Node* mask = overlay.Mask();
  // The last argument of LoadMask decides the background: true gives BG_ALPHA, and false, as
  // further down, an alpha of 0.
  EXPECT_FLOAT_EQ(mask->Find("bg")->Get<widgets::Image>()->GetColor().a, TutorialUI::BG_ALPHA);
  scene::Node* skip = mask->Find("skip");
  ASSERT_TRUE(skip->ActiveSelf());
  // Emits the button's signal directly, so the check does not depend on where a touch would land.
  skip->Get<UIButton>()->OnClickAsObservable().emit();
  EXPECT_EQ(skips, 1);

  // No action means no skip button, since pressing it would have nothing to call.
  overlay.LoadMask("", nullptr, false);
  Run(1);
  EXPECT_EQ(Masks(), 1);
  EXPECT_FALSE(overlay.Mask()->Find("skip")->ActiveSelf());
  EXPECT_FLOAT_EQ(overlay.Mask()->Find("bg")->Get<widgets::Image>()->GetColor().a, 0.f);
  // A skip of an earlier mask no longer reaches anything.
  EXPECT_EQ(skips, 1);

  // Arabic is written from right to left. The language is set before LoadMask, as the new mask is
  // the one whose skip button is checked.
  i18n::Localization::Get().SetLanguage("ar");
  overlay.LoadMask(
      "", [] {}, false);
  EXPECT_EQ(overlay.Mask()->Find("skip")->Position(), TutorialUI::RTL_SKIP_POSITION);

  overlay.Clear();
  Run(1);
  EXPECT_EQ(Masks(), 0);
  EXPECT_EQ(overlay.GetText(), nullptr);
}

TEST_F(TutorialUITest, TheFingerSlidesAtItsSpeedAndStandsStillWhenThereIsNoWay) {
  auto& overlay = TutorialUI::Instance();
  // Finds the tween named "move" under the finger's Image, or null. The id is compared because
  // other tweens may sit in the same subtree. The vector made by the inner lambda lives for the
  // whole loop, so walking over it is valid.
  auto moveOf = [](scene::Node* finger) {
    for (auto* t : [&] {
           std::vector<anim::TweenComponent*> all;
           finger->Find("Image")->GetInSubtree(all, true);
           return all;
         }())
      if (t->Id() == "move") return t;
    return static_cast<anim::TweenComponent*>(nullptr);
  };
  // This way is 500 units long, from sides of 300 and 400, and would take 2 seconds at 250 a
  // second. The second finger's duration of 1 therefore cannot be left over from it.
  scene::Node* first = overlay.ShowFinger(zone, {0, 0}, {300, 400}, 250, true);
  scene::Node* second = overlay.ShowFinger(zone, {10, 10}, {10, 310}, 300, false);
  Run(1);
  EXPECT_EQ(overlay.Finger(), second);
  EXPECT_NE(first, second);
  // One "OldFinger" is left after the frame: showing a finger replaces the one before, and does
  // not add to it.
  int fingers = 0;
  for (std::size_t i = 0; i < zone->ChildCount(); ++i) fingers += zone->Child(i)->Name() == "OldFinger";
  EXPECT_EQ(fingers, 1);
  anim::TweenComponent* move = moveOf(second);
  ASSERT_TRUE(move && move->Get());
  EXPECT_TRUE(move->Get()->IsPlaying());
  EXPECT_FLOAT_EQ(move->Get()->Duration(), 1.f);  // 300 units at 300 a second
  // The last argument of ShowFinger switches the "Light" child, off here and on for the finger
  // below.
  EXPECT_FALSE(second->Find("Light")->ActiveSelf());

  // The points are 0.001 apart, which at 300 a second would be a tween of about 0.000003 seconds.
  // Such a distance counts as no way at all, and the finger rests at its start.
  scene::Node* still = overlay.ShowFinger(zone, {50, 50}, {50, 50.001f}, 300, true);
  Run(1);
  EXPECT_EQ(still->Find("Image")->Position(), glm::vec2(50, 50));
  // Having no tween and having one that is not playing are both accepted as standing still.
  EXPECT_FALSE(moveOf(still)->Get() && moveOf(still)->Get()->IsPlaying());
  EXPECT_TRUE(still->Find("Light")->ActiveSelf());
  overlay.HideFinger();
  Run(1);
  EXPECT_EQ(overlay.Finger(), nullptr);
}

// While a widget is raised, a second ShowHighLight changes nothing: the sorting stays 8, not 10,
// and the widget is counted once. Only after CancelHighLight does the call with 10 take effect.
TEST_F(TutorialUITest, AWidgetIsRaisedOnceAndAPauseStopsItTakingTouches) {
  auto& overlay = TutorialUI::Instance();
  overlay.ShowHighLight(zone, 8);
  overlay.ShowHighLight(zone, 10);
  Run(3);
  auto* raiser = zone->Get<CanvasSortingRaiser>();
  ASSERT_NE(raiser, nullptr);
  EXPECT_EQ(raiser->raiseSortings, 8);
  EXPECT_EQ(overlay.HighlightCount(), 1u);
  EXPECT_TRUE(zone->Hittable());
  // A pause switches off touches on raised widgets without letting them down, so the highlight
  // survives until touches are switched on again.
  overlay.SetAllHighlightRaycaster(false);
  EXPECT_FALSE(zone->Hittable());
  overlay.SetAllHighlightRaycaster(true);
  EXPECT_TRUE(zone->Hittable());

  overlay.CancelHighLight(zone);
  // The raiser is looked for only after a frame, which gives its removal time to happen.
  Run(1);
  EXPECT_EQ(zone->Get<CanvasSortingRaiser>(), nullptr);
  // Let down again, the widget takes touches as it did before.
  EXPECT_TRUE(zone->Hittable());
  overlay.ShowHighLight(zone, 10);
  Run(3);
  EXPECT_EQ(zone->Get<CanvasSortingRaiser>()->raiseSortings, 10);
  overlay.CancelAllHighlight();
  Run(1);
  EXPECT_EQ(zone->Get<CanvasSortingRaiser>(), nullptr);
  EXPECT_EQ(overlay.HighlightCount(), 0u);
  EXPECT_TRUE(zone->Hittable());
}

}  // namespace
}  // namespace tessgrid
