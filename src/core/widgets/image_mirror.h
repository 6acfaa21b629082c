// Draws a symmetric picture from one half (or quarter) of it: the image's mesh is rebuilt so
// that the sprite fills one half of the widget and mirrored copies fill the rest. A tiled
// image keeps its tiles and flips every second one. As a layout source it asks for twice
// the sprite's size along the mirrored axis.
//
//   <node name="Ornament" size="600 120"><Image sprite="ui/ornament_half"/><ImageMirror mode="horizontal"/></node>
#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/layout/box_layout.h"
#include "engine/scene/graphic.h"

namespace tessgrid {

namespace widgets {
class Image;
}

class ImageMirror final : public scene::ComponentOf<ImageMirror>,
                          public scene::MeshModifier,
                          public layout::LayoutSource {
 public:
  enum class MirrorModeType { Horizontal = 0, Vertical = 1, Quarter = 2, HorizontalInverse = 3, VerticalInverse = 4 };

  MirrorModeType MirrorMode() const { return mirrorMode_; }
  void SetMirrorMode(MirrorModeType mode);
  // Sizes the widget from its sprite: twice along each mirrored axis.
  void SetNativeSize();

  // The triangle list of a mesh after mirroring, for a rectangle and an image type; false
  // when the type or mode gives no result and the mesh stays as it was.
  static bool Mirror(std::vector<scene::MeshVertex>& triangles, const scene::Rect& rect, int imageType,
                     MirrorModeType mode, const glm::vec4& innerUv, glm::vec2 tileSize);
  static float GetCenter(float a, float b, float c);

  void ModifyMesh(scene::Mesh& mesh) override;
  bool MeasureAxis(int axis, layout::LayoutSizes& out) const override;
  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void MarkDirty();
  widgets::Image* GetImage() const;

  MirrorModeType mirrorMode_ = MirrorModeType::Horizontal;
};

}  // namespace tessgrid
