/*
 * Steps particle emitters directly, without a scene or the shared Animations. Each test fills in
 * settings, starts the emitter with Play or Emit, advances it in frames of 1/60 s with a matrix
 * that places it in the world, and reads its particles or the quads it draws.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_emitter.h"
#include "engine/render/sprite.h"

namespace tessgrid::anim {
namespace {

constexpr float STEP = 1.0f / 60.0f;
const glm::mat3 IDENTITY(1.0f);

void RunFor(ParticleEmitter& e, float seconds, const glm::mat3& toWorld = IDENTITY) {
  int frames = static_cast<int>(seconds / STEP + 0.5f);
  for (int i = 0; i < frames; ++i) e.Step(STEP, toWorld);
}

TEST(ParticleEmitterTest, BurstsAndRateSpawnAndLifetimeEnds) {
  ParticleSettings s;
  s.bursts = {{0, 10}, {0.5f, 5}};
  s.rate = 30;
  s.duration = 1;
  s.lifetime = {2, 2};
  s.maxParticles = 100;
  ParticleEmitter e(s);
  e.Play();
  e.Step(STEP, IDENTITY);
  EXPECT_EQ(e.Particles().size(), 10u) << "the burst at 0, and half a particle of rate owed";
  RunFor(e, 1.0f);
  EXPECT_FALSE(e.IsEmitting()) << "not looping: one cycle";
  // Ten and five from the bursts plus 30 per second for 1 s; a life of 2 s means that none has
  // died yet.
  EXPECT_NEAR(static_cast<int>(e.Particles().size()), 10 + 5 + 30, 1);
  RunFor(e, 2.1f);
  EXPECT_TRUE(e.Particles().empty());
  EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEmitterTest, LoopingRepeatsBurstsAndTheCapHolds) {
  ParticleSettings s;
  s.bursts = {{0, 4}};
  s.duration = 0.25f;
  s.looping = true;
  s.lifetime = {10, 10};
  s.maxParticles = 14;
  ParticleEmitter e(s);
  e.Play();
  std::size_t capacity = e.Particles().capacity();
  RunFor(e, 0.6f);
  EXPECT_EQ(e.Particles().size(), 12u);  // at 0, 0.25 and 0.5
  // The fourth burst, at 0.75 s, would make 16 particles, so the cap of 14 lets in two of its
  // four. Their life of 10 s keeps the others from making room.
  RunFor(e, 1.0f);
  EXPECT_EQ(e.Particles().size(), 14u);
  EXPECT_EQ(e.Particles().capacity(), capacity) << "room was made once, up front";
  // With true the living particles go too; otherwise they would keep the emitter alive for
  // seconds.
  e.Stop(true);
  EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEmitterTest, MotionFollowsAngleGravityAndSpace) {
  ParticleSettings s;
  s.angle = 0;
  s.spread = 0;
  s.speed = {100, 100};
  s.gravity = {0, -200};
  s.lifetime = {5, 5};
  ParticleEmitter e(s);
  glm::mat3 moved(1.0f);
  moved[2] = glm::vec3(500, 300, 1);  // the emitter sits at (500, 300)
  e.Emit(1);
  e.Step(STEP, moved);
  // The matrix returns to identity, yet the particle keeps the world position where it was born: x
  // is 500 + 100 = 600.
  RunFor(e, 1.0f, IDENTITY);
  const Particle& p = e.Particles().front();
  EXPECT_NEAR(p.position.x, 600, 3);
  EXPECT_NEAR(p.position.y, 300 - 100, 5) << "gravity pulled it down by g t^2 / 2";

  s.space = ParticleSettings::Space::Local;
  ParticleEmitter local(s);
  local.Emit(1);
  local.Step(STEP, moved);
  // Exactly the origin, although its speed is 100: a particle does not move in the step that
  // brings it out.
  EXPECT_EQ(local.Particles().front().position, glm::vec2(0, 0)) << "local particles start at the emitter";
}

TEST(ParticleEmitterTest, SizeAndColourFollowTheirCurvesAndDrawAsQuads) {
  ParticleSettings s;
  s.speed = {0, 0};
  s.size = {40, 40};
  s.lifetime = {1, 1};
  s.sizeOverLife = {{0, 1}, {1, 0}};
  s.colourOverLife = {{0, {1, 0.5f, 0, 1}}, {1, {1, 0.5f, 0, 0}}};
  ParticleEmitter e(s);
  e.Emit(3);
  e.Step(STEP, IDENTITY);
  RunFor(e, 0.5f);
  const Particle& p = e.Particles().front();
  EXPECT_NEAR(e.SizeAt(p), 20, 0.5f);
  EXPECT_NEAR(e.ColourAt(p).a, 0.5f, 0.02f);

  render::DrawList list;
  render::Sprite sprite;
  sprite.texture = 7;
  sprite.width = 20;
  sprite.height = 10;
  glm::mat3 flip(1.0f);
  flip[1][1] = -1;  // y down on screen
  flip[2] = glm::vec3(100, 100, 1);
  e.Draw(list, flip, &sprite, {1, 1, 1, 0.5f});
  ASSERT_EQ(list.vertices.size(), 12u);
  ASSERT_EQ(list.commands.size(), 1u) << "one batch";
  EXPECT_EQ(list.commands[0].texture, 7u);
  // Corners 0 and 2 of a quad lie opposite each other, so their difference gives its width and
  // height: 20, and 20 * 10 / 20 = 10.
  const render::Vertex& tl = list.vertices[0];
  const render::Vertex& br = list.vertices[2];
  EXPECT_NEAR(br.x - tl.x, 20, 0.6f) << "as wide as the size";
  EXPECT_NEAR(br.y - tl.y, 10, 0.6f) << "and shaped like the sprite";
  EXPECT_LT(tl.y, br.y) << "the top corner is higher on screen";
  // Premultiplied: alpha 0.25 after the opacity, red 0.25, green 0.125.
  std::uint32_t rgba = tl.rgba;
  // Alpha is the lowest byte, red the highest and green the next: 0.25 * 255 is about 64 and 0.125
  // * 255 about 32.
  EXPECT_NEAR(static_cast<int>(rgba & 0xff), 64, 2);
  EXPECT_NEAR(static_cast<int>(rgba >> 24), 64, 2);
  EXPECT_NEAR(static_cast<int>((rgba >> 16) & 0xff), 32, 2);
}

}  // namespace
}  // namespace tessgrid::anim
