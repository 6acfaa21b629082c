/*
 * Maps each animatable property to a vec4 and back, so tweens and clips can handle positions,
 * colours and flags alike. Values sit in the leading components and unused ones are zero on
 * reading. Both switches must agree on that layout, since a value read as a start is later blended
 * and written back.
 */
#include "engine/anim/node_property.h"

#include "engine/scene/graphic.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace tessgrid::anim {

glm::vec4 ReadProperty(const scene::Node& node, Property property) {
  switch (property) {
    case Property::Position: return glm::vec4(node.LocalOrigin(), 0, 0);
    case Property::AnchoredOffset: return glm::vec4(node.Position(), 0, 0);
    case Property::Scale: return glm::vec4(node.Scale(), 0, 0);
    case Property::Rotation: return glm::vec4(node.Rotation(), 0, 0, 0);
    case Property::Alpha: return glm::vec4(node.Alpha(), 0, 0, 0);
    case Property::Colour: {
      scene::Color c = scene::Color::White();
      // White stands in when there is no graphic to ask.
      if (auto* g = node.Get<scene::Graphic>()) c = g->GetColor();
      return {c.r, c.g, c.b, c.a};
    }
    case Property::Size: return glm::vec4(node.Size(), 0, 0);
    case Property::FillAmount: {
      auto* image = node.Get<widgets::Image>();
      return glm::vec4(image ? image->FillAmount() : 0.0f, 0, 0, 0);
    }
    case Property::Sprite: return glm::vec4(0);  // names are not numbers; see WriteSprite
    case Property::Active: return glm::vec4(node.ActiveSelf() ? 1.0f : 0.0f, 0, 0, 0);
  }
  return glm::vec4(0);
}

void WriteProperty(scene::Node& node, Property property, const glm::vec4& v) {
  switch (property) {
    // The node stores an anchored offset, so it is shifted by the distance still to go: with
    // offset 10, origin 110 and target 150, the offset becomes 50.
    case Property::Position: node.SetPosition(node.Position() + (glm::vec2(v) - node.LocalOrigin())); break;
    case Property::AnchoredOffset: node.SetPosition(glm::vec2(v)); break;
    case Property::Scale: node.SetScale(glm::vec2(v)); break;
    case Property::Rotation: node.SetRotation(v.x); break;
    case Property::Alpha: node.SetAlpha(v.x); break;
    case Property::Colour:
      if (auto* g = node.Get<scene::Graphic>()) g->SetColor({v.r, v.g, v.b, v.a});
      break;
    case Property::Size: node.SetSize(glm::vec2(v)); break;
    case Property::FillAmount:
      if (auto* image = node.Get<widgets::Image>()) image->SetFillAmount(v.x);
      break;
    case Property::Sprite: break;  // see WriteSprite
    // Blended values lie between 0 and 1, so the flag flips halfway: 0.49 is inactive, 0.5 active.
    case Property::Active: node.SetActive(v.x >= 0.5f); break;
  }
}

void WriteSprite(scene::Node& node, std::string_view sprite) {
  // Without a SpriteGraphic the name is dropped silently.
  if (auto* graphic = node.Get<widgets::SpriteGraphic>()) graphic->SetSprite(sprite);
}

}  // namespace tessgrid::anim
