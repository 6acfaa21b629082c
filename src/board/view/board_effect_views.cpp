/*
 * Draws the board's small marks and effects, mostly by swapping the sprite and tint of an image on
 * the view's own node. Markup settings come in through Configure, and OnCreated looks the image
 * up; without an image the sprite and colour calls do nothing. Clearing makes an image
 * transparent, so a view that is used again must also get its colour back. The grey look swaps the
 * image's material instead, and the wave tweens the scale and rotation of its child cells.
 */
#include "board/view/board_effect_views.h"

#include <algorithm>
#include <sstream>

#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/anim/tween_component.h"
#include "engine/render/material.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"

namespace tessgrid {

namespace {
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

scene::Ref<widgets::Image> OwnImage(scene::Node* node) {
  return scene::Ref<widgets::Image>(node ? node->Get<widgets::Image>() : nullptr);
}

// White undoes the transparent tint that Clear leaves; with the sprite alone a reused view would
// stay invisible.
void Paint(widgets::Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->SetColor(scene::Color::White());
}
}  // namespace

// ---- Ice and wood overlays

void LevelSpriteView::Configure(const scene::Markup& m) {
  // levels="board/ice_1 board/ice_2 ...": the looks from one layer up.
  if (m.attributes.Has("levels"))
    if (std::vector<std::string> levels = Words(m.attributes.Get("levels")); !levels.empty()) _levels = levels;
}

void LevelSpriteView::OnCreated() {
  _image = OwnImage(GetNode());
}

// With four sprites, levels 1 to 3 take entries 0 to 2, and 4, 9 or 0 all take the last. The list
// must not be empty, which is why Configure ignores an empty one.
const std::string& LevelSpriteView::SpriteFor(int level) const {
  if (level >= 1 && level < static_cast<int>(_levels.size())) return _levels[static_cast<std::size_t>(level - 1)];
  return _levels.back();
}

void LevelSpriteView::SetLevel(int level) {
  Paint(_image.Get(), SpriteFor(level));
  GetNode()->SetShown(true);
}

void LevelSpriteView::Clear() {
  // A cleared view costs nothing to draw while it waits in its pool.
  if (widgets::Image* image = _image.Get()) image->SetColor(scene::Color::Clear());
  GetNode()->SetShown(false);
}

// ---- Item and hint marks

void BlockItemView::Configure(const scene::Markup& m) {
  Star = m.attributes.String("star", Star);
  Item = m.attributes.String("item", Item);
}

void BlockItemView::OnCreated() {
  _image = OwnImage(GetNode());
}

void BlockItemView::ShowSprite(const std::string& sprite) {
  Paint(_image.Get(), sprite);
}

void BlockItemView::SetAsStar() {
  ShowSprite(Star);
}

void BlockItemView::SetAsItem() {
  ShowSprite(Item);
}

// Only the tint changes and the node stays shown, so the next SetAsStar or SetAsItem is enough to
// bring the mark back.
void BlockItemView::Clear() {
  if (widgets::Image* image = _image.Get()) image->SetColor(scene::Color::Clear());
}

void BlockNumberMark::Configure(const scene::Markup& m) {
  // sprites="plain level1 level2 level3 level4"
  std::vector<std::string> given = Words(m.attributes.Get("sprites"));
  // Names replace the defaults from the front: two names change the plain look and level 1 only,
  // and names past the fifth are dropped.
  for (std::size_t i = 0; i < given.size() && i < _sprites.size(); ++i) _sprites[i] = given[i];
}

void BlockNumberMark::OnCreated() {
  _image = OwnImage(GetNode());
  // Without replays the tween list stays empty, so the loop in SetNum has nothing to restart.
  if (!_replays) return;
  std::vector<anim::TweenComponent*> found;
  GetNode()->GetInSubtree(found, true);
  for (anim::TweenComponent* t : found) tweens.emplace_back(t);
}

// With five sprites, 0 to 3 pick their own and 4 or more the last; a negative number also gets the
// last.
const std::string& BlockNumberMark::SpriteFor(int n) const {
  if (n >= 0 && n < static_cast<int>(_sprites.size()) - 1) return _sprites[static_cast<std::size_t>(n)];
  return _sprites.back();
}

// The tint is left alone, so after Clear a mark needs White as well before it can be seen.
void BlockNumberMark::SetNum(int n) {
  if (widgets::Image* image = _image.Get()) image->SetSprite(SpriteFor(n));
  for (auto& t : tweens)
    if (anim::TweenComponent* tween = t.Get(); tween && tween->Get()) tween->Get()->Restart(true);
}

void BlockNumberMark::White() {
  if (widgets::Image* image = _image.Get()) image->SetColor(scene::Color::White());
}

void BlockNumberMark::Clear() {
  if (widgets::Image* image = _image.Get()) image->SetColor(scene::Color::Clear());
}

// ---- Wood burst

glm::vec2 WoodEffectEntity::OffsetFor(int level) {
  // The planks of the middle look sit lower in the cell than the others (offsets in world units).
  constexpr float LOW = -4 * scene::WORLD_UNIT, SLIGHT = -1 * scene::WORLD_UNIT;
  if (level == 1 || level == 3) return {0, SLIGHT};
  if (level == 2) return {0, LOW};
  return {0, 0};
}

void WoodEffectEntity::PlayEffect(int level, glm::vec2 position) {
  GetNode()->SetPosition(position + OffsetFor(level));
}

// ---- Board-clear wave

void BoardClearEffect::Configure(const scene::Markup& m) {
  widthCellCount = m.attributes.Int("width", widthCellCount);
  heightCellCount = m.attributes.Int("height", heightCellCount);
}

void BoardClearEffect::OnCreated() {
  defaultList.clear();
  for (std::size_t i = 0; i < GetNode()->ChildCount(); ++i) defaultList.emplace_back(GetNode()->Child(i));
}

// Walks the diagonals d = row + column. On a 9 by 9 board d runs from 0 to 16, so the last corner
// starts after 16 × 0.03 = 0.48 seconds and ends at 0.6.
void BoardClearEffect::OnEnabled() {
  const int last = widthCellCount + heightCellCount - 2;
  for (int d = 0; d <= last; ++d)
    for (int c = 0; c < heightCellCount; ++c) {
      const int r = d - c;
      if (r < 0 || r >= heightCellCount) continue;
      const std::size_t index = static_cast<std::size_t>(r * heightCellCount + c);
      if (index >= defaultList.size()) continue;
      scene::Node* cell = defaultList[index].Get();
      if (!cell) continue;
      const float delay = DIAGONAL_STEP * static_cast<float>(d);
      // Each run starts from the resting pose, since the turn of an earlier run leaves the cell
      // rotated.
      cell->SetScale(1);
      cell->SetRotation(0);
      auto dip = anim::MakeSequence();
      dip->AppendInterval(delay)
          .Append(anim::ScaleTo(*cell, {DIP_SCALE, DIP_SCALE}, DIP_TIME))
          .Append(anim::ScaleTo(*cell, {1, 1}, DIP_TIME));
      // Runs beside the dip with the same delay, and lasts as long as shrinking and growing
      // together, 0.12 seconds.
      auto turn = anim::RotateTo(*cell, 180, 2 * DIP_TIME);
      turn->SetDelay(delay);
    }
}

// ---- Grey look

void Gray::MakeGray(widgets::Image& image) {
  // One Gray per node: a second would save the grey material as the image's own.
  if (!image.GetNode()->Get<Gray>()) image.GetNode()->Add<Gray>();
}

void Gray::ReverseGray(widgets::Image& image) {
  if (Gray* gray = image.GetNode()->Get<Gray>()) image.GetNode()->RemoveComponent(gray);
}

void Gray::OnEnabled() {
  // Only an image can be drawn grey; on any other graphic the switch does nothing.
  maskableGraphic = scene::Ref<scene::Graphic>(GetNode()->Get<scene::Graphic>());
  image = scene::Ref<widgets::Image>(dynamic_cast<widgets::Image*>(maskableGraphic.Get()));
  if (!image) return;
  // Must be read before the swap, as OnDisabled hands this material back.
  lastMat = image->GetMaterial();
  imageMat = render::Material::Find(shaderName);
  image->SetMaterial(imageMat);
}

void Gray::OnDisabled() {
  if (widgets::Image* i = image.Get(); i && imageMat) i->SetMaterial(lastMat);
  imageMat.reset();
}

}  // namespace tessgrid
