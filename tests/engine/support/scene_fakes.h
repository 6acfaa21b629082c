// Stand-ins for the sprite library and the text engine, so scene tests run without assets:
// every sprite is 100 x 50 with 10-unit slices, every character is half the font size wide.
#pragma once
#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/text/text_layout.h"

namespace tessgrid::testing {

class FakeSprites final : public render::SpriteLibrary {
 public:
  const render::Sprite& Find(std::string_view name) override {
    last = std::string(name);
    return name == "missing" ? missing : sprite;
  }
  bool Has(std::string_view name) const override { return name != "missing"; }
  render::Sprite sprite{7, 0.0f, 0.0f, 0.5f, 0.25f, 100, 50, 10, 10, 10, 10};
  render::Sprite missing;
  std::string last;
};

class FakeText final : public text::TextEngine {
 public:
  text::Layout Shape(std::string_view utf8, const text::Style& style, float boxWidth, float) override {
    text::Layout l;
    l.texture = 9;
    l.size = style.size;
    float advance = style.size * 0.5f;
    float x = 0, y = 0;
    l.lines = 1;
    for (char c : utf8) {
      if (style.wrap && boxWidth > 0 && x + advance > boxWidth + 1e-3f) {
        x = 0;
        y += style.size;
        ++l.lines;
      }
      if (c != ' ') l.glyphs.push_back({x, y, advance, style.size, 0, 0, 1, 1, false, false, 0, l.lines - 1});
      x += advance;
      l.width = std::max(l.width, x);
    }
    l.height = y + style.size;
    return l;
  }
  std::uint32_t Generation() const override { return 0; }
};

// Installs the fakes for the life of a test.
struct FakeServices {
  FakeSprites sprites;
  FakeText text;
  scene::Services saved = scene::GetServices();
  FakeServices() { scene::GetServices() = {&sprites, &text}; }
  ~FakeServices() { scene::GetServices() = saved; }
};

}  // namespace tessgrid::testing
