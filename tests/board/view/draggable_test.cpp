// Carrying a piece by pointer over a real board: the shadow shows where the piece now is and it
// lands exactly there; a pause mid-carry leaves no shadow or hint behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include "board/board_fixture.h"
#include "board/screens/board_screens.h"
#include "board/view/board_effect_views.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "board/view/draggable.h"
#include "board/view/guide_background_view.h"
#include "data/resources/resource_manager.h"
#include "engine/anim/animations.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/layout/layout_library.h"
#include "engine/scene/component_registry.h"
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
    std::string error;
    ASSERT_TRUE(
        layout::LayoutLibrary::Get().AddFolder(std::filesystem::path(TESSGRID_SOURCE_DIR) / "assets/layouts", &error))
        << error;
    // Views load by their resource paths from the built bundles, as in the game.
    layout::LayoutLibrary::Get().SetSource(
        layout::LayoutLibrary::BundleSource(std::filesystem::path(TESSGRID_BUILD_DIR) / "data/gameresources"));
    ResourceManager::Create().Init(&persistent);
    RegisterBoardScreens(scene::ComponentRegistry::Get());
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
    DragManager::Instance().OnApplicationPause();
    ResourceManager::Destroy();
    layout::LayoutLibrary::Get().SetSource(nullptr);
    BoardTest::TearDown();
  }
  Draggable* Piece(int id) {
    Deal(id, id, id);
    panel->RefreshBoardPanel(GameGridDataManager::Instance().Grid());  // as the screen does on every change
    Draggable* view = DragManager::Instance().GetBlock(id, zone);
    view->Init(nullptr, zone, holder, board, Slot(0));
    return view;
  }
  // The small corner (0,0), (1,0), (1,1) dealt in slot 0 with a star on (1,1), under `ice` layers.
  static constexpr int SMALL_CORNER = 116;
  Draggable* StarredCorner(int ice = 0) {
    EXPECT_TRUE(files::WriteAtomic(
        Context::Get().dataDir / "blockItemInfo",
        fmt::format(R"({{"Slots":{{}},"StarSlots":{{"0":{{"x":1,"y":1,"layer":{},"item":0}}}},)", ice) +
            R"("IceSlots":null,"Data":"","OriginIceLayer":""})"));
    GameSnapshot s = GameDataExtensions::NewGame9();
    s.Slots = {SMALL_CORNER, 0, 0};
    BlockItemRewardManager::Instance().Init(s);
    Deal(SMALL_CORNER, 0, 0);
    panel->RefreshBoardPanel(GameGridDataManager::Instance().Grid());
    Draggable* view = DragManager::Instance().GetBlock(Slot(0)->BlockId(), zone);
    view->Init(nullptr, zone, holder, board, Slot(0));
    return view;
  }
  void Frame() {
    Context::Get().clock.gameTime += FrameClock::STEP;
    scene.Update(static_cast<float>(FrameClock::STEP));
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
  scene::Node persistent{"Persistent"};
  scene::Scene scene;
  scene::Node *board = nullptr, *zone = nullptr, *holder = nullptr;
  BoardPanel* panel = nullptr;
};

TEST_F(DraggableTest, APieceLandsWhereItsShadowIs) {
  Lay({".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  Draggable* view = Piece(VERTICAL_THREE);
  CarryTo(*view, 2, 6);
  EXPECT_EQ(view->dragState(), DragState::OnDrag);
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
  DragManager::Instance().OnApplicationPause();  // what a pause does
  EXPECT_EQ(HintedCells(), 0);
  EXPECT_TRUE(ShadowCells().empty());
  EXPECT_EQ(view->dragState(), DragState::None);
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
      {"holder only", [](Draggable& v) { v.SetHolderOnly(true); }},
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
  Lay(std::vector<std::string>(9, "........."));
  DragManager::Instance().ReturnBlock(StarredCorner());
  wallet.items = 1;
  ASSERT_TRUE(BlockSlotHandler::Instance().RotateBlock(Slot(0)));
  Draggable* view = DragManager::Instance().GetBlock(Slot(0)->BlockId(), zone);
  view->Init(nullptr, zone, holder, board, Slot(0));
  std::vector<std::pair<int, int>> starred;
  ASSERT_TRUE(view->ItemMarker());
  EXPECT_EQ(view->ItemMarker()->Get<widgets::Image>()->SpriteName(), "board/star_item");
  const auto& cell = view->Shape().Offsets()[static_cast<std::size_t>(view->ItemCell())];
  starred.emplace_back(cell[0], cell[1]);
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

// A piece that fits in one place only gets no drop shadow while carried over that place, and is
// still placed there; with a second place open the same carry shows the shadow.
TEST_F(DraggableTest, OnlyAPieceWithTwoPlacesOrMoreShowsADropShadow) {
  const CellSet box{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  for (const char* open : {"....#####", "...######"}) {
    std::vector<std::string> rows(9, "#########");
    for (int r = 0; r < 3; ++r) rows[r] = open;
    Lay(rows);
    Draggable* view = Piece(115);  // the 3x3 square
    const bool two = open[3] == '.';
    ASSERT_EQ(view->GetPossibleCount(), two ? 2 : 1);
    CarryTo(*view, 0, 0);
    EXPECT_EQ(view->dragState(), DragState::OnDrag) << open;
    EXPECT_EQ(ShadowCells(), two ? box : CellSet{}) << open;
    if (two) {
      DragManager::Instance().OnApplicationPause();  // puts the piece back
      scene.Input().Release();
      Frames(30);
      continue;
    }
    scene.Input().Release();
    EXPECT_TRUE(Slot(0)->IsEmpty()) << "the piece still lands on its one place";
    EXPECT_TRUE(ShadowCells().empty());
  }
}

// While a piece is carried its cells and its item marker shrink and open gaps between them; they
// close again however the carry ends.
TEST_F(DraggableTest, TheCellsSpreadWhileCarriedAndCloseOnADropAReturnAndAPause) {
  auto scales = [](Draggable& view) {
    std::vector<float> out;
    for (const auto& image : view.BlockImages()) out.push_back(image->GetNode()->Scale().x);
    out.push_back(view.ItemMarker() ? view.ItemMarker()->Scale().x : -1);
    return out;
  };
  const std::vector<float> spread(4, Draggable::GAP_SCALE), closed(4, 1.0f);
  struct Case {
    const char* name;
    int row, column;
    std::function<void()> end;
    bool placed;
  };
  const std::vector<Case> cases = {
      {"dropped on the board", 2, 2, [this] { scene.Input().Release(); }, true},
      {"let go where it does not fit", 8, 8, [this] { scene.Input().Release(); }, false},
      {"paused mid-carry", 2, 2, [] { DragManager::Instance().OnApplicationPause(); }, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows(9, ".........");
    rows[8] = "#########";  // a piece two rows high does not fit with its anchor on row 8
    Lay(rows);
    Draggable* view = StarredCorner();
    ASSERT_EQ(scales(*view), closed) << c.name;
    CarryTo(*view, c.row, c.column);
    EXPECT_EQ(scales(*view), spread) << c.name;
    c.end();
    EXPECT_EQ(scales(*view), closed) << c.name;
    EXPECT_EQ(Slot(0)->IsEmpty(), c.placed) << c.name;
    scene.Input().Release();
    DragManager::Instance().ReturnBlock(view);
  }
}

// An icy star wears its ice over its marker; the view goes back to the pool without it, so the
// next piece of that shape shows none.
TEST_F(DraggableTest, AnIcyPieceShowsItsIceAndComesBackFromThePoolWithoutIt) {
  Lay(std::vector<std::string>(9, "........."));
  DragManager::Instance().SetPoolRoot(scene.Root().CreateChild("Pool"));
  auto ice = [](Draggable& view) {
    std::vector<IceView*> found;
    view.GetNode()->GetInSubtree(found);
    return found;
  };
  Draggable* icy = StarredCorner(2);
  ASSERT_TRUE(icy->ItemMarker());
  EXPECT_TRUE(icy->HasIce());
  ASSERT_EQ(ice(*icy).size(), 1u);
  EXPECT_EQ(ice(*icy)[0]->GetNode()->Parent(), icy->ItemMarker());
  EXPECT_EQ(ice(*icy)[0]->GetNode()->Get<widgets::Image>()->SpriteName(), "board/ice_2");
  DragManager::Instance().ReturnBlock(icy);
  Frame();

  BlockItemRewardManager::Instance().Init(GameDataExtensions::NewGame9());
  Deal(SMALL_CORNER, 0, 0);
  Draggable* plain = DragManager::Instance().GetBlock(SMALL_CORNER, zone);
  plain->Init(nullptr, zone, holder, board, Slot(0));
  ASSERT_EQ(plain, icy);
  EXPECT_FALSE(plain->ItemMarker());
  EXPECT_FALSE(plain->HasIce());
  EXPECT_TRUE(ice(*plain).empty());
}

// With rotate mode on a tap turns a piece after its quarter-turn animation. A pause in the middle
// of that animation leaves the piece unturned, its view upright and the registry free.
TEST_F(DraggableTest, APauseInTheMiddleOfATurnLeavesThePieceAsItWas) {
  Lay(std::vector<std::string>(9, "........."));
  wallet.items = 3;
  wallet.rotateMode = true;
  Draggable* view = Piece(VERTICAL_THREE);
  auto tap = [&] {
    scene.Input().Press(view->GetNode()->LocalToScreen({0, 0}));
    Frame();
    scene.Input().Release();
  };
  tap();
  ASSERT_EQ(view->dragState(), DragState::Rotate);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NE(view->RotateView()->Rotation(), 0);
  DragManager::Instance().OnApplicationPause();
  EXPECT_EQ(view->dragState(), DragState::None);
  EXPECT_FLOAT_EQ(view->RotateView()->Rotation(), 0);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Slot(0)->BlockId(), VERTICAL_THREE);
  EXPECT_TRUE(DragManager::Instance().CanClickMenu());

  // Left alone, the same tap ends with the rules turning the slot's piece.
  tap();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NE(Slot(0)->BlockId(), VERTICAL_THREE);
}

// The registry holds each live view once, whatever adds it, and lets only the first busy view move.
TEST_F(DraggableTest, TheRegistryKeepsOneEntryPerViewAndOneBusyViewAtATime) {
  Lay(std::vector<std::string>(9, "........."));
  DragManager& drags = DragManager::Instance();
  DragManager::Instance().SetPoolRoot(scene.Root().CreateChild("Pool"));
  auto entries = [&drags](const Draggable* v) {
    return std::count_if(drags.All().begin(), drags.All().end(), [v](const auto& r) { return r.Get() == v; });
  };
  Draggable* a = Piece(VERTICAL_THREE);
  drags.AddDrag(a);
  drags.AddDrag(a);
  EXPECT_EQ(entries(a), 1);
  drags.ReturnBlock(a);
  EXPECT_EQ(entries(a), 0);
  Draggable* again = Piece(VERTICAL_THREE);
  ASSERT_EQ(again, a);
  EXPECT_EQ(entries(a), 1);

  scene::Node* other = scene.Root().CreateChild("OtherZone");
  other->SetPosition({0, -700});
  other->SetSize({210, 260});
  Draggable* b = drags.GetBlock(101, other);
  b->Init(nullptr, other, holder, board, Slot(1));
  EXPECT_TRUE(drags.CanClickMenu());
  scene.Input().Press(a->GetNode()->LocalToScreen({0, 0}));
  EXPECT_TRUE(drags.IsDrag());
  EXPECT_TRUE(drags.CanDrag(a));
  EXPECT_FALSE(drags.CanDrag(b));
  scene.Input().Release();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(drags.CanClickMenu());
  EXPECT_TRUE(drags.CanDrag(b));
  drags.ReturnBlock(b);
}

// A new deal's piece stays unseen for its delay, then grows past its size and settles.
TEST_F(DraggableTest, ADealtPieceAppearsAfterItsDelayWithAnOvershoot) {
  Lay(std::vector<std::string>(9, "........."));
  Draggable* view = Piece(VERTICAL_THREE);
  view->PlayBornAnim(0.4f);
  float largest = 0;
  for (int i = 0; i < 23; ++i) Frame();
  EXPECT_FLOAT_EQ(view->RotateView()->Scale().x, 0);
  for (int i = 0; i < 40; ++i) {
    Frame();
    largest = std::max(largest, view->RotateView()->Scale().x);
  }
  EXPECT_GT(largest, 1.02f);
  EXPECT_FLOAT_EQ(view->RotateView()->Scale().x, 1);
}

}  // namespace
}  // namespace tessgrid
