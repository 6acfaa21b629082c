// Scores never jump: a new value rolls towards its target, a step a frame, first faster and
// faster, then easing in by sevenths of what is left. `IncrementInteger` is the rule; the two
// widgets put it on a text:
//
//   <node name="Score"><Text style="big_number"/><IncrementTextUI/></node>
//   <node name="Score"><Text .../><Clip>...</Clip><IqScoreIncrementTextUI roll-frame-interval="2"/></node>
//
// The IQ one waits a moment before it rolls, rolls on every second frame, and tells its clip
// the size of each step ("Delta") so that the number can pulse while it changes.
#pragma once
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Text;
}
namespace anim {
class ClipComponent;
}

class IncrementInteger {
 public:
  // A new target; the shown value stays and the roll starts slow again.
  void SetTarget(int target) {
    _target = target;
    _step = 0;
  }
  // Shows `value` at once.
  void Reset(int value) {
    _value = _target = value;
    _step = 0;
  }
  bool IsStopped() const { return _value == _target; }
  // One frame's step towards the target; the value now shown.
  int Next();
  int Value() const { return _value; }
  int Target() const { return _target; }

 private:
  int _value = 0;
  int _step = 0;  // moving steps since the last target; the next fast step moves by one more
  int _target = 0;
};

class IncrementTextUI : public scene::ComponentOf<IncrementTextUI> {
 public:
  virtual void SetScore(int score);
  virtual void SetScoreRolling(int score);
  int Shown() const { return _increment.Value(); }
  bool IsStopped() const { return _increment.IsStopped(); }

  IncrementTextUI() = default;
  IncrementTextUI(const IncrementTextUI& o) : ComponentOf(o) {}
  void OnCreated() override;
  void OnEnabled() override;
  void Update(float dt) override;

 protected:
  void Show(int value);

  scene::Ref<widgets::Text> currentScore;
  IncrementInteger _increment;
  bool _isSet = false;

 private:
  int _written = 0;
  bool _anyWritten = false;
};

class IqScoreIncrementTextUI final : public scene::ComponentOf<IqScoreIncrementTextUI, IncrementTextUI> {
 public:
  static constexpr const char* DeltaParam = "Delta";
  static constexpr const char* NormalState = "IqBoardScoreNormal";
  static constexpr double ROLL_DELAY = 0.3;

  void SetScore(int score) override;
  void SetScoreRolling(int score) override;
  bool IsRolling() const { return _animPlaying; }

  IqScoreIncrementTextUI() = default;
  IqScoreIncrementTextUI(const IqScoreIncrementTextUI& o) : ComponentOf(o), rollFrameInterval(o.rollFrameInterval) {}
  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void Update(float dt) override;

 private:
  Task RollAfterDelay(int score);
  void SetDelta(int delta);

  scene::Ref<anim::ClipComponent> deltaAnimator;
  int rollFrameInterval = 2;
  bool _animPlaying = false;
  TaskGroup _rolls;
};

}  // namespace tessgrid
