// The hooks from dragging, the board panel, the tutorial and the managers to the board screen
// that is showing. A hook raised while no board screen listens reaches nothing.
#pragma once
#include <sigc++/signal.h>

namespace tessgrid {

// What a clear earned: raised by the board screen whose mode collects stars, after the stars
// were counted. The board answers with a shower of stars.
struct ClearEvent {
  int StarCount = 0;
  int ComboCount = 0;
  int StreakCount = 0;
};

struct BoardActionTemp {
  static inline sigc::signal<void(const ClearEvent&)> ActionClearEvent;
  static inline sigc::signal<void(bool)> ActionTutorialState;
  static inline sigc::signal<void(bool)> ActionShowCanPutHolder;
  static inline sigc::signal<void(bool)> ActionShowCannotPutTips;
  static inline sigc::signal<void()> ActionPlayHitStarAnim;
  static inline sigc::signal<void()> ActionPlayRotateUnlockAnim;
  static inline sigc::signal<void(bool)> ActionShowChessMask;
  static inline sigc::signal<void()> ActionShowFirstGiftTutorial;
  static inline sigc::signal<void()> ActionHideFirstGiftTutorial;
  static inline sigc::signal<void()> ActionShowFirstGiftHolderTutorial;
  static inline sigc::signal<void()> ActionHideFirstGiftHolderTutorial;
  static inline sigc::signal<void(int)> ActionPlaySlotRotateAnim;
  // slot index, dragging, whether the piece can turn
  static inline sigc::signal<void(int, bool, bool)> ActionBlockDragStateUpdate;
  static inline sigc::signal<void()> ActionShowClosedRotateBtn;
  static inline sigc::signal<void()> ActionShowRotateButtonStateOff;

  // The raising of a hook as a plain callback, for the tutorial's lists of steps.
  static void InvokeActionPlayRotateUnlockAnim() { ActionPlayRotateUnlockAnim.emit(); }
  static void InvokeActionShowRotateButtonStateOff() { ActionShowRotateButtonStateOff.emit(); }
};

}  // namespace tessgrid
