// The "in" or "out" animations of a screen: tweens restarted together, finished when the
// longest of them (duration and delay; the first found on a tie) completes.
#pragma once
#include <functional>
#include <vector>

#include <sigc++/connection.h>

#include "engine/anim/tween.h"

namespace tessgrid {

class AnimationGroup {
 public:
  AnimationGroup() = default;
  AnimationGroup(const AnimationGroup&) = delete;
  AnimationGroup& operator=(const AnimationGroup&) = delete;
  ~AnimationGroup() { completion_.disconnect(); }

  // `finished` runs each time the group has played to its end.
  void SetFinished(std::function<void()> finished) { finished_ = std::move(finished); }
  void Add(anim::TweenPtr tween);
  void Clear();
  // Restarts every tween from its beginning, delays included; nothing while playing. An empty
  // group finishes inside the call.
  void Play();
  bool Playing() const { return playing_; }
  std::size_t Size() const { return tweens_.size(); }
  const std::vector<anim::TweenPtr>& Tweens() const { return tweens_; }

 private:
  void Finish();
  void Relink();

  std::vector<anim::TweenPtr> tweens_;
  anim::TweenPtr longest_;
  sigc::connection completion_;
  std::function<void()> finished_;
  bool playing_ = false;
};

}  // namespace tessgrid
