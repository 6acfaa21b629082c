// Sprites are named regions of packed atlases, built from SVG at build time. Their sizes and
// slices are known without a window, so layout runs headless.
#pragma once
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"

namespace tessgrid::render {

struct Sprite {
  TextureId texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;            // region in the atlas
  float width = 0, height = 0;                     // size in layout units
  float left = 0, right = 0, top = 0, bottom = 0;  // nine-slice borders in layout units
  bool Valid() const { return width > 0 && height > 0; }
};

class SpriteLibrary {
 public:
  static SpriteLibrary& Get();
  // The sprite named like "ui/button_main" (its SVG path under assets/art, without extension).
  // A missing name is logged once, counted as an error, and gives an invalid sprite.
  virtual const Sprite& Find(std::string_view name) = 0;
  virtual bool Has(std::string_view name) const = 0;
  virtual ~SpriteLibrary() = default;
};

}  // namespace tessgrid::render
