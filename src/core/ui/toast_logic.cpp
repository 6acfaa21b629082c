#include "core/ui/toast_logic.h"

#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/anim/clip_component.h"
#include "engine/widgets/text.h"

namespace tessgrid {

void ToastLogic::OnCreate() {
  DropAll();
  _ui.Text = Bind<widgets::Text>("Text");
  _ui.Bg = Bind<UIButton>("Bg");
  if (_ui.Bg)
    _tap = _ui.Bg->OnClickAsObservable().connect([this] {
      DropAll();
      PlayOutAnimation();
    });
}

void ToastLogic::OnShow(bool) {
  if (auto* text = std::any_cast<std::string>(&_arg); text && _ui.Text) _ui.Text->SetText(*text);
  PlayInAnimation();
  _timer.Start(CloseLater());
}

Task ToastLogic::CloseLater() {
  co_await Seconds(SHOW_SECONDS);
  _tap.disconnect();
  _timerFiring = true;  // the close that may follow must not cancel this very task
  PlayOutAnimation();
  _timerFiring = false;
}

bool ToastLogic::OnBackClicked() {
  DropAll();
  PlayOutAnimation();
  return true;
}

void ToastLogic::OnOutAnimationFinished() {
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::Toast);
}

void ToastLogic::DropAll() {
  _tap.disconnect();
  if (!_timerFiring) _timer.CancelAll();
}

// ---- ToastWidget ----

void ToastWidget::SetText(const std::string& message) {
  if (auto* text = GetNode()->FindDeep("Text") ? GetNode()->FindDeep("Text")->Get<widgets::Text>() : nullptr)
    text->SetText(message);
}

void ToastWidget::OnStart() {
  if (auto* clip = GetNode()->Get<anim::ClipComponent>()) _event = clip->OnEvent("DestroyMe", [this] { DestroyMe(); });
}

void ToastWidget::DestroyMe() {
  if (GetNode()) GetNode()->Destroy();
}

}  // namespace tessgrid
