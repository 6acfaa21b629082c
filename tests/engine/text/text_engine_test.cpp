#include "engine/text/text_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/image.h"
#include "engine/assets/packed_fixtures.h"  // tests/engine/assets
#include "engine/render/texture.h"

namespace tessgrid::text {
namespace {

class TextEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    auto fonts = assets::AssetBundle::Open(testing::BuiltFonts(), &error);
    ASSERT_TRUE(fonts) << error;
    ASSERT_TRUE(LoadFonts(*fonts, &error)) << error;
  }
  static std::vector<Glyph> Fill(const Layout& l) {
    std::vector<Glyph> out;
    for (const Glyph& g : l.glyphs)
      if (!g.outline && !g.shadow) out.push_back(g);
    return out;
  }
  static const Glyph* At(const std::vector<Glyph>& glyphs, std::uint32_t cluster) {
    for (const Glyph& g : glyphs)
      if (g.cluster == cluster) return &g;
    return nullptr;
  }
};

TEST_F(TextEngineTest, ArabicWithDigitsShapesAndOrdersRightToLeft) {
  // "You have 25 points": the first word stands rightmost, the number reads left to right.
  const std::string text = "لديك 25 نقطة";
  Style style;
  style.size = 48;
  Layout l = TextEngine::Get().Shape(text, style, 0, 0);
  EXPECT_TRUE(l.rtl);
  EXPECT_EQ(l.lines, 1);
  auto glyphs = Fill(l);
  std::uint32_t two = static_cast<std::uint32_t>(text.find('2'));
  const Glyph* g2 = At(glyphs, two);
  const Glyph* g5 = At(glyphs, two + 1);
  const Glyph* first = At(glyphs, 0);
  ASSERT_TRUE(g2 && g5 && first);
  EXPECT_LT(g2->x, g5->x);
  EXPECT_GT(first->x, g5->x);
  // Lam followed by alef joins into one ligature glyph.
  EXPECT_EQ(Fill(TextEngine::Get().Shape("لا", style, 0, 0)).size(), 1u);
}

TEST_F(TextEngineTest, ArabicWrapsInLogicalOrderAcrossLines) {
  const std::string text = "امسح الصفوف والأعمدة لتحصل على 120 نقطة إضافية في كل مرة";
  Style style;
  style.size = 40;
  Layout l = TextEngine::Get().Shape(text, style, 360, 0);
  ASSERT_GE(l.lines, 2);
  EXPECT_LE(l.width, 360.5f);
  auto glyphs = Fill(l);
  std::uint32_t lastOfFirst = 0, firstOfSecond = UINT32_MAX;
  for (const Glyph& g : glyphs) {
    if (g.line == 0) lastOfFirst = std::max(lastOfFirst, g.cluster);
    if (g.line == 1) firstOfSecond = std::min(firstOfSecond, g.cluster);
  }
  EXPECT_LT(lastOfFirst, firstOfSecond);
  // On each line the logically first glyph is the rightmost one.
  const Glyph* head = At(glyphs, 0);
  ASSERT_TRUE(head);
  for (const Glyph& g : glyphs)
    if (g.line == 0) {
      EXPECT_LE(g.x, head->x + 0.01f);
    }
}

TEST_F(TextEngineTest, LongEnglishLineWrapsThenShrinksToFit) {
  const std::string text = "Clear full rows, columns and boxes at once to score big combos and keep your streak alive";
  Style style;
  style.size = 80;
  style.shrinkToFit = true;
  Layout l = TextEngine::Get().Shape(text, style, 600, 260);
  EXPECT_LT(l.size, 80);
  EXPECT_GE(l.size, Style::MIN_SIZE);
  EXPECT_GE(l.lines, 2);
  EXPECT_LE(l.width, 600.5f);
  EXPECT_LE(l.height, 260.5f);
  for (const Glyph& g : l.glyphs) EXPECT_LE(g.x + g.w, 600.5f);

  // A box far too small stops at the floor instead of going smaller.
  Layout floor = TextEngine::Get().Shape(text, style, 200, 40);
  EXPECT_FLOAT_EQ(floor.size, Style::MIN_SIZE);
  // Without wrapping it stays one line, but a newline still breaks it.
  style.wrap = false;
  style.shrinkToFit = false;
  EXPECT_EQ(TextEngine::Get().Shape(text, style, 600, 0).lines, 1);
  Layout two = TextEngine::Get().Shape("Level 12\nComplete", style, 0, 0);
  EXPECT_EQ(two.lines, 2);
  EXPECT_GT(two.height, style.size * style.lineSpacing);
}

TEST_F(TextEngineTest, OutlineAndShadowPassesComeBeforeTheFill) {
  Style style;
  style.size = 60;
  style.outline = 4;
  style.shadowX = 3;
  style.shadowY = 5;
  style.weight = Weight::ExtraBold;
  Layout l = TextEngine::Get().Shape("Best 310", style, 0, 0);
  auto firstFill =
      std::find_if(l.glyphs.begin(), l.glyphs.end(), [](const Glyph& g) { return !g.outline && !g.shadow; });
  ASSERT_NE(firstFill, l.glyphs.end());
  EXPECT_TRUE(std::all_of(l.glyphs.begin(), firstFill, [](const Glyph& g) { return g.outline || g.shadow; }));
  EXPECT_TRUE(l.glyphs.front().shadow);
  const Glyph* outlineB = nullptr;
  for (const Glyph& g : l.glyphs)
    if (g.outline && g.cluster == 0) outlineB = &g;
  ASSERT_TRUE(outlineB);
  EXPECT_GT(outlineB->w, firstFill->w);  // the stroke widens the glyph
  EXPECT_EQ(l.generation, TextEngine::Get().Generation());
}

TEST_F(TextEngineTest, RasterScaleSharpensGlyphsButKeepsLayoutUnits) {
  Style style;
  style.size = 60;
  Layout full = TextEngine::Get().Shape("Score 3160", style, 0, 0);
  std::uint32_t before = TextEngine::Get().Generation();
  SetRasterScale(0.5f);  // a window half the canvas size
  EXPECT_NE(TextEngine::Get().Generation(), before);
  Layout half = TextEngine::Get().Shape("Score 3160", style, 0, 0);
  SetRasterScale(1);
  EXPECT_NEAR(half.width, full.width, full.width * 0.03f);
  ASSERT_EQ(half.glyphs.size(), full.glyphs.size());
  // The same box in layout units, from half as many atlas texels.
  const Glyph& a = full.glyphs[0];
  const Glyph& b = half.glyphs[0];
  EXPECT_NEAR(b.h, a.h, 3);
  EXPECT_NEAR((b.v1 - b.v0) * 2, a.v1 - a.v0, 3.f / 1024);
}

// The atlas cells a text's fill glyphs draw from. A letter no face has draws the face's box,
// one atlas cell for all of them; real letters draw from cells of their own.
std::set<std::pair<float, float>> Cells(const Layout& l) {
  std::set<std::pair<float, float>> cells;
  for (const Glyph& g : l.glyphs)
    if (!g.outline && !g.shadow) cells.insert({g.u0, g.v0});
  return cells;
}

TEST_F(TextEngineTest, LettersOutsideTheGameFontsDrawFromASystemFace) {
  SetRasterScale(1);
  Style style;
  style.size = 40;
  style.wrap = false;
  // Four different letters of each script: a box for each would be one cell.
  for (const char* text : {"\u738b\u5c0f\u660e\u9f99", "\u0905\u092e\u093f\u0924", "\u0e2a\u0e21\u0e0a\u0e32",
                           "\ud55c\uad6d\uc5b4\ub9d0"}) {
    SCOPED_TRACE(text);
    Layout l = TextEngine::Get().Shape(text, style, 0, 0);
    EXPECT_GE(Cells(l).size(), 3u);
    EXPECT_GT(l.width, 40.f);
  }
  // A name mixing the game's Latin with Devanagari keeps its marks with their letters: the vowel
  // sign before its consonant in the text draws after it, from the same face's cells.
  Layout mixed = TextEngine::Get().Shape("Ravi \u0930\u0935\u093f 7", style, 0, 0);
  EXPECT_GE(Cells(mixed).size(), 7u);
}

TEST_F(TextEngineTest, EmojiDrawsInColourAtTheTextSize) {
  SetRasterScale(1);
  Style style;
  style.size = 48;
  Layout l = TextEngine::Get().Shape("\U0001F389", style, 0, 0);
  auto glyphs = Fill(l);
  ASSERT_EQ(glyphs.size(), 1u);
  const Glyph& g = glyphs[0];
  // Drawn near the size of the text, not at the colour face's own bitmap size.
  EXPECT_GT(g.w, 30.f);
  EXPECT_LT(g.w, 70.f);
  EXPECT_LT(l.width, 70.f);
  const render::Textures::Entry* atlas = render::Textures::Get().Find(l.texture);
  ASSERT_TRUE(atlas && atlas->live);
  const assets::Image& px = *atlas->live;
  int coloured = 0;
  for (int y = static_cast<int>(g.v0 * px.height); y < static_cast<int>(g.v1 * px.height); ++y)
    for (int x = static_cast<int>(g.u0 * px.width); x < static_cast<int>(g.u1 * px.width); ++x) {
      const std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * px.width + x) * 4];
      if (p[3] > 0 && (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40)) ++coloured;
    }
  EXPECT_GT(coloured, 20);
  // A skin tone and a joined family stay one cluster each, not a row of boxes.
  EXPECT_EQ(Fill(TextEngine::Get().Shape("\U0001F44D\U0001F3FD", style, 0, 0)).size(), 1u);
}

// With no system fonts to ask, a letter the game's faces lack draws as a box again: the text
// still shapes, lays out and draws. Run in a fresh process, where fontconfig has not started.
TEST_F(TextEngineTest, NoSystemFontsDegradesToBoxes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string empty = ::testing::TempDir() + "tessgrid-no-fonts.conf";
        if (FILE* f = std::fopen(empty.c_str(), "w")) {
          std::fputs("<?xml version=\"1.0\"?><fontconfig></fontconfig>\n", f);
          std::fclose(f);
        }
        setenv("FONTCONFIG_FILE", empty.c_str(), 1);
        Style style;
        const bool boxes = Cells(TextEngine::Get().Shape("\u738b\u5c0f\u660e\U0001F389", style, 0, 0)).size() <= 1;
        const bool latin = Cells(TextEngine::Get().Shape("\u738b Ana", style, 0, 0)).size() >= 3;
        std::exit(boxes && latin ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tessgrid::text
