// A cleared cell that keeps a layer: it shows the layer it had while the clear plays, and the one
// it keeps once the layer has broken off; it stays on the board all along.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/view/board_effect_views.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"

namespace tessgrid {
namespace {

class BoardClearLayersTest : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    scene::Node* board = scene.Root().CreateChild("Board");
    for (const char* name : {"Cells", "Shadow", "Ice"}) board->CreateChild(name)->SetSize({948, 948});
    board->CreateChild("Effects")->CreateChild("Tiles");
    board->Find("Cells")->Add<BoardImage>();
    panel = board->Add<BoardPanel>();
    panel->Apply(true);
    EnterClassic();
  }
  std::string IceLook(int row, int column) const {
    IceView* ice = panel->IceAt(row, column);
    return ice ? ice->ImageWidget()->SpriteName() : "none";
  }
  std::string WoodLook(int row, int column) const {
    WoodView* wood = panel->WoodAt(row, column);
    return wood ? wood->ImageWidget()->SpriteName() : "none";
  }

  testing::FakeServices fakes;
  scene::Scene scene;
  BoardPanel* panel = nullptr;
};

TEST_F(BoardClearLayersTest, IceShowsTheLayerItLosesUntilItBreaksOff) {
  // Row 0 waits for its last cell; (0, 2) has one layer of ice, (0, 5) three.
  Lay({"##1##3##.", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  panel->RefreshBoardPanel(grid);
  EXPECT_EQ(IceLook(0, 5), "board/ice_3");
  Deal(101, 101, 101);
  ASSERT_TRUE(Drop(Slot(0), 0, 8));
  panel->RefreshBoardPanel(grid);  // as the screen redraws on the move
  LineFlags rows{}, none{};
  rows[0] = true;
  panel->PlayClearEffect(1, rows, none, none);
  // While the clear plays: the layer each cell had.
  EXPECT_EQ(IceLook(0, 2), "board/ice_1");
  EXPECT_EQ(IceLook(0, 5), "board/ice_3");
  Frames(20);
  EXPECT_EQ(IceLook(0, 5), "board/ice_3");
  Frames(25);
  // Half a second on: what the grid keeps. The thin ice is gone and its view back in the pool.
  EXPECT_EQ(IceLook(0, 2), "none");
  EXPECT_EQ(IceLook(0, 5), "board/ice_2");
  EXPECT_EQ(panel->GetIceCount(), 1);
  // Both cells stayed on the board; the plain ones emptied.
  EXPECT_EQ(panel->Controller()->GetValue(0, 2), BoardImage::ImageIndexBlock);
  EXPECT_EQ(panel->Controller()->GetValue(0, 5), BoardImage::ImageIndexBlock);
  EXPECT_EQ(panel->Controller()->GetValue(0, 0), BoardImage::ImageIndexEmpty);
}

TEST_F(BoardClearLayersTest, WoodThinsAsTheSweepReachesIt) {
  // The Puzzle copy: wood shows the layer it had until the sweep along the row reaches the cell.
  Lay({"##1##3##.", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  Deal(101, 101, 101);
  ASSERT_TRUE(Drop(Slot(0), 0, 8));
  panel->RefreshPuzzleBoardPanel(grid);
  LineFlags rows{}, none{};
  rows[0] = true;
  panel->PlayPuzzleClearEffect(1, rows, none, none);
  EXPECT_EQ(WoodLook(0, 2), "board/wood_1");
  EXPECT_EQ(WoodLook(0, 5), "board/wood_3");
  Frames(9);  // the sweep has passed column 2 (0.1 s), not yet column 5 (0.25 s)
  EXPECT_EQ(WoodLook(0, 2), "none");
  EXPECT_EQ(WoodLook(0, 5), "board/wood_3");
  Frames(9);
  EXPECT_EQ(WoodLook(0, 5), "board/wood_2");
  EXPECT_EQ(panel->Controller()->GetValue(0, 5), BoardImage::ImageIndexBlock);
  EXPECT_EQ(panel->IceAt(0, 5), nullptr);  // a Puzzle board shows no ice
}

}  // namespace
}  // namespace tessgrid
