// Bends one line of text along an arc (Ring) or the graph of a curve (Curve). Each character
// keeps its shape; it is moved so that its centre lies on the path and turned with it.
//
//   <node name="Slogan" size="900 120"><Text text="..."/><CurvedText type="ring" radius="700" density="0.12"
//   offset="0.38"/></node>
//
// Ring: `offset` is the angle, in half turns, of the text's right end; the text spans
// 2 x `density` half turns counter-clockwise from there. Curve: the text is squeezed about
// the middle of the path by `density` and shifted along it by `offset` (both fractions of
// the path's length); `curve` lists the y values of the curve at even steps of x in 0..1.
#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/graphic.h"

namespace tessgrid {

class BasePath {
 public:
  virtual ~BasePath() = default;
  // A place across the text (0 its left edge, 1 its right) to a point and an angle (degrees).
  virtual glm::vec2 GetPos(float value, float& rotate) const = 0;
};

class RingPath final : public BasePath {
 public:
  RingPath(float radius, float density, float offset, float width)
      : _radius(radius), _density(density), _offset(offset), _center(width / 2, 0) {}
  glm::vec2 GetPos(float value, float& rotate) const override;

 private:
  float _radius, _density, _offset;
  glm::vec2 _center;
};

class CurvePath final : public BasePath {
 public:
  struct PointInfo {
    float Length;
    glm::vec2 Point;
    float Rotate;
  };
  // `curve` gives y for x in 0..1.
  template <class F>
  CurvePath(F&& curve, float detail, float density, float offset, float width) : _density(density), _offset(offset) {
    _path.reserve(50);
    glm::vec2 prev(0, curve(0.0f));
    for (int i = 0; i < detail; ++i) {
      glm::vec2 p(i / detail * width, curve(i / detail));
      float length = Distance(prev, p);
      _path.push_back({length, p, GetRotateByLine(prev, p)});
      _totalLength += length;
      prev = p;
    }
  }
  glm::vec2 GetPos(float value, float& rotate) const override;
  static float GetRotateByLine(glm::vec2 a, glm::vec2 b);
  const std::vector<PointInfo>& Points() const { return _path; }

 private:
  static float Distance(glm::vec2 a, glm::vec2 b);
  std::vector<PointInfo> _path;
  float _totalLength = 0;
  float _density, _offset;
};

class CurvedText final : public scene::ComponentOf<CurvedText>, public scene::MeshModifier {
 public:
  enum class CurveType { Ring = 0, Curve = 1 };

  CurvedText() = default;
  CurvedText(const CurvedText& o);

  CurveType type = CurveType::Ring;
  std::vector<float> curveForText{0, 10};  // a straight ramp from (0, 0) to (1, 10)
  float radius = 100;
  float detail = 200;
  float density = 0;
  float offset = 0;

  void RebuildPath();
  float CurveAt(float x) const;
  // Moves each character (a quad of four vertices) onto the path.
  void ModifyVertices(std::vector<scene::MeshVertex>& vertices) const;

  void ModifyMesh(scene::Mesh& mesh) override;
  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<BasePath> _path;
};

}  // namespace tessgrid
