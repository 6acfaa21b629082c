// Components that draw. A graphic builds its mesh in its node's space and keeps it until
// something about it changes; the scene transforms it into the draw list each drawn frame.
// Mesh modifiers on the same node see the mesh after it is built (a mirrored image, curved
// text), and run again whenever it is rebuilt.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"

namespace tessgrid::scene {

struct MeshVertex {
  glm::vec2 pos;  // layout units, node space
  glm::vec2 uv;
  Color color;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  render::TextureId texture = 0;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Corners in order: lower-left, upper-left, upper-right, lower-right.
  void AddQuad(const MeshVertex& ll, const MeshVertex& ul, const MeshVertex& ur, const MeshVertex& lr);
  void AddQuad(const Rect& pos, glm::vec2 uvMin, glm::vec2 uvMax, Color color);
};

// Implemented by components that reshape the mesh of the graphics on their node.
class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  virtual void ModifyMesh(Mesh& mesh) = 0;
};

// What a graphic draws into: the list, the node's transform to screen pixels and its opacity.
struct DrawContext {
  render::DrawList& list;
  glm::mat3 toScreen;
  float alpha;
  // A mask's shape: drawn even where it is clear, since it shapes the stencil.
  bool shape = false;

  // Appends a node-space mesh, transformed and with premultiplied colours.
  void AddMesh(const Mesh& mesh, render::Effect effect = render::Effect::None, float effectParam = 0,
               const glm::mat3* transform = nullptr, const render::EffectParams* params = nullptr);
};

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  render::Effect GetEffect() const { return effect_; }
  void SetEffect(render::Effect effect, float param = 0);
  // A material of its own draws the graphic with the material's effect and values in place of
  // the effect above; null gives it back. Graphics that draw themselves in parts ignore it.
  const std::shared_ptr<render::Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<render::Material> material);

  // The mesh is rebuilt before the next draw.
  void SetMeshDirty();
  // The mesh as it will be drawn, rebuilt now when out of date.
  const Mesh& GetMesh();

  // Draws the graphic; particles and other graphics with many parts override it.
  virtual void Draw(DrawContext& ctx);
  // Emits the shape that a stencil mask on this node clips its children to.
  virtual void DrawMaskShape(DrawContext& ctx) { Draw(ctx); }

  void Configure(const Markup& m) override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  Graphic() : Component(DrawRole::Graphic) {}
  Graphic(const Graphic& o)
      : Component(o),
        color_(o.color_),
        raycastTarget_(o.raycastTarget_),
        effect_(o.effect_),
        effectParam_(o.effectParam_) {}
  // Fills `mesh` (cleared) for the node's current size.
  virtual void BuildMesh(Mesh& mesh) = 0;

 private:
  Mesh mesh_;
  glm::vec2 builtSize_{-1, -1};
  bool meshDirty_ = true;
  Color color_;
  bool raycastTarget_ = true;
  render::Effect effect_ = render::Effect::None;
  float effectParam_ = 0;
  std::shared_ptr<render::Material> material_;
};

// Clips the drawing and hits of its node's children to the node's rectangle (its screen
// bounds). Subtrees with an order of their own escape it.
class RectClip final : public ComponentOf<RectClip> {
 public:
  RectClip() : ComponentOf(DrawRole::Clip) {}
  RectClip(const RectClip& o) = default;
  void OnEnabled() override;
  void OnDisabled() override;
};

// Clips the children to the shape of the graphic on the same node (a stencil mask).
class Mask final : public ComponentOf<Mask> {
 public:
  Mask() : ComponentOf(DrawRole::Mask) {}
  Mask(const Mask& o) = default;
  bool ShowGraphic() const { return showGraphic_; }
  void SetShowGraphic(bool show);
  void Configure(const Markup& m) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool showGraphic_ = true;
};

}  // namespace tessgrid::scene
