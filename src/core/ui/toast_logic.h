// Short messages. The toast screen (UIType Toast) shows its text until it is tapped or two
// seconds have passed, then eases out and closes. The toast widget (UIManager::Toast) lives
// outside the registry: its layout's clip shows the message and calls "DestroyMe" at its end.
#pragma once
#include <string>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Text;
}
class UIButton;

struct ToastUI {
  scene::Ref<widgets::Text> Text;
  scene::Ref<UIButton> Bg;
};

class ToastLogic final : public scene::ComponentOf<ToastLogic, BaseUI> {
 public:
  static constexpr double SHOW_SECONDS = 2;

  ToastLogic() = default;
  ToastLogic(const ToastLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override { DropAll(); }
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  Task CloseLater();
  void DropAll();

  ToastUI _ui;
  // The tap and the timer: whichever comes first drops the other.
  TaskGroup _timer;
  sigc::connection _tap;
  bool _timerFiring = false;
};

class ToastWidget final : public scene::ComponentOf<ToastWidget> {
 public:
  ToastWidget() = default;
  ToastWidget(const ToastWidget& o) : ComponentOf(o) {}
  void SetText(const std::string& message);
  void DestroyMe();
  void OnStart() override;
  void OnDestroyed() override { _event.disconnect(); }

 private:
  sigc::connection _event;
};

}  // namespace tessgrid
