/*
 * Shortens UTF-8 text at the ends of words, either to a measured size or to a count of characters.
 * One path shapes ever shorter heads through the text engine until one fits together with its
 * mark. The other indexes where each character starts and searches backwards for a cut, first
 * between words, then between graphemes. Byte offsets and character indices are kept apart: the
 * break table goes by byte, the grapheme tests by character.
 */
#include "engine/text/text_cut.h"

#include <hb.h>
#include <wordbreak.h>

#include <vector>

namespace tessgrid::text {

namespace {

bool Continuation(unsigned char b) {
  return (b & 0xc0) == 0x80;
}

// The lead byte tells how many bytes follow, and each of those adds six bits: c3 a9 gives 3 << 6 |
// 0x29, which is U+00E9. A sequence cut short by the end of the text yields the bits it has.
char32_t DecodeAt(std::string_view s, std::size_t at) {
  const auto b = static_cast<unsigned char>(s[at]);
  const int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
  char32_t c = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0f) : extra == 1 ? (b & 0x1f) : b;
  for (int k = 1; k <= extra && at + static_cast<std::size_t>(k) < s.size(); ++k)
    c = (c << 6) | (static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]) & 0x3f);
  return c;
}

bool RegionalIndicator(char32_t c) {
  return c >= 0x1f1e6 && c <= 0x1f1ff;
}

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == 0xa0 || c == 0x3000;
}

}  // namespace

bool ExtendsGrapheme(char32_t c) {
  // Joiners and skin tones are not marks by their Unicode category, so the test below would miss
  // them.
  if (c == 0x200c || c == 0x200d || c == 0x20e3 || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0x1f3fb && c <= 0x1f3ff) ||
      (c >= 0xe0000 && c <= 0xe01ef))
    return true;
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
  }
}

std::string FitToBox(TextEngine& engine, std::string_view utf8, const Style& style, float width, float height,
                     std::string_view mark) {
  auto fits = [&](std::string_view t) {
    const Layout l = engine.Shape(t, style, width, height);
    // Half a unit of slack keeps rounding in the sums from rejecting text that just fits.
    return l.width <= width + 0.5f && l.height <= height + 0.5f;
  };
  if (utf8.empty() || width <= 0 || height <= 0 || fits(utf8)) return std::string(utf8);
  static const bool ready = (init_wordbreak(), true);
  (void)ready;
  std::vector<char> breaks(utf8.size());
  set_wordbreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(), "", breaks.data());
  // The longest head comes first, so the first that fits wins. Only the last byte of a character
  // can carry WORDBREAK_BREAK, which keeps the cut out of a UTF-8 sequence.
  for (std::size_t end = utf8.size() - 1; end > 0; --end) {
    if (breaks[end - 1] != WORDBREAK_BREAK) continue;
    std::size_t keep = end;
    while (keep > 0 && (utf8[keep - 1] == ' ' || utf8[keep - 1] == '\t')) --keep;
    if (keep < end || keep == 0) continue;  // the cut stands after a word, not after a space
    std::string head = std::string(utf8.substr(0, keep)) + std::string(mark);
    if (fits(head)) return head;
  }
  return std::string(mark);
}

std::size_t CountCodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (char b : utf8)
    if (!Continuation(static_cast<unsigned char>(b))) ++n;
  return n;
}

std::string CutAtBoundary(std::string_view utf8, std::size_t maxChars) {
  // The byte offset where each character starts, and one past the end.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < utf8.size(); ++i)
    if (!Continuation(static_cast<unsigned char>(utf8[i])) || i == 0) starts.push_back(i);
  if (starts.size() <= maxChars) return std::string(utf8);
  starts.push_back(utf8.size());
  std::vector<char32_t> chars;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) chars.push_back(DecodeAt(utf8, starts[k]));

  static const bool ready = (init_wordbreak(), true);
  (void)ready;
  std::vector<char> breaks(utf8.size());
  set_wordbreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(), "", breaks.data());
  // Whether a cut before character k (k from 1) falls between two words.
  auto wordBoundary = [&](std::size_t k) { return breaks[starts[k] - 1] == WORDBREAK_BREAK; };
  auto graphemeBoundary = [&](std::size_t k) {
    if (ExtendsGrapheme(chars[k]) || chars[k - 1] == 0x200d) return false;
    if (!RegionalIndicator(chars[k]) || !RegionalIndicator(chars[k - 1])) return true;
    // Two flags are four indicators: before the third, run is 2 and the cut may stand; before the
    // second or fourth it is odd and would split a flag.
    std::size_t run = 0;  // indicators pair up into flags from the start of their run
    for (std::size_t j = k; j > 0 && RegionalIndicator(chars[j - 1]); --j) ++run;
    return run % 2 == 0;
  };
  // The kept length once trailing blanks are dropped.
  auto trimmed = [&](std::size_t k) {
    while (k > 0 && IsBlank(chars[k - 1])) --k;
    return k;
  };
  // With maxChars 9, "Hello brave world" meets its first word boundary at k = 6; dropping the
  // space leaves 5, and 2 * 5 >= 9, so "Hello" is returned.
  for (std::size_t k = maxChars; k > 0 && 2 * k >= maxChars; --k)
    if (wordBoundary(k) && graphemeBoundary(k) && 2 * trimmed(k) >= maxChars)
      return std::string(utf8.substr(0, starts[trimmed(k)]));
  for (std::size_t k = maxChars; k > 0; --k)
    if (graphemeBoundary(k)) return std::string(utf8.substr(0, starts[trimmed(k)]));
  // One letter under more marks than the room holds: the room's worth of it.
  return std::string(utf8.substr(0, starts[maxChars]));
}

}  // namespace tessgrid::text
