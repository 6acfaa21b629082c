// The arithmetic of a scrolling grid of equal cells: where each cell lies, how large the
// content is, how many pages it has, which cells a rectangle sees, and the content positions
// that bring a cell or a page into view.
//
// Positions are cell top-left corners in content space: x to the right from the content's
// left edge, y downwards as negative numbers from its top edge. A content position is the
// content's offset from the viewport's top-left: a horizontal list scrolls by making x
// negative, a vertical one by making y positive.
#pragma once
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace tessgrid {

namespace layout {
class GridLayout;
}

// Something the layout places.
class ILayoutItem {
 public:
  virtual ~ILayoutItem() = default;
  virtual void SetAnchorPosition(glm::vec2 position) = 0;
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// The view of a layout that the pager needs.
class ICenterLayout {
 public:
  virtual ~ICenterLayout() = default;
  virtual float GetCellSizeX() const = 0;
  virtual float GetCellSizeY() const = 0;
  virtual GridConstraint GetConstraint() const = 0;
  virtual int GetConstraintCount() const = 0;
  virtual int GetMaxPage() const = 0;
  virtual int GetStep() const = 0;
  virtual int GetNearestPage(glm::vec2 contentPosition, float viewWidth, float viewHeight) const = 0;
  virtual glm::vec2 GetContentPositionWhenIndexAsCenter(int index, float viewWidth, float viewHeight) const = 0;
  virtual glm::vec2 GetContentPositionWhenPageAsCenter(int page, float viewWidth, float viewHeight) const = 0;
};

class ExLimitGridLayout final : public ICenterLayout {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  ExLimitGridLayout() = default;
  // From a grid layout's settings: columns fixed when it has a column count, else rows.
  explicit ExLimitGridLayout(const layout::GridLayout& grid);
  // A single column (vertical) or row with the given cell size and spacing.
  static ExLimitGridLayout List(bool vertical, const Padding& padding, float spacing, glm::vec2 cellSize);

  float PaddingLeft = 0, PaddingRight = 0, PaddingTop = 0, PaddingBottom = 0;
  bool FixedCellSize = true;
  float CellSizeX = 100, CellSizeY = 100;
  float SpacingX = 0, SpacingY = 0;
  GridConstraint Constraint = GridConstraint::FixedColumnCount;
  int ConstraintCount = 1;
  int Step = 1;
  int Count = 0;
  float Width = 0, Height = 0;
  int MaxPage = 0;
  float PageWidth = 0, PageHeight = 0;

  void SetStep(int step);
  void SetItemCount(int count);
  void RefreshSize();

  glm::vec2 GetPositionOfIndex(int index) const;
  void DoLayout(const std::vector<ILayoutItem*>& items, int fromIndex) const;
  glm::vec2 GetContentPositionWhenIndexAsFirst(int index, float viewWidth, float viewHeight) const;
  glm::vec2 GetContentPositionWhenIndexAsCenter(int index, float viewWidth, float viewHeight) const override;
  glm::vec2 GetContentPositionWhenPageAsCenter(int page, float viewWidth, float viewHeight) const override;
  int GetNearestPage(glm::vec2 contentPosition, float viewWidth, float viewHeight) const override;
  // First and last index whose cells meet a rectangle (x, y from the content's top-left, y
  // downwards; width, height); the caller clamps them to the data.
  std::pair<int, int> GetInViewIndexRange(float x, float y, float width, float height) const;
  int GetIndexOfRowCol(int row, int col) const;

  float GetCellSizeX() const override { return CellSizeX; }
  float GetCellSizeY() const override { return CellSizeY; }
  GridConstraint GetConstraint() const override { return Constraint; }
  int GetConstraintCount() const override { return ConstraintCount; }
  int GetMaxPage() const override { return MaxPage; }
  int GetStep() const override { return Step; }

 private:
  float PitchX() const { return CellSizeX + SpacingX; }
  float PitchY() const { return CellSizeY + SpacingY; }
  int IndexAt(float x, float y) const;
};

}  // namespace tessgrid
