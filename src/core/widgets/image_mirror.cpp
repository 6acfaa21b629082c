/*
 * Rebuilds an image's mesh as a symmetric one in ModifyMesh. The indexed mesh is unfolded into a
 * plain triangle list, Mirror reshapes that list by image type and mode, and the result goes back
 * with running indices. Simple and sliced images are first fitted into a half or quarter of the
 * rectangle and then copied, while tiled ones keep their vertices and get flipped texture
 * coordinates. The mode affects mesh and layout alike, so SetMirrorMode and the enable hooks mark
 * both dirty.
 */
#include "core/widgets/image_mirror.h"

#include <algorithm>
#include <cmath>

#include "core/util/pools.h"
#include "engine/scene/markup.h"
#include "engine/widgets/image.h"

namespace tessgrid {
namespace {

using Mode = ImageMirror::MirrorModeType;
using Verts = std::vector<scene::MeshVertex>;

// Compared with squared distances, so corners closer than 1e-5 count as one.
constexpr float COLLAPSED = 1e-10f;

enum class Copy { Horizontal, Vertical, Inverse };

// Appends one copy of every vertex present, mirrored about the rectangle's centre.
void AppendMirror(Verts& v, glm::vec2 c, Copy how) {
  // The count is fixed first because the loop grows the list. Each call doubles it, so Horizontal
  // followed by Vertical gives the four parts of a quarter image.
  std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    scene::MeshVertex m = v[i];
    if (how != Copy::Vertical) m.pos.x = 2 * c.x - m.pos.x;
    if (how != Copy::Horizontal) m.pos.y = 2 * c.y - m.pos.y;
    v.push_back(m);
  }
}

float Dist2(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

// Drops triangles that have two coinciding corners, filling their place from the back.
void RemoveCollapsed(Verts& v) {
  std::size_t end = v.size() - v.size() % 3;
  std::size_t i = 0;
  while (i + 2 < end) {
    glm::vec2 a = v[i].pos, b = v[i + 1].pos, c = v[i + 2].pos;
    if (Dist2(a, b) < COLLAPSED || Dist2(b, c) < COLLAPSED || Dist2(a, c) < COLLAPSED) {
      // The index stays put, since the triangle moved in from the back has to be tested too. The
      // order of the triangles is not kept.
      for (int k = 0; k < 3; ++k) v[i + k] = v[end - 3 + k];
      end -= 3;
    } else {
      i += 3;
    }
  }
  v.resize(end);
}

bool IsHorizontal(Mode m) {
  return m == Mode::Horizontal || m == Mode::HorizontalInverse;
}
bool IsVertical(Mode m) {
  return m == Mode::Vertical || m == Mode::VerticalInverse;
}
bool IsInverse(Mode m) {
  return m == Mode::HorizontalInverse || m == Mode::VerticalInverse;
}

}  // namespace

float ImageMirror::GetCenter(float a, float b, float c) {
  // The middle of the extent, not the average: corners at 0, 0 and 100 give 50, and so do 0, 100
  // and 100, so both triangles of a tile agree.
  return (std::max({a, b, c}) + std::min({a, b, c})) / 2;
}

bool ImageMirror::Mirror(Verts& v, const scene::Rect& r, int imageType, Mode mode, const glm::vec4& inner,
                         glm::vec2 tile) {
  glm::vec2 c = r.Center();
  float xMin = r.x, yMin = r.y;
  auto type = static_cast<widgets::Image::Type>(imageType);
  switch (type) {
    case widgets::Image::Type::Simple: {
      bool squeezeX = IsHorizontal(mode) || mode == Mode::Quarter;
      bool squeezeY = IsVertical(mode) || mode == Mode::Quarter;
      v.reserve(v.size() * (mode == Mode::Quarter ? 4 : 2));
      for (auto& m : v) {
        // Squeezes into the left half: with x from -50 to 50, 50 moves to 0 and -50 stays.
        if (squeezeX) m.pos.x = (m.pos.x + xMin) / 2;
        // Squeezes into the upper half: with y from -30 to 30, -30 moves to 0 and 30 stays.
        if (squeezeY) m.pos.y = r.h / 2 + (m.pos.y + yMin) / 2;
      }
      break;
    }
    case widgets::Image::Type::Sliced: {
      bool clampX = IsHorizontal(mode) || mode == Mode::Quarter;
      bool clampY = IsVertical(mode) || mode == Mode::Quarter;
      for (auto& m : v) {
        // Clamping rather than scaling keeps the borders at their size. With the centre at 0, a
        // vertex at 80 lands on 0; triangles flattened this way are dropped by RemoveCollapsed.
        if (clampX) m.pos.x = std::min(m.pos.x, c.x);
        if (clampY) m.pos.y = std::max(m.pos.y, c.y);
      }
      RemoveCollapsed(v);
      v.reserve(v.size() * 2);
      break;
    }
    case widgets::Image::Type::Tiled: {
      // Leaves before the divisions by the tile size below; the list counts as done as it stands.
      if (v.size() < 3 || tile.x <= 0 || tile.y <= 0) return true;
      if (IsInverse(mode)) return false;
      bool flipX = mode == Mode::Horizontal || mode == Mode::Quarter;
      bool flipY = mode == Mode::Vertical || mode == Mode::Quarter;
      for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        if (flipX) {
          float cx = GetCenter(v[i].pos.x, v[i + 1].pos.x, v[i + 2].pos.x);
          // Tiles count from the left edge and odd ones are flipped: with the edge at -150 and
          // tiles 100 wide, a centre of 0 gives 1.5, so tile 1. The flip reflects u within the
          // inner range, where 0.2 to 0.6 turns 0.3 into 0.5.
          if (static_cast<long>(std::floor((cx - xMin) / tile.x)) % 2 != 0)
            for (int k = 0; k < 3; ++k) v[i + k].uv.x = inner.x + (inner.z - v[i + k].uv.x);
        }
        if (flipY) {
          float cy = GetCenter(v[i].pos.y, v[i + 1].pos.y, v[i + 2].pos.y);
          if (static_cast<long>(std::floor((cy - yMin) / tile.y)) % 2 != 0)
            for (int k = 0; k < 3; ++k) v[i + k].uv.y = inner.y + (inner.w - v[i + k].uv.y);
        }
      }
      return true;
    }
    default: return false;
  }
  if (IsInverse(mode)) {
    // Mirrored on both axes, the copy is the first half turned by 180 degrees.
    AppendMirror(v, c, Copy::Inverse);
  } else if (IsHorizontal(mode)) {
    AppendMirror(v, c, Copy::Horizontal);
  } else if (IsVertical(mode)) {
    AppendMirror(v, c, Copy::Vertical);
  } else {
    AppendMirror(v, c, Copy::Horizontal);
    AppendMirror(v, c, Copy::Vertical);
  }
  return true;
}

widgets::Image* ImageMirror::GetImage() const {
  return GetNode() ? GetNode()->Get<widgets::Image>() : nullptr;
}

void ImageMirror::ModifyMesh(scene::Mesh& mesh) {
  if (!ActiveAndEnabled() || mesh.vertices.empty()) return;
  widgets::Image* image = GetImage();
  if (!image) return;  // not an image: its mesh stays
  Verts v = ListPool<scene::MeshVertex>::Get();
  // Each triangle gets vertices of its own, as Mirror works in groups of three and may flip one
  // triangle without its neighbour.
  for (std::uint32_t i : mesh.indices) v.push_back(mesh.vertices[i]);
  const render::Sprite& s = image->GetSprite();
  glm::vec4 inner{s.u0, s.v0, s.u1, s.v1};
  if (s.Valid()) {
    float du = s.u1 - s.u0, dv = s.v1 - s.v0;
    // Moves the texture range in by the borders: for a sprite 100 wide with a left border of 20
    // and u from 0 to 0.5, it starts at 0.1.
    inner = {s.u0 + du * s.left / s.width, s.v0 + dv * s.top / s.height, s.u1 - du * s.right / s.width,
             s.v1 - dv * s.bottom / s.height};
  }
  // An invalid sprite gives a zero tile size, which the tiled case of Mirror leaves unchanged.
  glm::vec2 tile = s.Valid() ? glm::vec2(s.width, s.height) : glm::vec2(0, 0);
  if (Mirror(v, GetNode()->LocalRect(), static_cast<int>(image->GetType()), mirrorMode_, inner, tile)) {
    mesh.vertices.assign(v.begin(), v.end());
    mesh.indices.resize(v.size());
    for (std::uint32_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = i;
  }
  // Reached whether or not Mirror gave a result, so the pooled list goes back either way.
  ListPool<scene::MeshVertex>::Release(std::move(v));
}

bool ImageMirror::MeasureAxis(int axis, layout::LayoutSizes& out) const {
  widgets::Image* image = GetImage();
  if (!image) {
    out = {0, 0, -1};
    return true;
  }
  const render::Sprite& s = image->GetSprite();
  float size = axis == 0 ? s.width : s.height;
  bool doubled = axis == 0 ? (mirrorMode_ == MirrorModeType::Horizontal || mirrorMode_ == MirrorModeType::Quarter)
                           : (mirrorMode_ == MirrorModeType::Vertical || mirrorMode_ == MirrorModeType::Quarter);
  out = {0, doubled ? size * 2 : size, -1};
  return true;
}

void ImageMirror::SetNativeSize() {
  widgets::Image* image = GetImage();
  if (!image || !image->GetSprite().Valid()) return;
  const render::Sprite& s = image->GetSprite();
  scene::Node* n = GetNode();
  // With both anchors on one point, the size delta set below is the size itself.
  n->SetAnchors(n->AnchorMin(), n->AnchorMin());
  switch (mirrorMode_) {
    case MirrorModeType::Horizontal: n->SetSizeDelta({2 * s.width, s.height}); break;
    case MirrorModeType::Vertical: n->SetSizeDelta({s.width, 2 * s.height}); break;
    case MirrorModeType::Quarter: n->SetSizeDelta({2 * s.width, 2 * s.height}); break;
    default: break;
  }
  MarkDirty();
}

void ImageMirror::SetMirrorMode(MirrorModeType mode) {
  if (mode == mirrorMode_) return;
  mirrorMode_ = mode;
  MarkDirty();
}

// The mode can change the size asked for as well as the mesh, so both are invalidated.
void ImageMirror::MarkDirty() {
  if (auto* g = GetNode() ? GetNode()->Get<scene::Graphic>() : nullptr) g->SetMeshDirty();
  if (GetNode()) GetNode()->MarkLayoutDirty();
}

void ImageMirror::Configure(const scene::Markup& m) {
  // A missing or unknown mode ends up as Horizontal.
  std::string_view mode = m.Get("mode", "horizontal");
  if (mode == "vertical")
    mirrorMode_ = MirrorModeType::Vertical;
  else if (mode == "quarter")
    mirrorMode_ = MirrorModeType::Quarter;
  else if (mode == "horizontal-inverse")
    mirrorMode_ = MirrorModeType::HorizontalInverse;
  else if (mode == "vertical-inverse")
    mirrorMode_ = MirrorModeType::VerticalInverse;
  else
    mirrorMode_ = MirrorModeType::Horizontal;
}

void ImageMirror::OnEnabled() {
  MarkDirty();
}
// Switching off needs a rebuild too: ModifyMesh then leaves the mesh alone and the plain image
// comes back.
void ImageMirror::OnDisabled() {
  MarkDirty();
}

}  // namespace tessgrid
