/*
 * Reads typed values out of the text attributes of a layout element. The typed getters return the
 * caller's fallback both when the key is absent and when its text doesn't parse, so a bad value
 * raises no error. Floats has no fallback and leaves out the parts it can't read.
 */
#include "engine/scene/markup.h"

#include <charconv>
#include <cstdlib>

namespace tessgrid::scene {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Runs of separators count as one, so no part is empty: "1, 2,,3" gives three parts. The parts are
// views into `s` and last only as long as its text.
std::vector<std::string_view> SplitNumbers(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != ',' && s[i] != '\t') ++i;
    if (i > start) parts.push_back(s.substr(start, i - start));
  }
  return parts;
}
}  // namespace

std::optional<float> ParseFloat(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  // std::from_chars takes a minus sign but no plus sign.
  if (s.front() == '+') s.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up, so "12px" is refused and not read as 12.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<glm::vec2> ParseVec2(std::string_view s) {
  auto parts = SplitNumbers(s);
  if (parts.size() == 1) {
    if (auto v = ParseFloat(parts[0])) return glm::vec2(*v, *v);
    return std::nullopt;
  }
  if (parts.size() != 2) return std::nullopt;
  auto x = ParseFloat(parts[0]), y = ParseFloat(parts[1]);
  if (!x || !y) return std::nullopt;
  return glm::vec2(*x, *y);
}

std::string_view Attributes::Get(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  // The view points into the stored string, so it must not be kept past a Set on the same key or
  // the life of these attributes.
  return it == values_.end() ? fallback : std::string_view(it->second);
}

float Attributes::Float(std::string_view key, float fallback) const {
  if (!Has(key)) return fallback;
  return ParseFloat(Get(key)).value_or(fallback);
}

int Attributes::Int(std::string_view key, int fallback) const {
  if (!Has(key)) return fallback;
  auto s = Trim(Get(key));
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // A fraction isn't rounded: for "1.5" the parse stops at the point and the fallback is returned.
  if (ec != std::errc() || end != s.data() + s.size()) return fallback;
  return value;
}

bool Attributes::Bool(std::string_view key, bool fallback) const {
  if (!Has(key)) return fallback;
  auto s = Trim(Get(key));
  if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
  if (s == "false" || s == "0" || s == "no" || s == "off") return false;
  return fallback;
}

glm::vec2 Attributes::Vec2(std::string_view key, glm::vec2 fallback) const {
  if (!Has(key)) return fallback;
  return ParseVec2(Get(key)).value_or(fallback);
}

Color Attributes::ColorValue(std::string_view key, Color fallback) const {
  if (!Has(key)) return fallback;
  return Color::Parse(Trim(Get(key))).value_or(fallback);
}

std::vector<float> Attributes::Floats(std::string_view key) const {
  std::vector<float> out;
  // Later numbers move up past a bad part: "1 x 3" gives {1, 3}.
  for (auto part : SplitNumbers(Get(key)))
    if (auto v = ParseFloat(part)) out.push_back(*v);
  return out;
}

}  // namespace tessgrid::scene
