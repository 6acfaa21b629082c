// Small widget components that screens are built from: an on/off switch, a link, the version
// label, and the bridge from an animation event to an action.
#pragma once
#include <functional>
#include <string>

#include <sigc++/connection.h>

#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class Text;
}

// Shows its "on" or its "off" child; a click on the button of its node flips it.
// Layout: <UISwitch on="On" off="Off"/>.
class UISwitch final : public scene::ComponentOf<UISwitch> {
 public:
  UISwitch() = default;
  UISwitch(const UISwitch& o) : ComponentOf(o), onPath_(o.onPath_), offPath_(o.offPath_) {}

  bool IsOn() const { return _on; }
  void SetState(bool value, bool callListener);
  void SetOnValueChangeListener(std::function<void(bool)> action) { _onValueChanged = std::move(action); }
  void RemoveAllOnValueChangeListener() { _onValueChanged = nullptr; }
  void OnClickEvent() { SetState(!_on, true); }

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDestroyed() override { click_.disconnect(); }

 private:
  std::string onPath_ = "On", offPath_ = "Off";
  scene::Ref<scene::Node> _onBlock, _offBlock;
  std::function<void(bool)> _onValueChanged;
  bool _on = false;
  sigc::connection click_;
};

// Opens its address when the button of its node is clicked. Layout: <UIHyperLink url="..."/>.
class UIHyperLink final : public scene::ComponentOf<UIHyperLink> {
 public:
  UIHyperLink() = default;
  UIHyperLink(const UIHyperLink& o) : ComponentOf(o), TargetUrl(o.TargetUrl) {}
  std::string TargetUrl;
  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnDestroyed() override { click_.disconnect(); }

 private:
  sigc::connection click_;
};

// "v1.9.5 <experiment group>" in the text of its node, whenever it is enabled.
class UIVersionInfo final : public scene::ComponentOf<UIVersionInfo> {
 public:
  static std::string VersionText();
  void OnCreated() override;
  void OnEnabled() override;

 private:
  scene::Ref<widgets::Text> _text;
};

// A clip event on the same node ("StartFlyAnimation") starts the item flights of a reward.
class BoxItemAnimEventBridge final : public scene::ComponentOf<BoxItemAnimEventBridge> {
 public:
  std::function<void()> OnStartFlyAnimation;
  void StartFlyAnimation() {
    if (OnStartFlyAnimation) OnStartFlyAnimation();
  }
  void OnStart() override;
  void OnDestroyed() override { event_.disconnect(); }

 private:
  sigc::connection event_;
};

}  // namespace tessgrid
