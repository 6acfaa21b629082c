/*
 * Passes typed reads and writes to the preferences store of the game context, looked up anew on
 * each call. The type of the argument selects the overload and with it the stored form, so a key
 * should be read with the same integer type it was written with. Setters do not call Save
 * themselves.
 */
#include "core/util/prefs_tool.h"

#include <charconv>
#include <limits>

#include "engine/context.h"

namespace tessgrid::PrefsTool {
namespace {
Preferences& Store() {
  return Context::Get().prefs;
}
}  // namespace

bool HaveKey(std::string_view key) {
  return Store().HasKey(key);
}

void DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}

int GetKey(std::string_view key, int defaultValue) {
  if (!Store().HasKey(key)) return defaultValue;
  std::int64_t v = Store().GetInt(key, defaultValue);
  // Checked before narrowing, so a saved 3000000000 gives the default instead of a wrapped number.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(v);
}

int GetKeyInRange(std::string_view key, int defaultValue, int lo, int hi) {
  constexpr double NONE = -1e300;  // no saved number reads as this
  // Read as a real number so that fractions and values beyond int can still be held to the bounds.
  double v = Store().GetFloat(key, NONE);
  if (v == NONE) return defaultValue;
  // Compares before converting, since casting a double outside int's range is undefined. Within 0
  // to 5, 2.7 gives 2 and 1e12 gives 5.
  return v <= lo ? lo : v >= hi ? hi : static_cast<int>(v);
}

void SetKey(std::string_view key, int value) {
  Store().SetInt(key, value);
}

std::int64_t GetKey(std::string_view key, std::int64_t defaultValue) {
  std::string text = Store().GetString(key);
  if (text.empty()) return defaultValue;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing stops at the first character that does not fit, so the end is checked too: "12abc"
  // gives the default, not 12.
  if (ec != std::errc() || end != text.data() + text.size()) return defaultValue;
  return v;
}

void SetKey(std::string_view key, std::int64_t value) {
  Store().SetString(key, std::to_string(value));
}

std::string GetKey(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void SetKey(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

float GetFloat(std::string_view key, float defaultValue) {
  return static_cast<float>(Store().GetFloat(key, defaultValue));
}

void SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}

bool Save() {
  return Store().Save();
}

}  // namespace tessgrid::PrefsTool
