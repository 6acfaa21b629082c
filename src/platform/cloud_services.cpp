/*
 * Asks the native cloud class for its dependency check and hands the status text, unchanged, to
 * the caller's callback.
 */
#include "platform/cloud_services.h"

#include <memory>

#include "platform/native_bridge.h"
#include "platform/native_classes.h"

namespace tessgrid {

void CloudServices::CheckDependencies(std::function<void(const std::string&)> onResult) {
  // Held by pointer because the receiver's captures are const, yet it must empty the callback
  // after the first answer.
  auto shared = std::make_shared<std::function<void(const std::string&)>>(std::move(onResult));
  native::Bridge::Get().AddReceiver(native::CLOUD_RECEIVER, [shared](std::string_view method, const std::string& text) {
    if (method != "OnDependencies" || !*shared) return;
    auto callback = std::exchange(*shared, nullptr);  // one answer per check
    callback(text);
  });
  native::Bridge::Get().CallWith(native::CLOUD_APP, "checkDependencies");
}

}  // namespace tessgrid
