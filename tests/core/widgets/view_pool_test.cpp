/*
 * Spawns, returns and preloads copies of template nodes through the shared view pool. GetCount
 * covers the copies in use as well as the parked ones, while Spare covers the parked ones alone.
 */
#include "core/widgets/view_pool.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

class ViewPoolTest : public testing::CoreTest {
 protected:
  void TearDown() override {
    // The pool is shared by all tests, and the template and board are destroyed after TearDown, so
    // it is emptied while they still exist.
    ViewPool::Reset();
    CoreTest::TearDown();
  }
  scene::Node templ{"Sparkle"};
  scene::Node board{"Board"};
};

TEST_F(ViewPoolTest, DespawnedInstancesComeBackResetInTheOrderReturned) {
  ViewPool& pool = ViewPool::Instance();
  scene::Node* a = pool.SpawnSync(templ, &board);
  scene::Node* b = pool.SpawnSync(templ, &board);
  EXPECT_EQ(pool.GetCount(templ), 2);
  a->SetPosition({5, 5});
  a->SetScale(3.0f);
  pool.Despawn(*a);
  pool.Despawn(*b);
  // If the second return were taken, b would stand in the queue twice and could be handed out to
  // two owners.
  pool.Despawn(*b);  // twice: nothing
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), &pool.Root());
  EXPECT_EQ(pool.SpawnSync(templ, &board), a);
  EXPECT_EQ(pool.SpawnSync(templ, &board), b);
  EXPECT_EQ(a->Position(), glm::vec2(0, 0));
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(pool.GetCount(templ), 2);
  scene::Node stranger{"Stranger"};
  pool.Despawn(stranger);
}

TEST_F(ViewPoolTest, AnEffectGoesBackByItsOwnTimerAgainAndAgain) {
  scene::Scene scene;
  scene::Node* effects = scene.Root().CreateChild("Effects");
  templ.Add<ViewPoolDespawner>()->time = 0.5f;
  ViewPool& pool = ViewPool::Instance();
  scene::Node* a = pool.Spawn(templ, effects);
  Frames(40);
  EXPECT_EQ(a->Parent(), &pool.Root());
  EXPECT_EQ(pool.Spare(templ), 1u);
  EXPECT_EQ(pool.Spawn(templ, effects), a);
  // The same copy must return a second time, which shows that its 0.5 s timer starts again on each
  // spawn.
  Frames(40);
  EXPECT_EQ(a->Parent(), &pool.Root());
  EXPECT_EQ(pool.Spare(templ), 1u);
}

TEST_F(ViewPoolTest, PreloadTopsUpAndThePreloaderSpreadsOverFrames) {
  ViewPool& pool = ViewPool::Instance();
  pool.Preload(templ, 1);
  // The number is a total to reach, not an amount to add: one copy exists, so two more are made.
  pool.Preload(templ, 3);
  EXPECT_EQ(pool.GetCount(templ), 3);
  EXPECT_EQ(pool.Spare(templ), 3u);

  scene::Node other{"Confetti"};
  ViewPoolPreloader::AddTarget(other, 10, 4);
  EXPECT_EQ(pool.GetCount(other), 4);  // the first step runs inside the call
  Frames(1);
  EXPECT_EQ(pool.GetCount(other), 8);
  Frames(1);
  EXPECT_EQ(pool.GetCount(other), 10);
  // The target of 10 is met after 4 + 4 + 2, but the preloader still reports itself busy until a
  // later frame.
  EXPECT_TRUE(ViewPoolPreloader::Preloading());
  Frames(2);
  EXPECT_FALSE(ViewPoolPreloader::Preloading());
}

}  // namespace
}  // namespace tessgrid
