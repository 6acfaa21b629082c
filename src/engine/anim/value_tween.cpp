/*
 * Turns the eased progress of a loop into a value of up to four floats and hands it to a setter.
 * Capture fixes the start and resolves the end before the first change; Render then computes each
 * moment from stored state, not from the previous value, so it can run in either direction. The
 * end is held both as given and as resolved, which lets From, To and Relative work it out again
 * after capture.
 */
#include "engine/anim/value_tween.h"

#include <cmath>
#include <numbers>
#include <random>

#include "engine/context.h"

namespace tessgrid::anim {
namespace {

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
  // Written so that t = 0 gives exactly a and t = 1 exactly b.
  return a * (1 - t) + b * t;
}

class IntervalTween : public Tween {
 public:
  explicit IntervalTween(float duration) {
    SetDuration(duration);
    SetEase(Ease::Linear);
  }

 protected:
  void Render(float, int) override {}
  bool StartIsFixed() const override { return true; }
};

}  // namespace

ValueTween::ValueTween(int components, Setter set, Getter get, Value to, float duration, Shape shape)
    : components_(std::clamp(components, 1, 4)),
      set_(std::move(set)),
      get_(std::move(get)),
      to_(to),
      end_(to),
      shape_(shape) {
  SetDuration(duration);
  // Punch and Shake shape their motion from the progress itself, so a curved ease would space the
  // swings unevenly.
  if (shape_ != Shape::Lerp) SetEase(Ease::Linear);
}

ValueTween& ValueTween::From(Value start) {
  from_ = start;
  fromSet_ = true;
  // Before capture the sum is left to Capture. After it, a start of 2 with a relative end of 3
  // puts the resolved end at 5.
  if (captured_ && relative_) to_ = from_ + end_;
  return *this;
}

ValueTween& ValueTween::To(Value end) {
  end_ = end;
  to_ = (captured_ && relative_) ? from_ + end_ : end_;
  return *this;
}

ValueTween& ValueTween::Relative(bool on) {
  relative_ = on;
  if (captured_) to_ = relative_ ? from_ + end_ : end_;
  return *this;
}

ValueTween& ValueTween::SetVibrato(int vibrato, float elasticity) {
  vibrato_ = std::max(1, vibrato);
  elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
  // Before capture there is nothing to redraw, since Capture makes the offsets with the vibrato
  // set by then.
  if (captured_ && shape_ == Shape::Shake) MakeShakeOffsets();
  return *this;
}

void ValueTween::Capture() {
  if (!fromSet_ && get_) from_ = get_();
  if (shape_ == Shape::Lerp) {
    to_ = relative_ ? from_ + end_ : end_;
  } else {
    to_ = end_;
    if (shape_ == Shape::Shake) MakeShakeOffsets();
  }
  current_ = from_;
}

void ValueTween::MakeShakeOffsets() {
  // Drawn from the game's random source so that seeded runs shake alike. The first and last
  // offsets are zero: the shake starts and settles on the start value.
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  auto& random = Context::Get().random;
  // Vibrato 10 gives 12 entries: random ones at 1 to 10, zeros at 0 and 11.
  shakeOffsets_.assign(static_cast<std::size_t>(vibrato_) + 2, Value(0));
  for (std::size_t i = 1; i + 1 < shakeOffsets_.size(); ++i)
    for (int c = 0; c < components_; ++c) shakeOffsets_[i][c] = unit(random);
}

void ValueTween::Retarget(Value end, std::optional<float> duration) {
  if (IsKilled()) return;
  if (duration) SetDuration(*duration);
  end_ = end;
  if (captured_) {
    from_ = get_ ? get_() : current_;
    // Keeps a later Capture from replacing this start with the getter's value.
    fromSet_ = true;
    to_ = (shape_ == Shape::Lerp && relative_) ? from_ + end_ : end_;
    current_ = from_;
  } else {
    to_ = end_;
  }
  Restart();
}

void ValueTween::Render(float eased, int loop) {
  Value v;
  switch (shape_) {
    case Shape::Lerp: {
      Value a = from_, b = to_;
      if (Looping() == LoopType::Incremental && loop > 0) {
        // From 0 to 10, loop 2 runs from 20 to 30.
        Value step = to_ - from_;
        a = from_ + step * static_cast<float>(loop);
        b = from_ + step * static_cast<float>(loop + 1);
      }
      v = Mix(a, b, eased);
      break;
    }
    case Shape::Punch: {
      // With vibrato 10, progress 0.05 gives sine 1 and a swing of 0.95 of the strength; at 0.15
      // the sine is -1, scaled by elasticity and then by 0.85.
      float swing = std::sin(eased * static_cast<float>(vibrato_) * std::numbers::pi_v<float>);
      if (swing < 0) swing *= elasticity_;
      v = from_ + to_ * (swing * (1 - eased));
      break;
    }
    case Shape::Shake: {
      float at = eased * static_cast<float>(shakeOffsets_.size() - 1);
      // At progress 1 the position is the last index, so the cap keeps i + 1 inside the list.
      auto i = std::min(static_cast<std::size_t>(at), shakeOffsets_.size() - 2);
      Value offset = Mix(shakeOffsets_[i], shakeOffsets_[i + 1], at - static_cast<float>(i));
      v = from_ + to_ * offset * (1 - eased);
      if (eased >= 1) v = from_;
      break;
    }
  }
  for (int c = components_; c < 4; ++c) v[c] = 0;
  // Stored before the setter runs, so a setter that asks for Current sees the new value.
  current_ = v;
  if (set_) set_(v);
}

TweenPtr Interval(float duration) {
  auto t = std::make_shared<IntervalTween>(duration);
  t->Play();
  return t;
}

}  // namespace tessgrid::anim
