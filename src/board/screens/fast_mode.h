// Fast mode of the classic game: once the best score has passed 8000, each new game starts with
// every move scored three times, until the score reaches 60% of the previous best (in hundreds).
// The player can forbid it in its popup. The state is kept across games and launches.
#pragma once
#include <string>

#include <sigc++/signal.h>

#include "core/ui/dialog_base.h"

namespace tessgrid {

namespace widgets {
class Toggle;
class Text;
}  // namespace widgets
class UIButton;

class FastMode {
 public:
  static constexpr int FastModeBtnUnlockScore = 8000;
  static constexpr float FastModeCeilingScoreMultiplier = 0.6f;
  static constexpr int CEILING_STEP = 100;

  static bool IsFastModeOn();
  static int GetFastModeCeilingScore();
  // Not in the Daily Challenge, and unlocked once for good.
  static bool IsFastModeBtnUnlocked();
  static bool ShouldUnlockFastModeBtn();
  static void UnlockFastModeBtn();
  static void ChangeFastModeState(bool on);
  static bool IsFastModeToggleOn();
  // Re-evaluates the state for a score; true when it changed.
  // `changeWay` says what set it off, "auto" (the score) or "click" (the switch); a real change is
  // reported with it.
  static bool UpdateFastModeState(int currentScore, const char* changeWay = "auto");
  // The rules read the state from the board context; this brings it in line with the store.
  static void SyncRules();

  // The player flipped the popup's switch, with the running score.
  static inline sigc::signal<void(int)> ActionChangeFastModeToggleState;
};

// The widgets of the popup, found in its layout.
struct FastModePopupUI {
  UIButton* CloseBtn = nullptr;
  widgets::Toggle* FastModeToggle = nullptr;
  // Its own text is a format: {0} becomes the ceiling score.
  widgets::Text* CeilingScoreDescription = nullptr;
  std::string ceilingFormat;
};

class FastModePopupLogic final : public scene::ComponentOf<FastModePopupLogic, DialogBase> {
 public:
  // The player's switch: allowed unless forbidden.
  static bool IsFastModeToggleOn();
  static void ChangeFastModeToggleState(bool state);

  // Only the first press after a show closes; a second during the out tweens does nothing.
  void CloseWindow();
  // The switch was flipped: stored, and the board re-checks fast mode with the running score.
  void OnToggleChange(bool state);
  const FastModePopupUI& UI() const { return _ui; }

 protected:
  void OnCreateDialog() override;
  void OnShown() override;
  void OnCloseClicked() override;
  void AddDialogEvents() override;
  const char* MainButtonPath() const override { return nullptr; }

 private:
  FastModePopupUI _ui;
  bool _pressedCloseWindow = false;
};

}  // namespace tessgrid
