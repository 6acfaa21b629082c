#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// Offline, the built-in activity is reached from the home page and played by pointer; a drop
// whose score reaches the target exactly wins the first piece, and the page then shows it won.
// In Arabic the board's top bar reads from the right, as the classic board's does: back and the
// settings on the right, the treasure, the leaderboard and restart on the left.
TEST(JigsawChallengePlay, InArabicTheTopBarStandsMirrored) {
  auto middles = [](const char* language) {
    DriveFixture f;
    auto run = f.Launch(Then(PAST_THE_LESSONS, {"start JigsawChallenge", "wait 1.5", "widgets", "state", "quit"}),
                        std::string("--language ") + language);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    std::map<std::string, long> at;
    if (run.answers.size() < 4) return at;
    EXPECT_EQ(run.answers[run.answers.size() - 2]["errors"].Int(-1), 0) << run.stderrText;
    for (const char* name : {"Back", "Menu", "Treasure", "Rank", "Restart"}) {
      std::optional<JsonView> w =
          WidgetEndingIn(run.answers[run.answers.size() - 3], std::string("ChallengeBlockBoard/Header/") + name);
      at[name] = w ? (*w)["rect"].At(0).Int() + (*w)["rect"].At(2).Int() / 2 : -1;
    }
    return at;
  };
  const auto en = middles("en"), ar = middles("ar");
  ASSERT_EQ(en.size(), 5u);
  ASSERT_EQ(ar.size(), 5u);
  for (const auto& [name, x] : en) {
    ASSERT_GE(x, 0) << name;
    ASSERT_GE(ar.at(name), 0) << name;
    EXPECT_NEAR(ar.at(name), 1080 - x, 2) << name << " does not stand at its mirror image";
  }
}

TEST(JigsawChallengePlay, OfflineAPointerDropThatReachesTheTargetExactlyWinsAPiece) {
  DriveFixture look;
  auto seen = look.Launch([] {
    auto c = TO_THE_CHALLENGE;
    c.push_back("quit");
    return c;
  }());
  ASSERT_EQ(seen.exitCode, 0) << seen.stderrText;
  JsonView level = seen.answers[17];
  ASSERT_EQ(level["mode"].String(), "JigsawChallenge") << seen.stderrText;
  // The first dealt piece, placed where it clears nothing, scores its cells and nothing more.
  const auto cells = static_cast<std::int64_t>(level["slots"].At(0)["cells"].Size());
  ASSERT_GT(cells, 0) << level.Dump();

  DriveFixture f;
  auto commands = TO_THE_CHALLENGE;
  commands.insert(commands.end(), {"challenge target " + std::to_string(cells), "place 0 noclear", "wait 3", "state",
                                   "tap JigsawChallengeSuccess/Dialog/Panel/Close", "wait 2", "state", "quit"});
  auto run = f.Launch(commands, "--ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto& a = run.answers;
  EXPECT_EQ(a[17]["board"].String(), level["board"].String()) << "the same deal with the same seed";
  EXPECT_TRUE(a[19]["ok"].Bool() && a[19]["landed"].Bool()) << a[19].Dump();
  EXPECT_EQ(a[21]["score"].Int(), cells);
  EXPECT_TRUE(a[21]["over"].Bool());
  EXPECT_TRUE(Showing(a[21], "JigsawChallengeSuccess")) << run.stderrText;
  EXPECT_TRUE(Showing(a[24], "JigsawChallengePage"));
  EXPECT_EQ(a[24]["errors"].Int(), 0) << run.stderrText;

  // The driver's day (2026-12-24) falls in the built-in schedule's second fortnight.
  std::ifstream progress(f.DataDir() / "Activity/1/102/activity_storage.json");
  std::string text{std::istreambuf_iterator<char>(progress), {}};
  auto saved = Json::Parse(text);
  ASSERT_TRUE(saved) << text;
  EXPECT_EQ((*saved)["CurrentUnlockedPieceIndexList"].At(0).Int(), 1);
}

// The page stands over the classic board, which stays live beneath it: a touch on the page's bare
// ground (here over the board's leaderboard button) goes no further, and the page's own buttons
// still work.
TEST(JigsawChallengePlay, ThePagesGroundKeepsTouchesFromTheBoardBeneath) {
  DriveFixture f;
  std::vector<std::string> commands = {"wait 3",
                                       "tap Body/Agree",
                                       "wait 3",
                                       "tap Mask/skip",
                                       "wait 3",
                                       "place 0 any",
                                       "wait 1",
                                       "start Tradition",
                                       "wait 1",
                                       "widgets",
                                       "show HomePage",
                                       "wait 2",
                                       "tap JigsawUnlockGuide/Dialog/Panel/Close",
                                       "wait 1",
                                       "tap Cards/Featured/ModeCard/Root/Button",
                                       "wait 2",
                                       "state"};
  auto look = f.Launch(commands);
  ASSERT_EQ(look.exitCode, 0) << look.stderrText;
  ASSERT_TRUE(Showing(look.answers[16], "JigsawChallengePage")) << look.answers[16].Dump();
  auto rank = WidgetEndingIn(look.answers[9], "TraditionalBlockBoard/Rank");
  ASSERT_TRUE(rank) << "the board's leaderboard button";
  JsonView r = (*rank)["rect"];
  const std::string tap =
      fmt::format("tap {} {}", r.At(0).Int() + r.At(2).Int() / 2, r.At(1).Int() + r.At(3).Int() / 2);

  DriveFixture g;
  commands.insert(commands.end(), {tap, "wait 2", "state", "tap Ability/Play", "wait 2", "state", "quit"});
  auto run = g.Launch(commands);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView after = run.answers[19];
  ASSERT_EQ(after["screens"].Size(), 2u) << after.Dump();
  EXPECT_TRUE(Showing(after, "JigsawChallengePage"));
  EXPECT_EQ(run.answers[22]["mode"].String(), "JigsawChallenge");
}

// The level that wins a picture's last piece: back on the page the box opens with the picture's
// reward (3) while the counter still reads what the player had before it; when the items land
// both read the new count. The box's tip then offers what the picture being played pays (5),
// though the finished picture is the one in view.
TEST(JigsawChallengePlay, APictureFinishedCountsItsRewardInWhenTheItemsLand) {
  DriveFixture f;
  auto run = f.Launch({"wait 3",
                       "tap Body/Agree",
                       "wait 3",
                       "tap Mask/skip",
                       "wait 3",
                       "start JigsawChallenge",
                       "wait 2",
                       "challenge pieces 8",
                       "challenge target 1",
                       "place 0 noclear",
                       "wait 3",
                       "tap JigsawChallengeSuccess/Dialog/Panel/Body/Done",
                       "wait 1",
                       "state",
                       "widgets",
                       "wait 3.3",
                       "widgets",
                       "wait 2",
                       "tap Ability/Box",
                       "wait 0.5",
                       "widgets",
                       "quit"},
                      "--ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto& a = run.answers;
  ASSERT_TRUE(Showing(a[13], "JigsawChallengePage")) << a[13].Dump();
  EXPECT_EQ(a[13]["errors"].Int(), 0) << run.stderrText;
  const long count = static_cast<long>(a[13]["rotateItems"].Int());
  ASSERT_GE(count, 3);
  const std::string counter = "JigsawChallengePage/Header/Items/Value", gain = "JigsawChallengePage/Reward/Box/Gain";
  EXPECT_EQ(TextOf(a[14], counter), std::to_string(count - 3)) << "in flight";
  EXPECT_EQ(TextOf(a[14], gain), "3");
  EXPECT_EQ(TextOf(a[16], counter), std::to_string(count)) << "landed";
  EXPECT_EQ(TextOf(a[16], gain), std::to_string(count));
  EXPECT_EQ(TextOf(a[20], "Ability/Progress/Value"), "9/9");
  EXPECT_EQ(TextOf(a[20], "Ability/Box/Tips/Text"), "Finish the picture you are playing to win 5 rotate items");
}

}  // namespace
}  // namespace tessgrid::testing
