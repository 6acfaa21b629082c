/*
 * Small components that tie a node's button, text or clip to an action. Each looks up what it
 * needs on its own node when created or started, and those that listen to a signal keep the
 * connection to drop it on destruction. The switch sends clicks and outside calls alike through
 * SetState, which keeps its flag and its two blocks in step.
 */
#include "core/widgets/small_widgets.h"

#include <fmt/core.h>

#include "core/util/const.h"
#include "engine/anim/clip_component.h"
#include "engine/scene/markup.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "platform/platform_tools.h"

namespace tessgrid {

// ---- UISwitch ----

void UISwitch::Configure(const scene::Markup& m) {
  onPath_ = m.attributes.String("on", onPath_);
  offPath_ = m.attributes.String("off", offPath_);
}

void UISwitch::OnCreated() {
  _onBlock = GetNode()->Find(onPath_);
  _offBlock = GetNode()->Find(offPath_);
  if (auto* button = GetNode()->Get<widgets::Button>()) click_ = button->onClick.connect([this] { OnClickEvent(); });
  // The flag is already false, so this is no change of value; the call is needed to make the two
  // blocks match it.
  SetState(false, false);
}

void UISwitch::SetState(bool value, bool callListener) {
  bool changed = value != _on;
  _on = value;
  if (_onBlock) _onBlock->SetActive(value);
  if (_offBlock) _offBlock->SetActive(!value);
  // The listener comes last, when the flag and blocks are up to date, and hears only real changes:
  // setting true twice reports once.
  if (changed && callListener && _onValueChanged) _onValueChanged(_on);
}

// ---- UIHyperLink ----

void UIHyperLink::Configure(const scene::Markup& m) {
  TargetUrl = m.attributes.String("url", TargetUrl);
}

void UIHyperLink::OnCreated() {
  if (auto* button = GetNode()->Get<widgets::Button>())
    click_ = button->onClick.connect([this] { AndroidNativeBridge::OpenUrl(TargetUrl); });
}

// ---- UIVersionInfo ----

std::string UIVersionInfo::VersionText() {
  return fmt::format("v{} {}", Const::APP_VERSION, GameABTest::GetId());
}

void UIVersionInfo::OnCreated() {
  _text = GetNode()->Get<widgets::Text>();
}

// Setting the text on each enable rather than once lets the label pick up a changed group id.
void UIVersionInfo::OnEnabled() {
  if (_text) _text->SetText(VersionText());
}

// ---- BoxItemAnimEventBridge ----

void BoxItemAnimEventBridge::OnStart() {
  if (auto* clip = GetNode()->Get<anim::ClipComponent>())
    event_ = clip->OnEvent("StartFlyAnimation", [this] { StartFlyAnimation(); });
}

}  // namespace tessgrid
