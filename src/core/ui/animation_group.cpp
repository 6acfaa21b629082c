/*
 * Plays a set of tweens as one and reports the end through the completion signal of the longest,
 * which Relink picks again after each Add.
 */
#include "core/ui/animation_group.h"

namespace tessgrid {

void AnimationGroup::Add(anim::TweenPtr tween) {
  if (!tween) return;
  tweens_.push_back(std::move(tween));
  Relink();
}

void AnimationGroup::Clear() {
  completion_.disconnect();
  tweens_.clear();
  longest_.reset();
  playing_ = false;
}

void AnimationGroup::Relink() {
  anim::TweenPtr longest;
  for (auto& t : tweens_)
    if (!longest || t->Duration() + t->Delay() > longest->Duration() + longest->Delay()) longest = t;
  if (longest == longest_) return;
  completion_.disconnect();
  longest_ = longest;
  completion_ = longest_->onComplete.connect([this] {
    // The tween can also complete outside a group run; that must not call the hook.
    if (playing_) Finish();
  });
}

void AnimationGroup::Play() {
  if (playing_) return;
  playing_ = true;
  if (tweens_.empty()) {
    Finish();
    return;
  }
  for (auto& t : tweens_) t->Restart(true);
}

void AnimationGroup::Finish() {
  // Cleared before the hook, so the hook can call Play again.
  playing_ = false;
  if (finished_) {
    auto finished = finished_;  // the hook may close the screen that owns this group
    finished();
  }
}

}  // namespace tessgrid
