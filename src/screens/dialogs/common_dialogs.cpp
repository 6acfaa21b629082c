/*
 * Runs the shared dialogs: it finds their widgets by node name, connects the clicks and passes the
 * answers on. BaseDialog animates itself and destroys its own node once its closing animation
 * ends. The exit confirmation closes through UIManager, while the simple dialog just calls the
 * actions its opener handed over and leaves closing to them. The notifications prompt and the
 * bubble hide their nodes instead of destroying them, so they can be shown again.
 */
#include "screens/dialogs/common_dialogs.h"

#include <fmt/format.h>

#include "analytics/analyze.h"
#include "core/time/scheduler.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/animations.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/tween_component.h"
#include "engine/context.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/platform_tools.h"

namespace tessgrid {

// ---- the dialog base

void BaseDialog::InitAnimation() {
  // Content and the backdrop are looked up only while still unset, so a derived class may choose
  // its own beforehand. If several tweens share an id, the last one found is used.
  scene::Node& node = *GetNode();
  if (!Content) Content = scene::Ref<scene::Node>(node.Find("Content"));
  if (!_blackImage && node.Get<widgets::Image>()) _blackImage = scene::Ref<scene::Node>(&node);
  std::vector<anim::TweenComponent*> tweens;
  node.GetInSubtree(tweens, true);
  for (auto* t : tweens) {
    if (t->Id() == "in") _inAnim = t->Get();
    if (t->Id() == "out") _outAnim = t->Get();
  }
}

// Uses the "in" tween if there is one, else scales Content up from 0. With neither, the callback
// runs at once, before this method returns. The backdrop fades over the same time as the chosen
// animation, so both end together.
void BaseDialog::PlayInAnimation(std::function<void()> callback) {
  const float time = _inAnim ? _inAnim->Duration() : IN_TIME;
  if (scene::Node* black = _blackImage.Get()) {
    black->SetAlpha(0);
    anim::FadeTo(*black, BACKDROP_ALPHA, time);
  }
  if (_inAnim) {
    if (callback) _inAnim->onComplete.connect([callback] { callback(); });
    _inAnim->Restart();
  } else if (scene::Node* content = Content.Get()) {
    content->SetScale(0);
    auto t = anim::ScaleTo(*content, {1, 1}, time);
    if (callback) t->onComplete.connect([callback] { callback(); });
  } else if (callback) {
    callback();
  }
}

void BaseDialog::PlayOutAnimation(std::function<void()> callback) {
  const float time = _outAnim ? _outAnim->Duration() : OUT_TIME;
  if (scene::Node* black = _blackImage.Get()) anim::FadeTo(*black, 0, time);
  if (_outAnim) {
    if (callback) _outAnim->onComplete.connect([callback] { callback(); });
    _outAnim->Restart();
  } else if (scene::Node* content = Content.Get()) {
    auto t = anim::ScaleTo(*content, {0, 0}, time);
    if (callback) t->onComplete.connect([callback] { callback(); });
  } else if (callback) {
    callback();
  }
}

void BaseDialog::OnStart() {
  InitAnimation();
  PlayInAnimation(nullptr);
}

// The callback holds a reference to the node rather than this dialog, and checks it, because the
// node may be gone when the animation ends. With nothing to animate, the node is destroyed within
// this call, so a caller must not touch the dialog afterwards.
void BaseDialog::Close() {
  scene::Ref<scene::Node> self(GetNode());
  PlayOutAnimation([self] {
    if (scene::Node* n = self.Get()) n->Destroy();
  });
}

void BaseDialog::OnDestroyed() {
  // Either tween may be null here, if the dialog has none or never started.
  for (auto* t : {&_inAnim, &_outAnim})
    if (*t) (*t)->Pause();
}

// ---- the exit confirmation

void ExitConfirmLogic::OnCreate() {
  _no = scene::Ref<UIButton>(Bind<UIButton>("No"));
  _yes = scene::Ref<UIButton>(Bind<UIButton>("Yes"));
  // The corner close button is optional, unlike the two answers it is looked up by path and may be
  // missing.
  if (scene::Node* close = GetNode()->Find("Dialog/Panel/Close")) _close = scene::Ref<UIButton>(close->Get<UIButton>());
}

void ExitConfirmLogic::OnShow(bool) {
  PlayInAnimation();
}

void ExitConfirmLogic::AddEvents() {
  OnClick(_no, [this] { Close(); });
  OnClick(_close, [this] { Close(); });
  OnClick(_yes, [this] {
    // The dialog is closed before the request to quit, so it does not depend on what happens after
    // that call.
    Close();
    PlatformTools::Instance().QuitGame();
  });
}

bool ExitConfirmLogic::OnBackClicked() {
  Close();
  return true;
}

void ExitConfirmLogic::Close() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::ExitConfirm);
}

// ---- the simple dialog

void SimpleDialogLogic::OnCreate() {
  if (scene::Node* n = GetNode()->FindDeep("Close")) _ui.closeBtn = n->Get<UIButton>();
  // The number passed to ButtonAction is the place in this list. It matches the number in the
  // node's name only while the names run from 0 without a gap: with Button1 absent, Button2 would
  // report 1.
  for (int i = 0; i < MAX_BUTTONS; ++i)
    if (scene::Node* n = GetNode()->FindDeep(fmt::format("Button{}", i)))
      if (auto* button = n->Get<UIButton>()) _ui.buttons.push_back(button);
}

void SimpleDialogLogic::OnShow(bool reshow) {
  // The pointer form of any_cast gives null for an empty or differently typed argument instead of
  // throwing. Old actions may then remain in _args, but _hasArgs keeps the handlers from calling
  // them.
  const auto* args = std::any_cast<SimpleDialogArgs>(&_arg);
  _hasArgs = args != nullptr;
  if (args) _args = *args;
  if (reshow) PlayInAnimation();
}

void SimpleDialogLogic::AddEvents() {
  OnClick(_ui.closeBtn, [this] {
    if (_hasArgs && _args.CloseAction) _args.CloseAction();
  });
  for (std::size_t i = 0; i < _ui.buttons.size(); ++i)
    OnClick(_ui.buttons[i], [this, i] {
      // The actions are read at the moment of the click, so arguments from a later show take
      // effect without connecting the buttons again.
      if (_hasArgs && _args.ButtonAction) _args.ButtonAction(static_cast<int>(i));
    });
}

bool SimpleDialogLogic::OnBackClicked() {
  // Returns true even when there is no back action to run.
  if (_hasArgs && _args.BackAction) _args.BackAction();
  return true;
}

// ---- the notifications prompt

void PromptUI::OnCreated() {
  auto connect = [this](const char* name, void (PromptUI::*action)()) {
    scene::Node* n = GetNode()->FindDeep(name);
    // A missing node or button is skipped. The connections are kept because the handlers hold this
    // object and must be cut in OnDestroyed.
    if (auto* button = n ? n->Get<UIButton>() : nullptr)
      _clicks.push_back(button->OnClickAsObservable().connect([this, action] { (this->*action)(); }));
  };
  connect("NotNow", &PromptUI::OnNotNowClicked);
  connect("Yes", &PromptUI::OnYesClicked);
  // Its two buttons are the ways out.
  if (scene::Node* close = GetNode()->Find("Dialog/Panel/Close")) close->SetActive(false);
}

void PromptUI::OnDestroyed() {
  for (auto& c : _clicks) c.disconnect();
  _clicks.clear();
}

bool PromptUI::ShowWith(const std::any& arg) {
  // The prompt takes no arguments: if one is given it stays as it is and reports false.
  if (arg.has_value()) return false;
  Show();
  return true;
}

void PromptUI::Show() {
  Analyze::Get<ScreenPush>().Show();
  GetNode()->SetActive(true);
}

void PromptUI::OnNotNowClicked() {
  Analyze::Get<ActionClickRefuse>().Click(ActionClickRefuse::PUSH);
  GetNode()->SetActive(false);
}

void PromptUI::OnYesClicked() {
  Analyze::Get<ActionClickAllow>().Click(ActionClickAllow::PUSH);
  GetNode()->SetActive(false);
}

// ---- the developer button

void DevButton::OnCreated() {
  if (auto* button = GetNode()->Get<UIButton>()) _click = button->OnClickAsObservable().connect([this] { OnClick(); });
  // Stays 0 when the context has no wall clock set.
  _createdUtcMs = Context::Get().wallClockMs ? Context::Get().wallClockMs() : 0;
}

void DevButton::OnDestroyed() {
  _click.disconnect();
}

// ---- the popup bubble

void PopupBubbleUI::Show(const std::string& text, std::function<void()> onEnd) {
  GetNode()->SetActive(true);
  if (scene::Node* title = GetNode()->FindDeep("Title"))
    if (auto* t = title->Get<widgets::Text>()) t->SetText(text);
  // Showing the bubble again before Close replaces the earlier callback, which is then not called.
  _onEnd = std::move(onEnd);
}

void PopupBubbleUI::Close() {
  GetNode()->SetActive(false);
  // The opener hears of it on the next frame, after the bubble is gone.
  if (auto onEnd = std::move(_onEnd)) Scheduler::Delay(std::move(onEnd));
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
  // Close then tells nobody.
  _onEnd = nullptr;
}

// The strings are the registry's keys and are independent of the C++ names, so renaming a class
// does not change its key.
void RegisterDialogScreens(scene::ComponentRegistry& registry) {
  registry.Register<BaseDialog>("BaseDialog");
  registry.Register<ExitConfirmLogic>("ExitConfirmLogic");
  registry.Register<SimpleDialogLogic>("SimpleDialogLogic");
  registry.Register<PopupBubbleUI>("PopupBubbleUI");
  registry.Register<PromptUI>("PromptUI");
  registry.Register<DevButton>("DevButton");
}

}  // namespace tessgrid
