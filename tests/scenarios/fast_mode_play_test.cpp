// Fast mode through its popup: forbidding it switches it off at once, allowing it again below the
// ceiling brings it back, each change reported as made by the switch; the close button closes once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

std::vector<std::string> FastModeChanges(const DriveFixture& f) {
  std::vector<std::string> out;
  std::ifstream in(f.DataDir() / "native.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto j = Json::Parse(line);
    if (j && (*j)["service"].String() == "analytics" && (*j)["name"].String() == "fastmode_state_change")
      out.push_back((*j)["params"]["state"].String() + "/" + (*j)["params"]["change_way"].String());
  }
  return out;
}

bool Shows(const Json& widgets, const std::string& path) {
  return widgets.View().Dump().find(path) != std::string::npos;
}

TEST(FastModePlay, TheSwitchTurnsItOffAndOnAtOnceAndTheCloseButtonClosesOnce) {
  DriveFixture f;
  const std::string toggle = "tap FastModePopup/Dialog/Panel/Body/Switch/FastModeToggle";
  const std::string close = "tap FastModePopup/Dialog/Panel/Close";
  auto run = f.Launch({"wait 3",
                       "tap Agree",
                       "wait 3",
                       "tap Mask/skip",
                       "wait 3",
                       "best 9000",
                       "tap TraditionalBlockBoard/Menu",
                       "wait 1",
                       "tap Setting/Dialog/Panel/Body/Items/Buttons/Restart",
                       "wait 2",
                       "start Tradition",
                       "wait 1",
                       "tap TraditionalBlockBoard/FastMode/FastOn",
                       "wait 1",
                       toggle,
                       "wait 0.2",
                       "widgets",
                       toggle,
                       "wait 0.2",
                       "widgets",
                       toggle,
                       "wait 0.2",
                       close,
                       close,
                       "wait 1",
                       "state",
                       "widgets",
                       "place 0 noclear",
                       "wait 1",
                       "state"},
                      "--seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 30u);
  // Forbidden: the plain look at once; allowed again: the gold look.
  EXPECT_TRUE(Shows(run.answers[16], "FastMode/FastOff")) << run.answers[16].View().Dump();
  EXPECT_FALSE(Shows(run.answers[16], "FastMode/FastOn"));
  EXPECT_TRUE(Shows(run.answers[19], "FastMode/FastOn")) << run.answers[19].View().Dump();
  // Forbidden once more and closed by two quick presses: one close, no error, and the game goes on
  // scoring each move once.
  JsonView after = run.answers[25].View();
  EXPECT_EQ(after["screens"].Dump().find("FastModePopup"), std::string::npos) << after.Dump();
  EXPECT_TRUE(Shows(run.answers[26], "FastMode/FastOff"));
  const auto cells = static_cast<std::int64_t>(after["slots"].At(0)["cells"].Size());
  ASSERT_EQ(after["score"].Int(), 0);
  EXPECT_EQ(run.answers[29]["score"].Int(), cells) << "a piece on an empty board, scored once";
  EXPECT_EQ(run.answers[29]["errors"].Int(), 0) << run.stderrText;
  EXPECT_EQ(FastModeChanges(f), (std::vector<std::string>{"on/auto", "off/click", "on/click", "off/click"}));
}

}  // namespace
}  // namespace tessgrid::testing
