/*
 * Draws the animated blocks of clears and board ripples as quads of one mesh. The play methods
 * take blocks from a pool shared by every image and hang on them animations that the image owns
 * and its blocks share. Each LateUpdate returns ended blocks and asks for a new mesh while blocks
 * remain; BuildMesh then samples the animations at the current time and writes the quads.
 * OnCreated makes the animations, so it has to run before anything is played.
 */
#include "board/view/clear_effect_image.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "board/view/board_panel.h"
#include "engine/context.h"
#include "engine/render/sprite.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tessgrid {

namespace {
// The middle of nine lines counted from 0, which puts the outermost ring at 4.
constexpr int BOARD_MIDDLE = 4;
constexpr float RIPPLE_FROM_SCALE = 0.3f;
constexpr float RIPPLE_TO_SCALE = 1.15f;
constexpr float RIPPLE_GROW = 0.35f;

// Start times, end times and sampling all read this clock; a second one would shift every block's
// elapsed time.
double Now() {
  return Context::Get().clock.realTime;
}

// Without a library or a name this gives a shared default sprite, so callers can use the reference
// without a null check.
const render::Sprite& FindSprite(const std::string& name) {
  static const render::Sprite none;
  auto* library = scene::GetServices().sprites;
  return library && !name.empty() ? library->Find(name) : none;
}

QuadUvs CornersOf(const render::Sprite& s) {
  // Lower-left, upper-left, upper-right, lower-right; atlas v grows downwards.
  return {glm::vec2{s.u0, s.v1}, glm::vec2{s.u0, s.v0}, glm::vec2{s.u1, s.v0}, glm::vec2{s.u1, s.v1}};
}

scene::Color Rgb(int r, int g, int b) {
  return {r / 255.f, g / 255.f, b / 255.f, 1};
}

// Taking pops a block or makes one; returning pushes it. Shared by every image.
std::vector<std::unique_ptr<ClearEffectBlock>>& Pool() {
  static std::vector<std::unique_ptr<ClearEffectBlock>> pool;
  return pool;
}
// Blocks handed out, owned here so that the pool never loses one.
std::vector<std::unique_ptr<ClearEffectBlock>>& Lent() {
  static std::vector<std::unique_ptr<ClearEffectBlock>> lent;
  return lent;
}

// The unique_ptr moves to Lent but the block itself stays where it is, so the raw pointer holds
// until ReturnBlock.
ClearEffectBlock* TakeBlock() {
  auto& pool = Pool();
  std::unique_ptr<ClearEffectBlock> b;
  if (pool.empty()) {
    b = std::make_unique<ClearEffectBlock>();
  } else {
    b = std::move(pool.back());
    pool.pop_back();
  }
  ClearEffectBlock* raw = b.get();
  Lent().push_back(std::move(b));
  return raw;
}

void ReturnBlock(ClearEffectBlock* block) {
  auto& lent = Lent();
  auto it = std::find_if(lent.begin(), lent.end(), [block](const auto& p) { return p.get() == block; });
  // A block that is not on loan is ignored, so returning one twice cannot put it in the pool
  // twice.
  if (it == lent.end()) return;
  // The pool outlives the images, and the animations belong to an image, so no pointer to them may
  // stay on a pooled block.
  block->ClearAnims();
  Pool().push_back(std::move(*it));
  *it = std::move(lent.back());
  // The last entry has filled the gap, which saves shifting the rest; the order of the loans does
  // not matter.
  lent.pop_back();
}
}  // namespace

// ---- Types

// ---- Animations

ClearEffectAnim::ClearEffectAnim(float delay, float duration)
    : Delay(delay), Duration(duration), LiftTime(delay + duration), IsOverLiftTime(delay + duration <= 0) {}

// Time is clamped before the easing and the result after it, so an ease that overshoots, such as
// OutBack, holds at the end value: the ripple's scale stops at 0.3 + 0.85 × 1 = 1.15. A duration
// of zero counts as finished.
float ClearEffectAnim::Progress(float elapsed, anim::Ease ease) const {
  float t = Duration > 0 ? (elapsed - Delay) / Duration : 1.f;
  return std::clamp(anim::Evaluate(ease, std::clamp(t, 0.f, 1.f)), 0.f, 1.f);
}

ClearEffectAnimAlpha::ClearEffectAnimAlpha(float from, float to, float duration, float delay, anim::Ease ease)
    : ClearEffectAnim(delay, duration), _from(from), _to(to), _ease(ease) {}

void ClearEffectAnimAlpha::ApplyAt(ClearEffectBlock& block, float elapsed) {
  block.SetAlpha(_from + (_to - _from) * Progress(elapsed, _ease));
}

ClearEffectAnimScale::ClearEffectAnimScale(glm::vec3 from, glm::vec3 to, float duration, float delay, anim::Ease ease)
    : ClearEffectAnim(delay, duration), _from(from), _to(to), _ease(ease) {}

void ClearEffectAnimScale::ApplyAt(ClearEffectBlock& block, float elapsed) {
  block.SetScale(_from + (_to - _from) * Progress(elapsed, _ease));
}

ClearEffectAnimMovement::ClearEffectAnimMovement(glm::vec3 from, glm::vec3 to, float duration, float delay,
                                                 anim::Ease ease)
    : ClearEffectAnim(delay, duration), _from(from), _to(to), _ease(ease) {}

void ClearEffectAnimMovement::ApplyAt(ClearEffectBlock& block, float elapsed) {
  block.SetOffset(_from + (_to - _from) * Progress(elapsed, _ease));
}

void ClearEffectAnimColor::ApplyAt(ClearEffectBlock& block, float) {
  block.SetColor(_color);
}

void ClearEffectAnimStaticUv::Init(const render::Sprite& sprite) {
  _uvs = sprite.Valid() ? CornersOf(sprite) : ClearEffectBlock::EmptyUv;
}

void ClearEffectAnimStaticUv::ApplyAt(ClearEffectBlock& block, float) {
  block.SetUvs(_uvs);
}

void ClearEffectAnimUv::Init(const std::vector<const render::Sprite*>& sprites) {
  _uvs.clear();
  for (const render::Sprite* s : sprites) _uvs.push_back(s && s->Valid() ? CornersOf(*s) : ClearEffectBlock::EmptyUv);
}

void ClearEffectAnimUv::ApplyAt(ClearEffectBlock& block, float) {
  // A batch without a sprite leaves the block's present uvs alone.
  if (block.Batch >= 0 && static_cast<std::size_t>(block.Batch) < _uvs.size()) block.SetUvs(_uvs[block.Batch]);
}

ClearEffectAnimCallBack::ClearEffectAnimCallBack(std::function<void()> action, float delay)
    : ClearEffectAnim(delay, 0), _action(std::move(action)) {}

void ClearEffectAnimCallBack::ApplyAt(ClearEffectBlock&, float elapsed) {
  if (elapsed < Delay || !_action) return;
  // Taken out and emptied before the call, so the action runs once even if this is applied again.
  // With no delay the animation is never dropped from its block and is applied on every build.
  auto action = std::move(_action);
  _action = nullptr;
  action();
}

// ---- Blocks

const QuadUvs ClearEffectBlock::EmptyUv{};
const glm::quat ClearEffectBlock::OriginQuaternion{1, 0, 0, 0};

// Wipes what the block's last use left. The duration has to return to 0 because AddAnim only ever
// raises it.
void ClearEffectBlock::Reset() {
  _duration = 0;
  _endTime = _startTime;
  _color = scene::Color::White();
  _uvs = EmptyUv;
  _offset = glm::vec3{0};
  _scale = glm::vec3{1};
  _quaternion = OriginQuaternion;
  _hold = true;
  _anims.clear();
}

void ClearEffectBlock::Init(int x, int y, int batch, ClearEffectEntity::EffectType type, float delay, bool hold) {
  X = x;
  Y = y;
  Batch = batch;
  Type = type;
  Delay = delay;
  _hold = hold;
  _startTime = Now() + delay;
  // AddAnim works the end out again, so animations may be added before or after Init, as long as
  // Reset came first.
  _endTime = _startTime + _duration;
}

// The block lasts as long as its latest animation. In a ripple the scale ends at 0.35 and the fade
// at 0.35 + (RIPPLE_TIME - 0.35), so the block lives for RIPPLE_TIME. The pointer is not owned and
// has to stay valid while the block is in use.
void ClearEffectBlock::AddAnim(ClearEffectAnim* anim) {
  _anims.push_back(anim);
  _duration = std::max(anim->Delay + anim->Duration, _duration);
  _endTime = _startTime + _duration;
}

void ClearEffectBlock::AddQuad(scene::Mesh& mesh, glm::vec2 centre, glm::vec2 cell, double now) {
  // Subtracted as doubles and narrowed afterwards, so a large clock value does not cost the small
  // difference its precision.
  auto elapsed = static_cast<float>(now - _startTime);
  // A delayed block adds no quad until its start, which keeps it unseen.
  if (elapsed < 0) return;
  // Runs backwards so that an erase does not move entries still to be visited. It also means that
  // of two animations setting the same property, the one added first has the last word.
  for (std::size_t i = _anims.size(); i-- > 0;) {
    ClearEffectAnim* a = _anims[i];
    if (elapsed >= a->Delay) a->ApplyAt(*this, elapsed);
    // An animation acts once past its end, so it leaves its final value on the block.
    if (!a->IsOverLiftTime && elapsed > a->LiftTime) _anims.erase(_anims.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Read from the right: scale, rotate, then move, so the block shrinks and turns about its own
  // centre.
  glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(centre, 0) + _offset) * glm::toMat4(_quaternion) *
                glm::scale(glm::mat4(1), _scale);
  const float hw = cell.x / 2, hh = cell.y / 2;
  // The same order as in CornersOf, so that corner k meets uv k.
  const glm::vec2 corners[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
  scene::MeshVertex* v[4] = {&_v1, &_v2, &_v3, &_v4};
  for (int k = 0; k < 4; ++k) {
    glm::vec4 p = m * glm::vec4(corners[k], 0, 1);
    v[k]->pos = {p.x, p.y};
    v[k]->uv = _uvs[k];
    v[k]->color = _color;
  }
  mesh.AddQuad(_v1, _v2, _v3, _v4);
}

// ---- The image

ClearEffectImage::ClearEffectImage(const ClearEffectImage& o)
    : ComponentOf(o),
      blockSprites(o.blockSprites),
      row(o.row),
      column(o.column),
      lockWidthHeight(o.lockWidthHeight),
      lockedWidth(o.lockedWidth),
      lockedHeight(o.lockedHeight),
      lockedDistance(o.lockedDistance),
      breakRecordSprite(o.breakRecordSprite),
      clearBoardSprite(o.clearBoardSprite),
      clearBoardBlockRotate(o.clearBoardBlockRotate) {
  // Live blocks and animations are not copied: the source still owns its animations and returns
  // its blocks itself.
  _blockList.reserve(LIST_CAPACITY);
}

ClearEffectImage::~ClearEffectImage() {
  // The animations go with the image, so its blocks have to be handed back and stripped of them
  // here.
  for (ClearEffectBlock* b : _blockList) ReturnBlock(b);
}

std::size_t ClearEffectImage::PooledBlocks() {
  return Pool().size();
}

scene::Color ClearEffectImage::TintFor(int indexInBatch) {
  switch (indexInBatch) {
    case 2: return Rgb(255, 160, 58);
    case 3: return Rgb(255, 96, 69);
    case 4: return Rgb(99, 209, 132);
    case 5: return Rgb(105, 196, 193);
    case 6: return Rgb(173, 105, 224);
    default: return Rgb(255, 199, 87);
  }
}

void ClearEffectImage::Configure(const scene::Markup& m) {
  Graphic::Configure(m);
  const auto& a = m.attributes;
  if (a.Has("sprites")) {
    blockSprites.clear();
    std::istringstream in{a.String("sprites")};
    for (std::string word; in >> word;) blockSprites.push_back(word);
  }
  // A fixed cell is square and replaces the size taken from the node's rect. The gap counts only
  // in this mode.
  if (a.Has("cell")) {
    lockWidthHeight = true;
    lockedWidth = lockedHeight = a.Int("cell");
  }
  lockedDistance = a.Int("gap", lockedDistance);
  row = a.Int("rows", row);
  column = a.Int("columns", column);
  breakRecordSprite = a.String("break-record", breakRecordSprite);
  clearBoardSprite = a.String("board-clear", clearBoardSprite);
}

void ClearEffectImage::OnCreated() {
  _color1 = TintFor(1);
  _color2 = TintFor(2);
  _color3 = TintFor(3);
  _color4 = TintFor(4);
  _color5 = TintFor(5);
  _color6 = TintFor(6);
  // Without sprites no animation is made: ripples then do nothing, and clear blocks end at their
  // start time.
  if (!blockSprites.empty()) {
    const render::Sprite& first = FindSprite(blockSprites[0]);
    // The mesh has this one texture, so every sprite drawn here has to lie in the first sprite's
    // atlas.
    _texture = first.texture;
    _animStaticUv = std::make_unique<ClearEffectAnimStaticUv>();
    _animStaticUv->Init(first);
    _animScaleClear = std::make_unique<ClearEffectAnimScale>(glm::vec3{CLEAR_SCALE}, glm::vec3{0}, SCALE_TIME, 0.f,
                                                             anim::Ease::InSine);
    _animAlphaClear = std::make_unique<ClearEffectAnimAlpha>(1.f, 0.f, ALPHA_TIME, 0.f, anim::Ease::Linear);
    // The ripples draw from the same atlas, so they join the same batch.
    _animBoardUv = std::make_unique<ClearEffectAnimStaticUv>();
    _animBoardUv->Init(FindSprite(clearBoardSprite.empty() ? blockSprites[0] : clearBoardSprite));
    _animRecordUv = std::make_unique<ClearEffectAnimStaticUv>();
    _animRecordUv->Init(FindSprite(breakRecordSprite.empty() ? blockSprites[0] : breakRecordSprite));
    _animScaleRipple = std::make_unique<ClearEffectAnimScale>(glm::vec3{RIPPLE_FROM_SCALE}, glm::vec3{RIPPLE_TO_SCALE},
                                                              RIPPLE_GROW, 0.f, anim::Ease::OutBack);
    // The delay equals the growing time, so a ripple block fades only once it has reached full
    // size.
    _animAlphaRipple =
        std::make_unique<ClearEffectAnimAlpha>(1.f, 0.f, RIPPLE_TIME - RIPPLE_GROW, RIPPLE_GROW, anim::Ease::InQuad);
  }
  // Topped up rather than added to, so that boards made at every show do not grow the pool.
  auto& pool = Pool();
  while (pool.size() < static_cast<std::size_t>(POOL_FILL)) pool.push_back(std::make_unique<ClearEffectBlock>());
}

ClearEffectBlock* ClearEffectImage::StartBlock(ClearEffectEntity::EffectType type, int batch, int x, int y,
                                               float delay) {
  ClearEffectBlock* b = TakeBlock();
  b->Reset();
  // Callers count y from the top while the mesh counts from the bottom: with 9 rows, y 0 becomes
  // 8.
  b->Init(x, row - 1 - y, batch, type, delay, true);
  _blockList.push_back(b);
  return b;
}

void ClearEffectImage::PlayClearEffectAnim(ClearEffectEntity::EffectType effectType, int batch, int indexInBatch, bool,
                                           int x, int y, float delay) {
  ClearEffectBlock* b = StartBlock(effectType, batch, x, y, delay);
  switch (effectType) {
    case ClearEffectEntity::LINE_1:
    case ClearEffectEntity::LINE_2:
    case ClearEffectEntity::LINE_3_4:
    case ClearEffectEntity::LINE_5_6:
    case ClearEffectEntity::LINE_7_OR_MORE:
    case ClearEffectEntity::Wood: {
      const scene::Color tints[] = {_color1, _color2, _color3, _color4, _color5, _color6};
      b->SetColor(indexInBatch >= 1 && indexInBatch <= 6 ? tints[indexInBatch - 1] : _color1);
      // The three clear animations are made together, so one check covers them all.
      if (_animStaticUv) {
        b->AddAnim(_animStaticUv.get());
        b->AddAnim(_animAlphaClear.get());
        b->AddAnim(_animScaleClear.get());
      }
      break;
    }
    // Other types get no animation; their end equals their start, and LateUpdate drops them once
    // that has passed.
    default: break;
  }
  SetDirty();
}

void ClearEffectImage::PlayRipple(ClearEffectAnim* uv, scene::Color tint) {
  if (!uv) return;
  for (int r = 0; r < row; ++r)
    for (int c = 0; c < column; ++c) {
      // Rings are squares around the middle: row 3, column 5 gives max(1, 1) = 1 and a corner
      // gives 4. The delay grows with the ring, so the ripple runs outwards.
      int ring = std::max(std::abs(r - BOARD_MIDDLE), std::abs(c - BOARD_MIDDLE));
      ClearEffectBlock* b = StartBlock(ClearEffectEntity::NONE, ring, c, r, RIPPLE_STEP * static_cast<float>(ring));
      b->SetColor(tint);
      b->SetRotate(clearBoardBlockRotate);
      b->AddAnim(uv);
      b->AddAnim(_animAlphaRipple.get());
      b->AddAnim(_animScaleRipple.get());
    }
  SetDirty();
}

void ClearEffectImage::PlayClearBoardEffect() {
  PlayRipple(_animBoardUv.get(), scene::Color::White());
}

void ClearEffectImage::PlayBreakRecordEffect() {
  PlayRipple(_animRecordUv.get(), _color1);
}

// The flag lets several plays between two LateUpdates ask for only one rebuild.
void ClearEffectImage::SetDirty() {
  if (_dirty) return;
  _dirty = true;
  SetMeshDirty();
}

void ClearEffectImage::LateUpdate(float) {
  // Lowered first, or the SetDirty at the end would return early and the animation would stop.
  _dirty = false;
  double now = Now();
  BoardPanel* panel = BoardPanel::Instance();
  // Backwards, because ended blocks are erased on the way.
  for (std::size_t i = _blockList.size(); i-- > 0;) {
    ClearEffectBlock* b = _blockList[i];
    if (panel && b->Hold()) {
      if (b->IsStarted(now))
        panel->RemoveCacheFillBlock(b->X, column - 1 - b->Y);
      else
        panel->ShowCacheFillBlock(b->X, column - 1 - b->Y);
    }
    if (now > b->EndTime()) {
      ReturnBlock(b);
      _blockList.erase(_blockList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The second test asks for one more build after the last block has gone, so that its quad does
  // not stay in the mesh.
  if (!_blockList.empty() || !_cleared) SetDirty();
}

void ClearEffectImage::BuildMesh(scene::Mesh& mesh) {
  mesh.Clear();
  mesh.texture = _texture;
  ++_meshBuilds;
  scene::Rect r = GetNode()->LocalRect();
  glm::vec2 cell = lockWidthHeight ? glm::vec2{static_cast<float>(lockedWidth), static_cast<float>(lockedHeight)}
                                   : glm::vec2{r.w / static_cast<float>(column), r.h / static_cast<float>(row)};
  glm::vec2 origin{r.x + cell.x / 2, r.y + cell.y / 2};
  float gap = lockWidthHeight ? static_cast<float>(lockedDistance) : 0.f;
  double now = Now();
  for (ClearEffectBlock* b : _blockList) {
    auto x = static_cast<float>(b->X), y = static_cast<float>(b->Y);
    // Fixed cells of 100 with a gap of 6 put x = 2 at 200 + 12 = 212 from the first centre.
    glm::vec2 centre{origin.x + cell.x * x + gap * x, origin.y + cell.y * y + gap * y};
    b->AddQuad(mesh, centre, cell, now);
  }
  // Also true while every block still waits for its delay; the block list then keeps the rebuilds
  // going.
  _cleared = mesh.vertices.empty();
}

}  // namespace tessgrid
