// One element of a layout file, as plain data: components are configured from it without
// seeing the XML reader. Theme colours ("@text") are already resolved to "#rrggbb".
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/color.h"

namespace tessgrid::scene {

class Attributes {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;
  Attributes() = default;
  explicit Attributes(Map values) : values_(std::move(values)) {}

  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  std::string_view Get(std::string_view key, std::string_view fallback = {}) const;
  std::string String(std::string_view key, std::string_view fallback = {}) const {
    return std::string(Get(key, fallback));
  }
  float Float(std::string_view key, float fallback = 0) const;
  int Int(std::string_view key, int fallback = 0) const;
  bool Bool(std::string_view key, bool fallback = false) const;
  // "x y" or one number for both.
  glm::vec2 Vec2(std::string_view key, glm::vec2 fallback = {0, 0}) const;
  Color ColorValue(std::string_view key, Color fallback = Color::White()) const;
  // A list of numbers separated by spaces or commas.
  std::vector<float> Floats(std::string_view key) const;

  void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  const Map& All() const { return values_; }

 private:
  Map values_;
};

struct Markup {
  std::string tag;
  Attributes attributes;
  std::vector<Markup> children;
  std::string text;  // text content, trimmed
  int line = 0;      // in the source file, for messages

  std::string_view Get(std::string_view key, std::string_view fallback = {}) const {
    return attributes.Get(key, fallback);
  }
};

// Parses a number, a pair or a colour; used by Attributes and the layout reader.
std::optional<float> ParseFloat(std::string_view s);
std::optional<glm::vec2> ParseVec2(std::string_view s);

}  // namespace tessgrid::scene
