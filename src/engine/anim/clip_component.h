// The layout component "Clip": an animator whose states, clips, parameters and transitions
// are written in the layout, playing on its node and the node's children.
//
//   <Clip default="Show">
//     <Param name="Open" type="trigger"/>
//     <State name="Show" length="2.4">
//       <Track property="alpha" keys="0:0 0.2:1 2.2:1 2.4:0"/>
//       <Track target="Icon" property="scale" keys="0:0.6 0.3:1.1 0.4:1" ease="OutQuad"/>
//       <Track target="Lid" property="sprite" keys="0:fx/chest_closed 0.5:fx/chest_open"/>
//       <Event time="2.4" name="DestroyMe"/>
//     </State>
//     <Transition from="Show" to="Hide" when="Open" fade="0.2"/>
//   </Clip>
//
// <Clip>: default (the first state otherwise), time (game or real).
// <Param>: name, type (bool, int, float, trigger), value.
// <State>: name, length (else the last key or event), loop, speed.
// <Track>: target (a path below the node), property, keys "time:value" with an optional
//   "~Ease" for the stretch after the key, ease (for every key without its own).
// <Event>: time, name.
// <Transition>: from (else any state), to, when ("Open", "!Visible", "Count > 3" joined by
//   "&&"), exit (share of the clip played first), fade (seconds).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sigc++/connection.h>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tessgrid::anim {

// What a Clip component is made from; kept so that clones build animators of their own.
struct ClipDefinition {
  struct Param {
    std::string name;
    Animator::ParamType type;
    float value;
  };
  std::vector<Animator::State> states;
  std::vector<Param> params;
  std::vector<Animator::Transition> transitions;
  std::string defaultState;
  TimeSource time = TimeSource::Game;

  std::shared_ptr<Animator> Build() const;
};

// Reads a <Clip> element; problems are logged with their line and leave the part out.
ClipDefinition ParseClip(const scene::Markup& m);

class ClipComponent final : public scene::ComponentOf<ClipComponent>, public PoseSink {
 public:
  ClipComponent();
  explicit ClipComponent(ClipDefinition definition);
  ClipComponent(const ClipComponent& other);
  ~ClipComponent() override;

  Animator& GetAnimator() { return *animator_; }
  const std::shared_ptr<Animator>& AnimatorPtr() const { return animator_; }
  const ClipDefinition& Definition() const { return definition_; }

  void Play(std::string_view state, float fade = 0) { animator_->Play(state, fade); }
  void SetBool(std::string_view name, bool value) { animator_->SetBool(name, value); }
  void SetInt(std::string_view name, int value) { animator_->SetInt(name, value); }
  void SetFloat(std::string_view name, float value) { animator_->SetFloat(name, value); }
  void SetTrigger(std::string_view name) { animator_->SetTrigger(name); }
  sigc::connection OnEvent(std::string_view name, std::function<void()> handler) {
    return animator_->OnEvent(name, std::move(handler));
  }

  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // PoseSink: tracks land on the node and its children.
  int Resolve(const std::string& target, Property property) override;
  glm::vec4 Read(int slot) override;
  void Write(int slot, const glm::vec4& value) override;
  void WriteSprite(int slot, const std::string& sprite) override;

 private:
  struct Slot {
    scene::Ref<scene::Node> node;
    Property property;
  };
  ClipDefinition definition_;
  std::shared_ptr<Animator> animator_;
  std::vector<Slot> slots_;
};

}  // namespace tessgrid::anim
