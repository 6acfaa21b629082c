/*
 * Turns pointer events into click, press, hover and long-press callbacks on top of the engine's
 * button. Pointer down sets the pressed state and may start a LongPress task, which checks that
 * state frame by frame; pointer up and exit clear it, which ends the task. A click must pass the
 * long-press, interactable, cool-down and menu checks before the click action, the proxied agent
 * and the observers run, in that order.
 */
#include "core/widgets/ui_button.h"

#include "engine/context.h"
#include "engine/scene/markup.h"

namespace tessgrid {
namespace {

double RealNow() {
  return Context::Get().clock.realTime;
}

void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

// A copy takes the settings and widget references but no callbacks, running tasks or press state.
// Remap points the references at the clone's nodes.
UIButton::UIButton(const UIButton& o)
    : ComponentOf(o),
      longPressTime(o.longPressTime),
      clickCd(o.clickCd),
      playClickSound(o.playClickSound),
      NormalOffset(o.NormalOffset),
      PressOffset(o.PressOffset),
      PressWidgets(o.PressWidgets),
      IsProxy(o.IsProxy),
      Agent(o.Agent),
      pressPaths_(o.pressPaths_) {}

UIButton::~UIButton() {
  ClearActions();
}

void UIButton::Configure(const scene::Markup& m) {
  Button::Configure(m);
  const auto& a = m.attributes;
  clickCd = a.Float("clickCd", static_cast<float>(clickCd));
  longPressTime = a.Float("longPressTime", static_cast<float>(longPressTime));
  playClickSound = a.Bool("sound", playClickSound);
  NormalOffset = a.Vec2("normalOffset", NormalOffset);
  PressOffset = a.Vec2("pressOffset", PressOffset);
  if (a.Has("pressWidgets")) {
    pressPaths_.clear();
    std::string list = a.String("pressWidgets");
    std::size_t start = 0;
    // Splits at commas and trims spaces, dropping empty pieces: "A, B/C,," gives "A" and "B/C".
    while (start <= list.size()) {
      std::size_t end = list.find(',', start);
      if (end == std::string::npos) end = list.size();
      std::string path = list.substr(start, end - start);
      path.erase(0, path.find_first_not_of(' '));
      // On an empty piece the search gives npos, and npos + 1 wraps to 0, so the erase stays in
      // range.
      path.erase(path.find_last_not_of(' ') + 1);
      if (!path.empty()) pressPaths_.push_back(path);
      start = end + 1;
    }
  }
}

void UIButton::Remap(const scene::CloneMap& map) {
  for (auto& w : PressWidgets) w = map.Map(w.Get());
  if (Agent) Agent = map.MapComponent(Agent.Get());
}

void UIButton::OnCreated() {
  Button::OnCreated();
  for (const std::string& path : pressPaths_)
    if (scene::Node* n = GetNode()->Find(path)) PressWidgets.emplace_back(n);
}

// Switching off in mid-press puts the press widgets back and clears the flag that a running
// LongPress checks.
void UIButton::OnDisabled() {
  Button::OnDisabled();
  SetPressStatus(false);
}

void UIButton::OnDestroyed() {
  tasks_.CancelAll();
  ClearActions();
}

void UIButton::ClearActions() {
  actionPress = actionRelease = actionClick = actionLongPress = actionLongPressEnter = actionLongPressBrake =
      actionLongPressEnd = actionDoubleClick = actionEnter = actionExit = nullptr;
  actionLongPressThresholdTick = nullptr;
  actionMultiClick = nullptr;
}

void UIButton::Press() {
  if (ActiveAndEnabled() && Interactable()) onClick.emit();
}

void UIButton::SetPressStatus(bool pressed) {
  isPress_ = pressed;
  for (auto& w : PressWidgets)
    if (w) w->SetPosition(pressed ? PressOffset : NormalOffset);
}

void UIButton::OnPointerClick(input::PointerEvent& e) {
  eventData_ = e;
  // onClick goes out before the checks below; the long-press flag, the cool-down and the menu hook
  // hold back only what follows.
  Press();
  if (isLongPress_) {
    isLongPress_ = false;  // the release that ends a long press is not a click
    return;
  }
  if (!Interactable()) return;
  double now = RealNow();
  // With clickCd at 0.5 and the last counted click at 10.0, a click at 10.5 is refused and one at
  // 10.6 passes.
  if (now - prevClickTime_ <= clickCd) return;
  // The cool-down starts here, so a click that the menu hook then refuses still uses it up.
  prevClickTime_ = now;
  if (playClickSound && PlayClickSound) PlayClickSound();
  if (CanClickMenu && !CanClickMenu()) return;
  Run(actionClick);
  if (IsProxy && Agent) Agent->OnPointerClick(e);
  onActionClick_.emit();
}

void UIButton::OnPointerDown(input::PointerEvent& e) {
  eventData_ = e;
  if (!Interactable()) return;
  Button::OnPointerDown(e);
  SetPressStatus(true);
  isLongPress_ = false;
  // The pressed flag must be set by now, or LongPress would take its first check for a release.
  // Without actionLongPress no task starts, so the enter, tick and brake callbacks stay silent
  // too.
  if (actionLongPress) tasks_.Start(LongPress());
  Run(actionPress);
}

void UIButton::OnPointerUp(input::PointerEvent& e) {
  eventData_ = e;
  if (!Interactable()) return;
  Button::OnPointerUp(e);
  SetPressStatus(false);
  if (e.clickCount == 2) Run(actionDoubleClick);
  if (e.clickCount > 2 && actionMultiClick) actionMultiClick(e.clickCount);
  Run(actionRelease);
  // The long-press flag is left set, so that the click which follows this release is dropped in
  // OnPointerClick.
  if (isLongPress_) Run(actionLongPressEnd);
}

void UIButton::OnPointerEnter(input::PointerEvent& e) {
  eventData_ = e;
  Button::OnPointerEnter(e);
  if (!Interactable()) return;
  Run(actionEnter);
  // Coming back while the base button still counts as pressed restores the pressed look, but does
  // not start the long press again.
  if (IsPressed()) SetPressStatus(true);
}

void UIButton::OnPointerExit(input::PointerEvent& e) {
  eventData_ = e;
  Button::OnPointerExit(e);
  if (!Interactable()) return;
  Run(actionExit);
  SetPressStatus(false);
  // Leaving the button gives up the long press, so a later release does not run
  // actionLongPressEnd.
  isLongPress_ = false;
}

Task UIButton::LongPress() {
  double start = RealNow();
  Run(actionLongPressEnter);
  while (true) {
    // The release is tested before the time, so letting go in the very frame the time runs out
    // counts as a break.
    if (!isPress_) {
      Run(actionLongPressBrake);
      co_return;
    }
    double elapsed = RealNow() - start;
    if (elapsed > longPressTime) {
      isLongPress_ = true;
      Run(actionLongPress);
      co_return;
    }
    if (actionLongPressThresholdTick) actionLongPressThresholdTick(elapsed);
    co_await NextFrame();
  }
}

}  // namespace tessgrid
