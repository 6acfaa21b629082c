// The Daily Challenge page: one month at a time from March 2020 to this month, the month's
// trophy and progress above it, and the button that plays the chosen day. Opened right after a
// day was won for the first time, a coin flies to that day and a completed month lifts its cup.
#pragma once
#include <vector>

#include "core/time/date_extension.h"
#include "core/ui/base_ui.h"
#include "engine/task.h"
#include "modes/levels/dc/dc_calendar.h"

namespace tessgrid {

class UIButton;

namespace widgets {
class Image;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

// The page's widgets.
struct DailyChallengeUI {
  DailyChallengeCalendar _challengeCalendar;
  widgets::Image* _trophyImage = nullptr;
  scene::Ref<scene::Node> _trophyParticleSystem;
  widgets::Text *_date = nullptr, *_monthlyProgress = nullptr;
  UIButton* _toHome = nullptr;
  anim::ClipComponent* _cupAnimation = nullptr;
  std::vector<scene::Ref<scene::Node>> _newTrophyEffects;
  scene::Ref<scene::Node> _animationObject;
  widgets::Image* _ImageIcon = nullptr;
  std::vector<scene::Ref<scene::Node>> _subCanvas;
};

class DailyChallengeLogic final : public scene::ComponentOf<DailyChallengeLogic, BaseUI> {
 public:
  struct Args {
    bool NewCompleted = false;
    LocalDateTime Target;
    bool NewTrophy = false;
  };
  static constexpr const char* TrophyImagePathFmt = "trophy/trophy_{}";

  DailyChallengeLogic() = default;
  DailyChallengeLogic(const DailyChallengeLogic& o) : ComponentOf(o) {}

  DailyChallengeCalendar& Calendar() { return _dcUI._challengeCalendar; }
  CalendarWidget* CurrentCalendar() { return _dcUI._challengeCalendar.CurrentCalendar; }
  // The month's header: its date, finished days over days and its trophy.
  void RefreshUI(int year, int month);
  // Plays the selected day.
  void OnPlay();

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void GoHome();
  Task NewCompletedSequence(bool newTrophy);
  Task NewTrophySequence();

  DailyChallengeUI _dcUI;
  bool _isShowing = false;
  bool _playingStartDailyChallenge = false;
  TaskGroup _tasks;
};

}  // namespace tessgrid
