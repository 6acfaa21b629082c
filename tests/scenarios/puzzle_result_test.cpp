#include <fstream>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

const char* CLOCK = "--clock 2027-03-10T12:00:00 --seed 5";
const char* CLOCK_ADS = "--clock 2027-03-10T12:00:00 --seed 5 --ads fill";

// A player whose classic best opened the mode: the first launch hands out two levels.
void FirstLaunch(DriveFixture& f) {
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";
  auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"}, CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
}

// A won level kept from an earlier version with three chests and one free opening, last played.
void KeepChests(const DriveFixture& f) {
  auto saved = ReadJson(f.DataDir() / "puzzle.bat");
  ASSERT_TRUE(saved);
  JsonView level = (*saved)["puzzle_list"].At(0);
  level.Set("win_count").SetInt(1);
  level.Set("chest_free_count").SetInt(1);
  JsonView chests = level.Set("chest_list");
  chests.MakeArray();
  for (int count : {3, 5, 8}) {
    JsonView chest = chests.Append();
    chest.Set("Type").SetInt(1);
    chest.Set("Count").SetInt(count);
    chest.Set("IsOpened").SetBool(false);
  }
  saved->Set("last_puzzle").SetInt(level["id"].Int());
  std::ofstream(f.DataDir() / "puzzle.bat") << saved->Dump();
}

// The kept chests come back at launch: the player stays until the free one is opened, which pays
// its items; then continue shows and the other chests open for a video.
TEST(PuzzleResult, AKeptChestHoldsThePlayerUntilItsFreeOpeningIsTaken) {
  DriveFixture f;
  FirstLaunch(f);
  KeepChests(f);
  // The first back key closes the jigsaw guide that the launch opened over it.
  auto run = f.Launch({"wait 4", "back", "wait 1", "state", "widgets", "tap Continue", "tap Chest1/Button", "wait 3",
                       "state", "widgets", "quit"},
                      CLOCK_ADS);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto& a = run.answers;
  ASSERT_GE(a.size(), 10u);
  EXPECT_TRUE(Showing(a[3], "Puzzle_ResultSucceed")) << run.stderrText;
  EXPECT_FALSE(WidgetEndingIn(a[4], "Continue/Face/Label")) << "continue waits for the free chest";
  EXPECT_FALSE(a[5]["ok"].Bool());
  int before = static_cast<int>(a[3]["rotateItems"].Int());
  EXPECT_TRUE(a[6]["ok"].Bool()) << a[6]["error"].String();
  EXPECT_EQ(a[8]["rotateItems"].Int(), before + 5);
  EXPECT_TRUE(WidgetEndingIn(a[9], "Continue/Face/Label"));
  EXPECT_EQ(a[8]["errors"].Int(), 0) << run.stderrText;

  auto after = ReadJson(f.DataDir() / "puzzle.bat");
  ASSERT_TRUE(after);
  JsonView chests = (*after)["puzzle_list"].At(0)["chest_list"];
  ASSERT_EQ(chests.Size(), 3u);
  EXPECT_FALSE(chests.At(0)["IsOpened"].Bool());
  EXPECT_TRUE(chests.At(1)["IsOpened"].Bool());
  EXPECT_EQ((*after)["puzzle_list"].At(0)["chest_free_count"].Int(), 0);
}

}  // namespace
}  // namespace tessgrid::testing
