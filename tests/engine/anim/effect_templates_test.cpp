/*
 * Builds effect templates from the project's own asset folder through the shared layout library,
 * then plays their particle systems with the shared Animations ticked by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/anim/particle_system.h"
#include "engine/layout/layout_library.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/support/scene_fakes.h"

namespace tessgrid::anim {
namespace {

// The particle effects that the game's layouts use: each must load cleanly, name sprites
// that exist and throw particles when played.
TEST(EffectTemplatesTest, EveryEffectLoadsAndPlays) {
  testing::FakeServices fakes;
  std::string error;
  auto& library = layout::LayoutLibrary::Get();
  const std::filesystem::path assets = std::filesystem::path(TESSGRID_SOURCE_DIR) / "assets";
  ASSERT_TRUE(library.AddFolder(assets / "layouts", &error)) << error;
  scene::Scene scene;
  // Counted after the folder has loaded, so the check at the end covers making and playing the
  // effects.
  int errors = log::ErrorCount();
  for (const char* name : {"fx_sparkles", "fx_shards", "fx_confetti", "fx_star_burst", "fx_trail", "fx_puff"}) {
    SCOPED_TRACE(name);
    auto made = library.FromTemplate(name);
    ASSERT_TRUE(made) << made.error;
    scene::Node* node = scene.Root().AddChild(std::move(made.root));
    std::vector<ParticleSystem*> systems;
    node->GetInSubtree(systems);
    ASSERT_FALSE(systems.empty());
    for (ParticleSystem* p : systems) {
      const std::string& sprite = p->Emitter().Settings().sprite;
      EXPECT_TRUE(std::filesystem::exists(assets / "art" / (sprite + ".svg"))) << sprite;
      p->Play();
    }
    // Twelve frames of 1/60 s play 0.2 s. The particles are then summed over the whole effect, so
    // a system that is still empty at that moment passes if another one in the same effect has
    // some.
    for (int i = 0; i < 12; ++i) Animations::Get().Tick(1.0f / 60, 1.0f / 60);
    std::size_t alive = 0;
    for (ParticleSystem* p : systems) alive += p->Emitter().Particles().size();
    EXPECT_GT(alive, 0u);
  }
  EXPECT_EQ(log::ErrorCount(), errors);
  Animations::Get().Reset();
}

}  // namespace
}  // namespace tessgrid::anim
