/*
 * Looks an event up by name in the catalogue and keeps one value slot for each of its parameters,
 * at the same index. A setter finds the slot by key and stores a value only if its type suits the
 * parameter's kind, so that MakeTransaction can later read each slot by kind without checking.
 * Sending hands the record itself to GameAnalytics, and MakeTransaction adds its pairs to the
 * transaction with the given id. With an unknown event the definition stays null and each method
 * then does nothing or gives a neutral answer.
 */
#include "analytics/analytics_catalogue.h"

#include "engine/log.h"

namespace tessgrid::analytics {

const EventDef* FindEvent(std::string_view name) {
  // The scan goes in table order and the first match wins, so a second event under the same name
  // would never be reached. The pointer leads into the static table and needs no freeing.
  for (const EventDef& e : Catalogue())
    if (name == e.name) return &e;
  return nullptr;
}

bool IsDeclared(const ParamDef& param, std::string_view value) {
  std::string_view all = param.declared;
  // Compares whole words only: with "on off" and the value "off", "on" fails, three characters are
  // dropped, and "off" matches. "jigsaw" does not match "jigsaw_config", and an empty list
  // declares nothing.
  while (!all.empty()) {
    auto blank = all.find(' ');
    if (all.substr(0, blank) == value) return true;
    // The last word has no blank after it. Without this exit npos + 1 would wrap to 0, nothing
    // would be removed and the loop would never end.
    if (blank == std::string_view::npos) break;
    all.remove_prefix(blank + 1);
  }
  return false;
}

AnalyticsRecord::AnalyticsRecord(std::string_view eventName) : def_(FindEvent(eventName)) {
  if (!def_) {
    log::Error("analytics event {} is not in the catalogue", eventName);
    return;
  }
  values_.resize(def_->params.size());
  // Number slots start as a zero of their exact type because MakeTransaction reads them with
  // std::get, which throws on any other alternative. Text slots need no such start, since they are
  // read with std::get_if.
  for (std::size_t i = 0; i < def_->params.size(); ++i) {
    ParamKind k = def_->params[i].kind;
    if (k == ParamKind::Int || k == ParamKind::IntSet)
      values_[i] = std::int32_t{0};
    else if (k == ParamKind::Double)
      values_[i] = 0.0;
  }
}

int AnalyticsRecord::IndexOf(std::string_view key) const {
  // An unknown event was already logged by the constructor, so its setters stay quiet; a wrong key
  // on a known event is logged at each attempt.
  if (!def_) return -1;
  for (std::size_t i = 0; i < def_->params.size(); ++i)
    if (key == def_->params[i].key) return static_cast<int>(i);
  log::Error("analytics event {} has no parameter {}", def_->name, key);
  return -1;
}

AnalyticsRecord& AnalyticsRecord::Set(std::string_view key, std::string value) {
  int i = IndexOf(key);
  if (i >= 0) {
    // A refused value leaves the slot as it was. Digits do not make a text a number: "3" for an
    // Int parameter is logged and dropped.
    ParamKind k = def_->params[i].kind;
    if (k == ParamKind::Text || k == ParamKind::Set)
      values_[i] = std::move(value);
    else
      log::Error("analytics parameter {}.{} takes a number", def_->name, key);
  }
  return *this;
}

AnalyticsRecord& AnalyticsRecord::Set(std::string_view key, std::int32_t value) {
  int i = IndexOf(key);
  if (i >= 0) {
    // A whole number is widened for a Double parameter, so 5 for the "score" of "game_end" is
    // stored as 5.0; storing the int itself would make std::get<double> throw on sending.
    ParamKind k = def_->params[i].kind;
    if (k == ParamKind::Int || k == ParamKind::IntSet)
      values_[i] = value;
    else if (k == ParamKind::Double)
      values_[i] = static_cast<double>(value);
    else
      log::Error("analytics parameter {}.{} takes a text", def_->name, key);
  }
  return *this;
}

AnalyticsRecord& AnalyticsRecord::Set(std::string_view key, double value) {
  int i = IndexOf(key);
  if (i >= 0) {
    // Nothing is narrowed: 2.0 for an Int parameter is refused, not cut to 2.
    if (def_->params[i].kind == ParamKind::Double)
      values_[i] = value;
    else
      log::Error("analytics parameter {}.{} is not a double", def_->name, key);
  }
  return *this;
}

AnalyticsRecord& AnalyticsRecord::SetAdContext(const AdContext& ad) {
  // Each key goes through the ordinary setter, so an event that declares only "position" stores
  // that one and logs an error for each of the other three.
  return Set("ad_show_id", ad.adShowId)
      .Set("placement", ad.placement)
      .Set("placement_type", ad.placementType)
      .Set("position", ad.position);
}

std::string_view AnalyticsRecord::Name() const {
  return def_ ? def_->name : "";
}

const AnalyticsValue& AnalyticsRecord::Get(std::string_view key) const {
  // The result is a reference, so the empty answer has to outlive the call. Unlike the setters, a
  // read with an unknown key logs nothing.
  static const AnalyticsValue NONE;
  if (!def_) return NONE;
  for (std::size_t i = 0; i < def_->params.size(); ++i)
    if (key == def_->params[i].key) return values_[i];
  return NONE;
}

bool AnalyticsRecord::MakeTransaction(std::int64_t tid) const {
  if (!def_) return false;
  // Each call stands before "&& ok", so the remaining pairs are still added after one fails; with
  // the operands swapped, the first failure would skip them all. The result is true only if every
  // call succeeded.
  bool ok = true;
  for (std::size_t i = 0; i < def_->params.size(); ++i) {
    const std::string key = def_->params[i].key;
    const AnalyticsValue& v = values_[i];
    switch (def_->params[i].kind) {
      case ParamKind::Text:
      case ParamKind::Set: {
        // A text that was never set is passed on as an empty string; this loop itself leaves out
        // no parameter.
        auto* s = std::get_if<std::string>(&v);
        ok = GameAnalytics::AddEventPairString(tid, key, s ? *s : std::string()) && ok;
        break;
      }
      case ParamKind::Int:
      case ParamKind::IntSet: ok = GameAnalytics::AddEventPairInt(tid, key, std::get<std::int32_t>(v)) && ok; break;
      case ParamKind::Double: ok = GameAnalytics::AddEventPairDouble(tid, key, std::get<double>(v)) && ok; break;
    }
  }
  return ok;
}

void AnalyticsRecord::Send() const {
  // The record goes out as a raw pointer to itself. One built and sent in a single chained
  // statement lives only until that statement ends.
  if (def_) GameAnalytics::SendEvent(this);
}

}  // namespace tessgrid::analytics
