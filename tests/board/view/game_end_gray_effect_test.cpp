// The lost board turns grey row by row from the top, and a revival lifts the grey again.
#include <gtest/gtest.h>

#include "board/view/board_image.h"
#include "board/view/game_end_gray_effect.h"
#include "engine/anim/animations.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"
#include "support/core_fixture.h"

namespace tessgrid::testing {
namespace {

class GameEndGrayEffectTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    board = scene.Root().CreateChild("Cells")->Add<BoardImage>();
    // A board with a block, a star and a rotate item, and an empty cell.
    board->boardData[0][0] = BoardImage::ImageIndexBlock;
    board->boardData[4][4] = BoardImage::ImageIndexStar;
    board->boardData[8][8] = BoardImage::ImageIndexRotate;
    board->boardData[8][0] = BoardImage::ImageIndexEmpty;
    scene::Node* n = scene.Root().CreateChild("GrayEffect");
    n->CreateChild("Mask")->CreateChild("Grey")->Add<BoardImage>();
    banner = n->CreateChild("NoMoreMoves");
    hotArea = n->CreateChild("HotArea");
    gray = n->Add<GameEndGrayEffect>();
  }
  std::array<float, BOARD_LINE> RowAlphas() const {
    std::array<float, BOARD_LINE> rows{};
    for (int r = 0; r < BOARD_LINE; ++r) rows[r] = gray->GrayImage()->alphaData[r][0];
    return rows;
  }
  bool MaskShown() const { return gray->GrayImage()->GetNode()->Parent()->ActiveSelf(); }

  FakeServices fakes;
  scene::Scene scene;
  BoardImage* board = nullptr;
  GameEndGrayEffect* gray = nullptr;
  scene::Node* banner = nullptr;
  scene::Node* hotArea = nullptr;
};

TEST_F(GameEndGrayEffectTest, ABandOfGreyMovesDownARowAStep) {
  using R = std::array<float, BOARD_LINE>;
  struct Case {
    int step;
    R rows;
  };
  for (Case k : {
           Case{0, R{0.4f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
           Case{3, R{1, 0.8f, 0.6f, 0.4f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
           Case{9, R{1, 1, 1, 1, 1, 1, 1, 0.8f, 0.6f}},
           Case{11, R{1, 1, 1, 1, 1, 1, 1, 1, 1}},
       }) {
    gray->SetGray(k.step);
    EXPECT_EQ(RowAlphas(), k.rows) << "step " << k.step;
  }
}

TEST_F(GameEndGrayEffectTest, TheSweepWaitsThenGoesDownRowByRowAndEndsFullyGrey) {
  gray->ShowEffect(*board);
  EXPECT_TRUE(gray->IsGray());
  EXPECT_TRUE(MaskShown());
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_TRUE(hotArea->ActiveSelf());
  // The copy shows the board as it ended, in its own looks, and is clear until the sweep starts.
  EXPECT_EQ(gray->GrayImage()->boardData, board->boardData);
  RunTweens(0.9);
  EXPECT_EQ(RowAlphas()[0], 0.f);

  // Each row darkens after the one above it, never before it.
  std::array<float, BOARD_LINE> last = RowAlphas();
  for (int frame = 0; frame < 150; ++frame) {
    RunTweens(1.0 / 60);
    std::array<float, BOARD_LINE> now = RowAlphas();
    for (int r = 0; r + 1 < BOARD_LINE; ++r) EXPECT_GE(now[r], now[r + 1]) << "frame " << frame << " row " << r;
    for (int r = 0; r < BOARD_LINE; ++r) EXPECT_GE(now[r], last[r]);
    last = now;
  }
  RunTweens(0.5);
  for (const auto& row : gray->GrayImage()->alphaData)
    for (float a : row) EXPECT_EQ(a, 1.f);

  // A second loss signal while grey starts nothing new.
  board->boardData[0][0] = BoardImage::ImageIndexEmpty;
  gray->ShowEffect(*board);
  EXPECT_EQ(gray->GrayImage()->boardData[0][0], BoardImage::ImageIndexBlock);
}

TEST_F(GameEndGrayEffectTest, ARevivalLiftsTheGreyFromTheBottomAndRestoresEveryCell) {
  gray->ShowRevivalEffect(*board);  // nothing to lift yet
  EXPECT_FALSE(MaskShown());
  gray->ShowEffect(*board);
  RunTweens(3.2);
  // The revival brings new pieces onto the board it copies afresh.
  board->boardData[2][3] = BoardImage::ImageIndexBlock;
  gray->ShowRevivalEffect(*board);
  EXPECT_FALSE(gray->IsGray());
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_FALSE(hotArea->ActiveSelf());
  EXPECT_EQ(gray->GrayImage()->boardData[2][3], BoardImage::ImageIndexBlock);
  RunTweens(0.05);
  EXPECT_EQ(RowAlphas(), (std::array<float, BOARD_LINE>{1, 1, 1, 1, 1, 1, 1, 1, 1}));  // full grey first
  RunTweens(0.6);
  EXPECT_LT(RowAlphas()[8], RowAlphas()[0]);  // lifting from the bottom row
  RunTweens(0.8);
  // The grey is gone: every cell shows the board's own look again.
  EXPECT_FALSE(MaskShown());
  EXPECT_FALSE(gray->IsGray());
  EXPECT_EQ(board->boardData[4][4], BoardImage::ImageIndexStar);
  EXPECT_TRUE(board->GetNode()->ActiveSelf());
}

TEST_F(GameEndGrayEffectTest, TheBannerShowsAndHidesOnItsOwn) {
  gray->ShowEffect(*board);
  gray->HideNoMoreMovesGo();
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_TRUE(gray->IsGray());
  gray->ShowNoMoreMovesGo();
  EXPECT_TRUE(banner->ActiveSelf());
  gray->HideEffect();
  EXPECT_FALSE(gray->IsGray());
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_FALSE(MaskShown());
}

}  // namespace
}  // namespace tessgrid::testing
