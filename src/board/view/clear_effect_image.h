// The clear effect of the board as one mesh: every cleared cell is a pooled block (a tinted
// quad) driven by a few small shared animations, so that a clear of the whole board still draws
// in a single batch. The board panel starts one block per cleared cell.
//
//   <node name="ClearEffect" size="948 948">
//     <ClearEffectImage sprites="clearfx/block" board-clear="clearfx/board_clear"
//                       break-record="clearfx/record_block" cell="100" gap="6"/>
//   </node>
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/view/clear_effect_entity.h"
#include "engine/anim/easing.h"
#include "engine/scene/graphic.h"

namespace tessgrid {

namespace render {
struct Sprite;
}

class ClearEffectBlock;

// One animation of a block; `ApplyAt` gets the seconds since the block started.
class ClearEffectAnim {
 public:
  float Delay = 0;
  float Duration = 0;
  float LiftTime = 0;           // after this the animation leaves the block
  bool IsOverLiftTime = false;  // kept for the block's whole life, acting every frame

  virtual ~ClearEffectAnim() = default;
  virtual void ApplyAt(ClearEffectBlock& block, float elapsed) = 0;

 protected:
  ClearEffectAnim(float delay, float duration);
  // The eased progress in [0, 1] at `elapsed`.
  float Progress(float elapsed, anim::Ease ease) const;
};

class ClearEffectAnimAlpha final : public ClearEffectAnim {
 public:
  ClearEffectAnimAlpha(float from, float to, float duration, float delay, anim::Ease ease);
  void ApplyAt(ClearEffectBlock& block, float elapsed) override;

 private:
  float _from, _to;
  anim::Ease _ease;
};

class ClearEffectAnimScale final : public ClearEffectAnim {
 public:
  ClearEffectAnimScale(glm::vec3 from, glm::vec3 to, float duration, float delay, anim::Ease ease);
  void ApplyAt(ClearEffectBlock& block, float elapsed) override;

 private:
  glm::vec3 _from, _to;
  anim::Ease _ease;
};

class ClearEffectAnimMovement final : public ClearEffectAnim {
 public:
  ClearEffectAnimMovement(glm::vec3 from, glm::vec3 to, float duration, float delay, anim::Ease ease);
  void ApplyAt(ClearEffectBlock& block, float elapsed) override;

 private:
  glm::vec3 _from, _to;
  anim::Ease _ease;
};

class ClearEffectAnimColor final : public ClearEffectAnim {
 public:
  ClearEffectAnimColor() : ClearEffectAnim(0, 0) {}
  void Init(scene::Color color) { _color = color; }
  void ApplyAt(ClearEffectBlock& block, float elapsed) override;

 private:
  scene::Color _color;
};

using QuadUvs = std::array<glm::vec2, 4>;

class ClearEffectAnimStaticUv final : public ClearEffectAnim {
 public:
  ClearEffectAnimStaticUv() : ClearEffectAnim(0, 0) {}
  void Init(const render::Sprite& sprite);
  void ApplyAt(ClearEffectBlock& block, float elapsed) override;

 private:
  QuadUvs _uvs{};
};

// A look per batch: the block shows the sprite at its batch index.
class ClearEffectAnimUv final : public ClearEffectAnim {
 public:
  ClearEffectAnimUv() : ClearEffectAnim(0, 0) {}
  void Init(const std::vector<const render::Sprite*>& sprites);
  void ApplyAt(ClearEffectBlock& block, float elapsed) override;

 private:
  std::vector<QuadUvs> _uvs;
};

// Runs its action once the block has run `delay` seconds.
class ClearEffectAnimCallBack final : public ClearEffectAnim {
 public:
  explicit ClearEffectAnimCallBack(std::function<void()> action, float delay = 0);
  void ApplyAt(ClearEffectBlock& block, float elapsed) override;

 private:
  std::function<void()> _action;
};

class ClearEffectBlock {
 public:
  static const QuadUvs EmptyUv;
  static const glm::quat OriginQuaternion;

  int X = 0, Y = 0;  // mesh cell: the board column, and the board row counted from the bottom
  int Batch = 0;
  ClearEffectEntity::EffectType Type = ClearEffectEntity::NONE;
  float Delay = 0;

  ClearEffectBlock() { _anims.reserve(8); }

  void Init(int x, int y, int batch, ClearEffectEntity::EffectType type, float delay, bool hold);
  // Back to a plain white quad with no animations; the end time keeps the last start.
  void Reset();
  // The block lasts as long as its longest animation.
  void AddAnim(ClearEffectAnim* anim);
  void ClearAnims() { _anims.clear(); }
  std::vector<ClearEffectAnim*>& Anims() { return _anims; }

  bool IsStarted(double now) const { return now >= _startTime; }
  double StartTime() const { return _startTime; }
  double EndTime() const { return _endTime; }
  bool Hold() const { return _hold; }

  void SetScale(glm::vec3 scale) { _scale = scale; }
  void SetOffset(glm::vec3 offset) { _offset = offset; }
  void SetUvs(const QuadUvs& uvs) { _uvs = uvs; }
  void SetColor(scene::Color color) { _color = color; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  void SetRotate(glm::vec3 eulerDegrees) { _quaternion = glm::quat(glm::radians(eulerDegrees)); }
  void SetRotate(const glm::quat& rotation) { _quaternion = rotation; }
  glm::vec3 Scale() const { return _scale; }
  glm::vec3 Offset() const { return _offset; }
  const QuadUvs& Uvs() const { return _uvs; }
  scene::Color Color() const { return _color; }
  const glm::quat& Rotation() const { return _quaternion; }

  // Advances the animations to `now` and appends the quad of a cell of size `cell` centred on
  // `centre`; nothing before the block starts.
  void AddQuad(scene::Mesh& mesh, glm::vec2 centre, glm::vec2 cell, double now);

 private:
  double _startTime = 0, _endTime = 0;
  float _duration = 0;
  bool _hold = true;
  QuadUvs _uvs = EmptyUv;
  scene::Color _color = scene::Color::White();
  glm::vec3 _offset{0}, _scale{1};
  glm::quat _quaternion = OriginQuaternion;
  std::vector<ClearEffectAnim*> _anims;
  scene::MeshVertex _v1{}, _v2{}, _v3{}, _v4{};
};

class ClearEffectImage final : public scene::ComponentOf<ClearEffectImage, scene::Graphic> {
 public:
  static constexpr int POOL_FILL = 160;
  static constexpr int LIST_CAPACITY = 100;
  static constexpr float CLEAR_SCALE = 0.905f;
  static constexpr float SCALE_TIME = 0.75f;
  static constexpr float ALPHA_TIME = 0.5f;
  // The ripple over the whole board: a cell's wait per step from the middle, and its flare.
  static constexpr float RIPPLE_STEP = 0.06f;
  static constexpr float RIPPLE_TIME = 0.6f;

  std::vector<std::string> blockSprites;
  int row = 9, column = 9;
  bool lockWidthHeight = false;
  int lockedWidth = 0, lockedHeight = 0;
  int lockedDistance = 1;
  std::string breakRecordSprite, clearBoardSprite;
  glm::quat clearBoardBlockRotate = glm::angleAxis(glm::radians(45.f), glm::vec3{0, 0, 1});

  ClearEffectImage() { _blockList.reserve(LIST_CAPACITY); }
  ClearEffectImage(const ClearEffectImage& o);
  ~ClearEffectImage() override;

  // The tint of the cells of the `indexInBatch`-th cleared group (from 1).
  static scene::Color TintFor(int indexInBatch);

  // Starts the block of board column x, row y after `delay` seconds. `horizontal` is the
  // direction of the line that played it; every line shrinks the same way.
  void PlayClearEffectAnim(ClearEffectEntity::EffectType effectType, int batch, int indexInBatch, bool horizontal,
                           int x, int y, float delay);
  // A flare rippling out from the middle over every cell: the emptied board, and the new best.
  void PlayClearBoardEffect();
  void PlayBreakRecordEffect();
  // One rebuild of the mesh, at most once a frame.
  void SetDirty();

  const std::vector<ClearEffectBlock*>& Blocks() const { return _blockList; }
  int MeshBuilds() const { return _meshBuilds; }
  bool LastMeshEmpty() const { return _cleared; }
  static std::size_t PooledBlocks();

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void LateUpdate(float dt) override;

 protected:
  void BuildMesh(scene::Mesh& mesh) override;

 private:
  ClearEffectBlock* StartBlock(ClearEffectEntity::EffectType type, int batch, int x, int y, float delay);
  void PlayRipple(ClearEffectAnim* uv, scene::Color tint);

  std::vector<ClearEffectBlock*> _blockList;
  bool _dirty = false;
  bool _cleared = true;
  int _meshBuilds = 0;
  render::TextureId _texture = 0;
  std::unique_ptr<ClearEffectAnimStaticUv> _animStaticUv, _animBoardUv, _animRecordUv;
  std::unique_ptr<ClearEffectAnimAlpha> _animAlphaClear, _animAlphaRipple;
  std::unique_ptr<ClearEffectAnimScale> _animScaleClear, _animScaleRipple;
  scene::Color _color1, _color2, _color3, _color4, _color5, _color6;
};

}  // namespace tessgrid
