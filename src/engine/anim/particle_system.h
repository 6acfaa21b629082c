// The layout component "Particles": an emitter on its node, drawn in the node's place in the
// drawing order, so a raised subtree raises its particles too.
//
//   <Particles sprite="fx/sparkle" burst="0:24" duration="0.6" lifetime="0.5..0.9"
//              speed="300..700" spread="360" gravity="0 -1200" size="24..44"
//              sizes="0:1 1:0.2" colours="0:#ffdb7a 0.7:#f6ae2d 1:#f6ae2d00" spin="-360..360"
//              autoplay="true"/>
//
// Attributes: rate, burst ("time:count" pairs), duration, loop, lifetime, speed, angle,
// spread, radius, gravity, damping, size, sizes ("share:scale" pairs), colours ("share:#colour"
// pairs), rotation, spin, sprite, space (world or local), max, autoplay (plays each time the
// node is enabled), and a graphic's colour, which tints every particle.
#pragma once
#include <memory>

#include "engine/anim/animations.h"
#include "engine/anim/particle_emitter.h"
#include "engine/scene/graphic.h"

namespace tessgrid::anim {

class ParticleSystem final : public scene::ComponentOf<ParticleSystem, scene::Graphic> {
 public:
  ParticleSystem();
  explicit ParticleSystem(ParticleSettings settings);
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  ParticleEmitter& Emitter() { return runner_->emitter; }
  bool Autoplay() const { return autoplay_; }
  void SetAutoplay(bool on) { autoplay_ = on; }

  void Play();
  void Stop(bool clear = false);
  void Emit(int count);

  void Configure(const scene::Markup& m) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Draw(scene::DrawContext& ctx) override;

 protected:
  // Particles draw themselves; there is no fixed mesh.
  void BuildMesh(scene::Mesh&) override {}

 private:
  struct Runner final : Ticking {
    ParticleSystem* owner = nullptr;  // cleared by the owner's destructor
    ParticleEmitter emitter;
    bool TickAnimation(float gameDt, float realDt) override;
  };
  void Wake();

  std::shared_ptr<Runner> runner_;
  bool autoplay_ = false;
};

}  // namespace tessgrid::anim
