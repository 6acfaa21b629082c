// Reading and writing the animatable properties of a node, for tweens and clips.
#pragma once
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/anim/clip.h"

namespace tessgrid::scene {
class Node;
}

namespace tessgrid::anim {

// Position is the pivot in the parent's space; AnchoredOffset the pivot's offset from the
// anchors. Colour is the first graphic's (white without one); FillAmount an image's fill.
// A node without the graphic or image a property needs reads zero and ignores writes.
// Sprites are swapped by name through WriteSprite, on the node's image.
glm::vec4 ReadProperty(const scene::Node& node, Property property);
void WriteProperty(scene::Node& node, Property property, const glm::vec4& value);
void WriteSprite(scene::Node& node, std::string_view sprite);

}  // namespace tessgrid::anim
