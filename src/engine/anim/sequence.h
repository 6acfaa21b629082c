// A sequence is a timeline of tweens, intervals and callbacks that plays as one tween:
//
//   auto s = anim::MakeSequence();
//   s->Append(anim::ScaleTo(badge, {1.5f, 1.5f}, 0.5f))
//       .Append(anim::ScaleTo(badge, {1, 1}, 0.2f))
//       .AppendCallback([] { ... });
//
// Tweens put in a sequence are driven by it alone. Callbacks run once each time the timeline
// passes them going forward, in the order of their times.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/tween.h"

namespace tessgrid::anim {

class Sequence : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  Sequence& Append(TweenPtr tween);            // after everything so far
  Sequence& Join(TweenPtr tween);              // together with the last one appended or inserted
  Sequence& Insert(float at, TweenPtr tween);  // at a time of its own
  Sequence& Prepend(TweenPtr tween);           // before everything, pushing the rest later
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

  std::size_t Size() const { return items_.size(); }

 protected:
  void Render(float eased, int loop) override;
  void OnReset() override;
  void OnKill() override;
  bool StartIsFixed() const override { return true; }

 private:
  struct Item {
    float start;
    TweenPtr tween;
  };
  struct Callback {
    float at;
    std::function<void()> call;
  };
  void Adopt(const TweenPtr& tween);
  void Grow(float end);
  void Drive(double time);

  std::vector<Item> items_;
  std::vector<Callback> callbacks_;  // kept in order of time
  float lastStart_ = 0;
  double lastTime_ = -1;    // local time of the last render; below 0 before the first
  double calledUpTo_ = -1;  // callbacks up to this local time have run
  int lastLoop_ = 0;
};

std::shared_ptr<Sequence> MakeSequence();

}  // namespace tessgrid::anim
