/*
 * Shows the months as a sliding row drawn with three recycled grids and lets the player choose a
 * day. Init lists the months and jumps to one; from then on buttons, drags and presses on a side
 * month change the selected index. A position change hands months to grids, while a selection
 * change refills the grids in view, lets the selected one choose a day, and then tells the page.
 * Finished days and progress come from DcManager, and the chosen day lives in the grid that
 * CurrentCalendar points to.
 */
#include "modes/levels/dc/dc_calendar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/core.h>

#include "board/rules/board_context.h"
#include "core/widgets/rtl_adapter.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_component.h"
#include "engine/anim/node_tweens.h"
#include "engine/context.h"
#include "engine/layout/box_layout.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/dc/daily_challenge_logic.h"
#include "modes/levels/dc/flow_light_image.h"

namespace tessgrid {

namespace {
constexpr float SELECT_PUNCH = 1.3f, SELECT_PUNCH_TIME = 0.2f;

// Turns a date into a running day count, so that two moments of one day compare equal whatever
// their hours.
long DayNumber(const LocalDateTime& d) {
  return static_cast<long>(DateExtension::DaysFromCivil(d.year, d.month, d.day));
}
bool SameMonth(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month;
}
LocalDateTime FirstOfMonth(const LocalDateTime& d) {
  return DateExtension::MakeLocal(d.year, d.month, 1);
}
LocalDateTime DateOnly(const LocalDateTime& d) {
  return DateExtension::MakeLocal(d.year, d.month, d.day);
}
// Starts fast and settles gently: at t = 0.5 the result is 1 - 0.125 = 0.875.
float EaseOutCubic(float t) {
  float u = 1 - t;
  return 1 - u * u * u;
}
}  // namespace

// ---- colours

void DateItemColorSelector::Configure(const scene::Markup& m) {
  // Each colour is its own fallback, so an attribute left out of the layout keeps the default.
  NormalColor = m.attributes.ColorValue("normal", NormalColor);
  UnableColor = m.attributes.ColorValue("unable", UnableColor);
  SelectColor = m.attributes.ColorValue("select", SelectColor);
  SelectImageColor = m.attributes.ColorValue("select-image", SelectImageColor);
}

// ---- one day

void CalendarCell::Bind(scene::Node* node, CalendarWidget* host) {
  // A child that is not found stays null, and the later methods test each pointer before use, so a
  // layout may leave parts out.
  _node = scene::Ref<scene::Node>(node);
  _host = host;
  auto image = [node](const char* name) {
    scene::Node* n = node->FindDeep(name);
    return n ? n->Get<widgets::Image>() : nullptr;
  };
  _background = image("Background");
  _process = image("Process");
  _foreground = image("Coin");
  scene::Node* text = node->FindDeep("Text");
  _text = text ? text->Get<widgets::Text>() : nullptr;
  _button = node->Get<UIButton>();
  // The light effect sits on the coin's own node, so without a coin there is none.
  _effect = _foreground ? _foreground->GetNode()->Get<SyncFlowLightImage>() : nullptr;
}

// Sets only Normal or Unreachable. CheckStatus has to follow, since it marks the selected day and
// applies colours, visibility and hit testing.
void CalendarCell::UpdateUI(const LocalDateTime& day, float offset, float progress, bool coin) {
  _dateTime = day;
  // Compares day counts, not times, so today is open from midnight on.
  _state = DayNumber(day) <= DayNumber(DateExtension::Now()) ? State::Normal : State::Unreachable;
  if (_process) _process->SetFillAmount(progress);
  if (_foreground) {
    _foreground->GetNode()->SetActive(coin);
    _foreground->SetColor(coin ? scene::Color::White() : scene::Color::White().WithAlpha(0));
  }
  // The coin takes the place of the number, so a finished day has no text.
  if (_text) _text->SetText(coin ? "" : std::to_string(day.day));
  if (_effect) coin ? _effect->Play(offset) : _effect->Stop();
}

void CalendarCell::Clear() {
  // The old date stays in _dateTime, so readers must test for Empty before they trust Day().
  // CheckStatus then hides the cell's progress and stops it taking presses.
  _state = State::Empty;
  if (_text) _text->SetText("");
  if (_foreground) _foreground->GetNode()->SetActive(false);
  if (_effect) _effect->Stop();
  if (_process) _process->SetFillAmount(0);
}

void CalendarCell::CheckStatus(const std::optional<LocalDateTime>& selected) {
  // Only Normal and Select change into each other. An Empty or Unreachable cell keeps its state
  // even if its date equals the selected one.
  if (_state == State::Normal || _state == State::Select)
    _state = selected && DayNumber(_dateTime) == DayNumber(*selected) ? State::Select : State::Normal;
  // Stands in when the month's root carries no colour selector, so the default colours apply.
  static const DateItemColorSelector fallback;
  const DateItemColorSelector& colors = _host && _host->Colors() ? *_host->Colors() : fallback;
  bool select = _state == State::Select;
  bool shown = _state == State::Normal || select;
  if (_background) {
    _background->GetNode()->SetActive(select);
    _background->SetColor(colors.SelectImageColor);
  }
  if (_process) _process->GetNode()->SetActive(shown);
  if (_text)
    _text->SetColor(select                         ? colors.SelectColor
                    : _state == State::Unreachable ? colors.UnableColor
                                                   : colors.NormalColor);
  // The selected day stays hittable as well; OnDayPressed is what ignores a second press on it.
  if (_node) _node->SetHittable(shown);
}

// ---- one month

void CalendarWidget::Build(scene::Node* root, const scene::Node& cellTemplate, DailyChallengeCalendar* calendar,
                           std::function<void(CalendarWidget&, CalendarCell&)> onPressed) {
  // Makes the 42 cells once; later months only refill them. Without a "Days" node no cell gets a
  // node, and filling the grid then changes states but draws nothing.
  _root = scene::Ref<scene::Node>(root);
  _dcCalendar = calendar;
  _mainTrans = scene::Ref<scene::Node>(root->FindDeep("Days"));
  _weekTrans = scene::Ref<scene::Node>(root->FindDeep("Weeks"));
  _mainLayout = _mainTrans ? _mainTrans->Get<layout::GridLayout>() : nullptr;
  _dateItemColorSelector = root->Get<DateItemColorSelector>();
  if (!_mainTrans) return;
  for (int i = 0; i < MainDataCount; ++i) {
    scene::Node* cell = cellTemplate.Instantiate(_mainTrans.Get());
    cell->SetName(fmt::format("Day{}", i));
    cell->SetActive(true);
    _cells[i].Bind(cell, this);
    // The handler keeps this grid's address and the cell's index, so the grid must not move in
    // memory after Build.
    if (UIButton* button = _cells[i].Button())
      button->OnClickAsObservable().connect([this, i, onPressed] {
        if (onPressed) onPressed(*this, _cells[i]);
      });
  }
  // Right to left, a week runs from the right: each row of days, and the weekday names, turn round.
  if (!RTLManager::IsRtl()) return;
  // Only the order on screen changes; _cells stays in date order, so the filling code needs no
  // case for it. In the first row, target 0 takes cell 6, target 1 takes cell 5, and so on. Going
  // upwards leaves the cells already placed where they are.
  for (int target = 0; target < MainDataCount; ++target) {
    int row = target / DateCountInHor, col = target % DateCountInHor;
    if (scene::Node* cell = _cells[row * DateCountInHor + (DateCountInHor - 1 - col)].Node())
      cell->SetSiblingIndex(target);
  }
  if (scene::Node* weeks = _weekTrans.Get()) {
    // The children are listed first because each move changes the indices that Child(i) reads.
    std::vector<scene::Node*> names;
    for (std::size_t i = 0; i < weeks->ChildCount(); ++i) names.push_back(weeks->Child(i));
    for (std::size_t i = 0; i < names.size(); ++i) names[names.size() - 1 - i]->SetSiblingIndex(static_cast<int>(i));
  }
}

// Empty cells are skipped because they may still hold a date of a month shown earlier.
CalendarCell* CalendarWidget::CellOf(const LocalDateTime& day) {
  for (CalendarCell& c : _cells)
    if (c.GetState() != CalendarCell::State::Empty && DayNumber(c.Day()) == DayNumber(day)) return &c;
  return nullptr;
}

std::optional<LocalDateTime> CalendarWidget::LatestOpenDay() const {
  DcManager* dc = DcManager::Instance();
  // Walks back from the last cell, so the first match is the latest date.
  for (auto it = _cells.rbegin(); it != _cells.rend(); ++it)
    if (it->GetState() == CalendarCell::State::Normal && !(dc && dc->CheckCompletedDc(it->Day()))) return it->Day();
  return std::nullopt;
}

// Fills in three runs: blanks before the 1st, the days, blanks after the last. A 31-day month
// whose dayOfWeek is 3 clears cells 0 to 2, fills 3 to 33 and clears 34 to 41. At most 6 + 31 = 37
// cells are needed, so 42 are enough.
void CalendarWidget::UpdateUI(const LocalDateTime& date, bool selectDate) {
  _month = FirstOfMonth(date);
  DcManager* dc = DcManager::Instance();
  int w = _month.dayOfWeek;
  for (int i = 0; i < w; ++i) _cells[i].Clear();
  int days = TimeUtils::GetDaysOfMonth(_month.year, _month.month);
  for (int d = 0; d < days; ++d) {
    int i = w + d;
    LocalDateTime day = DateExtension::MakeLocal(_month.year, _month.month, d + 1);
    // Asking about a day may make the manager swap the year it holds in memory, with file reads
    // and writes, when this month lies in another year.
    bool finished = dc && dc->CheckCompletedDc(day);
    float progress = dc ? dc->GetProcess(day) : 0;
    // The offset gives each coin's light its own start by row and column: cell 16 is row 2, column
    // 2, which gives 2 * 0.35 + 2 = 2.7.
    _cells[i].UpdateUI(day,
                       static_cast<float>(i / DateCountInHor) * LightRowStep + static_cast<float>(i % DateCountInHor),
                       progress, finished);
  }
  // A grid is reused for other months, so its selected date may belong to an older one; that
  // counts as no selection here. A day already chosen in this month is kept.
  if (selectDate && !(SelectedDateTime && SameMonth(*SelectedDateTime, _month))) {
    // The latest day that can still be won, else today (this month) or the month's last day.
    LocalDateTime now = DateExtension::Now();
    bool thisMonth = SameMonth(_month, now);
    std::optional<LocalDateTime> pick;
    // Relies on the cells just filled and not yet passed through CheckStatus: each day up to today
    // is Normal at this point, and future days are skipped as Unreachable.
    for (int d = days; d >= 1 && !pick; --d) {
      CalendarCell& c = _cells[w + d - 1];
      if (c.GetState() == CalendarCell::State::Normal && !(dc && dc->CheckCompletedDc(c.Day()))) pick = c.Day();
    }
    if (!pick) pick = thisMonth ? DateOnly(now) : DateExtension::MakeLocal(_month.year, _month.month, days);
    LocalDateTime started = DcManager::CurrentDcDate();
    // Init raises the flag, and it works once: the first choice made in the month of CurrentDcDate
    // goes to that date instead. For the present month this also needs the board to be in Dc mode.
    // If a condition fails, the flag stays up for a later choice.
    bool resume = _dcCalendar && _dcCalendar->NeedResumeSelectDate && SameMonth(*pick, started) &&
                  (!thisMonth || BoardContext::Get().currentMode == EGameMode::Dc);
    if (resume) {
      pick = DateOnly(started);
      _dcCalendar->NeedResumeSelectDate = false;
    }
    SelectedDateTime = pick;
  }
  for (int i = w + days; i < MainDataCount; ++i) _cells[i].Clear();
  // Comes last because it needs the final state of each cell as well as the selected date.
  for (CalendarCell& c : _cells) c.CheckStatus(SelectedDateTime);
}

// Moves the selection and then makes the new background jump to 1.3 times its size and back, 0.2 s
// each way. CheckStatus goes first because it is what shows that background.
void CalendarWidget::Select(const LocalDateTime& day) {
  SelectedDateTime = DateOnly(day);
  for (CalendarCell& c : _cells) c.CheckStatus(SelectedDateTime);
  CalendarCell* cell = CellOf(day);
  scene::Node* bg = cell && cell->Node() ? cell->Node()->FindDeep("Background") : nullptr;
  if (!bg) return;
  // A press may come while an earlier jump is still running, so the scale starts from 1 again.
  bg->SetScale(1.0f);
  auto up = anim::ScaleTo(*bg, {SELECT_PUNCH, SELECT_PUNCH}, SELECT_PUNCH_TIME);
  // Holds a Ref, not the bare pointer, because the node may be gone when the first half ends.
  up->onComplete.connect([ref = scene::Ref<scene::Node>(bg)] {
    if (ref) anim::ScaleTo(*ref, {1, 1}, SELECT_PUNCH_TIME);
  });
}

bool CalendarWidget::TryBeforeSelectDay() {
  // With no open day the selection is left alone and the answer is false.
  std::optional<LocalDateTime> open = LatestOpenDay();
  if (!open || (SelectedDateTime && DayNumber(*SelectedDateTime) == DayNumber(*open))) return false;
  Select(*open);
  return true;
}

void CalendarWidget::RefreshLayout() {
  if (_mainLayout && _mainTrans) {
    glm::vec2 size = _mainTrans->Size();
    const layout::Padding& pad = _mainLayout->padding;
    // What is left after the gaps and padding is shared out equally. A width of 740 with gaps of 5
    // and padding of 5 on each side gives (740 - 30 - 10) / 7 = 100.
    _mainLayout->cell = {(size.x - (DateCountInHor - 1) * _mainLayout->gap.x - pad.left - pad.right) / DateCountInHor,
                         (size.y - (DateCountInVer - 1) * _mainLayout->gap.y - pad.top - pad.bottom) / DateCountInVer};
    _mainTrans->MarkLayoutDirty();
  }
  if (auto* row = _weekTrans ? _weekTrans->Get<layout::LayoutGroup>() : nullptr) {
    glm::vec2 size = _weekTrans->Size();
    const layout::Padding& pad = row->padding;
    glm::vec2 cell{(size.x - (DateCountInHor - 1) * row->spacing - pad.left - pad.right) / DateCountInHor,
                   size.y - pad.top - pad.bottom};
    for (std::size_t i = 0; i < _weekTrans->ChildCount(); ++i) _weekTrans->Child(i)->SetSizeDelta(cell);
    _weekTrans->MarkLayoutDirty();
  }
}

bool CalendarWidget::IsSelectedDay(const LocalDateTime& day) const {
  return SelectedDateTime && DayNumber(*SelectedDateTime) == DayNumber(day);
}

// ---- one recycled month

void DcCalendarScrollViewCell::Setup(scene::Node* root, const scene::Node& dayTemplate, DcCalendarScrollView* host,
                                     DailyChallengeCalendar* calendar) {
  _canvas = scene::Ref<scene::Node>(root);
  _host = host;
  _calendar = calendar;
  // The press handler captures this object, so it must keep its address; the carousel holds its
  // cells by unique_ptr for that.
  _calendarWidget.Build(root, dayTemplate, calendar,
                        [this](CalendarWidget& grid, CalendarCell& cell) { OnDayPressed(grid, cell); });
}

void DcCalendarScrollViewCell::OnDayPressed(CalendarWidget& grid, CalendarCell& cell) {
  // A day of a month that is still sliding in turns the carousel to that month first.
  if (_host && Index != _host->SelectedIndex()) {
    if (_host->Context().OnPressedCell) _host->Context().OnPressedCell(Index);
    return;
  }
  // Blank, future and already selected days do nothing.
  if (cell.GetState() != CalendarCell::State::Normal) return;
  grid.Select(cell.Day());
}

// Fills the grid first without choosing a day, since side months need none. The grid of the
// selected month then becomes the page's current one, and chooses a day only if _lastSelect shows
// that the selection has moved. Going from month 10 to 11, the grid of 11 sees 10, records 11 and
// chooses; a later refresh of it leaves the choice alone.
void DcCalendarScrollViewCell::UpdateContent(const DcCalendarDto& month) {
  _calendarWidget.UpdateUI(month.DateTime, false);
  if (!_host || !_calendar) return;
  int selected = _host->SelectedIndex();
  if (Index == selected && selected != _lastSelect) {
    _calendar->CurrentCalendar = &_calendarWidget;
    _lastSelect = selected;
    _calendarWidget.UpdateUI(month.DateTime, true);
  } else if (Index == selected) {
    _calendar->CurrentCalendar = &_calendarWidget;
  }
}

void DcCalendarScrollViewCell::UpdatePosition(float position) {
  // Stored unclamped and before the null test, so KeepPlace can put the grid back later.
  _currentPosition = position;
  scene::Node* root = _canvas.Get();
  if (!root) return;
  // The month's place, size and light along the carousel come from its "scroll" clip, read at
  // the cell's position and never played.
  if (auto* clip = root->Get<anim::ClipComponent>(); clip && clip->GetAnimator().HasState("scroll")) {
    anim::Animator& animator = clip->GetAnimator();
    // Paused so that the clip does not run on by itself; KeepPlace takes an animator that is not
    // paused as a sign that something restarted it.
    animator.SetPaused(true);
    animator.Play("scroll");
    animator.Advance(std::clamp(position, 0.0f, 1.0f));
  }
}

void DcCalendarScrollViewCell::KeepPlace() {
  scene::Node* root = _canvas.Get();
  auto* clip = root ? root->Get<anim::ClipComponent>() : nullptr;
  // A negative place means the grid was never placed or lies hidden off to the left, so it is left
  // as it is.
  if (clip && !clip->GetAnimator().Paused() && _currentPosition >= 0) UpdatePosition(_currentPosition);
}

void DcCalendarScrollViewCell::SetVisible(bool visible) {
  if (_canvas) _canvas->SetShown(visible);
}

// ---- the carousel

void DcCalendarScrollView::Setup(const scene::Node& monthTemplate, const scene::Node& dayTemplate,
                                 DailyChallengeCalendar* calendar) {
  // The value is static and outlives a carousel. Left over from an earlier one, it could equal the
  // first selected index, and then no day would be chosen.
  DcCalendarScrollViewCell::_lastSelect = -1;
  _cells.clear();
  for (int i = 0; i < CellCount; ++i) {
    scene::Node* root = monthTemplate.Instantiate(GetNode());
    root->SetName(fmt::format("Month{}", i));
    root->SetActive(true);
    auto cell = std::make_unique<DcCalendarScrollViewCell>();
    cell->Setup(root, dayTemplate, this, calendar);
    // Hidden until SetPosition gives it a month and a place.
    cell->SetVisible(false);
    _cells.push_back(std::move(cell));
  }
}

void DcCalendarScrollView::UpdateContents(std::vector<DcCalendarDto> items) {
  _items = std::move(items);
  // Clearing the indices makes SetPosition fill each grid again even where the month number is
  // unchanged; the force flag is needed because the position may not change either.
  for (auto& c : _cells) c->Index = -1;
  SetPosition(std::clamp(_position, 0.0f, std::max(0.0f, static_cast<float>(_items.size()) - 1)), true);
}

float DcCalendarScrollView::Width() const {
  // At least 1, because OnDrag divides by it before layout may have given a size.
  return std::max(1.0f, GetNode()->Size().x);
}

DcCalendarScrollViewCell* DcCalendarScrollView::CellOfIndex(int index) {
  for (auto& c : _cells)
    if (c->Index == index) return c.get();
  return nullptr;
}

// Keeps a window of three months around the position and fills a grid only when its month changes.
// At 4.3 the window is months 3, 4 and 5. At 5.0 it is 4, 5 and 6, and only month 6 is filled,
// into the grid that held 3.
void DcCalendarScrollView::SetPosition(float position, bool force) {
  if (!force && position == _position) return;
  _position = position;
  if (_cells.empty() || _items.empty()) return;
  int first = static_cast<int>(std::floor(position)) - 1;
  std::array<bool, CellCount> used{};
  for (int i = first; i < first + CellCount; ++i) {
    if (i < 0 || i >= static_cast<int>(_items.size())) continue;
    // Three months in a row give three different remainders, so no two share a grid, and a month
    // keeps its grid while it stays in the window.
    std::size_t slot = static_cast<std::size_t>(i % CellCount);
    DcCalendarScrollViewCell& cell = *_cells[slot];
    used[slot] = true;
    if (cell.Index != i) {
      // Set before the fill, because UpdateContent compares Index with the selection.
      cell.Index = i;
      cell.UpdateContent(_items[static_cast<std::size_t>(i)]);
    }
    // At position 4.3, month 4 lies at 0.35 and month 5 at 0.85, both visible; month 3 lies at
    // -0.15 and is hidden.
    float p = 0.5f + (static_cast<float>(i) - position) * CellInterval;
    cell.SetVisible(p > 0.0f && p < 1.0f);
    cell.UpdatePosition(p);
  }
  // At the ends of the list some grids have no month. Index -1 keeps RefreshContents and Update
  // away from them.
  for (std::size_t slot = 0; slot < _cells.size(); ++slot)
    if (!used[slot]) {
      _cells[slot]->Index = -1;
      _cells[slot]->SetVisible(false);
    }
}

void DcCalendarScrollView::RefreshContents() {
  for (auto& c : _cells)
    if (c->Index >= 0 && c->Index < static_cast<int>(_items.size()))
      c->UpdateContent(_items[static_cast<std::size_t>(c->Index)]);
}

void DcCalendarScrollView::UpdateSelection(int index) {
  if (index == _context._selectedIndex) return;
  // Stored before the refresh, which reads it to find the current grid. The callback comes last,
  // so the page is told after a grid already holding that month has become the current one.
  _context._selectedIndex = index;
  RefreshContents();
  if (_context.OnSelectedIndexChanged) _context.OnSelectedIndexChanged(index);
}

void DcCalendarScrollView::SelectCell(int index) {
  if (index < 0 || index >= static_cast<int>(_items.size())) return;
  // The glide starts wherever the carousel is now, so a new target in mid-glide causes no jump.
  // The selection changes at once, before the glide ends.
  _tweenFrom = _position;
  _tweenTo = static_cast<float>(index);
  _tweenTime = 0;
  UpdateSelection(index);
}

void DcCalendarScrollView::JumpTo(int index) {
  if (index < 0 || index >= static_cast<int>(_items.size())) return;
  // A glide still running would pull the carousel away again on the next Update.
  _tweenFrom.reset();
  // Goes before the selection so that the target month already has a grid when the refresh looks
  // for it.
  SetPosition(static_cast<float>(index), true);
  UpdateSelection(index);
}

void DcCalendarScrollView::Update(float dt) {
  for (auto& c : _cells)
    if (c->Index >= 0) c->KeepPlace();
  // While a finger holds the carousel, OnDrag alone moves it.
  if (!_tweenFrom || _dragging) return;
  _tweenTime += dt;
  float t = std::min(1.0f, _tweenTime / ScrollTime);
  // From 2 to 3 after 0.2 s: t is 0.5, eased to 0.875, so the position is 2.875.
  SetPosition(*_tweenFrom + (_tweenTo - *_tweenFrom) * EaseOutCubic(t));
  if (t >= 1) _tweenFrom.reset();
}

void DcCalendarScrollView::OnInitDrag(input::PointerEvent&) {}

void DcCalendarScrollView::OnBeginDrag(input::PointerEvent& e) {
  _dragging = true;
  // Grabbing the carousel stops a glide, so the start position may lie between two months.
  _tweenFrom.reset();
  _dragStartPosition = _position;
  _dragStartX = e.Local(*GetNode()).x;
}

void DcCalendarScrollView::OnDrag(input::PointerEvent& e) {
  if (!_dragging) return;
  // Measured from the start of the drag, not from the last event, so no error adds up. With a
  // width of 600, moving 150 to the left raises the position by 0.25.
  float moved = (e.Local(*GetNode()).x - _dragStartX) / Width();
  float last = std::max(0.0f, static_cast<float>(_items.size()) - 1);
  // A little give past either end, no more.
  SetPosition(std::clamp(_dragStartPosition - moved, -0.2f, last + 0.2f));
}

// Chooses the month to settle on, counted from the month nearest the start. A move of 0.1 returns
// there; 0.2 rounds to 0 but still turns one page because of the max with 1; 1.6 turns two.
void DcCalendarScrollView::OnEndDrag(input::PointerEvent&) {
  if (!_dragging) return;
  _dragging = false;
  float moved = _position - _dragStartPosition;
  int target = static_cast<int>(std::lround(_dragStartPosition));
  if (moved > SnapThreshold) target += std::max(1, static_cast<int>(std::lround(moved)));
  if (moved < -SnapThreshold) target -= std::max(1, static_cast<int>(std::lround(-moved)));
  target = std::clamp(target, 0, std::max(0, static_cast<int>(_items.size()) - 1));
  _tweenFrom = _position;
  _tweenTo = static_cast<float>(target);
  _tweenTime = 0;
  UpdateSelection(target);
}

// ---- the calendar and its buttons

void DailyChallengeCalendar::Bind(scene::Node* root, DailyChallengeLogic* host) {
  _host = host;
  auto button = [root](const char* path) {
    scene::Node* n = root->Find(path);
    return n ? n->Get<UIButton>() : nullptr;
  };
  _pre = button("Pre");
  _next = button("Next");
  _playBtn = button("Play");
  scene::Node* months = root->Find("Months");
  _scrollView = months ? months->Get<DcCalendarScrollView>() : nullptr;
  scene::Node* monthTemplate = root->Find("MonthTemplate");
  scene::Node* dayTemplate = root->Find("DayTemplate");
  // Without these parts there is nothing to fill, so no grids are made and no callbacks are set.
  if (!_scrollView || !monthTemplate || !dayTemplate) return;
  // The templates only serve to be copied; Setup switches the copies on.
  monthTemplate->SetActive(false);
  dayTemplate->SetActive(false);
  _scrollView->Setup(*monthTemplate, *dayTemplate, this);
  // Both callbacks keep this calendar's address, so it must stay in place as long as the carousel
  // can call them.
  _scrollView->Context().OnSelectedIndexChanged = [this](int index) { HandleSelectedIndexChanged(index); };
  _scrollView->Context().OnPressedCell = [this](int index) { _scrollView->SelectCell(index); };
}

void DailyChallengeCalendar::BuildMonths() {
  _dtos.clear();
  LocalDateTime end = DcDefine::EndDcTime();
  // Compares year and month only, because the end date also carries a day and a time. December
  // gives 12 % 12 + 1 = 1 with the year raised; November gives 12 in the same year.
  for (LocalDateTime m = DcDefine::StartDcTime(); m.year < end.year || (m.year == end.year && m.month <= end.month);
       m = DateExtension::MakeLocal(m.month == 12 ? m.year + 1 : m.year, m.month % 12 + 1, 1))
    _dtos.push_back({m, std::to_string(m.year), std::to_string(m.month)});
  // A clock set before the first month yields no entries; the clock's own month then keeps the
  // list from being empty.
  if (_dtos.empty()) {
    LocalDateTime m = FirstOfMonth(end);
    _dtos.push_back({m, std::to_string(m.year), std::to_string(m.month)});
  }
}

void DailyChallengeCalendar::Init(DailyChallengeLogic* host, const std::optional<LocalDateTime>& target) {
  _host = host;
  // Dropping the old bindings first means a second Init does not make one click count twice.
  Deactivate();
  if (_pre) _bindings.push_back(_pre->OnClickAsObservable().connect([this] { Step(-1); }));
  if (_next) _bindings.push_back(_next->OnClickAsObservable().connect([this] { Step(1); }));
  if (_playBtn && host) _bindings.push_back(_playBtn->OnClickAsObservable().connect([host] { host->OnPlay(); }));
  if (_dtos.empty()) {
    BuildMonths();
    if (_scrollView) _scrollView->UpdateContents(_dtos);
  }
  // Raised before the jump, because the jump fills the grid that uses it up.
  NeedResumeSelectDate = true;
  // If this month is not in the list, the carousel stays where it is.
  LocalDateTime month = target.value_or(DcManager::CurrentDcDate());
  for (std::size_t i = 0; i < _dtos.size(); ++i)
    if (SameMonth(_dtos[i].DateTime, month) && _scrollView) {
      _scrollView->JumpTo(static_cast<int>(i));
      break;
    }
}

void DailyChallengeCalendar::Deactivate() {
  for (sigc::connection& c : _bindings) c.disconnect();
  _bindings.clear();
}

void DailyChallengeCalendar::HandleSelectedIndexChanged(int index) {
  if (index < 0 || index >= static_cast<int>(_dtos.size())) return;
  const DcCalendarDto& dto = _dtos[static_cast<std::size_t>(index)];
  if (_host) _host->RefreshUI(std::stoi(dto.Year), std::stoi(dto.Month));
  // The buttons vanish at the ends of the list, where a step would lead nowhere.
  if (_pre) _pre->GetNode()->SetActive(index > 0);
  if (_next) _next->GetNode()->SetActive(index + 1 < static_cast<int>(_dtos.size()));
}

bool DailyChallengeCalendar::Step(int direction) {
  if (!_scrollView) return false;
  double now = Context::Get().clock.realTime;
  // A negative clickTime means no step has been taken yet. Only a step that goes ahead starts the
  // wait; one refused at the end of the list does not.
  if (clickTime >= 0 && now - clickTime < ClickCooldown) return false;
  int index = _scrollView->SelectedIndex() + direction;
  if (index < 0 || index >= static_cast<int>(_dtos.size())) return false;
  clickTime = now;
  _scrollView->SelectCell(index);
  return true;
}

LocalDateTime DailyChallengeCalendar::GetCurrentDateTime() const {
  int index = _scrollView ? _scrollView->SelectedIndex() : -1;
  if (index < 0 || index >= static_cast<int>(_dtos.size())) return DateExtension::Now();
  return _dtos[static_cast<std::size_t>(index)].DateTime;
}

}  // namespace tessgrid
