// Tweens change a value over time: a node's property, or anything through a setter.
//
//   auto t = anim::To<float>([this](float v) { _fill = v; }, 0.0f, 1.0f, 0.5f);
//   t->SetEase(Ease::OutBack).SetDelay(0.2f);
//   t->onComplete.connect([] { ... });
//
// A tween starts playing when it is made and first moves on the next tick. It outlives its
// completion: whoever holds it (or finds it by name) can inspect, rewind, restart, reverse or
// retarget it. One that nobody holds and that has no name is let go once it stops. A tween bound
// to an object (BindTo) checks that the object still exists before every change, and dies with it.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <sigc++/signal.h>

#include "engine/anim/easing.h"

namespace tessgrid::anim {

enum class LoopType {
  Restart,      // each loop runs from the start again
  Yoyo,         // every second loop runs back
  Incremental,  // each loop carries on from where the last one ended
};

enum class TimeSource { Game, Real };

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

// What a tween animates. `alive` is asked before every change; once it answers false the
// tween is killed without touching anything. `owner` is a key for finding an object's tweens.
struct Binding {
  const void* owner = nullptr;
  std::function<bool()> alive;
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  static constexpr int INFINITE = -1;
  static constexpr double NEVER = std::numeric_limits<double>::infinity();

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  // Settings, chained.
  Tween& SetDelay(float seconds);
  Tween& SetDuration(float seconds);  // of one loop
  Tween& SetEase(Ease ease);
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // INFINITE loops forever
  Tween& SetTimeSource(TimeSource source);
  // A named tween is kept until it is killed, and Animations::FindTween finds it.
  Tween& SetId(std::string id);
  Tween& BindTo(Binding binding);

  // Control. A killed tween, or one inside a sequence, ignores these (the sequence drives it).
  void Play();  // goes on in the current direction
  void PlayForward();
  void PlayBackward();
  void Pause();
  void Reverse();                                  // turns round and plays on
  void Restart(bool includeDelay = true);          // from the beginning, forward
  void Rewind(bool includeDelay = true);           // to the beginning, paused, the target at its start value
  void Complete();                                 // to the end, firing its callbacks; not for endless loops
  void Goto(float seconds, bool andPlay = false);  // seconds from the beginning, delay included
  void Kill();

  // Inspection.
  const std::string& Id() const { return id_; }
  const void* Owner() const { return binding_.owner; }
  float Delay() const { return delay_; }
  float Duration() const { return duration_; }
  int Loops() const { return loops_; }
  LoopType Looping() const { return loopType_; }
  Ease Easing() const { return ease_; }
  TimeSource Time() const { return timeSource_; }
  double TotalDuration() const;                  // delay and every loop; NEVER for endless loops
  double Position() const { return position_; }  // seconds from the beginning, delay included
  float Elapsed() const;                         // seconds played after the delay, every loop
  float Progress() const;                        // 0 to 1 over all loops (over the current one when endless)
  int CompletedLoops() const;
  bool IsPlaying() const { return playing_ && !killed_; }
  bool IsBackwards() const { return backwards_; }
  bool IsComplete() const;  // at the end, forward
  bool IsKilled() const { return killed_; }
  bool InSequence() const { return parent_ != nullptr; }
  // False once killed or once the bound object is gone.
  bool IsAlive() const;

  sigc::signal<void()> onComplete;      // reached the end going forward
  sigc::signal<void()> onRewind;        // reached the beginning going backward
  sigc::signal<void()> onStepComplete;  // finished a loop, forward
  sigc::signal<void()> onUpdate;        // after every change of value

 protected:
  Tween() = default;
  // Shows one moment of a loop: `eased` is the eased progress of the loop, `loop` its index.
  virtual void Render(float eased, int loop) = 0;
  // Called before the first change: takes start values from the target.
  virtual void Capture() {}
  // True when the start value is known without asking the target, so it shows during the delay.
  virtual bool StartIsFixed() const { return false; }
  // A restart or rewind; sequences reset their children.
  virtual void OnReset() {}
  virtual void OnKill() {}

  bool captured_ = false;
  bool rewinding_ = false;  // true while a rewind or restart puts the target back at its start
  Ease ease_ = Ease::OutQuad;

 private:
  friend class Sequence;
  friend class Animations;

  void Register();
  void Advance(double dt);
  // Moves to a position (clamped), rendering and firing callbacks along the way.
  void MoveTo(double position);
  void RenderAt(int loop, double local);
  bool CheckAlive();
  int LoopsAt(double position) const;  // finished loops at a position

  std::string id_;
  Binding binding_;
  float delay_ = 0;
  float duration_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  TimeSource timeSource_ = TimeSource::Game;
  double position_ = 0;
  bool playing_ = false;
  bool backwards_ = false;
  bool killed_ = false;
  bool started_ = false;        // has been rendered since the last reset
  bool inRunner_ = false;       // listed by Animations as running
  Sequence* parent_ = nullptr;  // the sequence that owns and drives it
};

}  // namespace tessgrid::anim
