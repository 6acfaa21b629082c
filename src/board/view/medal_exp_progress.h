// A bar that carries a rating through its medals: it fills to the top of the current medal, plays
// the medal's rise, starts again in the next one, and so on up to the target. A fall, or a
// rating in the top medal (which has no upper end), is shown at once.
//
//   <node name="MedalBar" size="700 56"><MedalExpProgress play-full="false"/>
//     <node name="Slider" anchor="stretch"><Slider/><node name="Fill" .../></node>
//     <node name="Level"><Text .../></node>
//     <node name="Medal"><Image .../><ImageFlowlight/></node>                                (light optional)
//     <node name="MedalUp"><Clip>... "cupAnimation", "cupAnimationEnd" ...</Clip></node>   (optional)
//     <node name="LevelUp"><Clip>... "levelUp" ...</Clip></node>                            (optional)
//   </node>
#pragma once
#include <functional>
#include <string>

#include "engine/anim/value_tween.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Slider;
class Text;
class Image;
}  // namespace widgets
namespace anim {
class ClipComponent;
}
class ImageFlowlight;

// The medals a bar runs through: the medal of a value, its first value, the first value of the
// next medal (0 or less for the top medal) and its sprite. The IQ medals by default.
struct MedalScale {
  std::function<int(int)> medalOf, minOf, maxOf;
  std::function<std::string(int)> spriteOf;
  static MedalScale Iq();
};

class MedalExpProgress final : public scene::ComponentOf<MedalExpProgress> {
 public:
  static constexpr float STEP_TIME = 0.5f;
  static constexpr double MEDAL_SWITCH_DELAY = 1.0;
  static constexpr float SWEEP_TIME = 1.0f;
  static constexpr const char* medalUpAnimName = "cupAnimationEnd";
  static constexpr const char* MEDAL_UP_STATE = "cupAnimation";
  static constexpr const char* LEVEL_UP_STATE = "levelUp";

  MedalScale scale = MedalScale::Iq();

  MedalExpProgress() = default;
  MedalExpProgress(const MedalExpProgress& o) : ComponentOf(o), scale(o.scale), _playFullAnim(o._playFullAnim) {}

  // Shows a value at once.
  void Init(int currentExp);
  // Moves to a new value; while a step runs only the target changes. A hidden bar waits until it
  // is shown.
  void Play(int newExp);
  // Jumps to the target and freezes the medal's rise on its last look.
  void EndAnim();

  int CurrentExp() const { return _currentExp; }
  int TargetExp() const { return _targetExp; }
  bool AnimPlaying() const { return _animPlaying; }
  bool PlayOnEnable() const { return _playOnEnable; }
  int ShownMedal() const { return _lastMedal; }
  bool PlayFullAnim() const { return _playFullAnim; }
  void SetPlayFullAnim(bool full) { _playFullAnim = full; }

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  void PlayOnce();
  void CheckNextPlay();
  // The bar has reached `medal`: plays the rise and the level change when they are new.
  void NoteMedal(int medal);
  // A band of light over the medal as it rises, when the medal has a flow light.
  void SweepMedal();
  void RefreshBar();
  void RefreshMedal(int medal);
  Task RefreshMedalLater(int medal);

  scene::Ref<widgets::Slider> _slider;
  scene::Ref<widgets::Text> _currentLevelText;
  scene::Ref<widgets::Image> _currentMedalImage;
  scene::Ref<ImageFlowlight> _medalLight;
  scene::Ref<anim::ClipComponent> _levelUpAnim, _medalUpAnim;
  bool _playFullAnim = false;
  int _currentExp = 0, _targetExp = 0;
  int _lastLevel = 0, _lastMedal = 0;
  bool _animPlaying = false, _playOnEnable = false;
  anim::ValueTweenPtr _tween;
  TaskGroup _tasks;
};

}  // namespace tessgrid
