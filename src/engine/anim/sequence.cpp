#include "engine/anim/sequence.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animations.h"
#include "engine/log.h"

namespace tessgrid::anim {

Sequence::Sequence() {
  SetEase(Ease::Linear);
}

Sequence::~Sequence() {
  // Whoever still holds a child holds a dead tween, not one pointing at a gone sequence.
  for (Item& item : items_) {
    item.tween->parent_ = nullptr;
    item.tween->Kill();
  }
}

void Sequence::Adopt(const TweenPtr& tween) {
  tween->parent_ = this;
  tween->playing_ = false;
  if (tween->inRunner_) Animations::Get().Drop(tween.get());
  if (tween->loops_ == INFINITE) {
    log::Warn("a tween that loops forever was put in a sequence; it plays once there");
    tween->loops_ = 1;
  }
}

void Sequence::Grow(float end) {
  SetDuration(std::max(Duration(), end));
}

Sequence& Sequence::Insert(float at, TweenPtr tween) {
  if (!tween || tween.get() == this || tween->parent_ || tween->IsKilled()) {
    log::Error("a sequence was given a tween that is missing, dead or in another sequence");
    return *this;
  }
  Adopt(tween);
  at = std::max(0.0f, at);
  lastStart_ = at;
  Grow(at + static_cast<float>(tween->TotalDuration()));
  items_.push_back({at, std::move(tween)});
  return *this;
}

Sequence& Sequence::Append(TweenPtr tween) {
  return Insert(Duration(), std::move(tween));
}

Sequence& Sequence::Join(TweenPtr tween) {
  return Insert(lastStart_, std::move(tween));
}

Sequence& Sequence::Prepend(TweenPtr tween) {
  if (!tween || tween.get() == this || tween->parent_ || tween->IsKilled()) {
    log::Error("a sequence was given a tween that is missing, dead or in another sequence");
    return *this;
  }
  Adopt(tween);
  auto length = static_cast<float>(tween->TotalDuration());
  PrependInterval(length);
  items_.insert(items_.begin(), Item{0, std::move(tween)});
  lastStart_ = 0;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  Grow(Duration() + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  seconds = std::max(0.0f, seconds);
  for (Item& item : items_) item.start += seconds;
  for (Callback& c : callbacks_) c.at += seconds;
  lastStart_ += seconds;
  SetDuration(Duration() + seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  at = std::max(0.0f, at);
  auto pos =
      std::upper_bound(callbacks_.begin(), callbacks_.end(), at, [](float t, const Callback& c) { return t < c.at; });
  callbacks_.insert(pos, Callback{at, std::move(callback)});
  Grow(at);
  return *this;
}

void Sequence::OnReset() {
  lastTime_ = -1;
  calledUpTo_ = -1;
  lastLoop_ = 0;
}

void Sequence::OnKill() {
  for (Item& item : items_) item.tween->Kill();
}

void Sequence::Render(float eased, int loop) {
  double time = static_cast<double>(eased) * Duration();
  if (loop > lastLoop_ && Looping() != LoopType::Yoyo) {
    // A new loop: the children go back to their starts and the callbacks are due again.
    Drive(0);
    if (IsKilled()) return;
    lastTime_ = -1;
    calledUpTo_ = -1;
  }
  lastLoop_ = loop;
  Drive(time);
}

void Sequence::Drive(double time) {
  bool forward = time >= lastTime_;
  auto moveChild = [&](Item& item) {
    Tween& child = *item.tween;
    if (child.killed_) return;
    double target = std::clamp(time - item.start, 0.0, child.TotalDuration());
    if (!child.started_ && target <= 0 && !child.StartIsFixed()) return;
    if (child.started_ && child.position_ == target) return;
    // A rewind reaches nested sequences too: their callbacks stay quiet.
    bool was = std::exchange(child.rewinding_, child.rewinding_ || rewinding_);
    child.MoveTo(target);
    child.rewinding_ = was;
  };
  // Forward, earlier children first so that later ones take over a shared property; backward,
  // the other way round so that the earliest start value is the one left standing.
  if (forward) {
    for (std::size_t i = 0; i < items_.size() && !IsKilled(); ++i) moveChild(items_[i]);
  } else {
    for (std::size_t i = items_.size(); i-- > 0 && !IsKilled();) moveChild(items_[i]);
  }
  lastTime_ = time;
  if (!forward) {
    // Passing them forward again calls them again.
    calledUpTo_ = time > 0 ? time : -1;
    return;
  }
  if (rewinding_) return;
  double from = calledUpTo_;
  calledUpTo_ = time;
  for (std::size_t i = 0; i < callbacks_.size() && !IsKilled(); ++i) {
    if (callbacks_[i].at <= from || callbacks_[i].at > time) continue;
    auto call = callbacks_[i].call;  // copied: the callback may change the sequence
    if (call) call();
  }
}

std::shared_ptr<Sequence> MakeSequence() {
  auto s = std::make_shared<Sequence>();
  s->Play();
  return s;
}

}  // namespace tessgrid::anim
