#include "core/util/number_utils.h"

#include <fmt/core.h>

namespace tessgrid::NumberUtils {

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
    std::size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += format[i++];
      continue;
    }
    std::string_view place = format.substr(i + 1, close - i - 1);
    std::size_t colon = place.find(':');
    std::string_view index = place.substr(0, colon),
                     pattern = colon == std::string_view::npos ? "" : place.substr(colon + 1);
    bool digits =
        !index.empty() && index.size() <= 3 && index.find_first_not_of("0123456789") == std::string_view::npos;
    int width = 0;
    bool padded = pattern.size() >= 2 && pattern.size() <= 3 && (pattern[0] == 'D' || pattern[0] == 'd') &&
                  pattern.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
    if (padded) width = std::stoi(std::string(pattern.substr(1)));
    std::size_t n = digits ? std::stoul(std::string(index)) : numbers.size();
    if (n >= numbers.size() || (!pattern.empty() && !padded)) {
      out.append(format.substr(i, close - i + 1));
    } else {
      long long value = *(numbers.begin() + n);
      std::string digitsText = std::to_string(value < 0 ? -value : value);
      if (static_cast<int>(digitsText.size()) < width) digitsText.insert(0, width - digitsText.size(), '0');
      out += (value < 0 ? "-" : "") + digitsText;
    }
    i = close + 1;
  }
  return out;
}

}  // namespace tessgrid::NumberUtils
