/*
 * Stores analytics values by key in a plain vector searched from the front, and turns a value into
 * text or into the name of its type.
 */
#include "analytics/analytics_value.h"

#include <fmt/core.h>

namespace tessgrid {

AnalyticsMap& AnalyticsMap::Put(std::string_view key, AnalyticsValue value) {
  for (auto& e : entries_)
    if (e.first == key) {
      e.second = std::move(value);
      return *this;
    }
  entries_.emplace_back(std::string(key), std::move(value));
  return *this;
}

bool AnalyticsMap::Erase(std::string_view key) {
  return std::erase_if(entries_, [&](const Entry& e) { return e.first == key; }) > 0;
}

// The pointer leads into the entries, so a later Put, Erase or Clear can leave it dangling. Null
// means the key is absent.
const AnalyticsValue* AnalyticsMap::Find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

std::string ValueText(const AnalyticsValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return s; }
    // Double and float are formatted apart: 0.1f gives 0.1, while the same number widened to
    // double would give 0.10000000149011612.
    std::string operator()(double d) const { return fmt::format("{}", d); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const UnsupportedValue& u) const { return u.text; }
  };
  return std::visit(Visitor{}, v);
}

std::string ValueTypeName(const AnalyticsValue& v) {
  // The names follow the order of the variant's alternatives, because index() picks one: a float
  // has index 3 and gives "Single".
  constexpr const char* NAMES[] = {"null", "String", "Double", "Single", "Int64", "Int32", "Boolean", ""};
  if (auto* u = std::get_if<UnsupportedValue>(&v)) return u->typeName;
  return NAMES[v.index()];
}

}  // namespace tessgrid
