// One day of the today's-score trophy calendar: the day number, or the trophy reached that day.
#pragma once
#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class Image;
class Text;
}  // namespace widgets

class DayItemUI final : public scene::ComponentOf<DayItemUI> {
 public:
  // No trophy: the day shows its number.
  static constexpr int NoTrophy = -2;
  // The day's best: the top trophy step of today's score.
  static constexpr int TopTrophy = -1;

  void SetDayText(int value, bool isWeekend);
  void SetTrophy(int id);
  void Hide();
  int TrophyId() const { return _trophyId; }

  void OnCreated() override;

 private:
  widgets::Text* _text = nullptr;
  widgets::Image* _trophy = nullptr;
  int _trophyId = TopTrophy;
};

}  // namespace tessgrid
