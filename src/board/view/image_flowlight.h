// A band of light swept over the image of its node, drawn by the flow-light material made for
// that image. Its users move the band by writing moveTime (0 at the left edge, 1 past the right
// one); values beyond leave the image plain. The band keeps to the sprite's own rectangle in its
// atlas.
//
//   <node name="Bg"><Image sprite="ui/well" type="sliced"/><ImageFlowlight color="#fff6d8" power="0.7"/></node>
#pragma once
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tessgrid {

namespace widgets {
class Image;
}

class ImageFlowlight final : public scene::ComponentOf<ImageFlowlight> {
 public:
  std::string shaderName = "Custom/UI/Flowlight";
  glm::vec4 color{1, 0.92f, 0.016f, 1};
  float power = 0.55f;
  float speed = 5;
  float largeWidth = 0.003f;
  float littleWidth = 0.0003f;
  float skewRadio = 0.2f;  // kept within [0, 1]
  float length = 0.1f;     // kept within [0, 0.5]
  float moveTime = 0;
  float widthRate = 1, heightRate = 1;
  float xOffsetRate = 0, yOffsetRate = 0;
  float endMoveTime = 0;

  ImageFlowlight() = default;
  // A copy keeps the settings and makes its own material when it is created.
  ImageFlowlight(const ImageFlowlight& o);

  const std::shared_ptr<render::Material>& Material() const { return imageMat; }

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override { WriteProperties(); }
  void Update(float) override { WriteProperties(); }
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void WriteProperties();
  void TakeSpriteRect();

  scene::Ref<widgets::Image> image;
  std::shared_ptr<render::Material> imageMat, lastMat;
  render::EffectParams _written;
};

}  // namespace tessgrid
