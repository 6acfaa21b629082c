/*
 * Runs a state machine over clips and writes the resulting pose to a PoseSink. Each Advance steps
 * the current state and, during a fade, the next one, firing the clip events passed; it then ends
 * a finished fade, checks transitions and applies the pose. Handlers run in the middle of this and
 * may call Play or Stop, so generation_ is compared after each step to notice it. States are
 * referred to by index, which holds because they are only ever appended. Once Settled, the
 * animator drops out of the ticking list until Wake puts it back.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace tessgrid::anim {
namespace {

constexpr int MAX_LOOPS_PER_STEP = 16;  // a long frame fires the events of at most this many loops

const std::string NONE;

// Maps unwrapped state time to a time inside the clip. With length 2 and time 5, a looping clip
// gives 1 and any other gives 2; a loop at exactly 2 is back at 0.
double ClipTime(const Clip& clip, double time) {
  if (clip.length <= 0) return 0;
  if (!clip.loop) return std::min(time, static_cast<double>(clip.length));
  return std::fmod(time, static_cast<double>(clip.length));
}

}  // namespace

std::shared_ptr<Animator> Animator::Create() {
  return std::shared_ptr<Animator>(new Animator());
}

void Animator::AddState(State state) {
  // Sorting comes first, since sampling searches the keys by time and settling relies on the final
  // length.
  state.clip.Finish();
  if (state.name.empty()) state.name = state.clip.name;
  if (Find(state.name) >= 0) {
    log::Error("animator state '{}' is defined twice", state.name);
    return;
  }
  states_.push_back(std::move(state));
  channelsDirty_ = true;
  Wake();
}

void Animator::AddParameter(std::string name, ParamType type, float initial) {
  if (FindParam(name)) {
    log::Error("animator parameter '{}' is defined twice", name);
    return;
  }
  // A trigger starts unset whatever initial value was given.
  params_.push_back({std::move(name), type, type == ParamType::Trigger ? 0 : initial});
}

void Animator::AddTransition(Transition transition) {
  if (transition.conditions.empty() && transition.exitTime < 0) {
    // It would fire on every frame.
    log::Error("animator transition to '{}' needs a condition or an exit time", transition.to);
    return;
  }
  transitions_.push_back(std::move(transition));
}

// Slots are not resolved here but at the next ApplyPose, so the rest pose is whatever the sink
// holds at that moment.
void Animator::Bind(PoseSink* sink) {
  sink_ = sink;
  channelsDirty_ = true;
  poseDirty_ = true;
  if (sink_) Wake();
}

int Animator::Find(std::string_view state) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) return static_cast<int>(i);
  return -1;
}

Animator::Param* Animator::FindParam(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
  return const_cast<Animator*>(this)->FindParam(name);
}

void Animator::Wake() {
  if (auto self = weak_from_this().lock()) Animations::Get().Wake(self);
}

void Animator::Play(std::string_view state, float fade) {
  int index = Find(state);
  if (index < 0) {
    log::Error("animator has no state '{}'", state);
    return;
  }
  Enter(index, fade);
}

// Setting begun_ keeps the default state from starting on the next tick, and the new generation
// makes a Step in progress give up its remaining events.
void Animator::Stop() {
  begun_ = true;
  current_ = -1;
  next_ = -1;
  ++generation_;
}

// Fades only when there is a current state and the target differs from it; otherwise the target
// starts at once from time 0. Entering another state during a fade replaces the one being faded
// into and restarts the weight at 0, while entering the current state cancels the fade and
// restarts that clip.
void Animator::Enter(int state, float fade) {
  ++generation_;
  begun_ = true;
  if (fade > 0 && current_ >= 0 && state != current_) {
    next_ = state;
    nextTime_ = 0;
    nextFresh_ = true;
    fade_ = fade;
    fadeElapsed_ = 0;
  } else {
    current_ = state;
    next_ = -1;
    time_ = 0;
    fresh_ = true;
  }
  poseDirty_ = true;
  Wake();
  // Emitted last, when the new state is fully in place, because a handler may call Play again. The
  // name is a copy for the same reason.
  std::string name = states_[static_cast<std::size_t>(state)].name;
  onStateEntered.emit(name);
}

// All types share one float, so an int is exact only up to 16777216 in size. A type mismatch is
// logged but the value is still stored; an unchanged value does not wake the animator.
void Animator::SetParam(std::string_view name, float value, ParamType expected) {
  Param* p = FindParam(name);
  if (!p) {
    log::Error("animator has no parameter '{}'", name);
    return;
  }
  if (p->type != expected) log::Warn("animator parameter '{}' set as another type", name);
  if (p->value == value) return;
  p->value = value;
  Wake();
}

void Animator::SetBool(std::string_view name, bool value) {
  SetParam(name, value ? 1.0f : 0.0f, ParamType::Bool);
}
void Animator::SetInt(std::string_view name, int value) {
  SetParam(name, static_cast<float>(value), ParamType::Int);
}
void Animator::SetFloat(std::string_view name, float value) {
  SetParam(name, value, ParamType::Float);
}
void Animator::SetTrigger(std::string_view name) {
  SetParam(name, 1, ParamType::Trigger);
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name)) p->value = 0;
}

bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->value != 0;
}
int Animator::GetInt(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? static_cast<int>(p->value) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value : 0;
}

sigc::connection Animator::OnEvent(std::string_view name, std::function<void()> handler) {
  auto it = eventSignals_.find(name);
  if (it == eventSignals_.end()) it = eventSignals_.emplace(std::string(name), sigc::signal<void()>()).first;
  return it->second.connect(std::move(handler));
}

const std::string& Animator::CurrentState() const {
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : NONE;
}

const std::string& Animator::NextState() const {
  return next_ >= 0 ? states_[static_cast<std::size_t>(next_)].name : NONE;
}

float Animator::NormalizedTime() const {
  if (current_ < 0) return 0;
  const Clip& clip = states_[static_cast<std::size_t>(current_)].clip;
  if (clip.length <= 0) return 1;
  // A loop of length 2 at time 5 gives 2.5, so an exit time of 0.9 stays met once the first pass
  // reaches it. A clip that does not loop stops at 1.
  double t = clip.loop ? time_ : std::min(time_, static_cast<double>(clip.length));
  return static_cast<float>(t / clip.length);
}

float Animator::FadeWeight() const {
  if (next_ < 0) return 0;
  return fade_ > 0 ? std::clamp(fadeElapsed_ / fade_, 0.0f, 1.0f) : 1.0f;
}

void Animator::SetPaused(bool paused) {
  paused_ = paused;
  if (!paused_) Wake();
}

// Answering false takes a paused animator off the ticking list; SetPaused(false) wakes it again. A
// dt of 0 still fires events due at time 0 and checks transitions.
bool Animator::TickAnimation(float gameDt, float realDt) {
  if (paused_) return false;
  Advance(timeSource_ == TimeSource::Real ? realDt : gameDt);
  return !Settled();
}

bool Animator::Settled() const {
  // Before the first state has begun, the animator must stay awake so that the next tick can start
  // the default one.
  if (current_ < 0) return states_.empty() || begun_;
  if (next_ >= 0 || poseDirty_) return false;
  // A finished clip waits for a parameter or a Play to wake it.
  const Clip& clip = states_[static_cast<std::size_t>(current_)].clip;
  if (clip.loop && clip.length > 0) return false;
  // Step clamps the time of a clip that does not loop to exactly its length, so this comparison is
  // reached without rounding trouble.
  return time_ >= clip.length;
}

// Fires events in the half-open span after `from` up to and including `to`, so one lying on a
// frame boundary fires once. A fresh state uses -1 as `from` to include events at time 0. With a
// loop of length 2, going from 1.8 to 2.7 fires an event at 0.5, since its second occurrence falls
// at 2.5.
bool Animator::Step(int state, double& time, bool& fresh, float dt) {
  const State& s = states_[static_cast<std::size_t>(state)];
  const Clip& clip = s.clip;
  double from = fresh ? -1.0 : time;
  double to = time + static_cast<double>(dt) * s.speed;
  if (!clip.loop || clip.length <= 0) to = std::min(to, static_cast<double>(clip.length));
  fresh = false;
  // Stored before any handler runs: `time` refers to the animator's own field, and writing it
  // later would overwrite the reset made by an Enter inside a handler.
  time = to;
  if (clip.events.empty()) return true;

  std::uint64_t generation = generation_;
  double length = clip.length;
  int firstLoop = 0, lastLoop = 0;
  if (clip.loop && length > 0) {
    firstLoop = static_cast<int>(std::floor(std::max(from, 0.0) / length));
    lastLoop = static_cast<int>(std::floor(to / length));
    // Older loops are skipped, not the latest ones, so the events nearest to the new time still
    // fire.
    firstLoop = std::max(firstLoop, lastLoop - MAX_LOOPS_PER_STEP);
  }
  for (int k = firstLoop; k <= lastLoop; ++k)
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
      double at = k * length + clip.events[i].time;
      if (at <= from || at > to) continue;
      std::string name = clip.events[i].name;  // copied: a handler may change the animator
      // Looked up anew for each event. Map entries stay put when others are added, so a handler
      // may subscribe to a new name during the emit.
      auto it = eventSignals_.find(name);
      if (it != eventSignals_.end()) it->second.emit();
      onEvent.emit(name);
      if (generation != generation_) return false;
    }
  return true;
}

// Takes the first transition, in the order added, whose state, exit time and conditions all match.
// At most one is taken per call.
bool Animator::CheckTransitions() {
  const std::string& current = CurrentState();
  float normalized = NormalizedTime();
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != current) continue;
    // A transition from any state does not re-enter its own target, which would restart it for as
    // long as the conditions hold. One that names its `from` state may do so.
    if (t.from.empty() && t.to == current) continue;
    if (t.exitTime >= 0 && normalized < t.exitTime) continue;
    bool pass = true;
    for (const Condition& c : t.conditions) {
      // A parameter that does not exist reads as 0, so a False condition on it passes.
      float v = GetFloat(c.param);
      switch (c.op) {
        case Op::True: pass = v != 0; break;
        case Op::False: pass = v == 0; break;
        case Op::Greater: pass = v > c.value; break;
        case Op::Less: pass = v < c.value; break;
        case Op::Equal: pass = v == c.value; break;
        case Op::NotEqual: pass = v != c.value; break;
      }
      if (!pass) break;
    }
    if (!pass) continue;
    int target = Find(t.to);
    if (target < 0) {
      log::Error("animator transition to a missing state '{}'", t.to);
      continue;
    }
    // Triggers are spent only by a transition that is really taken, and before Enter, so one set
    // again by an onStateEntered handler survives.
    for (const Condition& c : t.conditions)
      if (Param* p = FindParam(c.param); p && p->type == ParamType::Trigger) p->value = 0;
    Enter(target, t.fade);
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (states_.empty()) return;
  auto self = weak_from_this().lock();  // kept alive while handlers run
  if (current_ < 0) {
    if (begun_) return;
    int start = default_.empty() ? 0 : Find(default_);
    if (start < 0) {
      log::Error("animator has no default state '{}'", default_);
      start = 0;
    }
    Enter(start, 0);
  }
  std::uint64_t generation = generation_;
  // After a change of state by a handler, the rest of this step would mix old and new states. The
  // new pose is applied at once and its time starts moving on the next Advance.
  if (!Step(current_, time_, fresh_, dt) || generation != generation_) {
    ApplyPose();
    return;
  }
  if (next_ >= 0) {
    if (!Step(next_, nextTime_, nextFresh_, dt) || generation != generation_) {
      ApplyPose();
      return;
    }
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fade_) {
      // The incoming state keeps the time it gathered during the fade. onStateEntered was already
      // emitted when the fade began, so Enter is not used here.
      current_ = next_;
      time_ = nextTime_;
      fresh_ = nextFresh_;
      next_ = -1;
      poseDirty_ = true;
    }
  }
  // Transitions wait for a fade to end; a trigger set meanwhile stays set and is seen in the same
  // Advance that finishes the fade.
  if (next_ < 0) CheckTransitions();
  ApplyPose();
}

// Gives each pair of target and property one channel shared by all states, so that a cross-fade
// blends matching tracks. Rebuilding reads the rest values anew and forgets what was last written.
void Animator::BuildChannels() {
  channelsDirty_ = false;
  channels_.clear();
  trackChannels_.assign(states_.size(), {});
  if (!sink_) return;
  struct Key {
    const std::string* target;
    Property property;
  };
  std::vector<Key> keys;
  for (std::size_t s = 0; s < states_.size(); ++s)
    for (const Track& track : states_[s].clip.tracks) {
      int found = -1;
      for (std::size_t c = 0; c < keys.size(); ++c)
        if (*keys[c].target == track.target && keys[c].property == track.property) found = static_cast<int>(c);
      if (found < 0) {
        int slot = sink_->Resolve(track.target, track.property);
        keys.push_back({&track.target, track.property});
        glm::vec4 rest = slot >= 0 ? sink_->Read(slot) : glm::vec4(0);
        channels_.push_back({slot, track.property, rest, rest, nullptr, false});
        found = static_cast<int>(channels_.size()) - 1;
      }
      trackChannels_[s].push_back(channels_[static_cast<std::size_t>(found)].slot >= 0 ? found : -1);
    }
  poseA_.assign(channels_.size(), glm::vec4(0));
  poseB_.assign(channels_.size(), glm::vec4(0));
  spriteA_.assign(channels_.size(), nullptr);
  spriteB_.assign(channels_.size(), nullptr);
  hasA_.assign(channels_.size(), 0);
  hasB_.assign(channels_.size(), 0);
}

void Animator::ApplyPose() {
  if (current_ < 0) return;
  // Cleared even without a sink, or an unbound animator could never settle. Bind sets it again.
  poseDirty_ = false;
  if (!sink_) return;
  if (channelsDirty_) BuildChannels();
  if (channels_.empty()) return;
  auto sample = [&](int state, double time, std::vector<glm::vec4>& pose, std::vector<const std::string*>& sprites,
                    std::vector<char>& has) {
    // Old samples are left in the pose vectors; these flags alone say which entries belong to this
    // state.
    std::fill(has.begin(), has.end(), 0);
    if (state < 0) return;
    const Clip& clip = states_[static_cast<std::size_t>(state)].clip;
    auto t = static_cast<float>(ClipTime(clip, time));
    const auto& map = trackChannels_[static_cast<std::size_t>(state)];
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
      int ch = map[i];
      if (ch < 0) continue;
      const Track& track = clip.tracks[i];
      auto c = static_cast<std::size_t>(ch);
      if (track.property == Property::Sprite) {
        const Keyframe* k = track.KeyAt(t);
        // Before its first key a sprite track shows that first key, just as Sample holds the first
        // value for numbers.
        if (!k && !track.keys.empty()) k = &track.keys.front();
        sprites[c] = k ? &k->sprite : nullptr;
        has[c] = k != nullptr;
      } else {
        pose[c] = track.Sample(t);
        has[c] = !track.keys.empty();
      }
    }
  };
  sample(current_, time_, poseA_, spriteA_, hasA_);
  sample(next_, nextTime_, poseB_, spriteB_, hasB_);
  bool fading = next_ >= 0;
  float w = FadeWeight();

  for (std::size_t c = 0; c < channels_.size(); ++c) {
    Channel& ch = channels_[c];
    if (ch.property == Property::Sprite) {
      const std::string* sprite = nullptr;
      if (fading && w >= 0.5f)
        sprite = hasB_[c] ? spriteB_[c] : nullptr;
      else if (hasA_[c])
        sprite = spriteA_[c];
      // Compares addresses, not names: staying on the same key writes nothing, while another key
      // with an equal name writes again.
      if (sprite && sprite != ch.sprite) {
        ch.sprite = sprite;
        sink_->WriteSprite(ch.slot, *sprite);
      }
      continue;
    }
    glm::vec4 v;
    if (!fading) {
      // Outside a fade, a property the current state has no track for keeps its last value; only a
      // fade brings it back to rest.
      if (!hasA_[c]) continue;
      v = poseA_[c];
    } else if (IsStepped(ch.property)) {
      if (w >= 0.5f)
        v = hasB_[c] ? poseB_[c] : ch.rest;
      else
        v = hasA_[c] ? poseA_[c] : ch.rest;
    } else {
      if (!hasA_[c] && !hasB_[c]) continue;
      glm::vec4 a = hasA_[c] ? poseA_[c] : ch.rest;
      glm::vec4 b = hasB_[c] ? poseB_[c] : ch.rest;
      // A side without a track counts as the rest value: fading from 10 to a rest of 0 gives 7.5
      // at weight 0.25.
      v = a * (1 - w) + b * w;
    }
    // Writing only changes keeps a still pose from redrawing the screen.
    if (ch.everWritten && v == ch.written) continue;
    ch.everWritten = true;
    ch.written = v;
    sink_->Write(ch.slot, v);
  }
}

}  // namespace tessgrid::anim
