// Cutting a text to a number of characters where a reader would: between words, and never
// inside a letter and its marks.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tessgrid::text {

// The text cut to at most `maxChars` characters (code points), with no mark added. The cut
// falls at the last word boundary that keeps at least half of them, trailing spaces dropped;
// a text with no such boundary (one long word) is cut at the last whole grapheme: never before
// a combining mark, a joiner, a variation selector or a skin tone, nor inside a flag. A text
// that fits is returned whole.
std::string CutAtBoundary(std::string_view utf8, std::size_t maxChars);

// The number of code points in UTF-8 text; a stray byte counts as one.
std::size_t CountCodePoints(std::string_view utf8);

}  // namespace tessgrid::text
