// Cutting a text to a number of characters where a reader would: between words, and never
// inside a letter and its marks.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/text/text_layout.h"

namespace tessgrid::text {

// The text cut to at most `maxChars` characters (code points), with no mark added. The cut
// falls at the last word boundary that keeps at least half of them, trailing spaces dropped;
// a text with no such boundary (one long word) is cut at the last whole grapheme: never before
// a combining mark, a joiner, a variation selector or a skin tone, nor inside a flag. A text
// that fits is returned whole.
std::string CutAtBoundary(std::string_view utf8, std::size_t maxChars);

// `utf8` as it fits a box of `width` by `height` layout units in `style`, wrapping and
// shrinking as the style says: whole when it fits, else its longest head that fits once cut
// between words (so never inside a number) and followed by `mark`. A box with no size takes the
// text whole.
std::string FitToBox(TextEngine& engine, std::string_view utf8, const Style& style, float width, float height,
                     std::string_view mark);

// Whether `c` belongs to the letter before it: a combining mark, a joiner, a variation selector,
// a skin tone or a tag. Such a character is never cut from its base, nor drawn in another face.
bool ExtendsGrapheme(char32_t c);

// The number of code points in UTF-8 text; a stray byte counts as one.
std::size_t CountCodePoints(std::string_view utf8);

}  // namespace tessgrid::text
