#include "core/ui/toast_logic.h"

#include "core/ui/ui_manager.h"
#include "engine/anim/clip_component.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"

namespace tessgrid {

void ToastLogic::OnCreate() {
  DropAll();
  _ui.Text = Bind<widgets::Text>("Text");
}

void ToastLogic::OnShow(bool) {
  if (auto* text = std::any_cast<std::string>(&_arg); text && _ui.Text) _ui.Text->SetText(*text);
  PlayInAnimation();
  _tapArmed = true;
  _pressesAtShow = Presses();
  _timer.Start(CloseLater());
}

std::uint64_t ToastLogic::Presses() const {
  scene::Scene* scene = GetNode()->GetScene();
  return scene ? scene->Input().PressCount() : 0;
}

// The toast takes no touch: a press anywhere sends it away and still goes where it was meant,
// so a drag begun while the toast shows carries its piece.
void ToastLogic::Update(float) {
  if (!_tapArmed || Presses() == _pressesAtShow) return;
  DropAll();
  PlayOutAnimation();
}

Task ToastLogic::CloseLater() {
  co_await Seconds(SHOW_SECONDS);
  _tapArmed = false;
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
  _tapArmed = false;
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
