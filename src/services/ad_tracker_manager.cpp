/*
 * Decides when to raise the iOS tracking prompt or a guide to the settings, and talks to the
 * native side that shows the prompt. AdTrackerManager keeps a small saved state and picks the
 * step; the IAdTracker it owns carries that step out, and iOSAdTracking passes calls over the
 * bridge. Answers come back through one named receiver into file-level callbacks, which look the
 * manager up afresh. Create must come before Init, and the prompt can be raised once the native
 * side has reported a rectangle of positive width.
 */
#include "services/ad_tracker_manager.h"

#include <cmath>

#include "analytics/analytics_senders.h"
#include "analytics/game_analytics.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"
#include "platform/platform_tools.h"
#include "platform/service_settings.h"
#include "services/screen_helper.h"
#include "services/services_hooks.h"

namespace tessgrid {

using native::Bridge;
using EGuideType = AdTrackerDefines::EGuideType;

namespace {
constexpr const char* RECEIVER = "ATTDialog";
constexpr std::int64_t ONE_DAY = 86400, THREE_DAYS_LESS_A_SECOND = 259199;

// One set for the whole process: a later Init or ShowAttDialog replaces what is stored here, and a
// close callback replaced before its dialog closed is never run.
std::function<void(EATTStatus)> g_onAttClose;
std::function<void(const AttRect&)> g_onRect;
iOSAdTracking::EventListener g_eventListener;
iOSAdTracking::PropertyListener g_propertyListener;

AttRect ReadRect(const std::string& text) {
  auto json = Json::Parse(text);
  AttRect r{0, 0, 0, 0};
  // Unreadable text gives a rectangle of zero width, which fails the width > 0 test in
  // IOSAdTracker just as the initial -1 does.
  if (!json || !json->IsObject()) return r;
  r.x = static_cast<float>((*json)["x"].Number());
  r.y = static_cast<float>((*json)["y"].Number());
  r.width = static_cast<float>((*json)["width"].Number());
  r.height = static_cast<float>((*json)["height"].Number());
  return r;
}

void EnsureReceiver() {
  // Both Init and ShowAttDialog come through here, so the receiver is registered by whichever runs
  // first and not a second time.
  if (Bridge::Get().HasReceiver(RECEIVER)) return;
  Bridge::Get().AddReceiver(RECEIVER, [](std::string_view method, const std::string& text) {
    if (method == "SendEvent") {
      auto json = Json::Parse(text);
      if (!json || !json->IsObject()) throw std::invalid_argument("tracking event is not an object");
      std::string name = (*json)["eventNameKey"].String();
      // The name travels inside the same object as the parameters and is taken out before
      // forwarding: {"eventNameKey":"a","n":1} becomes event "a" with {"n":1}.
      json->Erase("eventNameKey");
      if (g_eventListener) g_eventListener(name, json->Dump());
    } else if (method == "SetUserProperty") {
      auto json = Json::Parse(text);
      if (!json || !json->IsObject()) throw std::invalid_argument("tracking property is not an object");
      if (g_propertyListener) g_propertyListener((*json)["upName"].String(), (*json)["upValue"].String());
    } else if (method == "OnRect") {
      if (g_onRect) g_onRect(ReadRect(text));
    } else if (method == "OnDialogClose") {
      int status = static_cast<int>(EATTStatus::Authorized);
      // std::stoi throws when the text holds no number. The catch keeps the preset status, so the
      // close callback still runs and whoever waits on it goes on.
      try {
        status = std::stoi(text);
      } catch (const std::exception&) {
      }
      // The callback is emptied before it is called. It therefore runs once per dialog, and may
      // itself open another dialog and store a new callback without losing it.
      if (auto cb = std::exchange(g_onAttClose, nullptr)) cb(static_cast<EATTStatus>(status));
    }
  });
}
}  // namespace

// The native package.

void iOSAdTracking::Init(RectListener onRect, EventListener events, PropertyListener properties) {
  EnsureReceiver();
  // The listeners are in place before "init" is sent, so a rectangle or event reported during that
  // call already finds them.
  g_onRect = std::move(onRect);
  g_eventListener = std::move(events);
  g_propertyListener = std::move(properties);
  Bridge::Get().CallWith(native::TRACKING_CONSENT, "init");
}

void iOSAdTracking::ShowAttDialog(const std::string& source, std::function<void(EATTStatus)> onClosed) {
  EnsureReceiver();
  g_onAttClose = std::move(onClosed);
  Bridge::Get().CallWith(native::TRACKING_CONSENT, "showAttDialog", source);
}

EATTStatus iOSAdTracking::GetStatus() {
  return static_cast<EATTStatus>(Bridge::Get().CallWith(native::TRACKING_CONSENT, "getStatus").Int(3));
}

void iOSAdTracking::OpenSystemSettings() {
  Bridge::Get().CallWith(native::TRACKING_CONSENT, "openSystemSettings");
}

void iOSAdTracking::OpenAppSettings() {
  Bridge::Get().CallWith(native::TRACKING_CONSENT, "openAppSettings");
}

// The settings guide's buttons.

void ATTSettingDialogParam::OnSureClicked() const {
  // The one flag IsAppSetting chooses both the page opened and the names reported, so the report
  // always matches the page.
  if (IsAppSetting)
    iOSAdTracking::OpenAppSettings();
  else
    iOSAdTracking::OpenSystemSettings();
  AnalyticsATT::BtnClick(IsAppSetting ? "att_guide_setting_btn_click" : "att_tracking_switch_btn_click",
                         "go_to_setting", IsAppSetting ? "att_guide_setting_scr" : "att_tracking_switch_scr");
}

void ATTSettingDialogParam::OnRejectClicked() const {
  AnalyticsATT::BtnClick(IsAppSetting ? "att_guide_setting_btn_click" : "att_tracking_switch_btn_click", "not_now",
                         IsAppSetting ? "att_guide_setting_scr" : "att_tracking_switch_scr");
}

ATTSettingDialogParam ATTSettingDialogParam::App(bool overHomePage) {
  const ServicesHooks& h = ServicesHooks::Get();
  return {h.Term("ui_att_dlg_allow_tracking"),
          h.Term("ui_att_dlg_app_tracking"),
          h.Term("ui_att_dlg_goto_settings"),
          h.Term("ui_att_dlg_not_now"),
          overHomePage ? 4 : 5,
          true};
}

ATTSettingDialogParam ATTSettingDialogParam::Phone(bool overHomePage) {
  const ServicesHooks& h = ServicesHooks::Get();
  // Differs from App in the content text and in the final false, which makes OnSureClicked open
  // the phone's settings. The values follow the order of the struct's fields.
  return {h.Term("ui_att_dlg_allow_tracking"), h.Term("ui_att_dlg_tracking"), h.Term("ui_att_dlg_goto_settings"),
          h.Term("ui_att_dlg_not_now"),        overHomePage ? 4 : 5,          false};
}

// The iOS tracker.

void IOSAdTracker::Init() {
  iOSAdTracking::Init(
      [](const AttRect& rect) {
        // The manager may have been destroyed or replaced since Init, and its tracker may be of
        // another type, so the tracker is looked up on each call instead of being captured.
        auto* m = AdTrackerManager::Instance();
        auto* self = m ? dynamic_cast<IOSAdTracker*>(&m->Tracker()) : nullptr;
        if (!self) return;
        self->_rect = rect;
        // The top safe area is taken off once, here; ShowATTWithMask uses the stored rectangle as
        // it is.
        self->_rect.y -= static_cast<float>(PlatformTools::Instance().GetSafeArea(SafeAreaDirection::Top));
      },
      [](const std::string& name, const std::string& json) {
        auto parsed = Json::Parse(json);
        if (name.empty() || !parsed) {
          log::Error("ios event is null");
          return;
        }
        // The parameters arrive as JSON text and are turned back into a map; an event without a
        // name or with unreadable JSON is logged and dropped.
        GameAnalytics::SendEvent(name, MapFromJsonObject(*parsed));
      },
      [](const std::string& name, const std::string& value) {
        if (name.empty() || value.empty()) {
          log::Error("ios tracking property is null");
          return;
        }
        GameAnalytics::SetUserProperty(name, value);
      });
}

AttRect IOSAdTracker::GetRectInPx(const AttRect& r) {
  // Points to pixels at ceil(dpi / 163) pixels a point, then to reference units.
  float scale = static_cast<float>(std::ceil(AndroidNativeBridge::ScreenDpi() / 163.0));
  auto convert = [&](float v) { return ScreenHelper::ConvertScreenToGame(v * scale); };
  return {convert(r.x), convert(r.y), convert(r.width), convert(r.height)};
}

void IOSAdTracker::ShowATTWithMask() {
  // The open-dialog mark and the game's own pre-prompt come first, so that the system prompt
  // appears over them.
  AdTrackerManager::SetOpenDialog(ATTDialog);
  if (auto* ui = UIManager::Instance())
    ui->Show(UIType::ATTDialog, ATTDialogParam{ServicesHooks::Get().Term("ui_att_dlg_guide"), GetRectInPx(_rect)});
  iOSAdTracking::ShowAttDialog("att_guide_scr", [](EATTStatus) {
    if (auto* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::ATTDialog)) ui->Close(UIType::ATTDialog);
    // Cleared just when the mark is still this dialog's; another dialog may have set its own in
    // the meantime.
    if (AdTrackerManager::OpenDialog() == ATTDialog) AdTrackerManager::SetOpenDialog(0);
    auto* m = AdTrackerManager::Instance();
    auto* self = m ? dynamic_cast<IOSAdTracker*>(&m->Tracker()) : nullptr;
    if (self)
      if (auto done = std::exchange(self->_onAttDialogComplete, nullptr)) done();
  });
  // Written as soon as the prompt is requested, without waiting for the answer, so
  // IsFirstATTFinished is true from here on.
  Context::Get().prefs.SetInt(AdTrackerManager::IsFirstATTFinishedKey, 1);
}

void IOSAdTracker::ShowAttDialog(std::function<void()> onComplete) {
  // The prompt needs an undecided status and a known rectangle. Otherwise onComplete runs at once,
  // so the caller's flow continues either way.
  if (iOSAdTracking::GetStatus() == EATTStatus::NotDetermined && _rect.width > 0) {
    _onAttDialogComplete = std::move(onComplete);
    ShowATTWithMask();
  } else if (onComplete) {
    onComplete();
  }
}

void IOSAdTracker::ShowGuideDialog(EGuideType type, std::function<void(bool, EGuideType)> response) {
  if (type == EGuideType::OpenAppSetting || type == EGuideType::OpenPhoneSetting) {
    AdTrackerManager::SetOpenDialog(ATTSettingDialog);
    bool app = type == EGuideType::OpenAppSetting;
    bool home = ServicesHooks::Get().HomePageOpen();
    auto param = app ? ATTSettingDialogParam::App(home) : ATTSettingDialogParam::Phone(home);
    if (auto* ui = UIManager::Instance())
      ui->Show(UIType::ATTSettingDialog, param);  // the dialog reports itself when it shows
    else
      AnalyticsATT::DlgShow(app ? "att_guide_setting_scr_show" : "att_tracking_switch_scr_show",
                            app ? "att_guide_setting_scr" : "att_tracking_switch_scr", home ? "home_scr" : "main_scr");
    // The response says that a dialog was raised, not what the player chose; it is sent right
    // after showing.
    if (response) response(true, type);
    return;
  }
  if (type == EGuideType::AgreeWith && iOSAdTracking::GetStatus() == EATTStatus::NotDetermined && _rect.width > 0) {
    ShowATTWithMask();
    if (response) response(true, type);
    return;
  }
  if (response) response(false, type);
}

// The manager.

AdTrackerManager& AdTrackerManager::Create() {
  if (ServiceSettings::Get().platform == "ios") return Create(std::make_unique<IOSAdTracker>());
  return Create(std::make_unique<AndroidAdTracker>());
}

AdTrackerManager& AdTrackerManager::Create(std::unique_ptr<IAdTracker> tracker) {
  // Replaces any earlier manager, so references to the old one become invalid. The tracker must be
  // set before Load, which may ask it for the status. Create does not start the tracker; Init does
  // that.
  instance_.reset(new AdTrackerManager());
  instance_->_tracker = std::move(tracker);
  instance_->Load();
  return *instance_;
}

void AdTrackerManager::Load() {
  std::string text = Context::Get().prefs.GetString(_key);
  auto json = Json::Parse(text);
  if (json && json->IsObject()) {
    _data.Type = static_cast<int>((*json)["Type"].Int());
    _data.LastShowTime = (*json)["LastShowTime"].Int();
    _data.FirstPhoneSetting = (*json)["FirstPhoneSetting"].Bool();
    _data.FirstCode = static_cast<int>((*json)["FirstCode"].Int());
    return;
  }
  EATTStatus status = _tracker->Status();
  // With nothing saved yet, the present status becomes the starting point. Denied before the game
  // has recorded any request sets FirstPhoneSetting, which later leads ProcessAtt to the phone's
  // settings instead of the app's.
  _data = {0, 0, status == EATTStatus::Denied, static_cast<int>(status)};
  SaveData();
}

void AdTrackerManager::SaveData() {
  Json j = Json::Object();
  j.Set("Type").SetInt(_data.Type);
  // Load reads these same key names, so a renamed key would lose the saved state.
  j.Set("LastShowTime").SetInt(_data.LastShowTime);
  j.Set("FirstPhoneSetting").SetBool(_data.FirstPhoneSetting);
  j.Set("FirstCode").SetInt(_data.FirstCode);
  Context::Get().prefs.SetString(_key, j.Dump());
}

bool AdTrackerManager::IsFirstATTFinished() const {
  return Context::Get().prefs.GetInt(IsFirstATTFinishedKey, 0) == 1;
}

void AdTrackerManager::SetFirstATTAsFinished() {
  Context::Get().prefs.SetInt(IsFirstATTFinishedKey, 1);
}

void AdTrackerManager::OnNewGameStart(int, int mode) {
  const ServicesHooks& h = ServicesHooks::Get();
  bool modeAsks = mode == 1 || mode == 2 || mode == 4;
  int played = PrefsTool::GetKey(PreferenceKeys::AllGameCount, 0);
  // An unset hook counts as no tutorial. The decision also waits until AllGameCount is at least 1.
  bool tutorial = h.tutorialPlayingOrDue && h.tutorialPlayingOrDue();
  if (modeAsks && played >= 1 && !tutorial) ProcessAtt();
}

void AdTrackerManager::ShowGuideDialog(EGuideType type) {
  _tracker->ShowGuideDialog(type, [](bool, EGuideType) {});
}

void AdTrackerManager::ProcessAtt() {
  std::int64_t now = Context::Get().NowSeconds();
  EATTStatus status = _tracker->Status();
  if (status == EATTStatus::NotDetermined) {
    // An undecided status means the prompt can be raised again, so the detour through the phone's
    // settings is no longer needed. This also lets state 2 move on.
    _data.FirstPhoneSetting = false;
    SaveData();
  }
  // Type is the step reached: 0 nothing asked, 1 prompt requested, 2 sent to the phone's settings,
  // 3 no further step from here.
  switch (_data.Type) {
    case 0:
      _data.Type = 1;
      _data.LastShowTime = now;
      // Saved before the dialog is raised, so the step counts as taken even if the game is closed
      // while it is open.
      SaveData();
      ShowGuideDialog(EGuideType::AgreeWith);
      break;
    case 1:
      // With the last step at 1000, a start at 87399 is 86399 seconds later and returns; at 87400
      // a full day has passed.
      if (now - _data.LastShowTime < ONE_DAY) return;
      _data.LastShowTime = now;
      if (_data.FirstPhoneSetting) {
        _data.Type = 2;
        SaveData();
        ShowGuideDialog(EGuideType::OpenPhoneSetting);
      } else if (status == EATTStatus::Denied) {
        _data.Type = 3;
        SaveData();
        ShowGuideDialog(EGuideType::OpenAppSetting);
      }
      break;
    case 2:
      if (_data.FirstPhoneSetting) return;
      _data.Type = 3;
      // A refusal is asked about in the settings at most every three days.
      if (status == EATTStatus::Denied && now - _data.LastShowTime > THREE_DAYS_LESS_A_SECOND) {
        _data.LastShowTime = now;
        SaveData();
        ShowGuideDialog(EGuideType::OpenAppSetting);
      } else {
        ShowGuideDialog(EGuideType::AgreeWith);
      }
      break;
    default: break;
  }
}

void AdTrackerManager::OpenAttAgreeDialog(std::function<void()> onComplete) {
  // Refused when a step is recorded and the first prompt is also marked finished; either one alone
  // lets the dialog through. onComplete still runs, so a caller waiting on it is not left hanging.
  if (_data.Type != 0 && IsFirstATTFinished()) {
    log::Error("Not valid guide type for agree dialog ------ {}", _data.Type);
    if (onComplete) onComplete();
    return;
  }
  _data.Type = 1;
  // Recording state 1 and the time here makes ProcessAtt wait a full day before its next step.
  _data.LastShowTime = Context::Get().NowSeconds();
  SaveData();
  _tracker->ShowAttDialog(std::move(onComplete));
}

}  // namespace tessgrid
