/*
 * Plays the burst of a cleared cell or of shattering ice on a pooled view. Configure takes the
 * sprites from markup and OnCreated finds the children, tweens and particles; the play methods
 * only set looks and restart those, so OnCreated has to come first. Children that are not found
 * leave empty refs, which the play methods skip.
 */
#include "board/view/clear_effect_entity.h"

#include <sstream>

#include "engine/anim/particle_system.h"
#include "engine/anim/tween_component.h"
#include "engine/scene/markup.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace tessgrid {

// Tested from the top down: 4 groups fail 7 and 5 and give LINE_3_4. breakRecord counts only below
// two groups.
ClearEffectEntity::EffectType ClearEffectEntity::ForGroups(int groups, bool breakRecord) {
  if (groups >= 7) return LINE_7_OR_MORE;
  if (groups >= 5) return LINE_5_6;
  if (groups >= 3) return LINE_3_4;
  if (groups == 2) return LINE_2;
  return breakRecord ? BREAK_RECORD : LINE_1;
}

// The same six tints as ClearEffectImage::TintFor (0xffc757 is 255, 199, 87), so the two have to
// change together.
ClearEffectEntity::ClearEffectEntity()
    : _colors{scene::Color::Hex(0xffc757), scene::Color::Hex(0xffa03a), scene::Color::Hex(0xff6045),
              scene::Color::Hex(0x63d184), scene::Color::Hex(0x69c4c1), scene::Color::Hex(0xad69e0)} {}

// Copies the looks only. The refs stay empty because the source's point into its own node;
// OnCreated fills them.
ClearEffectEntity::ClearEffectEntity(const ClearEffectEntity& o)
    : ComponentOf(o),
      _colors(o._colors),
      _blockEffectsMaskWithColors(o._blockEffectsMaskWithColors),
      _blockEffect(o._blockEffect) {}

void ClearEffectEntity::Configure(const scene::Markup& m) {
  const auto& a = m.attributes;
  _blockEffect = a.String("block", _blockEffect);
  // batch-sprites="a b c ...": the look of each place along a sweep, the last one for the rest.
  std::istringstream in{a.String("batch-sprites")};
  std::vector<std::string> sprites;
  for (std::string word; in >> word;) sprites.push_back(word);
  // An absent or blank attribute keeps the sprites already set.
  if (!sprites.empty()) _blockEffectsMaskWithColors = sprites;
}

void ClearEffectEntity::OnCreated() {
  scene::Node* node = GetNode();
  auto child = [node](const char* name) { return scene::Ref<scene::Node>(node->Find(name)); };
  if (scene::Node* bg = node->Find("Effect3Bg")) Effect3Bg = scene::Ref<widgets::Image>(bg->Get<widgets::Image>());
  IceLevel3Object = child("IceLevel3Object");
  SmokeEffect = child("SmokeEffect");
  BoomEffect = child("BoomEffect");
  ps = scene::Ref<anim::ParticleSystem>(node->Get<anim::ParticleSystem>());
  std::vector<anim::TweenComponent*> found;
  node->GetInSubtree(found, true);
  for (anim::TweenComponent* t : found) tweens.emplace_back(t);
}

scene::Color ClearEffectEntity::GroupColor(int indexInBatch) const {
  if (indexInBatch >= 1 && indexInBatch <= static_cast<int>(_colors.size()))
    return _colors[static_cast<std::size_t>(indexInBatch - 1)];
  return _colors[0];
}

void ClearEffectEntity::OnPlayEffect(EffectType type, int batch, int indexInBatch, bool) {
  if (widgets::Image* bg = Effect3Bg.Get()) {
    if (type == LINE_1 || type == LINE_2) {
      bg->SetSprite(_blockEffect);
      bg->SetColor(GroupColor(indexInBatch));
    } else {
      bg->SetColor(scene::Color::White());
      if (!_blockEffectsMaskWithColors.empty()) {
        const std::size_t last = _blockEffectsMaskWithColors.size() - 1;
        // A batch past the end keeps the last sprite and a negative one takes the first: with 3
        // sprites, batch 5 gives min(5, 2) = 2.
        bg->SetSprite(_blockEffectsMaskWithColors[std::min(static_cast<std::size_t>(std::max(batch, 0)), last)]);
      } else {
        bg->SetSprite(_blockEffect);
      }
    }
  }
  // From the start at once; a tween's own delay is part of the burst's timing and stays.
  for (auto& t : tweens)
    if (anim::TweenComponent* tween = t.Get(); tween && tween->Get()) tween->Get()->Restart(true);
  if (anim::ParticleSystem* p = ps.Get()) p->Play();
}

void ClearEffectEntity::Restart(scene::Node* node) {
  if (!node) return;
  // Off and on again, so that a node already active goes through activation once more.
  node->SetActive(false);
  node->SetActive(true);
  std::vector<anim::ParticleSystem*> systems;
  node->GetInSubtree(systems);
  for (anim::ParticleSystem* p : systems) p->Play();
}

void ClearEffectEntity::PlayIceClear() {
  Restart(BoomEffect.Get());
}

void ClearEffectEntity::OnPlayIce(int level) {
  // A reused view may still show what its last play left, so both are hidden before one is chosen.
  if (IceLevel3Object) IceLevel3Object->SetActive(false);
  if (SmokeEffect) SmokeEffect->SetActive(false);
  Restart(BoomEffect.Get());
  // 3 layers show the smoke, 4 show IceLevel3Object.
  if (level < THICK_ICE) {
    if (SmokeEffect) SmokeEffect->SetActive(true);
  } else if (IceLevel3Object) {
    IceLevel3Object->SetActive(true);
  }
}

}  // namespace tessgrid
