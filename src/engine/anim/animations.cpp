/*
 * Advances the running tweens and the awake clips and particle systems once per Tick, and keeps a
 * list of named tweens for lookup. A tween enters through Run and leaves through Drop or when it
 * stops playing; a Ticking item enters through Wake and leaves when its tick answers false. The
 * flags inRunner_ and awake_ on the objects mirror list membership, so code that changes a list
 * must update the flag too. The tween lists share ownership of their tweens, while awake items are
 * held weakly.
 */
#include "engine/anim/animations.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"

namespace tessgrid::anim {
namespace {

constexpr int SWEEP_EVERY_FRAMES = 60;  // how often named tweens of gone objects are let go

}  // namespace

Animations& Animations::Get() {
  static Animations animations;
  return animations;
}

void Animations::Run(TweenPtr tween) {
  tween->inRunner_ = true;
  running_.push_back(std::move(tween));
}

void Animations::Drop(const Tween* tween) {
  auto it = std::find_if(running_.begin(), running_.end(), [tween](const TweenPtr& t) { return t.get() == tween; });
  if (it == running_.end()) return;
  (*it)->inRunner_ = false;
  running_.erase(it);
}

void Animations::Name(TweenPtr tween) {
  if (std::find(named_.begin(), named_.end(), tween) == named_.end()) named_.push_back(std::move(tween));
}

void Animations::SweepNamed() {
  std::erase_if(named_, [](const TweenPtr& t) { return !t->IsAlive() || t->Id().empty(); });
}

void Animations::Tick(float gameDt, float realDt) {
  // Both lists are swapped out while they run: what a callback starts joins the next frame's
  // list, and the vectors keep their capacity, so a steady frame allocates nothing.
  if (!running_.empty()) {
    scratch_.swap(running_);
    for (TweenPtr& t : scratch_) {
      // Cleared before any callback runs: if a callback brings the tween back through Run, the
      // flag is set again and the test after Advance does not add it a second time.
      t->inRunner_ = false;
      if (t->killed_ || t->parent_ || !t->playing_) continue;
      double dt = t->timeSource_ == TimeSource::Real ? realDt : gameDt;
      // A failing callback ends its own tween, as a failing task ends itself; the frame goes on.
      try {
        if (dt > 0)
          t->Advance(dt);
        else
          t->CheckAlive();
      } catch (const std::exception& e) {
        log::Error("a tween's callback failed: {}", e.what());
        t->Kill();
      }
      if (!t->killed_ && !t->parent_ && t->playing_ && !t->inRunner_) {
        t->inRunner_ = true;
        running_.push_back(t);
      }
    }
    scratch_.clear();
  }

  if (!awake_.empty()) {
    awakeScratch_.swap(awake_);
    for (auto& weak : awakeScratch_) {
      auto item = weak.lock();
      if (!item) continue;
      // Cleared first so that a Wake made during the tick queues the item again. A handler that
      // throws leaves `more` false, so the item sleeps unless it was woken meanwhile.
      item->awake_ = false;
      bool more = false;
      try {
        more = item->TickAnimation(gameDt, realDt);
      } catch (const std::exception& e) {
        log::Error("an animation's event handler failed: {}", e.what());
      }
      if (more && !item->awake_) {
        item->awake_ = true;
        awake_.push_back(weak);
      }
    }
    awakeScratch_.clear();
  }

  // The counter moves only in frames that have named tweens. It starts at 0, so the first such
  // frame sweeps at once and the next sweep comes 60 such frames later.
  if (!named_.empty() && --framesToSweep_ <= 0) {
    framesToSweep_ = SWEEP_EVERY_FRAMES;
    SweepNamed();
  }
}

TweenPtr Animations::FindTween(std::string_view id, const void* owner) {
  SweepNamed();
  for (auto it = named_.rbegin(); it != named_.rend(); ++it)
    if ((*it)->Id() == id && (!owner || (*it)->Owner() == owner)) return *it;
  return nullptr;
}

std::vector<TweenPtr> Animations::FindTweens(std::string_view id, const void* owner) {
  SweepNamed();
  std::vector<TweenPtr> found;
  for (const TweenPtr& t : named_)
    if (t->Id() == id && (!owner || t->Owner() == owner)) found.push_back(t);
  return found;
}

int Animations::KillTweens(const void* owner) {
  int count = 0;
  auto kill = [&](const TweenPtr& t) {
    // A tween may sit in both lists; the IsKilled test keeps it from being counted twice.
    if (t->Owner() == owner && !t->IsKilled()) {
      t->Kill();
      ++count;
    }
  };
  for (const TweenPtr& t : running_) kill(t);
  for (const TweenPtr& t : named_) kill(t);
  SweepNamed();
  return count;
}

void Animations::Reset() {
  for (const TweenPtr& t : running_) {
    t->inRunner_ = false;
    t->Kill();
  }
  for (const TweenPtr& t : named_) t->Kill();
  running_.clear();
  named_.clear();
  for (auto& weak : awake_)
    if (auto item = weak.lock()) item->awake_ = false;
  awake_.clear();
}

void Animations::Wake(const std::shared_ptr<Ticking>& item) {
  if (!item || item->awake_) return;
  item->awake_ = true;
  awake_.push_back(item);
}

}  // namespace tessgrid::anim
