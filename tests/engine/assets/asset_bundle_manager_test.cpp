/*
 * Loads real bundles, packed once per process into a temporary folder, and checks how the manager
 * counts users, follows dependencies and unloads. Each fixture test gets a fresh manager over the
 * same files, so counts and loaded bundles do not carry over. Asynchronous loads finish through
 * Tick, which also drives the unload cycle: unused bundles are marked 2 seconds in and swept at
 * 20. The last two tests cover asset addresses and the asset manager built on top.
 */
#include "engine/assets/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/assets/asset_manager.h"
#include "engine/assets/packed_fixtures.h"

namespace tessgrid::assets {
namespace {

namespace fs = std::filesystem;

// Bundles "ui.ab" -> "common.ab" -> "base.ab", "hud.ab" -> "common.ab", and "plain.ab", each
// holding the text asset "tap"; and "broken.ab", which is not a zip.
fs::path MakeBundles() {
  // The static initialiser packs on the first call only, and the process id in the path keeps
  // parallel test runs apart.
  static fs::path root = [] {
    fs::path dir = fs::temp_directory_path() / ("tessgrid_bundles_" + std::to_string(::getpid())) / "gameresources";
    fs::create_directories(dir);
    std::string tap = testing::FixturePath("sounds/tap.json").string();
    for (const char* name : {"ui.ab", "common.ab", "base.ab", "hud.ab", "plain.ab"})
      EXPECT_EQ(testing::RunPacker("copy " + (dir / name).string() + " " + tap), 0);
    // It opens with the zip signature, so looking at the first four bytes is not enough to reject
    // it.
    std::ofstream(dir / "broken.ab") << "PK\x03\x04 this is no zip";
    // Each entry names only direct dependencies after the colon. ui.ab reaches base.ab solely
    // through common.ab.
    EXPECT_EQ(testing::RunPacker("manifest " + (dir / "gameresources").string() + " " + dir.string() +
                                 " ui.ab:common.ab common.ab:base.ab base.ab hud.ab:common.ab plain.ab broken.ab"),
              0);
    return dir;
  }();
  return root;
}

class BundleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    m = AssetBundleManager::Create(MakeBundles() / "gameresources", &error);
    ASSERT_TRUE(m) << error;
  }
  int Refs(const std::string& name) const {
    auto* c = m->Find(name);
    // No test expects -99, so a bundle the manager does not know cannot pass for one with zero
    // users.
    return c ? c->RefCount : -99;
  }
  // Ticks until the asynchronous loads in flight have completed.
  void Settle() {
    // The overlay lists loads in flight, so an empty list means all are done. The loop gives up
    // after 500 rounds of at least 2 ms, about a second. Tick(0) completes loads without moving
    // the unload cycle forward.
    for (int i = 0; i < 500 && !m->OverlayLines().empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      m->Tick(0);
    }
  }
  std::unique_ptr<AssetBundleManager> m;
};

TEST_F(BundleManagerTest, ReadsDependenciesOfAllLevels) {
  EXPECT_EQ(m->GetDependencies("ui.ab"), (std::vector<std::string>{"common.ab", "base.ab"}));
  // Extern dependencies replace the manifest's list rather than extend it: common.ab and base.ab
  // are gone from the answer.
  m->AddExternDeps("ui.ab", {"plain.ab"});
  EXPECT_EQ(m->GetDependencies("ui.ab"), (std::vector<std::string>{"plain.ab"}));
}

TEST_F(BundleManagerTest, SyncLoadsCountUsersAndTheCycleUnloadsOnlyUnusedBundles) {
  AssetBundleLoader loader(*m);
  AssetUri uri("Plain", "Tap");
  // Each load counts as one user of the bundle even when it returns the same instance, so two
  // loads need two unloads.
  auto a = loader.LoadAssetSync(uri, AssetKind::Of<TextAsset>());
  auto b = loader.LoadAssetSync(uri, AssetKind::Of<TextAsset>());
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);  // one instance, the file read once
  EXPECT_EQ(Refs("plain.ab"), 2);
  loader.UnloadAsset(*a);
  loader.UnloadAsset(*b);
  EXPECT_EQ(Refs("plain.ab"), 0);
  m->Tick(2.0);   // the mark finds it unused
  // 2.0 + 17.9 = 19.9 seconds, just short of the sweep. The 0.1 below reaches 20 and the bundle
  // goes.
  m->Tick(17.9);  // not yet the end of the cycle
  ASSERT_TRUE(m->Find("plain.ab"));
  m->Tick(0.1);
  EXPECT_FALSE(m->Find("plain.ab"));
  // A new load reads the file again.
  EXPECT_TRUE(loader.LoadAssetSync(uri, AssetKind::Of<TextAsset>()));
}

TEST_F(BundleManagerTest, OnlyBundlesUnusedAtTheMarkAndAtTheEndGo) {
  // Loading alone adds no user. Both bundles stand at zero until they are retained.
  m->LoadSync("plain.ab");
  m->LoadSync("hud.ab");
  m->RetainAssetBundle("plain.ab");
  m->Tick(2.0);                       // marks hud (and its dependencies), not plain
  m->ReleaseAssetBundle("plain.ab");  // released after the mark: stays this cycle
  m->RetainAssetBundle("hud.ab");     // retained after the mark: stays
  // At the sweep plain.ab has no users but was never marked, and hud.ab was marked but has a user
  // again. Going needs both conditions.
  m->Tick(18.0);
  EXPECT_TRUE(m->Find("plain.ab"));
  EXPECT_TRUE(m->Find("hud.ab"));
  // A new cycle starts from zero. This mark finds plain.ab unused, while hud.ab is still retained
  // from before.
  m->Tick(2.0);
  m->Tick(18.0);
  EXPECT_FALSE(m->Find("plain.ab"));
  EXPECT_TRUE(m->Find("hud.ab"));
}

TEST_F(BundleManagerTest, RetainingABundleRetainsItsDependencies) {
  m->LoadSync("ui.ab");
  m->LoadSync("hud.ab");
  m->RetainAssetBundle("ui.ab");
  m->RetainAssetBundle("hud.ab");
  EXPECT_EQ(Refs("common.ab"), 2);
  EXPECT_EQ(Refs("base.ab"), 2);  // all levels: through common for both
  m->ReleaseAssetBundle("ui.ab");
  // Marks and sweeps in one call, without waiting for the cycle. ui.ab is down to zero users,
  // while common.ab still has the one that came through hud.ab.
  m->UnloadAssetBundles();
  EXPECT_FALSE(m->Find("ui.ab"));
  EXPECT_TRUE(m->Find("common.ab"));  // hud still lists it
  m->ReleaseAssetBundle("");          // ignored
}

TEST_F(BundleManagerTest, ExternDependenciesAlsoGovernRetaining) {
  m->AddExternDeps("plain.ab", {"base.ab"});
  m->LoadSync("plain.ab");
  // The manifest gives plain.ab no dependencies, so base.ab can only have been loaded through the
  // extern list.
  EXPECT_TRUE(m->Find("base.ab"));
  m->RetainAssetBundle("plain.ab");
  EXPECT_EQ(Refs("base.ab"), 1);
}

TEST_F(BundleManagerTest, AsyncLoadsCompleteTogetherWithDependenciesFirst) {
  std::vector<std::string> order;
  m->LoadAsync("ui.ab", [&](const auto& b) { order.push_back(b ? "ui" : "none"); });
  m->LoadAsync("plain.ab", [&](const auto& b) { order.push_back(b ? "plain" : "none"); });
  // A second request for a bundle already loading keeps its own callback, which makes three calls
  // for two bundles.
  m->LoadAsync("ui.ab", [&](const auto& b) { order.push_back(b ? "ui again" : "none"); });
  EXPECT_FALSE(m->OverlayLines().empty());
  Settle();
  EXPECT_EQ(order.size(), 3u);
  EXPECT_EQ(m->Find("ui.ab")->State, AssetBundleLoadState::Loaded);
  EXPECT_EQ(m->Find("base.ab")->State, AssetBundleLoadState::Loaded);
  // Once loaded, a callback runs at once.
  bool now = false;
  m->LoadAsync("ui.ab", [&](const auto& b) { now = b != nullptr; });
  EXPECT_TRUE(now);
}

TEST_F(BundleManagerTest, ASyncLoadFinishesARunningAsyncLoad) {
  int called = 0;
  // Success adds 1 and failure 100, so a total of 1 means exactly one call, with a bundle.
  m->LoadAsync("ui.ab", [&](const auto& b) { called += b ? 1 : 100; });
  auto bundle = m->LoadSync("ui.ab");
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->Has("tap"));
  EXPECT_EQ(called, 1);  // the waiting callback ran within the call
  // Gives the overtaken asynchronous load time to finish, which must not run the callback a second
  // time.
  Settle();
  m->Tick(0);
  EXPECT_EQ(called, 1);
}

TEST_F(BundleManagerTest, AFailingCallbackRunsOnceAndOthersStillRun) {
  int failing = 0, other = 0;
  m->LoadAsync("plain.ab", [&](const auto&) {
    ++failing;
    // The exception must not escape from Tick, or it would end this test and keep the callback
    // registered next from running.
    throw std::runtime_error("boom");
  });
  m->LoadAsync("plain.ab", [&](const auto&) { ++other; });
  Settle();
  m->Tick(0);
  m->Tick(0);
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(other, 1);
}

TEST_F(BundleManagerTest, ABundleStillLoadingIsNotUnloaded) {
  // A null callback is allowed. The bundle has no users at this point, so only its loading state
  // protects it from the sweep.
  m->LoadAsync("plain.ab", nullptr);
  m->UnloadAssetBundles();  // a mark and sweep at once, while the load runs
  ASSERT_TRUE(m->Find("plain.ab"));
  Settle();
  EXPECT_EQ(m->Find("plain.ab")->State, AssetBundleLoadState::Loaded);
}

TEST_F(BundleManagerTest, BrokenAndMissingBundlesFailWithoutCrashing) {
  EXPECT_FALSE(m->LoadSync("broken.ab"));
  // A failed bundle stays on record, so Find returns an entry in the Failed state rather than
  // null.
  EXPECT_EQ(m->Find("broken.ab")->State, AssetBundleLoadState::Failed);
  bool gotNone = false;
  m->LoadAsync("missing.ab", [&](const auto& b) { gotNone = !b; });
  Settle();
  EXPECT_TRUE(gotNone);
  EXPECT_EQ(m->Find("missing.ab")->State, AssetBundleLoadState::Failed);
}

TEST_F(BundleManagerTest, AVariantFolderHoldsReplacementBundles) {
  // The variant folder sits beside gameresources and holds a bundle of the same name with other
  // content, so the asset names show which file was opened.
  fs::path variant = MakeBundles().parent_path() / "download";
  fs::create_directories(variant);
  EXPECT_EQ(testing::RunPacker("copy " + (variant / "plain.ab").string() + " " +
                               testing::FixturePath("bad/broken.xml").string()),
            0);
  auto bundle = m->LoadSync("plain.ab", variant);
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->Has("broken"));
  EXPECT_FALSE(bundle->Has("tap"));
}

TEST(AssetUri, LowerCasesAndPrintsItsAddress) {
  AssetUri uri("Prefab/UI", "HomePage", "Assets/Art");
  EXPECT_EQ(uri.AssetPath(), "prefab/ui.ab");
  EXPECT_EQ(uri.AssetName(), "homepage");
  EXPECT_EQ(uri.ToString(), "prefab/ui.ab(homepage)-Assets/Art");
  // The editor address keeps the original case, unlike the bundle path and asset name, which are
  // lower-cased.
  EXPECT_EQ(uri.EditorUrl(), "Assets/Art/Prefab/UI/HomePage");
  EXPECT_EQ(AssetUri("shaders", std::nullopt, "Assets/Art").AssetPath(), "shaders.ab");
}

TEST(AssetManager, LoadsThroughTheLoaderAndCountsRetains) {
  std::string error;
  AssetSettings settings;
  settings.SetMainAssetBundlePath(MakeBundles() / "gameresources").SetEnableEditorLoader(true);
  AssetManager* am = AssetManager::Create(settings, &error);
  ASSERT_TRUE(am) << error;
  EXPECT_FALSE(am->IsEditorMode());
  auto text = am->LoadAssetSync<TextAsset>(AssetUri("plain", "tap"));
  ASSERT_TRUE(text);
  EXPECT_NE(text->text.find("voices"), std::string::npos);
  // Adds a user without loading again: one from the load and one from here make 2.
  am->RemainAsset(*text);
  EXPECT_EQ(am->Bundles().Find("plain.ab")->RefCount, 2);
  TextAsset stranger;
  am->UnloadAsset(stranger);  // not loaded through the loader: nothing
  EXPECT_EQ(am->Bundles().Find("plain.ab")->RefCount, 2);
  // The bundle exists but the asset does not, and the result is null rather than an empty text.
  EXPECT_FALSE(am->LoadAssetSync<TextAsset>(AssetUri("plain", "nothing")));
  AssetManager::Destroy();
}

}  // namespace
}  // namespace tessgrid::assets
