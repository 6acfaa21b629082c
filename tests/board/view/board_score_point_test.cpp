// The score of a clear pops, and its stars rise, from the piece just placed: whoever placed it, a
// player's drop or the self-play bot, which moves no piece view at all.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/rules/ai/ai_manager.h"
#include "board/view/board_image.h"
#include "board/view/board_panel.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"

namespace tessgrid {
namespace {

class BoardScorePointTest : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    scene::Node* board = scene.Root().CreateChild("Board");
    board->SetSize({900, 900});
    for (const char* name : {"Cells", "Shadow", "Ice"}) board->CreateChild(name);
    board->CreateChild("Effects")->CreateChild("Tiles");
    board->Find("Cells")->Add<BoardImage>();
    panel = board->Add<BoardPanel>();
    panel->GridWidth = panel->GridHeight = 100;
    panel->Apply(true);
    EnterClassic();
    BoardPanel::ClearScorePos = {0, 0};
  }
  void TearDown() override {
    panel->DisApply();
    BoardTest::TearDown();
  }
  glm::ivec2 ScoreCell() const { return panel->ScreenToBlockPosition(BoardPanel::ClearScorePos); }

  testing::FakeServices fakes;
  scene::Scene scene;
  BoardPanel* panel = nullptr;
};

TEST_F(BoardScorePointTest, TheBotsMovesPopTheirScoreWhereThePieceLands) {
  // One hole per board: the bot has a single place for its single cell, and fills a row and more.
  for (glm::ivec2 hole : {glm::ivec2{6, 2}, glm::ivec2{0, 8}, glm::ivec2{8, 0}}) {
    std::vector<std::string> rows(9, "#########");
    rows[hole.x][hole.y] = '.';
    Lay(rows);
    Deal(101, 0, 0);
    AIAlpha bot;
    bot.OnActivate();
    ASSERT_TRUE(bot.Step());
    bot.OnDeactivate();
    EXPECT_EQ(ScoreCell(), hole) << hole.x << "," << hole.y;
    EXPECT_EQ(BoardPanel::ClearScorePos, panel->GetBlockWorldScreenPosition(hole.x, hole.y));
  }
}

TEST_F(BoardScorePointTest, ALongPiecePopsFromItsMiddleCellAndAHiddenBoardLetsThePointBe) {
  Lay(std::vector<std::string>(9, "........."));
  Deal(104, 101, 0);
  ASSERT_TRUE(Drop(Slot(0), 3, 6));
  // The bar lies one way or the other: its middle cell is the one between two filled ones.
  glm::ivec2 middle = Cells()[4][6] ? glm::ivec2{4, 6} : glm::ivec2{3, 7};
  EXPECT_EQ(ScoreCell(), middle);
  // A board that is not showing leaves the point to the board that is.
  panel->DisApply();
  glm::vec2 kept = BoardPanel::ClearScorePos;
  ASSERT_TRUE(Drop(Slot(1), 0, 0));
  EXPECT_EQ(BoardPanel::ClearScorePos, kept);
}

}  // namespace
}  // namespace tessgrid
