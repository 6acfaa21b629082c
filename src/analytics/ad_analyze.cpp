/*
 * Sends the ad side's events to GameAnalytics and keeps saved counts of the interstitials shown.
 * An event is a transaction: it is begun, given its key and value pairs one by one, then sent
 * under the same id with flags that choose the platforms. The counts live in the shared
 * preferences, not in the objects, so they carry over between instances. Each show raises the
 * counts it qualifies for, and a count that reaches a fixed multiple sends a milestone event,
 * which bypasses the choice of platform by name.
 */
#include "analytics/ad_analyze.h"

#include "analytics/game_analytics.h"
#include "engine/context.h"
#include "engine/log.h"

namespace tessgrid {

namespace {
// The counts are saved under these names. A changed name would read as 0 and start its count
// afresh.
constexpr const char* SHOW_KEY = "inter_ad_show_time";
constexpr const char* ECPM_6_5_KEY = "inter_ad_ecpm_6.5_show_time";
constexpr const char* ECPM_40_KEY = "inter_ad_ecpm_40_show_time";
constexpr const char* ECPM_50_KEY = "inter_ad_ecpm_50_show_time";

// Answers the next count but saves nothing; the caller must pass the result to Store. A missing
// key reads as 0, so the first show gives 1.
int Bump(const char* key) {
  auto& prefs = Context::Get().prefs;
  int n = static_cast<int>(prefs.GetInt(key, 0)) + 1;
  return n;
}
void Store(const char* key, int n) {
  Context::Get().prefs.SetInt(key, n);
}
}  // namespace

// An empty name is dropped. The prefix test is case-sensitive: "grt_x" goes to all platforms,
// "GRT_x" to Firebase alone.
void AdAnalyze::SendEvent(const std::string& eventName, const AnalyticsMap& map) {
  if (eventName.empty()) return;
  SendEvent(eventName, map, eventName.starts_with("grt") ? AnalyticsPlatform::All : AnalyticsPlatform::Firebase);
}

void AdAnalyze::SendEvent(const std::string& eventName, const AnalyticsMap& map, std::int32_t flags) {
  std::int64_t tid = GameAnalytics::BeginTransaction(eventName);
  // A pair that is not accepted is logged and left out; the rest of the event is still sent.
  for (const auto& [key, value] : map)
    if (!AddKeyValue(tid, key, value))
      log::Error("Unsupported Value type in AdAnalyze....:{}:{}:{}:{}", eventName, key, ValueTypeName(value),
                 ValueText(value));
  GameAnalytics::Send(tid, flags);
}

bool AdAnalyze::AddKeyValue(std::int64_t tid, const std::string& key, const AnalyticsValue& value) {
  // An empty value becomes an empty string, so its key still reaches the event.
  if (std::holds_alternative<std::monostate>(value)) return GameAnalytics::AddEventPairString(tid, key, "");
  if (auto* s = std::get_if<std::string>(&value)) return GameAnalytics::AddEventPairString(tid, key, *s);
  if (auto* d = std::get_if<double>(&value)) return GameAnalytics::AddEventPairDouble(tid, key, *d);
  if (auto* f = std::get_if<float>(&value)) return GameAnalytics::AddEventPairFloat(tid, key, *f);
  // Keeps the low 32 bits of a 64-bit value: 4294967301, which is 2^32 + 5, is sent as 5.
  if (auto* l = std::get_if<std::int64_t>(&value))
    return GameAnalytics::AddEventPairInt(tid, key, static_cast<std::int32_t>(static_cast<std::uint32_t>(*l)));
  if (auto* i = std::get_if<std::int32_t>(&value)) return GameAnalytics::AddEventPairInt(tid, key, *i);
  if (auto* b = std::get_if<bool>(&value)) return GameAnalytics::AddEventPairBool(tid, key, *b);
  return false;
}

void AdAnalyze::SetEventProperty(const std::string& key, const std::string& value) {
  GameAnalytics::SetUserProperty(key, value);
}

// The value bands overlap: an ad of 50 raises all four counts, one of 40 three, one of 6.5 two. In
// each band the milestone is sent before the count is stored.
void ActionInterAdEcmpAndCount::OnInterAdShow(const std::string&, double ecpm) {
  int n = Bump(SHOW_KEY);
  SendShowTime(n);
  Store(SHOW_KEY, n);
  if (ecpm >= 6.5) {
    int m = Bump(ECPM_6_5_KEY);
    // With 9 saved, this show makes m 10 and sends the event; the next one comes at 20.
    if (m % 10 == 0) Send("grt_inter_show10_6_5_every");
    Store(ECPM_6_5_KEY, m);
  }
  if (ecpm >= 40) {
    int m = Bump(ECPM_40_KEY);
    if (m % 15 == 0) Send("grt_inter_show15_40_every");
    Store(ECPM_40_KEY, m);
  }
  if (ecpm >= 50) {
    int m = Bump(ECPM_50_KEY);
    if (m % 10 == 0) Send("grt_inter_show10_50_every");
    Store(ECPM_50_KEY, m);
  }
}

// The tests are independent, so one show can send several events: 75 sends the 15 and 25 ones, and
// 525 sends all three.
void ActionInterAdEcmpAndCount::SendShowTime(int n) {
  if (n % 15 == 0) Send("grt_inter_show15_every");
  if (n % 25 == 0) Send("grt_inter_show25_every");
  if (n % 35 == 0) Send("grt_inter_show35_every");
}

void ActionInterAdEcmpAndCount::Send(const std::string& name) {
  // These go to two destinations although their names begin with "grt".
  _Send(name, grt_palce_holder_key, grt_place_holder_val, AnalyticsPlatform::Facebook | AnalyticsPlatform::Firebase);
}

// Overwrites the saved count and sends nothing. Setting it to 14 makes the next show the 15th,
// which does send; the setters below work the same way on their own counts.
void ActionInterAdEcmpAndCount::SetInterAdCount(int n) {
  Store(SHOW_KEY, n);
}
void ActionInterAdEcmpAndCount::SetEcpm6_5Count(int n) {
  Store(ECPM_6_5_KEY, n);
}
void ActionInterAdEcmpAndCount::SetEcpm40Count(int n) {
  Store(ECPM_40_KEY, n);
}
void ActionInterAdEcmpAndCount::SetEcpm50Count(int n) {
  Store(ECPM_50_KEY, n);
}

}  // namespace tessgrid
