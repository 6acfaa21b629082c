/*
 * Implements the small widgets and the helpers over nodes and sprites. Configure only stores
 * markup values; OnCreated turns a stored path into a node, so a path set later is not looked up.
 * MaskEffectImage works as a loop: Update advances the time and marks the image's mesh dirty,
 * ModifyMesh rebuilds the mesh from the new radius, and its `_covered` result tells Update when to
 * stop asking. The TransformHelper functions keep no state and act on the node they are given.
 */
#include "core/widgets/visual_helpers.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/markup.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"

namespace tessgrid {

void MaskEffectImage::Configure(const scene::Markup& m) {
  _speed = m.attributes.Float("speed", _speed);
}

void MaskEffectImage::OnEnabled() {
  // ModifyMesh leaves the mesh alone while the widget is disabled, so enabling it has to force a
  // rebuild for the circle to appear.
  if (auto* image = GetNode()->Get<widgets::Image>()) image->SetMeshDirty();
}

void MaskEffectImage::Update(float dt) {
  _curTime += dt;
  // Time keeps running once the picture is covered; only the rebuild requests stop. A rebuild
  // requested elsewhere still passes through ModifyMesh, which decides `_covered` afresh for the
  // current size.
  if (_covered) return;
  if (auto* image = GetNode()->Get<widgets::Image>(); image && image->GetSprite().Valid()) image->SetMeshDirty();
}

void MaskEffectImage::ModifyMesh(scene::Mesh& mesh) {
  auto* image = GetNode()->Get<widgets::Image>();
  // Vertices 0 and 2 are read below as opposite corners, which relies on the four-corner layout of
  // a simple image. Anything else keeps its mesh untouched.
  if (!ActiveAndEnabled() || !image || !image->GetSprite().Valid() || mesh.vertices.size() < 4 ||
      image->GetType() != widgets::Image::Type::Simple)
    return;
  // The picture's corners, as a simple image lays them out: lower-left, upper-left,
  // upper-right, lower-right.
  const scene::MeshVertex ll = mesh.vertices[0], ur = mesh.vertices[2];  // copies: the mesh is rebuilt below
  glm::vec2 lo = ll.pos, hi = ur.pos, size = hi - lo;
  if (size.x <= 0 || size.y <= 0) return;
  glm::vec2 centre = (lo + hi) * 0.5f;
  float r = Radius();
  // The circle hides nothing once its radius reaches half the diagonal. A 300 by 400 picture has a
  // half diagonal of 250, so at the default speed of 500 it is covered after 0.5 seconds.
  // Comparing squares avoids the root.
  _covered = r * r >= glm::dot(size * 0.5f, size * 0.5f);
  if (_covered) return;
  scene::Color color = ll.color;
  // Builds a vertex at `p` with its uv interpolated between the two corners, so the picture stays
  // still while the circle grows. The division needs the non-zero size checked above, and the
  // lower-left colour is used throughout.
  auto at = [&](glm::vec2 p) {
    glm::vec2 t = (p - lo) / size;
    scene::MeshVertex v;
    v.pos = p;
    v.uv = {ll.uv.x + (ur.uv.x - ll.uv.x) * t.x, ll.uv.y + (ur.uv.y - ll.uv.y) * t.y};
    v.color = color;
    return v;
  };
  // A fan over the circle, each point kept inside the picture.
  mesh.vertices.clear();
  mesh.indices.clear();
  mesh.vertices.push_back(at(centre));
  for (int i = 0; i < SEGMENTS; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / SEGMENTS;
    glm::vec2 p = centre + glm::vec2(std::cos(a), std::sin(a)) * r;
    // Clamping works per axis: a point past one side slides onto that edge, and one past two sides
    // lands on the corner.
    mesh.vertices.push_back(at(glm::clamp(p, lo, hi)));
  }
  for (std::uint32_t i = 0; i < SEGMENTS; ++i) {
    mesh.indices.push_back(0);
    mesh.indices.push_back(1 + i);
    // Vertex 0 is the centre and the rim starts at 1. The modulo closes the fan: for i = 47 the
    // triangle is 0, 48, 1.
    mesh.indices.push_back(1 + (i + 1) % SEGMENTS);
  }
}

void JigsawListFollowBg::Configure(const scene::Markup& m) {
  path_ = m.attributes.String("target", path_);
  mul = m.attributes.Float("mul", mul);
}

void JigsawListFollowBg::OnCreated() {
  // A target that is already set wins over the path. The search starts at the parent, so the path
  // names a sibling or something below one.
  if (!target && !path_.empty() && GetNode()->Parent()) target = GetNode()->Parent()->Find(path_);
}

void JigsawListFollowBg::LateUpdate(float) {
  // The position is computed from the target's each time rather than added to, so no error builds
  // up. With `mul` 0.5, a target at y 200 puts this node at y 100.
  if (target) GetNode()->SetPosition(target->Position() * mul);
}

void ParticleProgressEffect::Configure(const scene::Markup& m) {
  Height = m.attributes.Int("height", Height);
  path_ = m.attributes.String("particle", path_);
}

void ParticleProgressEffect::OnCreated() {
  if (!particleObject && !path_.empty()) particleObject = GetNode()->Find(path_);
}

void ParticleProgressEffect::UpdateProcess(float p) {
  if (!particleObject) return;
  particleObject->SetPosition({0, static_cast<float>(Height) * p});
  // The scale is a triangle over progress: p = 0.25 gives 0.5, p = 0.5 gives 1, p = 0 and p = 1
  // give 0. Progress outside 0 to 1 makes it negative.
  float s = 2 * (0.5f - std::abs(0.5f - p));
  particleObject->SetScale({s, s});
}

scene::Node* TransformHelper::FindChild(scene::Node& parent, std::string_view name) {
  if (scene::Node* direct = parent.Find(name)) return direct;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    if (scene::Node* found = FindChild(*parent.Child(i), name)) return found;
  return nullptr;
}

scene::Rect TransformHelper::KeepOnScreen(scene::Node& node, float marginPx) {
  scene::Node* parent = node.Parent();
  scene::Scene* scene = node.GetScene();
  if (!parent || !scene) return node.ScreenBounds();
  // The rectangle in the parent's space, without the node's own scale or turn.
  const scene::Rect local = node.LocalRect();
  const glm::vec2 origin = node.LocalOrigin();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 corner :
       {local.Min(), local.Max(), glm::vec2(local.x, local.y + local.h), glm::vec2(local.x + local.w, local.y)}) {
    // All four corners are mapped through the parent, since a turned parent can make any of them
    // the extreme one on screen.
    const glm::vec2 s = parent->LocalToScreen(origin + corner);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  const glm::vec2 screen(scene->ScreenSize());
  glm::vec2 shift(0);
  for (int axis = 0; axis < 2; ++axis) {
    if (hi[axis] + shift[axis] > screen[axis] - marginPx) shift[axis] = screen[axis] - marginPx - hi[axis];
    // Checked second, and with the shift so far, so the low edge wins when both cannot fit. On a
    // 1000 wide screen with margin 10, a node from -50 to 1100 first gets shift -110, then 60, and
    // starts at 10.
    if (lo[axis] + shift[axis] < marginPx) shift[axis] = marginPx - lo[axis];
  }
  if (shift != glm::vec2(0)) {
    // Converting two points and subtracting them cancels the parent's offset and leaves the shift
    // in the parent's own units.
    const glm::vec2 from = parent->ScreenToLocal(lo);
    const glm::vec2 to = parent->ScreenToLocal(lo + shift);
    node.SetPosition(node.Position() + (to - from));
  }
  return {lo.x + shift.x, lo.y + shift.y, hi.x - lo.x, hi.y - lo.y};
}

void TransformHelper::DestroyAllChildren(scene::Node& parent) {
  // The pointers are gathered first so that the second loop does not depend on what Destroy does
  // to the child list.
  std::vector<scene::Node*> children;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) children.push_back(parent.Child(i));
  for (scene::Node* c : children) c->Destroy();
}

void EngineExtension::ClearAllChildren(scene::Node& node) {
  TransformHelper::DestroyAllChildren(node);
}

std::array<glm::vec2, 4> SpriteExtensions::GetUvInAtlas(const render::Sprite* s) {
  if (!s || !s->Valid()) return {};
  // Atlas v grows downwards: the bottom edge is v1.
  return {glm::vec2(s->u0, s->v1), glm::vec2(s->u0, s->v0), glm::vec2(s->u1, s->v0), glm::vec2(s->u1, s->v1)};
}

}  // namespace tessgrid
