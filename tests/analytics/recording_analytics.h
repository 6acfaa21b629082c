// A native analytics side that keeps every sent event, for tests.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/game_analytics.h"

namespace tessgrid::test {

// Keeps events in memory as text, so tests can read what the game would have handed to the native
// side. BeginTransaction opens an event under a new number, the AddEventPair calls gather its
// parameters in open_, and Send moves it to `sent`, after which the number is dead.
// AnalyticsCapture installs a recorder for its own lifetime and lends the test a pointer to it.
struct SentEvent {
  std::string name;
  std::int32_t flags = 0;
  std::vector<std::pair<std::string, std::string>> params;  // key, value as text
  std::string Param(const std::string& key) const {
    // The first match wins if a key was added twice, and the marker text tells a missing key from
    // an empty value.
    for (auto& [k, v] : params)
      if (k == key) return v;
    return "<absent>";
  }
  bool Has(const std::string& key) const { return Param(key) != "<absent>"; }
};

class RecordingAnalytics : public AnalyticsBase {
 public:
  std::vector<SentEvent> sent;
  std::vector<std::pair<std::string, std::string>> userProperties;
  std::int64_t begun = 0;

  void SetUserProperty(const std::string& n, const std::string& v) override { userProperties.emplace_back(n, v); }
  void SetEventProperty(const std::string&, const std::string&) override {}
  void SetWEXU(const std::string& id) override { wexu = id; }
  std::int64_t BeginTransaction(const std::string& name) override {
    open_[++begun] = SentEvent{name, 0, {}};
    return begun;
  }
  void AddEventPairString(std::int64_t t, const std::string& k, const std::string& v) override { Add(t, k, v); }
  void AddEventPairInt(std::int64_t t, const std::string& k, std::int32_t v) override { Add(t, k, std::to_string(v)); }
  // std::to_string always writes six decimals, so a float 0.25 reads "0.250000" here, while the
  // double version reads "0.25".
  void AddEventPairFloat(std::int64_t t, const std::string& k, float v) override { Add(t, k, std::to_string(v)); }
  void AddEventPairBool(std::int64_t t, const std::string& k, bool v) override { Add(t, k, v ? "true" : "false"); }
  void AddEventPairDouble(std::int64_t t, const std::string& k, double v) override { Add(t, k, Num(v)); }
  void Send(std::int64_t t, std::int32_t flags) override {
    auto it = open_.find(t);
    // An unknown or already sent number is ignored, so sending twice records one event.
    if (it == open_.end()) return;
    it->second.flags = flags;
    sent.push_back(it->second);
    open_.erase(it);
  }
  std::string GetUUID() override { return "uuid-1"; }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : sent) out.push_back(e.name);
    return out;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& e : sent) n += e.name == name;
    return n;
  }
  // Searches from the back and returns null if the event was never sent. The pointer leads into
  // `sent`, so a later Send may invalidate it.
  const SentEvent* Last(const std::string& name) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }

  std::string wexu;

 private:
  static std::string Num(double v) {
    std::string s = std::to_string(v);
    // Trimming stops at the decimal point, which protects whole numbers: "1000.000000" becomes
    // "1000." and then "1000", and "0.500000" becomes "0.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  void Add(std::int64_t t, const std::string& k, const std::string& v) {
    auto it = open_.find(t);
    if (it != open_.end()) it->second.params.emplace_back(k, v);
  }
  std::map<std::int64_t, SentEvent> open_;
};

// Puts a recording side in for the length of a test.
struct AnalyticsCapture {
  RecordingAnalytics* rec;
  explicit AnalyticsCapture(bool debug = false) {
    auto impl = std::make_unique<RecordingAnalytics>();
    // The pointer has to be taken before the move, which hands ownership to GameAnalytics and
    // leaves `impl` null.
    rec = impl.get();
    GameAnalytics::InitWith(AnalyticsSettings().SetDebug(debug), std::move(impl));
  }
  ~AnalyticsCapture() { GameAnalytics::Shutdown(); }
  RecordingAnalytics* operator->() { return rec; }
};

}  // namespace tessgrid::test
