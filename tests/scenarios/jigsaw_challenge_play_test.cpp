#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// From a fresh install with no server: the home page's card, the page, its play button.
std::vector<std::string> ToTheFirstLevel() {
  return {"wait 3", "tap Body/Agree",
          "wait 3", "tap Mask/skip",
          "wait 3", "drag 0 4 4",
          "wait 1", "start Tradition",
          "wait 1", "show HomePage",
          "wait 2", "tap JigsawUnlockGuide/Dialog/Panel/Close",
          "wait 1", "tap Cards/Featured/ModeCard/Root/Button",
          "wait 2", "tap Ability/Play",
          "wait 2", "state"};
}

// Where the first dealt piece goes without filling a row, column or box, so that it scores its
// cells and nothing more.
bool QuietPlace(JsonView state, int& row, int& column, int& cells) {
  std::string board = state["board"].String();
  JsonView offsets = state["slots"].At(0)["cells"];
  cells = static_cast<int>(offsets.Size());
  for (row = 0; row < 9; ++row)
    for (column = 0; column < 9; ++column) {
      std::string b = board;
      bool fits = true;
      for (std::size_t i = 0; i < offsets.Size() && fits; ++i) {
        int r = row + static_cast<int>(offsets.At(i).At(0).Int()),
            c = column + static_cast<int>(offsets.At(i).At(1).Int());
        fits = r >= 0 && r < 9 && c >= 0 && c < 9 && b[static_cast<std::size_t>(r * 9 + c)] == '.';
        if (fits) b[static_cast<std::size_t>(r * 9 + c)] = '#';
      }
      if (!fits) continue;
      bool full = false;
      for (int i = 0; i < 9 && !full; ++i) {
        bool rowFull = true, colFull = true, boxFull = true;
        for (int j = 0; j < 9; ++j) {
          rowFull = rowFull && b[static_cast<std::size_t>(i * 9 + j)] != '.';
          colFull = colFull && b[static_cast<std::size_t>(j * 9 + i)] != '.';
          int r = 3 * (i / 3) + j / 3, c = 3 * (i % 3) + j % 3;
          boxFull = boxFull && b[static_cast<std::size_t>(r * 9 + c)] != '.';
        }
        full = rowFull || colFull || boxFull;
      }
      if (!full) return true;
    }
  return false;
}

// Offline, the built-in activity is reached from the home page and played by pointer; a drop
// whose score reaches the target exactly wins the first piece, and the page then shows it won.
TEST(JigsawChallengePlay, OfflineAPointerDropThatReachesTheTargetExactlyWinsAPiece) {
  DriveFixture look;
  auto seen = look.Launch(
      [] {
        auto c = ToTheFirstLevel();
        c.push_back("quit");
        return c;
      }(),
      "--seed 7");
  ASSERT_EQ(seen.exitCode, 0) << seen.stderrText;
  JsonView level = seen.answers[17];
  ASSERT_EQ(level["mode"].String(), "JigsawChallenge") << seen.stderrText;
  int row = 0, column = 0, cells = 0;
  ASSERT_TRUE(QuietPlace(level, row, column, cells));

  DriveFixture f;
  auto commands = ToTheFirstLevel();
  commands.insert(commands.end(), {"challenge target " + std::to_string(cells),
                                   "drag 0 " + std::to_string(row) + " " + std::to_string(column), "wait 3", "state",
                                   "tap JigsawChallengeSuccess/Dialog/Panel/Close", "wait 2", "state", "quit"});
  auto run = f.Launch(commands, "--seed 7 --ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto& a = run.answers;
  EXPECT_EQ(a[17]["board"].String(), level["board"].String()) << "the same deal with the same seed";
  EXPECT_TRUE(a[19]["ok"].Bool()) << a[19]["error"].String();
  EXPECT_EQ(a[21]["score"].Int(), cells);
  EXPECT_TRUE(a[21]["over"].Bool());
  EXPECT_TRUE(Showing(a[21], "JigsawChallengeSuccess")) << run.stderrText;
  EXPECT_TRUE(Showing(a[24], "JigsawChallengePage"));
  EXPECT_EQ(a[24]["errors"].Int(), 0) << run.stderrText;

  std::ifstream progress(f.DataDir() / "Activity/1/101/activity_storage.json");
  std::string text{std::istreambuf_iterator<char>(progress), {}};
  auto saved = Json::Parse(text);
  ASSERT_TRUE(saved) << text;
  EXPECT_EQ((*saved)["CurrentUnlockedPieceIndexList"].At(0).Int(), 1);
}

}  // namespace
}  // namespace tessgrid::testing
