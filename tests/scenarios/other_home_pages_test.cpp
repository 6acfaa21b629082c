// The two other forms of the home page, played through the driver: the multi-column page under
// its switch and the single-column page that a developer's command selects.
#include <gtest/gtest.h>

#include <fstream>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

const std::string COLUMNS = "--switch IsMultiColumnHomepageTest=1";
// One launch day, so that the same popups come up in every run.
const std::string CLOCK = "--clock 2027-03-10T13:00:00";

// A relaunch lands on the home page; whatever popup it opened is closed (a tap that finds
// nothing to close fails and is let be).
const std::vector<std::string> LAND = {
    "wait 8",
    "tap DailyRewardPopup/CloseBtn",
    "wait 1",
    "tap IqGuide/Dialog/Panel/Close",
    "wait 1",
    "tap JigsawUnlockGuide/Dialog/Panel/Close",
    "wait 1",
    // The Jigsaw Challenge's invitation may come once its pack is in, a moment later.
    "tap JigsawChallengePush/Dialog/Panel/Close",
    "wait 2",
    "tap JigsawChallengePush/Dialog/Panel/Close",
    "wait 1",
    "tap CollectionActivityPush/Dialog/Panel/Close",
    "wait 1",
};
// Brings the last row of the mode column's cards into view.
const std::vector<std::string> SCROLL_MODES = {"press 540 1350", "move 540 1200", "move 540 900",
                                               "move 540 700",   "release",       "wait 2"};

std::vector<std::string> Landed(const std::vector<std::string>& commands) {
  return Then(LAND, commands);
}

void FirstLaunch(DriveFixture& f, const std::string& options) {
  ASSERT_EQ(f.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"}, options).exitCode, 0);
}

TEST(MultiColumnHomepage, ColumnsSwitchAndAGameComesBackToTheModes) {
  DriveFixture f;
  FirstLaunch(f, COLUMNS + " " + CLOCK);

  // Without the switch the current page stands.
  auto plain = f.Launch(Landed({"widgets"}), CLOCK);
  ASSERT_EQ(plain.exitCode, 0) << plain.stderrText;
  EXPECT_TRUE(WidgetEndingIn(plain.answers.back(), "HomePage/Cards/More"));
  EXPECT_FALSE(WidgetEndingIn(plain.answers.back(), "HomePage/Bar/Buttons/Modes"));

  std::vector<std::string> commands = Landed({"widgets",                                       // n
                                              "tap Bar/Buttons/Modes", "wait 1", "widgets"});  // n+3
  commands.insert(commands.end(), SCROLL_MODES.begin(), SCROLL_MODES.end());
  const std::size_t k = commands.size();
  for (const char* c :
       {"tap Modes/List/Content/dc_btn/Root/Button", "wait 2", "state",                                    // k+2
        "show Setting", "wait 1", "tap Setting/Dialog/Panel/Body/Items/Buttons/Home", "wait 2", "state"})  // k+7
    commands.push_back(c);
  // The page's popup chain runs again on the way back.
  commands.insert(commands.end(), LAND.begin() + 1, LAND.end());
  const std::size_t m = commands.size();
  for (const char* c : {"widgets",                                                     // m
                        "tap Bar/Buttons/Collect", "wait 2", "widgets",                // m+3
                        "tap Collection/Switch/Toggle", "wait 1", "widgets",           // m+6
                        "tap Bar/Buttons/Home", "wait 1", "back", "wait 1", "state"})  // m+11
    commands.push_back(c);
  const std::size_t n = LAND.size();
  auto run = f.Launch(commands, COLUMNS + " --ads none " + CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), m + 12);
  for (std::size_t i : {n + 1, k, k + 5, m + 1, m + 4, m + 7, m + 9})
    EXPECT_TRUE(run.answers[i]["ok"].Bool()) << i << run.answers[i].Dump();

  // The main column opens first, with the classic start and the settings.
  EXPECT_TRUE(WidgetEndingIn(run.answers[n], "Columns/Main/Play"));
  EXPECT_TRUE(WidgetEndingIn(run.answers[n], "Columns/Main/Top/Settings"));
  EXPECT_FALSE(WidgetEndingIn(run.answers[n], "Columns/Modes/Title"));
  // The mode column: only it shows, the featured mode on top of a card for every mode.
  EXPECT_TRUE(WidgetEndingIn(run.answers[n + 3], "Columns/Modes/Featured/ModeCard/Root/Button"));
  EXPECT_TRUE(WidgetEndingIn(run.answers[n + 3], "Columns/Modes/List/Content/dc_btn/Root/Button"));
  EXPECT_FALSE(WidgetEndingIn(run.answers[n + 3], "Columns/Main/Play"));
  // Today's Daily Challenge starts from its card.
  EXPECT_EQ(run.answers[k + 2]["mode"].String(), "Dc") << run.answers[k + 2].Dump();
  EXPECT_FALSE(Showing(run.answers[k + 2], "HomePage"));
  // Leaving the game comes back to the page, on the mode column.
  EXPECT_TRUE(Showing(run.answers[k + 7], "HomePage")) << run.answers[k + 7].Dump();
  EXPECT_TRUE(WidgetEndingIn(run.answers[m], "Columns/Modes/Title"));
  // The collection column: the pictures, then the achievements by its switch.
  EXPECT_TRUE(WidgetEndingIn(run.answers[m + 3], "Jigsaw/HomepageJigsawList/Top/Counter/Value"));
  EXPECT_FALSE(WidgetEndingIn(run.answers[m + 3], "Achievements/AchievementBoard/Dialog/Panel/Ribbon/Title"));
  EXPECT_TRUE(WidgetEndingIn(run.answers[m + 6], "Achievements/AchievementBoard/Dialog/Panel/Ribbon/Title"));
  EXPECT_FALSE(WidgetEndingIn(run.answers[m + 6], "Jigsaw/HomepageJigsawList/Top/Counter/Value"));
  // Back asks before quitting.
  EXPECT_TRUE(Showing(run.answers[m + 11], "ExitConfirm")) << run.answers[m + 11].Dump();
  EXPECT_EQ(run.answers[m + 11]["errors"].Int(-1), 0) << run.stderrText;
}

TEST(MultiColumnHomepage, EveryOpenCardOfTheModeColumnOpensItsMode) {
  struct Entry {
    const char* card;
    const char* before;  // a command that opens the mode first, or none
    const char* mode;    // the mode entered, or none
    const char* screen;  // the screen opened, or none
    bool scroll;         // the card stands in the last row
  };
  const Entry entries[] = {
      {"dc_btn", nullptr, "Dc", nullptr, true},
      {"iq_btn", "level iq 1200", "Iq", nullptr, false},
      {"jigsaw_btn", nullptr, nullptr, "JigsawList", false},
      {"jigsaw_challenge_btn", nullptr, nullptr, "JigsawChallengePage", false},
  };
  DriveFixture f;
  FirstLaunch(f, COLUMNS + " " + CLOCK);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.card);
    std::vector<std::string> commands = LAND;
    if (e.before) commands.push_back(e.before);
    commands.push_back("tap Bar/Buttons/Modes");
    commands.push_back("wait 1");
    if (e.scroll) commands.insert(commands.end(), SCROLL_MODES.begin(), SCROLL_MODES.end());
    for (const std::string& c : {"tap Modes/List/Content/" + std::string(e.card) + "/Root/Button",
                                 std::string("wait 2"), std::string("state")})
      commands.push_back(c);
    auto run = f.Launch(commands, COLUMNS + " " + CLOCK);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Json& tapped = run.answers[run.answers.size() - 3];
    const Json& state = run.answers.back();
    EXPECT_TRUE(tapped["ok"].Bool()) << tapped.Dump();
    if (e.mode) {
      EXPECT_EQ(state["mode"].String(), e.mode) << state.Dump();
    }
    if (e.screen) {
      EXPECT_TRUE(Showing(state, e.screen)) << state.Dump();
    }
    EXPECT_FALSE(Showing(state, "HomePage")) << state.Dump();
    EXPECT_EQ(state["errors"].Int(-1), 0) << run.stderrText;
  }
}

TEST(MultiColumnHomepage, ThePicturesOrTrophiesChosenStayForTheRunOnly) {
  DriveFixture f;
  FirstLaunch(f, COLUMNS + " " + CLOCK);
  const std::size_t n = LAND.size();
  auto run = f.Launch(Landed({"tap Bar/Buttons/Collect", "wait 1", "tap Collection/Switch/Toggle", "wait 1",
                              "tap Bar/Buttons/Home", "wait 1", "tap Bar/Buttons/Collect", "wait 1", "widgets"}),
                      COLUMNS + " " + CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), n + 9);
  EXPECT_TRUE(WidgetEndingIn(run.answers[n + 8], "Achievements/AchievementBoard/Dialog/Panel/Ribbon/Title"));

  auto again = f.Launch(Landed({"tap Bar/Buttons/Collect", "wait 1", "widgets"}), COLUMNS + " " + CLOCK);
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_TRUE(WidgetEndingIn(again.answers.back(), "Jigsaw/HomepageJigsawList/Top/Counter/Value"));
}

TEST(MultiColumnHomepage, APictureStartedFromTheCollectionColumnComesBackToIt) {
  DriveFixture f;
  FirstLaunch(f, COLUMNS + " " + CLOCK);
  const std::size_t n = LAND.size();
  auto run = f.Launch(
      Landed({"tap Bar/Buttons/Collect", "wait 2", "tap HomepageJigsawList/List/Items/ItemTemplate/Unlocked/Play",
              "wait 3", "state", "back", "wait 3", "state", "widgets"}),
      COLUMNS + " --ads none " + CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), n + 9);
  EXPECT_TRUE(run.answers[n + 2]["ok"].Bool()) << run.answers[n + 2].Dump();
  EXPECT_EQ(run.answers[n + 4]["mode"].String(), "Jigsaw") << run.answers[n + 4].Dump();
  EXPECT_TRUE(Showing(run.answers[n + 4], "JigsawBlockBoard"));
  EXPECT_TRUE(Showing(run.answers[n + 7], "HomePage")) << run.answers[n + 7].Dump();
  EXPECT_FALSE(Showing(run.answers[n + 7], "JigsawList")) << "the page, not the list screen";
  EXPECT_TRUE(WidgetEndingIn(run.answers[n + 8], "Jigsaw/HomepageJigsawList/Top/Counter/Value"));
  EXPECT_EQ(run.answers[n + 7]["errors"].Int(-1), 0) << run.stderrText;
}

TEST(SingleColumnHomePage, TheIqChoiceChoosesTheGameAndOutlastsARelaunch) {
  DriveFixture f;
  FirstLaunch(f, CLOCK);
  // The IQ test open to this player.
  {
    auto iq = ReadJson(f.DataDir() / "iqMode.bat");
    ASSERT_TRUE(iq);
    iq->Set("IsIqUnlocked").SetBool(true);
    iq->Set("GuideShown").SetBool(true);
    iq->Set("RuleShown").SetBool(true);
    std::ofstream(f.DataDir() / "iqMode.bat") << iq->Dump();
  }
  const std::size_t n = LAND.size();
  auto first = f.Launch(Landed({"homepage single", "wait 1", "widgets", "tap HomePage/Center/Choice/Switch", "wait 1",
                                "widgets", "quit"}),
                        CLOCK);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_EQ(first.answers.size(), n + 7);
  EXPECT_TRUE(first.answers[n]["ok"].Bool()) << first.answers[n].Dump();
  const Json& before = first.answers[n + 2];
  EXPECT_TRUE(WidgetEndingIn(before, "HomePage/Labels/Daily"));
  EXPECT_TRUE(WidgetEndingIn(before, "HomePage/Center/Choice/Switch"));
  EXPECT_FALSE(WidgetEndingIn(before, "HomePage/Cards/More")) << "the current page's cards are not on it";
  EXPECT_FALSE(WidgetEndingIn(before, "HomePage/Best/IqBadge/Label"));
  // The choice turns the best score into the IQ rating.
  EXPECT_TRUE(WidgetEndingIn(first.answers[n + 5], "HomePage/Best/IqBadge/Label"));
  ASSERT_TRUE(WidgetEndingIn(first.answers[n + 5], "HomePage/Best/Value"));
  EXPECT_NE(TextOf(first.answers[n + 5], "HomePage/Best/Value"), "0");

  auto second = f.Launch(Landed({"homepage single", "wait 1", "widgets", "tap HomePage/Play", "wait 2", "state",
                                 "show Setting", "wait 1", "tap Setting/Dialog/Panel/Body/Items/Buttons/Home", "wait 2",
                                 "state", "widgets", "tap HomePage/Labels/Daily", "wait 2", "state"}),
                         "--ads none " + CLOCK);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  ASSERT_EQ(second.answers.size(), n + 15);
  for (std::size_t i = n; i < second.answers.size(); ++i)
    EXPECT_TRUE(second.answers[i]["ok"].Bool()) << i << second.answers[i].Dump();
  EXPECT_TRUE(WidgetEndingIn(second.answers[n + 2], "HomePage/Best/IqBadge/Label")) << "the choice was kept";
  EXPECT_EQ(second.answers[n + 5]["mode"].String(), "Iq") << second.answers[n + 5].Dump();
  // Back from the game to the same page, whose Daily Challenge tile plays today's board.
  EXPECT_TRUE(Showing(second.answers[n + 10], "HomePage"));
  EXPECT_TRUE(WidgetEndingIn(second.answers[n + 11], "HomePage/Labels/Daily"));
  EXPECT_EQ(second.answers[n + 14]["mode"].String(), "Dc") << second.answers[n + 14].Dump();
  EXPECT_EQ(second.answers[n + 14]["errors"].Int(-1), 0) << second.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
