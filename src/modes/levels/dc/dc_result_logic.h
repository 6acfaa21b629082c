// The Daily Challenge result: opened by the rules when the day's score reaches its target or no
// piece fits. It settles the attempt with the day's record as it shows, then leads to the
// calendar, to a fresh try of the day or home.
#pragma once
#include "core/ui/base_ui.h"

namespace tessgrid {

class UIButton;

class DcResultLogic final : public scene::ComponentOf<DcResultLogic, BaseUI> {
 public:
  static constexpr float LowPosition = -332, HighPosition = 332;

  DcResultLogic() = default;
  DcResultLogic(const DcResultLogic& o) : ComponentOf(o) {}

  bool Success() const { return _success; }
  bool NewTrophy() const { return _newTrophy; }
  bool NewFinished() const { return _newFinished; }
  // "{0}%" of a failed attempt, the share truncated to a whole number.
  static std::string ProgressText(float process);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void OnMain();
  void ToCalendar();
  void ToHome();
  void OpenCalendar();

  UIButton *_dcBtn = nullptr, *_dcPage = nullptr, *_homePage = nullptr;
  bool _success = false, _newTrophy = false, _newFinished = false;
};

}  // namespace tessgrid
