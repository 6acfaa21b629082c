/*
 * Keeps a tween's position on a timeline made of a delay followed by its loops, and shows the
 * matching value. Advance, Goto and Complete all go through MoveTo, which captures the start once,
 * renders the ends of loops passed and then the final place, and emits the step, complete and
 * rewind events. Callbacks may kill or move the tween, so its state is checked again after they
 * run. A tween with a parent ignores the play controls, as its sequence drives it.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animations.h"
#include "engine/log.h"

namespace tessgrid::anim {
namespace {

constexpr double BOUNDARY = 1e-9;   // positions this close to a loop's end count as at it
constexpr int MAX_LOOP_STEPS = 64;  // loops shown one by one in a single move; the rest are skipped

}  // namespace

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetDuration(float seconds) {
  duration_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  // A negative count loops forever, and 0 is raised to 1.
  loops_ = count < 0 ? INFINITE : std::max(1, count);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetTimeSource(TimeSource source) {
  timeSource_ = source;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  // Naming needs a shared owner; without one, as during construction, just the id is stored.
  if (!id_.empty())
    if (auto self = weak_from_this().lock()) Animations::Get().Name(std::move(self));
  return *this;
}

Tween& Tween::BindTo(Binding binding) {
  binding_ = std::move(binding);
  return *this;
}

// Includes the delay: 0.5 plus 3 loops of 2 s is 6.5. An endless tween of no length ends right
// after its delay, since its loops take no time.
double Tween::TotalDuration() const {
  if (loops_ == INFINITE) return duration_ > 0 ? NEVER : delay_;
  return delay_ + static_cast<double>(duration_) * loops_;
}

// Counts finished loops. With delay 0.5 and duration 2, position 4.5 gives 2. The small addition
// counts a loop whose end was missed by rounding. Loops of no length are all finished once the
// delay is over.
int Tween::LoopsAt(double position) const {
  if (position < delay_) return 0;
  int limit = loops_ == INFINITE ? std::numeric_limits<int>::max() : loops_;
  if (duration_ <= 0) return loops_ == INFINITE ? 1 : loops_;
  double n = std::floor((position - delay_) / duration_ + BOUNDARY);
  return static_cast<int>(std::min(n, static_cast<double>(limit)));
}

float Tween::Elapsed() const {
  return static_cast<float>(std::max(0.0, position_ - delay_));
}

// Leaves out the delay. A finite tween measures across all its loops, so 3 s into 3 loops of 2 s
// is 0.5; an endless one measures within the current loop.
float Tween::Progress() const {
  if (position_ < delay_) return 0;
  if (duration_ <= 0) return 1;
  double played = position_ - delay_;
  if (loops_ == INFINITE) return static_cast<float>(std::fmod(played, duration_) / duration_);
  return static_cast<float>(std::min(1.0, played / (static_cast<double>(duration_) * loops_)));
}

int Tween::CompletedLoops() const {
  return LoopsAt(position_);
}

bool Tween::IsComplete() const {
  double total = TotalDuration();
  return !backwards_ && total != NEVER && position_ >= total;
}

bool Tween::IsAlive() const {
  return !killed_ && (!binding_.alive || binding_.alive());
}

// Unlike IsAlive, this kills the tween when its binding has died.
bool Tween::CheckAlive() {
  if (killed_) return false;
  if (binding_.alive && !binding_.alive()) {
    Kill();
    return false;
  }
  return true;
}

void Tween::Register() {
  // Does nothing if already in the runner, so Play can be called repeatedly.
  if (inRunner_ || parent_ || killed_) return;
  if (auto self = weak_from_this().lock()) {
    Animations::Get().Run(std::move(self));
  } else {
    log::Error("a tween must be made with make_shared to play");
  }
}

void Tween::Play() {
  if (killed_ || parent_ || !CheckAlive()) return;
  playing_ = true;
  Register();
}

void Tween::PlayForward() {
  if (killed_ || parent_) return;
  backwards_ = false;
  Play();
}

void Tween::PlayBackward() {
  if (killed_ || parent_) return;
  backwards_ = true;
  Play();
}

void Tween::Pause() {
  playing_ = false;
}

void Tween::Reverse() {
  if (killed_ || parent_) return;
  backwards_ = !backwards_;
  Play();
}

void Tween::Restart(bool includeDelay) {
  if (killed_ || parent_ || !CheckAlive()) return;
  Rewind(includeDelay);
  // Rewinding renders and emits an update, and a handler may have killed the tween.
  if (killed_) return;
  Play();
}

void Tween::Rewind(bool includeDelay) {
  if (killed_ || parent_ || !CheckAlive()) return;
  playing_ = false;
  backwards_ = false;
  // Put the target back where it started; a sequence takes its children back in reverse.
  if (started_ || StartIsFixed()) {
    if (!captured_) {
      captured_ = true;
      Capture();
    }
    // While this flag is set, a sequence moves its children without running callbacks. The earlier
    // value is put back because a parent may have set it.
    bool was = std::exchange(rewinding_, true);
    RenderAt(0, 0);
    rewinding_ = was;
    if (killed_) return;
  }
  // Must follow the render, which marks the tween started and moves a sequence's own clock.
  // Captured start values are kept.
  OnReset();
  started_ = false;
  position_ = includeDelay ? 0 : delay_;
}

void Tween::Complete() {
  // An endless tween has no end to jump to.
  if (killed_ || parent_ || loops_ == INFINITE) return;
  backwards_ = false;
  MoveTo(TotalDuration());
  playing_ = false;
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_ || parent_) return;
  // Seconds count from before the delay: with a delay of 1, 1.5 is half a second into the first
  // loop.
  MoveTo(std::max(0.0f, seconds));
  if (andPlay)
    Play();
  else
    playing_ = false;
}

void Tween::Kill() {
  if (killed_) return;
  // Set before OnKill, so a nested Kill returns at once.
  killed_ = true;
  playing_ = false;
  OnKill();
}

void Tween::Advance(double dt) {
  if (!playing_) return;
  MoveTo(position_ + (backwards_ ? -dt : dt));
  // At the end in its direction it stops, so that it leaves the running list.
  if (backwards_ ? position_ <= 0 : position_ >= TotalDuration()) playing_ = false;
}

void Tween::RenderAt(int loop, double local) {
  started_ = true;
  // A tween of no length shows its end value.
  float linear = duration_ > 0 ? static_cast<float>(std::clamp(local / duration_, 0.0, 1.0)) : 1.0f;
  // Odd yoyo loops run mirrored: a quarter of the way through loop 1 is 0.75. Mirroring before the
  // ease makes the way back retrace the same curve.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) linear = 1 - linear;
  Render(Evaluate(ease_, linear), loop);
  if (!killed_) onUpdate.emit();
}

void Tween::MoveTo(double target) {
  if (!CheckAlive()) return;
  double total = TotalDuration();
  double to = std::clamp(target, 0.0, total);
  double from = position_;
  bool wasStarted = started_;
  // Stored before anything is rendered, so callbacks see the new position and the check after
  // onStepComplete can tell if one of them moved the tween.
  position_ = to;

  if (to < delay_) {
    // Still waiting. A fixed start shows at once; moving back out of the tween shows its start.
    bool leftTween = from >= delay_ && started_;
    if (leftTween || (!started_ && StartIsFixed())) {
      if (!captured_) {
        captured_ = true;
        Capture();
      }
      bool was = std::exchange(rewinding_, true);  // showing the start calls no sequence callbacks
      RenderAt(0, 0);
      rewinding_ = was;
      if (killed_) return;
    }
    // Requiring `from > 0` keeps onRewind from repeating while the tween rests at 0.
    if (to <= 0 && from > 0 && backwards_) {
      playing_ = false;
      onRewind.emit();
    }
    return;
  }

  // Waits until the delay is over, so a start that is not fixed is read when the motion begins,
  // and just once.
  if (!captured_) {
    captured_ = true;
    Capture();
  }

  int before = LoopsAt(from);
  int after = LoopsAt(to);
  bool endsOnBoundary = false;
  // With duration 1 and enough loops, going from 0.5 to 2.25 shows the ends of loops 0 and 1 here,
  // then loop 2 at 0.25 below. Going to exactly 2, the end of loop 1 is left to the final render,
  // so it is neither drawn nor announced twice.
  if (after > before) {
    double lastEnd = delay_ + static_cast<double>(duration_) * after;
    endsOnBoundary = std::abs(lastEnd - to) <= BOUNDARY || to >= total;
    // Show each loop's end on the way, so that what happens at the end of a loop happens.
    int first = std::max(before, after - MAX_LOOP_STEPS);
    // A jump over 200 loops starts at loop 136, and the earlier ones emit no step event.
    for (int k = first; k < after; ++k) {
      if (k == after - 1 && endsOnBoundary) break;
      RenderAt(k, duration_);
      if (killed_) return;
      onStepComplete.emit();
      if (killed_ || position_ != to) return;  // a callback moved or killed it
    }
  }

  int loop = 0;
  double local = 0;
  if (duration_ <= 0) {
    // Uses the last loop's index, so a yoyo tween with two loops of no length finishes at its
    // start value.
    loop = std::max(0, (loops_ == INFINITE ? 1 : loops_) - 1);
    local = 0;
  } else {
    double played = to - delay_;
    loop = static_cast<int>(std::floor(played / duration_ + BOUNDARY));
    local = played - static_cast<double>(loop) * duration_;
    // With duration 1, position 2 gives loop 2 at 0, which becomes loop 1 at 1. The tween thus
    // shows the end value there and not the next loop's start.
    if (local < BOUNDARY && loop > 0) {
      --loop;  // a boundary belongs to the end of the loop before it
      local = duration_;
    }
    if (loops_ != INFINITE && loop >= loops_) {
      loop = loops_ - 1;
      local = duration_;
    }
    local = std::max(0.0, local);
  }
  RenderAt(loop, local);
  if (killed_) return;
  if (endsOnBoundary) {
    onStepComplete.emit();
    if (killed_) return;
  }
  // A tween of no length completes on its first move, though its position never changes.
  if (to >= total && (from < total || !wasStarted)) {
    // Cleared before the event, so this line cannot stop a tween that a handler has just
    // restarted.
    playing_ = false;
    onComplete.emit();
  } else if (to <= 0 && from > 0 && backwards_) {
    playing_ = false;
    onRewind.emit();
  }
}

}  // namespace tessgrid::anim
