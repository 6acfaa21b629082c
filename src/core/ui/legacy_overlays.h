// Overlays older than the screen registry. Each is shown by switching its node on and hidden
// by switching it off; once made they stay under the screen root.
#pragma once
#include <functional>
#include <string>

#include <sigc++/connection.h>

#include "core/ui/animation_group.h"
#include "core/ui/ui_manager.h"
#include "engine/hook.h"
#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class Text;
}
class UIButton;

// The "in" and "out" tweens of an overlay's layout, gathered the first time it shows. The out
// group switches the overlay off when it ends.
class OverlayAnimations {
 public:
  OverlayAnimations() = default;
  // A cloned overlay gathers the tweens of its own tree.
  OverlayAnimations(const OverlayAnimations&) {}
  OverlayAnimations& operator=(const OverlayAnimations&) = delete;
  void In(scene::Node& root);
  void Out(scene::Node& root);

 private:
  void Gather(scene::Node& root);
  AnimationGroup in_, out_;
  bool gathered_ = false;
};

struct MaskUIArgs {
  std::string Message;
};

// A shade with a message over everything; opened by UIManager::Show(UIType::Mask, MaskUIArgs).
class MaskUI final : public scene::ComponentOf<MaskUI>, public CompatOverlay {
 public:
  // Runs once, at the next close.
  static inline std::function<void()> OnCloseAction;
  void Show(const std::string& text);
  void Close();
  bool ShowWith(const std::any& arg) override;
  void OnCreated() override;

 private:
  scene::Ref<widgets::Text> _text;
};

// A shade with two lines.
class Mask2SenUI final : public scene::ComponentOf<Mask2SenUI> {
 public:
  // Runs once, when the overlay is destroyed.
  static inline std::function<void()> OnDestroyAction;
  void Show(const std::string& text, const std::string& text2);
  void Close();
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  scene::Ref<widgets::Text> _text, _text2;
};

struct LowScoreUIArgs {
  std::function<void()> OnRefused, OnAccepted;
};

// Asks whether to go on after a low score.
class LowScoreUI final : public scene::ComponentOf<LowScoreUI> {
 public:
  void Show(std::function<void()> onRefused, std::function<void()> onAccepted);
  void OnRefuseClicked();
  void OnAcceptClicked();
  void Close();
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::function<void()> _onRefused, _onAccepted;
  sigc::connection _refuse, _accept, _close;
  OverlayAnimations _anims;
};

// Restart, keeping or clearing the best score.
class ConfirmUI final : public scene::ComponentOf<ConfirmUI> {
 public:
  // Set at start-up by the game: restart the game, and clear the best score first.
  static inline Hook<void()> RestartGame{"ConfirmUI.RestartGame"};
  static inline Hook<void()> ClearBest{"ConfirmUI.ClearBest"};

  void Show();
  void Close();
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  scene::Ref<UIButton> _yes, _no;
  sigc::connection _yesClick, _noClick, _closeClick;
  OverlayAnimations _anims;
};

}  // namespace tessgrid
