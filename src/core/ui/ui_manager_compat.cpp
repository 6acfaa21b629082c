// The older overlays without a registry row. They are not counted as showing screens, sit
// outside the back stack and raise no "UIOpen".
#include "core/ui/legacy_overlays.h"
#include "core/ui/toast_logic.h"
#include "core/ui/ui_manager.h"
#include "engine/log.h"

namespace tessgrid {

scene::Node* UIManager::KeptOverlay(scene::Ref<scene::Node>& slot, const char* path) {
  if (!slot) slot = LoadView(path, GetNode());
  return slot.Get();
}

void UIManager::ShowOverlay(scene::Node* node, UIType type, const std::any& arg) {
  if (!node) {
    log::Error("overlay {}: no layout", UITypeName(type));
    return;
  }
  CompatOverlay* overlay = nullptr;
  for (std::size_t i = 0; i < node->ComponentCount() && !overlay; ++i)
    overlay = dynamic_cast<CompatOverlay*>(node->ComponentAt(i));
  if (!overlay) {
    log::Error("overlay {}: its layout has no overlay component", UITypeName(type));
    return;
  }
  if (!overlay->ShowWith(arg)) log::Error("overlay {}: wrong argument", UITypeName(type));
}

bool UIManager::CompatOpen(UIType type, const std::any& arg) {
  switch (type) {
    case UIType::LowScore: return true;
    case UIType::Prompt: ShowOverlay(KeptOverlay(_promptUi, PROMPT_PATH), type, arg); return true;
    case UIType::RewardADFail: ShowOverlay(KeptOverlay(_rewardAdFailUI, REWARD_AD_FAIL_PATH), type, arg); return true;
    case UIType::FirstGift: ShowOverlay(KeptOverlay(_firstGiftUI, FIRST_GIFT_PATH), type, arg); return true;
    case UIType::Mask:
      // A new mask on every call; the latest is kept.
      _maskUI = LoadView(MASK_PATH, GetNode());
      ShowOverlay(_maskUI.Get(), type, arg);
      return true;
    default: return false;
  }
}

void UIManager::Toast(const std::string& message) {
  if (_toastGO) return;  // one at a time: a message given meanwhile is dropped
  scene::Node* node = LoadView(TOAST_WIDGET_PATH, GetNode());
  if (!node) return;
  _toastGO = node;
  if (auto* widget = node->Get<ToastWidget>()) widget->SetText(message);
}

void UIManager::OpenConfirmUI() {
  if (!_confirmUI) _confirmUI = LoadView(CONFIRM_PATH, GetNode());
  if (auto* confirm = _confirmUI ? _confirmUI->Get<ConfirmUI>() : nullptr) confirm->Show();
}

}  // namespace tessgrid
