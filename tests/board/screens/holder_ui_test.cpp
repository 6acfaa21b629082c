// The holder widget of the board screens, made from the game's own slot layout and driven by the
// classic rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/board_fixture.h"
#include "board/screens/board_screens.h"
#include "board/screens/holder_ui.h"
#include "core/ui/ui_components.h"
#include "engine/anim/animations.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/components.h"
#include "engine/layout/layout_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"

namespace tessgrid {
namespace {

// Runs the real layout under the classic rules, so the node paths used in these tests must match
// the board_slots template.
class HolderWidgetTest : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The component types have to be registered before the template is built: the HolderUI fetched
    // below comes from the layout and is not added by this code.
    auto& registry = scene::ComponentRegistry::Get();
    anim::RegisterComponents(registry);
    RegisterCoreUIComponents(registry);
    RegisterBoardScreens(registry);
    std::string error;
    ASSERT_TRUE(layout::LayoutLibrary::Get().AddFolder(
        std::filesystem::path(TESSGRID_SOURCE_DIR) / "assets" / "layouts", &error))
        << error;
    auto made = layout::LayoutLibrary::Get().FromTemplate("board_slots");
    ASSERT_TRUE(made) << made.error;
    // The scene takes over the made tree, and the pointers kept here only refer into it.
    slots = scene.Root().AddChild(std::move(made.root));
    holderNode = slots->Find("Holder");
    ASSERT_NE(holderNode, nullptr);
    holder = holderNode->Get<HolderUI>();
    ASSERT_NE(holder, nullptr);
    EnterClassic();
    holder->Apply();
  }
  void TearDown() override {
    slots->Destroy();
    scene.EndFrame();
    // The animation system is shared by the whole process, so it is reset here to keep running
    // animations from reaching the next test.
    anim::Animations::Get().Reset();
    BoardTest::TearDown();
  }
  // Asks for visibility through all parents, so a node under a hidden parent counts as hidden. A
  // path that finds nothing also gives false.
  bool Shown(const char* path) const {
    scene::Node* n = holderNode->Find(path);
    return n && n->ActiveInHierarchy();
  }
  // Moves only the animations on, by a sixtieth of a second a step; the scene itself is not
  // updated.
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) anim::Animations::Get().Tick(1.0f / 60, 1.0f / 60);
  }

  testing::FakeServices fakes;
  scene::Scene scene;
  scene::Node* slots = nullptr;
  scene::Node* holderNode = nullptr;
  HolderUI* holder = nullptr;
};

TEST_F(HolderWidgetTest, ParkingFillsItAndPlaysItsClipTakingThePieceBackEmptiesIt) {
  Deal(101, 102, 103);
  EXPECT_TRUE(Shown("Frame/Empty"));
  EXPECT_FALSE(Shown("Frame/Fill"));
  EXPECT_FALSE(Shown("Lock"));

  HolderManager::Instance().AddKeys(2);
  // Read after the two keys are added, so the check below holds whatever the count was before:
  // parking must cost exactly one.
  const int keys = HolderManager::Instance().GetKeyCount();
  // Parking takes two calls in this order: the slot data moves to the holder first, then the block
  // rules carry out the put.
  ASSERT_TRUE(BlockSlotHandler::Instance().MoveSlotToHolder(Slot(1)));
  ASSERT_TRUE(BlockManager::Instance().PutToHolder(Slot(1), nullptr));
  Tick(2);
  EXPECT_EQ(holder->KeyCount(), keys - 1);  // read again after the park
  EXPECT_TRUE(Shown("Frame/Fill"));
  EXPECT_FALSE(Shown("Frame/Empty"));
  EXPECT_FALSE(Shown("Lock"));
  EXPECT_EQ(holderNode->Get<anim::ClipComponent>()->GetAnimator().CurrentState(), "UseHolder");

  // The parked piece goes onto the board; the screen passes the rules' holder hook on.
  BlockSlot* parked = BlockSlotDataManager::Instance().Holder();
  ASSERT_TRUE(Drop(parked, 4, 4));
  holder->ProcessHolderState();
  EXPECT_TRUE(Shown("Frame/Empty"));
  EXPECT_FALSE(Shown("Frame/Fill"));
}

TEST_F(HolderWidgetTest, TheHighlightFollowsTheCarryAndTheLessonsHintIsItsOwn) {
  holder->ShowCanPutHolder(true);
  EXPECT_TRUE(Shown("Highlight"));
  // Both lights are now on, so the end of the carry shows whether it switches off the highlight
  // alone.
  holder->SetHintActive(true);
  holder->ShowCanPutHolder(false);
  EXPECT_FALSE(Shown("Highlight"));
  EXPECT_TRUE(Shown("Hint"));  // the lesson's light outlives a carry that passed by
  holder->SetHintActive(false);
  EXPECT_FALSE(Shown("Hint"));
}

TEST_F(HolderWidgetTest, TheLockThatNothingClosesIsOpenAfterEveryTitleRefresh) {
  holder->PlayLockAnimation();
  // Half a second in, the lock animation is still under way, which is the state the title refresh
  // has to respect.
  Tick(30);
  EXPECT_TRUE(Shown("Lock"));
  holder->RefreshTitle();  // the lock runs: the title waits
  EXPECT_TRUE(Shown("Lock"));
  // Called by hand in place of the animation's own end, so the test does not depend on how long
  // the lock runs.
  holder->OnAnimEnd();
  EXPECT_FALSE(Shown("Lock"));
  // Hiding the lock is not enough: its shutter must also be back at the top with its set scale,
  // and its button fully transparent.
  scene::Node* shutter = holderNode->Find("Lock/Shutter");
  EXPECT_FLOAT_EQ(shutter->Position().y, HolderUI::lockBgTopPos);
  EXPECT_FLOAT_EQ(shutter->Scale().x, HolderUI::lockScale1);
  EXPECT_FLOAT_EQ(holderNode->Find("Lock/Button")->Alpha(), 0);
}

}  // namespace
}  // namespace tessgrid
