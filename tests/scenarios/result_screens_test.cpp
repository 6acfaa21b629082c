// The results after a lost game and the notifications prompt, played through the driver: the
// result holds the board from its first moment and starts one next game however often Continue
// is pressed; the IQ result pays its bands once, at most ten items at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/screens/result_logic.h"
#include "modes/levels/iq/iq_result_logic.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// A save file, or an empty object when it is missing.
Json SaveOf(const std::filesystem::path& file) {
  return ReadJson(file).value_or(Json::Object());
}

// Past the consent and the lessons, then a first result whose strip the back key leaves and
// whose back key starts the second game: from then on a result shows its main panel at once.
std::vector<std::string> PastTheFirstGame() {
  return {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "show Result",
          "wait 4", "back",      "wait 1", "back",          "wait 2"};
}

TEST(ResultScreens, TheResultHoldsTheBoardFromItsFirstMomentAndStartsOneGameHoweverOftenContinueIsPressed) {
  DriveFixture fx;
  ASSERT_EQ(fx.Launch(PastTheFirstGame()).exitCode, 0);
  const std::int64_t games = SaveOf(fx.DataDir() / "gameInfo").View()["NewGameCount"].Int();
  auto run = fx.Launch({"wait 2", "start Tradition", "wait 1", "state", "show Result", "wait 0.2", "drag 0 4 4", "back",
                        "tap Continue", "wait 0.5", "state", "wait 3", "tap Continue", "tap Continue", "tap Continue",
                        "wait 1", "state"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 17u);
  JsonView before = run.answers[3].View();
  JsonView waiting = run.answers[10].View();
  // During the greyed pause nothing reaches the board, and neither the back key nor the button
  // (not yet shown) takes the player anywhere.
  EXPECT_EQ(waiting["board"].String(), before["board"].String());
  EXPECT_EQ(waiting["slots"].Dump(), before["slots"].Dump());
  EXPECT_TRUE(Showing(waiting, "Result")) << waiting.Dump();
  JsonView next = run.answers[16].View();
  EXPECT_FALSE(Showing(next, "Result")) << next.Dump();
  EXPECT_EQ(next["score"].Int(), 0);
  EXPECT_EQ(SaveOf(fx.DataDir() / "gameInfo").View()["NewGameCount"].Int(), games + 1) << "three presses, one game";
}

// One IQ result at `rating` over the running IQ game: what it paid, and the bands paid so far.
struct IqShowing {
  std::int64_t paid = -1, received = -1;
};
IqShowing ShowIqResult(DriveFixture& fx, int rating) {
  // A first entry starts the rating afresh: the rating is set once the mode runs.
  auto run = fx.Launch({"wait 2", "start Iq", "wait 1", fmt::format("level iq {}", rating), "state", "show IqResult",
                        "wait 4.5", "state", "widgets"},
                       "--ads none");
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  if (run.answers.size() != 9u) return {};
  JsonView shown = run.answers[7].View();
  EXPECT_TRUE(Showing(shown, "IqResult")) << shown.Dump();
  EXPECT_NE(run.answers[8].View().Dump().find(fmt::format("\"text\":\"{}\"", rating)), std::string::npos);
  EXPECT_EQ(shown["errors"].Int(), 0) << run.stderrText;
  return {shown["rotateItems"].Int() - run.answers[4].View()["rotateItems"].Int(),
          SaveOf(fx.DataDir() / "iqMode.bat").View()["RewardReceivedCount"].Int()};
}

TEST(ResultScreens, TheComboRowsAreTheGameBigClearsAndNoneSaysHowToMakeOne) {
  DriveFixture fx;
  ASSERT_EQ(fx.Launch(PastTheFirstGame()).exitCode, 0);
  struct Case {
    std::vector<std::pair<std::string, int>> clears;  // groups at once, and how many such moves
    std::string rows;                                 // the rows shown, in order: badge, line, count
  };
  for (const Case& k : {Case{{{"3", 2}, {"5", 1}}, "3|Combo 3|× 2|5|Combo 5|× 1|"}, Case{{{"2", 4}}, ""},
                        Case{{{"6", 1}, {"4", 3}}, "4|Combo 4|× 3|6|Combo 6|× 1|"}}) {
    SCOPED_TRACE(k.rows);
    Json info = SaveOf(fx.DataDir() / "gameInfo");
    JsonView clears = info.View().Set("cleanInfoDict");
    clears.MakeObject();
    for (const auto& [groups, moves] : k.clears) clears.Set(groups).SetInt(moves);
    std::ofstream(fx.DataDir() / "gameInfo") << info.View().Dump();
    auto run = fx.Launch({"wait 2", "start Tradition", "wait 1", "show Result", "wait 6", "widgets"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 6u);
    std::string rows;
    bool noCombo = false;
    JsonView list = run.answers[5].View()["widgets"];
    for (std::size_t i = 0; i < list.Size(); ++i) {
      const std::string path = list.At(i)["path"].String();
      if (path.find("/Combos/Combo") != std::string::npos && !list.At(i)["text"].String().empty())
        rows += list.At(i)["text"].String() + "|";
      if (path.find("/Combos/NoCombo") != std::string::npos) noCombo = true;
    }
    EXPECT_EQ(rows, k.rows);
    EXPECT_EQ(noCombo, k.rows.empty());
    // Left showing: its Continue would start a new game and empty the record of clears.
  }
}

TEST(ResultScreens, TheIqResultPaysWhatItsBandsOweOnceAndAtMostTenAtATime) {
  const std::vector<std::string> firstLaunch = {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3"};
  // The bands up to the one from 1000 pay 0, 1, 1 and 2; up to the one from 5000, 12 in all.
  struct Case {
    int rating;
    std::int64_t paid, received;
  };
  DriveFixture climbing;
  ASSERT_EQ(climbing.Launch(firstLaunch).exitCode, 0);
  for (Case k : {Case{1500, 4, 4}, Case{6000, 8, 12}, Case{6000, 0, 12}}) {
    SCOPED_TRACE(k.rating);
    IqShowing s = ShowIqResult(climbing, k.rating);
    EXPECT_EQ(s.paid, k.paid);
    EXPECT_EQ(s.received, k.received);
  }
  // Twelve owed at once: one result pays ten, and the rest is let go.
  DriveFixture leaping;
  ASSERT_EQ(leaping.Launch(firstLaunch).exitCode, 0);
  IqShowing s = ShowIqResult(leaping, 6000);
  EXPECT_EQ(s.paid, 10);
  EXPECT_EQ(s.received, 12);
}

TEST(ResultScreens, AfterANewBestRatingTheStripComesFirstAndTheBandPaysOnceItIsLeft) {
  DriveFixture fx;
  // A bot's short game from 540 sets a new best rating; the star box it opened has closed.
  auto run = fx.Launch(
      {"wait 3",      "tap Body/Agree", "wait 3",   "tap Mask/skip", "wait 3", "level iq 540",  "start Iq", "wait 2",
       "bot start 1", "wait 5",         "bot stop", "wait 8",        "state",  "show IqResult", "wait 4",   "state",
       "widgets",     "back",           "wait 1",   "state",         "back",   "wait 1",        "state"},
      "--seed 7 --clock 2026-03-10T12:00:00 --ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 23u);
  const std::int64_t before = run.answers[12].View()["rotateItems"].Int();
  JsonView strip = run.answers[15].View();
  ASSERT_TRUE(Showing(strip, "IqResult")) << strip.Dump();
  EXPECT_EQ(strip["rotateItems"].Int(), before) << "nothing is paid behind the strip";
  // The strip ranks by the best rating, and its caption names it so.
  std::string label, best, own;
  JsonView list = run.answers[16].View()["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const std::string path = list.At(i)["path"].String();
    if (path.ends_with("LeaderboardStrip/Panel/Best/Label")) label = list.At(i)["text"].String();
    if (path.ends_with("LeaderboardStrip/Panel/Best/Score")) best = list.At(i)["text"].String();
    if (path.ends_with("LeaderboardStrip/Panel/Cards/Player/Score")) own = list.At(i)["text"].String();
  }
  const std::int64_t rating = SaveOf(fx.DataDir() / "iqMode.bat").View()["BestIqScore"].Int();
  EXPECT_GT(rating, 540);
  EXPECT_EQ(label, "Best IQ");
  EXPECT_EQ(best, std::to_string(rating));
  EXPECT_EQ(own, best);
  JsonView main = run.answers[19].View();
  EXPECT_TRUE(Showing(main, "IqResult")) << "the back key leaves the strip for the result";
  EXPECT_GT(main["rotateItems"].Int(), before);
  JsonView next = run.answers[22].View();
  EXPECT_FALSE(Showing(next, "IqResult")) << "and then starts the next game";
  EXPECT_EQ(next["rotateItems"].Int(), main["rotateItems"].Int());
  EXPECT_EQ(next["errors"].Int(), 0) << run.stderrText;
}

// A game that raised the best rating and lost some of it again ends below the best: the strip
// tells the climb, and the result then shows its lower rating without calling it a new best,
// while the board keeps the best it reached.
TEST(ResultScreens, AnIqGameThatEndsBelowItsNewBestIsNotCalledANewBest) {
  DriveFixture fx;
  auto run = fx.Launch({"wait 3",        "tap Body/Agree", "wait 3",
                        "tap Mask/skip", "wait 3",         "level iq 540",
                        "start Iq",      "wait 2",         "tap IqRule/Dialog/Panel/Body/Main",
                        "wait 1",        "bot start 1",    "wait 5",
                        "bot stop",      "wait 1",         "tap JigsawUnlockGuide/Dialog/Panel/Close",
                        "wait 1",        "pack noclear",   "wait 0.6",
                        "pack any",      "wait 6.5",       "tap LeaderboardStrip/Panel/Continue",
                        "wait 4",        "state",          "widgets"},
                       "--seed 7 --clock 2026-03-10T12:00:00 --ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (const Json& a : run.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump() << run.stderrText;
  const Json& state = run.answers[run.answers.size() - 2];
  const Json& widgets = run.answers.back();
  ASSERT_TRUE(Showing(state, "IqResult")) << state.Dump();
  const Json saved = SaveOf(fx.DataDir() / "iqMode.bat");
  const std::int64_t rating = saved.View()["IqScore"].Int(), best = saved.View()["BestIqScore"].Int();
  ASSERT_LT(rating, best) << "the placements without a clear cost rating after the best";
  EXPECT_EQ(TextOf(widgets, "IqResult/Dialog/Panel/Body/NewScore"), std::to_string(rating)) << widgets.Dump();
  bool told = false;
  JsonView list = widgets.View()["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i)
    told = told || (list.At(i)["path"].String().find("IqResult") != std::string::npos &&
                    list.At(i)["text"].String() == "New best!");
  EXPECT_FALSE(told) << widgets.Dump();
  EXPECT_EQ(state["errors"].Int(-1), 0) << run.stderrText;
}

TEST(ResultScreens, TheStarBarAndTheBandBarArePlacedByTheirGoals) {
  // One star every six frames at the goal of ten, whatever the goal, at sixty frames a second.
  struct Frames {
    int goal, frames;
  };
  for (Frames k : {Frames{10, 6}, Frames{25, 2}, Frames{3, 20}, Frames{0, 0}})
    EXPECT_EQ(ResultLogic::FramesPerStar(k.goal), k.frames) << k.goal;
  EXPECT_EQ(ResultLogic::FramesPerStar(10, 120), 12);
  // The band bar runs between its ends; the band covers the inner stretch between the chests.
  struct Band {
    float share, value;
  };
  for (Band k : {Band{0, 24.0f / 440 * 100}, Band{0.5f, 50}, Band{1, 416.0f / 440 * 100}}) {
    EXPECT_NEAR(IqResultLogic::SliderValue(-220, 220, -196, 196, k.share), k.value, 1e-3) << k.share;
    // Mirrored for a right-to-left screen, the band fills as far from its other end.
    EXPECT_NEAR(IqResultLogic::SliderValue(220, -220, 196, -196, k.share), k.value, 1e-3) << k.share;
  }
  EXPECT_EQ(IqResultLogic::SliderValue(10, 10, 10, 10, 0.5f), 0) << "a bar of no length";
}

TEST(NotificationsPrompt, EachButtonPutsItAwayAndTellsWhichWasChosen) {
  DriveFixture fx;
  auto run = fx.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "show Prompt", "wait 1",
                        "tap NotNow", "wait 1", "tap NotNow", "show Prompt", "wait 1", "tap Yes", "wait 1", "state"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 15u);
  EXPECT_TRUE(run.answers[7].View()["ok"].Bool()) << run.answers[7].View().Dump();
  EXPECT_FALSE(run.answers[9].View()["ok"].Bool()) << "put away, it cannot be tapped";
  EXPECT_TRUE(run.answers[12].View()["ok"].Bool());
  EXPECT_EQ(run.answers[14].View()["errors"].Int(), 0);
  std::ifstream log(fx.DataDir() / "native.jsonl");
  std::string line, shows, choices;
  while (std::getline(log, line)) {
    if (line.find("\"scr_push\"") != std::string::npos && line.find("\"name\":\"scr_push\"") != std::string::npos)
      shows += "show|";
    if (line.find("act_click_refuse") != std::string::npos) choices += "refuse|";
    if (line.find("act_click_allow") != std::string::npos) choices += "allow|";
  }
  EXPECT_EQ(shows, "show|show|");
  EXPECT_EQ(choices, "refuse|allow|");
}

}  // namespace
}  // namespace tessgrid::testing
