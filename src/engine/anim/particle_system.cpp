/*
 * Puts a particle emitter on a scene node as a drawable component. The emitter lives in a shared
 * runner that is handed to the animation system, which ticks it; each tick steps the emitter and
 * marks the node for redrawing. Since the runner can outlive the component, it points back through
 * an owner pointer that the destructor clears. Markup is merged into the emitter's current
 * settings, and enabling or disabling the node starts or clears the particles.
 */
#include "engine/anim/particle_system.h"

#include <cctype>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/anim/markup_values.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/markup.h"
#include "engine/scene/scene.h"

namespace tessgrid::anim {
namespace {

// "a:b c:d" pairs.
std::vector<std::pair<std::string_view, std::string_view>> Pairs(std::string_view s) {
  // Splits on whitespace, then at each token's first colon: "0:24 0.5:10" gives ("0", "24") and
  // ("0.5", "10"). The views point into the input, which must outlive the result.
  std::vector<std::pair<std::string_view, std::string_view>> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    // Reached when only trailing whitespace was left.
    if (i == start) break;
    std::string_view token = s.substr(start, i - start);
    auto colon = token.find(':');
    if (colon == std::string_view::npos)
      out.push_back({token, {}});
    else
      out.push_back({token.substr(0, colon), token.substr(colon + 1)});
  }
  return out;
}

// Each constructor takes a new seed here, copies included, so that a copied component does not
// have to repeat the original's random sequence.
std::uint64_t NextSeed() {
  return Context::Get().random();
}

}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(ParticleSettings settings) : runner_(std::make_shared<Runner>()) {
  runner_->owner = this;
  runner_->emitter = ParticleEmitter(std::move(settings), NextSeed());
  SetRaycastTarget(false);
}

// A copy needs its own runner, or both components would share one emitter and one owner pointer.
// It takes over the settings and autoplay, but no living particles and no playing state.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf(other), runner_(std::make_shared<Runner>()), autoplay_(other.autoplay_) {
  runner_->owner = this;
  runner_->emitter = ParticleEmitter(other.runner_->emitter.Settings(), NextSeed());
}

ParticleSystem::~ParticleSystem() {
  // A tick arriving after this finds no owner and returns false instead of touching the destroyed
  // component.
  runner_->owner = nullptr;
}

// The tick reports false once the emitter has nothing alive, so whatever gives it new work must
// call this again.
void ParticleSystem::Wake() {
  Animations::Get().Wake(runner_);
}

void ParticleSystem::Play() {
  runner_->emitter.Play();
  Wake();
}

void ParticleSystem::Stop(bool clear) {
  runner_->emitter.Stop(clear);
  // After a clear the next tick sees no particles before or after its step and would not ask for a
  // redraw, so the old picture has to be dirtied here. Without a clear the remaining particles do
  // that as they move.
  if (clear && GetNode()) GetNode()->MarkVisualDirty();
}

void ParticleSystem::Emit(int count) {
  runner_->emitter.Emit(count);
  // The emitter has merely queued the count; a tick must come to place the particles.
  Wake();
}

bool ParticleSystem::Runner::TickAnimation(float gameDt, float) {
  if (!owner || !owner->ActiveAndEnabled()) return false;
  scene::Node* node = owner->GetNode();
  // Read before Step, which may remove the last particle. That is what gives the final redraw that
  // wipes it from the screen.
  bool hadParticles = !emitter.Particles().empty();
  emitter.Step(gameDt, node->CanvasMatrix());
  // Redraw while particles move, and once more when the last one goes; a paused game's
  // particles stand still and cost no drawing.
  if (gameDt > 0 && (hadParticles || !emitter.Particles().empty())) node->MarkVisualDirty();
  return emitter.IsAlive();
}

void ParticleSystem::OnEnabled() {
  Graphic::OnEnabled();
  // Autoplay begins a new cycle at each enabling. Otherwise an emitter played while the node was
  // inactive is woken now, because its ticks returned false until then.
  if (autoplay_)
    Play();
  else if (runner_->emitter.IsAlive())
    Wake();
}

void ParticleSystem::OnDisabled() {
  Graphic::OnDisabled();
  // Clears living particles and queued counts, so the node comes back empty when enabled again.
  runner_->emitter.Stop(true);
}

void ParticleSystem::Draw(scene::DrawContext& ctx) {
  const ParticleEmitter& e = runner_->emitter;
  if (e.Particles().empty()) return;
  // Stays null when no sprite is named or there is no sprite library, and the emitter then draws
  // untextured squares.
  const render::Sprite* sprite = nullptr;
  const std::string& name = e.Settings().sprite;
  if (!name.empty())
    if (auto* library = scene::GetServices().sprites) sprite = &library->Find(name);
  // World particles are kept in canvas space; local ones in the node's.
  glm::mat3 toScreen = ctx.toScreen;
  // Spawning already put world particles through the node's canvas matrix, so the node's own
  // transform must not be applied again.
  if (e.Settings().space == ParticleSettings::Space::World)
    if (scene::Scene* s = GetScene()) toScreen = s->CanvasToScreenMatrix();
  scene::Color c = GetColor();
  e.Draw(ctx.list, toScreen, sprite, {c.r, c.g, c.b, c.a * ctx.alpha});
}

void ParticleSystem::Configure(const scene::Markup& m) {
  Graphic::Configure(m);
  const scene::Attributes& a = m.attributes;
  // Starts from the current settings and uses them as defaults, so an attribute that is absent
  // leaves its value alone.
  ParticleSettings s = runner_->emitter.Settings();
  auto fail = [&](std::string_view key) {
    log::Error("Particles on line {}: {}=\"{}\" cannot be read", m.line, key, a.Get(key));
  };
  // A range that cannot be parsed is logged and the old one stays.
  auto range = [&](std::string_view key, Range& out) {
    if (!a.Has(key)) return;
    if (auto r = ParseRange(a.Get(key)))
      out = *r;
    else
      fail(key);
  };
  s.rate = std::max(0.0f, a.Float("rate", s.rate));
  if (a.Has("burst")) {
    // The attribute replaces the whole list. A bad pair is logged and ends the reading, but the
    // pairs before it are kept. Counts lose their fraction: 2.9 becomes 2.
    s.bursts.clear();
    for (auto [time, count] : Pairs(a.Get("burst"))) {
      auto t = scene::ParseFloat(time);
      auto n = scene::ParseFloat(count);
      if (!t || !n || *n < 0) {
        fail("burst");
        break;
      }
      s.bursts.push_back({*t, static_cast<int>(*n)});
    }
  }
  s.duration = std::max(0.0f, a.Float("duration", s.duration));
  s.looping = a.Bool("loop", s.looping);
  range("lifetime", s.lifetime);
  range("speed", s.speed);
  s.angle = a.Float("angle", s.angle);
  s.spread = a.Float("spread", s.spread);
  s.radius = std::max(0.0f, a.Float("radius", s.radius));
  s.gravity = a.Vec2("gravity", s.gravity);
  s.damping = std::max(0.0f, a.Float("damping", s.damping));
  range("size", s.size);
  if (a.Has("sizes")) {
    // Read like the bursts, with keys kept in the order written; the curves expect rising shares.
    s.sizeOverLife.clear();
    for (auto [t, v] : Pairs(a.Get("sizes"))) {
      auto at = scene::ParseFloat(t);
      auto scale = scene::ParseFloat(v);
      if (!at || !scale) {
        fail("sizes");
        break;
      }
      s.sizeOverLife.push_back({*at, *scale});
    }
  }
  if (a.Has("colours")) {
    s.colourOverLife.clear();
    for (auto [t, v] : Pairs(a.Get("colours"))) {
      auto at = scene::ParseFloat(t);
      auto colour = ParseValue(v, 4);
      if (!at || !colour) {
        fail("colours");
        break;
      }
      s.colourOverLife.push_back({*at, *colour});
    }
  }
  range("rotation", s.rotation);
  range("spin", s.spin);
  s.sprite = a.String("sprite", s.sprite);
  if (a.Has("space")) {
    std::string_view space = a.Get("space");
    // Any other word is logged and keeps the previous space.
    if (space == "local")
      s.space = ParticleSettings::Space::Local;
    else if (space == "world")
      s.space = ParticleSettings::Space::World;
    else
      fail("space");
  }
  s.maxParticles = std::max(0, a.Int("max", s.maxParticles));
  autoplay_ = a.Bool("autoplay", autoplay_);
  // Applied in one go at the end. A playing emitter goes on playing, and living particles stay up
  // to the new maximum.
  runner_->emitter.SetSettings(std::move(s));
}

}  // namespace tessgrid::anim
