#include <gtest/gtest.h>

#include <cmath>

#include "core/widgets/curved_text.h"
#include "core/widgets/image_mirror.h"
#include "engine/widgets/image.h"

namespace tessgrid {
namespace {

using Mode = ImageMirror::MirrorModeType;
using Verts = std::vector<scene::MeshVertex>;
constexpr int SIMPLE = static_cast<int>(widgets::Image::Type::Simple);
constexpr int SLICED = static_cast<int>(widgets::Image::Type::Sliced);
constexpr int TILED = static_cast<int>(widgets::Image::Type::Tiled);
constexpr int FILLED = static_cast<int>(widgets::Image::Type::Filled);

// A quad over the rectangle as a triangle list, with uvs over 0..1.
Verts Quad(const scene::Rect& r) {
  scene::MeshVertex ll{{r.x, r.y}, {0, 1}, {}}, ul{{r.x, r.y + r.h}, {0, 0}, {}},
      ur{{r.x + r.w, r.y + r.h}, {1, 0}, {}}, lr{{r.x + r.w, r.y}, {1, 1}, {}};
  return {ll, ul, ur, ll, ur, lr};
}

const scene::Rect RECT{-100, -50, 200, 100};

TEST(ImageMirror, SimpleHalvesAndQuarters) {
  struct Case {
    Mode mode;
    std::size_t count;
    float maxX, minY;  // the first copy's extent: squeezed into its half or quarter
  };
  for (const Case& c : {Case{Mode::Horizontal, 12, 0, -50}, Case{Mode::Vertical, 12, 100, 0},
                        Case{Mode::Quarter, 24, 0, 0}, Case{Mode::HorizontalInverse, 12, 0, -50}}) {
    Verts v = Quad(RECT);
    ASSERT_TRUE(ImageMirror::Mirror(v, RECT, SIMPLE, c.mode, {0, 0, 1, 1}, {0, 0}));
    ASSERT_EQ(v.size(), c.count);
    float maxX = -1e9f, minY = 1e9f;
    for (int i = 0; i < 6; ++i) {
      maxX = std::max(maxX, v[i].pos.x);
      minY = std::min(minY, v[i].pos.y);
    }
    EXPECT_FLOAT_EQ(maxX, c.maxX);
    EXPECT_FLOAT_EQ(minY, c.minY);
  }
  Verts h = Quad(RECT);
  ImageMirror::Mirror(h, RECT, SIMPLE, Mode::Horizontal, {0, 0, 1, 1}, {0, 0});
  EXPECT_FLOAT_EQ(h[6].pos.x, -h[0].pos.x);  // the copy, in the same order, flipped
  EXPECT_EQ(h[6].uv, h[0].uv);
  Verts inv = Quad(RECT);
  ImageMirror::Mirror(inv, RECT, SIMPLE, Mode::HorizontalInverse, {0, 0, 1, 1}, {0, 0});
  EXPECT_FLOAT_EQ(inv[6].pos.y, -inv[0].pos.y);  // turned about the centre, not flipped
}

TEST(ImageMirror, SlicedDropsCollapsedTrianglesAndFilledStays) {
  // Three columns of a nine-slice: the right one collapses onto the centre line.
  Verts v;
  for (float x0 : {-100.0f, -20.0f, 60.0f}) {
    Verts q = Quad({x0, -50, x0 == -20.0f ? 80.0f : 40.0f, 100});
    v.insert(v.end(), q.begin(), q.end());
  }
  ASSERT_TRUE(ImageMirror::Mirror(v, RECT, SLICED, Mode::Horizontal, {0, 0, 1, 1}, {0, 0}));
  EXPECT_EQ(v.size(), 24u);  // 12 kept, then mirrored
  for (std::size_t i = 0; i < v.size(); i += 3) {
    auto same = [](glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) < 1e-5f; };
    EXPECT_FALSE(same(v[i].pos, v[i + 1].pos) || same(v[i + 1].pos, v[i + 2].pos) || same(v[i].pos, v[i + 2].pos));
  }
  Verts f = Quad(RECT);
  EXPECT_FALSE(ImageMirror::Mirror(f, RECT, FILLED, Mode::Quarter, {0, 0, 1, 1}, {0, 0}));
}

TEST(ImageMirror, TiledFlipsEverySecondTile) {
  scene::Rect r{0, 0, 300, 100};
  Verts v;
  for (float x : {0.0f, 100.0f, 200.0f}) {
    Verts q = Quad({x, 0, 100, 100});
    v.insert(v.end(), q.begin(), q.end());
  }
  ASSERT_TRUE(ImageMirror::Mirror(v, r, TILED, Mode::Horizontal, {0, 0, 1, 1}, {100, 100}));
  EXPECT_EQ(v.size(), 18u);
  EXPECT_FLOAT_EQ(v[0].uv.x, 0);   // tile 0 as drawn
  EXPECT_FLOAT_EQ(v[6].uv.x, 1);   // tile 1 flipped
  EXPECT_FLOAT_EQ(v[12].uv.x, 0);  // tile 2 as drawn
}

// One character quad centred at x across a text 400 wide (pivot in the middle).
std::vector<scene::MeshVertex> Char(float x) {
  return {{{x - 10, -20}, {}, {}}, {{x - 10, 20}, {}, {}}, {{x + 10, 20}, {}, {}}, {{x + 10, -20}, {}, {}}};
}

TEST(CurvedText, RingPlacesTheMiddleOnTopUnturned) {
  RingPath ring(100, 0.25f, 0.25f, 400);
  float rotate = 0;
  glm::vec2 left = ring.GetPos(0, rotate);
  EXPECT_NEAR(rotate, 45, 1e-3);  // 135 degrees round the circle, turned to follow it
  EXPECT_NEAR(left.x, 200 + 100 * std::cos(3 * 3.1415927f / 4), 1e-3);
  glm::vec2 middle = ring.GetPos(0.5f, rotate);
  EXPECT_NEAR(rotate, 0, 1e-3);
  EXPECT_NEAR(middle.y, 100, 1e-3);
  ring.GetPos(1, rotate);
  EXPECT_NEAR(rotate, -45, 1e-3);
  RingPath still(100, 0, 0.5f, 400);  // density 0: every character at one point
  float r1, r2;
  EXPECT_EQ(still.GetPos(0, r1), still.GetPos(1, r2));
}

TEST(CurvedText, CurveFollowsTheRampAndOverlapsAtFullDensity) {
  auto ramp = [](float x) { return 10 * x; };
  CurvePath path(ramp, 200, 0, 0, 400);
  float rotate = 0;
  glm::vec2 p = path.GetPos(0.5f, rotate);
  EXPECT_NEAR(rotate, std::atan2(10.0f, 400.0f) * 180 / 3.1415927f, 1e-2);
  EXPECT_NEAR(p.y, 5, 0.1);
  CurvePath dense(ramp, 200, 1, 0, 400);
  float a, b;
  EXPECT_EQ(dense.GetPos(0, a), dense.GetPos(1, b));
  glm::vec2 beyond = path.GetPos(2, rotate);  // past the samples: the last one
  EXPECT_EQ(beyond, path.Points().back().Point);
}

TEST(CurvedText, CharactersMoveOntoTheRing) {
  scene::Node node("Title");
  node.SetSizeDelta({400, 80});
  auto* curved = node.Add<CurvedText>();
  curved->radius = 100;
  curved->density = 0.25f;
  curved->offset = 0.25f;
  curved->RebuildPath();
  auto v = Char(0);  // the middle of the text
  curved->ModifyVertices(v);
  glm::vec2 centre = (v[1].pos + v[3].pos) * 0.5f;
  EXPECT_NEAR(centre.x, 0, 1e-3);      // rect x-min -200 plus the path's 200
  EXPECT_NEAR(centre.y, 100, 1e-3);    // on top of the circle
  EXPECT_NEAR(v[1].pos.x, -10, 1e-3);  // not turned
}

}  // namespace
}  // namespace tessgrid
