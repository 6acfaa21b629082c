/*
 * Turns attribute text into vectors and ranges for the animation code. Both parsers trim first,
 * hand single numbers to scene::ParseFloat, and reject the whole text with nullopt when one part
 * is bad, so callers get no half-read value.
 */
#include "engine/anim/markup_values.h"

#include <vector>

#include "engine/scene/color.h"
#include "engine/scene/markup.h"

namespace tessgrid::anim {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<glm::vec4> ParseValue(std::string_view text, int components) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') {
    auto c = scene::Color::Parse(text);
    if (!c) return std::nullopt;
    return glm::vec4(c->r, c->g, c->b, c->a);
  }
  std::vector<float> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',') ++i;
    // Only separators were left, as after the comma in "10,"; there is no further number to read.
    if (i == start) break;
    auto v = scene::ParseFloat(text.substr(start, i - start));
    if (!v) return std::nullopt;
    numbers.push_back(*v);
  }
  if (numbers.empty() || numbers.size() > 4) return std::nullopt;
  // A lone number fills all components, and the last loop clears the surplus: "2" with two
  // components becomes (2, 2, 0, 0).
  glm::vec4 out(numbers.size() == 1 ? numbers[0] : 0.0f);
  if (numbers.size() == 1 && components == 4) out.a = 1;  // a grey, opaque
  if (numbers.size() > 1) {
    // Several numbers must match the property exactly; "10 20" is refused where three are
    // expected.
    if (static_cast<int>(numbers.size()) != components) return std::nullopt;
    for (std::size_t c = 0; c < numbers.size(); ++c) out[static_cast<int>(c)] = numbers[c];
  }
  for (int c = components; c < 4; ++c) out[c] = 0;
  return out;
}

std::optional<Range> ParseRange(std::string_view text) {
  text = Trim(text);
  auto dots = text.find("..");
  if (dots == std::string_view::npos) {
    auto v = scene::ParseFloat(text);
    if (!v) return std::nullopt;
    return Range{*v, *v};
  }
  auto a = scene::ParseFloat(Trim(text.substr(0, dots)));
  auto b = scene::ParseFloat(Trim(text.substr(dots + 2)));
  // Reversed bounds are refused rather than swapped, so a Range from here has its first value no
  // greater than its second.
  if (!a || !b || *b < *a) return std::nullopt;
  return Range{*a, *b};
}

}  // namespace tessgrid::anim
