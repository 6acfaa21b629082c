/*
 * Checks the clear effect in two halves. The pure half asks which look a number of cleared groups
 * gets, and in what order and batch each cell of the cleared rows, columns and boxes plays. The
 * other half puts a ClearEffectImage in a scene, starts blocks on it and sets the global clock by
 * hand, then reads the mesh, the live blocks and the shared pool to see when each block appears,
 * fades and is taken away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/view/board_panel.h"
#include "board/view/clear_effect_image.h"
#include "engine/context.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"

namespace tessgrid {
namespace {

using Type = ClearEffectEntity::EffectType;

TEST(ClearEffectTypeTest, TheLookFollowsTheCountOfGroups) {
  struct Case {
    int groups;
    bool breakRecord;
    Type type;
  };
  for (Case k : {
           Case{1, false, ClearEffectEntity::LINE_1},
           Case{1, true, ClearEffectEntity::BREAK_RECORD},
           Case{2, true, ClearEffectEntity::LINE_2},  // more groups always win over the record
           Case{3, false, ClearEffectEntity::LINE_3_4},
           Case{4, true, ClearEffectEntity::LINE_3_4},
           Case{5, false, ClearEffectEntity::LINE_5_6},
           Case{6, false, ClearEffectEntity::LINE_5_6},
           Case{7, false, ClearEffectEntity::LINE_7_OR_MORE},
           Case{27, false, ClearEffectEntity::LINE_7_OR_MORE},
       })
    EXPECT_EQ(ClearEffectEntity::ForGroups(k.groups, k.breakRecord), k.type) << k.groups << " " << k.breakRecord;
}

// Returns the first entry for the cell, or null when it was not cleared. The pointer reaches into
// the vector passed in, so that vector has to outlive it.
const ClearedCell* CellAt(const std::vector<ClearedCell>& cells, int row, int column) {
  auto it = std::find_if(cells.begin(), cells.end(),
                         [&](const ClearedCell& c) { return c.row == row && c.column == column; });
  return it == cells.end() ? nullptr : &*it;
}

TEST(ClearedCellsTest, RowsSweepAcrossColumnsDownAndACellPlaysOnce) {
  LineFlags rows{}, columns{}, boxes{};
  rows[2] = true;
  columns[5] = true;
  auto cells = BoardPanel::ClearedCells(rows, columns, boxes);
  // Nine cells of the row and nine of the column, less the crossing at (2,5) that both share.
  ASSERT_EQ(cells.size(), 17u);
  const ClearedCell* crossing = CellAt(cells, 2, 5);
  ASSERT_NE(crossing, nullptr);
  EXPECT_EQ(crossing->indexInBatch, 1);  // the row played it first
  EXPECT_FALSE(crossing->horizontal);
  EXPECT_EQ(crossing->batch, 5);
  const ClearedCell* down = CellAt(cells, 7, 5);
  ASSERT_NE(down, nullptr);
  // The row is group 1, so the column is group 2, and its cells take their row number as the
  // batch.
  EXPECT_EQ(down->indexInBatch, 2);
  EXPECT_TRUE(down->horizontal);
  EXPECT_EQ(down->batch, 7);
}

TEST(ClearedCellsTest, BoxesStartTogetherAloneAndInBandsBesideALine) {
  LineFlags none{}, boxes{};
  boxes[4] = true;  // the middle box: rows 3..5, columns 3..5
  auto alone = BoardPanel::ClearedCells(none, none, boxes);
  ASSERT_EQ(alone.size(), 9u);
  for (const ClearedCell& c : alone) EXPECT_EQ(c.batch, 1);

  LineFlags rows{};
  rows[0] = true;
  auto banded = BoardPanel::ClearedCells(rows, none, boxes);
  // Row 0 and the middle box share no cell, so nothing is dropped: 9 + 9.
  ASSERT_EQ(banded.size(), 18u);
  // Beside a line the box no longer plays as one batch. Both expected values equal the row and
  // column offsets inside the box plus one: (5,3) gives 2 + 0 + 1 = 3, and (4,5) gives 1 + 2 + 1 =
  // 4.
  EXPECT_EQ(CellAt(banded, 5, 3)->batch, 3);
  EXPECT_EQ(CellAt(banded, 4, 5)->batch, 4);
  EXPECT_EQ(CellAt(banded, 4, 5)->indexInBatch, 2);
}

TEST(ClearedCellsTest, AGroupWhoseCellsWerePlayedStillCounts) {
  LineFlags rows{}, none{}, boxes{};
  rows[0] = rows[1] = rows[2] = true;
  boxes[0] = true;  // wholly inside the three rows
  boxes[3] = true;  // rows 0..2, columns 3..5: also inside them
  boxes[1] = true;  // rows 3..5, columns 0..2
  auto cells = BoardPanel::ClearedCells(rows, none, boxes);
  // Box 0 adds no cell of its own, yet it uses up number 4. If covered groups were skipped, this
  // would be 4.
  EXPECT_EQ(CellAt(cells, 4, 1)->indexInBatch, 5);  // rows 1-3, box 0 is 4, box 1 is 5
}

// An image of a 9x9 board of 100-unit cells, driven by a clock the test sets.
class ClearEffectImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts away from zero, so an effect that took the clock's reading for its own age would
    // fail.
    Context::Get().clock.realTime = 10;
    scene::Node* n = scene.Root().CreateChild("ClearEffect");
    n->SetSize({900, 900});
    image = n->Add<ClearEffectImage>();
    image->blockSprites = {"clearfx/block"};
    image->OnCreated();
  }
  // The clock is global and outlives the fixture, so it is put back for later tests.
  void TearDown() override { Context::Get().clock.realTime = 0; }
  // One frame at `t` seconds after the start; the mesh is drawn as a frame would draw it.
  const scene::Mesh& At(double t) {
    Context::Get().clock.realTime = 10 + t;
    // The delta is zero, so only the clock can move the effect on.
    image->LateUpdate(0);
    return image->GetMesh();
  }
  testing::FakeServices fakes;
  scene::Scene scene;
  ClearEffectImage* image = nullptr;
};

TEST_F(ClearEffectImageTest, ADelayedBlockWaitsThenShrinksAndFadesAndGoesBackToThePool) {
  // The pool is shared by all images, so the test compares against the count it finds. That count
  // must be at least one, since it is unsigned and one is subtracted below.
  std::size_t pooled = ClearEffectImage::PooledBlocks();
  image->PlayClearEffectAnim(ClearEffectEntity::LINE_1, 4, 1, false, 2, 3, 0.2f);
  EXPECT_EQ(ClearEffectImage::PooledBlocks(), pooled - 1);
  EXPECT_TRUE(At(0.1).vertices.empty());  // not started
  // Just past the delay, while the block is still near its full size and opacity. The mesh is held
  // by reference, so it is read before the next call to At.
  const auto& start = At(0.2001);
  ASSERT_EQ(start.vertices.size(), 4u);
  // Column 2, row 3 counted from the top: the cell centred at (250, 550) from the bottom-left.
  float width = start.vertices[2].pos.x - start.vertices[0].pos.x;
  EXPECT_NEAR(width, 100 * ClearEffectImage::CLEAR_SCALE, 0.01);
  // Vertices 0 and 2 are opposite corners, so their mean is the centre. Mesh positions count from
  // the middle of the 900-unit image, hence the -450.
  EXPECT_NEAR((start.vertices[2].pos.x + start.vertices[0].pos.x) / 2, -450 + 250, 0.01);
  EXPECT_NEAR((start.vertices[2].pos.y + start.vertices[0].pos.y) / 2, -450 + 550, 0.01);
  EXPECT_NEAR(start.vertices[0].color.a, 1, 0.01);
  // 0.25 s after the delay, halfway through the 0.5 s fade.
  EXPECT_NEAR(At(0.45).vertices[0].color.a, 0.5, 0.01);
  EXPECT_NEAR(At(0.75).vertices[0].color.a, 0, 0.01);  // faded after 0.5 s, still shrinking
  EXPECT_GT(At(0.75).vertices[2].pos.x - At(0.75).vertices[0].pos.x, 0.1);
  EXPECT_EQ(image->Blocks().size(), 1u);
  At(0.96);
  EXPECT_TRUE(image->Blocks().empty());
  EXPECT_EQ(ClearEffectImage::PooledBlocks(), pooled);
}

TEST_F(ClearEffectImageTest, GroupsAreTintedByTheirOrderAndTheSeventhStartsOver) {
  auto tint = [&](int group) {
    image->PlayClearEffectAnim(ClearEffectEntity::LINE_7_OR_MORE, 0, group, true, 0, 0, 0);
    // No frame runs between calls, so every block stays alive and the newest is last.
    scene::Color c = image->Blocks().back()->Color();
    return glm::ivec3(std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255));
  };
  EXPECT_EQ(tint(1), glm::ivec3(255, 199, 87));
  EXPECT_EQ(tint(3), glm::ivec3(255, 96, 69));
  EXPECT_EQ(tint(6), glm::ivec3(173, 105, 224));
  EXPECT_EQ(tint(7), glm::ivec3(255, 199, 87));
}

TEST_F(ClearEffectImageTest, OneEmptyMeshAfterTheLastBlockThenNoMoreBuilds) {
  image->PlayClearEffectAnim(ClearEffectEntity::LINE_2, 0, 1, false, 0, 0, 0);
  At(0.5);
  At(0.8);  // ended: removed, and its quad is gone from the rebuilt mesh
  EXPECT_TRUE(image->Blocks().empty());
  EXPECT_TRUE(image->LastMeshEmpty());
  // Counted after the empty mesh was built, as that build is needed to wipe the last quad.
  int builds = image->MeshBuilds();
  At(0.9);
  At(1.0);
  EXPECT_EQ(image->MeshBuilds(), builds);
}

TEST_F(ClearEffectImageTest, ClearsInQuickSuccessionEndOnTheirOwnSchedules) {
  image->PlayClearEffectAnim(ClearEffectEntity::LINE_1, 0, 1, false, 0, 0, 0);
  At(0.3);
  image->PlayClearEffectAnim(ClearEffectEntity::LINE_3_4, 0, 2, false, 8, 8, 0);
  // The second block started at 0.3, so at 0.8 it is 0.5 s old and still drawn.
  EXPECT_EQ(At(0.5).vertices.size(), 8u);
  EXPECT_EQ(At(0.8).vertices.size(), 4u);  // the first has ended
  EXPECT_EQ(image->Blocks().size(), 1u);
  At(1.1);
  EXPECT_TRUE(image->Blocks().empty());
}

TEST_F(ClearEffectImageTest, TheRippleCoversTheBoardFromTheMiddleOut) {
  image->clearBoardSprite = "clearfx/board_clear";
  image->PlayClearBoardEffect();
  ASSERT_EQ(image->Blocks().size(), 81u);
  EXPECT_EQ(At(0).vertices.size(), 4u);  // only the middle cell at once
  // The corners lie four rows and four columns from the middle yet start after four steps, so
  // delay follows the larger offset, not the sum. The middle cell must still be playing then, so
  // RIPPLE_TIME has to outlast four steps.
  EXPECT_EQ(At(4 * ClearEffectImage::RIPPLE_STEP).vertices.size(), 81u * 4);
  At(4 * ClearEffectImage::RIPPLE_STEP + ClearEffectImage::RIPPLE_TIME + 0.01);
  EXPECT_TRUE(image->Blocks().empty());
}

}  // namespace
}  // namespace tessgrid
