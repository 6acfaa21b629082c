/*
 * Builds the geometry that draws a sprite over a node's rectangle. A sprite is given by value or
 * by a library name, which is looked up the first time it is needed. Setters store state and mark
 * the mesh dirty; BuildMesh later reads that state, picks a builder by type and falls back to a
 * single quad when the sprite lacks what the type needs. Rectangles have y up while sprite
 * coordinates have v down, so the top of a rectangle is paired with the sprite's v0.
 */
#include "engine/widgets/image.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/markup.h"
#include "engine/scene/scene.h"

namespace tessgrid::widgets {

namespace {
// Both BuildMesh methods draw with this when the sprite is not valid. They hold it by reference,
// which static storage keeps alive.
const render::Sprite& Plain() {
  static const render::Sprite plain{0, 0, 0, 1, 1, 0, 0};
  return plain;
}

// Atlas coordinates of a point given in 0..1 of the sprite, (0, 0) at its top left.
glm::vec2 AtlasUv(const render::Sprite& s, glm::vec2 t) {
  return {s.u0 + (s.u1 - s.u0) * t.x, s.v0 + (s.v1 - s.v0) * t.y};
}

// Maps p by its place in the whole of r, so a shape cut out of r shows the matching part of the
// sprite. The small floor keeps an empty rectangle from dividing by zero.
scene::MeshVertex Vertex(const Rect& r, const render::Sprite& s, glm::vec2 p, scene::Color c) {
  glm::vec2 t((p.x - r.x) / std::max(r.w, 1e-6f), 1 - (p.y - r.y) / std::max(r.h, 1e-6f));
  return {p, AtlasUv(s, t), c};
}
}  // namespace

// ---- SpriteGraphic ----

void SpriteGraphic::SetSprite(std::string_view name) {
  if (name == spriteName_ && resolved_) return;
  spriteName_ = std::string(name);
  resolved_ = false;
  SetMeshDirty();
}

void SpriteGraphic::SetSprite(const render::Sprite& sprite) {
  spriteName_.clear();
  sprite_ = sprite;
  // Makes Resolve return at once; with the name cleared, it would otherwise reset the sprite to an
  // empty one.
  resolved_ = true;
  SetMeshDirty();
}

void SpriteGraphic::Resolve() const {
  if (resolved_) return;
  // Set before the lookup, so a missing library or an unknown name is not tried again on each
  // draw.
  resolved_ = true;
  sprite_ = {};
  auto* library = scene::GetServices().sprites;
  if (!spriteName_.empty() && library) sprite_ = library->Find(spriteName_);
}

const render::Sprite& SpriteGraphic::GetSprite() const {
  Resolve();
  return sprite_;
}

void SpriteGraphic::SetNativeSize() {
  const render::Sprite& s = GetSprite();
  if (s.Valid() && GetNode()) GetNode()->SetSize({s.width, s.height});
}

void SpriteGraphic::Configure(const scene::Markup& m) {
  Graphic::Configure(m);
  if (m.attributes.Has("sprite")) SetSprite(m.attributes.Get("sprite"));
  // Must follow the sprite attribute, as it resolves the name at once and takes the size from the
  // result.
  if (m.attributes.Bool("native", false)) SetNativeSize();
}

// ---- Image ----

void Image::SetType(Type type) {
  type_ = type;
  SetMeshDirty();
}
void Image::SetFill(Fill fill) {
  fill_ = fill;
  SetMeshDirty();
}
void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  // Compared after clamping: 1.5 on a full image becomes 1 and causes no rebuild.
  if (amount == amount_) return;
  amount_ = amount;
  SetMeshDirty();
}
void Image::SetFillOrigin(int origin) {
  origin_ = origin;
  SetMeshDirty();
}
void Image::SetClockwise(bool clockwise) {
  clockwise_ = clockwise;
  SetMeshDirty();
}
void Image::SetPreserveAspect(bool keep) {
  preserveAspect_ = keep;
  SetMeshDirty();
}

void Image::Configure(const scene::Markup& m) {
  SpriteGraphic::Configure(m);
  const auto& a = m.attributes;
  std::string_view type = a.Get("type");
  if (type == "simple") type_ = Type::Simple;
  if (type == "sliced") type_ = Type::Sliced;
  if (type == "tiled") type_ = Type::Tiled;
  if (type == "filled") type_ = Type::Filled;
  std::string_view fill = a.Get("fill");
  // A fill direction implies the filled type and wins over the type attribute: sliced together
  // with radial ends as Filled.
  if (fill == "horizontal") type_ = Type::Filled, fill_ = Fill::Horizontal;
  if (fill == "vertical") type_ = Type::Filled, fill_ = Fill::Vertical;
  if (fill == "radial") type_ = Type::Filled, fill_ = Fill::Radial;
  amount_ = std::clamp(a.Float("amount", amount_), 0.0f, 1.0f);
  origin_ = a.Int("origin", origin_);
  clockwise_ = a.Bool("clockwise", clockwise_);
  preserveAspect_ = a.Bool("keep-aspect", preserveAspect_);
  SetMeshDirty();
}

// Axis 0 is the width, any other the height. Sliced images report their two borders as the first
// value: left 12, right 12 and width 64 give {24, 64, 0}.
bool Image::MeasureAxis(int axis, layout::LayoutSizes& out) const {
  const render::Sprite& s = GetSprite();
  if (!s.Valid()) return false;
  float natural = axis == 0 ? s.width : s.height;
  if (type_ == Type::Sliced) {
    out = {axis == 0 ? s.left + s.right : s.top + s.bottom, natural, 0};
  } else {
    out = {0, natural, 0};
  }
  return true;
}

void Image::BuildMesh(scene::Mesh& mesh) {
  const render::Sprite& sprite = GetSprite().Valid() ? GetSprite() : Plain();
  mesh.texture = sprite.texture;
  Rect r = GetNode()->LocalRect();
  if (r.w <= 0 || r.h <= 0) return;
  // Cases that break out share the single quad at the end. Those that return skip it, so the
  // aspect setting does not affect them.
  switch (type_) {
    case Type::Sliced:
      if (sprite.left + sprite.right + sprite.top + sprite.bottom > 0) {
        BuildSliced(mesh, r, sprite);
        return;
      }
      break;
    case Type::Tiled:
      if (sprite.Valid()) {
        BuildTiled(mesh, r, sprite);
        return;
      }
      break;
    case Type::Filled: BuildFilled(mesh, r, sprite); return;
    case Type::Simple: break;
  }
  if (preserveAspect_ && sprite.Valid()) {
    // The smaller ratio makes the sprite fit both ways, then it is centred. A 50 x 50 sprite in
    // 200 x 100 gets k = 2, so it is drawn 100 x 100 and moved right by 50.
    float k = std::min(r.w / sprite.width, r.h / sprite.height);
    glm::vec2 size(sprite.width * k, sprite.height * k);
    r = {r.x + (r.w - size.x) * 0.5f, r.y + (r.h - size.y) * 0.5f, size.x, size.y};
  }
  mesh.AddQuad(r, {sprite.u0, sprite.v0}, {sprite.u1, sprite.v1}, GetColor());
}

void Image::BuildSliced(scene::Mesh& mesh, const Rect& r, const render::Sprite& s) const {
  float l = s.left, rt = s.right, b = s.bottom, t = s.top;
  // Borders wider than the rectangle shrink together.
  if (l + rt > r.w && l + rt > 0) {
    // Borders 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and leave no middle
    // column.
    float k = r.w / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > r.h && b + t > 0) {
    float k = r.h / (b + t);
    b *= k;
    t *= k;
  }
  float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
  float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
  // Taken from the sprite's own borders, not the shrunken ones, so a squeezed border still shows
  // its whole picture.
  float us[4] = {0, s.left / s.width, 1 - s.right / s.width, 1};
  float vs[4] = {1, 1 - s.bottom / s.height, s.top / s.height, 0};  // layout y up, texture v down
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      // Drops cells without area, such as those of a zero border or a middle that the borders have
      // used up.
      if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
      Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
      glm::vec2 uvMin = AtlasUv(s, {us[ix], vs[iy + 1]});
      glm::vec2 uvMax = AtlasUv(s, {us[ix + 1], vs[iy]});
      mesh.AddQuad(cell, uvMin, uvMax, GetColor());
    }
}

void Image::BuildTiled(scene::Mesh& mesh, const Rect& r, const render::Sprite& s) const {
  // Tiles start at the lower left; the last row and column show part of a tile.
  constexpr int MAX_TILES = 4096;
  int count = 0;
  // The tolerance stops rounding from adding a sliver: three tiles of 33.3333 end at 99.9999 in a
  // width of 100, and no fourth starts.
  for (float y = r.y; y < r.y + r.h - 1e-3f; y += s.height)
    for (float x = r.x; x < r.x + r.w - 1e-3f; x += s.width) {
      // Rows fill from the bottom, so reaching the limit leaves the upper part undrawn.
      if (++count > MAX_TILES) return;
      float w = std::min(s.width, r.x + r.w - x), h = std::min(s.height, r.y + r.h - y);
      // A cut tile keeps its lower left part: 10 of 40 units in height gives v from 0.75 to 1.
      glm::vec2 uvMin = AtlasUv(s, {0, 1 - h / s.height});
      glm::vec2 uvMax = AtlasUv(s, {w / s.width, 1});
      mesh.AddQuad({x, y, w, h}, uvMin, uvMax, GetColor());
    }
}

void Image::BuildFilled(scene::Mesh& mesh, const Rect& r, const render::Sprite& s) const {
  if (amount_ <= 0) return;
  Color c = GetColor();
  if (fill_ == Fill::Horizontal || fill_ == Fill::Vertical) {
    Rect f = r;
    if (fill_ == Fill::Horizontal) {
      // Width 200 at amount 0.25 leaves 50 units; origin 1 moves them to the right end, and other
      // origins keep them at the left.
      f.w = r.w * amount_;
      if (origin_ == 1) f.x = r.x + r.w - f.w;
    } else {
      f.h = r.h * amount_;
      if (origin_ == 1) f.y = r.y + r.h - f.h;
    }
    glm::vec2 p0 = f.Min(), p1 = f.Max();
    // Corners are mapped against r, not f, so the fill uncovers the picture instead of squeezing
    // it.
    mesh.AddQuad(Vertex(r, s, p0, c), Vertex(r, s, {p0.x, p1.y}, c), Vertex(r, s, p1, c),
                 Vertex(r, s, {p1.x, p0.y}, c));
    return;
  }
  // Radial: a fan from the centre over the swept part of the rectangle's outline.
  constexpr float PI = 3.14159265358979f;
  glm::vec2 center = r.Center();
  float hw = r.w * 0.5f, hh = r.h * 0.5f;
  // The double modulo also wraps negative origins: -1 becomes 3, the left side, at an angle of 180
  // degrees.
  float start = -PI / 2 + static_cast<float>(((origin_ % 4) + 4) % 4) * PI / 2;  // 0 bottom, 1 right, 2 top, 3 left
  float dir = clockwise_ ? -1.0f : 1.0f;
  float sweep = amount_ * 2 * PI;
  // The point where a ray from the centre at angle a leaves the rectangle. The nearer of the
  // vertical and horizontal sides decides; a ray almost parallel to a side gets a huge distance
  // for it.
  auto edge = [&](float a) {
    float cx = std::cos(a), cy = std::sin(a);
    float tx = std::abs(cx) > 1e-6f ? hw / std::abs(cx) : 1e30f;
    float ty = std::abs(cy) > 1e-6f ? hh / std::abs(cy) : 1e30f;
    return center + glm::vec2(cx, cy) * std::min(tx, ty);
  };
  // The sweep breaks at the rectangle's corners so that the outline stays straight.
  float corner = std::atan2(hh, hw);
  // Room for the start, up to four corners and the end.
  float alongs[6];
  int n = 0;
  alongs[n++] = 0;
  for (float k : {corner, PI - corner, PI + corner, 2 * PI - corner}) {
    // Turns a corner's angle into the distance swept before reaching it, in 0..2 PI. For a square
    // filled clockwise from the top, the upper right corner lies at PI / 4.
    float along = std::fmod((k - start) * dir, 2 * PI);
    if (along < 0) along += 2 * PI;
    // Corners that coincide with the start or the end would only add triangles without area.
    if (along > 1e-5f && along < sweep - 1e-5f) alongs[n++] = along;
  }
  // Corners were gathered in counterclockwise order, which need not be the order of the sweep. The
  // start at index 0 stays in place.
  for (int i = 2; i < n; ++i)
    for (int j = i; j > 1 && alongs[j - 1] > alongs[j]; --j) std::swap(alongs[j - 1], alongs[j]);
  alongs[n++] = sweep;
  // Indices count from the vertices already in the mesh.
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back(Vertex(r, s, center, c));
  for (int i = 0; i < n; ++i) mesh.vertices.push_back(Vertex(r, s, edge(start + dir * alongs[i]), c));
  for (std::uint32_t i = 1; i < static_cast<std::uint32_t>(n); ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + i);
    mesh.indices.push_back(base + i + 1);
  }
}

// ---- QuadImage ----

void QuadImage::SetQuads(std::vector<Quad> quads) {
  quads_ = std::move(quads);
  SetMeshDirty();
}

void QuadImage::BuildMesh(scene::Mesh& mesh) {
  const render::Sprite& s = GetSprite().Valid() ? GetSprite() : Plain();
  mesh.texture = s.texture;
  Color base = GetColor();
  // Positions are used as given, without fitting them to the node. Multiplying by the graphic's
  // colour lets it tint or fade the quads together.
  for (const Quad& q : quads_) mesh.AddQuad(q.pos, AtlasUv(s, q.uvMin), AtlasUv(s, q.uvMax), base * q.tint);
}

}  // namespace tessgrid::widgets
