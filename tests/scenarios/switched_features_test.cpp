// The features behind switches that are off: with no override a player sees none of them while
// their records are kept; switched on, each plays and its state survives a relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

std::vector<std::string> With(const std::vector<std::string>& commands, bool firstRun = true) {
  return Then(Then(firstRun ? PAST_THE_LESSONS : std::vector<std::string>{"wait 3"}, commands), {"quit"});
}

// Whether a `widgets` answer lists a widget whose path holds `part`.
bool Lists(const Json& answer, const std::string& part) {
  JsonView widgets = answer["widgets"];
  for (std::size_t i = 0; i < widgets.Size(); ++i)
    if (widgets.At(i)["path"].String().find(part) != std::string::npos) return true;
  return false;
}

std::vector<Json> Answers(const DriveFixture::Run& run, const char* key) {
  std::vector<Json> out;
  for (const Json& a : run.answers)
    if (a[key].Valid()) out.push_back(a);
  return out;
}

std::string Preferences(const DriveFixture& f) {
  std::ifstream in(f.DataDir() / "preferences.json");
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SwitchedFeatures, WithNoOverrideNothingShowsButTheRecordsAreKept) {
  DriveFixture f;
  const std::vector<std::string> play = {"place 0 any", "place 1 any", "place 2 any", "wait 1", "widgets", "state"};
  auto run = f.Launch(With(play));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto relaunch = f.Launch(With({"widgets", "state", "tasks"}, false));
  ASSERT_EQ(relaunch.exitCode, 0) << relaunch.stderrText;
  for (const auto* r : {&run, &relaunch}) {
    for (const Json& w : Answers(*r, "widgets"))
      for (const char* part : {"Achievement", "Trophy", "TargetTaskWidget", "NoRotate"}) EXPECT_FALSE(Lists(w, part));
    for (const Json& s : Answers(*r, "screens")) {
      for (const char* screen : {"AchievementBoard", "AchievementPopup", "NoRotateRewardPopup", "TaskBoard"})
        EXPECT_FALSE(Showing(s, screen)) << screen;
      EXPECT_EQ(s["errors"].Int(), 0);
    }
  }
  // Tasks stay unstarted; the achievement and offer records are saved all the same.
  auto tasks = Answers(relaunch, "available");
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_FALSE(tasks[0]["available"].Bool());
  const std::string prefs = Preferences(f);
  EXPECT_NE(prefs.find("AchievementSystemStorageKey"), std::string::npos);
  EXPECT_NE(prefs.find("HasCheckAchievementStateByHistoryData"), std::string::npos);
  EXPECT_NE(prefs.find("NoRotateRewardStorageKey"), std::string::npos);
}

// The offer's record of a closed card counts the player's close alone: a card that goes because
// the board is left does not end the day's offers.
TEST(SwitchedFeatures, TheNoRotateOfferCountsOnlyThePlayersClose) {
  const std::regex closed(R"(HasClickedCloseBtnToday\\?"\s*:\s*(true|false))");
  const struct {
    const char* leave;
    const char* record;
  } cases[] = {{"show HomePage", "false"}, {"tap Card/Close", "true"}};
  for (const auto& c : cases) {
    DriveFixture f;
    auto run = f.Launch(With({"show NoRotateRewardPopup", "wait 0.8", c.leave, "wait 1", "state"}),
                        "--switch IsNoRotateRewardTest=1");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto screens = Answers(run, "screens");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_FALSE(Showing(screens[0], "NoRotateRewardPopup")) << c.leave;
    std::smatch m;
    const std::string prefs = Preferences(f);
    ASSERT_TRUE(std::regex_search(prefs, m, closed)) << c.leave;
    EXPECT_EQ(m[1].str(), c.record) << c.leave;
  }
}

// The tappable widgets of a `widgets` answer whose rect meets the trophy's, by path.
std::vector<std::string> UnderTrophy(const Json& answer) {
  JsonView widgets = answer["widgets"];
  auto rect = [](JsonView w, int i) { return w["rect"].At(static_cast<std::size_t>(i)).Number(); };
  std::optional<std::size_t> trophy;
  const std::string name = "/Trophy";
  for (std::size_t i = 0; i < widgets.Size(); ++i) {
    const std::string path = widgets.At(i)["path"].String();
    if (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) trophy = i;
  }
  if (!trophy) return {"no trophy"};
  JsonView t = widgets.At(*trophy);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < widgets.Size(); ++i) {
    JsonView w = widgets.At(i);
    const std::string path = w["path"].String();
    if (path.find("Trophy") != std::string::npos || !w["tappable"].Bool()) continue;
    bool apart = rect(w, 0) >= rect(t, 0) + rect(t, 2) || rect(t, 0) >= rect(w, 0) + rect(w, 2) ||
                 rect(w, 1) >= rect(t, 1) + rect(t, 3) || rect(t, 1) >= rect(w, 1) + rect(w, 3);
    if (!apart) out.push_back(path);
  }
  return out;
}

TEST(SwitchedFeatures, TheTrophyHasAPlaceOfItsOwnOnTheClassicAndIqBoards) {
  const std::string on = "--switch IsAchievementSystemTest=1";
  // Fast mode unlocked puts its button on the classic top bar; the IQ board has its own bar.
  const std::vector<std::string> classic = {"best 9000", "tap TraditionalBlockBoard/Menu",
                                            "wait 1",    "tap Setting/Dialog/Panel/Body/Items/Buttons/Restart",
                                            "wait 2",    "start Tradition",
                                            "wait 2",    "widgets"};
  const std::vector<std::string> iq = {"level iq 1180", "start Iq", "wait 3", "back", "wait 1", "widgets"};
  for (const char* size : {"1080x1920", "540x1200", "1440x1920"})
    for (const char* language : {"en", "ar"})
      for (const auto* commands : {&classic, &iq}) {
        DriveFixture f;
        auto run = f.Launch(With(*commands), on + " --size " + size + " --language " + language);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        auto widgets = Answers(run, "widgets");
        ASSERT_EQ(widgets.size(), 1u);
        EXPECT_EQ(UnderTrophy(widgets[0]), std::vector<std::string>{}) << size << " " << language;
      }
}

TEST(SwitchedFeatures, AchievementsSwitchedOnShowTheirTrophiesBubbleBoardAndPopup) {
  DriveFixture f;
  const std::string on = "--switch IsAchievementSystemTest=1";
  auto run = f.Launch(With({"widgets", "tap Trophy", "wait 0.5", "widgets", "tap Card", "wait 1", "state",
                            "tap 258 1100", "wait 1", "state", "tap Ok", "wait 1", "back", "wait 1", "state"}),
                      on);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto widgets = Answers(run, "widgets");
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_TRUE(Lists(widgets[0], "AchievementPlace/Trophy"));
  EXPECT_TRUE(Lists(widgets[1], "Bubble/Card"));
  auto states = Answers(run, "screens");
  ASSERT_EQ(states.size(), 3u);
  EXPECT_TRUE(Showing(states[0], "AchievementBoard"));
  EXPECT_TRUE(Showing(states[1], "AchievementPopup"));
  EXPECT_FALSE(Showing(states[2], "AchievementBoard"));
  for (const Json& s : states) EXPECT_EQ(s["errors"].Int(), 0);

  // The next launch opens on the home page (under the jigsaw guide), where the trophy leads to
  // the board.
  auto relaunch =
      f.Launch(With({"back", "wait 1", "tap AchievementSlot/AchievementButton/Button", "wait 1", "state"}, false), on);
  ASSERT_EQ(relaunch.exitCode, 0) << relaunch.stderrText;
  auto again = Answers(relaunch, "screens");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(Showing(again[0], "AchievementBoard"));
}

// Every tile of the achievement board shows its whole description, wrapped and shrunk to fit, in
// either language: a goal of 2000 reads 2000, never "Score 200...".
TEST(SwitchedFeatures, AchievementTilesShowTheirWholeDescriptions) {
  for (const auto& [language, score] :
       {std::pair<std::string, std::string>{"en", "Score 2000 in Classic"}, {"ar", "سجّل 2000 في الكلاسيكي"}}) {
    DriveFixture f;
    auto run = f.Launch(With({"tap Trophy", "wait 0.5", "tap Card", "wait 1", "widgets"}),
                        "--switch IsAchievementSystemTest=1 --language " + language);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto widgets = Answers(run, "widgets");
    ASSERT_EQ(widgets.size(), 1u);
    std::vector<std::string> descriptions;
    JsonView list = widgets[0]["widgets"];
    for (std::size_t i = 0; i < list.Size(); ++i)
      if (list.At(i)["path"].String().ends_with("AchievementItem/Face/Desc"))
        descriptions.push_back(list.At(i)["text"].String());
    EXPECT_EQ(descriptions.size(), 36u) << language;
    EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), score), descriptions.end()) << language;
    for (const std::string& d : descriptions) EXPECT_EQ(d.find("..."), std::string::npos) << d;
  }
}

TEST(SwitchedFeatures, StartedTasksKeepTheirTaskAndTheDaysFreeReplacementAcrossARelaunch) {
  DriveFixture f;
  auto run = f.Launch(With({"tasks start", "start Tradition", "wait 1", "tap TargetTaskWidget", "wait 1", "widgets",
                            "tap NextFree", "wait 0.5", "tasks", "widgets"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto tasks = Answers(run, "available");
  ASSERT_EQ(tasks.size(), 2u);
  const int replaced = tasks[0]["task"]["id"].Int(), current = tasks[1]["task"]["id"].Int();
  EXPECT_NE(replaced, current);
  auto widgets = Answers(run, "widgets");
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_TRUE(Lists(widgets[0], "NextFree"));
  EXPECT_FALSE(Lists(widgets[1], "NextFree")) << "one free replacement a day";

  auto relaunch = f.Launch(With({"tasks start", "tasks complete", "start Tradition", "wait 1", "tap TargetTaskWidget",
                                 "wait 8", "tasks", "state"},
                                false),
                           "--ads none");
  ASSERT_EQ(relaunch.exitCode, 0) << relaunch.stderrText;
  auto after = Answers(relaunch, "available");
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0]["task"]["id"].Int(), current);
  EXPECT_TRUE(after[1]["task"]["completed"].Bool());
  EXPECT_FALSE(after[2]["task"]["completed"].Bool()) << "collecting deals the next task";
  EXPECT_NE(after[2]["task"]["id"].Int(), current);
  auto states = Answers(relaunch, "screens");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["errors"].Int(), 0);
}

// The board of a `state` answer, as rows of nine.
bool Filled(const Json& state, int row, int column) {
  return state["board"].String()[row * 9 + column] != '.';
}

TEST(SwitchedFeatures, TheFirstPhaseGuideLaysOutItsStepsAndResumesAtTheNextOneAfterARelaunch) {
  DriveFixture f;
  // This player's points have opened the Jigsaw mode, so the guided game opens with its guide:
  // put it away.
  auto run = f.Launch(With({"firstphase", "wait 3", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "state",
                            "drag 0 3 4", "wait 3", "state"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto states = Answers(run, "screens");
  ASSERT_EQ(states.size(), 2u);
  // The first step: a column with a gap of three, and the vertical three to fill it.
  EXPECT_TRUE(Filled(states[0], 0, 4));
  EXPECT_FALSE(Filled(states[0], 4, 4));
  EXPECT_TRUE(Filled(states[0], 8, 4));
  // Filled, the column clears and the next step lays the corner box out.
  EXPECT_TRUE(Filled(states[1], 0, 0));
  EXPECT_FALSE(Filled(states[1], 1, 1));
  EXPECT_FALSE(Filled(states[1], 8, 4));
  for (const Json& s : states) EXPECT_EQ(s["errors"].Int(), 0);

  // The next run starts at the first step not yet done.
  auto relaunch = f.Launch(With({"start Tradition", "wait 1", "firstphase", "wait 3", "state"}, false));
  ASSERT_EQ(relaunch.exitCode, 0) << relaunch.stderrText;
  auto again = Answers(relaunch, "screens");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(Filled(again[0], 0, 0));
  EXPECT_FALSE(Filled(again[0], 1, 1));
  EXPECT_EQ(again[0]["errors"].Int(), 0);
}

// Every step of the guided game played as asked, to the last, whose tip promises two rows at once:
// the last step plays on the board and pieces the holder step leaves, so its move fits there and
// clears both rows, and the guide ends with every step done as asked and no error. A run that
// starts at the last step lays out that same board and those pieces.
TEST(SwitchedFeatures, TheFirstPhaseGuidePlaysToItsLastStepWithNoError) {
  DriveFixture f;
  auto run = f.Launch(
      With({"firstphase", "wait 3", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "drag 0 3 4", "wait 3",
            "drag 0 1 1", "wait 3", "drag 2 holder", "wait 3", "state", "drag 0 7 0", "wait 3", "state"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto states = Answers(run, "screens");
  ASSERT_EQ(states.size(), 2u);
  // The last step: two rows full but for their first cell, the upright pair in the first slot and
  // the long bar parked in the holder.
  const Json& last = states[0];
  for (int row : {7, 8}) {
    EXPECT_FALSE(Filled(last, row, 0));
    for (int column = 1; column < 9; ++column) EXPECT_TRUE(Filled(last, row, column)) << row << "," << column;
  }
  EXPECT_EQ(last["slots"].At(0)["id"].Int(), 103);
  EXPECT_EQ(last["holder"]["id"].Int(), 107);
  // Placed, the pair clears both rows.
  EXPECT_EQ(states[1]["board"].String(), std::string(81, '.'));
  for (const Json& s : states) EXPECT_EQ(s["errors"].Int(), 0) << run.stderrText;
  std::vector<std::pair<long, long>> done;
  for (const Json& call : NativeCalls(f, "analytics", "send"))
    if (call["name"].String() == "first_game_guide" && call["params"]["step_done"].Valid())
      done.emplace_back(call["params"]["step_done"].Int(), call["params"]["guide_result"].Int(-1));
  // The run begins at the first step that asks for something (the greeting is for the lessons).
  EXPECT_EQ(done, (std::vector<std::pair<long, long>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  EXPECT_NE(Preferences(f).find("\"First_Phase_Step_One\": 0"), std::string::npos) << Preferences(f);

  // A player who left after the holder step comes back to the last step laid out as they left it.
  DriveFixture back;
  auto left = back.Launch(With({"firstphase", "wait 3", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1",
                                "drag 0 3 4", "wait 3", "drag 0 1 1", "wait 3", "drag 2 holder", "wait 3"}));
  ASSERT_EQ(left.exitCode, 0) << left.stderrText;
  // No returning player's interstitial over the board.
  auto resumed = back.Launch(
      With({"start Tradition", "wait 1", "firstphase", "wait 3", "state", "drag 0 7 0", "wait 3", "state"}, false),
      "--ads none");
  ASSERT_EQ(resumed.exitCode, 0) << resumed.stderrText;
  auto again = Answers(resumed, "screens");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0]["board"].String(), last["board"].String());
  EXPECT_EQ(again[0]["slots"].Dump(), last["slots"].Dump());
  EXPECT_EQ(again[0]["holder"]["id"].Int(), 107);
  EXPECT_EQ(again[1]["board"].String(), std::string(81, '.'));
  for (const Json& s : again) EXPECT_EQ(s["errors"].Int(), 0) << resumed.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
