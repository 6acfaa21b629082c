#include <gtest/gtest.h>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

TEST(StartUp, WaitsForConsentAndAQuitMeanwhileSavesNothingUnread) {
  DriveFixture f;
  auto run = f.Launch({"wait 3", "state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 3u);
  EXPECT_FALSE(run.answers[1]["ready"].Bool(true));
  EXPECT_EQ(run.answers[1]["overlay"].String(), "consent");
  EXPECT_FALSE(fs::exists(f.Folder() / "data" / "gamedata_json.dat"));
  EXPECT_FALSE(fs::exists(f.Folder() / "data" / "gameInfo"));
}

TEST(StartUp, AcceptingRunsToTheEndAndAReturningPlayerIsNotAskedAgain) {
  DriveFixture f;
  // The tutorial comes first; skipping it starts the classic game, which is saved on the way out.
  auto first = f.Launch({"wait 1", "tap Agree", "wait 3", "tap Mask/skip", "wait 1", "state", "quit"});
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_EQ(first.answers.size(), 7u);
  EXPECT_TRUE(first.answers[1]["ok"].Bool()) << first.answers[1].Dump();
  EXPECT_TRUE(first.answers[3]["ok"].Bool()) << first.answers[3].Dump();
  EXPECT_TRUE(first.answers[5]["ready"].Bool()) << first.answers[5].Dump();
  EXPECT_EQ(first.answers[5]["errors"].Int(-1), 0) << first.stderrText;
  EXPECT_TRUE(fs::exists(f.Folder() / "data" / "gamedata_json.dat"));
  EXPECT_TRUE(fs::exists(f.Folder() / "data" / "abtest_cache_config_v4"));

  // The slogan keeps the loading screen up for its time, then the game is ready.
  auto second = f.Launch({"wait 1", "state", "wait 1", "state", "quit"});
  ASSERT_EQ(second.answers.size(), 5u);
  EXPECT_EQ(second.answers[1]["overlay"].String("none"), "none");
  EXPECT_FALSE(second.answers[1]["ready"].Bool(true));
  EXPECT_TRUE(second.answers[3]["ready"].Bool());
}

}  // namespace
}  // namespace tessgrid::testing
