/*
 * Checks how ResourceManager turns resource paths into bundle and layout names, and how it pools
 * block views. A stub layout source stands in for the block prefabs, while text assets are read
 * from the data folder of the build.
 */
#include "data/resources/resource_manager.h"

#include "engine/layout/layout_library.h"
#include "engine/scene/node.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

class ResourceTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Context::Get().assetDir = std::filesystem::path(TESSGRID_BUILD_DIR) / "data";
    layout::LayoutLibrary::Get().SetSource([this](std::string_view name) -> std::optional<std::string> {
      requested.emplace_back(name);
      // Searching backwards from position 0 makes this a prefix test, so only block prefabs get a
      // layout.
      if (name.rfind("prefab/blocklist/", 0) != 0) return std::nullopt;
      return R"(<layout><node name="Piece"/></layout>)";
    });
    ResourceManager::Create().Init(&persistent);
  }
  void TearDown() override {
    ResourceManager::Destroy();
    // The source captures the fixture, so it must be gone before the fixture is.
    layout::LayoutLibrary::Get().SetSource(nullptr);
    CoreTest::TearDown();
  }
  scene::Node persistent{"Persistent"};
  scene::Node screen{"Screen"};
  std::vector<std::string> requested;
};

TEST_F(ResourceTest, ResourcePathsMapToBundles) {
  using P = std::pair<std::string, std::string>;
  // The leading folder picks the bundle, and the rest of the path becomes the entry name with
  // .json added.
  EXPECT_EQ(ResourceManager::TextAddress("GameConfig/one_clear"), (P{"tables.ab", "one_clear.json"}));
  EXPECT_EQ(ResourceManager::TextAddress("Config/android_abtest_config_release"),
            (P{"experiments.ab", "android_abtest_config_release.json"}));
  EXPECT_EQ(ResourceManager::LayoutName("Prefab/Dialog/Default/Settings"), "prefab/dialog/default/settings");
  auto text = ResourceManager::Instance()->LoadTextAsset("Config/android_abtest_config_release");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"layers\""), std::string::npos);
}

TEST_F(ResourceTest, PooledPiecesAreHandedOutOldestFirstAndDeadOnesSkipped) {
  ResourceManager& rm = *ResourceManager::Instance();
  int spawned = 0, despawned = 0;
  // Both hooks are set before InitAfterAbTest so that the views it parks are counted too.
  rm.onSpawn = [&](scene::Node&) { ++spawned; };
  rm.onDespawn = [&](scene::Node&) { ++despawned; };
  rm.InitAfterAbTest({12, 13});
  EXPECT_EQ(rm.Parked(12), 1u);
  scene::Node* a = rm.GetBlock(12, &screen);
  scene::Node* b = rm.GetBlock(12, &screen);  // none parked: made anew
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->ActiveSelf());
  rm.ReturnBlock(12, a);
  rm.ReturnBlock(12, b);
  // Parked views are left out of every frame's updates and hit tests.
  EXPECT_FALSE(a->ActiveSelf());
  // The pool now holds a, then b, and hands out the one that has waited longest.
  EXPECT_EQ(rm.GetBlock(12, &screen), a);
  EXPECT_EQ(a->Parent(), &screen);
  EXPECT_TRUE(a->ActiveSelf());
  rm.ReturnBlock(12, a);
  a->Destroy();
  EXPECT_EQ(rm.GetBlock(12, &screen), b);
  // The four spawns are the GetBlock calls. Three despawns come from ReturnBlock, and the others
  // from parking views ahead for ids 12 and 13.
  EXPECT_EQ(spawned, 4);
  EXPECT_EQ(despawned, 5);
}

}  // namespace
}  // namespace tessgrid
