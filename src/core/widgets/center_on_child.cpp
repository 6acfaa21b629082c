/*
 * Turns the end of a scroll view drag into a slide towards a page or a listed scroll position, and
 * runs that slide frame by frame. In the three pagers the begin-drag handler notes where the drag
 * started and cancels a running slide; the end-drag handler works out a goal from how the content
 * moved and stops the scroll view's own movement. LateUpdate or Update then carries the content to
 * the goal and reports the arrival. Two pagers interpolate over a duration on the game clock, the
 * third moves at a constant speed. The drag handlers capture `this`, so their connections are cut
 * in OnDestroyed and again in the destructors.
 */
#include "core/widgets/center_on_child.h"

#include <algorithm>
#include <cmath>

#include "core/widgets/ex_limit_grid_layout.h"
#include "engine/context.h"
#include "engine/layout/box_layout.h"
#include "engine/scene/markup.h"
#include "engine/widgets/scroll_view.h"

namespace tessgrid {
namespace {

double GameNow() {
  return Context::Get().clock.gameTime;
}

// The clamp makes a frame that comes later than the duration land on b instead of beyond it.
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

widgets::ScrollView* ScrollOf(scene::Node* node) {
  return node ? node->GetInParents<widgets::ScrollView>() : nullptr;
}

}  // namespace

// ---- CenterOnChild ----

CenterOnChild::~CenterOnChild() {
  beginDrag_.disconnect();
  endDrag_.disconnect();
}

void CenterOnChild::Configure(const scene::Markup& m) {
  duration = m.attributes.Float("duration", duration);
  threshold = m.attributes.Float("threshold", threshold);
}

// May be called again: the old connections are cut first, or one drag would be handled twice. The
// layout is kept as a bare pointer and must outlive its use here.
void CenterOnChild::Init(float width, float height, const ICenterLayout* centerLayout, scene::Node* contentNode,
                         std::function<void(int)> onCenterStart, std::function<void(int)> onCenterEnd) {
  viewWidth = width;
  viewHeight = height;
  layout = centerLayout;
  content = contentNode;
  onReCenterStart = std::move(onCenterStart);
  onReCenterEnd = std::move(onCenterEnd);
  beginDrag_.disconnect();
  endDrag_.disconnect();
  scrollRect = ScrollOf(contentNode);
  if (scrollRect) {
    beginDrag_ = scrollRect->onBeginDrag.connect([this] { OnBeginDrag(); });
    endDrag_ = scrollRect->onEndDrag.connect([this] { OnEndDrag(); });
  }
}

glm::vec2 CenterOnChild::ContentPosition() const {
  return content ? content->Position() : glm::vec2(0, 0);
}

void CenterOnChild::SetContentPosition(glm::vec2 p) {
  if (content) content->SetPosition(p);
}

// Compares the scrolling axis alone: y for fixed columns, x for fixed rows. Without a layout, or
// with a flexible one, there is nowhere to scroll, so the answer is true.
bool CenterOnChild::AtTarget(glm::vec2 target) const {
  if (!layout) return true;
  glm::vec2 p = ContentPosition();
  switch (layout->GetConstraint()) {
    case GridConstraint::FixedColumnCount: return std::abs(p.y - target.y) < AT_TARGET;
    case GridConstraint::FixedRowCount: return std::abs(p.x - target.x) < AT_TARGET;
    default: return true;
  }
}

// Without `force`, a page that is already in place starts no slide and no start callback; with it,
// both happen anyway.
void CenterOnChild::MoveToPage(int page, bool force, bool immediately) {
  if (!layout) return;
  if (scrollRect) scrollRect->StopMovement();
  int pages = layout->GetMaxPage();
  // With 5 pages, 7 becomes 4 and -1 becomes 0. No pages is a case of its own because std::clamp
  // must not get an upper bound of -1 below its lower bound of 0.
  page = pages <= 0 ? 0 : std::clamp(page, 0, pages - 1);
  glm::vec2 target = layout->GetContentPositionWhenPageAsCenter(page, viewWidth, viewHeight);
  startPosition = ContentPosition();
  if (force || !AtTarget(target)) {
    startTime = GameNow();
    targetPosition = target;
    if (onReCenterStart) onReCenterStart(page);
  } else {
    targetPosition.reset();
  }
  // A jump leaves no goal behind, so LateUpdate has nothing to finish and the end callback is not
  // called.
  if (immediately) {
    targetPosition.reset();
    SetContentPosition(target);
  }
  // Set after the start callback: inside it GetCurCenter still gives the page being left, while
  // the argument is the new one.
  curCenterPage = page;
}

// The nearest page may lie outside the range when the content is dragged past an end; MoveToPage
// clamps it.
void CenterOnChild::ReCenter() {
  if (layout) MoveToPage(layout->GetNearestPage(ContentPosition(), viewWidth, viewHeight), false, false);
}

void CenterOnChild::LateUpdate(float) {
  if (!targetPosition) return;
  // Progress is taken from the fixed start, not from the last frame: with a duration of 0.25, 0.1
  // after the start gives 0.4, so a slide from -100 to -300 stands at -180.
  float t = duration > 0 ? static_cast<float>((GameNow() - startTime) / duration) : 1.0f;
  SetContentPosition(Lerp(startPosition, *targetPosition, t));
  if (AtTarget(*targetPosition)) {
    // Cleared before the callback, so that a new slide started inside the callback is kept.
    targetPosition.reset();
    if (onReCenterEnd) onReCenterEnd(curCenterPage);
  }
}

void CenterOnChild::OnBeginDrag() {
  startDrag = ContentPosition();
  targetPosition.reset();
}

void CenterOnChild::OnEndDrag() {
  MoveToPage(GetTargetPage(ContentPosition() - startDrag), false, false);
}

// One drag turns one page at most. With cells 200 wide and a threshold of 0.25 the limit is 50:
// content dragged by -60 goes to the next page, by -40 it returns to the current one. The result
// may be out of range; MoveToPage clamps it.
int CenterOnChild::GetTargetPage(glm::vec2 d) const {
  if (!layout) return curCenterPage;
  if (layout->GetConstraint() == GridConstraint::FixedRowCount) {
    float limit = layout->GetCellSizeX() * threshold;
    if (d.x > limit) return curCenterPage - 1;
    if (d.x < -limit) return curCenterPage + 1;
    return curCenterPage;
  }
  // The signs are opposite to the horizontal case, because a vertical list advances as its
  // content's y grows.
  float limit = layout->GetCellSizeY() * threshold;
  if (d.y > limit) return curCenterPage + 1;
  if (d.y < -limit) return curCenterPage - 1;
  return curCenterPage;
}

void CenterOnChild::OnDestroyed() {
  beginDrag_.disconnect();
  endDrag_.disconnect();
}

// ---- PageViewController ----

PageViewController::~PageViewController() {
  beginDrag_.disconnect();
  endDrag_.disconnect();
}

void PageViewController::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  _duration = a.Float("duration", _duration);
  _gridPath = a.String("grid", _gridPath);
  _horizontal = a.Bool("horizontal", _horizontal);
  _pageCount = a.Int("pages", _pageCount);
}

void PageViewController::OnCreated() {
  _scrollView = GetNode()->Get<widgets::ScrollView>();
  _gridLayoutGroupRect = GetNode()->Find(_gridPath);
  if (!_gridLayoutGroupRect && _scrollView) _gridLayoutGroupRect = _scrollView->Content();
  // The place of page 0. Later goals are computed from it, so errors do not add up from page to
  // page.
  if (_gridLayoutGroupRect) _initStartPos = _gridLayoutGroupRect->Position();
  _curPage = 0;
  _isOnProcess = false;
  if (_scrollView) {
    beginDrag_ = _scrollView->onBeginDrag.connect([this] { OnBeginDrag(); });
    endDrag_ = _scrollView->onEndDrag.connect([this] { OnEndDrag(); });
  }
}

glm::vec2 PageViewController::GetGroupPosition() const {
  return _gridLayoutGroupRect ? _gridLayoutGroupRect->Position() : glm::vec2(0, 0);
}

glm::vec2 PageViewController::GetGroupPageSize() const {
  if (!_gridLayoutGroupRect) return {0, 0};
  if (auto* grid = _gridLayoutGroupRect->Get<layout::GridLayout>()) return grid->cell;
  return _gridLayoutGroupRect->Size();
}

// The upper bound comes first and the floor of 0 last, so a page count of 0 still gives page 0.
int PageViewController::PageScroll(int pageAdd) const {
  int page = std::min(_curPage + pageAdd, _pageCount - 1);
  return page < 0 ? 0 : page;
}

int PageViewController::GetScrollPageCount() const {
  glm::vec2 d = _scrollEndPos - _scrollStartPos;
  if (_horizontal) return d.x < 0 ? 1 : -1;
  return d.y > 0 ? 1 : -1;
}

void PageViewController::ScrollPage(int pageAdd) {
  // Done before the checks, so the scroll view's own movement stops even when the request is then
  // ignored.
  if (_scrollView) _scrollView->StopMovement();
  if (pageAdd == 0 || _isOnProcess || !_gridLayoutGroupRect) return;
  _curPage = PageScroll(pageAdd);
  _isOnProcess = true;
  _startTime = GameNow();
  _startPos = GetGroupPosition();
  glm::vec2 cell = GetGroupPageSize();
  // With cells 300 wide and a start at x = 0, page 2 lies at x = -600; a vertical pager adds to y
  // instead.
  _desPos =
      _horizontal ? _initStartPos - glm::vec2(cell.x * _curPage, 0) : _initStartPos + glm::vec2(0, cell.y * _curPage);
}

void PageViewController::LateUpdate(float) {
  if (!_isOnProcess || !_gridLayoutGroupRect) return;
  float t = _duration > 0 ? static_cast<float>((GameNow() - _startTime) / _duration) : 1.0f;
  glm::vec2 p = Lerp(_startPos, _desPos, t);
  _gridLayoutGroupRect->SetPosition(p);
  float gap = _horizontal ? std::abs(p.x - _desPos.x) : std::abs(p.y - _desPos.y);
  if (gap < CenterOnChild::AT_TARGET) {
    // Cleared before the listener runs, since ScrollPage ignores requests while a slide is in
    // process.
    _isOnProcess = false;
    if (PageScrollListener) PageScrollListener();
  }
}

void PageViewController::OnBeginDrag() {
  _scrollStartPos = GetGroupPosition();
  // Besides stopping the slide, this lets the ScrollPage call at the end of the drag through.
  _isOnProcess = false;
}

void PageViewController::OnEndDrag() {
  _scrollEndPos = GetGroupPosition();
  ScrollPage(GetScrollPageCount());
}

void PageViewController::OnDestroyed() {
  beginDrag_.disconnect();
  endDrag_.disconnect();
}

// ---- ScrollViewAutomation ----

ScrollViewAutomation::~ScrollViewAutomation() {
  beginDrag_.disconnect();
  endDrag_.disconnect();
}

// `positions` must be in ascending order, as IndexOf searches neighbouring pairs. An entry's index
// is the page number given to `onScrollEnd`.
void ScrollViewAutomation::Init(std::vector<float> positions, std::function<void(int)> onScrollEnd) {
  _scrollView = GetNode()->Get<widgets::ScrollView>();
  _positions = std::move(positions);
  _onScrollEnd = std::move(onScrollEnd);
  _shouldMove = false;
  _targetScrollValue = 0;
  _targetPage = 0;
  _startPosition = -1;
  beginDrag_.disconnect();
  endDrag_.disconnect();
  if (_scrollView) {
    beginDrag_ = _scrollView->onBeginDrag.connect([this] { OnBeginDrag(); });
    endDrag_ = _scrollView->onEndDrag.connect([this] { OnEndDrag(); });
  }
}

float ScrollViewAutomation::Value() const {
  return _scrollView ? _scrollView->NormalizedPosition().x : 0;
}

void ScrollViewAutomation::SetValue(float v) {
  if (!_scrollView) return;
  glm::vec2 p = _scrollView->NormalizedPosition();
  _scrollView->SetNormalizedPosition({v, p.y});
}

// Finds the last entry not above v, held to the ends of the list. In {0, 0.5, 1}, 0.7 gives 1, and
// 1 itself falls through the loop to give 2.
int ScrollViewAutomation::IndexOf(float v) const {
  int n = static_cast<int>(_positions.size());
  if (n == 0) return 0;
  if (v < _positions[0]) return 0;
  if (v > _positions[n - 1]) return n - 1;
  if (n <= 1) return 0;
  for (int i = 0; i + 1 < n; ++i)
    if (_positions[i] <= v && v < _positions[i + 1]) return i;
  return n - 1;
}

// In {0, 0.5, 1}, 0.6 goes up to 1 and page 2, while exactly 0.5 stays. Beyond the last entry it
// returns to that entry.
float ScrollViewAutomation::HigherPosition(float v) {
  if (_positions.empty()) return v;
  int i = IndexOf(v);
  _targetPage = i;
  if (_positions[i] < v && i + 1 < static_cast<int>(_positions.size())) {
    _targetPage = i + 1;
    return _positions[i + 1];
  }
  return _positions[i];
}

// IndexOf already gives the entry at or below v, so 0.7 in {0, 0.5, 1} goes down to 0.5 and page
// 1.
float ScrollViewAutomation::LowerPosition(float v) {
  if (_positions.empty()) return v;
  int i = IndexOf(v);
  _targetPage = i;
  if (_positions[i] > v && i >= 1) {
    _targetPage = i - 1;
    return _positions[i - 1];
  }
  return _positions[i];
}

void ScrollViewAutomation::OnBeginDrag() {
  _shouldMove = false;
  _startPosition = Value();
}

// The direction of the drag picks the neighbour, however short the drag was.
void ScrollViewAutomation::OnEndDrag() {
  float v = Value();
  if (v > _startPosition)
    _targetScrollValue = HigherPosition(v);
  else if (v < _startPosition)
    _targetScrollValue = LowerPosition(v);
  else
    _targetScrollValue = v;
  _shouldMove = true;
  if (_scrollView) _scrollView->StopMovement();
}

void ScrollViewAutomation::Finish() {
  SetValue(_targetScrollValue);
  // Cleared before the callback, so Moving() is already false inside it.
  _shouldMove = false;
  if (_onScrollEnd) _onScrollEnd(_targetPage);
}

void ScrollViewAutomation::Update(float dt) {
  if (!_shouldMove) return;
  float v = Value();
  if (v < _targetScrollValue) {
    v += Speed * dt;
    SetValue(std::min(v, _targetScrollValue));
    // Tests the unclamped v, so the arrival does not depend on what the scroll view reports back
    // after SetValue.
    if (v >= _targetScrollValue) Finish();
  } else if (v > _targetScrollValue) {
    v -= Speed * dt;
    SetValue(std::max(v, _targetScrollValue));
    if (v <= _targetScrollValue) Finish();
  }
}

void ScrollViewAutomation::OnDestroyed() {
  beginDrag_.disconnect();
  endDrag_.disconnect();
}

}  // namespace tessgrid
