/*
 * Forwards user id requests to a Java-side class through the native bridge and routes the
 * asynchronous reply back. WexuManager::Generate wraps the caller's callback, AndroidWexu stores
 * the wrapper in the static listener slot, and the bridge receiver later delivers the text to it.
 * Init must come before Generate, and Reset drops the receiver along with the state.
 */
#include "services/wexu_manager.h"

#include "engine/log.h"
#include "platform/native_bridge.h"
#include "platform/service_settings.h"

namespace tessgrid {

using native::Bridge;

void AndroidWexu::Init(bool isDebug, const std::string& uuid) {
  Bridge::Get().CallWith(ServiceSettings::Get().userIdClass, "init", isDebug, uuid);
}

void AndroidWexu::Generate(std::function<void(const std::string&)> onGenerate) {
  // Stored before the call goes out, so even an immediate answer finds its listener.
  WexuCallbackListener::SetListener(std::move(onGenerate));
  Bridge::Get().CallWith(ServiceSettings::Get().userIdClass, "generate", WexuCallbackListener::GetListenerObjectName());
}

std::string WexuCallbackListener::GetListenerObjectName() {
  // Registers the receiver on first use only; Reset clears the flag so that it can be registered
  // again.
  if (!_listenerObject) {
    _listenerObject = true;
    Bridge::Get().AddReceiver(NAME, [](std::string_view method, const std::string& text) {
      if (method == "OnGenerate")
        OnGenerate(text);
      else
        log::Warn("{} has no message {}", NAME, method);
    });
  }
  return NAME;
}

void WexuCallbackListener::OnGenerate(const std::string& wexu) {
  // Calls a local copy, so a listener that replaces or resets the slot does not destroy itself
  // while running.
  if (auto listener = _listener) listener(wexu);
}

void WexuCallbackListener::Reset() {
  if (_listenerObject) Bridge::Get().RemoveReceiver(NAME);
  _listenerObject = false;
  _listener = nullptr;
}

void WexuManager::Init(const WexuSettings& settings) {
  _wexu = std::make_unique<AndroidWexu>();
  _settings = settings;
  _wexu->Init(settings.IsDebug(), settings.GetUuid());
}

void WexuManager::Generate(std::function<void(const std::string&)> onGenerate) {
  if (!_wexu || !_settings) {
    log::Error("WexuManager need init first.");
    return;
  }
  _wexu->Generate([onGenerate = std::move(onGenerate)](const std::string& id) {
    _currentWexu = id;
    if (onGenerate) onGenerate(id);
  });
}

void WexuManager::Reset() {
  _settings.reset();
  _wexu.reset();
  _currentWexu.clear();
  WexuCallbackListener::Reset();
}

}  // namespace tessgrid
