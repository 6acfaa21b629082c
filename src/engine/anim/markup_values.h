// Reading animation values from layout attributes.
#pragma once
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/anim/particle_emitter.h"

namespace tessgrid::anim {

// "1.2" (every component alike), "10 20" or "10,20", or a colour "#rrggbb" / "#rrggbbaa".
std::optional<glm::vec4> ParseValue(std::string_view text, int components);
// "0.5..1.2" or one number.
std::optional<Range> ParseRange(std::string_view text);

}  // namespace tessgrid::anim
