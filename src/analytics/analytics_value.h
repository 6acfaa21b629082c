// Values of key-value analytics events. A map keeps the order in which keys were first put.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tessgrid {

// A value that the client does not send (a list, an object, an enumeration), kept so that the
// one who refuses it can say what it was.
struct UnsupportedValue {
  std::string typeName, text;
};

using AnalyticsValue =
    std::variant<std::monostate, std::string, double, float, std::int64_t, std::int32_t, bool, UnsupportedValue>;

class AnalyticsMap {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsMap() = default;
  AnalyticsMap(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Put(e.first, e.second);
  }

  // Replaces the value of a key in place, or adds the key at the end.
  AnalyticsMap& Put(std::string_view key, AnalyticsValue value);
  AnalyticsMap& Put(std::string_view key, const char* text) { return Put(key, AnalyticsValue(std::string(text))); }
  AnalyticsMap& Put(std::string_view key, std::string text) { return Put(key, AnalyticsValue(std::move(text))); }
  AnalyticsMap& Put(std::string_view key, int v) { return Put(key, AnalyticsValue(std::int32_t{v})); }
  bool Erase(std::string_view key);
  const AnalyticsValue* Find(std::string_view key) const;
  void Clear() { entries_.clear(); }

  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// The text form of a value, as logs and the patcher write it.
std::string ValueText(const AnalyticsValue& v);
std::string ValueTypeName(const AnalyticsValue& v);

}  // namespace tessgrid
