/*
 * Turns the text messages of the native ad half into calls on C++ listeners and callbacks. The
 * name functions find or create a receiver in one shared map, store a listener or a pending
 * callback in it, and return the name it is registered under with the bridge. A message is matched
 * to its receiver by key, and OnMessage then branches on the method name. Listeners stay until
 * replaced or removed, while validity and readiness callbacks are matched by id and used once.
 * Malformed text mostly throws std::invalid_argument, but an answer to an unknown id is ignored.
 */
#include "services/ads/ad_event_callback.h"

#include <charconv>
#include <stdexcept>

#include "analytics/game_analytics.h"
#include "engine/json.h"
#include "engine/log.h"
#include "platform/native_bridge.h"

namespace tessgrid {

using native::Bridge;

void AdLog::Log(std::string_view text) {
  if (isDebug) log::Debug("[{}]: {}", TAG, text);
}

namespace {
// The whole text must be a decimal number that fits an int: "12" gives 12, while "12a", "+12" and
// an empty text throw.
int ReadId(std::string_view text) {
  int id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The error code covers missing digits and overflow; the end pointer covers characters left over
  // after the digits.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument("callback id is not a number: " + std::string(text));
  return id;
}

bool ReadFlag(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw std::invalid_argument("not a flag: " + std::string(text));
}

// Splits at single blanks into at most maxParts; the last part keeps the rest with its blanks.
// With 3 parts, "true 7 a b" gives "true", "7" and "a b". Even an empty text gives one part.
std::vector<std::string> SplitBlanks(const std::string& text, std::size_t maxParts) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (parts.size() + 1 < maxParts) {
    auto at = text.find(' ', from);
    if (at == std::string::npos) break;
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// Strings come back without quotes, other values as their JSON text, and a missing or null value
// as an empty string. The number 3 and the string "3" therefore read the same.
std::string TextOf(JsonView v) {
  return v.IsString() ? v.String() : v.Valid() && !v.IsNull() ? v.Dump() : std::string();
}
}  // namespace

// The bridge registration happens only on creation, so repeated calls for one key share a
// receiver. The reference is good until the receiver is removed.
EventCallback& EventCallback::FindOrCreate(const std::string& key) {
  auto it = receivers_.find(key);
  if (it != receivers_.end()) return *it->second;
  auto receiver = std::make_unique<EventCallback>();
  receiver->_placementId = key == LISTENER_NAME ? "" : key;
  EventCallback* raw = receiver.get();
  receivers_[key] = std::move(receiver);
  // The handler captures the key and not the object, so it holds no pointer that RemoveAdListener
  // or ResetAll could leave dangling.
  Bridge::Get().AddReceiver(ReceiverName(key), [key](std::string_view method, const std::string& text) {
    // The receiver may have been removed while the message waited.
    auto found = receivers_.find(key);
    if (found != receivers_.end()) found->second->OnMessage(method, text);
  });
  return *raw;
}

// A second listener for the placement replaces the first; callbacks pending in the same receiver
// are kept.
std::string EventCallback::GetAdListenerNotifyName(const std::string& placementId,
                                                   std::shared_ptr<IADListener> listener) {
  FindOrCreate(placementId)._iadListener = std::move(listener);
  return ReceiverName(placementId);
}

std::string EventCallback::GetInitListenerNotifyName(std::shared_ptr<IInitListener> listener) {
  FindOrCreate(LISTENER_NAME)._initListener = std::move(listener);
  return LISTENER_NAME;
}

// Stores nothing: events go to the listener in AdEventHelper, so only the shared receiver has to
// exist.
std::string EventCallback::GetEventListenerNotifyName() {
  FindOrCreate(LISTENER_NAME);
  return LISTENER_NAME;
}

// The id is the receiver's next number for this kind of question, starting at 1. The native answer
// must repeat it to reach this callback.
std::string EventCallback::GetIsValidListenerNotifyName(const std::string& placementId, FlagCallback cb, int& id) {
  EventCallback& r = FindOrCreate(placementId);
  id = ++r.isValidCallbackIndex;
  r._isValidListenerDict[id] = std::move(cb);
  return ReceiverName(placementId);
}

std::string EventCallback::GetIsValidWithValueListenerNotifyName(const std::string& placementId, DetailCallback cb,
                                                                 int& id) {
  EventCallback& r = FindOrCreate(placementId);
  id = ++r.isValidWithValueCallbackIndex;
  r._isValidWithValueListenerDict[id] = std::move(cb);
  return ReceiverName(placementId);
}

std::string EventCallback::GetIsReadyListenerNotifyName(const std::string& placementId, FlagCallback cb, int& id) {
  EventCallback& r = FindOrCreate(placementId);
  id = ++r.isReadyCallbackIndex;
  r._isReadyListenerDict[id] = std::move(cb);
  return ReceiverName(placementId);
}

// Drops the whole receiver, so callbacks still pending in it are never called. A new receiver for
// the placement counts its ids from 1 again.
void EventCallback::RemoveAdListener(const std::string& placementId) {
  auto it = receivers_.find(placementId);
  if (it == receivers_.end()) return;
  it->second->_iadListener.reset();
  Bridge::Get().RemoveReceiver(ReceiverName(placementId));
  receivers_.erase(it);
}

void EventCallback::ResetAll() {
  for (auto& [key, r] : receivers_) Bridge::Get().RemoveReceiver(ReceiverName(key));
  receivers_.clear();
}

// Expects a flag and an id: "true 7" calls callback 7 with true. Both are read before the lookup,
// so malformed text throws even when nothing is pending.
void EventCallback::Answer(std::map<int, FlagCallback>& pending, const std::string& text) {
  auto parts = SplitBlanks(text, 2);
  if (parts.size() < 2) throw std::invalid_argument("answer needs a flag and an id: " + text);
  bool flag = ReadFlag(parts[0]);
  int id = ReadId(parts[1]);
  auto it = pending.find(id);
  if (it == pending.end()) return;
  // The entry is erased before the call, so a repeated answer finds nothing and the callback may
  // ask again at once.
  auto cb = std::move(it->second);
  pending.erase(it);
  if (cb) cb(flag);
}

void EventCallback::OnMessage(std::string_view method, const std::string& text) {
  // Copies keep a listener alive while it runs, even if it replaces itself.
  auto ad = _iadListener;
  if (method == "OnADLoaded") {
    if (ad) ad->OnADLoaded(text);
  } else if (method == "OnADShow") {
    if (ad) ad->OnADShow(text);
  } else if (method == "OnADClick") {
    if (ad) ad->OnADClick(text);
  } else if (method == "OnADClose") {
    if (ad) ad->OnADClose(text);
  } else if (method == "OnRewardedVideoCompleted") {
    if (ad) ad->OnRewardedVideoCompleted(text);
  } else if (method == "OnError") {
    // Without a listener the error text is not even parsed, so malformed text throws only when
    // someone listens.
    if (!ad) return;
    auto json = Json::Parse(text);
    if (!json || !json->IsObject()) throw std::invalid_argument("ad error is not an object: " + text);
    JsonView j = *json;
    if (!j.Has("platform") || !j.Has("code") || !j.Has("msg"))
      throw std::invalid_argument("ad error lacks a key: " + text);
    ad->OnError(TextOf(j["platform"]), AdError{ReadId(TextOf(j["code"])), TextOf(j["msg"])});
  } else if (method == "OnInitSuccess") {
    if (auto init = _initListener) init->OnSuccess();
  } else if (method == "OnInitError") {
    auto init = _initListener;
    if (!init) return;
    AdLog::Log("EventCallbackOnInitError " + text);
    // These defaults remain when the native side sends an empty text.
    AdError error{0, "null"};
    if (!text.empty()) {
      auto colon = text.find(':');
      // "12:no fill" gives code 12 and message "no fill". Without a colon the whole text is taken
      // as the code and the message stays "null".
      std::string code = text.substr(0, colon);
      try {
        std::size_t used = 0;
        error.Code = std::stoi(code, &used);
      } catch (const std::exception& e) {
        error.Code = 0;
        log::Warn("ad init error code unreadable: {}", code);
      }
      if (colon != std::string::npos) error.Msg = text.substr(colon + 1);
    }
    init->OnError(error);
  } else if (method == "SendEvent") {
    if (!AdEventHelper::IsActive()) return;
    if (text.empty()) {
      log::Error("EventCallback SendEvent error: eventJson is null");
      return;
    }
    auto json = Json::Parse(text);
    if (!json || !json->IsObject()) throw std::invalid_argument("ad event is not an object");
    std::string name = TextOf((*json)["eventNameKey"]);
    // The name is read first and then removed, so the map holds just the event's own parameters.
    json->Erase("eventNameKey");
    AdEventHelper::SendEvent(name, MapFromJsonObject(*json));
  } else if (method == "SetEventProperty") {
    if (!AdEventHelper::IsActive()) return;
    if (text.empty()) {
      log::Error("EventCallback SetEventProperty error: propertyJson is null");
      return;
    }
    auto json = Json::Parse(text);
    if (!json || !json->IsObject()) throw std::invalid_argument("ad property is not an object");
    AdEventHelper::SetEventProperty(TextOf((*json)["EventPropertyKey"]), TextOf((*json)["EventPropertyValue"]));
  } else if (method == "IsValid") {
    Answer(_isValidListenerDict, text);
  } else if (method == "IsReady") {
    Answer(_isReadyListenerDict, text);
  } else if (method == "IsValidWithValue") {
    // Three parts at most, so the detail text may itself contain blanks.
    auto parts = SplitBlanks(text, 3);
    if (parts.size() < 3) throw std::invalid_argument("validity answer needs three parts: " + text);
    bool flag = ReadFlag(parts[0]);
    int id = ReadId(parts[1]);
    auto it = _isValidWithValueListenerDict.find(id);
    if (it == _isValidWithValueListenerDict.end()) return;
    auto cb = std::move(it->second);
    _isValidWithValueListenerDict.erase(it);
    if (cb) cb(flag, parts[2]);
  } else {
    // The shared receiver has an empty placement id, so its own name is put in for the log.
    log::Warn("ad receiver {} has no message {}", ReceiverName(_placementId.empty() ? LISTENER_NAME : _placementId),
              method);
  }
}

}  // namespace tessgrid
