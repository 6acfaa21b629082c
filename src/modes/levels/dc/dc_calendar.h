// The month carousel of the Daily Challenge page. Every month from March 2020 to this one is an
// item of a snapping scroll view, but only three month grids exist: as the carousel moves, a
// grid that leaves on one side is filled with the month that comes in on the other. Each grid
// is 7 x 6 days starting on Sunday, with a coin on every finished day.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sigc++/connection.h>

#include "core/time/date_extension.h"
#include "engine/input/input.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "modes/levels/dc/dc_manager.h"

namespace tessgrid {

class UIButton;
class CalendarWidget;
class DailyChallengeCalendar;
class DailyChallengeLogic;
class SyncFlowLightImage;
namespace layout {
class GridLayout;
}

namespace widgets {
class Image;
class Text;
}  // namespace widgets

// The colours of a day by its state, set on the page's layout.
class DateItemColorSelector final : public scene::ComponentOf<DateItemColorSelector> {
 public:
  scene::Color NormalColor = scene::Color::Hex(0xf7f0e1);
  scene::Color UnableColor = scene::Color::Hex(0x93a7c7, 0.45f);
  scene::Color SelectColor = scene::Color::Hex(0x4a2b00);
  scene::Color SelectImageColor = scene::Color::White();
  void Configure(const scene::Markup& m) override;
};

// One day of a month grid.
class CalendarCell {
 public:
  enum class State { Empty = 0, Normal = 1, Select = 2, Unreachable = 3 };
  void Bind(scene::Node* node, CalendarWidget* host);
  // A day up to today can be chosen; later ones are grey. A finished day shows its coin.
  void UpdateUI(const LocalDateTime& day, float offset, float progress, bool coin);
  void Clear();
  void CheckStatus(const std::optional<LocalDateTime>& selected);
  State GetState() const { return _state; }
  const LocalDateTime& Day() const { return _dateTime; }
  scene::Node* Node() const { return _node.Get(); }
  UIButton* Button() const { return _button; }

 private:
  scene::Ref<scene::Node> _node;
  widgets::Image *_background = nullptr, *_foreground = nullptr, *_process = nullptr;
  SyncFlowLightImage* _effect = nullptr;
  State _state = State::Empty;
  widgets::Text* _text = nullptr;
  UIButton* _button = nullptr;
  CalendarWidget* _host = nullptr;
  LocalDateTime _dateTime;
};

// One month's grid of 42 days under its row of weekday names.
class CalendarWidget {
 public:
  static constexpr int DateCountInHor = 7, DateCountInVer = 6, MainDataCount = 42;
  static constexpr float LightRowStep = 0.35f;

  void Build(scene::Node* root, const scene::Node& cellTemplate, DailyChallengeCalendar* calendar,
             std::function<void(CalendarWidget&, CalendarCell&)> onPressed);
  // Fills the grid for `date`'s month; with `selectDate`, chooses a day when none of this month is.
  void UpdateUI(const LocalDateTime& date, bool selectDate);
  void Select(const LocalDateTime& day);
  CalendarCell* CellOf(const LocalDateTime& day);
  const DateItemColorSelector* Colors() const { return _dateItemColorSelector; }
  scene::Node* Root() const { return _root.Get(); }
  const LocalDateTime& Month() const { return _month; }
  std::optional<LocalDateTime> SelectedDateTime;

  // ---- Not called by the page: the grid keeps the sizes its layout gives.
  // Selects the latest unfinished day that can be played, when it is not the selected one.
  bool TryBeforeSelectDay();
  // Sizes the day cells and the weekday names to fill the grid.
  void RefreshLayout();
  bool IsSelectedDay(const LocalDateTime& day) const;

 private:
  std::optional<LocalDateTime> LatestOpenDay() const;

  scene::Ref<scene::Node> _root, _mainTrans, _weekTrans;
  layout::GridLayout* _mainLayout = nullptr;
  const DateItemColorSelector* _dateItemColorSelector = nullptr;
  DailyChallengeCalendar* _dcCalendar = nullptr;
  std::array<CalendarCell, MainDataCount> _cells;
  LocalDateTime _month;
};

class DcCalendarScrollView;

// What the month cells share: the selected month and where presses go.
struct DcCalendarScrollViewContext {
  int _selectedIndex = -1;
  std::function<void(int)> OnPressedCell;
  // Raised only when the index really changes.
  std::function<void(int)> OnSelectedIndexChanged;
};

// One of the three month grids that the carousel recycles.
class DcCalendarScrollViewCell {
 public:
  void Setup(scene::Node* root, const scene::Node& dayTemplate, DcCalendarScrollView* host,
             DailyChallengeCalendar* calendar);
  void UpdateContent(const DcCalendarDto& month);
  // 0 is a month's width to the left, 0.5 the middle, 1 a width to the right.
  void UpdatePosition(float position);
  // A month grid switched back on may have set its clip running: it goes back to its place.
  void KeepPlace();
  void SetVisible(bool visible);
  int Index = -1;
  CalendarWidget& Widget() { return _calendarWidget; }
  // The month grid that last became the page's current one; shared by the three cells.
  static inline int _lastSelect = -1;

 private:
  void OnDayPressed(CalendarWidget& grid, CalendarCell& cell);

  CalendarWidget _calendarWidget;
  DcCalendarScrollView* _host = nullptr;
  DailyChallengeCalendar* _calendar = nullptr;
  scene::Ref<scene::Node> _canvas;
  float _currentPosition = -1;
};

// The carousel: a snapping, horizontally dragged list of months. It is the pointer handler of
// its viewport, so a drag that starts on a day goes to it.
class DcCalendarScrollView final : public scene::ComponentOf<DcCalendarScrollView>, public input::PointerHandler {
 public:
  static constexpr int CellCount = 3;
  static constexpr float CellInterval = 0.5f;
  static constexpr float ScrollTime = 0.4f;
  // A drag of this share of a month turns the page.
  static constexpr float SnapThreshold = 0.15f;

  DcCalendarScrollView() = default;
  DcCalendarScrollView(const DcCalendarScrollView& o) : ComponentOf(o) {}

  void Setup(const scene::Node& monthTemplate, const scene::Node& dayTemplate, DailyChallengeCalendar* calendar);
  void UpdateContents(std::vector<DcCalendarDto> items);
  // Scrolls to the month in `ScrollTime`; it becomes the selected one. Outside the list, nothing.
  void SelectCell(int index);
  // The same at once.
  void JumpTo(int index);
  DcCalendarScrollViewContext& Context() { return _context; }
  const std::vector<DcCalendarDto>& Items() const { return _items; }
  int SelectedIndex() const { return _context._selectedIndex; }
  float Position() const { return _position; }
  bool Scrolling() const { return _tweenFrom.has_value() || _dragging; }
  DcCalendarScrollViewCell* CellOfIndex(int index);
  // Fills every month in view again (after a day was won, say).
  void RefreshContents();

  unsigned PointerKinds() const override {
    return input::POINTER_INIT_DRAG | input::POINTER_BEGIN_DRAG | input::POINTER_DRAG | input::POINTER_END_DRAG;
  }
  void OnInitDrag(input::PointerEvent& e) override;
  void OnBeginDrag(input::PointerEvent& e) override;
  void OnDrag(input::PointerEvent& e) override;
  void OnEndDrag(input::PointerEvent& e) override;
  void Update(float dt) override;

 private:
  void UpdateSelection(int index);
  void SetPosition(float position, bool force = false);
  float Width() const;

  std::vector<std::unique_ptr<DcCalendarScrollViewCell>> _cells;
  std::vector<DcCalendarDto> _items;
  DcCalendarScrollViewContext _context;
  float _position = 0;
  std::optional<float> _tweenFrom;
  float _tweenTo = 0, _tweenTime = 0;
  bool _dragging = false;
  float _dragStartPosition = 0, _dragStartX = 0;
};

// The carousel with its previous, next and play buttons.
class DailyChallengeCalendar {
 public:
  static constexpr double ClickCooldown = 0.4;

  void Bind(scene::Node* root, DailyChallengeLogic* host);
  // Binds the buttons, lists the months and jumps to the argument's month, or to the month the
  // calendar was first asked for.
  void Init(DailyChallengeLogic* host, const std::optional<LocalDateTime>& target);
  // Drops the button bindings while the page is away.
  void Deactivate();
  void HandleSelectedIndexChanged(int index);
  // One month back or on; false when there is none, or the last step was under 0.4 s ago.
  bool Step(int direction);
  // The first day of the selected month, or now when none is selected.
  LocalDateTime GetCurrentDateTime() const;
  DcCalendarScrollView* GetDcCalendarScrollView() const { return _scrollView; }
  const std::vector<DcCalendarDto>& Months() const { return _dtos; }

  bool NeedResumeSelectDate = false;
  CalendarWidget* CurrentCalendar = nullptr;

 private:
  void BuildMonths();

  UIButton *_pre = nullptr, *_playBtn = nullptr, *_next = nullptr;
  DcCalendarScrollView* _scrollView = nullptr;
  DailyChallengeLogic* _host = nullptr;
  std::vector<DcCalendarDto> _dtos;
  double clickTime = -1;
  std::vector<sigc::connection> _bindings;
};

}  // namespace tessgrid
