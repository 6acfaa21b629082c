// The attribution side's event patcher on the native bridge: an event is begun, given its
// pairs and sent, or sent at once as one text of "key;\nvalue;\ntype;\n" triples. Nothing in
// the game sends through it; a missing native half is logged and the event dropped.
#pragma once
#include <cstdint>
#include <string>

#include "analytics/analytics_value.h"

namespace tessgrid {

class AFPatcher {
 public:
  static constexpr const char* Spliter = ";\n";

  static void BeginEvent(const std::string& eventName);
  static void Append(const std::string& key, const std::string& value);
  static void Append(const std::string& key, std::int32_t value);
  static void Append(const std::string& key, std::int64_t value);
  static void Append(const std::string& key, float value);
  static void Append(const std::string& key, double value);
  static void Append(const std::string& key, bool value);
  static void Send();
  static void SendJson(const std::string& json);
  // Without a map the text is empty.
  static void SendEvent(const std::string& name, const AnalyticsMap* map);

 private:
  static inline std::string _builder;
};

}  // namespace tessgrid
