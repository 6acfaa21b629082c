// Counts shown in badges and labels.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace tessgrid::NumberUtils {

// The number as text below `under`, otherwise "<under - 1>+" (100 under 100 gives "99+").
std::string GetNumberUnder(int number, int under);
std::string GetNumStrUnder99(int count);

// Fills the numbered places of a format written as the game's texts write them: "{0}" is the
// first number, "{1:D2}" the second with at least two digits. A place without a number stays.
std::string FormatNumbers(std::string_view format, std::initializer_list<long long> numbers);

}  // namespace tessgrid::NumberUtils
