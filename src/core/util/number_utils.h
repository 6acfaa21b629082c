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

// Fills "{0:N1}"-style places with a real number: "N" and the count of decimals, thousands
// grouped by commas ("{0:N1}" of 1234.56 gives "1,234.6"); "{0}" alone gives two decimals.
std::string FormatDecimal(std::string_view format, double number);

}  // namespace tessgrid::NumberUtils
