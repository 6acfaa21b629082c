// Pagers for scroll views.
//
// CenterOnChild slides the content so that a page of cells sits in the middle of the viewport,
// after a drag (a quarter of a cell is enough to turn one page) or when asked; the jigsaw
// level list pages with it. PageViewController moves a grid by whole cells, one page per
// drag. ScrollViewAutomation snaps a horizontal scroll view to the nearest of a list of
// normalised positions after a drag.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class ScrollView;
}
class ICenterLayout;

// Needs Init before it can page: until then the layout is null and MoveToPage returns at once.
class CenterOnChild final : public scene::ComponentOf<CenterOnChild> {
 public:
  // How close, on the scrolling axis, counts as arrived; it absorbs the rounding of the
  // interpolation. PageViewController uses it too.
  static constexpr float AT_TARGET = 0.001f;

  CenterOnChild() = default;
  // Copies the settings only. The content, layout, callbacks and connections belong to the
  // original, so a copy needs its own Init.
  CenterOnChild(const CenterOnChild& o) : ComponentOf(o), duration(o.duration), threshold(o.threshold) {}
  ~CenterOnChild() override;

  // Length of a slide on the game clock; zero or less finishes it in the next LateUpdate.
  float duration = 0.25f;
  // Share of one cell's size, not of a page's, that a drag must exceed to turn the page.
  float threshold = 0.25f;

  void Init(float viewWidth, float viewHeight, const ICenterLayout* layout, scene::Node* content,
            std::function<void(int)> onCenterStart, std::function<void(int)> onCenterEnd);
  void MoveToPage(int page, bool force, bool immediately);
  void MoveToNextPage() { MoveToPage(curCenterPage + 1, false, false); }
  void MoveToUpPage() { MoveToPage(curCenterPage - 1, false, false); }
  void ReCenter();
  // Leaves the content where it is and skips the end callback; the current page remains the one
  // the slide was heading for.
  void StopAdjusting() { targetPosition.reset(); }
  int GetCurCenter() const { return curCenterPage; }
  bool Adjusting() const { return targetPosition.has_value(); }

  void OnBeginDrag();
  void OnEndDrag();

  void Configure(const scene::Markup& m) override;
  void LateUpdate(float dt) override;
  void OnDestroyed() override;

 private:
  glm::vec2 ContentPosition() const;
  void SetContentPosition(glm::vec2 p);
  bool AtTarget(glm::vec2 target) const;
  int GetTargetPage(glm::vec2 delta) const;

  scene::Ref<scene::Node> content;
  float viewWidth = 0, viewHeight = 0;
  // Not owned.
  const ICenterLayout* layout = nullptr;
  glm::vec2 startDrag{0, 0};
  glm::vec2 startPosition{0, 0};
  // Holds a value exactly while a slide is running; LateUpdate does nothing when it is empty.
  std::optional<glm::vec2> targetPosition;
  double startTime = 0;
  std::function<void(int)> onReCenterStart, onReCenterEnd;
  int curCenterPage = 0;
  scene::Ref<widgets::ScrollView> scrollRect;
  sigc::connection beginDrag_, endDrag_;
};

// Keeps its own page number and fixed origin instead of asking a layout, and turns a page on a
// drag of whatever length.
class PageViewController final : public scene::ComponentOf<PageViewController> {
 public:
  PageViewController() = default;
  // Leaves out the listener, the page and the connections; OnCreated finds the nodes and connects
  // the drags.
  PageViewController(const PageViewController& o)
      : ComponentOf(o),
        _duration(o._duration),
        _gridPath(o._gridPath),
        _horizontal(o._horizontal),
        _pageCount(o._pageCount) {}
  ~PageViewController() override;

  // Called when a slide arrives, also when the page was held at the first or last one. It gets no
  // page number; CurrentPage() has it.
  std::function<void()> PageScrollListener;
  int TotalPage() const { return _pageCount; }
  int CurrentPage() const { return _curPage; }

  void ScrollPageUp() { ScrollPage(-1); }
  void ScrollPageDown() { ScrollPage(1); }
  void ScrollPage(int pageAdd);
  // Only computes the clamped page; ScrollPage is what moves there.
  int PageScroll(int pageAdd) const;
  // Gives 1 for forwards and -1 for backwards, from the two ends of the last drag.
  int GetScrollPageCount() const;
  glm::vec2 GetGroupPosition() const;
  glm::vec2 GetGroupPageSize() const;

  void OnBeginDrag();
  void OnEndDrag();

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void LateUpdate(float dt) override;
  void OnDestroyed() override;

 private:
  float _duration = 0.3f;
  std::string _gridPath = "Content";
  scene::Ref<scene::Node> _gridLayoutGroupRect;
  bool _horizontal = true;
  int _pageCount = 1;
  glm::vec2 _initStartPos{0, 0};
  scene::Ref<widgets::ScrollView> _scrollView;
  glm::vec2 _scrollStartPos{0, 0}, _scrollEndPos{0, 0};
  int _curPage = 0;
  // True while a slide runs; further ScrollPage requests are dropped until it arrives or a drag
  // cancels it.
  bool _isOnProcess = false;
  glm::vec2 _startPos{0, 0}, _desPos{0, 0};
  double _startTime = 0;
  sigc::connection beginDrag_, endDrag_;
};

class ScrollViewAutomation final : public scene::ComponentOf<ScrollViewAutomation> {
 public:
  static constexpr float Speed = 2.0f;  // normalised units per second

  ScrollViewAutomation() = default;
  // Copies none of its own state: positions and callback come from the copy's own Init.
  ScrollViewAutomation(const ScrollViewAutomation& o) : ComponentOf(o) {}
  ~ScrollViewAutomation() override;

  void Init(std::vector<float> positions, std::function<void(int)> onScrollEnd);
  bool Moving() const { return _shouldMove; }

  void OnBeginDrag();
  void OnEndDrag();
  void Update(float dt) override;
  void OnDestroyed() override;

 private:
  float Value() const;
  void SetValue(float v);
  int IndexOf(float v) const;
  // This and LowerPosition also set _targetPage, which Finish reports later.
  float HigherPosition(float v);
  float LowerPosition(float v);
  void Finish();

  scene::Ref<widgets::ScrollView> _scrollView;
  std::vector<float> _positions;
  float _targetScrollValue = 0;
  int _targetPage = 0;
  bool _shouldMove = false;
  std::function<void(int)> _onScrollEnd;
  float _startPosition = -1;
  sigc::connection beginDrag_, endDrag_;
};

}  // namespace tessgrid
