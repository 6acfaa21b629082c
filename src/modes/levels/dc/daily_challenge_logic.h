// The Daily Challenge page: one month at a time from March 2020 to this month, a 7 x 6 grid of
// days starting on Sunday, the month's trophy and progress, and the button that plays the chosen
// day. Two month grids take turns: the one leaving the screen is filled with the next month and
// slides in, so however far the player goes, only two grids of 42 days exist.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/time/date_extension.h"
#include "core/ui/base_ui.h"
#include "engine/task.h"
#include "modes/levels/dc/dc_manager.h"

namespace tessgrid {

class UIButton;
class DailyChallengeLogic;

namespace widgets {
class Image;
class Text;
}  // namespace widgets

// The sweeping light on the coins of finished days. Every coin of a grid runs on one shared
// clock, each a little later than the one before, so the light passes over them in turn.
class SyncFlowLightImage final : public scene::ComponentOf<SyncFlowLightImage> {
 public:
  static constexpr float AnimTime = 1.0f;
  static constexpr float CycleCells = 11;
  void Play(float offset);
  void Stop();
  void Update(float dt) override;
  float MoveTime() const { return _moveTime; }

 private:
  static inline double _curTime = 0;
  static inline std::int64_t _countedFrame = -1;
  bool _isRun = false;
  float _timeOffset = 0, _totalTime = 0, _moveTime = 0;
};

class CalendarCell {
 public:
  enum class State { Empty = 0, Normal = 1, Select = 2, Unreachable = 3 };
  void Bind(scene::Node* node);
  void UpdateUI(const LocalDateTime& day, float offset, float progress, bool coin);
  void Clear();
  void CheckStatus(const LocalDateTime& selected);
  State GetState() const { return _state; }
  const LocalDateTime& Day() const { return _dateTime; }
  scene::Node* Node() const { return _node.Get(); }
  UIButton* Button() const { return _button; }

 private:
  scene::Ref<scene::Node> _node;
  widgets::Image *_background = nullptr, *_foreground = nullptr, *_process = nullptr;
  widgets::Text* _text = nullptr;
  SyncFlowLightImage* _effect = nullptr;
  UIButton* _button = nullptr;
  State _state = State::Empty;
  LocalDateTime _dateTime;
};

// One month's grid.
class CalendarWidget {
 public:
  static constexpr int DateCountInHor = 7, DateCountInVer = 6, MainDataCount = 42;
  void Build(scene::Node* grid, const scene::Node& cellTemplate, DailyChallengeLogic* host);
  void UpdateUI(const LocalDateTime& month, bool selectDate, bool& needResumeSelectDate);
  void Select(const LocalDateTime& day);
  scene::Node* Root() const { return _root.Get(); }
  const LocalDateTime& Month() const { return _month; }
  CalendarCell* CellOf(const LocalDateTime& day);
  std::optional<LocalDateTime> SelectedDateTime;

 private:
  scene::Ref<scene::Node> _root;
  std::array<CalendarCell, MainDataCount> _cells;
  LocalDateTime _month;
};

class DailyChallengeLogic final : public scene::ComponentOf<DailyChallengeLogic, BaseUI> {
 public:
  struct Args {
    bool NewCompleted = false;
    LocalDateTime Target;
    bool NewTrophy = false;
  };
  static constexpr const char* TrophyImagePathFmt = "trophy/trophy_{}";
  static constexpr double ClickCooldown = 0.4;
  static constexpr float SlideTime = 0.4f;

  DailyChallengeLogic() = default;
  DailyChallengeLogic(const DailyChallengeLogic& o) : ComponentOf(o) {}

  const std::vector<DcCalendarDto>& Months() const { return _dtos; }
  int SelectedIndex() const { return _selectedIndex; }
  CalendarWidget* CurrentCalendar() { return _current; }
  void OnDayPressed(CalendarWidget& grid, CalendarCell& cell);
  // Steps one month back or on, as the arrows do; false when there is none or too soon.
  bool Step(int direction);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void BuildMonths();
  void JumpTo(const LocalDateTime& month);
  void ShowMonth(int index, int direction);
  void RefreshUI(int year, int month);
  void OnPlay();
  void GoHome();
  Task NewCompletedSequence(bool newTrophy);

  std::array<CalendarWidget, 2> _grids;
  CalendarWidget* _current = nullptr;
  std::vector<DcCalendarDto> _dtos;
  int _selectedIndex = -1;
  double _clickTime = -1;
  // Where a month grid rests when it is the one showing.
  glm::vec2 _restPosition{0, 0};
  bool _needResumeSelectDate = false;
  bool _isShowing = false;
  bool _playingStartDailyChallenge = false;
  UIButton *_pre = nullptr, *_next = nullptr, *_play = nullptr, *_home = nullptr;
  scene::Ref<scene::Node> _months, _trophyParticles, _flyCoin, _cup;
  widgets::Image* _trophy = nullptr;
  widgets::Text *_date = nullptr, *_progress = nullptr;
  TaskGroup _tasks;
};

}  // namespace tessgrid
