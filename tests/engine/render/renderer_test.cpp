/*
 * Draws small lists through the renderer in a headless window and checks chosen pixels against
 * expected colours. The fixture opens one window, one renderer and one sprite atlas for the whole
 * suite, so its tests share them. Each of those tests fills a DrawList with quads, then reads
 * pixels back through Draw or calls Render directly to learn whether a frame was drawn at all. The
 * last test needs no fixture and checks only the arithmetic between layout and screen coordinates.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/assets/image.h"
#include "engine/assets/packed_fixtures.h"  // tests/engine/assets
#include "engine/render/canvas.h"
#include "engine/render/sprite_library.h"
#include "engine/text/text_engine.h"
#include "engine/window/window.h"

namespace tessgrid::render {
namespace {

constexpr int W = 270, H = 480;
// Packed as RGBA with alpha in the low byte, so an untouched pixel reads back as 0x10, 0x1c, 0x33.
constexpr std::uint32_t CLEAR = 0x101c33ff;

struct Rgb {
  int r, g, b;
};

// Rows run from the top, as in draw coordinates, with four bytes per pixel; alpha is dropped.
// There is no range check, so x and y must lie inside the image.
Rgb PixelAt(const assets::Image& img, int x, int y) {
  const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// The tolerance absorbs rounding in blending and sampling.
void ExpectNear(Rgb got, Rgb want, int tolerance = 3) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

void SpriteQuad(DrawList& list, const Sprite& s, float x, float y, float w, float h, std::uint32_t rgba = 0xffffffff,
                Effect effect = Effect::None, float param = 0) {
  // Corners run clockwise from the top left, and each must carry the matching corner of the
  // sprite's atlas region or the picture comes out flipped or twisted.
  Vertex v[4] = {{x, y, s.u0, s.v0, rgba},
                 {x + w, y, s.u1, s.v0, rgba},
                 {x + w, y + h, s.u1, s.v1, rgba},
                 {x, y + h, s.u0, s.v1, rgba}};
  list.Quad(s.texture, v, effect, param);
}

class RendererTest : public ::testing::Test {
 protected:
  // The raw static pointers take ownership here and keep it until TearDownTestSuite. A failed
  // ASSERT leaves this function early with later pointers still null, which delete accepts.
  static void SetUpTestSuite() {
    std::string error;
    window_ = window::Window::Open({.width = W, .height = H, .headless = true}, &error).release();
    ASSERT_NE(window_, nullptr) << error;
    renderer_ = Renderer::Create(&error).release();
    ASSERT_NE(renderer_, nullptr) << error;
    auto bundle = assets::AssetBundle::Open(testing::PackedFixtures() / "art/test.ab", &error);
    ASSERT_TRUE(bundle) << error;
    ASSERT_TRUE(AtlasSpriteLibrary::Instance().AddAtlas(bundle, &error)) << error;
  }
  static void TearDownTestSuite() {
    // Torn down in reverse order of creation: the renderer was made while the window was open.
    delete renderer_;
    delete window_;
  }
  assets::Image Draw(const DrawList& list) {
    auto img = renderer_->RenderToImage(list, W, H);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed render is
    // recorded here and an empty image handed back.
    EXPECT_TRUE(img);
    return img ? *img : assets::Image{};
  }
  static window::Window* window_;
  static Renderer* renderer_;
};
window::Window* RendererTest::window_ = nullptr;
Renderer* RendererTest::renderer_ = nullptr;

TEST_F(RendererTest, DrawsSpritesTintedAndGreyWithRepeatablePixels) {
  const Sprite& tile = SpriteLibrary::Get().Find("test/tile");
  ASSERT_TRUE(tile.Valid());
  EXPECT_EQ(tile.width, 100);
  DrawList list;
  list.clearRgba = CLEAR;
  SpriteQuad(list, tile, 10, 10, 100, 100);
  SpriteQuad(list, tile, 150, 10, 100, 100, 0x808080ff);  // half-strength tint
  SpriteQuad(list, tile, 10, 150, 100, 100, 0xffffffff, Effect::Greyscale);
  assets::Image a = Draw(list);
  ASSERT_EQ(a.width, W);
  ExpectNear(PixelAt(a, 60, 80), {0x22, 0xb3, 0xab});
  // A tint multiplies each channel: green 0xb3 is 179, and 179 * 128 / 255 is about 90, against 89
  // from the integer halving.
  ExpectNear(PixelAt(a, 200, 80), {0x22 / 2, 0xb3 / 2, 0xab / 2});
  Rgb grey = PixelAt(a, 60, 220);
  // Equal channels are the whole check, so the brightness the effect picks is left open.
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  ExpectNear(PixelAt(a, 200, 300), {0x10, 0x1c, 0x33});  // untouched: the clear colour

  assets::Image b = Draw(list);
  EXPECT_EQ(assets::EncodePng(a), assets::EncodePng(b));
}

TEST_F(RendererTest, ClipsToRectsAndToSpriteShapes) {
  const Sprite& panel = SpriteLibrary::Get().Find("test/panel");
  const Sprite white{};
  DrawList list;
  list.clearRgba = CLEAR;
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 50, 200, 200});  // nested clips intersect: 50..100
  // Covers the whole image, so the clips alone decide what shows: (25, 25) fails the inner one and
  // (150, 75) the outer one.
  SpriteQuad(list, white, 0, 0, W, H, 0xff0000ff);
  list.PopClip();
  list.PopClip();
  // The rounded panel shapes the white quad drawn inside it; its corners stay clear.
  list.PushMask();
  // Drawn between PushMask and BeginMasked, the panel supplies the shape, not visible colour of
  // its own.
  SpriteQuad(list, panel, 0, 200, 240, 160);
  list.BeginMasked();
  SpriteQuad(list, white, 0, 200, 240, 160, 0xffffffff);
  list.PopMask();
  SpriteQuad(list, white, 0, 400, 20, 20, 0x00ff00ff);  // after the mask, drawing is free again
  assets::Image img = Draw(list);
  ExpectNear(PixelAt(img, 75, 75), {255, 0, 0});
  ExpectNear(PixelAt(img, 25, 25), {0x10, 0x1c, 0x33});
  ExpectNear(PixelAt(img, 150, 75), {0x10, 0x1c, 0x33});
  ExpectNear(PixelAt(img, 120, 280), {255, 255, 255});
  ExpectNear(PixelAt(img, 2, 202), {0x10, 0x1c, 0x33});
  ExpectNear(PixelAt(img, 10, 410), {0, 255, 0});
}

TEST_F(RendererTest, SheenBrightensABandThatMoves) {
  const Sprite& tile = SpriteLibrary::Get().Find("test/tile");
  auto bandAt = [&](float param) {
    DrawList list;
    SpriteQuad(list, tile, 0, 0, 200, 200, 0xffffffff, Effect::Sheen, param);
    assets::Image img = Draw(list);
    // Two points on the quad's diagonal, 35% and 80% of the way down. Raising param must dim the
    // first and brighten the second.
    return std::pair{PixelAt(img, 70, 70).g, PixelAt(img, 160, 160).g};
  };
  auto [earlyLeft, earlyRight] = bandAt(0.4f);
  auto [lateLeft, lateRight] = bandAt(0.7f);
  EXPECT_GT(earlyLeft, lateLeft);
  EXPECT_LT(earlyRight, lateRight);
}

TEST_F(RendererTest, AnUnchangedFrameDrawsNothing) {
  const Sprite& tile = SpriteLibrary::Get().Find("test/tile");
  DrawList list;
  SpriteQuad(list, tile, 10, 10, 100, 100);
  EXPECT_TRUE(renderer_->Render(list, W, H));
  EXPECT_FALSE(renderer_->Render(list, W, H));
  EXPECT_EQ(renderer_->LastFrame().drawCalls, 0);
  // Edits one vertex in place, so the renderer has to notice changed contents in the very same
  // list object.
  list.vertices[0].x = 12;
  EXPECT_TRUE(renderer_->Render(list, W, H));
  EXPECT_TRUE(renderer_->Render(list, W, H + 2));  // a resize draws again
}

TEST_F(RendererTest, TextGlyphsAppearAndNewOnesJoinTheUploadedAtlas) {
  std::string error;
  auto fonts = assets::AssetBundle::Open(testing::BuiltFonts(), &error);
  ASSERT_TRUE(fonts) << error;
  ASSERT_TRUE(text::LoadFonts(*fonts, &error)) << error;
  auto glyphQuads = [](DrawList& list, const text::Layout& l, float x, float y) {
    for (const text::Glyph& g : l.glyphs) {
      Vertex v[4] = {{x + g.x, y + g.y, g.u0, g.v0, 0xffffffff},
                     {x + g.x + g.w, y + g.y, g.u1, g.v0, 0xffffffff},
                     {x + g.x + g.w, y + g.y + g.h, g.u1, g.v1, 0xffffffff},
                     {x + g.x, y + g.y + g.h, g.u0, g.v1, 0xffffffff}};
      list.Quad(l.texture, v);
    }
  };
  text::Style style;
  style.size = 160;
  style.align = text::Align::Left;
  DrawList list;
  list.clearRgba = 0x000000ff;
  text::Layout first = text::TextEngine::Get().Shape("I", style, 0, 0);
  ASSERT_EQ(first.glyphs.size(), 1u);
  glyphQuads(list, first, 10, 10);
  // This must come before "T" is shaped, so that the atlas is already uploaded when the new glyph
  // arrives.
  EXPECT_TRUE(renderer_->Render(list, W, H));
  // New glyphs after the atlas went up: only their rows change, and both words must show.
  text::Layout second = text::TextEngine::Get().Shape("T", style, 0, 0);
  ASSERT_EQ(second.glyphs.size(), 1u);
  glyphQuads(list, second, 10, 250);
  EXPECT_TRUE(renderer_->Render(list, W, H));
  EXPECT_EQ(renderer_->LastFrame().uploads, 1);
  assets::Image img = Draw(list);
  const text::Glyph& i = first.glyphs[0];
  const text::Glyph& t = second.glyphs[0];
  ExpectNear(PixelAt(img, static_cast<int>(10 + i.x + i.w / 2), static_cast<int>(10 + i.y + i.h / 2)), {255, 255, 255});
  // Sampling 60% of the way down lands on the stem of the T, below its crossbar.
  ExpectNear(PixelAt(img, static_cast<int>(10 + t.x + t.w / 2), static_cast<int>(250 + t.y + t.h * 0.6f)),
             {255, 255, 255});
  ExpectNear(PixelAt(img, 5, 5), {0, 0, 0});
}

TEST(CanvasTransform, MatchesWidthOrHeightAndMapsBothWays) {
  CanvasTransform tall = CanvasTransform::For(540, 1200);  // 9:20 matches the width
  // 540 / 1080 gives 0.5, and 1200 / 0.5 gives a layout height of 2400.
  EXPECT_FLOAT_EQ(tall.scale, 0.5f);
  EXPECT_FLOAT_EQ(tall.layoutHeight, 2400);
  CanvasTransform wide = CanvasTransform::For(1440, 1920);  // 3:4 matches the height
  EXPECT_FLOAT_EQ(wide.scale, 1.f);
  EXPECT_FLOAT_EQ(wide.layoutWidth, 1440);
  Point s = tall.ToScreen({100, 0});
  EXPECT_FLOAT_EQ(s.x, 50);
  // Layout y grows upwards and screen y downwards, so layout 0 is the bottom edge: (2400 - 0) *
  // 0.5 = 1200.
  EXPECT_FLOAT_EQ(s.y, 1200);
  Point back = tall.ToLayout(s);
  EXPECT_FLOAT_EQ(back.x, 100);
  EXPECT_FLOAT_EQ(back.y, 0);
}

}  // namespace
}  // namespace tessgrid::render
