// What a board offers as a game starts, played through the driver: the weekly puzzle reminder
// opens once a week after a classic game, and on the IQ board only once the rules are gone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

constexpr const char* OPTIONS = "--seed 3 --clock 2026-03-10T12:00:00 --ads none";

std::vector<std::string> Screens(const Json& state) {
  std::vector<std::string> out;
  JsonView screens = state.View()["screens"];
  for (std::size_t i = 0; i < screens.Size(); ++i) out.push_back(screens.At(i).String());
  return out;
}

// A player past the lessons whose best score opens the other modes.
void Veteran(DriveFixture& f) {
  auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"}, OPTIONS);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto path = f.DataDir() / "preferences.json";
  std::ifstream in(path);
  auto prefs = Json::Parse(std::string((std::istreambuf_iterator<char>(in)), {}));
  ASSERT_TRUE(prefs);
  prefs->View().Set("best_score_key").SetInt(6000);
  prefs->View().Set("IsPuzzleUnlockProtectKey").SetInt(1);
  std::ofstream(path) << prefs->View().Dump();
}

// Enters the mode and has a new game begin on it; the screens showing after that.
std::vector<std::string> NewGameIn(DriveFixture& f, const std::string& mode, std::vector<std::string> before = {}) {
  std::vector<std::string> commands = {"wait 2", "start " + mode, "wait 1"};
  commands.insert(commands.end(), before.begin(), before.end());
  // The bot begins the new game and is stopped before it can end it.
  for (const char* c : {"bot start 1", "wait 0.2", "bot stop", "wait 3", "state"}) commands.push_back(c);
  auto run = f.Launch(commands, OPTIONS);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  return run.answers.empty() ? std::vector<std::string>{} : Screens(run.answers.back());
}

using S = std::vector<std::string>;

TEST(StartGuides, TheWeeklyPuzzleReminderFollowsAClassicGameOnceAWeek) {
  DriveFixture f;
  Veteran(f);
  EXPECT_EQ(NewGameIn(f, "Tradition"), (S{"TraditionalBlockBoard", "Puzzle_PopUp"}));
  EXPECT_EQ(NewGameIn(f, "Tradition"), (S{"TraditionalBlockBoard"}));
}

TEST(StartGuides, TheIqRulesComeFirstAndNoGuideJoinsThem) {
  DriveFixture f;
  Veteran(f);
  // The first game shows the rules; a game begun again under them adds nothing.
  EXPECT_EQ(NewGameIn(f, "Iq"), (S{"IqBlockBoard", "IqRule"}));
  // Once the rules are gone the next game brings the reminder.
  EXPECT_EQ(NewGameIn(f, "Iq", {"wait 1"}), (S{"IqBlockBoard", "Puzzle_PopUp"}));
}

}  // namespace
}  // namespace tessgrid::testing
