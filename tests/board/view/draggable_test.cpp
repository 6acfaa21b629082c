// Carrying a piece by pointer over a real board: the shadow shows where the piece now is and it
// lands exactly there; a pause mid-carry leaves no shadow or hint behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "board/board_fixture.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "board/view/guide_background_view.h"
#include "engine/anim/animations.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/widgets/image.h"
#include "experiments/game_ab_test.h"

namespace tessgrid {
namespace {

constexpr int VERTICAL_THREE = 105;  // cells (0,0), (1,0), (2,0)
using CellSet = std::set<std::pair<int, int>>;

class DraggableTest : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    board = scene.Root().CreateChild("Board");
    board->SetPosition({0, 300});
    for (const char* name : {"Cells", "Shadow", "Ice"}) board->CreateChild(name)->SetSize({948, 948});
    board->CreateChild("Effects")->CreateChild("Tiles");
    board->Find("Cells")->Add<BoardImage>();
    panel = board->Add<BoardPanel>();
    panel->Apply(true);
    zone = scene.Root().CreateChild("Zone");
    zone->SetPosition({-300, -700});
    zone->SetSize({210, 260});
    holder = scene.Root().CreateChild("Holder");
    holder->SetPosition({300, -700});
    holder->SetSize({230, 230});
    EnterClassic();
  }
  void TearDown() override {
    DragManager::Instance().CancelAll();
    BoardTest::TearDown();
  }
  Draggable* Piece(int id) {
    Deal(id, id, id);
    panel->RefreshBoardPanel(GameGridDataManager::Instance().Grid());  // as the screen does on every change
    Draggable* view = DragManager::Instance().GetBlock(id, zone);
    view->Init(nullptr, zone, holder, board, Slot(0));
    return view;
  }
  void Frame() {
    Context::Get().clock.gameTime += FrameClock::STEP;
    anim::Animations::Get().Tick(static_cast<float>(FrameClock::STEP), static_cast<float>(FrameClock::STEP));
  }
  // Presses the piece and carries it until its anchor is over the cell, without letting go.
  void CarryTo(Draggable& view, int row, int column) {
    glm::vec2 target = panel->GetBlockWorldScreenPosition(row, column);
    glm::vec2 finger = view.GetNode()->LocalToScreen({0, 0});
    scene.Input().Press(finger);
    for (int step = 0; step < 16; ++step) {
      finger += (target - view.AnchorScreenPoint()) / static_cast<float>(std::max(1, 12 - step));
      scene.Input().Move(finger);
      Frame();
    }
  }
  CellSet ShadowCells() {
    CellSet cells;
    scene::Node* shadow = board->Find("Shadow");
    for (std::size_t i = 0; i < shadow->ChildCount(); ++i) {
      scene::Node* c = shadow->Child(i);
      if (!c->ActiveSelf()) continue;
      glm::ivec2 rc = panel->ScreenToBlockPosition(c->LocalToScreen(c->LocalRect().Center()));
      cells.insert({rc.x, rc.y});
    }
    return cells;
  }
  int HintedCells() {
    const CellCodes& codes = panel->Controller()->GetBoardData();
    int n = 0;
    for (const auto& row : codes)
      n += static_cast<int>(std::count_if(row.begin(), row.end(), [](int code) {
        return code >= BoardImage::ImageIndexBlockHint && code <= BoardImage::ImageIndexRotateHint;
      }));
    return n;
  }

  testing::FakeServices fakes;
  scene::Scene scene;
  scene::Node *board = nullptr, *zone = nullptr, *holder = nullptr;
  BoardPanel* panel = nullptr;
};

TEST_F(DraggableTest, APieceLandsWhereItsShadowIs) {
  Lay({".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  Draggable* view = Piece(VERTICAL_THREE);
  CarryTo(*view, 2, 6);
  EXPECT_EQ(view->State(), DragState::OnDrag);
  EXPECT_EQ(ShadowCells(), (CellSet{{2, 6}, {3, 6}, {4, 6}}));
  // One quick step a cell to the right: the shadow follows within that same step.
  scene.Input().Move(scene.Input().Current().position + glm::vec2(panel->GridWidth, 0));
  CellSet shadow = ShadowCells();
  EXPECT_EQ(shadow, (CellSet{{2, 7}, {3, 7}, {4, 7}}));
  scene.Input().Release();
  CellSet placed;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (Cells()[r][c]) placed.insert({r, c});
  EXPECT_EQ(placed, shadow);
  EXPECT_TRUE(Slot(0)->IsEmpty());
  EXPECT_TRUE(ShadowCells().empty());
}

TEST_F(DraggableTest, ARefusedDropGoesBackAndAPauseLeavesNothingLit) {
  Lay({".........", ".........", ".........", "....#....", "....#....", "....#....", "....#....", "....#....",
       "....#...."});
  Draggable* view = Piece(VERTICAL_THREE);
  CarryTo(*view, 0, 4);
  EXPECT_EQ(HintedCells(), 6);  // the column that would clear
  EXPECT_FALSE(ShadowCells().empty());
  DragManager::Instance().CancelAll();  // what a pause does
  EXPECT_EQ(HintedCells(), 0);
  EXPECT_TRUE(ShadowCells().empty());
  EXPECT_EQ(view->State(), DragState::None);
  scene.Input().Release();
  EXPECT_FALSE(Slot(0)->IsEmpty());
  EXPECT_EQ(Filled(), 6);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(view->TweenView()->Scale().x, Draggable::REST_SCALE);
  EXPECT_EQ(view->GetNode()->Position(), glm::vec2(0, 0));

  // Over a cell that is taken the piece does not fit, so it flies back to its slot.
  CarryTo(*view, 4, 4);
  EXPECT_TRUE(ShadowCells().empty());
  scene.Input().Release();
  EXPECT_FALSE(Slot(0)->IsEmpty());
  EXPECT_EQ(Filled(), 6);
}

// The clear sweeps along its row a cell a step. A piece dropped on a cell the sweep has not reached
// yet keeps its look when the sweep gets there.
TEST_F(DraggableTest, APieceDroppedWhereAClearHasNotSweptYetStaysInSight) {
  Lay({"########.", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  Deal(101, 101, 101);
  const GameGrid& grid = GameGridDataManager::Instance().Grid();
  ASSERT_TRUE(Drop(Slot(0), 0, 8));
  ASSERT_EQ(Filled(), 0);
  panel->RefreshBoardPanel(grid);
  LineFlags rows{}, none{};
  rows[0] = true;
  panel->PlayClearEffect(1, rows, none, none);
  EXPECT_NE(panel->Controller()->GetValue(0, 7), 0);  // still shown until the sweep comes
  ASSERT_TRUE(Drop(Slot(1), 0, 7));
  panel->RefreshBoardPanel(grid);
  Frames(90);
  const int empty = panel->Controller()->GetValue(5, 5);
  EXPECT_EQ(panel->Controller()->GetValue(0, 0), empty);
  EXPECT_EQ(panel->Controller()->GetValue(0, 8), empty);
  EXPECT_EQ(panel->Controller()->GetValue(0, 7), BoardImage::ImageIndexBlock);
}

// The lessons limit what a piece view allows (turn only, drag only, holder only, no holder). A
// view that goes back to the pool so limited must come out of it for the next game allowing all.
TEST_F(DraggableTest, APooledViewForgetsTheLimitsALessonPutOnIt) {
  const std::vector<std::pair<const char*, std::function<void(Draggable&)>>> limits = {
      {"turn only", [](Draggable& v) { v.SetRotateOnly(true); }},
      {"holder only", [](Draggable& v) { v.SetMoveHolderOnly(true); }},
      {"no input", [](Draggable& v) { v.SetNoninteractive(); }},
  };
  DragManager::Instance().SetPoolRoot(scene.Root().CreateChild("Pool"));
  for (const auto& [name, limit] : limits) {
    Lay({".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
         "........."});
    Draggable* view = Piece(VERTICAL_THREE);
    limit(*view);
    DragManager::Instance().ReturnBlock(view);
    Draggable* again = Piece(VERTICAL_THREE);
    ASSERT_EQ(again, view) << name << ": the pool hands out the same view";
    CarryTo(*again, 2, 6);
    scene.Input().Release();
    EXPECT_EQ(Filled(), 3) << name;
    EXPECT_TRUE(Slot(0)->IsEmpty()) << name;
    DragManager::Instance().ReturnBlock(again);  // as the board does once the piece is laid
  }
}

// A turned piece shows its star on the cell that takes the star when the piece is placed.
TEST_F(DraggableTest, ATurnedPieceShowsItsStarWhereTheStarLands) {
  constexpr int SMALL_CORNER = 116;  // (0,0), (1,0), (1,1); the star on (1,1)
  Lay(std::vector<std::string>(9, "........."));
  ASSERT_TRUE(files::WriteAtomic(Context::Get().dataDir / "blockItemInfo",
                                 R"({"Slots":{},"StarSlots":{"0":{"x":1,"y":1,"layer":0,"item":0}},"IceSlots":null,)"
                                 R"("Data":"","OriginIceLayer":""})"));
  GameSnapshot s = GameDataExtensions::NewGame9();
  s.Slots = {SMALL_CORNER, 0, 0};
  BlockItemRewardManager::Instance().Init(s);
  Deal(SMALL_CORNER, 0, 0);
  wallet.items = 1;
  ASSERT_TRUE(BlockSlotHandler::Instance().RotateBlock(Slot(0)));
  Draggable* view = DragManager::Instance().GetBlock(Slot(0)->BlockId(), zone);
  view->Init(nullptr, zone, holder, board, Slot(0));
  std::vector<std::pair<int, int>> starred;
  const auto& cells = view->Shape().Cells();
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i] && cells[i]->Get<widgets::Image>()->SpriteName() == "board/star_item")
      starred.emplace_back(view->Shape().Offsets()[i][0], view->Shape().Offsets()[i][1]);
  ASSERT_EQ(starred.size(), 1u);
  ASSERT_TRUE(Drop(Slot(0), 4, 4));
  EXPECT_TRUE(BlockItemRewardManager::Instance().GetItem(4 + starred[0].first, 4 + starred[0].second,
                                                         BlockItemRewardManager::STAR))
      << "the piece showed its star on (" << starred[0].first << ", " << starred[0].second << ")";
}

// The tutorial's plate behind a slot's piece hides while the piece is carried and once it is placed.
TEST_F(DraggableTest, TheGuidePlateHidesUnderACarriedPieceAndStaysHiddenOnceItIsPlaced) {
  Lay(std::vector<std::string>(9, "........."));
  Draggable* view = Piece(VERTICAL_THREE);
  scene::Node* plate = zone->CreateChild("Plate", 0);
  plate->CreateChild("Main");
  plate->Add<GuideBackgroundView>();
  scene::Node* main = plate->Find("Main");
  EXPECT_TRUE(main->ActiveSelf());
  CarryTo(*view, 2, 6);
  EXPECT_FALSE(main->ActiveSelf());
  scene.Input().Release();
  EXPECT_TRUE(Slot(0)->IsEmpty());
  EXPECT_FALSE(main->ActiveSelf());
}

// Shipped, a piece with one place left shows nothing when pressed; the group without the
// removal sees that one place lit until the piece is let go.
TEST_F(DraggableTest, APieceWithOnePlaceLeftShowsItOnlyWhereTheTipIsKept) {
  std::vector<std::string> rows(9, "#########");
  for (int r = 0; r < 3; ++r) rows[r] = "...######";
  Lay(rows);
  const CellSet box{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  for (bool tip : {false, true}) {
    GameABTest::Override("IsRemoveFillHint", !tip);
    Draggable* view = Piece(115);  // the 3x3 square: only the top-left box takes it
    scene.Input().Press(view->GetNode()->LocalToScreen({0, 0}));
    Frame();
    EXPECT_EQ(ShadowCells(), tip ? box : CellSet{}) << tip;
    scene.Input().Release();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(ShadowCells().empty());
  }
  GameABTest::ClearOverrides();
}

}  // namespace
}  // namespace tessgrid
