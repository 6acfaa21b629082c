/*
 * Checks the paged grid arithmetic by itself, then a table view that recycles a few row views over
 * a long list, then a pager and a snapping scroll view driven by simulated drags. The table tests
 * move the content and run a frame, then read back which indices are live and how many views were
 * made or parked. The pager tests need game time to advance along with the frames before a move
 * has settled.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "core/widgets/center_on_child.h"
#include "core/widgets/ex_limit_grid_layout.h"
#include "core/widgets/ex_limit_table_view.h"
#include "engine/context.h"
#include "engine/layout/box_layout.h"
#include "engine/scene/scene.h"
#include "engine/widgets/scroll_view.h"

namespace tessgrid {
namespace {

TEST(ExLimitGridLayout, PagesPositionsAndVisibleRanges) {
  ExLimitGridLayout g;
  g.Constraint = GridConstraint::FixedColumnCount;
  g.ConstraintCount = 2;
  g.SetItemCount(5);
  // Five items in two columns fill three rows, and each row is a page. With a step of 2 a page
  // spans two rows, so three rows round up to 2 pages.
  EXPECT_EQ(g.MaxPage, 3);
  g.SetStep(2);
  EXPECT_EQ(g.MaxPage, 2);
  g.SetItemCount(0);
  EXPECT_EQ(g.MaxPage, 0);

  ExLimitGridLayout h;
  h.Constraint = GridConstraint::FixedRowCount;
  h.ConstraintCount = 2;
  h.CellSizeX = 100;
  h.CellSizeY = 50;
  h.SpacingX = 10;
  h.SpacingY = 5;
  h.PaddingLeft = 3;
  h.PaddingTop = 4;
  EXPECT_EQ(h.GetPositionOfIndex(0), glm::vec2(3, -4));
  // With a fixed row count the indices run down a column first, and y grows downwards as a
  // negative number: 4 of padding + 50 of cell + 5 of spacing gives -59.
  EXPECT_EQ(h.GetPositionOfIndex(1), glm::vec2(3, -59));
  EXPECT_EQ(h.GetPositionOfIndex(2), glm::vec2(113, -4));  // top of the second column
  // Column 2 starts after two full columns of two, so row 1 in it is 2 * 2 + 1 = 5.
  EXPECT_EQ(h.GetIndexOfRowCol(1, 2), 5);
  h.SetItemCount(20);  // ten columns
  // Ten columns have only nine gaps between them, and the left padding is counted once: 3 + 1000 +
  // 90 = 1093.
  EXPECT_FLOAT_EQ(h.Width, 3 + 100 * 10 + 10 * 9);
  // The last page's centre is clamped to the content's end; a short list stays at 0.
  EXPECT_FLOAT_EQ(h.GetContentPositionWhenPageAsCenter(9, 300, 200).x, 300 - h.Width);
  EXPECT_FLOAT_EQ(h.GetContentPositionWhenPageAsCenter(0, 300, 200).x, 0);
  h.SetItemCount(2);
  EXPECT_FLOAT_EQ(h.GetContentPositionWhenPageAsCenter(0, 300, 200).x, 0);
  EXPECT_FLOAT_EQ(h.GetContentPositionWhenIndexAsFirst(1, 300, 200).x, 0);
  // The window covers x from 120 to 320. Column 1 (113 to 213) and column 2 (223 to 323) meet it,
  // which gives indices 2 to 5, both ends included. The item count is still 2 here, so the range
  // comes from geometry alone and callers must clip it themselves.
  EXPECT_EQ(h.GetInViewIndexRange(120, 0, 200, 100), std::make_pair(2, 5));
}

// Counts its UpdateView calls, so a test can tell a view that was bound again from one that was
// left alone.
struct RowItem final : scene::ComponentOf<RowItem, ExTableViewItem<int>> {
  int binds = 0;
  void UpdateView() override { ++binds; }
};

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewport = scene.Root().CreateChild("Viewport");
    viewport->SetSizeDelta({400, 350});
    content = viewport->CreateChild("Content");
    auto* grid = content->Add<layout::GridLayout>();
    grid->cell = {400, 100};
    grid->columns = 1;
    templ = std::make_unique<scene::Node>("Row");
    templ->Add<RowItem>();
    view = std::make_unique<ExLimitTableView<int, RowItem>>(content, templ.get());
  }
  // A positive y moves the content up, so the viewport's top edge lies y below the top of row 0:
  // at 500, row 5 comes first.
  void ScrollTo(float y) {
    content->SetPosition({0, y});
    scene.Update(1.0f / 60);
  }
  std::vector<int> Indices() {
    std::vector<int> out;
    for (RowItem* item : view->GetItems()) out.push_back(item->GetIndex());
    return out;
  }

  scene::Scene scene;
  scene::Node *viewport = nullptr, *content = nullptr;
  // Members are destroyed in reverse order, so the view goes before the template and the scene
  // whose nodes it was given.
  std::unique_ptr<scene::Node> templ;
  std::unique_ptr<ExLimitTableView<int, RowItem>> view;
  std::vector<int> rows;
};

TEST_F(TableViewTest, TenThousandRowsHoldOnlyTheViewsInSight) {
  rows.resize(10000);
  std::iota(rows.begin(), rows.end(), 0);
  view->SetDatas(&rows);
  EXPECT_EQ(view->LiveCount(), 4u);  // rows 0 to 3 meet a 350 high viewport
  // The step is no multiple of the row height, so the viewport stops at many offsets. One that
  // cuts a row at both edges meets five rows: at 70 it covers 70 to 420, rows 0 to 4.
  for (float y = 0; y <= 300000; y += 137) ScrollTo(y);
  int made = view->CreatedCount();
  EXPECT_LE(made, 6);
  for (float y = 300000; y >= 0; y -= 91) ScrollTo(y);
  EXPECT_EQ(view->CreatedCount(), made);  // back and forth reuses the parked views
  EXPECT_EQ(Indices().front(), 0);
  EXPECT_LE(view->LiveCount(), 5u);
  EXPECT_FLOAT_EQ(content->Size().y, 100 * 10000);
  EXPECT_EQ(view->GetItem(2)->Data(), 2);
  EXPECT_EQ(view->GetItem(50), nullptr);
}

TEST_F(TableViewTest, AShrinkingRangeIsWidenedToTheLiveCountTowardsTheStart) {
  rows.resize(10);
  view->SetDatas(&rows);
  ScrollTo(500);
  EXPECT_EQ(Indices(), (std::vector<int>{5, 6, 7, 8}));
  // The viewport covers 720 to 1070 but the list ends at 1000, so three rows are in sight while
  // four views are live. The range grows back to row 6 instead of parking a view.
  ScrollTo(720);  // sees 7 to 9, the last rows
  EXPECT_EQ(Indices(), (std::vector<int>{6, 7, 8, 9}));
  std::vector<int> binds;
  for (RowItem* item : view->GetItems()) binds.push_back(item->binds);
  ScrollTo(730);              // inside the live range: nothing to do
  view->UpdateCurrentView();  // re-binds every live view
  // Exactly one more bind for each view proves both halves: the scroll to 730 bound nothing and
  // UpdateCurrentView bound each view once.
  for (std::size_t i = 0; i < binds.size(); ++i) EXPECT_EQ(view->GetItems()[i]->binds, binds[i] + 1);
}

TEST_F(TableViewTest, AJumpRebindsInPlaceAndNoListParksEverything) {
  rows.resize(1000);
  view->SetDatas(&rows);
  int made = view->CreatedCount();
  // Rows 600 to 603 share nothing with the live rows 0 to 3, so all four views change their index
  // without passing through the cache.
  view->ScrollIndexToFirst(600);
  EXPECT_EQ(Indices(), (std::vector<int>{600, 601, 602, 603}));
  EXPECT_EQ(view->CreatedCount(), made);
  EXPECT_EQ(view->CachedCount(), 0u);
  scene::Node* item = view->GetItem(601)->GetNode();  // centred pivot: half a cell below its top
  EXPECT_FLOAT_EQ(item->Position().y + item->Size().y / 2, -60100);

  view->SetDatas(nullptr);
  EXPECT_EQ(view->FromIndex(), -1);
  EXPECT_EQ(view->ToIndex(), -1);
  EXPECT_EQ(view->LiveCount(), 0u);
  EXPECT_EQ(view->CachedCount(), static_cast<std::size_t>(made));
}

TEST_F(TableViewTest, RemovingARecordTakesItsView) {
  rows = {10, 11, 12, 13, 14};
  view->SetDatas(&rows);
  bool done = false;
  // The callback has run by the time RemoveIndex returns, and the record is erased from the
  // caller's own vector. An index past the end returns false, here with no callback given.
  EXPECT_TRUE(view->RemoveIndex(1, [&] { done = true; }));
  EXPECT_TRUE(done);
  EXPECT_EQ(rows, (std::vector<int>{10, 12, 13, 14}));
  EXPECT_FALSE(view->RemoveIndex(9, nullptr));
}

// A horizontal pager of one cell per page, in a scroll view.
class PagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scroll = scene.Root().CreateChild("Scroll");
    scroll->SetSizeDelta({300, 200});
    auto* sv = scroll->Add<widgets::ScrollView>();
    sv->horizontal = true;
    sv->vertical = false;
    content = scroll->CreateChild("Content");
    // Anchored and pivoted at the top left, the content shows page p when its x is -300 * p.
    content->SetAnchor({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({1200, 200});
    layout.Constraint = GridConstraint::FixedRowCount;
    layout.ConstraintCount = 1;
    layout.CellSizeX = 300;
    layout.CellSizeY = 200;
    layout.SetItemCount(4);
    pager = scroll->Add<CenterOnChild>();
    pager->Init(
        300, 200, &layout, content, [this](int p) { starts.push_back(p); }, [this](int p) { ends.push_back(p); });
  }
  void Drag(float dx) {
    pager->OnBeginDrag();
    content->SetPosition(content->Position() + glm::vec2(dx, 0));
    pager->OnEndDrag();
  }
  // Runs one second of frames. The clock has to be advanced by hand because updating the scene
  // does not move gameTime.
  void Settle() {
    for (int i = 0; i < 60; ++i) {
      Context::Get().clock.gameTime += 1.0 / 60;
      scene.Update(1.0f / 60);
      scene.LateUpdate(1.0f / 60);
    }
  }

  scene::Scene scene;
  scene::Node *scroll = nullptr, *content = nullptr;
  ExLimitGridLayout layout;
  CenterOnChild* pager = nullptr;
  std::vector<int> starts, ends;
};

TEST_F(PagerTest, DragsTurnOnePageAndStopAtTheEnds) {
  Drag(-60);  // a fifth of a cell: back to the same page
  Settle();
  EXPECT_EQ(pager->GetCurCenter(), 0);
  // A quarter of a 300 wide cell is 75, so 80 is enough to turn the page and the earlier 60 was
  // not.
  Drag(-80);  // more than a quarter: one page, however far
  Settle();
  EXPECT_EQ(pager->GetCurCenter(), 1);
  EXPECT_FLOAT_EQ(content->Position().x, -300);
  pager->MoveToPage(3, false, true);
  Drag(-500);  // past the last page
  Settle();
  EXPECT_EQ(pager->GetCurCenter(), 3);
  EXPECT_EQ(ends.back(), 3);
  EXPECT_FLOAT_EQ(content->Position().x, -900);
}

// The second argument forces a move to the page already shown, and the third makes the move
// immediate. An immediate move reports its start only; an animated one also reports its end once
// it has settled.
TEST_F(PagerTest, ImmediateMovesStartButNeverEnd) {
  pager->MoveToPage(2, false, true);
  EXPECT_EQ(starts, (std::vector<int>{2}));
  EXPECT_TRUE(ends.empty());
  pager->MoveToPage(2, false, false);  // already there
  EXPECT_EQ(starts.size(), 1u);
  pager->MoveToPage(2, true, false);
  EXPECT_EQ(starts.size(), 2u);
  Settle();
  EXPECT_EQ(ends, (std::vector<int>{2}));
}

TEST_F(PagerTest, AutomationSnapsOnTheWayTheDragWent) {
  auto* snap = scroll->Add<ScrollViewAutomation>();
  std::vector<int> pages;
  snap->Init({0, 0.5f, 1}, [&](int p) { pages.push_back(p); });
  auto* sv = scroll->Get<widgets::ScrollView>();
  snap->OnBeginDrag();
  snap->OnEndDrag();  // ended where it began
  Settle();
  EXPECT_TRUE(pages.empty());
  snap->OnBeginDrag();
  sv->SetNormalizedPosition({0.3f, 0});
  snap->OnEndDrag();
  Settle();
  EXPECT_EQ(pages, (std::vector<int>{1}));
  EXPECT_NEAR(sv->NormalizedPosition().x, 0.5f, 1e-4);
  snap->OnBeginDrag();
  // From 0.5 back to 0.4 the nearest stop is still 0.5, yet the snap goes to 0: the direction of
  // the drag decides, not the distance.
  sv->SetNormalizedPosition({0.4f, 0});  // backwards
  snap->OnEndDrag();
  Settle();
  EXPECT_EQ(pages.back(), 0);
}

}  // namespace
}  // namespace tessgrid
