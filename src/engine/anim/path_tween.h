// Moves a point through a list of points at an even speed, along straight segments or a
// smooth curve through every point.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/tween.h"

namespace tessgrid::anim {

enum class PathKind { Linear, Smooth };

class PathTween : public Tween {
 public:
  using Setter = std::function<void(const glm::vec3&)>;

  // Needs at least two points; a single point just holds it.
  PathTween(Setter set, std::vector<glm::vec3> points, PathKind kind, float duration);

  // The point at a share of the path's length, 0 to 1.
  glm::vec3 PointAt(float share) const;
  float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  const std::vector<glm::vec3>& Points() const { return points_; }

 protected:
  void Render(float eased, int loop) override;
  bool StartIsFixed() const override { return true; }

 private:
  glm::vec3 Segment(std::size_t i, float u) const;

  Setter set_;
  std::vector<glm::vec3> points_;
  PathKind kind_;
  std::vector<float> lengths_;  // running length at each sample
};

std::shared_ptr<PathTween> Path(std::function<void(glm::vec3)> set, std::vector<glm::vec3> points, PathKind kind,
                                float duration);

}  // namespace tessgrid::anim
