// Sprite images: simple (optionally keeping the sprite's aspect), nine-sliced, tiled, or
// filled horizontally, vertically or radially by an amount; and QuadImage, which draws a list
// of quads each showing its own part of one sprite (a jigsaw board's cells).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/box_layout.h"
#include "engine/render/sprite.h"
#include "engine/scene/graphic.h"

namespace tessgrid::widgets {

using scene::Color;
using scene::Rect;

class SpriteGraphic : public scene::Graphic {
 public:
  const std::string& SpriteName() const { return spriteName_; }
  // A sprite of the library by name ("ui/panel"); empty draws a plain coloured rectangle.
  void SetSprite(std::string_view name);
  // A sprite that is not in the library (a downloaded picture).
  void SetSprite(const render::Sprite& sprite);
  // The sprite as drawn; invalid for a plain rectangle.
  const render::Sprite& GetSprite() const;
  // Resizes the node to the sprite's size.
  void SetNativeSize();

  void Configure(const scene::Markup& m) override;

 protected:
  SpriteGraphic() = default;
  SpriteGraphic(const SpriteGraphic&) = default;
  void Resolve() const;

  std::string spriteName_;
  mutable render::Sprite sprite_;
  mutable bool resolved_ = true;
};

class Image final : public scene::ComponentOf<Image, SpriteGraphic>, public layout::LayoutSource {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class Fill { Horizontal, Vertical, Radial };

  Type GetType() const { return type_; }
  void SetType(Type type);
  Fill GetFill() const { return fill_; }
  void SetFill(Fill fill);
  float FillAmount() const { return amount_; }
  void SetFillAmount(float amount);
  // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial: the start is 0 at the bottom, 1 right, 2 top, 3 left.
  int FillOrigin() const { return origin_; }
  void SetFillOrigin(int origin);
  bool Clockwise() const { return clockwise_; }
  void SetClockwise(bool clockwise);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool keep);

  void Configure(const scene::Markup& m) override;
  bool MeasureAxis(int axis, layout::LayoutSizes& out) const override;

 protected:
  void BuildMesh(scene::Mesh& mesh) override;

 private:
  void BuildSliced(scene::Mesh& mesh, const Rect& r, const render::Sprite& s) const;
  void BuildTiled(scene::Mesh& mesh, const Rect& r, const render::Sprite& s) const;
  void BuildFilled(scene::Mesh& mesh, const Rect& r, const render::Sprite& s) const;

  Type type_ = Type::Simple;
  Fill fill_ = Fill::Horizontal;
  float amount_ = 1;
  int origin_ = 0;
  bool clockwise_ = true;
  bool preserveAspect_ = false;
};

class QuadImage final : public scene::ComponentOf<QuadImage, SpriteGraphic> {
 public:
  struct Quad {
    Rect pos;               // node space
    glm::vec2 uvMin{0, 0};  // within the sprite, 0..1, (0, 0) at its top left
    glm::vec2 uvMax{1, 1};
    Color tint = Color::White();
  };
  void SetQuads(std::vector<Quad> quads);
  const std::vector<Quad>& Quads() const { return quads_; }

 protected:
  void BuildMesh(scene::Mesh& mesh) override;

 private:
  std::vector<Quad> quads_;
};

}  // namespace tessgrid::widgets
