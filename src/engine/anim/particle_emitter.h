// Simple particles: an emitter spawns sprites at a rate and in bursts, each living a while,
// flying off at a speed within an angle, pulled by gravity, sized and coloured over its life.
// The simulation is plain data, so it runs and is tested without a window; drawing appends
// quads to a draw list through whatever transform the scene gives.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_list.h"

namespace tessgrid::render {
struct Sprite;
}

namespace tessgrid::anim {

struct Range {
  float min = 0, max = 0;
};

struct ParticleSettings {
  enum class Space {
    World,  // particles stay where they were born when the emitter moves
    Local,  // particles move with the emitter
  };
  struct Burst {
    float time = 0;  // seconds into the emitter's cycle
    int count = 0;
  };
  struct SizeKey {
    float t = 0;  // share of the particle's life
    float scale = 1;
  };
  struct ColourKey {
    float t = 0;
    glm::vec4 rgba{1};  // straight alpha
  };

  float rate = 0;  // particles a second while emitting
  std::vector<Burst> bursts;
  float duration = 1;  // seconds of a cycle; bursts repeat each cycle when looping
  bool looping = false;
  Range lifetime{1, 1};
  Range speed{100, 100};                  // layout units a second
  float angle = 90;                       // degrees, counter-clockwise from +x; 90 is up
  float spread = 360;                     // degrees around the angle
  float radius = 0;                       // born anywhere on a disc of this radius
  glm::vec2 gravity{0, 0};                // layout units a second squared; y is up
  float damping = 0;                      // share of the speed lost a second
  Range size{20, 20};                     // layout units
  std::vector<SizeKey> sizeOverLife;      // multiplies the size; empty keeps it
  std::vector<ColourKey> colourOverLife;  // empty is white
  Range rotation{0, 0};                   // degrees at birth
  Range spin{0, 0};                       // degrees a second
  std::string sprite;                     // empty draws plain squares
  Space space = Space::World;
  int maxParticles = 64;
};

struct Particle {
  glm::vec2 position;  // in the emitter's space or the world's, as the settings say
  glm::vec2 velocity;
  float age;
  float life;
  float size;
  float rotation;
  float spin;
};

class ParticleEmitter {
 public:
  explicit ParticleEmitter(ParticleSettings settings = {}, std::uint64_t seed = 1);

  // Starts a cycle from its beginning; particles alive stay.
  void Play();
  // Stops emitting; with `clear` the living particles go too.
  void Stop(bool clear = false);
  // Spawns particles now, playing or not.
  void Emit(int count);

  // Moves everything on. `toWorld` places the emitter in world space, for spawning world
  // particles; local ones ignore it.
  void Step(float dt, const glm::mat3& toWorld);

  // Appends a quad per particle. `toScreen` maps the particles' space to screen pixels;
  // `tint` (straight alpha) multiplies every colour.
  void Draw(render::DrawList& list, const glm::mat3& toScreen, const render::Sprite* sprite,
            glm::vec4 tint = glm::vec4(1)) const;

  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  const ParticleSettings& Settings() const { return settings_; }
  void SetSettings(ParticleSettings settings);
  float CycleTime() const { return cycleTime_; }

  // Over-life curves, for drawing and tests.
  float SizeAt(const Particle& p) const;
  glm::vec4 ColourAt(const Particle& p) const;

 private:
  void Spawn(const glm::mat3& toWorld);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::minstd_rand random_;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;   // part of a particle owed by the rate
  int pendingEmits_ = 0;  // asked for by Emit before the next step placed them
};

}  // namespace tessgrid::anim
