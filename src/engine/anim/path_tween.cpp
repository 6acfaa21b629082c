/*
 * Moves a point along a path at a speed that does not depend on how far apart the points lie. The
 * constructor samples each segment into a table of running lengths, and PointAt searches that
 * table to turn a share of the total length into a segment and a position in it. Each render
 * passes the eased share through PointAt to the setter.
 */
#include "engine/anim/path_tween.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace tessgrid::anim {
namespace {

constexpr int SAMPLES_PER_SEGMENT = 16;  // enough for an even speed on short screen paths

}  // namespace

PathTween::PathTween(Setter set, std::vector<glm::vec3> points, PathKind kind, float duration)
    : set_(std::move(set)), points_(std::move(points)), kind_(kind) {
  SetDuration(duration);
  // Easing acts on the share of length, so linear is what keeps the speed even.
  SetEase(Ease::Linear);
  // The length table stays empty here; PointAt returns before using it when there are fewer than
  // two points.
  if (points_.size() < 2) return;
  std::size_t segments = points_.size() - 1;
  // Three points make 2 segments and 33 entries, with entry 16 at the middle point.
  lengths_.reserve(segments * SAMPLES_PER_SEGMENT + 1);
  lengths_.push_back(0);
  glm::vec3 last = points_.front();
  for (std::size_t i = 0; i < segments; ++i)
    for (int s = 1; s <= SAMPLES_PER_SEGMENT; ++s) {
      glm::vec3 p = Segment(i, static_cast<float>(s) / SAMPLES_PER_SEGMENT);
      lengths_.push_back(lengths_.back() + glm::distance(last, p));
      last = p;
    }
}

// Needs i + 1 to be a valid index. The curve gives p1 at u = 0 and p2 at u = 1, so neighbouring
// segments meet.
glm::vec3 PathTween::Segment(std::size_t i, float u) const {
  const glm::vec3& p1 = points_[i];
  const glm::vec3& p2 = points_[i + 1];
  if (kind_ == PathKind::Linear) return p1 * (1 - u) + p2 * u;
  // A Catmull-Rom curve through every point; the ends mirror their neighbours.
  glm::vec3 p0 = i > 0 ? points_[i - 1] : 2.0f * p1 - p2;
  // At the last segment, values 10 and 30 mirror to 50, continuing the same step.
  glm::vec3 p3 = i + 2 < points_.size() ? points_[i + 2] : 2.0f * p2 - p1;
  float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// Shares outside 0 to 1 rest on the end points, so an ease that overshoots does not leave the
// path.
glm::vec3 PathTween::PointAt(float share) const {
  if (points_.empty()) return glm::vec3(0);
  if (points_.size() == 1 || share <= 0) return points_.front();
  if (share >= 1) return points_.back();
  float total = lengths_.back();
  if (total <= 0) return points_.front();
  float want = share * total;
  // Finds the last sample at or before the wanted length. With straight segments of 10 and 30,
  // share 0.5 wants 20: j is 21, so segment 1, and 5 samples plus a third give u = 0.333, which is
  // 10 units into it.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), want);
  auto j = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin())) - 1;
  // Keeps j + 1 inside the table if rounding brings the wanted length up to the total.
  j = std::min(j, lengths_.size() - 2);
  float span = lengths_[j + 1] - lengths_[j];
  float frac = span > 0 ? (want - lengths_[j]) / span : 0;
  std::size_t segment = j / SAMPLES_PER_SEGMENT;
  float u = (static_cast<float>(j % SAMPLES_PER_SEGMENT) + frac) / SAMPLES_PER_SEGMENT;
  return Segment(segment, u);
}

void PathTween::Render(float eased, int) {
  if (set_) set_(PointAt(eased));
}

std::shared_ptr<PathTween> Path(std::function<void(glm::vec3)> set, std::vector<glm::vec3> points, PathKind kind,
                                float duration) {
  // Shared ownership is required, since Play registers the tween through its weak self pointer.
  auto t = std::make_shared<PathTween>([set = std::move(set)](const glm::vec3& p) { set(p); }, std::move(points), kind,
                                       duration);
  t->Play();
  return t;
}

}  // namespace tessgrid::anim
