/*
 * Drives the program from outside: each test hands Launch a list of text commands and perhaps
 * options, then judges the exit code, the answers and the error text. Answers come back in command
 * order, so an index into them names the command it belongs to.
 */
#include <gtest/gtest.h>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

TEST(Driver, AnswersEveryCommandWithOneLine) {
  DriveFixture f;
  auto run = f.Launch({"state", "wait 0.5", "bogus", "wait -1", "tap", "tap nowhere/at/all", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 7u);
  EXPECT_TRUE(run.answers[0]["ok"].Bool());
  EXPECT_TRUE(run.answers[1]["ok"].Bool());
  for (int i : {2, 3, 4, 5}) {
    // The argument true is the value that would fail here, so an answer with no ok field does not
    // count as a refusal.
    EXPECT_FALSE(run.answers[i]["ok"].Bool(true)) << i;
    EXPECT_FALSE(run.answers[i]["error"].String().empty()) << i;
  }
}

TEST(Driver, SameCommandsGiveTheSamePicture) {
  DriveFixture a, b;
  std::vector<std::string> commands = {"wait 2", "screenshot " + (a.Folder() / "shot.png").string()};
  auto first = a.Launch(commands, "--seed 7 --size 540x960");
  commands[1] = "screenshot " + (b.Folder() / "shot.png").string();
  auto second = b.Launch(commands, "--seed 7 --size 540x960");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  std::string pa = files::Read(a.Folder() / "shot.png").value_or(""),
              pb = files::Read(b.Folder() / "shot.png").value_or("");
  // A file that could not be read becomes an empty string, and two empty strings are equal, so the
  // size is checked before the comparison.
  ASSERT_GT(pa.size(), 100u);
  EXPECT_EQ(pa, pb);
}

TEST(Driver, BadOptionsGiveOneLineAndFail) {
  DriveFixture f;
  for (const char* bad : {"--bogus", "--ads maybe", "--clock yesterday", "--switch X=2", "--size 12"}) {
    auto run = f.Launch({"quit"}, bad);
    EXPECT_NE(run.exitCode, 0) << bad;
    EXPECT_TRUE(run.answers.empty()) << bad;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << bad << ": " << run.stderrText;
  }
}

}  // namespace
}  // namespace tessgrid::testing
