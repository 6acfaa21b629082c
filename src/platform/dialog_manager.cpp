/*
 * Puts a two-button question to the native dialog class and brings the answer back to the caller's
 * callback. Each question registers its own receiver on the bridge, passes that name along with
 * the call, and drops the receiver once the answer comes in.
 */
#include "platform/dialog_manager.h"

#include <memory>

#include <fmt/format.h>

#include "platform/native_bridge.h"
#include "platform/native_classes.h"

namespace tessgrid {

void DialogManager::SetLabel(std::string confirm, std::string cancel, std::string close) {
  confirm_ = std::move(confirm);
  cancel_ = std::move(cancel);
  close_ = std::move(close);
}

void DialogManager::ShowSubmitDialog(const std::string& title, const std::string& message,
                                     std::function<void(bool)> callback) {
  // Each question has a receiver of its own, so answers to two open dialogs cannot cross.
  std::string receiver = fmt::format("{}.{}", native::DIALOG_RECEIVER, ++nextQuestion_);
  // Captures of the lambda below are const, so the callback sits behind a shared pointer where
  // std::exchange can empty it before it runs.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
  native::Bridge& bridge = native::Bridge::Get();
  bridge.AddReceiver(receiver, [receiver, shared](std::string_view method, const std::string& text) {
    if (method != ANSWER) return;
    native::Bridge::Get().RemoveReceiver(receiver);
    if (auto answer = std::exchange(*shared, nullptr)) answer(text == "true");
  });
  bridge.CallWith(native::DIALOG, "showSubmitDialog", receiver, title, message, confirm_, cancel_, close_);
}

}  // namespace tessgrid
