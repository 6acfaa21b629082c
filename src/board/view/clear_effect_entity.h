// A pooled view that a cleared cell sets off: the burst of a broken record, or the ice that
// shatters off a cell. It goes back to its pool by the timer in its template.
//
//   <node name="IceBurst" size="10 10" active="false">
//     <ClearEffectEntity/>
//     <node name="BoomEffect"><Particles .../></node>
//     <node name="SmokeEffect">...</node>
//     <node name="IceLevel3Object">...</node>
//     <ViewPoolDespawner time="0.9"/>
//   </node>
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tessgrid {

namespace widgets {
class Image;
}
namespace anim {
class TweenComponent;
class ParticleSystem;
}  // namespace anim

class ClearEffectEntity final : public scene::ComponentOf<ClearEffectEntity> {
 public:
  // The look of a cleared cell. The numbers are fixed: the effect views are set up by them.
  enum EffectType {
    NONE = 0,
    LINE_1 = 1,
    BREAK_RECORD = 2,
    LINE_2 = 3,
    LINE_3_4 = 4,
    LINE_5_6 = 5,
    LINE_7_OR_MORE = 6,
    ICE = 7,
    Wood = 8,
  };
  // The type of a clear of `groups` groups: a new best already celebrated makes a single group a
  // record break, and more groups always pick their own line look.
  static EffectType ForGroups(int groups, bool breakRecord);
  // Below this many layers the ice puffs away; from it on a chunk breaks off.
  static constexpr int THICK_ICE = 4;

  ClearEffectEntity();
  ClearEffectEntity(const ClearEffectEntity& o);

  // Shows the burst and replays the view's tweens and particles from their start. One or two
  // groups tint the plain burst by the group's order; other looks show the batch's own sprite.
  void OnPlayEffect(EffectType type, int batch, int indexInBatch, bool horizontal);
  // The ice burst alone.
  void PlayIceClear();
  // The burst and what is left of ice that had `level` layers.
  void OnPlayIce(int level);

  // The tint of the group of this order (from 1); any other order takes the first.
  scene::Color GroupColor(int indexInBatch) const;
  widgets::Image* Bg() const { return Effect3Bg.Get(); }

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;

 private:
  static void Restart(scene::Node* node);

  scene::Ref<widgets::Image> Effect3Bg;
  std::array<scene::Color, 6> _colors;
  std::vector<std::string> _blockEffectsMaskWithColors;
  std::string _blockEffect = "clearfx/record_block";
  std::vector<scene::Ref<anim::TweenComponent>> tweens;
  scene::Ref<anim::ParticleSystem> ps;
  scene::Ref<scene::Node> IceLevel3Object, SmokeEffect, BoomEffect;
};

}  // namespace tessgrid
