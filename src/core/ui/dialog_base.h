// The shape most small dialogs share: a close button and the back key that play the out tweens
// and then close the screen, and at most one main button. Each dialog says only what it shows and
// what it does.
#pragma once
#include "core/ui/base_ui.h"

namespace tessgrid {

class UIButton;

class DialogBase : public BaseUI {
 public:
  DialogBase() = default;
  DialogBase(const DialogBase& o) : BaseUI(o) {}

 protected:
  // ---- What a dialog says ----
  virtual void OnCreateDialog() {}
  virtual void OnShown() {}
  // The main button, unless the dialog is already easing out.
  virtual void OnMain() {}
  // After the close button or the back key, once the out tweens have played.
  virtual void OnDismissed() {}
  // The close button: eases out, then dismissed.
  virtual void OnCloseClicked() { Dismiss(); }
  // The back key does what the close button does, unless the dialog says otherwise.
  virtual void OnBackKey() { OnCloseClicked(); }
  // Buttons of its own, bound while it shows.
  virtual void AddDialogEvents() {}
  // Where the close and main buttons sit in the layout; null when the dialog has none.
  virtual const char* CloseButtonPath() const { return "Dialog/Panel/Close"; }
  virtual const char* MainButtonPath() const { return "Main"; }

  // Closes without the out tweens.
  void CloseNow();
  void Dismiss();
  bool Dismissing() const { return _dismissing; }
  UIButton* CloseButton() const { return _close; }
  UIButton* MainButton() const { return _main; }

  void OnCreate() final;
  void OnShow(bool reshow) final;
  void AddEvents() final;
  bool OnBackClicked() final;
  void OnOutAnimationFinished() final;

 private:
  UIButton* _close = nullptr;
  UIButton* _main = nullptr;
  bool _dismissing = false;
};

}  // namespace tessgrid
