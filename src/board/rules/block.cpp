/*
 * Turns shape text into a piece's cell offsets. Text gives the column first, storage the row
 * first, so "1:0,1:2" becomes {0,1} and {2,1}, and a cell without a colon is skipped.
 */
#include "board/rules/block.h"

#include <charconv>

namespace tessgrid {

namespace {
int ParseInt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // Stays 0 when no number can be read, as from_chars then leaves it untouched.
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
}  // namespace

Block Block::Parse(std::string_view shape) {
  std::vector<Offset> offsets;
  std::size_t start = 0;
  while (start < shape.size()) {
    std::size_t end = shape.find(',', start);
    if (end == std::string_view::npos) end = shape.size();
    std::string_view cell = shape.substr(start, end - start);
    std::size_t colon = cell.find(':');
    if (colon != std::string_view::npos) {
      int column = ParseInt(cell.substr(0, colon));
      int row = ParseInt(cell.substr(colon + 1));
      offsets.push_back({row, column});
    }
    start = end + 1;
  }
  return Block(std::move(offsets));
}

}  // namespace tessgrid
