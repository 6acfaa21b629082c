/*
 * Ties each layout tag to the component type it stands for; a new animation component needs a line
 * here to be registered.
 */
#include "engine/anim/components.h"

#include "engine/anim/clip_component.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween_component.h"
#include "engine/scene/component_registry.h"

namespace tessgrid::anim {

void RegisterComponents(scene::ComponentRegistry& registry) {
  registry.Register<TweenComponent>("Tween");
  registry.Register<ClipComponent>("Clip");
  registry.Register<ParticleSystem>("Particles");
}

}  // namespace tessgrid::anim
