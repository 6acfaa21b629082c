/*
 * Moves and turns the quads of a text mesh so that they follow a path. OnEnabled builds the path
 * from the settings and the node's width and asks for a new mesh; ModifyMesh then has
 * ModifyVertices look up a point and an angle for the centre of each quad. The path is kept from
 * mesh to mesh, so a changed setting or width shows only after RebuildPath and a new mesh.
 */
#include "core/widgets/curved_text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/markup.h"

namespace tessgrid {
namespace {

constexpr float PI = 3.1415927f;

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

glm::vec2 RingPath::GetPos(float value, float& rotate) const {
  // With offset 0.38 and density 0.12, the right end (value 1) lies at 68.4 degrees and the left
  // end at 111.6. The middle is at 90, the top of the circle, where taking off 90 leaves the
  // character upright.
  float angle = PI * (_offset + (1 - value) * 2 * _density);
  rotate = angle / PI * 180 - 90;
  return _center + glm::vec2(std::cos(angle), std::sin(angle)) * _radius;
}

float CurvePath::Distance(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

float CurvePath::GetRotateByLine(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = b - a;
  if (d.x == 0 && d.y == 0) return 0;
  return std::atan2(d.y, d.x) * 180 / PI;
}

glm::vec2 CurvePath::GetPos(float value, float& rotate) const {
  rotate = 0;
  if (_path.empty()) return {0, 0};
  // With density 0.5 and offset 0, a value of 0.2 becomes 0.35: closer to the middle by half.
  float t = _offset + (value - 0.5f) * (1 - _density) + 0.5f;
  // A point's Length is that of the segment leading to it, so t loses one segment's share after
  // another until it falls inside one. Below 0 the first point answers, past the end the last.
  for (std::size_t i = 0; i < _path.size(); ++i) {
    float f = _totalLength > 0 ? _path[i].Length / _totalLength : 0;
    if (t < f) {
      if (i == 0) {
        rotate = _path[0].Rotate;
        return _path[0].Point;
      }
      float s = std::clamp(t / f, 0.0f, 1.0f);
      rotate = _path[i - 1].Rotate + (_path[i].Rotate - _path[i - 1].Rotate) * s;
      return Lerp(_path[i - 1].Point, _path[i].Point, s);
    }
    rotate = _path[i].Rotate;
    t -= f;
  }
  rotate = _path.back().Rotate;
  return _path.back().Point;
}

// The path is not copied, since it depends on the width of the copy's own node.
CurvedText::CurvedText(const CurvedText& o)
    : ComponentOf(o),
      type(o.type),
      curveForText(o.curveForText),
      radius(o.radius),
      detail(o.detail),
      density(o.density),
      offset(o.offset) {}

float CurvedText::CurveAt(float x) const {
  if (curveForText.empty()) return 0;
  if (curveForText.size() == 1) return curveForText[0];
  float p = std::clamp(x, 0.0f, 1.0f) * static_cast<float>(curveForText.size() - 1);
  auto i = static_cast<std::size_t>(p);
  // x = 1 lands on the last entry, which has no next one to blend with.
  if (i + 1 >= curveForText.size()) return curveForText.back();
  return curveForText[i] + (curveForText[i + 1] - curveForText[i]) * (p - static_cast<float>(i));
}

void CurvedText::RebuildPath() {
  float width = GetNode() ? GetNode()->Size().x : 0;
  if (type == CurveType::Curve)
    _path = std::make_shared<CurvePath>([this](float x) { return CurveAt(x); }, detail, density, offset, width);
  else
    _path = std::make_shared<RingPath>(radius, density, offset, width);
}

void CurvedText::ModifyVertices(std::vector<scene::MeshVertex>& v) const {
  if (!_path || v.empty() || !GetNode()) return;
  scene::Rect rect = GetNode()->LocalRect();
  float width = rect.w;
  float pivotX = GetNode()->Pivot().x;
  for (std::size_t k = 0; k + 3 < v.size(); k += 4) {
    // A character's quad: lower-left, upper-left, upper-right, lower-right.
    glm::vec2 centre = (v[k + 1].pos + v[k + 3].pos) * 0.5f;
    // Vertices are measured from the pivot: at width 900 and pivot 0.5, a centre at x = -225 gives
    // 0.25.
    float value = width > 0 ? (centre.x + width * pivotX) / width : 0.5f;
    float rotate = 0;
    glm::vec2 p = _path->GetPos(value, rotate);
    glm::vec2 newCentre(rect.x + p.x, centre.y + p.y);
    float a = rotate * PI / 180, c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 4; ++i) {
      // Turned about its own centre before it is moved, which keeps the character's shape.
      glm::vec2 q = v[k + i].pos - centre;
      v[k + i].pos = glm::vec2(c * q.x - s * q.y, s * q.x + c * q.y) + newCentre;
    }
  }
}

void CurvedText::ModifyMesh(scene::Mesh& mesh) {
  if (!ActiveAndEnabled()) return;
  if (!_path) RebuildPath();
  ModifyVertices(mesh.vertices);
}

void CurvedText::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  type = a.Get("type", "ring") == "curve" ? CurveType::Curve : CurveType::Ring;
  radius = a.Float("radius", radius);
  detail = a.Float("detail", detail);
  density = a.Float("density", density);
  offset = a.Float("offset", offset);
  if (a.Has("curve")) curveForText = a.Floats("curve");
}

void CurvedText::OnEnabled() {
  RebuildPath();
  if (auto* g = GetNode()->Get<scene::Graphic>()) g->SetMeshDirty();
}

void CurvedText::OnDisabled() {
  // The new mesh stays straight, as ModifyMesh does nothing while the component is disabled.
  if (auto* g = GetNode() ? GetNode()->Get<scene::Graphic>() : nullptr) g->SetMeshDirty();
}

}  // namespace tessgrid
