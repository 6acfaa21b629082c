/*
 * Turns UTF-8 text and a style into positioned quads over one shared glyph atlas. A request first
 * looks among the recent layouts; a miss is measured, shrunk if the style asks, broken into lines,
 * shaped by raqm and rasterised by FreeType, with fontconfig supplying faces for letters the
 * bundled fonts lack. The atlas, the glyph table and the recent layouts are emptied together, and
 * a generation number tells holders of older layouts that their texture coordinates no longer
 * hold. Fonts must be loaded before text is shaped, or the layouts come back empty. Calls share
 * the faces' current size and the atlas without locking, so they must not overlap.
 */
#include "engine/text/text_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <linebreak.h>
#include <raqm.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/image.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/text/text_cut.h"

namespace tessgrid::text {

namespace {

constexpr int ATLAS_SIZE = 1024;  // glyphs of a few sizes fit; it starts afresh when full
// Reserve leaves this many empty pixels to the right of and below each glyph, so neighbours in the
// atlas never touch.
constexpr int GLYPH_PAD = 1;
constexpr float SHRINK_STEP = 0.94f;
constexpr std::size_t RECENT_LAYOUTS = 512;
// System faces opened for letters the game's own faces lack; a name in a new script opens one.
constexpr std::size_t MAX_FALLBACK_FACES = 24;

// The order must match FACE_FILES, since Load pairs them by index. SlotOf numbers the system faces
// from FACE_COUNT upwards.
enum FaceSlot { LatinSemiBold, LatinExtraBold, ArabicRegular, ArabicBold, FACE_COUNT };
constexpr std::array<const char*, FACE_COUNT> FACE_FILES = {"manrope-semibold.ttf", "manrope-extrabold.ttf",
                                                            "notosansarabic-regular.ttf", "notosansarabic-bold.ttf"};

// One picture in the atlas: the face's slot number, the glyph index within that face, the pixel
// size and the outline's width in pixels, 0 for the plain fill. The same letter at two sizes or
// with two outlines takes two places.
struct GlyphKey {
  int face, index, px, outline;
  bool operator==(const GlyphKey&) const = default;
};
// Only spreads the keys over the buckets; keys that collide are still told apart by operator==.
struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const {
    return (static_cast<std::size_t>(k.index) * 73856093u) ^ (static_cast<std::size_t>(k.px) * 19349663u) ^
           (static_cast<std::size_t>(k.face) << 28) ^ (static_cast<std::size_t>(k.outline) << 20);
  }
};
struct AtlasGlyph {
  int x = 0, y = 0, w = 0, h = 0;  // in the atlas; w of 0 for blank glyphs
  int left = 0, top = 0;           // bitmap offset from the pen, y up
};

// The factor from a face's shaping size to `px`: 1 but for fixed-size faces, which shape at
// their strike size (set by SizeFace before shaping).
float FaceScale(FT_Face face, int px) {
  // A strike with a y_ppem of 128 used at px 32 gives 0.25. Without a selected strike there is
  // nothing to divide by, so the factor stays 1.
  if (!face || FT_IS_SCALABLE(face) || face->size->metrics.y_ppem == 0) return 1.f;
  return static_cast<float>(px) / static_cast<float>(face->size->metrics.y_ppem);
}

// UTF-8 decoding that never reads past the end; a bad byte stands for itself.
char32_t Decode(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
  char32_t c = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0f) : extra == 1 ? (b & 0x1f) : b;
  // A lead byte whose sequence would run past the end is returned alone and i moves by one, so
  // callers' loops still advance. With size 5, a three-byte lead at 3 needs index 5 and is
  // refused. For a single byte the limit is one higher, so it passes.
  if (i + static_cast<std::size_t>(extra) >= s.size() + (extra ? 0 : 1)) {
    ++i;
    return b;
  }
  for (int k = 1; k <= extra; ++k)
    c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

// The Hebrew block counts beside Arabic. Digits, spaces and punctuation of the Latin range are
// strong in neither test, so they leave the direction to a later letter.
bool IsRtlStrong(char32_t c) {
  return IsArabic(c) || (c >= 0x0590 && c <= 0x05ff);
}
// The two code points left out are the multiplication and division signs, which sit among the
// accented Latin letters.
bool IsLtrStrong(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xc0 && c < 0x0590 && c != 0xd7 && c != 0xf7);
}
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xa0;
}

// Pictographs ask fontconfig for its emoji family first, so they draw in colour where a colour
// face is installed rather than from whichever text face happens to hold a plain one.
bool IsPictograph(char32_t c) {
  return (c >= 0x1f000 && c <= 0x1faff) || (c >= 0x2600 && c <= 0x27bf) || (c >= 0x2300 && c <= 0x23ff) ||
         (c >= 0x2b00 && c <= 0x2bff);
}

// A face drawn from fixed bitmap sizes (a colour emoji face) is shaped and rasterised at its
// nearest size and scaled; this is the factor from that size to `px`. Scalable faces give 1.
float SizeFace(FT_Face face, int px) {
  if (FT_IS_SCALABLE(face) || face->num_fixed_sizes == 0) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    return 1.f;
  }
  // For strikes of 20, 64 and 128, px 40 picks 64, the smallest that only needs scaling down,
  // while px 200 picks 128.
  int best = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    const int h = face->available_sizes[i].height, bestH = face->available_sizes[best].height;
    // The smallest size at or above px, else the largest.
    if ((h >= px && (bestH < px || h < bestH)) || (bestH < px && h > bestH)) best = i;
  }
  if (FT_Select_Size(face, best) != 0 || face->size->metrics.y_ppem == 0) return 1.f;
  return static_cast<float>(px) / static_cast<float>(face->size->metrics.y_ppem);
}

// Owns the FreeType library, the faces, the atlas pixels and the caches. The faces carry a current
// size that shaping, measuring and rasterising all set, so each step sets the size it needs before
// reading metrics or glyphs.
class FontEngine final : public TextEngine {
 public:
  FontEngine() {
    init_linebreak();
    FT_Init_FreeType(&ft_);
    pixels_.width = ATLAS_SIZE;
    pixels_.height = ATLAS_SIZE;
    pixels_.rgba.assign(static_cast<std::size_t>(ATLAS_SIZE) * ATLAS_SIZE * 4, 0);
  }
  // The faces and the stroker belong to the library and must go before it.
  ~FontEngine() override {
    for (auto& f : faces_)
      if (f.face) FT_Done_Face(f.face);
    for (auto& f : fallbacks_)
      if (f.face) FT_Done_Face(f.face);
    if (stroker_) FT_Stroker_Done(stroker_);
    FT_Done_FreeType(ft_);
  }

  bool Load(const assets::AssetBundle& bundle, std::string* error);
  Layout Shape(std::string_view utf8, const Style& style, float boxWidth, float boxHeight) override;
  std::uint32_t Generation() const override { return generation_; }
  // Glyphs are rasterised at layout size times this scale, so a new scale makes the whole atlas
  // stale and it is emptied. Changes under 1e-4 are ignored, which spares a reset when the same
  // scale is set again.
  void SetRasterScale(float pixelsPerUnit) {
    pixelsPerUnit = std::clamp(pixelsPerUnit, 0.1f, 8.f);
    if (std::abs(pixelsPerUnit - rasterScale_) < 1e-4f) return;
    rasterScale_ = pixelsPerUnit;
    ResetAtlas();
  }

 private:
  // The memory face reads from bytes for as long as it is open, so the two must live and be
  // replaced together.
  struct Face {
    std::string bytes;
    FT_Face face = nullptr;
  };
  struct Line {
    std::size_t begin, end;  // bytes of the text
  };
  // Coordinates are in raster pixels, not layout units; LayoutAt multiplies them by its scale when
  // it emits the quads.
  struct Placed {
    FT_Face face;
    int index;
    float x, y;  // pen position in pixels, y down from the line's top
    std::uint32_t cluster;
  };
  // File and index together name a face, since one font collection file can hold several.
  struct Fallback {
    std::string file;
    int index = 0;
    FT_Face face = nullptr;
  };

  Layout ShapeAnew(std::string_view utf8, const Style& style, float boxWidth, float boxHeight);
  // Measures only, unless `draw`: then rasterises the glyphs and places their quads.
  Layout LayoutAt(std::string_view text, const Style& style, float size, float boxWidth, float boxHeight, bool draw,
                  bool retry = true);
  raqm_t* ShapeRun(std::string_view text, std::size_t begin, std::size_t end, const Style& style, bool rtl, int px);
  const AtlasGlyph* Rasterise(FT_Face face, int index, int px, int outline);
  // Copies a colour bitmap glyph into the atlas, scaled from its fixed size to `px`.
  bool RasteriseColour(FT_Face face, int px, AtlasGlyph& out);
  int SlotOf(FT_Face face) const;
  // The face that draws `c` when the game's own face `own` lacks it: a system face already
  // open, else the first that fontconfig finds holding it; `own` when none does, so the
  // letter draws as that face's box, as it did before there were fallbacks.
  FT_Face FaceFor(char32_t c, FT_Face own, bool bold);
  FT_Face FindSystemFace(char32_t c, bool bold);
  bool Reserve(int w, int h, int& x, int& y);
  void ResetAtlas();
  // The texture is registered at the first layout and is given the address of pixels_, so later
  // glyphs are written into the same image and only announced through Touch.
  render::TextureId Texture() {
    if (!texture_) texture_ = render::Textures::Get().AddLive(&pixels_);
    return texture_;
  }

  FT_Library ft_ = nullptr;
  FT_Stroker stroker_ = nullptr;
  std::array<Face, FACE_COUNT> faces_;
  std::vector<Fallback> fallbacks_;
  std::unordered_map<std::uint64_t, FT_Face> fallbackFor_;  // by code point and weight; null: none
  // Fontconfig is started only when a letter first needs it, and a failed start is remembered so
  // it is neither tried nor logged again.
  enum class Fontconfig : std::uint8_t { Unasked, Ready, Missing } fontconfig_ = Fontconfig::Unasked;
  bool loaded_ = false;
  bool reportedMissing_ = false;
  assets::Image pixels_;
  render::TextureId texture_ = 0;
  std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
  // Recent layouts by text, style and box: a score that counts up, a timer, a label shown again
  // come back to the same few strings, and shaping is the dearest part of a text's drawing.
  struct Recent {
    Layout layout;
    std::uint64_t used = 0;
  };
  std::unordered_map<std::string, Recent> recent_;
  // A clock that moves on with every Shape call; each recent layout notes its value when last
  // used, which gives their order of age.
  std::uint64_t uses_ = 0;
  // The atlas fills in shelves from the top: the next free x on the current shelf, the shelf's
  // top, and the height of its tallest glyph with padding.
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  // Grows with every atlas reset. A layout is valid only while its own number equals this one.
  std::uint32_t generation_ = 0;
  // Set when the atlas pixels changed and cleared when LayoutAt reports the dirty rows to the
  // texture.
  bool touched_ = false;
  float rasterScale_ = 1;
  int dirtyBegin_ = 0, dirtyEnd_ = ATLAS_SIZE;  // rows changed since the last upload
};

FontEngine& Engine() {
  static FontEngine engine;
  return engine;
}

// Opens all the faces into a local array first, so a missing or unreadable font closes the new
// ones and leaves the faces in use untouched. Returns false then, with the file's name in error
// when the caller passed one.
bool FontEngine::Load(const assets::AssetBundle& bundle, std::string* error) {
  std::array<Face, FACE_COUNT> loaded;
  for (int i = 0; i < FACE_COUNT; ++i) {
    auto& slot = loaded[static_cast<std::size_t>(i)];
    auto bytes = bundle.Read(FACE_FILES[static_cast<std::size_t>(i)]);
    if (bytes) slot.bytes = std::move(*bytes);
    // The face reads from the bytes it is given, which the slot keeps for its life.
    if (!bytes || FT_New_Memory_Face(ft_, reinterpret_cast<const FT_Byte*>(slot.bytes.data()),
                                     static_cast<FT_Long>(slot.bytes.size()), 0, &slot.face) != 0) {
      if (error) *error = std::string("cannot load the font ") + FACE_FILES[static_cast<std::size_t>(i)];
      for (auto& f : loaded)
        if (f.face) FT_Done_Face(f.face);
      return false;
    }
  }
  // The old faces close before their bytes are replaced. Moving the array hands over each font's
  // heap buffer, so the new faces' pointers into it stay good.
  for (auto& f : faces_)
    if (f.face) FT_Done_Face(f.face);
  faces_ = std::move(loaded);
  loaded_ = true;
  // Glyphs are keyed by slot, not by face, so those drawn from the replaced fonts would otherwise
  // be found again under the same keys.
  ResetAtlas();
  return true;
}

int FontEngine::SlotOf(FT_Face face) const {
  for (int i = 0; i < FACE_COUNT; ++i)
    if (faces_[static_cast<std::size_t>(i)].face == face) return i;
  // Fallbacks are only ever appended, so a face keeps its slot number and the glyph keys built on
  // it stay right.
  for (std::size_t i = 0; i < fallbacks_.size(); ++i)
    if (fallbacks_[i].face == face) return FACE_COUNT + static_cast<int>(i);
  return 0;
}

FT_Face FontEngine::FaceFor(char32_t c, FT_Face own, bool bold) {
  // Control characters and spaces stay with the game's face even when it has no glyph for them, so
  // they never open a system font.
  if (c < 0x20 || IsSpace(c) || FT_Get_Char_Index(own, c) != 0) return own;
  // The weight takes the lowest bit: U+1F600 in bold gives 0x3ec01. The two weights may thus
  // settle on different faces.
  const std::uint64_t key = (static_cast<std::uint64_t>(c) << 1) | (bold ? 1u : 0u);
  auto it = fallbackFor_.find(key);
  if (it == fallbackFor_.end()) {
    FT_Face found = nullptr;
    // An open face that holds the letter is reused before fontconfig is asked. Pictographs skip
    // this scan, as a text face already open could hold a plain version.
    if (!IsPictograph(c))
      for (const Fallback& f : fallbacks_)
        if (FT_Get_Char_Index(f.face, c) != 0) {
          found = f.face;
          break;
        }
    if (!found) found = FindSystemFace(c, bold);
    // A null result is stored too, so a letter that no face holds costs one search rather than one
    // per layout.
    it = fallbackFor_.emplace(key, found).first;
  }
  return it->second ? it->second : own;
}

// Asks fontconfig for faces in order of closeness to the letter, weight and family, and opens the
// first that really has the glyph. Returns null when fontconfig is missing, the limit on open
// faces is reached or no candidate works. The face returned is owned by fallbacks_.
FT_Face FontEngine::FindSystemFace(char32_t c, bool bold) {
  if (fontconfig_ == Fontconfig::Unasked) {
    fontconfig_ = FcInit() ? Fontconfig::Ready : Fontconfig::Missing;
    if (fontconfig_ == Fontconfig::Missing)
      log::Warn("text: no fontconfig; letters outside the game's fonts draw as boxes");
  }
  if (fontconfig_ != Fontconfig::Ready || fallbacks_.size() >= MAX_FALLBACK_FACES) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
  if (IsPictograph(c)) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The list is left untrimmed, and it ranks by likeness, not by coverage, so the loop checks each
  // font's character set itself.
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  FT_Face found = nullptr;
  for (int k = 0; sorted && k < sorted->nfont && !found; ++k) {
    FcPattern* font = sorted->fonts[k];
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, c)) continue;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    // The file name and character set belong to the font set freed below, so the path is copied.
    const std::string path = reinterpret_cast<const char*>(file);
    // Another letter or weight may have opened this very face; sharing it saves memory and keeps
    // its glyphs under one slot.
    for (const Fallback& f : fallbacks_)
      if (f.file == path && f.index == index) found = f.face;
    if (found) break;
    // A face listed but gone from the disk, or unreadable, is passed over.
    FT_Face face = nullptr;
    if (FT_New_Face(ft_, path.c_str(), index, &face) != 0) continue;
    // The opened file has the last word: the character set above came from fontconfig's record of
    // the font.
    if (FT_Get_Char_Index(face, c) == 0) {
      FT_Done_Face(face);
      continue;
    }
    fallbacks_.push_back({path, index, face});
    found = face;
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return found;
}

// Empties the atlas and everything that points into it. Pointers returned by Rasterise and
// coordinates in earlier layouts are void afterwards. All rows are marked dirty, so the next
// drawing layout uploads the cleared image in full.
void FontEngine::ResetAtlas() {
  std::fill(pixels_.rgba.begin(), pixels_.rgba.end(), 0);
  glyphs_.clear();
  recent_.clear();
  shelfX_ = shelfY_ = shelfH_ = 0;
  ++generation_;
  touched_ = true;
  dirtyBegin_ = 0;
  dirtyEnd_ = ATLAS_SIZE;
}

// Places a glyph on the current shelf, or opens a new one below when the row is full. A 30x40
// glyph goes to (0, 0) and moves shelfX_ to 31; a 20x50 one then goes to (31, 0) and raises
// shelfH_ to 51, where the next shelf starts. False means no room is left, or that the glyph is
// larger than the whole atlas.
bool FontEngine::Reserve(int w, int h, int& x, int& y) {
  if (w + GLYPH_PAD > ATLAS_SIZE || h + GLYPH_PAD > ATLAS_SIZE) return false;
  if (shelfX_ + w + GLYPH_PAD > ATLAS_SIZE) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + GLYPH_PAD > ATLAS_SIZE) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + GLYPH_PAD;
  shelfH_ = std::max(shelfH_, h + GLYPH_PAD);
  return true;
}

// Finds the glyph in the atlas or draws it there. The pointer leads into glyphs_ and lasts until
// the next ResetAtlas, so callers use it at once. Null means the glyph could not be drawn;
// failures are not stored.
const AtlasGlyph* FontEngine::Rasterise(FT_Face face, int index, int px, int outline) {
  GlyphKey key{SlotOf(face), index, px, outline};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

  if (!FT_IS_SCALABLE(face)) {
    AtlasGlyph out;
    SizeFace(face, px);
    if (FT_Load_Glyph(face, static_cast<FT_UInt>(index), FT_LOAD_COLOR) != 0 || !RasteriseColour(face, px, out))
      return nullptr;
    return &(glyphs_[key] = out);
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
  // Bitmaps embedded in a scalable font are ignored, because the stroker below needs the outline.
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(index), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph) != 0) return nullptr;
  if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (!stroker_) FT_Stroker_New(ft_, &stroker_);
    // The radius is in 26.6 fixed point, so 3 pixels become 192. Taking the outside border gives
    // the whole letter grown by that radius, not a hollow ring; the fill is later drawn over it.
    // The call frees the old glyph and puts the new one in its place.
    FT_Stroker_Set(stroker_, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker_, false, true);
  }
  AtlasGlyph out;
  // The bitmap replaces the glyph in the same variable, so the single FT_Done_Glyph at the end
  // frees whichever is held. A glyph without pixels, such as a space, is stored with a width of 0
  // and is not drawn again.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bm = bg->bitmap;
    out.left = bg->left;
    out.top = bg->top;
    out.w = static_cast<int>(bm.width);
    out.h = static_cast<int>(bm.rows);
    if (out.w > 0 && out.h > 0) {
      if (!Reserve(out.w, out.h, out.x, out.y)) {
        // The atlas is full: start afresh; layouts of the old generation shape again.
        ResetAtlas();
        if (!Reserve(out.w, out.h, out.x, out.y)) {
          FT_Done_Glyph(glyph);
          return nullptr;
        }
      }
      for (int row = 0; row < out.h; ++row) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        std::uint8_t* dst = &pixels_.rgba[(static_cast<std::size_t>(out.y + row) * ATLAS_SIZE + out.x) * 4];
        // The coverage goes into all four channels, which makes premultiplied white that a colour
        // can tint by multiplication.
        for (int col = 0; col < out.w; ++col) std::fill_n(dst + col * 4, 4, src[col]);
      }
      touched_ = true;
      dirtyBegin_ = std::min(dirtyBegin_, out.y);
      dirtyEnd_ = std::max(dirtyEnd_, out.y + out.h);
    }
  }
  FT_Done_Glyph(glyph);
  return &(glyphs_[key] = out);
}

// Works on the glyph that the caller has just loaded into the face's slot, at the strike SizeFace
// chose. False means an unsupported pixel format or no room even in an empty atlas; a glyph that
// scales down to nothing succeeds with no pixels.
bool FontEngine::RasteriseColour(FT_Face face, int px, AtlasGlyph& out) {
  const FT_Bitmap& bm = face->glyph->bitmap;
  const bool colour = bm.pixel_mode == FT_PIXEL_MODE_BGRA;
  if (!colour && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  const float scale = static_cast<float>(px) / static_cast<float>(std::max<FT_UShort>(1, face->size->metrics.y_ppem));
  const int srcW = static_cast<int>(bm.width), srcH = static_cast<int>(bm.rows);
  out.w = std::max(0, static_cast<int>(std::lround(srcW * scale)));
  out.h = std::max(0, static_cast<int>(std::lround(srcH * scale)));
  out.left = static_cast<int>(std::lround(face->glyph->bitmap_left * scale));
  out.top = static_cast<int>(std::lround(face->glyph->bitmap_top * scale));
  if (out.w == 0 || out.h == 0) return true;
  if (!Reserve(out.w, out.h, out.x, out.y)) {
    ResetAtlas();
    if (!Reserve(out.w, out.h, out.x, out.y)) return false;
  }
  // Each atlas pixel averages the bitmap pixels it covers; the bitmap is premultiplied, as the
  // atlas is.
  for (int row = 0; row < out.h; ++row) {
    // With 128 source rows and 32 target rows, row 5 averages source rows 20 to 23. When
    // enlarging, both bounds can fall on the same row, so at least one is always taken and the
    // count n is never 0.
    const int y0 = row * srcH / out.h, y1 = std::max(y0 + 1, (row + 1) * srcH / out.h);
    for (int col = 0; col < out.w; ++col) {
      const int x0 = col * srcW / out.w, x1 = std::max(x0 + 1, (col + 1) * srcW / out.w);
      std::array<unsigned, 4> sum{};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const unsigned char* p = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch + x * (colour ? 4 : 1);
          if (colour) {
            // The bitmap stores blue first and the atlas red first, so those two channels swap. A
            // grey bitmap spreads its coverage over all four, like an outline glyph.
            sum[0] += p[2], sum[1] += p[1], sum[2] += p[0], sum[3] += p[3];
          } else {
            for (unsigned& v : sum) v += p[0];
          }
        }
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      std::uint8_t* dst = &pixels_.rgba[(static_cast<std::size_t>(out.y + row) * ATLAS_SIZE + out.x + col) * 4];
      for (int ch = 0; ch < 4; ++ch) dst[ch] = static_cast<std::uint8_t>(sum[static_cast<std::size_t>(ch)] / n);
    }
  }
  touched_ = true;
  dirtyBegin_ = std::min(dirtyBegin_, out.y);
  dirtyEnd_ = std::max(dirtyEnd_, out.y + out.h);
  return true;
}

// Shapes the bytes from begin to end, giving each stretch of letters its face. The caller owns the
// result and must destroy it; null means the shaping failed. Clusters count from begin, so callers
// must add it to get offsets in the whole text.
raqm_t* FontEngine::ShapeRun(std::string_view text, std::size_t begin, std::size_t end, const Style& style, bool rtl,
                             int px) {
  raqm_t* rq = raqm_create();
  std::string_view run = text.substr(begin, end - begin);
  raqm_set_text_utf8(rq, run.data(), run.size());
  raqm_set_par_direction(rq, rtl ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
  bool bold = style.weight == Weight::ExtraBold;
  FT_Face latin = faces_[bold ? LatinExtraBold : LatinSemiBold].face;
  FT_Face arabic = faces_[bold ? ArabicBold : ArabicRegular].face;
  // Shaping reads its advances from each face's current size, so every face used must be sized
  // before raqm_layout; system faces are sized in the loop.
  FT_Set_Pixel_Sizes(latin, 0, static_cast<FT_UInt>(px));
  FT_Set_Pixel_Sizes(arabic, 0, static_cast<FT_UInt>(px));
  // Runs of Arabic letters take the Arabic face; spaces between two Arabic words stay with them
  // so that the words join as one run. A letter neither face has takes a system face that has
  // it, and the marks after it go with it.
  std::size_t i = 0, runStart = 0;
  bool runArabic = false, first = true;
  FT_Face runFace = nullptr;
  while (i < run.size()) {
    std::size_t at = i;
    char32_t c = Decode(run, i);
    bool inArabic = IsArabic(c) || (IsSpace(c) && runArabic && !first);
    // A mark keeps the face of the letter before it, even if another face would be chosen for it
    // alone, so the two shape together. At the start of the run there is no letter to follow.
    FT_Face face = !first && ExtendsGrapheme(c) ? runFace : FaceFor(c, inArabic ? arabic : latin, bold);
    if (!first && face != runFace) {
      // A range is handed over only when the face changes, so the last one is still open when the
      // loop ends and is closed after it.
      raqm_set_freetype_face_range(rq, runFace, runStart, at - runStart);
      runStart = at;
    }
    if (first || face != runFace) {
      if (face != latin && face != arabic) SizeFace(face, px);
      runFace = face;
    }
    runArabic = inArabic;
    first = false;
  }
  if (!run.empty()) raqm_set_freetype_face_range(rq, runFace, runStart, run.size() - runStart);
  if (!raqm_layout(rq)) {
    raqm_destroy(rq);
    return nullptr;
  }
  return rq;
}

// First shapes the whole text to find the line breaks, then shapes each line by itself, since
// joining and reordering depend on where the line ends. Sizes and widths are in layout units,
// while glyphs are shaped and drawn at px raster pixels; scale converts between them.
Layout FontEngine::LayoutAt(std::string_view text, const Style& style, float size, float boxWidth, float boxHeight,
                            bool draw, bool retry) {
  Layout layout;
  layout.size = size;
  layout.texture = Texture();
  // Glyphs are drawn at the screen's pixel size, so text stays sharp at any window size.
  const int px = std::max(1, static_cast<int>(std::lround(size * rasterScale_)));
  const float scale = size / static_cast<float>(px);  // pixels of the raster to layout units

  // Paragraph direction from the first strong letter.
  bool rtl = false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = Decode(text, i);
    if (IsRtlStrong(c)) {
      rtl = true;
      break;
    }
    if (IsLtrStrong(c)) break;
  }
  layout.rtl = rtl;

  // Advances per byte, from one shaping of the whole text, for measuring candidate lines.
  std::vector<float> advance(text.size() + 1, 0.f);
  if (raqm_t* rq = ShapeRun(text, 0, text.size(), style, rtl, px)) {
    std::size_t count = 0;
    raqm_glyph_t* g = raqm_get_glyphs(rq, &count);
    // Shaped advances are in 1/64 pixel. Several glyphs of one cluster add up on its first byte,
    // and the cluster's other bytes stay at 0, so a sum over bytes gives the width of any stretch.
    for (std::size_t k = 0; k < count; ++k)
      if (g[k].cluster < text.size())
        advance[g[k].cluster] += static_cast<float>(g[k].x_advance) / 64.f * scale * FaceScale(g[k].ftface, px);
    raqm_destroy(rq);
  }
  std::vector<char> breaks(text.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), "", breaks.data());

  // Without wrapping or a box width the limit is out of reach, and only forced breaks end a line.
  const float maxWidth = style.wrap && boxWidth > 0 ? boxWidth : 1e9f;
  std::vector<Line> lines;
  std::size_t lineStart = 0, lastBreak = std::string_view::npos;
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += advance[i];
    char kind = breaks[i];
    bool space = text[i] == ' ';
    // A space may hang past the edge without starting a line. With a limit of 100, letters of 15
    // and a space of 5, "aaaa bbbb" reaches 110 at the third b; the last break was the space at 4,
    // so the line ends at 5 and the new one starts with a width of 45.
    if (width > maxWidth && !space && i > lineStart) {
      std::size_t cut = lastBreak != std::string_view::npos ? lastBreak + 1 : i;
      // With no break to use, the word itself is split; stepping back over continuation bytes
      // keeps the character whole.
      if (cut == i) {
        while (cut > lineStart && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
      }
      // A first character wider than the box leaves cut at lineStart, and it stays on the line
      // rather than making an empty one.
      if (cut > lineStart) {
        lines.push_back({lineStart, cut});
        lineStart = cut;
        width = 0;
        for (std::size_t k = cut; k <= i; ++k) width += advance[k];
        lastBreak = std::string_view::npos;
      }
    }
    // A forced break on the last byte opens no further line, so "a\n" stays one line.
    if (kind == LINEBREAK_MUSTBREAK && i + 1 < text.size()) {
      lines.push_back({lineStart, i + 1});
      lineStart = i + 1;
      width = 0;
      lastBreak = std::string_view::npos;
    } else if (kind == LINEBREAK_ALLOWBREAK) {
      lastBreak = i;
    }
  }
  // Empty text still gets one line, which keeps the line count at 1 or more for the height below.
  if (lineStart < text.size() || lines.empty()) lines.push_back({lineStart, text.size()});

  const bool bold = style.weight == Weight::ExtraBold;
  FT_Face latin = faces_[bold ? LatinExtraBold : LatinSemiBold].face;
  FT_Set_Pixel_Sizes(latin, 0, static_cast<FT_UInt>(px));
  // The Latin face sets the ascent and descent for every script, so the baseline does not move
  // with the letters used. FreeType gives the descender as a negative number, hence the sign.
  const float ascender = static_cast<float>(latin->size->metrics.ascender) / 64.f * scale;
  const float descender = static_cast<float>(-latin->size->metrics.descender) / 64.f * scale;
  const float lineHeight = size * style.lineSpacing;
  // The style's width is in layout units; any outline asked for is at least one raster pixel,
  // however small the scale.
  const int outlinePx = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline / scale))) : 0;

  // The pens in placed are raster pixels, but width is already in layout units.
  struct LineGlyphs {
    std::vector<Placed> placed;
    float width = 0;
  };
  std::vector<LineGlyphs> shaped;
  float widest = 0;
  for (const Line& line : lines) {
    std::size_t end = line.end;
    while (end > line.begin && IsSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    LineGlyphs lg;
    // A line with nothing to draw keeps an empty entry, so blank lines still take their height.
    if (end > line.begin) {
      if (raqm_t* rq = ShapeRun(text, line.begin, end, style, rtl, px)) {
        std::size_t count = 0;
        raqm_glyph_t* g = raqm_get_glyphs(rq, &count);
        float pen = 0;
        for (std::size_t k = 0; k < count; ++k) {
          const float mul = FaceScale(g[k].ftface, px);
          // The vertical offset is negated because the shaper counts upwards and the layout
          // downwards.
          lg.placed.push_back(
              {g[k].ftface, static_cast<int>(g[k].index), pen + static_cast<float>(g[k].x_offset) / 64.f * mul,
               -static_cast<float>(g[k].y_offset) / 64.f * mul, static_cast<std::uint32_t>(line.begin + g[k].cluster)});
          pen += static_cast<float>(g[k].x_advance) / 64.f * mul;
        }
        lg.width = pen * scale;
        raqm_destroy(rq);
      }
    }
    widest = std::max(widest, lg.width);
    shaped.push_back(std::move(lg));
  }

  // With no box width, lines are aligned against the widest of them.
  const float boxW = boxWidth > 0 ? boxWidth : widest;
  layout.lines = static_cast<int>(shaped.size());
  layout.width = widest;
  // Three lines at size 40 with a spacing of 1.2 take two steps of 48 plus one ascent and one
  // descent.
  layout.height = static_cast<float>(shaped.size() - 1) * lineHeight + ascender + descender;
  // Text taller than its box gets a negative top: 140 in a box of 100 starts at -20 when centred.
  float top = 0;
  if (boxHeight > 0 && style.valign != VAlign::Top)
    top = (boxHeight - layout.height) * (style.valign == VAlign::Middle ? 0.5f : 1.f);

  const float inv = 1.f / ATLAS_SIZE;
  auto emit = [&](const AtlasGlyph& ag, const Placed& p, int line, float penX, float baseline, bool outline,
                  bool shadow, float dx, float dy) {
    if (ag.w == 0) return;
    Glyph out;
    out.cluster = p.cluster;
    out.line = line;
    out.x = penX + static_cast<float>(ag.left) * scale + dx;
    out.y = baseline - static_cast<float>(ag.top) * scale + dy;
    out.w = static_cast<float>(ag.w) * scale;
    out.h = static_cast<float>(ag.h) * scale;
    out.u0 = static_cast<float>(ag.x) * inv;
    out.v0 = static_cast<float>(ag.y) * inv;
    out.u1 = static_cast<float>(ag.x + ag.w) * inv;
    out.v1 = static_cast<float>(ag.y + ag.h) * inv;
    out.outline = outline;
    out.shadow = shadow;
    layout.glyphs.push_back(out);
  };
  // Measuring stops before any glyph is rasterised, so trying a size costs no atlas room. Such a
  // layout has its measures but no quads.
  if (!draw) return layout;
  const bool hasShadow = style.shadowX != 0 || style.shadowY != 0;
  // Kept to notice a reset during the passes, after which the quads already emitted point at
  // cleared pixels.
  const std::uint32_t startGeneration = generation_;
  // Passes in drawing order: shadow, outline, fill.
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 0 && !hasShadow) continue;
    if (pass == 1 && outlinePx == 0) continue;
    for (std::size_t l = 0; l < shaped.size(); ++l) {
      const LineGlyphs& lg = shaped[l];
      float x0 = style.align == Align::Left ? 0 : style.align == Align::Right ? boxW - lg.width : (boxW - lg.width) / 2;
      float baseline = top + ascender + static_cast<float>(l) * lineHeight;
      for (const Placed& p : lg.placed) {
        // The shadow uses the outlined shape when there is an outline, so it matches the full
        // letter above it.
        int outline = pass == 1 ? outlinePx : (pass == 0 ? outlinePx : 0);
        const AtlasGlyph* ag = Rasterise(p.face, p.index, px, outline);
        if (!ag) continue;
        emit(*ag, p, static_cast<int>(l), x0 + p.x * scale, baseline + p.y * scale, pass == 1, pass == 0,
             pass == 0 ? style.shadowX : 0, pass == 0 ? style.shadowY : 0);
      }
    }
  }
  if (touched_) {
    // One call covers the rows changed by all the glyphs since the last upload. The range is then
    // left inside out, so the next glyph's min and max set both ends.
    render::Textures::Get().Touch(layout.texture, dirtyBegin_, dirtyEnd_);
    touched_ = false;
    dirtyBegin_ = ATLAS_SIZE;
    dirtyEnd_ = 0;
  }
  // The atlas started afresh midway: every glyph of this layout goes again into the new one.
  if (generation_ != startGeneration && retry) return LayoutAt(text, style, size, boxWidth, boxHeight, true, false);
  layout.generation = generation_;
  return layout;
}

// Answers from the recent layouts when text, style and box are all the same, byte for byte. Before
// the fonts are loaded nothing is stored, so the empty answer cannot outlive the loading.
Layout FontEngine::Shape(std::string_view utf8, const Style& style, float boxWidth, float boxHeight) {
  if (!loaded_) return ShapeAnew(utf8, style, boxWidth, boxHeight);
  std::string key;
  key.reserve(sizeof(Style) + 2 * sizeof(float) + utf8.size());
  // Fields are added one by one because the padding inside a whole Style could differ between
  // equal styles. They have fixed sizes and come before the text, so two different requests cannot
  // run together into one key.
  auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof(v)); };
  put(style.weight), put(style.size), put(style.lineSpacing), put(style.align), put(style.wrap);
  put(style.shrinkToFit), put(style.outline), put(style.valign), put(style.shadowX), put(style.shadowY);
  put(boxWidth), put(boxHeight);
  key.append(utf8);
  ++uses_;
  if (auto it = recent_.find(key); it != recent_.end() && it->second.layout.generation == generation_) {
    it->second.used = uses_;
    return it->second.layout;
  }
  // This may reset the atlas and clear recent_, so nothing found in the table before it may be
  // used after it.
  Layout layout = ShapeAnew(utf8, style, boxWidth, boxHeight);
  if (recent_.size() >= RECENT_LAYOUTS) {
    // Keep the newer half.
    std::vector<std::uint64_t> ages;
    ages.reserve(recent_.size());
    for (const auto& [k, r] : recent_) ages.push_back(r.used);
    auto middle = ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2);
    // Each use has its own number, so with 512 entries the middle value has exactly 256 below it,
    // and those are dropped. Trimming half at a time keeps the cost off most calls.
    std::nth_element(ages.begin(), middle, ages.end());
    std::erase_if(recent_, [cut = *middle](const auto& entry) { return entry.second.used < cut; });
  }
  recent_[std::move(key)] = {layout, uses_};
  return layout;
}

Layout FontEngine::ShapeAnew(std::string_view utf8, const Style& style, float boxWidth, float boxHeight) {
  if (!loaded_) {
    if (!reportedMissing_) log::Error("text shaped before the fonts were loaded");
    reportedMissing_ = true;
    return {};
  }
  float size = std::max(1.f, style.size);
  if (!style.shrinkToFit) return LayoutAt(utf8, style, size, boxWidth, boxHeight, true);
  // Sizes are tried by measuring alone, so only the size that fits takes room in the atlas.
  Layout layout = LayoutAt(utf8, style, size, boxWidth, boxHeight, false);
  auto fits = [&](const Layout& l) {
    return (boxWidth <= 0 || l.width <= boxWidth + 0.5f) && (boxHeight <= 0 || l.height <= boxHeight + 0.5f);
  };
  // A style that starts below the minimum size keeps its own size rather than growing.
  const float floor = std::min(size, Style::MIN_SIZE);
  while (!fits(layout) && size > floor) {
    // Size 40 goes to 37, then 34. Rounding down makes every step at least a little smaller, so
    // the loop ends at the floor, where the text is drawn even if it still does not fit.
    size = std::max(floor, std::floor(size * SHRINK_STEP));
    layout = LayoutAt(utf8, style, size, boxWidth, boxHeight, false);
  }
  return LayoutAt(utf8, style, size, boxWidth, boxHeight, true);
}

}  // namespace

// Covers the main Arabic block, its supplements and the presentation forms; it decides both the
// face for a letter and the direction of a paragraph.
bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06ff) || (c >= 0x0750 && c <= 0x077f) || (c >= 0x08a0 && c <= 0x08ff) ||
         (c >= 0xfb50 && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff);
}

bool LoadFonts(const assets::AssetBundle& fonts, std::string* error) {
  return Engine().Load(fonts, error);
}

void SetRasterScale(float pixelsPerUnit) {
  Engine().SetRasterScale(pixelsPerUnit);
}

// The same engine that LoadFonts fills and SetRasterScale adjusts, built on the first call to any
// of the three.
TextEngine& TextEngine::Get() {
  return Engine();
}

}  // namespace tessgrid::text
