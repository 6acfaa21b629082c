// The one place that moves animation. The game loop calls, once a frame, in the step
// "tweens and clips":
//
//   anim::Animations::Get().Tick(gameDt, realDt);
//
// gameDt is 0 while the game is paused; tweens on real time move on regardless. A frame in
// which nothing runs costs a few comparisons and allocates nothing.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/tween.h"

namespace tessgrid::anim {

// Something that animates over frames: clips and particle systems. Ticked while awake.
class Ticking {
 public:
  virtual ~Ticking() = default;
  // Returns false when there is nothing more to do until woken again.
  virtual bool TickAnimation(float gameDt, float realDt) = 0;
  bool IsAwake() const { return awake_; }

 private:
  friend class Animations;
  bool awake_ = false;
};

class Animations {
 public:
  static Animations& Get();

  void Tick(float gameDt, float realDt);

  // Named tweens: the last one made with that name, alive; with an owner, only its tweens.
  TweenPtr FindTween(std::string_view id, const void* owner = nullptr);
  std::vector<TweenPtr> FindTweens(std::string_view id, const void* owner = nullptr);
  // Kills the running and named tweens bound to an owner; returns how many.
  int KillTweens(const void* owner);
  // Kills every running and named tween and puts every clip and particle system to sleep.
  // Not for use inside a tick.
  void Reset();

  // Keeps ticking `item` until it answers false; waking an awake item does nothing.
  void Wake(const std::shared_ptr<Ticking>& item);

  std::size_t RunningTweens() const { return running_.size(); }
  std::size_t AwakeItems() const { return awake_.size(); }

 private:
  friend class Tween;
  friend class Sequence;
  void Run(TweenPtr tween);
  void Drop(const Tween* tween);
  void Name(TweenPtr tween);
  void SweepNamed();

  std::vector<TweenPtr> running_;
  std::vector<TweenPtr> scratch_;
  std::vector<TweenPtr> named_;
  std::vector<std::weak_ptr<Ticking>> awake_;
  std::vector<std::weak_ptr<Ticking>> awakeScratch_;
  int framesToSweep_ = 0;
};

}  // namespace tessgrid::anim
