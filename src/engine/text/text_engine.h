// The text engine behind TextEngine::Get(): FreeType faces, Raqm for shaping and bidi,
// libunibreak for line breaks, and one glyph atlas kept as CPU pixels and uploaded by the
// renderer when it changes.
#pragma once
#include <memory>
#include <string>

#include "engine/text/text_layout.h"

namespace tessgrid::assets {
class AssetBundle;
}

namespace tessgrid::text {

// Loads the game's four faces from the fonts bundle: Manrope SemiBold and ExtraBold for Latin
// text, Noto Sans Arabic Regular and Bold for Arabic runs. False, with a reason, when one is
// missing or unreadable; text then shapes to nothing. A letter that none of them has (a
// player's name in Chinese, Devanagari, Thai, an emoji) is drawn from a system face that
// fontconfig finds for it, the first time it is met; with none installed it draws as a box.
bool LoadFonts(const assets::AssetBundle& fonts, std::string* error = nullptr);

// Screen pixels per layout unit (CanvasTransform::scale): glyphs are rasterised at that size
// while layouts stay in layout units. A change starts the glyph atlas afresh.
void SetRasterScale(float pixelsPerUnit);

// Whether a code point belongs to the Arabic script (and takes the Arabic face).
bool IsArabic(char32_t c);

}  // namespace tessgrid::text
