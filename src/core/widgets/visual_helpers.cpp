#include "core/widgets/visual_helpers.h"

#include <cmath>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/markup.h"

namespace tessgrid {

void JigsawListFollowBg::Configure(const scene::Markup& m) {
  path_ = m.attributes.String("target", path_);
  mul = m.attributes.Float("mul", mul);
}

void JigsawListFollowBg::OnCreated() {
  if (!target && !path_.empty() && GetNode()->Parent()) target = GetNode()->Parent()->Find(path_);
}

void JigsawListFollowBg::LateUpdate(float) {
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
  float s = 2 * (0.5f - std::abs(0.5f - p));
  particleObject->SetScale({s, s});
}

scene::Node* TransformHelper::FindChild(scene::Node& parent, std::string_view name) {
  if (scene::Node* direct = parent.Find(name)) return direct;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    if (scene::Node* found = FindChild(*parent.Child(i), name)) return found;
  return nullptr;
}

void TransformHelper::DestroyAllChildren(scene::Node& parent) {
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
