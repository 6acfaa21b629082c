#include "board/view/image_flowlight.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace tessgrid {

ImageFlowlight::ImageFlowlight(const ImageFlowlight& o)
    : ComponentOf(o),
      shaderName(o.shaderName),
      color(o.color),
      power(o.power),
      speed(o.speed),
      largeWidth(o.largeWidth),
      littleWidth(o.littleWidth),
      skewRadio(o.skewRadio),
      length(o.length),
      moveTime(o.moveTime),
      widthRate(o.widthRate),
      heightRate(o.heightRate),
      xOffsetRate(o.xOffsetRate),
      yOffsetRate(o.yOffsetRate),
      endMoveTime(o.endMoveTime) {}

void ImageFlowlight::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  if (a.Has("color")) {
    scene::Color c = a.ColorValue("color");
    color = {c.r, c.g, c.b, c.a};
  }
  power = a.Float("power", power);
  speed = a.Float("speed", speed);
  largeWidth = a.Float("large-width", largeWidth);
  littleWidth = a.Float("little-width", littleWidth);
  skewRadio = a.Float("skew", skewRadio);
  length = a.Float("length", length);
}

void ImageFlowlight::OnCreated() {
  // Only an image carries the light; on anything else the component stays idle.
  image = scene::Ref<widgets::Image>(GetNode()->Get<widgets::Image>());
  if (!image) return;
  lastMat = image->GetMaterial();
  imageMat = render::Material::Find(shaderName);
  TakeSpriteRect();
}

void ImageFlowlight::TakeSpriteRect() {
  // The sprite's rectangle as shares of its texture, so that the band crosses the sprite alone.
  // Taken again each frame: a medal or a badge may change its sprite while it shines.
  const render::Sprite& s = image->GetSprite();
  if (!s.Valid()) return;
  widthRate = s.u1 - s.u0;
  heightRate = s.v1 - s.v0;
  xOffsetRate = s.u0;
  yOffsetRate = s.v0;
}

void ImageFlowlight::OnEnabled() {
  if (image && imageMat) image->SetMaterial(imageMat);
}

void ImageFlowlight::OnDisabled() {
  if (image) image->SetMaterial(lastMat);
}

void ImageFlowlight::OnDestroyed() {
  if (image && image->GetMaterial() == imageMat) image->SetMaterial(lastMat);
  imageMat.reset();
}

void ImageFlowlight::WriteProperties() {
  if (!imageMat || !image) return;
  TakeSpriteRect();
  skewRadio = std::clamp(skewRadio, 0.f, 1.f);
  length = std::clamp(length, 0.f, 0.5f);
  render::Material& m = *imageMat;
  m.SetColor("_FlowlightColor", color);
  m.SetFloat("_Power", power);
  m.SetFloat("_MoveSpeed", speed);
  m.SetFloat("_LargeWidth", largeWidth);
  m.SetFloat("_LittleWidth", littleWidth);
  m.SetFloat("_SkewRadio", skewRadio);
  m.SetFloat("_Lengthlitandlar", length);
  m.SetFloat("_MoveTime", moveTime);
  m.SetFloat("_WidthRate", widthRate);
  m.SetFloat("_HeightRate", heightRate);
  m.SetFloat("_XOffset", xOffsetRate);
  m.SetFloat("_YOffset", yOffsetRate);
  // Nothing changed, nothing drawn: only a moved band asks for a new frame.
  if (m.Params() == _written) return;
  _written = m.Params();
  GetNode()->MarkVisualDirty();
}

}  // namespace tessgrid
