/*
 * Builds the meshes of graphics and appends them to the draw list. Setters mark the graphic dirty,
 * GetMesh rebuilds when that flag or the node's size calls for it and then runs the active
 * modifiers, and Draw hands the result to AddMesh. AddMesh transforms the vertices, packs their
 * colours and joins the mesh to the last command where it can.
 */
#include "engine/scene/graphic.h"

#include "engine/scene/markup.h"

namespace tessgrid::scene {

void Mesh::AddQuad(const MeshVertex& ll, const MeshVertex& ul, const MeshVertex& ur, const MeshVertex& lr) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(ll);
  vertices.push_back(ul);
  vertices.push_back(ur);
  vertices.push_back(lr);
  // Two triangles share the diagonal from ll to ur. With 4 vertices already present, the indices
  // are 4, 5, 6 and 4, 6, 7.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void Mesh::AddQuad(const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, Color color) {
  // Texture v grows downwards in the atlas while layout y grows upwards.
  AddQuad({{r.x, r.y}, {uvMin.x, uvMax.y}, color}, {{r.x, r.y + r.h}, {uvMin.x, uvMin.y}, color},
          {{r.x + r.w, r.y + r.h}, {uvMax.x, uvMin.y}, color}, {{r.x + r.w, r.y}, {uvMax.x, uvMax.y}, color});
}

void DrawContext::AddMesh(const Mesh& mesh, render::Effect effect, float effectParam, const glm::mat3* transform,
                          const render::EffectParams* params) {
  if (mesh.indices.empty()) return;
  const glm::mat3& m = transform ? *transform : toScreen;
  auto base = static_cast<std::uint32_t>(list.vertices.size());
  // Neighbouring vertices mostly share a colour: pack it once for the run.
  Color last{-1, -1, -1, -1};
  std::uint32_t packed = 0;
  bool seen = false;
  for (const MeshVertex& v : mesh.vertices) {
    glm::vec3 p = m * glm::vec3(v.pos, 1);
    if (v.color.r != last.r || v.color.g != last.g || v.color.b != last.b || v.color.a != last.a) {
      last = v.color;
      packed = v.color.Packed(alpha);
      // Tests the low byte, which is alpha after rounding, so a mesh too faint to reach 1 of 255
      // counts as clear too.
      seen = seen || (packed & 0xff) != 0;
    }
    list.vertices.push_back({p.x, p.y, v.uv.x, v.uv.y, packed});
  }
  // Colours are premultiplied and every effect scales with alpha: a mesh clear at every vertex
  // shows nothing, and would only split a batch.
  if (!seen && !shape) {
    // Only vertices have been appended so far, so cutting them back to `base` leaves the list as
    // it was.
    list.vertices.resize(base);
    return;
  }
  auto first = static_cast<std::uint32_t>(list.indices.size());
  for (std::uint32_t i : mesh.indices) list.indices.push_back(base + i);
  auto count = static_cast<std::uint32_t>(mesh.indices.size());
  if (!list.commands.empty() && !params) {
    render::Command& last = list.commands.back();
    // Joining needs the same state and an index range that starts where the last one ended. A
    // command with params is never joined, since its values are its own.
    if (last.kind == render::Command::Kind::Draw && last.params == 0 && last.texture == mesh.texture &&
        last.effect == effect && last.effectParam == effectParam && last.first + last.count == first) {
      last.count += count;
      return;
    }
  }
  render::Command c;
  c.kind = render::Command::Kind::Draw;
  c.texture = mesh.texture;
  c.effect = effect;
  c.effectParam = effectParam;
  c.first = first;
  c.count = count;
  if (params) {
    list.params.push_back(*params);
    // Stored as position plus one, because 0 means no params: the first entry gets 1.
    c.params = static_cast<std::uint32_t>(list.params.size());
  }
  list.commands.push_back(c);
}

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  SetMeshDirty();
}

void Graphic::SetEffect(render::Effect effect, float param) {
  if (effect == effect_ && param == effectParam_) return;
  effect_ = effect;
  effectParam_ = param;
  // The effect isn't part of the mesh, so a redraw is enough and the built mesh is kept.
  if (GetNode()) GetNode()->MarkVisualDirty();
}

void Graphic::SetMaterial(std::shared_ptr<render::Material> material) {
  if (material == material_) return;
  material_ = std::move(material);
  if (GetNode()) GetNode()->MarkVisualDirty();
}

void Graphic::SetMeshDirty() {
  meshDirty_ = true;
  if (GetNode()) {
    GetNode()->MarkVisualDirty();
    GetNode()->MarkLayoutDirty();
  }
}

const Mesh& Graphic::GetMesh() {
  glm::vec2 size = GetNode() ? GetNode()->Size() : glm::vec2(0);
  if (meshDirty_ || size != builtSize_) {
    // Cleared before building, so that a SetMeshDirty made by BuildMesh or a modifier isn't lost
    // and causes another rebuild at the next call.
    meshDirty_ = false;
    builtSize_ = size;
    // Clear leaves `texture` as it was, so the last build's texture stays unless BuildMesh sets
    // it.
    mesh_.Clear();
    BuildMesh(mesh_);
    if (Node* n = GetNode())
      for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
        Component* c = n->ComponentAt(i);
        if (auto* m = dynamic_cast<MeshModifier*>(c); m && c->ActiveAndEnabled()) m->ModifyMesh(mesh_);
      }
  }
  return mesh_;
}

void Graphic::Draw(DrawContext& ctx) {
  if (material_)
    ctx.AddMesh(GetMesh(), material_->GetEffect(), 0, nullptr, &material_->Params());
  else
    ctx.AddMesh(GetMesh(), effect_, effectParam_);
}

void Graphic::Configure(const Markup& m) {
  const Attributes& a = m.attributes;
  if (a.Has("color")) SetColor(a.ColorValue("color"));
  // Read after "color" so that it replaces the alpha of a "#rrggbbaa" value and keeps its red,
  // green and blue.
  if (a.Has("alpha")) SetColor(color_.WithAlpha(a.Float("alpha", 1)));
  raycastTarget_ = a.Bool("raycast", raycastTarget_);
  std::string_view effect = a.Get("effect");
  if (effect == "greyscale") SetEffect(render::Effect::Greyscale);
  if (effect == "sheen") SetEffect(render::Effect::Sheen, a.Float("sheen", 0));
}

void Graphic::OnEnabled() {
  // Modifiers may have arrived since the mesh was built.
  SetMeshDirty();
}

void Graphic::OnDisabled() {
  if (GetNode()) GetNode()->MarkVisualDirty();
}

void RectClip::OnEnabled() {
  GetNode()->MarkVisualDirty();
}
void RectClip::OnDisabled() {
  GetNode()->MarkVisualDirty();
}

void Mask::SetShowGraphic(bool show) {
  showGraphic_ = show;
  if (GetNode()) GetNode()->MarkVisualDirty();
}
void Mask::Configure(const Markup& m) {
  // Written without marking the node, since configuring comes before the component goes live and
  // OnEnabled marks it then.
  showGraphic_ = m.attributes.Bool("show", showGraphic_);
}
void Mask::OnEnabled() {
  GetNode()->MarkVisualDirty();
}
void Mask::OnDisabled() {
  GetNode()->MarkVisualDirty();
}

}  // namespace tessgrid::scene
