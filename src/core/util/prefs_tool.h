// Typed access to the preferences store. Whole numbers are stored as numbers; 64-bit values
// (times, counters that may grow) are stored as decimal text, the way saved stores hold them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tessgrid::PrefsTool {

bool HaveKey(std::string_view key);
void DeleteKey(std::string_view key);

int GetKey(std::string_view key, int defaultValue);
// A saved number held within [lo, hi]: a value outside it, whole or not and however far, reads as
// the nearer bound; a missing or unreadable one gives the default.
int GetKeyInRange(std::string_view key, int defaultValue, int lo, int hi);
void SetKey(std::string_view key, int value);

// Parsed from the stored decimal text; a missing, empty or unparsable value gives the default.
std::int64_t GetKey(std::string_view key, std::int64_t defaultValue);
void SetKey(std::string_view key, std::int64_t value);

std::string GetKey(std::string_view key, std::string_view defaultValue);
inline std::string GetKey(std::string_view key, const char* defaultValue) {
  return GetKey(key, std::string_view(defaultValue));
}
void SetKey(std::string_view key, std::string_view value);
inline void SetKey(std::string_view key, const char* value) {
  SetKey(key, std::string_view(value));
}

float GetFloat(std::string_view key, float defaultValue);
void SetFloat(std::string_view key, float value);

// Writes the store to disk now.
bool Save();

}  // namespace tessgrid::PrefsTool
