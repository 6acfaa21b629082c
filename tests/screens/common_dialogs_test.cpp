// The exit confirmation of the home page's back key: the back key closes it and the game goes on.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

bool Showing(JsonView state, const std::string& screen) {
  return state["screens"].Dump().find('"' + screen + '"') != std::string::npos;
}

TEST(ExitConfirm, TheBackKeyClosesItAndTheGameGoesOn) {
  DriveFixture fx;
  // The board's back key goes home, where a guide may show first; the home page's back key asks.
  // Past the first-run lessons first.
  auto run = fx.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "back", "wait 2", "back", "wait 1",
                        "back", "wait 1", "state", "back", "wait 1", "state", "tap Play", "wait 2", "state"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_TRUE(run.answers.size() > 4 && run.answers[3]["ok"].Bool());
  run.answers.erase(run.answers.begin() + 3, run.answers.begin() + 5);
  ASSERT_EQ(run.answers.size(), 16u);
  JsonView asking = run.answers[9].View();
  JsonView back = run.answers[12].View();
  EXPECT_TRUE(Showing(asking, "ExitConfirm")) << asking.Dump();
  EXPECT_FALSE(Showing(back, "ExitConfirm")) << back.Dump();
  EXPECT_TRUE(Showing(back, "HomePage"));
  EXPECT_TRUE(run.answers[13].View()["ok"].Bool());  // still playing: Play is there to tap
}

}  // namespace
}  // namespace tessgrid::testing
