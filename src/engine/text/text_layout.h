// Shaped, bidirectional, wrapped text. The text engine owns a glyph atlas texture and turns a
// string into positioned glyph quads; widgets place and tint them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace tessgrid::text {

enum class Weight : std::uint8_t { SemiBold, ExtraBold };
enum class Align : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };  // within a box of non-zero height

struct Style {
  Weight weight = Weight::SemiBold;
  float size = 40;            // layout units
  float lineSpacing = 1.15f;  // times the size
  Align align = Align::Center;
  bool wrap = true;
  bool shrinkToFit = false;        // shrink until it fits the box, never below MIN_SIZE
  float outline = 0;               // outline width in layout units, 0 for none
  VAlign valign = VAlign::Top;     // Middle and Bottom place the text within a box of non-zero height
  float shadowX = 0, shadowY = 0;  // drop shadow offset in layout units (y down), 0 for none
  static constexpr float MIN_SIZE = 28;
};

struct Glyph {
  float x, y, w, h;  // box in layout units, relative to the top left of the text box
  float u0, v0, u1, v1;
  bool outline;           // part of the outline pass, drawn before the fill
  bool shadow;            // part of the shadow pass, drawn first
  std::uint32_t cluster;  // byte offset in the text of the character it draws
  int line;               // 0 for the first line
};

struct Layout {
  std::vector<Glyph> glyphs;
  float width = 0, height = 0;  // extent of the laid out text
  float size = 0;               // the font size used after shrinking
  int lines = 0;
  bool rtl = false;  // the paragraph runs right to left
  render::TextureId texture = 0;
  // The glyph atlas starts afresh when it fills; a layout from an older generation is shaped again.
  std::uint32_t generation = 0;
};

class TextEngine {
 public:
  static TextEngine& Get();
  // Lays out UTF-8 text in a box of the given width and height (0 height: unbounded).
  virtual Layout Shape(std::string_view utf8, const Style& style, float boxWidth, float boxHeight) = 0;
  virtual std::uint32_t Generation() const { return 0; }
  virtual ~TextEngine() = default;
};

}  // namespace tessgrid::text
