// The two other forms of the home page, played through the driver: the multi-column page under
// its switch and the single-column page that a developer's command selects.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

const std::string COLUMNS = "--switch IsMultiColumnHomepageTest=1";
// One launch day, so that the same popups come up in every run.
const std::string CLOCK = "--clock 2027-03-10T13:00:00";

// A relaunch lands on the home page; whatever popup it opened is closed (a tap that finds
// nothing to close fails and is let be).
const std::vector<std::string> LAND = {"wait 8", "tap DailyRewardPopup/CloseBtn",
                                       "wait 1", "tap IqGuide/Dialog/Panel/Close",
                                       "wait 1", "tap JigsawUnlockGuide/Dialog/Panel/Close",
                                       "wait 1"};

std::vector<std::string> Landed(std::vector<std::string> commands) {
  std::vector<std::string> all = LAND;
  all.insert(all.end(), commands.begin(), commands.end());
  return all;
}

bool Showing(const Json& state, const std::string& screen) {
  JsonView screens = state["screens"];
  for (std::size_t i = 0; i < screens.Size(); ++i)
    if (screens.At(i).String() == screen) return true;
  return false;
}

// Whether a visible widget's path ends in `pathEnd`, and its text.
bool Has(const Json& widgets, const std::string& pathEnd, std::string* text = nullptr) {
  JsonView list = widgets["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const std::string path = list.At(i)["path"].String();
    if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
      if (text) *text = list.At(i)["text"].String();
      return true;
    }
  }
  return false;
}

void FirstLaunch(DriveFixture& f, const std::string& options) {
  ASSERT_EQ(f.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"}, options).exitCode, 0);
}

TEST(MultiColumnHomepage, ColumnsSwitchEveryEntryPlaysAndAGameComesBackToTheModes) {
  DriveFixture f;
  FirstLaunch(f, COLUMNS + " " + CLOCK);

  // Without the switch the current page stands.
  auto plain = f.Launch(Landed({"widgets"}), CLOCK);
  ASSERT_EQ(plain.exitCode, 0) << plain.stderrText;
  EXPECT_TRUE(Has(plain.answers.back(), "HomePage/Cards/More"));
  EXPECT_FALSE(Has(plain.answers.back(), "HomePage/Bar/Buttons/Modes"));

  const std::size_t n = LAND.size();
  auto run = f.Launch(Landed({"widgets",  // n
                              "tap Bar/Buttons/Modes",
                              "wait 1",
                              "widgets",  // n+3
                              "tap Modes/Featured/ModeCard/Root/Button",
                              "wait 2",
                              "state",  // n+6
                              "show Setting",
                              "wait 1",
                              "tap Setting/Dialog/Panel/Body/Items/Buttons/Home",
                              "wait 2",
                              "state",
                              "widgets",  // n+11, n+12
                              "tap Bar/Buttons/Collect",
                              "wait 2",
                              "widgets",  // n+15
                              "tap Collection/Switch/Toggle",
                              "wait 1",
                              "widgets",  // n+18
                              "tap Bar/Buttons/Home",
                              "wait 1",
                              "back",
                              "wait 1",
                              "state"}),  // n+23
                      COLUMNS + " " + CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), n + 24);
  for (std::size_t i = n; i < run.answers.size(); ++i)
    EXPECT_TRUE(run.answers[i]["ok"].Bool()) << i << run.answers[i].Dump();

  // The main column opens first, with the classic start and the settings.
  EXPECT_TRUE(Has(run.answers[n], "Columns/Main/Play"));
  EXPECT_TRUE(Has(run.answers[n], "Columns/Main/Top/Settings"));
  EXPECT_FALSE(Has(run.answers[n], "Columns/Modes/Title"));
  // The mode column: only it shows, the featured mode on top of a card for every mode.
  EXPECT_TRUE(Has(run.answers[n + 3], "Columns/Modes/Featured/ModeCard/Root/Button"));
  EXPECT_FALSE(Has(run.answers[n + 3], "Columns/Main/Play"));
  // The featured entry is today's Daily Challenge, and it starts.
  EXPECT_EQ(run.answers[n + 6]["mode"].String(), "Dc") << run.answers[n + 6].Dump();
  EXPECT_FALSE(Showing(run.answers[n + 6], "HomePage"));
  // Leaving the game comes back to the page, on the mode column.
  EXPECT_TRUE(Showing(run.answers[n + 11], "HomePage")) << run.answers[n + 11].Dump();
  EXPECT_TRUE(Has(run.answers[n + 12], "Columns/Modes/Title"));
  // The collection column: the pictures, then the achievements by its switch.
  EXPECT_TRUE(Has(run.answers[n + 15], "Jigsaw/HomepageJigsawList/Top/Counter/Value"));
  EXPECT_FALSE(Has(run.answers[n + 15], "Achievements/AchievementBoard/Dialog/Panel/Ribbon/Title"));
  EXPECT_TRUE(Has(run.answers[n + 18], "Achievements/AchievementBoard/Dialog/Panel/Ribbon/Title"));
  EXPECT_FALSE(Has(run.answers[n + 18], "Jigsaw/HomepageJigsawList/Top/Counter/Value"));
  // Back asks before quitting.
  EXPECT_TRUE(Showing(run.answers[n + 23], "ExitConfirm")) << run.answers[n + 23].Dump();
  EXPECT_EQ(run.answers[n + 23]["errors"].Int(-1), 0) << run.stderrText;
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
  EXPECT_TRUE(Has(run.answers[n + 8], "Achievements/AchievementBoard/Dialog/Panel/Ribbon/Title"));

  auto again = f.Launch(Landed({"tap Bar/Buttons/Collect", "wait 1", "widgets"}), COLUMNS + " " + CLOCK);
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_TRUE(Has(again.answers.back(), "Jigsaw/HomepageJigsawList/Top/Counter/Value"));
}

TEST(SingleColumnHomePage, TheIqChoiceChoosesTheGameAndOutlastsARelaunch) {
  DriveFixture f;
  FirstLaunch(f, CLOCK);
  // The IQ test open to this player.
  {
    std::ifstream in(f.DataDir() / "iqMode.bat");
    std::stringstream s;
    s << in.rdbuf();
    auto iq = Json::Parse(s.str());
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
  EXPECT_TRUE(Has(before, "HomePage/Labels/Daily"));
  EXPECT_TRUE(Has(before, "HomePage/Center/Choice/Switch"));
  EXPECT_FALSE(Has(before, "HomePage/Cards/More")) << "the current page's cards are not on it";
  EXPECT_FALSE(Has(before, "HomePage/Best/IqBadge/Label"));
  // The choice turns the best score into the IQ rating.
  std::string best;
  EXPECT_TRUE(Has(first.answers[n + 5], "HomePage/Best/IqBadge/Label"));
  ASSERT_TRUE(Has(first.answers[n + 5], "HomePage/Best/Value", &best));
  EXPECT_NE(best, "0");

  auto second = f.Launch(Landed({"homepage single", "wait 1", "widgets", "tap HomePage/Play", "wait 2", "state",
                                 "show Setting", "wait 1", "tap Setting/Dialog/Panel/Body/Items/Buttons/Home", "wait 2",
                                 "state", "widgets", "tap HomePage/Labels/Daily", "wait 2", "state"}),
                         CLOCK);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  ASSERT_EQ(second.answers.size(), n + 15);
  for (std::size_t i = n; i < second.answers.size(); ++i)
    EXPECT_TRUE(second.answers[i]["ok"].Bool()) << i << second.answers[i].Dump();
  EXPECT_TRUE(Has(second.answers[n + 2], "HomePage/Best/IqBadge/Label")) << "the choice was kept";
  EXPECT_EQ(second.answers[n + 5]["mode"].String(), "Iq") << second.answers[n + 5].Dump();
  // Back from the game to the same page, whose Daily Challenge tile plays today's board.
  EXPECT_TRUE(Showing(second.answers[n + 10], "HomePage"));
  EXPECT_TRUE(Has(second.answers[n + 11], "HomePage/Labels/Daily"));
  EXPECT_EQ(second.answers[n + 14]["mode"].String(), "Dc") << second.answers[n + 14].Dump();
  EXPECT_EQ(second.answers[n + 14]["errors"].Int(-1), 0) << second.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
