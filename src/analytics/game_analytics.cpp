/*
 * Sends analytics events through a native class, checks them in debug mode, and takes in
 * attribution data from the native side. An event is a transaction: BeginTransaction gives an id,
 * typed pairs are added under that id, and Send passes it on with platform flags. GameAnalytics
 * forwards these steps to impl_ and, while debug_ is set, to AnalyticsEventTracer, which keeps its
 * own record of open events. InitWith must run first, since calls that need impl_ throw while it
 * is null. Conversion data flows the other way, from a bridge message through
 * AnalyticsEngineHelper to AFConversionDataListener and its listener.
 */
#include "analytics/game_analytics.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"
#include "platform/service_settings.h"

namespace tessgrid {

using native::Bridge;

// Tests for All first so that the full set gets one word. Otherwise the names of the set bits are
// joined: AppsFlyer with Firebase gives "AppsFlyer, Firebase". Unknown bits add nothing, so a
// value with no known bit gives "None".
std::string PlatformNames(std::int32_t flags) {
  if (flags == AnalyticsPlatform::All) return "All";
  std::pair<std::int32_t, const char*> names[] = {{AnalyticsPlatform::AppsFlyer, "AppsFlyer"},
                                                  {AnalyticsPlatform::Facebook, "Facebook"},
                                                  {AnalyticsPlatform::Firebase, "Firebase"},
                                                  {AnalyticsPlatform::Corvantis, "Corvantis"}};
  std::string out;
  for (auto [bit, name] : names)
    if (flags & bit) out += (out.empty() ? "" : ", ") + std::string(name);
  return out.empty() ? "None" : out;
}

// The native analytics class.

void AnalyticsAndroidImpl::SetUserProperty(const std::string& name, const std::string& value) {
  Bridge::Get().CallWith(class_, "setUserProperty", name, value);
}
void AnalyticsAndroidImpl::SetEventProperty(const std::string& name, const std::string& value) {
  Bridge::Get().CallWith(class_, "setEventProperty", name, value);
}
void AnalyticsAndroidImpl::SetWEXU(const std::string& id) {
  Bridge::Get().CallWith(class_, "setWexu", id);
}
// The id returned is what ties the later pair and send calls to this event.
std::int64_t AnalyticsAndroidImpl::BeginTransaction(const std::string& name) {
  return Bridge::Get().CallWith(class_, "beginTransaction", name).Int();
}
void AnalyticsAndroidImpl::AddEventPairString(std::int64_t tid, const std::string& key, const std::string& value) {
  Bridge::Get().CallWith(class_, "addEventPairString", tid, key, value);
}
void AnalyticsAndroidImpl::AddEventPairInt(std::int64_t tid, const std::string& key, std::int32_t value) {
  Bridge::Get().CallWith(class_, "addEventPairInt", tid, key, int{value});
}
void AnalyticsAndroidImpl::AddEventPairFloat(std::int64_t tid, const std::string& key, float value) {
  Bridge::Get().CallWith(class_, "addEventPairFloat", tid, key, value);
}
void AnalyticsAndroidImpl::AddEventPairBool(std::int64_t tid, const std::string& key, bool value) {
  Bridge::Get().CallWith(class_, "addEventPairBool", tid, key, value);
}
void AnalyticsAndroidImpl::AddEventPairDouble(std::int64_t tid, const std::string& key, double value) {
  Bridge::Get().CallWith(class_, "addEventPairDouble", tid, key, value);
}
void AnalyticsAndroidImpl::Send(std::int64_t tid, std::int32_t flags) {
  Bridge::Get().CallWith(class_, "send", tid, int{flags});
}
std::string AnalyticsAndroidImpl::GetUUID() {
  return Bridge::Get().CallWith(class_, "getUUID").String();
}

// The facade.

void GameAnalytics::Init(const AnalyticsSettings& settings) {
  InitWith(settings, std::make_unique<AnalyticsAndroidImpl>(ServiceSettings::Get().analyticsClass));
}

// Takes the implementation from the caller, so any AnalyticsBase can stand behind the facade. Init
// passes the Android one, with the class name from the service settings.
void GameAnalytics::InitWith(const AnalyticsSettings& settings, std::unique_ptr<AnalyticsBase> impl) {
  settings_ = settings;
  debug_ = settings.IsDebug;
  AnalyticsLog::SetDebug(settings.IsDebug);
  AnalyticsEventTracer::Init(settings.ExceptionWhenError());
  // Set last: until this line CheckInit goes by the previous state, so a first start counts as
  // initialised only once settings and tracer are ready.
  impl_ = std::move(impl);
}

// After this, calls that need the implementation throw again until the next InitWith. The tracer's
// open events are dropped with it.
void GameAnalytics::Shutdown() {
  impl_.reset();
  debug_ = false;
  AnalyticsEventTracer::Reset();
}

// Reports failure by throwing, never by returning false.
bool GameAnalytics::CheckInit() {
  if (!impl_) throw AnalyticsNotInitialized();
  return true;
}

std::int64_t GameAnalytics::BeginTransaction(const std::string& name) {
  CheckInit();
  std::int64_t tid = impl_->BeginTransaction(name);
  // The tracer comes second because it files the event under the id the native side has just
  // given. For pairs and sends it comes first, so a tracer error that throws keeps that call from
  // the native side.
  if (debug_) AnalyticsEventTracer::BeginTransaction(name, tid);
  return tid;
}

bool GameAnalytics::AddEventPairString(std::int64_t tid, const std::string& key, const std::string& value) {
  CheckInit();
  if (debug_) AnalyticsEventTracer::AddEventPair(tid, key, value, true);
  // An empty text is not passed on, though in debug mode the tracer has already noted and counted
  // it.
  if (!value.empty()) impl_->AddEventPairString(tid, key, value);
  return true;
}

bool GameAnalytics::AddEventPairInt(std::int64_t tid, const std::string& key, std::int32_t value) {
  CheckInit();
  if (debug_) AnalyticsEventTracer::AddEventPair(tid, key, std::to_string(value), false);
  impl_->AddEventPairInt(tid, key, value);
  return true;
}

bool GameAnalytics::AddEventPairFloat(std::int64_t tid, const std::string& key, float value) {
  CheckInit();
  if (debug_) AnalyticsEventTracer::AddEventPair(tid, key, fmt::format("{}", value), false);
  impl_->AddEventPairFloat(tid, key, value);
  return true;
}

bool GameAnalytics::AddEventPairDouble(std::int64_t tid, const std::string& key, double value) {
  CheckInit();
  if (debug_) AnalyticsEventTracer::AddEventPair(tid, key, fmt::format("{}", value), false);
  impl_->AddEventPairDouble(tid, key, value);
  return true;
}

bool GameAnalytics::AddEventPairBool(std::int64_t tid, const std::string& key, bool value) {
  CheckInit();
  if (debug_) AnalyticsEventTracer::AddEventPair(tid, key, value ? "True" : "False", false);
  impl_->AddEventPairBool(tid, key, value);
  return true;
}

void GameAnalytics::Send(std::int64_t tid, std::int32_t flags) {
  CheckInit();
  // Stands after CheckInit, so a call before initialisation throws even when there is nothing to
  // send.
  if (flags <= 0) return;
  if (debug_) AnalyticsEventTracer::Send(tid, flags);
  impl_->Send(tid, flags);
}

void GameAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  CheckInit();
  if (debug_) AnalyticsEventTracer::SetUserProperty(name, value);
  impl_->SetUserProperty(name, value);
}

void GameAnalytics::SetEventProperty(const std::string& name, const std::string& value) {
  CheckInit();
  impl_->SetEventProperty(name, value);
}

void GameAnalytics::SetWEXU(const std::string& id) {
  CheckInit();
  impl_->SetWEXU(id);
}

std::string GameAnalytics::GetUUID() {
  CheckInit();
  return impl_->GetUUID();
}

// The test is on the exact lower-case prefix: "grt_level" goes to All, "scr_levelboard" to
// Firebase and Corvantis.
std::int32_t GameAnalytics::FlagsFor(std::string_view name) {
  return name.starts_with("grt") ? AnalyticsPlatform::All : AnalyticsPlatform::Firebase | AnalyticsPlatform::Corvantis;
}

void GameAnalytics::SendEvent(const std::string& name, const AnalyticsMap& map, std::int32_t flags) {
  CheckInit();
  // Leaves before a transaction is begun, so that none is opened for an event that goes nowhere.
  if (flags == 0) return;
  std::int64_t tid = BeginTransaction(name);
  MakeHandleTransaction(tid, map);
  Send(tid, flags);
}

void GameAnalytics::SendEvent(const std::string& name, const AnalyticsMap& map) {
  SendEvent(name, map, FlagsFor(name));
}

// The bundle adds its own pairs under the id it is given, between begin and send. A null bundle is
// ignored, even before initialisation.
void GameAnalytics::SendEvent(const IAnalyticsBundle* bundle) {
  if (!bundle) return;
  std::string name(bundle->Name());
  std::int64_t tid = BeginTransaction(name);
  bundle->MakeTransaction(tid);
  Send(tid, FlagsFor(name));
}

// Picks the typed call by the alternative the value holds. Null and unsupported values match no
// branch and are left out without a message. A 64-bit integer is sent as its low 32 bits, so 7
// stays 7 and 4294967301 becomes 5.
void GameAnalytics::MakeHandleTransaction(std::int64_t tid, const AnalyticsMap& map) {
  for (const auto& [key, value] : map) {
    if (auto* s = std::get_if<std::string>(&value))
      AddEventPairString(tid, key, *s);
    else if (auto* d = std::get_if<double>(&value))
      AddEventPairDouble(tid, key, *d);
    else if (auto* f = std::get_if<float>(&value))
      AddEventPairFloat(tid, key, *f);
    else if (auto* l = std::get_if<std::int64_t>(&value))
      AddEventPairInt(tid, key, static_cast<std::int32_t>(static_cast<std::uint32_t>(*l)));
    else if (auto* i = std::get_if<std::int32_t>(&value))
      AddEventPairInt(tid, key, *i);
    else if (auto* b = std::get_if<bool>(&value))
      AddEventPairBool(tid, key, *b);
  }
}

// Logging.

void AnalyticsLog::Log(std::string_view message) {
  // Written only in debug mode, whereas LogError writes in any mode.
  if (debug_) log::Debug("[PeloraAnalytics] {}", message);
}
void AnalyticsLog::LogError(std::string_view message) {
  log::Error("[PeloraAnalytics] {}", message);
}

// Attribution.

namespace {
// Whole numbers become 64-bit integers and other numbers become doubles. Lists and objects are
// kept as unsupported values with their JSON text, so they can still be logged by ValueText.
AnalyticsValue FromJson(JsonView v) {
  switch (v.Type()) {
    case JsonType::String: return v.String();
    case JsonType::Int: return std::int64_t{v.Int()};
    case JsonType::Float: return v.Number();
    case JsonType::Bool: return v.Bool();
    case JsonType::Null:
    case JsonType::Missing: return std::monostate{};
    case JsonType::Array: return UnsupportedValue{"List", v.Dump()};
    case JsonType::Object: return UnsupportedValue{"Dictionary", v.Dump()};
  }
  return std::monostate{};
}
}  // namespace

AnalyticsMap MapFromJsonObject(JsonView object) {
  AnalyticsMap map;
  // Put replaces an earlier value, so if a key is visited twice the later value wins and the first
  // position stays.
  object.ForEach([&](std::string_view key, JsonView v) { map.Put(key, FromJson(v)); });
  return map;
}

void AFConversionDataListener::SetListener(DataListener listener) {
  // An empty listener is replaced by one that does nothing, so the calls below need no null test.
  dataListener_ = listener ? std::move(listener) : [](const AnalyticsMap&) {};
  // Data may have arrived before the listener was set. It is handed over at once, unless the
  // stored map is empty.
  if (data_ && !data_->Empty()) {
    try {
      dataListener_(*data_);
    } catch (const std::exception& e) {
      log::Error("conversion data listener failed: {}", e.what());
    }
  }
}

void AFConversionDataListener::SetFailListener(FailListener listener) {
  failListener_ = std::move(listener);
}

void AFConversionDataListener::SetupAfSuccessData(const std::string& json) {
  std::string error;
  auto parsed = Json::Parse(json, &error);
  // Unreadable text or a value that is not an object is logged and dropped; data stored earlier
  // stays as it was.
  if (!parsed || !parsed->IsObject()) {
    log::Error("conversion data unreadable: {}", error.empty() ? "not an object" : error);
    return;
  }
  // Stored before the listener runs, so GetData already returns it inside the listener, and a
  // listener set later still receives it even if this one throws.
  data_ = MapFromJsonObject(*parsed);
  try {
    dataListener_(*data_);
  } catch (const std::exception& e) {
    log::Error("conversion data listener failed: {}", e.what());
  }
}

void AFConversionDataListener::SetupAfFailData(const std::string& text) {
  // Kept even when no listener is set. Unlike success data, a failure is not replayed by
  // SetFailListener.
  failure_ = text;
  if (!failListener_) return;
  try {
    failListener_(text);
  } catch (const std::exception& e) {
    log::Error("conversion failure listener failed: {}", e.what());
  }
}

// Null until conversion data has been read. The pointer leads into data_, so it must not be kept
// across Reset.
const AnalyticsMap* AFConversionDataListener::GetData() {
  return data_ ? &*data_ : nullptr;
}

void AFConversionDataListener::Reset() {
  data_.reset();
  failure_.clear();
  dataListener_ = [](const AnalyticsMap&) {};
  failListener_ = [](const std::string&) {};
}

// The receiver.

void AnalyticsEngineHelper::Create() {
  // Makes a repeated call harmless: one instance and one receiver registration.
  if (instance_) return;
  // Has to exist before the receiver is added, because the handler calls through instance_.
  instance_.reset(new AnalyticsEngineHelper());
  Bridge::Get().AddReceiver(NAME, [](std::string_view method, const std::string& text) {
    if (method == "OnAppsflyerConversionDataSucceed")
      instance_->OnAppsflyerConversionDataSucceed(text);
    else if (method == "OnAppsflyerConversionDataFail")
      instance_->OnAppsflyerConversionDataFail(text);
    else
      log::Warn("{} has no message {}", NAME, method);
  });
}

void AnalyticsEngineHelper::OnAppsflyerConversionDataSucceed(const std::string& json) {
  AFConversionDataListener::SetupAfSuccessData(json);
}
void AnalyticsEngineHelper::OnAppsflyerConversionDataFail(const std::string& text) {
  AFConversionDataListener::SetupAfFailData(text);
}

// Only queues the action under the lock; it runs at the next Update.
void AnalyticsEngineHelper::RunOnMainThread(std::function<void()> action) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(action));
}

void AnalyticsEngineHelper::Update() {
  std::lock_guard lock(queueMutex_);
  while (!queue_.empty()) {
    // Taken out of the queue before it runs, so an action that throws is not run a second time.
    // Actions run in the order they were queued.
    auto action = std::move(queue_.front());
    queue_.erase(queue_.begin());
    // An empty std::function is skipped, since calling it would throw.
    if (action) action();
  }
}

// The validator.

void AnalyticsEventTracer::Init(bool exceptionWhenError) {
  exceptionWhenError_ = exceptionWhenError;
}

void AnalyticsEventTracer::Reset() {
  open_.clear();
  cache_.reset();
  userProperties_.clear();
}

// Compares with ASCII ranges, so the result does not depend on the locale and the bytes of
// accented letters are refused.
bool AnalyticsEventTracer::ValidFirst(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool AnalyticsEventTracer::ValidLater(char c) {
  return ValidFirst(c) || (c >= '0' && c <= '9');
}

// With exceptionWhenError_ the first problem ends the check by throwing. Otherwise it is logged
// and the checks go on, so one name can give several messages and the event is still sent.
void AnalyticsEventTracer::Error(const std::string& message) {
  if (exceptionWhenError_) throw std::runtime_error(message);
  log::Error("{}", message);
}

void AnalyticsEventTracer::CheckEventName(const std::string& name) {
  // Returns at once, because the checks below read the first character.
  if (name.empty()) return Error("event name null:");
  if (name.size() < 2) Error("event name too short, less than 2:" + name);
  // Forty characters pass and 41 are reported.
  if (name.size() > 40) Error("event name too long, more than 40:" + name);
  if (!ValidFirst(name[0])) Error("event name start with invalid character:" + name);
  for (std::size_t i = 1; i < name.size(); ++i)
    if (!ValidLater(name[i])) Error("event name has invalid character:" + name);
}

void AnalyticsEventTracer::BeginTransaction(const std::string& name, std::int64_t tid) {
  CheckEventName(name);
  for (auto& [id, c] : open_)
    if (id == tid) {
      // The first event under this id keeps its record; the second gets none of its own.
      AnalyticsLog::LogError("Error in begin transaction exist [TransactionId] = " + std::to_string(tid));
      return;
    }
  // Reuses the container of a finished event if there is one. Moving it out leaves cache_ null,
  // and name, count and text are all set again below because they may hold the old event.
  auto container = cache_ ? std::move(cache_) : std::make_unique<Container>();
  container->name = name;
  container->count = 0;
  container->text = "[Analyze:" + name + "]";
  open_.emplace_back(tid, std::move(container));
}

void AnalyticsEventTracer::AddEventPair(std::int64_t tid, const std::string& key, const std::string& value,
                                        bool isText) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& e) { return e.first == tid; });
  // Pairs for an id that is not open are ignored, such as those of an event begun while debug mode
  // was off.
  if (it == open_.end()) return;
  Container& c = *it->second;
  if (key.empty()) {
    Error("empty event param name:" + c.name);
  } else {
    if (key.size() < 2) Error("event param name too short, less than 2:" + c.name + "-" + key);
    if (key.size() > 40) Error("event param name too long, more than 40:" + c.name + "-" + key);
    if (!ValidFirst(key[0])) Error("event param name starts with invalid character:" + c.name + "  " + key);
    for (std::size_t i = 1; i < key.size(); ++i)
      if (!ValidLater(key[i])) Error("event param name has invalid character:" + c.name + "  " + key);
  }
  // Only texts have a length limit, counted in bytes: 100 pass, 101 are reported.
  if (isText && value.size() > 100)
    Error("event param value too long, more than 100:\n" + c.name + "\n " + key + "\n " + value);
  c.text += "[" + key + ":" + value + "]";
  ++c.count;
}

void AnalyticsEventTracer::Send(std::int64_t tid, std::int32_t flags) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& e) { return e.first == tid; });
  if (it == open_.end()) return;
  auto container = std::move(it->second);
  // Removed before the count is checked, so the event does not stay open if Error throws.
  open_.erase(it);
  // The number of pairs is known only at this point: 25 pass, 26 are reported.
  if (container->count > 25) Error("event has more than 25 params:" + container->name);
  container->text += "=> [" + PlatformNames(flags) + "]";
  AnalyticsLog::Log(container->text);
  // Keeps one spare container at most; if the place is taken, this one is freed.
  if (!cache_) cache_ = std::move(container);
}

void AnalyticsEventTracer::SetUserProperty(const std::string& name, const std::string& value) {
  if (name.empty()) {
    Error("empty user property name");
  } else {
    if (name.size() > 24) Error("user property name is too long:" + name);
    if (!ValidFirst(name[0])) Error("user property name start with invalid character:" + name);
    for (std::size_t i = 1; i < name.size(); ++i)
      if (!ValidLater(name[i])) Error("user property name has invalid character:" + name);
  }
  if (value.size() > 36) Error("user property value is too long:[" + name + "][" + value + "]");
  // Names are listed once, so setting the same property again does not bring the limit nearer.
  if (std::find(userProperties_.begin(), userProperties_.end(), name) == userProperties_.end())
    userProperties_.push_back(name);
  // The limit is 22 names although the message says 25.
  if (userProperties_.size() > 22) Error("user property reach max count >>>> 25");
  AnalyticsLog::Log("set user property:[" + name + "][" + value + "]");
}

// Platform utilities.

std::string LocalHelper::CodeOf(int language) {
  // The position in the table is the language number, so the order must not change: 10 gives "EN",
  // 14 gives "FR" and 41, the last, "ZH_TW". Numbers outside 0 to 41 give "EN".
  static const char* CODES[] = {"AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
                                "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
                                "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI", "ZH", "ZH_TW"};
  if (language < 0 || language >= static_cast<int>(std::size(CODES))) return "EN";
  return CODES[language];
}

// Falls back to "EN" both when the native call throws NativeError and when it yields -1, which
// CodeOf treats as out of range.
std::string LocalHelper::GetLanguage() {
  try {
    return CodeOf(static_cast<int>(Bridge::Get().CallWith(native::DEVICE, "systemLanguage").Int(-1)));
  } catch (const native::NativeError&) {
    return "EN";
  }
}

}  // namespace tessgrid
