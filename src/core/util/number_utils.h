// Counts shown in badges and labels.
#pragma once
#include <string>

namespace tessgrid::NumberUtils {

// The number as text below `under`, otherwise "<under - 1>+" (100 under 100 gives "99+").
std::string GetNumberUnder(int number, int under);
std::string GetNumStrUnder99(int count);

}  // namespace tessgrid::NumberUtils
