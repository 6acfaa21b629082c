/*
 * Works out where the cells of a grid with a fixed number of columns or rows lie, and which
 * content positions show a given cell or page. RefreshSize derives Width, Height and MaxPage from
 * the settings and the item count, and the content positions are clamped with them, so
 * SetItemCount, SetStep or RefreshSize must run after a setting changes. A flexible grid gets no
 * computed size, and its content positions and indices are 0.
 */
#include "core/widgets/ex_limit_grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/box_layout.h"

namespace tessgrid {

// Copies settings only; the size stays 0 until SetItemCount.
ExLimitGridLayout::ExLimitGridLayout(const layout::GridLayout& grid) {
  PaddingLeft = grid.padding.left;
  PaddingRight = grid.padding.right;
  PaddingTop = grid.padding.top;
  PaddingBottom = grid.padding.bottom;
  CellSizeX = grid.cell.x;
  CellSizeY = grid.cell.y;
  SpacingX = grid.gap.x;
  SpacingY = grid.gap.y;
  if (grid.columns > 0) {
    Constraint = GridConstraint::FixedColumnCount;
    ConstraintCount = grid.columns;
  } else if (grid.rows > 0) {
    Constraint = GridConstraint::FixedRowCount;
    ConstraintCount = grid.rows;
  } else {
    Constraint = GridConstraint::Flexible;
    ConstraintCount = 1;
  }
}

// A list is a grid with one column or one row, with spacing only in the direction it scrolls.
ExLimitGridLayout ExLimitGridLayout::List(bool vertical, const Padding& padding, float spacing, glm::vec2 cellSize) {
  ExLimitGridLayout g;
  g.PaddingLeft = padding.left;
  g.PaddingRight = padding.right;
  g.PaddingTop = padding.top;
  g.PaddingBottom = padding.bottom;
  g.CellSizeX = cellSize.x;
  g.CellSizeY = cellSize.y;
  g.SpacingX = vertical ? 0 : spacing;
  g.SpacingY = vertical ? spacing : 0;
  g.Constraint = vertical ? GridConstraint::FixedColumnCount : GridConstraint::FixedRowCount;
  g.ConstraintCount = 1;
  return g;
}

void ExLimitGridLayout::SetStep(int step) {
  Step = step;
  RefreshSize();
}

void ExLimitGridLayout::SetItemCount(int count) {
  Count = count;
  RefreshSize();
}

void ExLimitGridLayout::RefreshSize() {
  // At least 1, as it is a divisor below.
  int c = std::max(1, ConstraintCount);
  int columns, rows;
  if (Constraint == GridConstraint::FixedColumnCount) {
    columns = c;
    // Rounds up, so a part-filled row counts: 7 items in 3 columns make 3 rows.
    rows = (c - 1 + Count) / c;
  } else if (Constraint == GridConstraint::FixedRowCount) {
    rows = c;
    columns = (c - 1 + Count) / c;
  } else {
    return;
  }
  Width = PaddingLeft + CellSizeX * columns + SpacingX * (columns - 1) + PaddingRight;
  Height = PaddingTop + CellSizeY * rows + SpacingY * (rows - 1) + PaddingBottom;
  // A page is Step rows (or columns) of c cells: 25 items with Step 2 and 3 columns give 25 / 2 /
  // 3 = 4.17, so 5 pages. The division is in double to keep the fraction that is rounded up.
  MaxPage = Count == 0 ? 0 : static_cast<int>(std::ceil(static_cast<double>(Count) / std::max(1, Step) / c));
}

// Fixed columns fill row by row, fixed rows column by column. With 3 columns, padding 5 and a
// pitch of 110, index 7 is column 1, row 2, at (115, -225).
glm::vec2 ExLimitGridLayout::GetPositionOfIndex(int index) const {
  int c = std::max(1, ConstraintCount);
  int column = 0, row = 0;
  if (Constraint == GridConstraint::FixedColumnCount) {
    column = index % c;
    row = index / c;
  } else if (Constraint == GridConstraint::FixedRowCount) {
    row = index % c;
    column = index / c;
  }
  return {PaddingLeft + PitchX() * column, -(PaddingTop + PitchY() * row)};
}

// The first item gets the place of fromIndex, so a caller can pass just a window of the data.
void ExLimitGridLayout::DoLayout(const std::vector<ILayoutItem*>& items, int fromIndex) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i]->SetAnchorPosition(GetPositionOfIndex(fromIndex + static_cast<int>(i)));
}

glm::vec2 ExLimitGridLayout::GetContentPositionWhenIndexAsFirst(int index, float viewWidth, float viewHeight) const {
  glm::vec2 p = GetPositionOfIndex(index);
  if (Constraint == GridConstraint::FixedRowCount) {
    // minX is the furthest the content may scroll: with a width of 1000 in a view of 400 it is
    // -600, so a cell at 660 stops there. Content narrower than the view gives 0 and stays put.
    float a = p.x, minX = std::min(0.0f, viewWidth - Width);
    return {a < 0 ? 0 : std::max(-a, minX), 0};
  }
  if (Constraint == GridConstraint::FixedColumnCount) {
    float a = p.y, maxY = std::max(0.0f, Height - viewHeight);
    return {0, a > 0 ? 0 : std::min(-a, maxY)};
  }
  return {0, 0};
}

glm::vec2 ExLimitGridLayout::GetContentPositionWhenIndexAsCenter(int index, float viewWidth, float viewHeight) const {
  glm::vec2 p = GetPositionOfIndex(index);
  if (Constraint == GridConstraint::FixedRowCount) {
    // A cell 100 wide at x = 660 in a view of 400 needs 660 - 200 + 50 = 510, so the content goes
    // to -510 if the range allows.
    float a = p.x - viewWidth / 2 + CellSizeX / 2, minX = std::min(0.0f, viewWidth - Width);
    return {a < 0 ? 0 : std::max(-a, minX), 0};
  }
  if (Constraint == GridConstraint::FixedColumnCount) {
    float b = viewHeight / 2 + p.y - CellSizeY / 2, maxY = std::max(0.0f, Height - viewHeight);
    return {0, b > 0 ? 0 : std::min(-b, maxY)};
  }
  return {0, 0};
}

glm::vec2 ExLimitGridLayout::GetContentPositionWhenPageAsCenter(int page, float viewWidth, float viewHeight) const {
  int c = std::max(1, ConstraintCount);
  glm::vec2 p = GetPositionOfIndex(page * c * Step);
  if (Constraint == GridConstraint::FixedRowCount) {
    // Step cells with the gaps between them but not the one after the last: 2 x 110 - 10 = 210.
    float pageW = PitchX() * Step - SpacingX;
    float a = viewWidth / 2 - p.x - pageW / 2, minX = std::min(0.0f, viewWidth - Width);
    return {a > 0 ? 0 : std::max(a, minX), 0};
  }
  if (Constraint == GridConstraint::FixedColumnCount) {
    float pageH = PitchY() * Step - SpacingY;
    float b = -p.y - viewHeight / 2 + pageH / 2, maxY = std::max(0.0f, Height - viewHeight);
    return {0, b < 0 ? 0 : std::min(b, maxY)};
  }
  return {0, 0};
}

// Takes the page under the middle of the view: content at -250 in a view of 400 puts it at 450,
// and with a pitch of 110 and Step 2 that is page 2. The result is not limited to 0..MaxPage - 1;
// CenterOnChild clamps it.
int ExLimitGridLayout::GetNearestPage(glm::vec2 contentPosition, float viewWidth, float viewHeight) const {
  int step = std::max(1, Step);
  if (Constraint == GridConstraint::FixedRowCount)
    return static_cast<int>(std::floor((viewWidth / 2 - contentPosition.x - PaddingLeft) / PitchX() / step));
  if (Constraint == GridConstraint::FixedColumnCount)
    return static_cast<int>(std::floor((viewHeight / 2 + contentPosition.y - PaddingTop) / PitchY() / step));
  return 0;
}

int ExLimitGridLayout::IndexAt(float x, float y) const {
  int c = std::max(1, ConstraintCount);
  // Truncation towards zero keeps a point slightly before the first cell, as in the padding, at 0
  // instead of -1.
  int column = static_cast<int>(std::trunc(x / PitchX()));
  int row = static_cast<int>(std::trunc(y / PitchY()));
  // The cap stops a point right of the last column from counting into the next row: with 3
  // columns, column 4 of row 1 gives index 5, not 7.
  if (Constraint == GridConstraint::FixedColumnCount) return std::min(column, c - 1) + row * c;
  if (Constraint == GridConstraint::FixedRowCount) return std::min(row, c - 1) + column * c;
  return 0;
}

std::pair<int, int> ExLimitGridLayout::GetInViewIndexRange(float x, float y, float width, float height) const {
  return {IndexAt(x - PaddingLeft, y - PaddingTop), IndexAt(x + width - PaddingLeft, y + height - PaddingTop)};
}

// Reverses the mapping of GetPositionOfIndex, with the fixed direction capped at its last cell;
// negative input is not caught.
int ExLimitGridLayout::GetIndexOfRowCol(int row, int col) const {
  int c = std::max(1, ConstraintCount);
  if (Constraint == GridConstraint::FixedRowCount) return std::min(row, c - 1) + col * c;
  if (Constraint == GridConstraint::FixedColumnCount) return std::min(col, c - 1) + row * c;
  return 0;
}

}  // namespace tessgrid
