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

}  // namespace tessgrid::NumberUtils
