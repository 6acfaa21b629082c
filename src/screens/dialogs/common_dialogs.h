// The small dialogs that several screens share: the dialog base of the older widget holders,
// the exit confirmation of the home page's back key, the simple dialog of a revival offer, the
// notifications prompt, the popup bubble and the developer button.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "core/ui/ui_manager.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace tessgrid::scene {
class ComponentRegistry;
}

namespace tessgrid {

class UIButton;

// A dialog that eases itself in when it starts and out when it closes: its "in" and "out"
// tweens when it has them, else its "Content" scales, and its own image is the backdrop.
class BaseDialog : public scene::ComponentOf<BaseDialog> {
 public:
  static constexpr float IN_TIME = 0.3f, OUT_TIME = 0.2f;
  static constexpr float BACKDROP_ALPHA = 0.5f;

  void InitAnimation();
  void PlayInAnimation(std::function<void()> callback);
  void PlayOutAnimation(std::function<void()> callback);
  virtual void Close();

  void OnStart() override;
  void OnDestroyed() override;

 protected:
  anim::TweenPtr _inAnim, _outAnim;
  scene::Ref<scene::Node> _blackImage, Content;
};

class ExitConfirmLogic final : public scene::ComponentOf<ExitConfirmLogic, BaseUI> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void Close();
  scene::Ref<UIButton> _no, _yes, _close;
};

// What a simple dialog does with its buttons, its close button and the back key.
struct SimpleDialogArgs {
  std::function<void()> CloseAction, BackAction;
  std::function<void(int)> ButtonAction;
};

// The simple dialog's widgets: its close button and its buttons "Button0", "Button1", ...
struct SimpleDialogUI {
  UIButton* closeBtn = nullptr;
  std::vector<UIButton*> buttons;
};

class SimpleDialogLogic final : public scene::ComponentOf<SimpleDialogLogic, BaseUI> {
 public:
  static constexpr int MAX_BUTTONS = 4;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  SimpleDialogArgs _args;
  bool _hasArgs = false;
  SimpleDialogUI _ui;
};

// Asks to turn on notifications; kept once made and shown again by the screen framework.
class PromptUI final : public scene::ComponentOf<PromptUI>, public CompatOverlay {
 public:
  bool ShowWith(const std::any& arg) override;
  void Show();
  void OnNotNowClicked();
  void OnYesClicked();

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::vector<sigc::connection> _clicks;
};

// A hidden corner of a screen for developers; its clicks do nothing in a player's build.
class DevButton final : public scene::ComponentOf<DevButton> {
 public:
  std::int64_t CreatedUtcMs() const { return _createdUtcMs; }
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnClick() {}
  sigc::connection _click;
  std::int64_t _createdUtcMs = 0;
};

// A bubble with a message that hides on Close and then tells its opener.
struct PopupBubbleUIArgs {
  std::string Message;
  std::function<void()> OnClose;
};

class PopupBubbleUI final : public scene::ComponentOf<PopupBubbleUI> {
 public:
  void Show(const std::string& text, std::function<void()> onEnd);
  void Close();

 private:
  std::function<void()> _onEnd;
};

void RegisterDialogScreens(scene::ComponentRegistry& registry);

}  // namespace tessgrid
