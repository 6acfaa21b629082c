// A state machine of clips. Each state plays a clip; transitions move between states when
// parameters (bools, ints, floats, triggers) say so or when a state has played long enough,
// cross-fading over a time of their own. Clip events reach subscribers by name; they run in
// headless runs as in windowed ones, so game logic may rely on them:
//
//   _animator->OnEvent("DestroyMe", Guard(*this, [this] { GetNode()->Destroy(); }));
//   _animator->SetTrigger("Open");
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sigc++/signal.h>

#include "engine/anim/animations.h"
#include "engine/anim/clip.h"

namespace tessgrid::anim {

// Where an animator's tracks land. A slot is found once per track target and property.
class PoseSink {
 public:
  virtual ~PoseSink() = default;
  // A slot for a track, or -1 when its target is missing.
  virtual int Resolve(const std::string& target, Property property) = 0;
  virtual glm::vec4 Read(int slot) = 0;
  virtual void Write(int slot, const glm::vec4& value) = 0;
  virtual void WriteSprite(int slot, const std::string& sprite) = 0;
};

class Animator final : public Ticking, public std::enable_shared_from_this<Animator> {
 public:
  enum class ParamType { Bool, Int, Float, Trigger };
  enum class Op { True, False, Greater, Less, Equal, NotEqual };

  struct Condition {
    std::string param;
    Op op = Op::True;
    float value = 0;
  };
  struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<Condition> conditions;
    float exitTime = -1;  // share of the clip played before it may leave; below 0: any time
    float fade = 0;       // seconds of cross-fade
  };
  struct State {
    std::string name;
    Clip clip;
    float speed = 1;
  };

  static std::shared_ptr<Animator> Create();

  // Set-up.
  void AddState(State state);
  void AddParameter(std::string name, ParamType type, float initial = 0);
  void AddTransition(Transition transition);
  void SetDefaultState(std::string name) { default_ = std::move(name); }
  void SetTimeSource(TimeSource source) { timeSource_ = source; }
  // Where the tracks land; the sink's current values are the rest pose that cross-fades blend
  // from where a clip has no track. Null detaches.
  void Bind(PoseSink* sink);

  // Control. Play jumps to a state, or fades into it; the default state (else the first)
  // plays when the animator first ticks. Stop leaves the pose as it is. Unknown names are
  // logged and ignored.
  void Play(std::string_view state, float fade = 0);
  void Stop();
  // A paused animator neither moves nor fires events (its node is inactive, say).
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Events by name; the connection ends the subscription.
  sigc::connection OnEvent(std::string_view name, std::function<void()> handler);
  sigc::signal<void(const std::string&)> onEvent;         // every event, by name
  sigc::signal<void(const std::string&)> onStateEntered;  // a state began (or began fading in)

  // Inspection.
  bool HasState(std::string_view name) const { return Find(name) >= 0; }
  const std::string& CurrentState() const;  // empty before the first tick
  const std::string& NextState() const;     // the state being faded into, or empty
  bool InTransition() const { return next_ >= 0; }
  float StateTime() const { return static_cast<float>(time_); }
  float NormalizedTime() const;  // share of the current clip played, counting loops
  float FadeWeight() const;      // 0 to 1 into the next state

  // Moves the machine on; ticked by Animations while playing.
  bool TickAnimation(float gameDt, float realDt) override;
  void Advance(float dt);

 private:
  Animator() = default;
  struct Param {
    std::string name;
    ParamType type;
    float value;
  };
  struct Channel {
    int slot;
    Property property;
    glm::vec4 rest;
    glm::vec4 written;
    const std::string* sprite;  // last sprite written
    bool everWritten;
  };

  int Find(std::string_view state) const;
  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  void SetParam(std::string_view name, float value, ParamType expected);
  void Wake();
  void Enter(int state, float fade);
  void BuildChannels();
  // Moves a state's time on, firing the events passed; false when a handler changed state.
  bool Step(int state, double& time, bool& fresh, float dt);
  bool CheckTransitions();
  void ApplyPose();
  bool Settled() const;

  std::vector<State> states_;
  std::vector<Param> params_;
  std::vector<Transition> transitions_;
  std::map<std::string, sigc::signal<void()>, std::less<>> eventSignals_;
  std::string default_;
  TimeSource timeSource_ = TimeSource::Game;
  PoseSink* sink_ = nullptr;

  std::vector<Channel> channels_;
  std::vector<std::vector<int>> trackChannels_;  // per state, per track
  std::vector<glm::vec4> poseA_, poseB_;
  std::vector<const std::string*> spriteA_, spriteB_;
  std::vector<char> hasA_, hasB_;

  int current_ = -1;
  int next_ = -1;
  double time_ = 0;      // in the current state, seconds of clip time, loops not wrapped
  double nextTime_ = 0;  // in the next state
  float fade_ = 0;
  float fadeElapsed_ = 0;
  bool paused_ = false;
  bool begun_ = false;  // a state has played, so the default no longer starts by itself
  bool fresh_ = false;  // just entered: events at time 0 are due
  bool nextFresh_ = false;
  bool poseDirty_ = true;
  bool channelsDirty_ = true;
  std::uint64_t generation_ = 0;  // counts state changes, to notice one made by a handler
};

}  // namespace tessgrid::anim
