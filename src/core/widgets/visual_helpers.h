// Small visual helpers that screens and effects share: invisible touch areas, a background
// that follows a list at a fraction of its speed, a particle that rides a progress bar, and
// functions over nodes and sprites.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/graphic.h"

namespace tessgrid {

namespace render {
struct Sprite;
}

// Catches touches inside its rectangle (clipped by masks above it) and draws nothing.
class UIRaycast final : public scene::ComponentOf<UIRaycast, scene::Graphic> {
 public:
  void OnCreated() override { GetNode()->SetHitTarget(true); }

 protected:
  void BuildMesh(scene::Mesh& mesh) override { mesh.Clear(); }
};

// An image revealed by a circle that grows from its centre at `speed` units a second, for as
// long as the widget lives. Without a sprite the image is drawn as it is.
class MaskEffectImage final : public scene::ComponentOf<MaskEffectImage>, public scene::MeshModifier {
 public:
  static constexpr int SEGMENTS = 48;
  MaskEffectImage() = default;
  MaskEffectImage(const MaskEffectImage& o) : ComponentOf(o), _speed(o._speed) {}
  float Radius() const { return _speed * _curTime; }
  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
  void Update(float dt) override;
  void ModifyMesh(scene::Mesh& mesh) override;

 private:
  float _speed = 500;
  float _curTime = 0;
  bool _covered = false;
};

// An invisible touch area.
class HotArea final : public scene::ComponentOf<HotArea> {
 public:
  void OnCreated() override { GetNode()->SetHitTarget(true); }
};

// Its node's position is the target's times `mul`: a backdrop that scrolls with a list.
class JigsawListFollowBg final : public scene::ComponentOf<JigsawListFollowBg> {
 public:
  JigsawListFollowBg() = default;
  JigsawListFollowBg(const JigsawListFollowBg& o) : ComponentOf(o), target(o.target), mul(o.mul), path_(o.path_) {}
  scene::Ref<scene::Node> target;
  float mul = 0.5f;
  void Configure(const scene::Markup& m) override;
  void Remap(const scene::CloneMap& map) override { target = map.Map(target.Get()); }
  void OnCreated() override;
  void LateUpdate(float dt) override;

 private:
  std::string path_;
};

// Moves a particle up a bar with its progress, full size halfway and gone at both ends.
class ParticleProgressEffect final : public scene::ComponentOf<ParticleProgressEffect> {
 public:
  ParticleProgressEffect() = default;
  ParticleProgressEffect(const ParticleProgressEffect& o)
      : ComponentOf(o), Height(o.Height), particleObject(o.particleObject), path_(o.path_) {}
  int Height = 100;
  scene::Ref<scene::Node> particleObject;
  void UpdateProcess(float progress);
  void Configure(const scene::Markup& m) override;
  void Remap(const scene::CloneMap& map) override { particleObject = map.Map(particleObject.Get()); }
  void OnCreated() override;

 private:
  std::string path_;
};

namespace TransformHelper {
// The child at a name or path; else the first match depth first, child by child.
scene::Node* FindChild(scene::Node& parent, std::string_view name);
// Destroys every child; they are gone at the end of the frame.
void DestroyAllChildren(scene::Node& parent);
// Moves the node, as its layout places it and at its full size (a pop-in's scale aside), so that
// its rectangle lies at least `marginPx` inside the screen; a node wider than the screen keeps its
// left edge on it. Answers the screen rectangle it ends in.
scene::Rect KeepOnScreen(scene::Node& node, float marginPx);
}  // namespace TransformHelper

namespace EngineExtension {
void ClearAllChildren(scene::Node& node);
}

namespace SpriteExtensions {
// The corners of the sprite's region in its atlas, in the order a quad takes them: lower-left,
// upper-left, upper-right, lower-right. Four zeros for a missing sprite.
std::array<glm::vec2, 4> GetUvInAtlas(const render::Sprite* sprite);
}  // namespace SpriteExtensions

}  // namespace tessgrid
