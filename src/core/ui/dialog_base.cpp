/*
 * Fixes the life of a small dialog: a click or the back key leads to Dismiss, the out tweens play,
 * and their end closes the screen.
 */
#include "core/ui/dialog_base.h"

#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"

namespace tessgrid {

void DialogBase::OnCreate() {
  if (const char* path = CloseButtonPath()) _close = Bind<UIButton>(path);
  if (const char* path = MainButtonPath()) _main = Bind<UIButton>(path);
  OnCreateDialog();
}

void DialogBase::OnShow(bool) {
  _dismissing = false;
  PlayInAnimation();
  OnShown();
}

void DialogBase::AddEvents() {
  OnClick(_close, [this] { OnCloseClicked(); });
  OnClick(_main, [this] {
    if (!_dismissing) OnMain();
  });
  AddDialogEvents();
}

bool DialogBase::OnBackClicked() {
  OnBackKey();
  return true;
}

void DialogBase::Dismiss() {
  if (_dismissing) return;
  // Set before playing: with no out tweens the finish hook runs inside the call and needs the
  // flag.
  _dismissing = true;
  PlayOutAnimation();
}

void DialogBase::OnOutAnimationFinished() {
  if (_dismissing) OnDismissed();
  CloseNow();
}

void DialogBase::CloseNow() {
  // OnDismissed may already have closed the screen.
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(Type())) ui->Close(Type());
}

}  // namespace tessgrid
