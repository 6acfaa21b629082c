/*
 * Caps counts for badges and fills numbered places in text templates. Both template functions scan
 * from left to right and copy whatever they cannot interpret, so a malformed place stays visible
 * in the result instead of raising an error. Inserted numbers go straight to the output and are
 * not scanned again.
 */
#include "core/util/number_utils.h"

#include <cstdio>

#include <fmt/core.h>

namespace tessgrid::NumberUtils {

// The limit itself is already capped: under 100, 99 stays "99". There is no lower bound, so
// negative numbers print as they are.
std::string GetNumberUnder(int number, int under) {
  if (number < under) return std::to_string(number);
  return fmt::format("{}+", under - 1);
}

std::string GetNumStrUnder99(int count) {
  return GetNumberUnder(count, 100);
}

std::string FormatNumbers(std::string_view format, std::initializer_list<long long> numbers) {
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    // An opening brace with no closing one finds no end and is copied like any other character.
    std::size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += format[i++];
      continue;
    }
    std::string_view place = format.substr(i + 1, close - i - 1);
    std::size_t colon = place.find(':');
    std::string_view index = place.substr(0, colon),
                     pattern = colon == std::string_view::npos ? "" : place.substr(colon + 1);
    // At most three digits, so the conversion below cannot overflow.
    bool digits =
        !index.empty() && index.size() <= 3 && index.find_first_not_of("0123456789") == std::string_view::npos;
    int width = 0;
    // Accepts D or d with one or two digits. A bare "D" is not padded, and the check below then
    // leaves its place as written.
    bool padded = pattern.size() >= 2 && pattern.size() <= 3 && (pattern[0] == 'D' || pattern[0] == 'd') &&
                  pattern.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
    if (padded) width = std::stoi(std::string(pattern.substr(1)));
    // An index that is not a number becomes the count of numbers, so it fails the same range check
    // as one that is too large.
    std::size_t n = digits ? std::stoul(std::string(index)) : numbers.size();
    if (n >= numbers.size() || (!pattern.empty() && !padded)) {
      out.append(format.substr(i, close - i + 1));
    } else {
      long long value = *(numbers.begin() + n);
      std::string digitsText = std::to_string(value < 0 ? -value : value);
      // Zeros go in before the sign is added, so the width counts digits only: -5 with "D2" gives
      // "-05".
      if (static_cast<int>(digitsText.size()) < width) digitsText.insert(0, width - digitsText.size(), '0');
      out += (value < 0 ? "-" : "") + digitsText;
    }
    i = close + 1;
  }
  return out;
}

std::string FormatDecimal(std::string_view format, double number) {
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    std::size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
    std::string_view place = close == std::string_view::npos ? "" : format.substr(i + 1, close - i - 1);
    int decimals = -1;
    if (place == "0") decimals = 2;
    if (place.size() >= 3 && place.substr(0, 3) == "0:N") {
      std::string_view d = place.substr(3);
      if (d.empty())
        decimals = 2;
      else if (d.size() <= 2 && d.find_first_not_of("0123456789") == std::string_view::npos)
        decimals = std::stoi(std::string(d));
    }
    // Copies one character, not the whole place; the rest follows as ordinary text, so "{1}" comes
    // out unchanged.
    if (decimals < 0) {
      out += format[i++];
      continue;
    }
    char buffer[64];
    // Formats the absolute value because a minus sign would count as a digit in the grouping
    // below, turning -123 into "-,123".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number < 0 ? -number : number);
    std::string text = buffer;
    std::size_t point = text.find('.');
    std::size_t whole = point == std::string::npos ? text.size() : point;
    // Works from the right so the earlier positions stay valid: 1234567 becomes 1234,567 and then
    // 1,234,567. Stopping at 3 avoids a leading comma.
    for (std::size_t at = whole; at > 3; at -= 3) text.insert(at - 3, ",");
    // A value that rounds to zero shows no minus sign.
    if (number < 0 && text.find_first_not_of("0.,") != std::string::npos) text.insert(0, "-");
    out += text;
    i = close + 1;
  }
  return out;
}

}  // namespace tessgrid::NumberUtils
