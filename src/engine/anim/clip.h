// Animation clips: keyframed tracks of a node's properties (or of a child's, by path), sprite
// swaps and active flags, and named events at given times.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/easing.h"

namespace tessgrid::anim {

// What a track or a layout tween animates. Numbers are carried as four floats.
enum class Property {
  Position,        // the pivot's offset from the anchors, 2
  AnchoredOffset,  // the same, added to where the node rests, 2
  Scale,           // 2, signed
  Rotation,        // degrees, 1; may pass 360
  Alpha,           // group opacity, 1
  Colour,          // the graphic's colour, 4
  Size,            // 2
  FillAmount,      // an image's fill, 1
  Sprite,          // swaps an image's sprite (clips only)
  Active,          // switches the node on and off (clips only)
};

// Layout names: "position", "offset" (or "pos", like a node's own attribute), "scale",
// "rotation", "alpha", "colour" (or "color"), "size", "fill", "sprite", "active".
std::optional<Property> ParseProperty(std::string_view name);
std::string_view PropertyName(Property property);
int ComponentsOf(Property property);
bool IsStepped(Property property);  // sprites and flags jump from key to key

struct Keyframe {
  float time = 0;
  glm::vec4 value{0};
  std::string sprite;        // for Sprite tracks
  Ease ease = Ease::Linear;  // shapes the stretch from this key to the next
};

struct Track {
  std::string target;  // a path of child names below the animated node; empty for itself
  Property property = Property::Position;
  std::vector<Keyframe> keys;  // in order of time

  // The value at a time: held before the first key and after the last.
  glm::vec4 Sample(float time) const;
  // The key in force at a time, for stepped tracks; null before the first.
  const Keyframe* KeyAt(float time) const;
};

struct ClipEvent {
  float time = 0;
  std::string name;
};

struct Clip {
  std::string name;
  float length = 0;  // at least the last key or event
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // in order of time

  // Sorts keys and events and stretches the length over them. Call once it is filled.
  void Finish();
};

}  // namespace tessgrid::anim
