// Short messages. The toast screen (UIType Toast) shows its text until the screen is pressed
// anywhere or two seconds have passed, then eases out and closes; it takes no touch itself. The toast widget
// (UIManager::Toast) lives outside the registry: its layout's clip shows the message and calls "DestroyMe" at its end.
#pragma once
#include <cstdint>
#include <string>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Text;
}
struct ToastUI {
  scene::Ref<widgets::Text> Text;
};

class ToastLogic final : public scene::ComponentOf<ToastLogic, BaseUI> {
 public:
  static constexpr double SHOW_SECONDS = 2;

  ToastLogic() = default;
  ToastLogic(const ToastLogic& o) : ComponentOf(o) {}
  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override { DropAll(); }
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  Task CloseLater();
  void DropAll();
  std::uint64_t Presses() const;

  ToastUI _ui;
  // The press and the timer: whichever comes first drops the other.
  TaskGroup _timer;
  bool _tapArmed = false;
  std::uint64_t _pressesAtShow = 0;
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
