/*
 * Simulates particles and turns them into quads. Play, Stop and Emit merely set state; Step does
 * the work, first ageing and moving the living particles, then spawning from bursts, from the rate
 * and from the queued Emit counts, so a new particle is first drawn at age 0. Every spawn goes
 * through one function that enforces the cap and draws from the emitter's own random generator.
 * Drawing is const and reads the size and colour curves by the share of life passed.
 */
#include "engine/anim/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/sprite.h"

namespace tessgrid::anim {
namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

// Red lands in the top byte and alpha in the lowest. Each colour is multiplied by alpha before
// rounding: half-transparent red (1, 0, 0, 0.5) gives 127.5, rounded to 128, in both red and
// alpha, so 0x80000080.
std::uint32_t PackPremultiplied(const glm::vec4& c) {
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return channel(c.r * a) << 24 | channel(c.g * a) << 16 | channel(c.b * a) << 8 | channel(a);
}

// The third component of 1 lets the matrix's translation take part; directions must not come
// through here.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
  return glm::vec2(m * glm::vec3(p, 1));
}

}  // namespace

// Maps any 64-bit seed into 1..2147483646, the states this generator can hold. Given directly,
// seeds 0 and 1 would both start from state 1; here they start from 1 and 2.
ParticleEmitter::ParticleEmitter(ParticleSettings settings, std::uint64_t seed)
    : random_(static_cast<std::minstd_rand::result_type>(seed % 2147483646u + 1)) {
  SetSettings(std::move(settings));
}

void ParticleEmitter::SetSettings(ParticleSettings settings) {
  settings_ = std::move(settings);
  // Must be clamped before the cast to size_t below, where a negative count would become a huge
  // reservation.
  settings_.maxParticles = std::max(0, settings_.maxParticles);
  settings_.duration = std::max(0.0f, settings_.duration);
  // Bursts due in the same step fire in list order, so sorting decides which ones get the room
  // left under maxParticles.
  std::sort(settings_.bursts.begin(), settings_.bursts.end(),
            [](const auto& a, const auto& b) { return a.time < b.time; });
  // Room for every particle up front: a running emitter allocates nothing.
  auto most = static_cast<std::size_t>(settings_.maxParticles);
  if (particles_.size() > most) particles_.resize(most);
  particles_.reserve(most);
}

void ParticleEmitter::Play() {
  emitting_ = true;
  cycleTime_ = -1;  // the step that follows fires the bursts at time 0
  rateCarry_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
  emitting_ = false;
  // Emit counts not yet placed are dropped too, even when the living particles stay.
  pendingEmits_ = 0;
  if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
  // Spawning waits for Step, which has the matrix that places world particles. A negative count
  // adds nothing.
  pendingEmits_ += std::max(0, count);
}

void ParticleEmitter::Spawn(const glm::mat3& toWorld) {
  // At the cap a spawn is dropped, not postponed: with a maximum of 64 and none alive, a burst of
  // 100 loses 36.
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  auto pick = [this](Range r) {
    // An empty or reversed range yields its minimum, because the distribution requires min <= max.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(random_);
  };
  // The spread is centred on the angle: 90 with a spread of 60 picks from 60 to 120 degrees.
  float angle = (settings_.angle + pick({-settings_.spread / 2, settings_.spread / 2})) * DEG;
  glm::vec2 direction{std::cos(angle), std::sin(angle)};
  glm::vec2 at{0, 0};
  if (settings_.radius > 0) {
    float a = pick({0, 360}) * DEG;
    // The square root spreads births evenly over the disc's area. A pick of 0.25 lands at half the
    // radius, and the inner half-radius disc holds a quarter of the area.
    float r = settings_.radius * std::sqrt(pick({0, 1}));
    at = {std::cos(a) * r, std::sin(a) * r};
  }
  if (settings_.space == ParticleSettings::Space::World) {
    at = Apply(toWorld, at);
    // Only the linear part turns the direction, and normalising it keeps the emitter's scale out
    // of the speed. A matrix that collapses the direction to zero length leaves it unturned.
    glm::vec2 turned = glm::mat2(toWorld) * direction;
    float length = std::hypot(turned.x, turned.y);
    if (length > 0) direction = turned / length;
  }
  Particle p;
  p.position = at;
  p.velocity = direction * pick(settings_.speed);
  p.age = 0;
  // The lower bound keeps life above zero, as both over-life curves divide by it.
  p.life = std::max(0.001f, pick(settings_.lifetime));
  p.size = pick(settings_.size);
  p.rotation = pick(settings_.rotation);
  p.spin = pick(settings_.spin);
  particles_.push_back(p);
}

void ParticleEmitter::Step(float dt, const glm::mat3& toWorld) {
  // With no time passed nothing changes, and queued Emit counts wait for a later step.
  if (dt <= 0) return;
  // Damping 2 over 0.1 s keeps 0.8 of the velocity; the floor at 0 stops a long step from
  // reversing it.
  float keep = std::max(0.0f, 1 - settings_.damping * dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle fills the gap, and i stays put because that particle has not been
      // stepped yet. Removal therefore changes the drawing order.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + settings_.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }

  if (emitting_) {
    float from = cycleTime_;
    // The -1 left by Play counts as 0 here, so the first step ends at dt, while `from` keeps -1 to
    // let bursts at time 0 pass the strict comparison.
    float to = std::max(0.0f, cycleTime_) + dt;
    // Bursts of the cycle passed, and of the next one when a loop wraps within this step.
    for (int pass = 0; pass < 2; ++pass) {
      float end = std::min(to, settings_.duration);
      for (const auto& burst : settings_.bursts)
        if (burst.time > from && burst.time <= end)
          for (int n = 0; n < burst.count; ++n) Spawn(toWorld);
      if (to < settings_.duration || !settings_.looping || settings_.duration <= 0) break;
      // With a looping duration of 1, going from 0.9 by 0.2 fires bursts in (0.9, 1], then wraps
      // to 0.1 and fires those from 0 to 0.1.
      to -= settings_.duration;
      from = -1;
    }
    // Fractions carry over between steps: a rate of 30 at 1/60 s adds 0.5 each time, giving one
    // particle every second step.
    rateCarry_ += settings_.rate * dt;
    for (; rateCarry_ >= 1; rateCarry_ -= 1) Spawn(toWorld);
    cycleTime_ = to;
    if (to >= settings_.duration && !settings_.looping) emitting_ = false;
  }
  // Outside the emitting branch, so Emit works on a stopped emitter.
  for (; pendingEmits_ > 0; --pendingEmits_) Spawn(toWorld);
}

// Keys are read in list order and must have rising t, since SetSettings sorts only the bursts.
// Outside the keys the nearest one holds. With keys 0:1 and 1:0.2, a particle of size 40 at half
// its life has scale 0.6 and size 24.
float ParticleEmitter::SizeAt(const Particle& p) const {
  const auto& keys = settings_.sizeOverLife;
  float scale = 1;
  if (!keys.empty()) {
    float t = p.age / p.life;
    if (t <= keys.front().t) {
      scale = keys.front().scale;
    } else if (t >= keys.back().t) {
      scale = keys.back().scale;
    } else {
      for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
          float span = keys[i].t - keys[i - 1].t;
          float u = span > 0 ? (t - keys[i - 1].t) / span : 1;
          scale = keys[i - 1].scale * (1 - u) + keys[i].scale * u;
          break;
        }
    }
  }
  return p.size * scale;
}

// Works like SizeAt and blends straight alpha; premultiplying waits until the tint has been
// applied.
glm::vec4 ParticleEmitter::ColourAt(const Particle& p) const {
  const auto& keys = settings_.colourOverLife;
  if (keys.empty()) return glm::vec4(1);
  float t = p.age / p.life;
  if (t <= keys.front().t) return keys.front().rgba;
  if (t >= keys.back().t) return keys.back().rgba;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      float u = span > 0 ? (t - keys[i - 1].t) / span : 1;
      return keys[i - 1].rgba * (1 - u) + keys[i].rgba * u;
    }
  return keys.back().rgba;
}

void ParticleEmitter::Draw(render::DrawList& list, const glm::mat3& toScreen, const render::Sprite* sprite,
                           glm::vec4 tint) const {
  render::TextureId texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1, aspectX = 1, aspectY = 1;
  if (sprite && sprite->Valid()) {
    texture = sprite->texture;
    u0 = sprite->u0, v0 = sprite->v0, u1 = sprite->u1, v1 = sprite->v1;
    // The particle's size is the longer side of the sprite: 200 by 100 gives aspects 1 and 0.5.
    float longest = std::max(sprite->width, sprite->height);
    aspectX = sprite->width / longest;
    aspectY = sprite->height / longest;
  }
  for (const Particle& p : particles_) {
    glm::vec4 colour = ColourAt(p) * tint;
    if (colour.a <= 0) continue;
    float half = SizeAt(p) * 0.5f;
    if (half <= 0) continue;
    float c = std::cos(p.rotation * DEG), s = std::sin(p.rotation * DEG);
    // Half-extents along the particle's own turned axes; at rotation 0 they are (half, 0) and (0,
    // half) before the aspects.
    glm::vec2 ax = glm::vec2(c, s) * (half * aspectX);
    glm::vec2 ay = glm::vec2(-s, c) * (half * aspectY);
    std::uint32_t rgba = PackPremultiplied(colour);
    auto corner = [&](glm::vec2 local, float u, float v) {
      glm::vec2 q = Apply(toScreen, local);
      return render::Vertex{q.x, q.y, u, v, rgba};
    };
    // Layout space is y up, so the top corners lie along +ay.
    const render::Vertex quad[4] = {
        corner(p.position - ax + ay, u0, v0),
        corner(p.position + ax + ay, u1, v0),
        corner(p.position + ax - ay, u1, v1),
        corner(p.position - ax - ay, u0, v1),
    };
    list.Quad(texture, quad);
  }
}

}  // namespace tessgrid::anim
