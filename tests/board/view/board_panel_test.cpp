#include <gtest/gtest.h>

#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "core/time/scheduler.h"
#include "engine/context.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "engine/task.h"

namespace tessgrid {
namespace {

// A panel in the middle of a 1080 x 1920 screen, its pitch 100 and the board's spread 5.
class BoardPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::Node* n = scene.Root().CreateChild("Board");
    n->SetSize({900, 900});
    for (const char* name : {"Cells", "Shadow", "Ice"}) n->CreateChild(name);
    n->CreateChild("Effects")->CreateChild("Tiles");
    for (const char* item : {"ItemStar", "ItemFlower", "PostRecordEffect"}) n->CreateChild(item);
    n->Find("Cells")->Add<BoardImage>();
    panel = n->Add<BoardPanel>();
    panel->GridWidth = panel->GridHeight = 100;
    panel->lockedDistance = 5;
    n->SetSize({900, 900});
  }
  testing::FakeServices fakes;
  scene::Scene scene;
  BoardPanel* panel = nullptr;
  // The board spans x 90..990 and y 510..1410 on screen.
  static constexpr float LEFT = 90, TOP = 510;
};

TEST_F(BoardPanelTest, ScreenPointsMapToCellsFromTheTopLeft) {
  struct Case {
    glm::vec2 screen;
    glm::ivec2 cell;  // row, column
  };
  for (Case k : {
           Case{{LEFT, TOP}, {0, 0}},              // the top-left edge belongs to the first cell
           Case{{LEFT - 1, TOP + 50}, {0, -1}},    // one pixel left of the board
           Case{{LEFT + 50, TOP - 1}, {-1, 0}},    // one pixel above it
           Case{{LEFT + 900, TOP + 50}, {0, 9}},   // the right edge is past the last column
           Case{{LEFT + 450, TOP + 450}, {4, 4}},  // the middle
           Case{{LEFT + 899, TOP + 899}, {8, 8}},  // the last pixel
           Case{{LEFT + 250, TOP + 720}, {7, 2}},  // row from the top, column from the left
       })
    EXPECT_EQ(panel->ScreenToBlockPosition(k.screen), k.cell) << k.screen.x << "," << k.screen.y;
}

TEST_F(BoardPanelTest, CellsSpreadOutwardFromTheMiddleCell) {
  // The middle cell sits on the plain pitch; cell (0, 0) is 20 units further out each way.
  EXPECT_EQ(panel->GetBlockWorldScreenPosition(4, 4), glm::vec2(LEFT + 450, TOP + 450));
  EXPECT_EQ(panel->GetBlockWorldScreenPosition(0, 0), glm::vec2(LEFT + 50 - 20, TOP + 50 - 20));
  EXPECT_EQ(panel->GetBlockWorldScreenPosition(8, 8), glm::vec2(LEFT + 850 + 20, TOP + 850 + 20));
}

// With no screen to aim at, a star or a flower does not fly: its callback runs at once and no
// view is left behind on the board.
TEST_F(BoardPanelTest, AFlightWithNowhereToGoLeavesNoViewAndStillReportsItsEnd) {
  scene::Node* container = panel->GetNode()->Find("Effects/Tiles");
  int ended = 0;
  const glm::vec2 at = panel->GetBlockWorldPosition(4, 4);
  panel->PlayStarEffect(at, container, [&ended] { ++ended; });
  panel->PlayMultipleStarEffect(at, container, [&ended] { ++ended; });
  panel->PlayFlowerEffect(at, container, [&ended] { ++ended; });
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(container->ChildCount(), 0u);
}

// Two celebrations a second apart: the first goes back to the pool when the second starts, and
// only the second finishes, two seconds after its own start.
TEST_F(BoardPanelTest, ANewerCelebrationTakesTheOlderOnesPlaceAndOnlyItFinishes) {
  auto step = [](double seconds) {
    auto& clock = Context::Get().clock;
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      clock.frame++;
      clock.gameTime += FrameClock::STEP;
      clock.realTime += FrameClock::STEP;
      Scheduler::Update();
      TaskScheduler::Get().Tick();
    }
  };
  panel->Apply(true);
  int first = 0, second = 0;
  panel->PlayPostRecordEffect([&first] { ++first; });
  scene::Node* older = panel->ShowingRecordEffect();
  ASSERT_NE(older, nullptr);
  step(1);
  panel->PlayPostRecordEffect([&second] { ++second; });
  EXPECT_NE(panel->ShowingRecordEffect(), nullptr);
  step(1.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  step(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(panel->ShowingRecordEffect(), nullptr);
  panel->DisApply();
}

TEST_F(BoardPanelTest, TheLastAppliedPanelIsTheBoard) {
  scene::Node* second = scene.Root().CreateChild("Second");
  for (const char* name : {"Cells", "Shadow", "Ice"}) second->CreateChild(name);
  second->CreateChild("Effects")->CreateChild("Tiles");
  second->Find("Cells")->Add<BoardImage>();
  auto* other = second->Add<BoardPanel>();
  panel->Apply(true);
  other->Apply(true);
  EXPECT_EQ(BoardPanel::Instance(), other);
  other->DisApply();
  EXPECT_EQ(BoardPanel::Instance(), other);  // it stays the board until another applies
  second->Destroy();
  scene.EndFrame();
  EXPECT_NE(BoardPanel::Instance(), other);
}

}  // namespace
}  // namespace tessgrid
