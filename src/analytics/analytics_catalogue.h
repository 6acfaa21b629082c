// Typed analytics events. The 58 events differ only in name and parameters, so one record type
// serves them all, driven by the catalogue table:
//   AnalyticsRecord("row_crush").Set("crush_num", 3).Set("streak_num", "2").Send();
// Parameters go out in catalogue order. Text and set values that are empty are not sent;
// numbers always are, 0 included.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/analytics_value.h"
#include "analytics/game_analytics.h"

namespace tessgrid::analytics {

enum class ParamKind { Text, Int, Double, Set, IntSet };

struct ParamDef {
  const char* key;
  ParamKind kind;
  const char* declared;  // the declared values of a set, separated by blanks
};

struct EventDef {
  const char* name;
  const char* recordType;
  std::vector<ParamDef> params;
};

const std::vector<EventDef>& Catalogue();
const EventDef* FindEvent(std::string_view name);
// Whether a set declares the value; a set still carries any value its sender wraps.
bool IsDeclared(const ParamDef& param, std::string_view value);

// The four texts of one ad showing that ten events carry after their own parameters.
struct AdContext {
  std::string adShowId, placement, placementType, position;
};

class AnalyticsRecord : public IAnalyticsBundle {
 public:
  // An event outside the catalogue is a programming error: it is logged and sends nothing.
  explicit AnalyticsRecord(std::string_view eventName);

  AnalyticsRecord& Set(std::string_view key, std::string value);
  AnalyticsRecord& Set(std::string_view key, const char* value) { return Set(key, std::string(value ? value : "")); }
  AnalyticsRecord& Set(std::string_view key, std::int32_t value);
  AnalyticsRecord& Set(std::string_view key, double value);
  AnalyticsRecord& SetAdContext(const AdContext& ad);

  std::string_view Name() const override;
  bool MakeTransaction(std::int64_t transactionId) const override;
  void Send() const;

  const EventDef* Def() const { return def_; }
  const AnalyticsValue& Get(std::string_view key) const;

 private:
  int IndexOf(std::string_view key) const;
  const EventDef* def_ = nullptr;
  std::vector<AnalyticsValue> values_;
};

}  // namespace tessgrid::analytics
