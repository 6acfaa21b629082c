/*
 * Answers the game's calls to phone-native classes with desktop objects registered on the Bridge.
 * InstallStandIns makes them and binds them to class names, many of which come from
 * ServiceSettings, so the settings must be loaded first. A call arrives as a method name with
 * positional arguments; it may be recorded in NativeLog, and its answer is either the returned
 * value or a message sent through the Bridge, at once or after a delay. The ad state lives in one
 * shared object, g_ads, which the free functions and the AdPresentation hooks consult. Device ids
 * and the tracking status persist as JSON files in the data folder.
 */
#include "platform/desktop/stand_ins.h"

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"
#include "platform/ad_presentation.h"
#include "platform/desktop/desktop_accounts.h"
#include "platform/desktop/native_log.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"
#include "platform/service_settings.h"

namespace tessgrid::desktop {
namespace {

using native::Bridge;
using native::NativeError;

constexpr double HOUSE_AD_SECONDS = 3.0;  // a rewarded card pays after this long
constexpr double BANNER_HEIGHT_PX = 180;
constexpr const char* HOUSE_NETWORK = "house";

// The tips that the house cards carry, as terms of the services texts.
constexpr const char* HOUSE_TIPS[] = {"house_ad_tip_boxes",  "house_ad_tip_holder",  "house_ad_tip_rotate",
                                      "house_ad_tip_streak", "house_ad_tip_corners", "house_ad_tip_daily"};

// Pairs positional arguments with names for the log. It stops at the shorter of the two lists: one
// argument against {"name", "value"} yields only "name", and arguments beyond the names are left
// out. The names matter for privacy as well, since NativeLog hides values by their key.
Json Fields(JsonView args, std::initializer_list<const char*> names) {
  Json f = Json::Object();
  std::size_t i = 0;
  for (const char* name : names) {
    if (i >= args.Size()) break;
    f.Set(name).Assign(args.At(i++));
  }
  return f;
}

// Each digit takes one draw from the context's shared random source, so making an id also moves
// that source on.
std::string RandomHex(int digits) {
  static const char* HEX = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < digits; ++i) out += HEX[Context::Get().random() % 16];
  return out;
}

// The identities that a phone would keep for the app: the analytics UUID and the device user id.
class DeviceIdentity {
 public:
  // Returns the id kept under `key`, making and storing it on first use. The file is read again on
  // each call.
  std::string Value(const std::string& key) {
    // Held over the whole read, make and write, so two threads asking for the first time cannot
    // end up with different ids.
    std::lock_guard lock(mutex_);
    auto path = Context::Get().dataDir / "device_ids.json";
    Json ids = Json::Object();
    // A file that is missing, unreadable or not an object counts as empty, so new ids replace
    // whatever it held.
    if (files::LoadJson(path, ids) != files::LoadResult::Loaded || !ids.IsObject()) ids = Json::Object();
    std::string value = ids[key].String();
    if (value.empty()) {
      // The pieces follow the 8-4-4-4-12 layout of a random UUID: the fixed 4 is its version digit
      // and the fixed a its variant digit, each followed by three random ones. Any other key gets
      // "wx" and 22 digits, 24 characters in all.
      value = key == "uuid"
                  ? RandomHex(8) + "-" + RandomHex(4) + "-4" + RandomHex(3) + "-a" + RandomHex(3) + "-" + RandomHex(12)
                  : "wx" + RandomHex(22);
      ids.Set(key).SetString(value);
      // Without a data folder the id is returned but not kept, so the next call makes a different
      // one.
      if (!Context::Get().dataDir.empty()) files::WriteAtomic(path, ids.Dump(2));
    }
    return value;
  }

 private:
  std::mutex mutex_;
};

DeviceIdentity& Identity() {
  static DeviceIdentity identity;
  return identity;
}

// A stand-in that logs each call under its service name and answers from a table.
class TableStandIn : public native::NativeClass {
 public:
  using Answer = std::function<Json(JsonView args)>;
  // Each method maps to the names its arguments get in the log and to the function that answers. A
  // null function means that the call is only logged and returns an empty value.
  TableStandIn(std::string service, std::map<std::string, std::pair<std::vector<const char*>, Answer>> methods)
      : service_(std::move(service)), methods_(std::move(methods)) {}

  Json Call(std::string_view method, JsonView args) override {
    auto it = methods_.find(std::string(method));
    // A method absent from the table is an error rather than an empty answer, so a new native call
    // needs an entry here first.
    if (it == methods_.end()) throw NativeError(fmt::format("{} has no method {}", service_, method));
    std::vector<const char*> names = it->second.first;
    Json f = Json::Object();
    // The names limit only what is logged; the answer function below still receives all the
    // arguments.
    for (std::size_t i = 0; i < names.size() && i < args.Size(); ++i) f.Set(names[i]).Assign(args.At(i));
    // Written before the answer runs, so this line precedes any that the answer itself causes.
    NativeLog::Get().Write(service_, method, f);
    return it->second.second ? it->second.second(args) : Json();
  }

 private:
  std::string service_;
  std::map<std::string, std::pair<std::vector<const char*>, Answer>> methods_;
};

// The argument's type picks the overload, so callers spell it out. Value(33) would be ambiguous,
// as an int converts equally well to all three numeric forms, and Value("false") would pick bool,
// because a pointer converts to bool ahead of std::string.
Json Value(std::int64_t v) {
  Json j;
  j.SetInt(v);
  return j;
}
Json Value(double v) {
  Json j;
  j.SetNumber(v);
  return j;
}
Json Value(bool v) {
  Json j;
  j.SetBool(v);
  return j;
}
Json Value(const std::string& v) {
  Json j;
  j.SetString(v);
  return j;
}

// The analytics half: keeps open transactions and writes each sent event as one line.
class AnalyticsStandIn : public native::NativeClass {
 public:
  // An event takes several calls: beginTransaction hands out an id, the addEventPair calls fill
  // it, and send writes it. Only the finished event reaches the log; the steps before it and
  // getUUID leave no line.
  Json Call(std::string_view method, JsonView args) override {
    std::lock_guard lock(mutex_);
    if (method == "beginTransaction") {
      std::int64_t id = next_++;
      open_[id] = {args.At(0).String(), Json::Object()};
      return Value(id);
    }
    // Matches by prefix, so all method names that begin this way store their value alike. A pair
    // for an unknown or already sent id is ignored.
    if (method.starts_with("addEventPair")) {
      auto it = open_.find(args.At(0).Int());
      if (it != open_.end()) it->second.second.Set(args.At(1).String()).Assign(args.At(2));
      return {};
    }
    if (method == "send") {
      auto it = open_.find(args.At(0).Int());
      if (it == open_.end()) return {};
      Json f = Json::Object();
      f.Set("name").SetString(it->second.first);
      f.Set("flags").SetInt(args.At(1).Int());
      f.Set("params").Assign(it->second.second);
      // The fields are taken from the entry before this, because erasing ends `it`. A second send
      // with the same id finds nothing and writes no line.
      open_.erase(it);
      NativeLog::Get().Write("analytics", "send", f);
      return {};
    }
    if (method == "getUUID") return Value(Identity().Value("uuid"));
    if (method == "setUserProperty" || method == "setEventProperty") {
      NativeLog::Get().Write("analytics", method, Fields(args, {"name", "value"}));
      return {};
    }
    if (method == "setWexu") {
      NativeLog::Get().Write("analytics", method, Fields(args, {"id"}));
      return {};
    }
    throw NativeError(fmt::format("analytics has no method {}", method));
  }

 private:
  std::mutex mutex_;
  std::int64_t next_ = 1;
  // Open transactions by id, each with its event name and parameters. An entry leaves only through
  // send, so an event that is begun and never sent stays here.
  std::map<std::int64_t, std::pair<std::string, Json>> open_;
};

}  // namespace

// House ads: every check is answered, a shown placement refills itself, and a rewarded card
// pays after three seconds unless it is closed first.
class AdStandIn : public native::NativeClass {
 public:
  explicit AdStandIn(AdFill fill) : fill_(fill) {}

  // Counts from the next check, load or show. A card already on screen runs to its end, and a
  // visible banner stays until the next banner call.
  void SetFill(AdFill fill) { fill_ = fill; }

  Json Call(std::string_view method, JsonView args) override {
    std::string m(method);
    NativeLog::Get().Write("ads", m, LogFields(m, args));
    if (m == "setInitListenerCallback") {
      initReceiver_ = args.At(0).String();
    } else if (m == "init") {
      // The receiver must have been set beforehand; without one, init sends nothing and the
      // success message is not made up for later.
      if (!initReceiver_.empty()) Bridge::Get().Send(initReceiver_, "OnInitSuccess", "");
    } else if (m == "setADListener") {
      receivers_[args.At(0).String()] = args.At(1).String();
    } else if (m == "load") {
      Load(args.At(0).String());
    } else if (m == "getBannerHeightPixel") {
      return Value(BANNER_HEIGHT_PX);
    } else if (m == "getBannerOffsetPixel") {
      return Value(0.0);
    } else if (m == "isValid" || m == "isReady") {
      // Only None counts as having no ad. Error still answers "True", because that mode fails
      // later, while the card is showing.
      bool yes = fill_ != AdFill::None;
      // isReady carries an adShowId as its third argument, which moves the receiver from index 2
      // to 3. The number after the receiver is sent back with the answer: 7 gives "True 7".
      std::size_t receiverAt = m == "isValid" ? 2 : 3;
      Bridge::Get().Send(args.At(receiverAt).String(), m == "isValid" ? "IsValid" : "IsReady",
                         fmt::format("{} {}", yes ? "True" : "False", args.At(receiverAt + 1).Int()));
    } else if (m == "isValidWithValue") {
      // Answers in three parts split by blanks: the flag, the caller's number and the JSON from
      // Detail.
      bool yes = fill_ != AdFill::None;
      Bridge::Get().Send(
          args.At(2).String(), "IsValidWithValue",
          fmt::format("{} {} {}", yes ? "True" : "False", args.At(3).Int(), Detail(args.At(0).String())));
    } else if (m == "show") {
      Show(args.At(0).String(), args.At(1).String());
    } else if (m == "showBanner") {
      banner_ = fill_ != AdFill::None;
    } else if (m == "hideBanner") {
      banner_ = false;
    }
    return {};
  }

  // A card ends by the clock, not by an event: one started at 10.0 has endsAt 13.0 and no longer
  // counts as showing at 13.0, even though showing_ still holds it.
  std::optional<HouseAd> Showing() const {
    if (!showing_ || Context::Get().clock.realTime >= showing_->endsAt) return std::nullopt;
    return showing_;
  }
  bool BannerShown() const { return banner_; }

  // Ends the card before its time and returns false when none is on screen, including one whose
  // three seconds have run out.
  bool Close() {
    if (!Showing()) return false;
    // The messages queued by Show have to be withdrawn first. Otherwise a rewarded card closed
    // after one second would still pay at three, and the close would be reported twice.
    for (auto token : pending_) Bridge::Get().Cancel(token);
    pending_.clear();
    // Copied out because the reset on the next line destroys the card that holds it.
    std::string placement = showing_->placement;
    showing_.reset();
    NativeLog::Get().Write("ads", "closeEarly", Fields(native::Args(placement), {"placement"}));
    Send(placement, "OnADClose", HOUSE_NETWORK, 0);
    Send(placement, "OnADLoaded", HOUSE_NETWORK, 0);
    return true;
  }

 private:
  static Json LogFields(const std::string& m, JsonView args) {
    if (m == "load" || m == "hideBanner" || m == "getBannerHeightPixel" || m == "getBannerOffsetPixel")
      return Fields(args, {"placement"});
    if (m == "setADListener") return Fields(args, {"placement", "receiver"});
    if (m == "setBannerSize") return Fields(args, {"placement", "size"});
    if (m == "isValid" || m == "isValidWithValue") return Fields(args, {"placement", "position"});
    if (m == "isReady" || m == "show") return Fields(args, {"placement", "position", "adShowId"});
    if (m == "showBanner") return Fields(args, {"placement", "bannerPosition", "offset", "position", "safeArea"});
    // This call comes in two forms: a lone argument is the networks, while a longer list starts
    // with placement and position.
    if (m == "disableAdPlatform")
      return Fields(args, args.Size() > 1 ? std::initializer_list<const char*>{"placement", "position", "networks"}
                                          : std::initializer_list<const char*>{"networks"});
    if (m == "requestForCampaign") return Fields(args, {"mediaSource", "campaignId", "afStatus"});
    return Fields(args, {"value"});
  }

  // Doubled braces are fmt's way to write a literal one; the single pair takes the placement, so
  // "p" gives the unit id "house-p".
  static std::string Detail(const std::string& placement) {
    // No blanks: the answer is split at blanks.
    return fmt::format(
        R"({{"Platform":"unknown","AdUnitId":"house-{}","Ecpm":1.0,"AdType":"house","TotalWaterfallFloor":1,"CurrentWaterfallFloor":1}})",
        placement);
  }

  // Sends to the receiver registered for the placement and drops the message when there is none.
  // Only delayed messages leave a token in pending_, as those are the ones that Close can still
  // withdraw.
  void Send(const std::string& placement, const char* method, const std::string& text, double delay) {
    auto it = receivers_.find(placement);
    if (it == receivers_.end()) return;
    auto token = Bridge::Get().Send(it->second, method, text, delay);
    if (delay > 0) pending_.push_back(token);
  }

  // Error loads like Fill, so the game gets as far as showing the card before the failure comes.
  void Load(const std::string& placement) {
    if (fill_ == AdFill::None)
      Send(placement, "OnError", R"({"platform":"house","code":"3","msg":"no house ad to show"})", 0);
    else
      Send(placement, "OnADLoaded", HOUSE_NETWORK, 0);
  }

  // With fill the receiver hears OnADShow at once, then after three seconds the reward if there is
  // one, the close, and the load of the next card. With none it hears only an error.
  void Show(const std::string& placement, const std::string& position) {
    if (fill_ == AdFill::None) {
      Send(placement, "OnError", R"({"platform":"house","code":"3","msg":"no house ad to show"})", 0);
      return;
    }
    Send(placement, "OnADShow", HOUSE_NETWORK, 0);
    // The error follows OnADShow directly. No card is recorded as showing, and neither a close nor
    // a new load is sent.
    if (fill_ == AdFill::Error) {
      Send(placement, "OnError", R"({"platform":"house","code":"5","msg":"the house card failed while showing"})", 0);
      return;
    }
    double now = Context::Get().clock.realTime;
    HouseAd ad;
    ad.placement = placement;
    ad.position = position;
    // The placement's name alone decides whether a card pays; one without this prefix only closes
    // when its time is up.
    ad.rewarded = placement.starts_with("freeRotateVideo");
    ad.startedAt = now;
    ad.endsAt = now + HOUSE_AD_SECONDS;
    // The tips are taken in turn: with six of them, the seventh card carries the first one again.
    // Cards that fail do not use up a tip.
    ad.tipKey = HOUSE_TIPS[shown_++ % std::size(HOUSE_TIPS)];
    showing_ = ad;
    // Starts the list afresh, so it holds only this card's messages when Close goes through it.
    pending_.clear();
    // The reward is queued ahead of the close that falls due at the same moment.
    if (ad.rewarded) Send(placement, "OnRewardedVideoCompleted", HOUSE_NETWORK, HOUSE_AD_SECONDS);
    Send(placement, "OnADClose", HOUSE_NETWORK, HOUSE_AD_SECONDS);
    Send(placement, "OnADLoaded", HOUSE_NETWORK, HOUSE_AD_SECONDS);
  }

  AdFill fill_;
  std::string initReceiver_;
  // Receiver names by placement; a later setADListener for the same placement replaces the earlier
  // one.
  std::map<std::string, std::string> receivers_;
  std::optional<HouseAd> showing_;
  std::vector<std::uint64_t> pending_;
  std::size_t shown_ = 0;
  bool banner_ = false;
};

namespace {
// Null until InstallStandIns has run, which is why the free functions below test it first.
std::shared_ptr<AdStandIn> g_ads;
std::pair<std::string, std::string> g_launchNotification;
// Kept apart from the key and id, because resetLaunchFromNotification clears this flag alone and
// leaves both texts readable.
bool g_fromNotification = false;

// The iOS privacy package: the status is kept in the data folder, and the prompt answers
// "allowed" a second after it is shown.
class TrackingStandIn : public native::NativeClass {
 public:
  // These are the numbers that iOS uses for its tracking authorization status. The same number is
  // stored in the file, returned by getStatus and sent as text when the dialog closes.
  static constexpr int NOT_DETERMINED = 0, AUTHORIZED = 3;
  Json Call(std::string_view method, JsonView args) override {
    NativeLog::Get().Write("tracking", method, Fields(args, {"value"}));
    if (method == "init") {
      // The same rectangle that getRect returns below; a change to one has to be made in both.
      Bridge::Get().Send("ATTDialog", "OnRect", R"({"x":45,"y":300,"width":270,"height":230})");
    } else if (method == "getStatus") {
      return Value(Status());
    } else if (method == "getRect") {
      Json r = Json::Object();
      r.Set("x").SetInt(45);
      r.Set("y").SetInt(300);
      r.Set("width").SetInt(270);
      r.Set("height").SetInt(230);
      return r;
    } else if (method == "openSystemSettings" || method == "openAppSettings") {
      // The desktop has no settings page to open; the call is recorded.
    } else if (method == "showAttDialog") {
      // Stored at once, while the close message comes a second later, so getStatus already answers
      // 3 in between.
      SetStatus(AUTHORIZED);
      Bridge::Get().Send("ATTDialog", "OnDialogClose", std::to_string(AUTHORIZED), 1.0);
    }
    return {};
  }

 private:
  static std::filesystem::path File() { return Context::Get().dataDir / "tracking_status.json"; }
  static std::int64_t Status() {
    Json j;
    // A missing or unreadable file reads as not determined, which is the state of a fresh data
    // folder.
    if (files::LoadJson(File(), j) != files::LoadResult::Loaded) return NOT_DETERMINED;
    return j["status"].Int(NOT_DETERMINED);
  }
  static void SetStatus(int status) {
    Json j = Json::Object();
    j.Set("status").SetInt(status);
    files::WriteAtomic(File(), j.Dump());
  }
};

// The phone's two-button dialog: the window asks the player, or the set answer is given after
// the time a player would take to read it.
class DialogStandIn : public native::NativeClass {
 public:
  static constexpr double ANSWER_SECONDS = 1.0;
  static inline bool answer = true;

  explicit DialogStandIn(std::function<std::optional<bool>(const NativeQuestion&)> ask) : ask_(std::move(ask)) {}

  // With no `ask` function the preset answer is sent after a second. Otherwise the question is
  // posted to the Bridge and the reply follows once the player has chosen. Either way the game's
  // call returns at once with an empty value, and the choice arrives as OnSubmitDialogClose.
  Json Call(std::string_view method, JsonView args) override {
    NativeLog::Get().Write("dialog", method,
                           Fields(args, {"receiver", "title", "message", "confirm", "cancel", "close"}));
    if (method != "showSubmitDialog") throw NativeError(fmt::format("dialog has no method {}", method));
    std::string receiver = args.At(0).String();
    NativeQuestion q{args.At(1).String(), args.At(2).String(), args.At(3).String(), args.At(4).String()};
    // The preset answer is read now, so changing it afterwards does not alter a reply already on
    // its way.
    if (!ask_) {
      Bridge::Get().Send(receiver, "OnSubmitDialogClose", answer ? "true" : "false", ANSWER_SECONDS);
      return {};
    }
    // The window's box waits for the player, so it is put up outside the game's call.
    Bridge::Get().Post([ask = ask_, receiver, q] {
      // The closure works on its own copies of the function, receiver and question, as the call
      // that made them has returned by now. An empty result, such as when there is no window,
      // falls back on the preset answer.
      const bool confirmed = ask(q).value_or(answer);
      Json f = Json::Object();
      f.Set("confirm").SetBool(confirmed);
      NativeLog::Get().Write("dialog", "answer", f);
      Bridge::Get().Send(receiver, "OnSubmitDialogClose", confirmed ? "true" : "false");
    });
    return {};
  }

 private:
  std::function<std::optional<bool>(const NativeQuestion&)> ask_;
};

}  // namespace

void SetDialogAnswer(bool confirm) {
  DialogStandIn::answer = confirm;
}

// Takes exactly the three words that the --ads option admits, in lower case; anything else gives
// an empty result.
std::optional<AdFill> ParseAdFill(const std::string& text) {
  if (text == "fill") return AdFill::Fill;
  if (text == "none") return AdFill::None;
  if (text == "error") return AdFill::Error;
  return std::nullopt;
}

// The pointer is borrowed: g_ads owns the object, and another InstallStandIns replaces it. Null
// before the first install.
AdStandIn* Ads() {
  return g_ads.get();
}
// Does nothing before the install, which sets the fill from its own options.
void SetAdFill(AdFill fill) {
  if (g_ads) g_ads->SetFill(fill);
}
std::optional<HouseAd> ShowingAd() {
  return g_ads ? g_ads->Showing() : std::nullopt;
}
bool CloseShowingAd() {
  return g_ads && g_ads->Close();
}
bool BannerShowing() {
  return g_ads && g_ads->BannerShown();
}

// May be called before or after InstallStandIns, because the notification answers read these
// globals at the time of each call.
void SetLaunchNotification(const std::string& txtKey, const std::string& id) {
  g_launchNotification = {txtKey, id};
  g_fromNotification = true;
}

void InstallStandIns(const StandInOptions& options) {
  Bridge& bridge = Bridge::Get();
  const ServiceSettings& s = ServiceSettings::Get();
  // Taken once and copied into the getLaunchTimestampMs answer, which therefore gives the same
  // moment however late it is asked.
  auto launchMs = Context::Get().NowMs();

  g_ads = std::make_shared<AdStandIn>(options.ads);
  // Without a package the bare class names are registered, with no leading dot.
  std::string adPrefix = s.adBridgePackage.empty() ? "" : s.adBridgePackage + ".";
  bridge.RegisterClass(adPrefix + native::AD_BRIDGE, g_ads);
  // The same object under a second name, so a listener set through one class is known to calls
  // through the other.
  bridge.RegisterClass(adPrefix + native::AD_BRIDGE_SETTINGS, g_ads);
  bridge.RegisterClass(s.analyticsClass, std::make_shared<AnalyticsStandIn>());
  bridge.RegisterClass(native::DIALOG, std::make_shared<DialogStandIn>(options.onAsk));

  // Copied out of `options`, since the answers below run long after this reference may have ended.
  auto quit = options.onQuit;
  auto openUrl = options.onOpenUrl;
  using M = std::map<std::string, std::pair<std::vector<const char*>, TableStandIn::Answer>>;
  auto add = [&](const std::string& name, const char* service, M methods) {
    bridge.RegisterClass(name, std::make_shared<TableStandIn>(service, std::move(methods)));
  };

  // The user id comes back as a message to the named receiver, not as the return value. It is
  // stored in the data folder, so later runs in the same folder report the same one.
  add(s.userIdClass, "user_id",
      {{"init", {{"isDebug", "uuid"}, nullptr}}, {"generate", {{"receiver"}, [](JsonView a) {
                                                                 Bridge::Get().Send(a.At(0).String(), "OnGenerate",
                                                                                    Identity().Value("wexu"));
                                                                 return Json();
                                                               }}}});
  add(s.pushClass, "push", {{"initWexu", {{"wexu"}, nullptr}}});
  add(s.notificationClass, "notification",
      {{"setAlarm", {{"groupId", "timeMs", "title", "content", "txtKey", "loopType", "deadlineMs"}, nullptr}},
       {"cancelAlarm", {{"groupId"}, nullptr}},
       {"getFromNotification", {{}, [](JsonView) { return Value(g_fromNotification); }}},
       {"getNotificationTxtKey", {{}, [](JsonView) { return Value(g_launchNotification.first); }}},
       {"getNotificationId", {{}, [](JsonView) { return Value(g_launchNotification.second); }}},
       {"resetLaunchFromNotification", {{}, [](JsonView) {
                                          g_fromNotification = false;
                                          return Json();
                                        }}}});
  add(native::ATTRIBUTION_PATCHER, "attribution",
      {{"beginEvent", {{"eventName"}, nullptr}},
       {"append", {{"key", "value"}, nullptr}},
       {"send", {{}, nullptr}},
       {"sendJson", {{"name", "json"}, nullptr}}});
  // Describes one fixed device, whatever the real machine is. Only systemLanguage varies: it looks
  // at the context's language on each call and gives 1 for "ar" and 10 for anything else.
  add(native::DEVICE, "device",
      {{"sdkInt", {{}, [](JsonView) { return Value(std::int64_t{33}); }}},
       {"screenWidth", {{}, [](JsonView) { return Value(std::int64_t{1080}); }}},
       {"screenHeight", {{}, [](JsonView) { return Value(std::int64_t{1920}); }}},
       {"screenDpi", {{}, [](JsonView) { return Value(480.0); }}},
       {"systemMemory", {{}, [](JsonView) { return Value(std::int64_t{4096}); }}},
       {"cpuFrequency", {{}, [](JsonView) { return Value(std::int64_t{2400}); }}},
       {"cpuCount", {{}, [](JsonView) { return Value(std::int64_t{8}); }}},
       {"gpuMemory", {{}, [](JsonView) { return Value(std::int64_t{1024}); }}},
       {"gpuMultiThreaded", {{}, [](JsonView) { return Value(true); }}},
       {"systemLanguage",
        {{}, [](JsonView) { return Value(std::int64_t{Context::Get().language == "ar" ? 1 : 10}); }}}});
  // The country is copied at install time and stays fixed. isPad answers with the text "false",
  // whereas isNotchScreen answers with a real boolean.
  add(native::UTILITY, "utility",
      {{"getSimCountry", {{}, [country = options.country](JsonView) { return Value(country); }}},
       {"isPad", {{}, [](JsonView) { return Value(std::string("false")); }}},
       {"isNotchScreen", {{}, [](JsonView) { return Value(false); }}},
       {"getStateBarHeight", {{}, [](JsonView) { return Value(0.0); }}},
       {"getSafeArea", {{"direction"}, [](JsonView) { return Value(std::int64_t{0}); }}},
       {"initDisCutout", {{}, nullptr}},
       {"getOsBuildId", {{}, [](JsonView) { return Value(std::string("desktop")); }}},
       {"getDeviceModel", {{}, [](JsonView) { return Value(std::string("desktop")); }}},
       {"getOsVersion", {{}, [](JsonView) { return Value(std::string("desktop")); }}},
       {"getLaunchTimestampMs", {{}, [launchMs](JsonView) { return Value(std::int64_t{launchMs}); }}}});
  add(native::ACTIVITY, "activity",
      {{"moveTaskToBack",
        {{},
         [quit](JsonView) {
           // Both callbacks of this class may be empty; the call is then only logged.
           if (quit) quit();
           return Json();
         }}},
       {"openUrl", {{"url"}, [openUrl](JsonView a) {
                      if (openUrl) openUrl(a.At(0).String());
                      return Json();
                    }}}});
  add(native::SHARE, "share", {{"shareUrl", {{"title", "url"}, nullptr}}});
  add(native::SPLASH, "splash", {{"hideSplash", {{}, nullptr}}});
  add(native::STORE_SERVICES, "store_services",
      {{"isAvailable", {{}, [](JsonView) { return Value(std::int64_t{0}); }}}});
  // The request is logged and no message goes back, so nothing may wait for an advertising id
  // here.
  add(native::ADVERTISING_ID, "advertising_id", {{"requestAAID", {{}, nullptr}}});
  add(native::TOAST, "toast", {{"show", {{"message"}, nullptr}}});
  add(native::VIBRATOR, "vibration",
      {{"newInstance", {{}, [](JsonView) { return Value(std::int64_t{1}); }}},
       {"hasAmplitudeControl", {{}, [](JsonView) { return Value(true); }}},
       {"oneVibrate", {{"ms", "amplitude"}, nullptr}},
       {"waveformVibrate", {{"timings", "amplitudes", "repeat"}, nullptr}}});
  add(native::CRASH_REPORTING, "crash",
      {{"setCollectionEnabled", {{"enabled"}, nullptr}},
       {"recordException", {{"message", "stackTrace"}, nullptr}},
       {"setCustomKey", {{"key", "value"}, nullptr}},
       {"setUserId", {{"userId"}, nullptr}}});
  add(native::CLOUD_APP, "cloud", {{"checkDependencies", {{}, [](JsonView) {
                                                            Bridge::Get().Send(native::CLOUD_RECEIVER, "OnDependencies",
                                                                               "available");
                                                            return Json();
                                                          }}}});
  bridge.RegisterClass(native::TRACKING_CONSENT, std::make_shared<TrackingStandIn>());
  InstallAccountStandIns();
  AdPresentation::showing = []() -> std::optional<AdOnScreen> {
    auto ad = ShowingAd();
    if (!ad) return std::nullopt;
    return AdOnScreen{ad->placement, ad->rewarded, ad->startedAt, ad->endsAt, ad->tipKey};
  };
  AdPresentation::close = [] { return CloseShowingAd(); };
  AdPresentation::bannerShowing = [] { return BannerShowing(); };
  log::Info("native stand-ins ready: house ads ({})", options.ads == AdFill::Fill   ? "fill"
                                                      : options.ads == AdFill::None ? "none"
                                                                                    : "error");
}

}  // namespace tessgrid::desktop
