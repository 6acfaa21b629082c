// The Daily Challenge result: opened by the rules when the day's score reaches its target or no
// piece fits. It settles the attempt with the day's record as it shows, then leads to the
// calendar, to a fresh try of the day or home.
#pragma once
#include <string>

#include "core/ui/base_ui.h"

namespace tessgrid {

class UIButton;
namespace widgets {
class Image;
class Text;
}  // namespace widgets

// The result's widgets. The main button wears the restart or the continue icon.
struct DcResultUI {
  UIButton *_dcPage = nullptr, *_homePage = nullptr, *_dcBtn = nullptr;
  widgets::Image* _dcBtnIcon = nullptr;
  std::string _restart = "icon/restart", _continue = "icon/play";
  widgets::Text* _text = nullptr;
  widgets::Image* _failedCoin = nullptr;
  scene::Node* _failedImageParticleTrans = nullptr;
  scene::Node *_successPanel = nullptr, *_failedPanel = nullptr;
  // The particles' height on the coin when it is empty and when it is full.
  float lowPosition = -332, highPosition = 332;
};

class DcResultLogic final : public scene::ComponentOf<DcResultLogic, BaseUI> {
 public:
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

  void AskEndInterAd();

  DcResultUI _ui;
  bool _success = false, _newTrophy = false, _newFinished = false;
};

}  // namespace tessgrid
