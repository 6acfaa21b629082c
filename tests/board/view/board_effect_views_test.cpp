/*
 * Checks how ice and wood are drawn over the board's cells, from the sprite picked for a layer
 * count to the pools the panel lends its views from. The tests work on bare nodes with fake
 * services and read a look back as a sprite name, and visibility as the image's alpha and the
 * node's shown state. A view goes from the pool to a cell, changes its look there as layers go,
 * and returns cleared for another cell. Two further tests cover the burst of breaking ice and the
 * greying of an image.
 */
#include <gtest/gtest.h>

#include "board/view/board_effect_views.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "board/view/clear_effect_entity.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"

namespace tessgrid {
namespace {

class BoardEffectViewsTest : public ::testing::Test {
 protected:
  // Puts the image on the node before the view, so the view has a widget to draw its look on.
  template <class View>
  View* MakeView() {
    scene::Node* n = scene.Root().CreateChild("View");
    n->Add<widgets::Image>();
    return n->Add<View>();
  }
  // A bare board: the rasters, containers and nothing from the game's resources.
  BoardPanel* MakePanel() {
    // The named children and the cell raster come first and the panel last, so the panel is added
    // to a complete tree.
    scene::Node* n = scene.Root().CreateChild("Board");
    n->SetSize({954, 954});
    for (const char* name : {"Cells", "Shadow", "Ice"}) n->CreateChild(name);
    n->CreateChild("Effects")->CreateChild("Tiles");
    n->Find("Cells")->Add<BoardImage>();
    return n->Add<BoardPanel>();
  }
  static std::string SpriteOf(const LevelSpriteView& view) { return view.ImageWidget()->SpriteName(); }

  // Declared before the scene so that the services outlive the nodes in it.
  testing::FakeServices fakes;
  scene::Scene scene;
};

TEST_F(BoardEffectViewsTest, LayerCountsPickTheirLookAndThickerOnesTheLast) {
  IceView* ice = MakeView<IceView>();
  WoodView* wood = MakeView<WoodView>();
  struct Case {
    int level;
    const char* ice;
    const char* wood;
  };
  for (Case k : {
           Case{1, "board/ice_1", "board/wood_1"}, Case{2, "board/ice_2", "board/wood_2"},
           Case{3, "board/ice_3", "board/wood_3"}, Case{4, "board/ice_4", "board/wood_3"},
           Case{5, "board/ice_4", "board/wood_3"},  // no thicker ice than the fourth look
           Case{0, "board/ice_4", "board/wood_3"},  // any other count shows the heaviest look
       }) {
    // The same two views go through all the cases, so each call has to replace the look left by
    // the one before.
    ice->SetLevel(k.level);
    wood->Show(k.level);
    EXPECT_EQ(SpriteOf(*ice), k.ice) << k.level;
    EXPECT_EQ(SpriteOf(*wood), k.wood) << k.level;
    EXPECT_EQ(ice->ImageWidget()->GetColor().a, 1.f);
  }
  // Clearing both makes the image transparent and hides the node. SetLevel must undo both, because
  // a pooled view is used again after being cleared.
  ice->Clear();
  EXPECT_EQ(ice->ImageWidget()->GetColor().a, 0.f);
  EXPECT_FALSE(ice->GetNode()->Shown());
  ice->SetLevel(2);
  EXPECT_TRUE(ice->GetNode()->Shown());
}

TEST_F(BoardEffectViewsTest, OverlaysComeFromThePoolAndGoBackCleared) {
  BoardPanel* panel = MakePanel();
  // The pool is full as soon as the panel is added; the later sizes are compared with this one.
  const std::size_t pooled = panel->IcePoolSize();
  EXPECT_EQ(pooled, static_cast<std::size_t>(BoardPanel::OVERLAY_POOL));
  EXPECT_EQ(panel->WoodPoolSize(), pooled);

  panel->SetIceStatus(2, 3, 2);
  IceView* ice = panel->IceAt(2, 3);
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(SpriteOf(*ice), "board/ice_2");
  EXPECT_EQ(ice->GetNode()->Position(), panel->GetBlockLocalPosition(2, 3));
  EXPECT_EQ(panel->IcePoolSize(), pooled - 1);
  EXPECT_EQ(panel->GetIceCount(), 1);

  // A cell that already has a view keeps it when its count changes, so nothing is taken from the
  // pool or given back.
  panel->SetIceStatus(2, 3, 1);  // a layer less: the same view, thinner
  EXPECT_EQ(panel->IceAt(2, 3), ice);
  EXPECT_EQ(SpriteOf(*ice), "board/ice_1");

  panel->SetIceStatus(2, 3, 0);
  EXPECT_EQ(panel->IceAt(2, 3), nullptr);
  EXPECT_EQ(panel->GetIceCount(), 0);
  EXPECT_EQ(panel->IcePoolSize(), pooled);
  EXPECT_EQ(ice->ImageWidget()->GetColor().a, 0.f);
  EXPECT_FALSE(ice->GetNode()->Shown());

  // The next icy cell takes that view back, in its own place.
  panel->SetIceStatus(8, 0, 1);
  EXPECT_EQ(panel->IceAt(8, 0), ice);
  // The view last stood at (2, 3), so its position has to be set anew each time it leaves the
  // pool.
  EXPECT_EQ(ice->GetNode()->Position(), panel->GetBlockLocalPosition(8, 0));
  EXPECT_TRUE(ice->GetNode()->Shown());

  // Wood keeps to its own pool and views.
  panel->SetWoodStatus(8, 0, 3);
  ASSERT_NE(panel->WoodAt(8, 0), nullptr);
  EXPECT_EQ(SpriteOf(*panel->WoodAt(8, 0)), "board/wood_3");
  // The same cell now has both overlays, and the wood has not added to the ice count.
  EXPECT_EQ(panel->GetIceCount(), 1);
}

TEST_F(BoardEffectViewsTest, AnEmptyPoolMakesMoreOverlays) {
  BoardPanel* panel = MakePanel();
  // Three columns of nine rows ask for 27 views, enough to use up the pool; every cell must still
  // get one.
  for (int r = 0; r < BOARD_LINE; ++r)
    for (int c = 0; c < 3; ++c) panel->SetIceStatus(r, c, 1 + (r + c) % 4);
  EXPECT_EQ(panel->GetIceCount(), BOARD_LINE * 3);
  EXPECT_EQ(panel->IcePoolSize(), 0u);
  // Its count is 1 + (8 + 2) % 4 = 3, so even a cell filled last has the right look.
  EXPECT_EQ(SpriteOf(*panel->IceAt(8, 2)), "board/ice_3");
}

// The ice a cleared cell loses: a puff of frost for thin ice, a falling chunk for thick ice.
TEST_F(BoardEffectViewsTest, IceBreaksAccordingToItsThickness) {
  scene::Node* n = scene.Root().CreateChild("IceBurst");
  for (const char* part : {"BoomEffect", "SmokeEffect", "IceLevel3Object"}) n->CreateChild(part);
  auto* ice = n->Add<ClearEffectEntity>();
  struct Case {
    int level;
    bool smoke, chunk;
  };
  for (Case k : {Case{1, true, false}, Case{3, true, false}, Case{4, false, true}, Case{6, false, true}}) {
    // One entity plays every case in turn, so a part switched on earlier must be switched off
    // again: the smoke of level 3 has to be gone at level 4.
    ice->OnPlayIce(k.level);
    EXPECT_EQ(n->Find("SmokeEffect")->ActiveSelf(), k.smoke) << k.level;
    EXPECT_EQ(n->Find("IceLevel3Object")->ActiveSelf(), k.chunk) << k.level;
    EXPECT_TRUE(n->Find("BoomEffect")->ActiveSelf());
  }
}

TEST_F(BoardEffectViewsTest, GreyingAnImageIsUndoneByReversingIt) {
  auto* image = scene.Root().CreateChild("Chest")->Add<widgets::Image>();
  Gray::MakeGray(*image);
  Gray::MakeGray(*image);  // only one switch an image
  ASSERT_NE(image->GetMaterial(), nullptr);
  EXPECT_EQ(image->GetMaterial()->GetEffect(), render::Effect::Greyscale);
  // One reversal is enough after two greyings, and it leaves the image with no material, not with
  // another one.
  Gray::ReverseGray(*image);
  EXPECT_EQ(image->GetMaterial(), nullptr);
}

}  // namespace
}  // namespace tessgrid
