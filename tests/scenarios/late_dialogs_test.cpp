// What stands on screen follows the player in time too, from the real launch: a dialog that a
// timer or a wait brings opens over its own screen alone, or goes with it; the back key while the
// screens change, or while a shade takes every touch, does what a tap there does (nothing); and
// a page asked for on a screen the player has left does not open over what he reached since.
// Every road ends with at most one dialog of the screen in front. Each runs in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

using S = std::vector<std::string>;

const std::string CLOCK = " --clock 2027-03-10T14:00:00 --ads none";
const std::vector<std::string> LANGUAGES = {"en", "ar"};

S Screens(JsonView state) {
  S out;
  for (std::size_t i = 0; i < state["screens"].Size(); ++i) out.push_back(state["screens"].At(i).String());
  return out;
}

// A fresh install past the consent and the first lesson, with a classic best that opens the
// level modes; then `commands`, and the state at the end of each entry of `checks` (each the
// commands to run before that state).
std::vector<Json> Play(DriveFixture& f, const std::string& language, const S& commands, const std::vector<S>& checks,
                       const std::string& options = CLOCK) {
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";
  S all = Then(PAST_THE_LESSONS, commands);
  for (const S& check : checks) {
    all = Then(all, check);
    all.push_back("state");
  }
  auto run = f.Launch(all, options + " --language " + language);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<Json> states;
  for (const Json& answer : run.answers)
    if (answer.View()["screens"].Size() > 0) states.push_back(answer);
  EXPECT_EQ(states.size(), checks.size()) << run.stderrText;
  for (const Json& state : states) EXPECT_EQ(state.View()["errors"].Int(), 0) << run.stderrText;
  return states;
}

class LateDialogs : public ::testing::TestWithParam<std::string> {};

// The IQ rules come 0.5 s after the board: the settings opened first keep them waiting until
// they close, and a back to the home page at once takes them away; they come on the next visit.
TEST_P(LateDialogs, TheIqRulesOpenOverTheirBoardAloneOrGoWithIt) {
  DriveFixture menu;
  auto states = Play(menu, GetParam(), {"level iq 500", "start Iq", "wait 0.1", "tap IqBlockBoard/Top/Menu"},
                     {{"wait 2"}, {"back", "wait 2"}});
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(Screens(states[0].View()), (S{"IqBlockBoard", "Setting"}));
  EXPECT_EQ(Screens(states[1].View()), (S{"IqBlockBoard", "IqRule"}));

  DriveFixture away;
  states = Play(away, GetParam(), {"level iq 500", "start Iq", "back"}, {{"wait 3"}, {"start Iq", "wait 2"}});
  ASSERT_EQ(states.size(), 2u);
  S home = Screens(states[0].View());
  EXPECT_EQ(std::count(home.begin(), home.end(), "IqRule"), 0) << states[0].View().Dump();
  EXPECT_EQ(home.at(1), "HomePage");
  EXPECT_LE(home.size(), 3u) << "one popup of the home page at most";
  EXPECT_EQ(Screens(states[1].View()), (S{"IqBlockBoard", "IqRule"}));
}

// The level's goal card comes behind the transition: a back meanwhile is let go, and a back on
// the card closes it before the board's exit box can open; the exit box then stands alone.
TEST_P(LateDialogs, ThePuzzleGoalCardNeverOpensOverTheExitBox) {
  DriveFixture f;
  auto states = Play(f, GetParam(), {"start Puzzle", "back"}, {{"wait 1"}, {"back", "back", "wait 1"}, {"wait 3"}});
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(Screens(states[0].View()), (S{"PuzzleBlockBoard", "Puzzle_TaskGuide"}));
  EXPECT_EQ(Screens(states[1].View()), (S{"PuzzleBlockBoard", "Puzzle_ExitConfirmBox"}));
  EXPECT_EQ(Screens(states[2].View()), (S{"PuzzleBlockBoard", "Puzzle_ExitConfirmBox"}));
}

// "Try again" on a lost level, then a hurried player's backs: the goal card and then the hint
// card come and go, and no exit box ever stands with one of them.
TEST_P(LateDialogs, TryAgainOnALostLevelThenBacksShowOneDialogAtATime) {
  DriveFixture f;
  std::vector<S> checks = {{"tap Body/Continue", "back", "wait 0.3"}};
  for (int i = 0; i < 5; ++i) checks.push_back({"back", "wait 0.5"});
  checks.push_back({"wait 3"});
  auto states = Play(f, GetParam(), {"start Puzzle", "wait 3", "show Puzzle_ResultFailed", "wait 2"}, checks,
                     " --clock 2027-03-10T14:00:00 --ads fill");
  ASSERT_EQ(states.size(), checks.size());
  for (const Json& state : states) {
    S over = Screens(state.View());
    std::erase(over, "PuzzleBlockBoard");
    EXPECT_LE(over.size(), 1u) << state.View().Dump();
  }
}

// Play on the home page starts the classic game behind the transition: a back at once is let go
// instead of asking "Leaving?" over the new game, and the next back works as ever.
TEST_P(LateDialogs, BackDuringPlaysTransitionAsksNothing) {
  DriveFixture f;
  auto states = Play(f, GetParam(), {"back", "wait 2", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1"},
                     {{"tap HomePage/Play", "back", "wait 2"}, {"back", "wait 2"}});
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(Screens(states[0].View()), (S{"TraditionalBlockBoard"}));
  EXPECT_EQ(Screens(states[1].View()).at(1), "HomePage");
}

// The calendar asked for from a Daily Challenge board comes behind the transition; a back while
// it comes is let go rather than reaching the board it leaves (whose back asks for the calendar
// once more), and the page stands alone over the board; the next back leaves it.
TEST_P(LateDialogs, BackWhileTheCalendarComesInIsLetGo) {
  DriveFixture f;
  auto states = Play(f, GetParam(), {"start Dc", "wait 1"},
                     {{"tap TraditionalBlockBoard/Dc", "wait 0.2", "back", "wait 2"}, {"back", "wait 2"}});
  ASSERT_EQ(states.size(), 2u);
  const std::string native = files::Read(f.DataDir() / "native.jsonl").value_or("");
  std::size_t asked = 0;
  for (std::size_t at = native.find("calendar_btn"); at != std::string::npos; at = native.find("calendar_btn", at + 1))
    ++asked;
  EXPECT_EQ(asked, 1u);
  EXPECT_EQ(Screens(states[0].View()), (S{"TraditionalBlockBoard", "DCPage"}));
  S home = Screens(states[1].View());
  EXPECT_EQ(std::count(home.begin(), home.end(), "DCPage"), 0) << states[1].View().Dump();
}

// A pass plays its effect under a shade that takes every touch, and the success dialog follows;
// a back during the effect is let go, so the dialog still opens over the board.
TEST_P(LateDialogs, BackDuringAJigsawChallengePassLetsTheSuccessDialogOpen) {
  DriveFixture f;
  auto states = Play(f, GetParam(),
                     {"place 0 any", "wait 1", "start Tradition", "wait 1", "show HomePage", "wait 2",
                      "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap Cards/Featured/ModeCard/Root/Button",
                      "wait 2", "tap Ability/Play", "wait 2", "challenge target 1", "place 0 any", "wait 0.3", "back"},
                     {{"wait 0.1"}, {"wait 3"}}, " --ads none");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(Screens(states[0].View()), (S{"ChallengeBlockBoard"}));
  EXPECT_EQ(Screens(states[1].View()), (S{"ChallengeBlockBoard", "JigsawChallengeSuccess"}));
}

// The hand that shows a new player how to carry a piece waits 2.5 s and never runs while a
// screen stands over the board: the settings opened before it and closed after keep it away,
// though the lessons' closing toast came and went before them.
TEST_P(LateDialogs, TheFirstGamesHandNeverRunsUnderTheSettings) {
  DriveFixture f;
  const std::string zone = "tree UIRoot/PageLayer/TraditionalBlockBoard/Slots/Zone1";
  auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 0.5",
                       "tap TraditionalBlockBoard/Menu", "wait 3", "state", "back", "wait 1", zone, "quit"},
                      "--seed 3 --language " + GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  bool stateSeen = false, treeSeen = false;
  for (const Json& a : run.answers) {
    JsonView answer = a.View();
    if (answer["screens"].Size() > 0) {
      stateSeen = true;
      EXPECT_TRUE(Showing(answer, "Setting")) << answer.Dump();
    }
    if (answer["nodes"].Type() == JsonType::Missing) continue;
    treeSeen = true;
    for (std::size_t i = 0; i < answer["nodes"].Size(); ++i)
      EXPECT_EQ(answer["nodes"].At(i).String().find("OldFinger"), std::string::npos);
  }
  EXPECT_TRUE(stateSeen && treeSeen) << run.stderrText;
}

// The calendar asked for on a Daily Challenge board, which the player leaves for the garden
// event's board before it came: it never opens there, nor over the home page that the way back
// reaches, where the day's prize wheel stands alone.
TEST_P(LateDialogs, ACalendarAskedForOnALeftBoardNeverOpens) {
  DriveFixture f;
  ASSERT_EQ(f.Launch(Then(PAST_THE_LESSONS, {"quit"}), "--clock 2027-03-01T12:00:00").exitCode, 0);
  S commands = {"wait 3",
                "start Dc",
                "wait 1",
                "tap CollectionActivityPush/Dialog/Panel/Close",
                "wait 1",
                "tap TraditionalBlockBoard/Dc",
                "start Collection",
                "wait 2",
                "state",
                "back",
                "wait 2",
                "state",
                "back",
                "wait 2",
                "state",
                "wait 2",
                "state",
                "quit"};
  auto run = f.Launch(commands, "--clock 2027-03-04T14:00:00 --ads none --language " + GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<S> seen;
  for (const Json& a : run.answers)
    if (a.View()["screens"].Size() > 0) seen.push_back(Screens(a.View()));
  ASSERT_EQ(seen.size(), 4u) << run.stderrText;
  EXPECT_EQ(seen[0], (S{"CollectionBlockBoard"}));
  EXPECT_EQ(seen[1], (S{"CollectionActivityBoard"}));
  EXPECT_EQ(seen[2], (S{"HomePage", "DailyRewardPopup"}));
  EXPECT_EQ(seen[3], (S{"HomePage", "DailyRewardPopup"}));
}

// A dialog the player opens from another stands over it as before, and back closes the top one.
TEST_P(LateDialogs, ADialogOpenedFromAnotherStaysOverIt) {
  DriveFixture f;
  auto states =
      Play(f, GetParam(),
           {"back", "wait 2", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap HomePage/Top/Menu", "wait 1"},
           {{"tap Buttons/Rate", "wait 1"}, {"back", "wait 1"}});
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(Screens(states[0].View()), (S{"TraditionalBlockBoard", "HomePage", "Menu", "Rate"}));
  EXPECT_EQ(Screens(states[1].View()), (S{"TraditionalBlockBoard", "HomePage", "Menu"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, LateDialogs, ::testing::ValuesIn(LANGUAGES));

}  // namespace
}  // namespace tessgrid::testing
