// The button of every screen: a click stream with a cool-down and a click sound, refused
// while a piece is being dragged, widgets that move while pressed, long presses, and double
// and multi clicks.
//
//   OnClick(_ui.continueBtn, [this] { Continue(); });   // in a screen's AddEvents
//
// Layout attributes: clickCd (seconds), longPressTime, sound, normalOffset, pressOffset,
// pressWidgets (paths, comma separated), and those of the engine's Button.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <sigc++/signal.h>
#include <glm/vec2.hpp>

#include "engine/hook.h"
#include "engine/task.h"
#include "engine/widgets/button.h"

namespace tessgrid {

class UIButton final : public scene::ComponentOf<UIButton, widgets::Button> {
 public:
  // Set by the features that own them: the click sound, and whether a menu may be clicked
  // now (not while a piece is pressed or dragged). Unset, a click plays nothing and passes.
  static inline Hook<void()> PlayClickSound{"UIButton.PlayClickSound"};
  static inline Hook<bool()> CanClickMenu{"UIButton.CanClickMenu"};

  UIButton() = default;
  UIButton(const UIButton& o);
  ~UIButton() override;

  double longPressTime = 1;
  double clickCd = 0;
  bool playClickSound = true;
  glm::vec2 NormalOffset{0, 4};
  glm::vec2 PressOffset{0, 1};
  std::vector<scene::Ref<scene::Node>> PressWidgets;
  bool IsProxy = false;
  scene::Ref<widgets::Button> Agent;

  std::function<void()> actionPress, actionRelease, actionClick, actionLongPress, actionLongPressEnter,
      actionLongPressBrake, actionLongPressEnd, actionDoubleClick, actionEnter, actionExit;
  std::function<void(double)> actionLongPressThresholdTick;
  std::function<void(int)> actionMultiClick;

  // Every accepted click pushes one value.
  sigc::signal<void()>& OnClickAsObservable() { return onActionClick_; }
  void SetPressStatus(bool pressed);
  // Runs the bound onClick when active and interactable.
  void Press();
  bool IsPress() const { return isPress_; }
  bool IsLongPress() const { return isLongPress_; }
  const input::PointerEvent& EventData() const { return eventData_; }

  void OnPointerDown(input::PointerEvent& e) override;
  void OnPointerUp(input::PointerEvent& e) override;
  void OnPointerClick(input::PointerEvent& e) override;
  void OnPointerEnter(input::PointerEvent& e) override;
  void OnPointerExit(input::PointerEvent& e) override;

  void Configure(const scene::Markup& m) override;
  void Remap(const scene::CloneMap& map) override;
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  Task LongPress();
  void ClearActions();

  sigc::signal<void()> onActionClick_;
  input::PointerEvent eventData_;
  bool isPress_ = false, isLongPress_ = false;
  double prevClickTime_ = 0;
  std::vector<std::string> pressPaths_;
  TaskGroup tasks_;
};

}  // namespace tessgrid
