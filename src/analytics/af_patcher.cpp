/*
 * Passes attribution events to a native class through the bridge. An event is either built in
 * steps, with BeginEvent, then Append for each pair, then Send, or handed over whole by SendJson
 * or SendEvent.
 */
#include "analytics/af_patcher.h"

#include "engine/log.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"

namespace tessgrid {

namespace {

// A std::exception from the bridge ends here as a logged warning, so callers carry on and are not
// told that the event was lost.
template <class... A>
void Call(const char* method, A&&... args) {
  try {
    native::Bridge::Get().CallWith(native::ATTRIBUTION_PATCHER, method, std::forward<A>(args)...);
  } catch (const std::exception& e) {
    log::Warn("AFPatcher: {} was not delivered: {}", method, e.what());
  }
}

}  // namespace

void AFPatcher::BeginEvent(const std::string& eventName) {
  Call("beginEvent", eventName);
}
void AFPatcher::Append(const std::string& key, const std::string& value) {
  Call("append", key, value);
}
void AFPatcher::Append(const std::string& key, std::int32_t value) {
  Call("append", key, int{value});
}
void AFPatcher::Append(const std::string& key, std::int64_t value) {
  Call("append", key, value);
}
void AFPatcher::Append(const std::string& key, float value) {
  Call("append", key, value);
}
void AFPatcher::Append(const std::string& key, double value) {
  Call("append", key, value);
}
void AFPatcher::Append(const std::string& key, bool value) {
  Call("append", key, value);
}
void AFPatcher::Send() {
  Call("send");
}
void AFPatcher::SendJson(const std::string& json) {
  Call("sendJson", json);
}

// Each entry becomes key, value and type name, each followed by Spliter, so two entries hold six
// of them and the text ends with one. A null map sends the name with an empty text.
void AFPatcher::SendEvent(const std::string& name, const AnalyticsMap* map) {
  _builder.clear();
  if (map)
    for (const auto& [key, value] : *map) {
      _builder += key;
      _builder += Spliter;
      _builder += ValueText(value);
      _builder += Spliter;
      _builder += ValueTypeName(value);
      _builder += Spliter;
    }
  Call("sendJson", name, _builder);
}

}  // namespace tessgrid
