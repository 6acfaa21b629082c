/*
 * Schedules and cancels local notifications through a native class, finds out whether a tap opened
 * the game, and reports each start to analytics. A tap travels from the native side through
 * NotificationManager to GameNotification, which remembers it and checks its id against the push
 * rules. Init and OnApplicationPause both look for a tap first and start the analytics check
 * afterwards, because that check takes the tap flag as its input. Weekly texts get their
 * placeholders filled before they are scheduled. Push messages take a separate path, from a bridge
 * receiver to PushManager.
 */
#include "services/game_notification.h"

#include <charconv>

#include "analytics/analytics_senders.h"
#include "analytics/analytics_ses.h"
#include "board/rules/block_manager.h"
#include "core/app/game_manager.h"
#include "core/env/env.h"
#include "core/lifecycle/player_life_cycle.h"
#include "core/statistics/game_statistics.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/save/game_info.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "platform/native_bridge.h"
#include "platform/service_settings.h"
#include "platform/social_service.h"
#include "services/services_hooks.h"

namespace tessgrid {

using native::Bridge;

namespace {
constexpr std::int64_t DAY_MS = 86'400'000;
constexpr double TOP_SCORE_POLL_SECONDS = 60;

// Turns three bytes into four characters of six bits each and pads the rest with "=". "Man" gives
// "TWFu", "Hi" gives "SGk=", "A" gives "QQ==" and empty text gives empty text.
std::string Base64(const std::string& text) {
  static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as an addition because size() is unsigned: size() - 2 would wrap to a huge number for
  // texts shorter than two bytes.
  while (i + 2 < text.size()) {
    // The unsigned char casts matter for UTF-8 bytes from 0x80 up. Where char is signed they would
    // be sign-extended, and the first table index would be out of range.
    unsigned n = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8 | (unsigned char)text[i + 2];
    out += {A[n >> 18], A[(n >> 12) & 63], A[(n >> 6) & 63], A[n & 63]};
    i += 3;
  }
  if (i + 1 == text.size()) {
    unsigned n = (unsigned char)text[i] << 16;
    out += {A[n >> 18], A[(n >> 12) & 63], '=', '='};
  } else if (i + 2 == text.size()) {
    unsigned n = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8;
    out += {A[n >> 18], A[(n >> 12) & 63], A[(n >> 6) & 63], '='};
  }
  return out;
}

}  // namespace

// Local notifications.

void AndroidNotification::AddNotification(const NotificationData& d) {
  // Cancelling first makes adding the same GroupId again replace the earlier alarm.
  CancelNotification(d.GroupId);
  // The order and types of these arguments are the contract with the native method. Title and
  // content go as Base64, the text key goes plain, and -1 stands for no deadline.
  Bridge::Get().CallWith(ServiceSettings::Get().notificationClass, "setAlarm", d.GroupId, d.TimeMs, Base64(d.Title),
                         Base64(d.Content), d.TxtKey, static_cast<int>(d.LoopType),
                         d.HasDeadline ? d.DeadlineMs : std::int64_t{-1});
}

void AndroidNotification::CancelNotification(int groupId) {
  Bridge::Get().CallWith(ServiceSettings::Get().notificationClass, "cancelAlarm", groupId);
}

bool AndroidNotification::CheckFromNotification(bool, std::string& txtKey, std::string& id) {
  // Cleared first, so both outputs are empty when the answer is false.
  txtKey.clear();
  id.clear();
  const std::string& cls = ServiceSettings::Get().notificationClass;
  if (!Bridge::Get().CallWith(cls, "getFromNotification").Bool()) return false;
  txtKey = Bridge::Get().CallWith(cls, "getNotificationTxtKey").String();
  id = Bridge::Get().CallWith(cls, "getNotificationId").String();
  // Comes last, after the key and id have been read, and runs only when a tap was found.
  Bridge::Get().CallWith(cls, "resetLaunchFromNotification");
  return true;
}

void NotificationManager::Init(Click onNotificationClick) {
  _notification = std::make_unique<AndroidNotification>();
  _notification->Init();
  // Stored before the check below, because a tap that launched the game is delivered from inside
  // this Init.
  OnNotificationClick = std::move(onNotificationClick);
  std::string key, id;
  if (_notification->CheckFromNotification(true, key, id) && OnNotificationClick) OnNotificationClick(key, id, true);
}

void NotificationManager::AddNotification(int id, std::int64_t timeMs, const std::string& title,
                                          const std::string& message, const std::string& txtKey,
                                          NotificationLoopType loopType) {
  // Filled by position, so it depends on the field order of NotificationData. The false and 0 mean
  // no deadline.
  AddNotification(NotificationData{id, timeMs, title, message, txtKey, loopType, false, 0});
}

void NotificationManager::AddNotification(const NotificationData& data) {
  if (_notification) _notification->AddNotification(data);
}

void NotificationManager::ResumeNotification() {
  if (_notification) _notification->ResumeNotification();
}

// Also tells whether a tap brought the game back, and passes that tap to the click handler with
// isLaunch false. Before Init it does nothing and returns false.
bool NotificationManager::PauseNotification() {
  if (!_notification) return false;
  _notification->PauseNotification();
  std::string key, id;
  if (!_notification->CheckFromNotification(false, key, id)) return false;
  if (OnNotificationClick) OnNotificationClick(key, id, false);
  return true;
}

// The game's notification service.

void GameNotification::Create() {
  // Replaces any earlier instance. The static flags are not touched here; Destroy clears them.
  instance_.reset(new GameNotification());
}

void GameNotification::Destroy() {
  instance_.reset();
  _inited = _fromNotification = _fromNotificationDispatched = false;
  _appLaunchNotifyId.clear();
  _appLaunchNotifyKey.clear();
}

void GameNotification::Init() {
  // Set before NotificationManager::Init, which may deliver a launch tap straight away;
  // TryToBroadLaunchNotification dispatches only when this is true.
  _inited = true;
  _fromNotification = false;
  NotificationManager::Init([](const std::string& key, const std::string& id, bool isInit) {
    // Looks the instance up at each click instead of capturing `this`, because the handler is kept
    // in a static that can outlive the instance.
    if (auto* n = Instance()) n->OnNotificationClick(key, id, isInit);
  });
  _tasks.Start(TopScoreQuerying());
  CheckLaunchNotification();
  // Runs last so that it sees the flag a launch tap has just set.
  ExecuteCheckStartAppEvent(true);
}

void GameNotification::OnNotificationClick(const std::string& txtKey, const std::string& id, bool) {
  AnalyticsStartApp::Click(txtKey, id);
  // The order changes here from key, id to id, key. Both are strings, so the compiler would not
  // catch a swap.
  TryToBroadLaunchNotification(id, txtKey);
}

void GameNotification::TryToBroadLaunchNotification(const std::string& id, const std::string& txtKey) {
  _fromNotificationDispatched = false;
  _fromNotification = true;
  _appLaunchNotifyId = id;
  _appLaunchNotifyKey = txtKey;
  if (_inited) {
    // Marked before the broadcast, so CheckLaunchNotification does not send the same tap a second
    // time.
    _fromNotificationDispatched = true;
    BroadLaunchNotification(id, txtKey);
  }
}

void GameNotification::CheckLaunchNotification() {
  if (_fromNotification && !_fromNotificationDispatched) {
    _fromNotificationDispatched = true;
    BroadLaunchNotification(_appLaunchNotifyId, _appLaunchNotifyKey);
  }
}

// A known rule id ends here silently; otherwise one of two errors is logged, for an unknown number
// or for text that is not a number.
void GameNotification::BroadLaunchNotification(const std::string& id, const std::string& txtKey) {
  int number = 0;
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
  // The whole text must be a number: "12" passes, while "12a", "+12", an empty text and a value
  // too large for int do not.
  bool isNumber = ec == std::errc() && end == id.data() + id.size() && !id.empty();
  if (isNumber && Config<PushRulesConfig>::Instance().GetData(number)) return;
  if (isNumber)
    log::Error("[AppLaunchNotify] can't find push cfg ... {} -- {}", id, txtKey);
  else
    log::Error("[AppLaunchNotify] can't parse notify info...{} -- {}", id, txtKey);
}

void GameNotification::OnApplicationPause(bool paused) {
  if (!paused) {
    // Coming back to the foreground pauses the manager and going to the background resumes it. The
    // result has to be stored before the next call, which passes it to analytics.
    _fromNotification = NotificationManager::PauseNotification();
    ExecuteCheckStartAppEvent(false);
  } else {
    AnalyticsSes::OnBackground();
    NotificationManager::ResumeNotification();
    if (_inited) UpdateNotification();
  }
}

void GameNotification::ExecuteCheckStartAppEvent(bool isLaunch) {
  _runningCheckCoroutine = CheckStartAppEvent(_fromNotification, isLaunch);
}

// Both flags are taken by value, so they keep their starting values while the coroutine waits,
// even if another tap changes the member. The session check does not wait for the save; the start
// event does.
Task GameNotification::CheckStartAppEvent(bool isNotification, bool isLaunch) {
  AnalyticsSes::CheckSendSesStart(isLaunch);
  if (!GameInfo::Loaded) co_await Until([] { return GameInfo::Loaded; });
  AnalyticsStartApp::Start(isNotification, isLaunch);
}

Task GameNotification::TopScoreQuerying() {
  GameServices* services = GameServices::Get();
  // Sign-in is tested once, before the loop, so this task does not begin polling if the player
  // signs in later.
  if (!services || !services->IsSignedIn()) co_return;
  while (true) {
    co_await RealSeconds(TOP_SCORE_POLL_SECONDS);
    // Fetched again in each round, since the service may have gone during the wait. The first
    // query comes 60 seconds after the start.
    if (auto* s = GameServices::Get()) s->LoadScore("", nullptr);
  }
}

void GameNotification::HandleFixedTimeNotification(const PushRule& rule) {
  try {
    // Thrown inside the try so that a bad rule ends in the same log line as any other failure. It
    // also keeps the indexing and the modulo below valid.
    if (rule.time.size() < 2 || rule.txt_key.empty()) throw std::invalid_argument("a rule needs a time and texts");
    LocalDateTime now = DateExtension::Now();
    LocalDateTime today = DateExtension::MakeLocal(now.year, now.month, now.day, rule.time[0], rule.time[1]);
    for (int d : rule.day) {
      // Drawn anew for each weekday, so the days of one rule can carry different texts.
      const std::string& key = rule.txt_key[Context::Get().random() % rule.txt_key.size()];
      std::string message = OnParamConvert(ServicesHooks::Get().Term(key));
      // The last digit is the weekday and the rest is the rule: rule 3 on days 0 and 6 gives ids
      // 30 and 36. With weekdays 0 to 6, two rules never share an id.
      NotificationMessage(d + 10 * rule.id, message, today, d, rule.type == 1, key);
    }
  } catch (const std::exception& e) {
    std::string days;
    for (int d : rule.day) days += (days.empty() ? "" : ",") + std::to_string(d);
    log::Error("the UpdateNotification occur error is {:02}:{:02}:->{}:->{}", rule.time.size() > 0 ? rule.time[0] : 0,
               rule.time.size() > 1 ? rule.time[1] : 0, days, e.what());
  }
}

void GameNotification::NotificationMessage(int id, const std::string& message, const LocalDateTime& date, int dayOfWeek,
                                           bool delayOneDay, const std::string& txtKey) {
  std::int64_t now = Context::Get().NowMs();
  std::int64_t at = DateExtension::TimestampMs(DateExtension::SetDayOfWeek(date, dayOfWeek));
  // On Wednesday at noon, Monday 09:00 of the same week is 51 hours past, so it moves to next
  // Monday.
  if (at <= now) at += 7 * DAY_MS;
  // Tested after the shift above. On Friday at noon, Saturday 09:00 is 21 hours ahead, which is
  // within a day, so it moves on by another week.
  if (delayOneDay && at <= now + DAY_MS) at += 7 * DAY_MS;
  log::Warn("[notify]:{} {}, {}", id, at, message);
  NotificationManager::AddNotification(id, at, ServicesHooks::Get().Term("app_name"), message, txtKey,
                                       NotificationLoopType::Weekly);
}

namespace {

// The value of placeholder {index} of a notification text: the game's name, today's games,
// triple combos and score, the all-time score, the mode's best, the platform's top score and
// today's combos of four, five and six.
std::string NotificationParam(int index) {
  using Kind = GameStatistics::DataKind;
  using Group = GameStatistics::Group;
  GameStatistics& stats = GameStatistics::Instance();
  auto today = [&](Kind kind) { return std::to_string(stats.Query(Group::DAY, kind)); };
  switch (index) {
    case 0: return i18n::Localization::Get().Translate("game_name");
    case 1: return today(Kind::GAME_TIMES);
    case 2: return today(Kind::COMBO_COUNT_X3);
    case 3: return today(Kind::SCORE);
    case 4: return std::to_string(stats.Query(Group::ALL_TIME, Kind::SCORE));
    case 5: {
      GameManager* gm = GameManager::Instance();
      IqGameManager* iq = IqGameManager::Instance();
      // The level mode's best counts only when that mode is current and its manager exists;
      // otherwise the board's best is used, or 0 before the board is initialised.
      if (gm && gm->CurMode() == EGameMode::Iq && iq) return std::to_string(iq->Storage.BestIqScore);
      return std::to_string(BlockManager::Instance().Initialised() ? BlockManager::Instance().BestScore() : 0);
    }
    case 6: return Env::TopScore();
    case 7: return today(Kind::COMBO_COUNT_X4);
    case 8: return today(Kind::COMBO_COUNT_X5);
    case 9: return today(Kind::COMBO_COUNT_X6);
    default: return "";
  }
}

}  // namespace

std::string GameNotification::OnParamConvert(const std::string& text) {
  std::string out = text;
  for (int i = 0; i <= 9; ++i) {
    std::string token = "{" + std::to_string(i) + "}";
    auto at = out.find(token);
    // The value is worked out only for placeholders that occur, so a plain text causes no
    // statistics queries.
    if (at == std::string::npos) continue;
    std::string value = NotificationParam(i);
    while (at != std::string::npos) {
      out.replace(at, token.size(), value);
      // Continues behind the inserted value, so a value that contains its own placeholder cannot
      // cause an endless loop.
      at = out.find(token, at + value.size());
    }
  }
  return out;
}

// Push.

PushInfoAssetAndroid PushInfoAssetAndroid::FromSettings() {
  const ServiceSettings& s = ServiceSettings::Get();
  PushInfoAssetAndroid asset;
  asset.productionId = s.pushProductionId;
  asset.keyId = s.pushKeyId;
  asset.secret = s.pushSecret;
  asset.icon = s.pushIcon;
  // Set after the four texts are copied, because CheckStatus reads them.
  asset.enable = asset.CheckStatus();
  return asset;
}

void PushManager::Init(const PushSettings& settings) {
  _isDebug = settings.IsDebug;
  // Stored before the receiver is added, so the first message already finds its handler.
  _onPushMsgForeground = settings.OnPushMsgForeground;
  Bridge::Get().AddReceiver(RECEIVER, [](std::string_view method, const std::string& text) {
    if (method == "ReceiveAndroid" || method == "ReceiveIOS")
      Receive(text);
    else
      log::Warn("{} has no message {}", RECEIVER, method);
  });
}

void PushManager::Receive(const std::string& message) {
  Log("receive msg:" + message);
  if (_onPushMsgForeground) _onPushMsgForeground(message);
}

void PushManager::SetWexu(const std::string& wexu) {
  // Logs an error for an empty value; PushHelper filters empty values out beforehand, so calls
  // through it stay silent.
  if (wexu.empty()) {
    log::Error("Empty wexu set to push sdk!");
    return;
  }
  Bridge::Get().CallWith(ServiceSettings::Get().pushClass, "initWexu", wexu);
}

void PushManager::Log(const std::string& message) {
  if (_isDebug) log::Info("[PUSH]:{}", message);
}

void PushHelper::Init() {
  // No foreground handler is set, so with this setup a received message is only logged.
  PushManager::Init(PushSettings().SetDebug(true));
}

void PushHelper::SetWexu(const std::string& wexu) {
  if (!wexu.empty()) PushManager::SetWexu(wexu);
}

}  // namespace tessgrid
