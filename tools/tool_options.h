// The rule every program in tools/ keeps for its options, as the game does: a bad one is met
// with one line on standard error that says what is wrong, and exit code 2.
#pragma once
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tessgrid::tooling {

constexpr int BAD_OPTION = 2;

// Prints "PROGRAM: WHAT (try --help)" as one line and answers BAD_OPTION.
inline int BadOption(const char* program, std::string what) {
  for (char& c : what)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%s: %s (try --help)\n", program, what.c_str());
  return BAD_OPTION;
}

// A whole number written in plain decimal digits (a leading "-" only where `min` is below 0),
// within [min, max]; nothing for anything else, "12x", "" and "-1" for a count or a seed among them.
inline std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t min = 0,
                                               std::int64_t max = std::numeric_limits<std::int64_t>::max()) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace tessgrid::tooling
