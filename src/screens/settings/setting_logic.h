// The settings dialog of the boards and the menu of the home page: one logic and one holder
// for both. Each resource carries its own buttons; a button that the resource lacks is not
// wired. The screen's object is named after its UIType, and that name tells the two apart.
#pragma once
#include <string>

#include "core/ui/base_ui.h"

namespace tessgrid {

class UIButton;
class UISwitch;

class SettingUI {
 public:
  scene::Ref<UIButton> closeBg, closebtn, homeBtn, restartBtn, feedbackBtn, rateBtn, rankBoardBtn, tutorialBtn;
  scene::Ref<UIButton> privacyBtn, termsBtn;
  scene::Ref<scene::Node> tutorialBtnRect;
  scene::Ref<UISwitch> sound, vibration;

  bool _playingStarGameTransition = false;
  UISourceType _sourceType = UISourceType::Unknown;

  void SetSourceType(UISourceType source) { _sourceType = source; }
  // "menu_dlg" when opened from the home page, "setting_dlg" otherwise.
  const char* DialogSource() const;
};

class SettingLogic final : public scene::ComponentOf<SettingLogic, BaseUI> {
 public:
  SettingLogic() = default;
  SettingLogic(const SettingLogic& o) : ComponentOf(o) {}

  bool IsMenu() const;
  // The restart button's work for the running mode: its game-end bookkeeping, then a fresh game.
  static void RestartCurrentGame();

 protected:
  void OnCreate() override;
  void AddEvents() override;
  void OnShow(bool reshow) override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void Show();
  void ShowSwitchIcons();
  void Close();
  void OnSound(bool on);
  void OnVibration(bool on);
  void OnHome();
  void OnRestart();
  void OnRate();
  void OnFeedback();
  void OnTutorial();

  SettingUI _settingUi;
  std::string _goName;
  bool _closing = false;
};

}  // namespace tessgrid
