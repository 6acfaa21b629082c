// The layout component "Tween": a tween of its node's property, set up in the layout and
// played by code. Screens gather theirs by id ("in", "out") and play them as groups.
//
//   <Tween id="in" property="scale" from="0.6" to="1" duration="0.3" ease="OutBack"/>
//   <Tween id="breath" property="scale" to="1.06" duration="0.8" ease="InOutSine"
//          loops="-1" loop="yoyo" autoplay="true"/>
//
// Attributes: id, property (position: the pivot in the parent's space; offset or pos: the
// offset from the anchors, as a node's pos; scale, rotation, alpha, colour, size, fill),
// from (else the value when it starts), to, relative, duration, delay, ease, loops (-1 for
// ever), loop (restart, yoyo, incremental), time (game, real), autoplay (plays each time the
// node is enabled).
#pragma once
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/anim/clip.h"
#include "engine/anim/value_tween.h"
#include "engine/scene/component.h"

namespace tessgrid::anim {

class TweenComponent final : public scene::ComponentOf<TweenComponent> {
 public:
  struct Settings {
    std::string id;
    Property property = Property::Scale;
    std::optional<glm::vec4> from;
    glm::vec4 to{1};
    bool relative = false;
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TimeSource time = TimeSource::Game;
    bool autoplay = false;
  };

  TweenComponent() = default;
  explicit TweenComponent(Settings settings) : settings_(std::move(settings)) {}
  // A clone gets the settings and a tween of its own.
  TweenComponent(const TweenComponent& other) : ComponentOf(other), settings_(other.settings_) {}
  ~TweenComponent() override;

  const std::string& Id() const { return settings_.id; }
  const Settings& GetSettings() const { return settings_; }
  // The tween, made when the component goes live and paused until played. Null before.
  const ValueTweenPtr& Get() const { return tween_; }
  // Delay and duration: what a group of tweens waits for.
  float Length() const { return settings_.delay + settings_.duration; }

  // Changes that code makes before playing (a finger that points somewhere new). They reach
  // the live tween at once.
  void SetFrom(std::optional<glm::vec4> from);
  void SetTo(glm::vec4 to);
  void SetDuration(float seconds);
  // Kills the tween and makes a new one from the settings, paused at its start. Hooks on the
  // old tween stay with it.
  void Rebuild();

  void Configure(const scene::Markup& m) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  void Build();

  Settings settings_;
  ValueTweenPtr tween_;
};

}  // namespace tessgrid::anim
