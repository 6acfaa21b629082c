/*
 * Holds the property table, the sampling of keyframed tracks and the final ordering of a clip's
 * contents. KeyAt and Sample use binary search, so Clip::Finish must have sorted the keys before
 * either is called.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <array>

namespace tessgrid::anim {
namespace {

struct PropertyInfo {
  std::string_view name;
  int components;
};

// Indexed by the Property value itself, so the rows must stay in the order of the enum.
constexpr std::array<PropertyInfo, 10> PROPERTIES = {{
    {"position", 2},
    {"offset", 2},
    {"scale", 2},
    {"rotation", 1},
    {"alpha", 1},
    {"colour", 4},
    {"size", 2},
    {"fill", 1},
    {"sprite", 0},
    {"active", 1},
}};

}  // namespace

std::optional<Property> ParseProperty(std::string_view name) {
  if (name == "color") return Property::Colour;
  if (name == "pos") return Property::AnchoredOffset;  // as a layout node's own "pos"

  for (std::size_t i = 0; i < PROPERTIES.size(); ++i)
    if (PROPERTIES[i].name == name) return static_cast<Property>(i);
  return std::nullopt;
}

std::string_view PropertyName(Property property) {
  return PROPERTIES[static_cast<std::size_t>(property)].name;
}

int ComponentsOf(Property property) {
  return PROPERTIES[static_cast<std::size_t>(property)].components;
}

bool IsStepped(Property property) {
  return property == Property::Sprite || property == Property::Active;
}

const Keyframe* Track::KeyAt(float time) const {
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (it == keys.begin()) return nullptr;
  return &*(it - 1);
}

glm::vec4 Track::Sample(float time) const {
  if (keys.empty()) return glm::vec4(0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above ensure that a key lies on either side. With linear keys 10 at time 0 and
  // 30 at time 2, time 0.5 gives t = 0.25 and the value 15.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  if (IsStepped(property)) return a.value;
  float span = b.time - a.time;
  float t = span > 0 ? Evaluate(a.ease, (time - a.time) / span) : 1;
  return a.value * (1 - t) + b.value * t;
}

void Clip::Finish() {
  float end = length;
  for (Track& track : tracks) {
    // A stable sort keeps keys of equal time in the order written. From that time on the later one
    // is in force, which allows a sudden jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!track.keys.empty()) end = std::max(end, track.keys.back().time);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  if (!events.empty()) end = std::max(end, events.back().time);
  length = end;
}

}  // namespace tessgrid::anim
