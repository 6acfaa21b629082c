// The reward screens played through the driver: the shop's ladder and its daily free gift, the
// prize wheel whatever the ads answer, and the extra reward for a watched video.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// The answers of `state` commands, in order.
std::vector<Json> States(const DriveFixture::Run& run) {
  std::vector<Json> states;
  for (const Json& a : run.answers)
    if (a["rotateItems"].Valid()) states.push_back(a);
  return states;
}

// The texts on screen in a `widgets` answer.
std::vector<std::string> Texts(const Json& answer) {
  std::vector<std::string> texts;
  JsonView widgets = answer["widgets"];
  for (std::size_t i = 0; i < widgets.Size(); ++i) texts.push_back(widgets.At(i)["text"].String());
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Past the lessons, the commands, and quit.
std::vector<std::string> With(const std::vector<std::string>& commands) {
  return Then(Then(PAST_THE_LESSONS, commands), {"quit"});
}

TEST(RewardScreens, TheShopsFreeGiftAndSixVideosPayTheLadderAndTheGiftComesBackAtMidnight) {
  DriveFixture f;
  std::vector<std::string> commands = {
      "show RotateItemShop", "wait 1", "state", "tap FreeAdBtn", "wait 2", "state", "widgets"};
  for (int video = 0; video < 6; ++video)
    for (const char* c : {"tap FreeAdBtn", "wait 5", "state"}) commands.push_back(c);
  // Past midnight the free face is back, and it pays the eighth step of the ladder.
  for (const char* c : {"wait 40", "widgets", "tap FreeAdBtn", "wait 2", "state"}) commands.push_back(c);
  auto run = f.Launch(With(commands), "--clock 2027-03-10T23:59:00");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (const Json& a : run.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
  auto states = States(run);
  ASSERT_EQ(states.size(), 9u);
  std::vector<int> paid;
  for (std::size_t i = 1; i < states.size(); ++i)
    paid.push_back(static_cast<int>(states[i]["rotateItems"].Int() - states[i - 1]["rotateItems"].Int()));
  EXPECT_EQ(paid, (std::vector<int>{1, 1, 1, 1, 1, 3, 1, 1}));
  std::vector<Json> faces;
  for (const Json& a : run.answers)
    if (a["widgets"].Valid()) faces.push_back(a);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_TRUE(Has(Texts(faces[0]), "Watch") && !Has(Texts(faces[0]), "Free gift")) << faces[0].Dump();
  EXPECT_TRUE(Has(Texts(faces[1]), "Free gift") && !Has(Texts(faces[1]), "Watch")) << faces[1].Dump();
  EXPECT_EQ(states.back()["errors"].Int(-1), 0) << run.stderrText;
}

// Whether a `tree` answer holds the pointing finger.
bool HoldsFinger(const Json& tree) {
  JsonView nodes = tree["nodes"];
  for (std::size_t i = 0; i < nodes.Size(); ++i)
    if (nodes.At(i).String().find("OldFinger") != std::string::npos) return true;
  return false;
}

// Opened to point at its video, the shop shows the finger on its button, and closing it takes the
// finger away; opened plainly it shows none. A gift is counted in only after its "+1" has faded.
TEST(RewardScreens, TheShopsFingerPointsAtItsButtonAndTheCountWaitsForThePlusToFade) {
  DriveFixture f;
  auto run = f.Launch(With({"show RotateItemShop finger", "wait 1", "tree FreeAdBtn", "state", "tap FreeAdBtn",
                            "wait 1.6", "widgets", "wait 1", "widgets", "tap RotateItemShop/Dialog/Panel/Close",
                            "wait 1", "tree", "show RotateItemShop", "wait 1", "tree FreeAdBtn", "state"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const std::size_t at = PAST_THE_LESSONS.size();
  const auto& a = run.answers;
  for (std::size_t i = at; i < a.size(); ++i) ASSERT_TRUE(a[i]["ok"].Bool()) << i << " " << a[i].Dump();
  EXPECT_TRUE(HoldsFinger(a[at + 2])) << a[at + 2].Dump();
  const long before = static_cast<long>(a[at + 3]["rotateItems"].Int());
  const std::string count = "RotateItemShop/Dialog/Panel/Body/RotateCount/Value";
  EXPECT_EQ(TextOf(a[at + 6], "RotateCountAdded"), "+1") << "landed";
  EXPECT_EQ(TextOf(a[at + 6], count), std::to_string(before)) << "while it fades";
  EXPECT_EQ(TextOf(a[at + 8], count), std::to_string(before + 1)) << "faded";
  EXPECT_FALSE(HoldsFinger(a[at + 11])) << "gone with the shop";
  EXPECT_FALSE(HoldsFinger(a[at + 14])) << "a plain opening points at nothing";
  EXPECT_EQ(a[at + 15]["errors"].Int(-1), 0) << run.stderrText;
}

TEST(RewardScreens, TheWheelIsAbsentOnTheFirstRunDueOnTheSecondAndClosingItEndsTheDay) {
  DriveFixture f;
  // The home page is reached from the board by the back key, and a returning player starts on it;
  // its popup chain offers the wheel.
  const std::vector<std::string> home = {"back", "wait 3", "state", "quit"};
  const std::vector<std::string> first = Then(PAST_THE_LESSONS, home);
  const std::vector<std::string> again = {"wait 8", "wait 3", "state", "quit"};
  auto firstRun = f.Launch(first, "--clock 2027-03-10T10:00:00");
  auto states = States(firstRun);
  ASSERT_EQ(states.size(), 1u) << firstRun.stderrText;
  EXPECT_TRUE(Showing(states[0], "HomePage")) << states[0].Dump();
  EXPECT_FALSE(Showing(states[0], "DailyRewardPopup"));

  auto second = f.Launch({"wait 8", "wait 3", "state", "wait 1", "tap CloseBtn", "wait 2", "state", "quit"},
                         "--clock 2027-03-10T18:00:00");
  states = States(second);
  ASSERT_EQ(states.size(), 2u) << second.stderrText;
  EXPECT_TRUE(Showing(states[0], "DailyRewardPopup")) << states[0].Dump();
  EXPECT_FALSE(Showing(states[1], "DailyRewardPopup"));

  states = States(f.Launch(again, "--clock 2027-03-10T20:00:00"));
  ASSERT_EQ(states.size(), 1u);
  EXPECT_FALSE(Showing(states[0], "DailyRewardPopup")) << "closed without a spin, the day is done";
  states = States(f.Launch(again, "--clock 2027-03-11T09:00:00"));
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(Showing(states[0], "DailyRewardPopup")) << "a new day";
}

TEST(RewardScreens, ABackUnderTheVideosNoticeIsLetGoAndTheVideoIsPaid) {
  DriveFixture f;
  // The day's gift first, so that the button plays a video. The notice before the video takes
  // every touch, so a back under it is let go as a tap would be; the video pays, and a later back
  // closes the shop.
  auto run = f.Launch(With({"show RotateItemShop", "wait 1", "tap FreeAdBtn", "wait 2", "state", "tap FreeAdBtn",
                            "back", "wait 6", "state", "back", "wait 2", "state"}));
  auto states = States(run);
  ASSERT_EQ(states.size(), 3u) << run.stderrText;
  EXPECT_TRUE(Showing(states[1], "RotateItemShop"));
  EXPECT_EQ(states[1]["rotateItems"].Int() - states[0]["rotateItems"].Int(), 1);
  EXPECT_FALSE(Showing(states[2], "RotateItemShop"));
}

// Spins the free wheel and lets the prize land; then a video spin when the wheel offers one.
std::vector<std::string> FreeSpinThenVideo() {
  return With({"show DailyRewardPopup", "wait 2", "tap SpinBtn", "wait 16", "state", "widgets", "tap VideoBtn",
               "wait 12", "state"});
}

TEST(RewardScreens, TheWheelNeverStrandsThePlayerWhenVideosAreMissingOrFail) {
  {
    // No video at all: the free prize lands and the wheel closes by itself.
    DriveFixture f;
    // A spin begun before the close button's second is up: the button stays away while the
    // wheel turns, so the prize cannot be lost by closing.
    auto run = f.Launch(With({"show DailyRewardPopup", "wait 0.5", "state", "tap SpinBtn", "wait 3", "tap CloseBtn",
                              "wait 9", "state"}),
                        "--ads none");
    auto states = States(run);
    ASSERT_EQ(states.size(), 2u) << run.stderrText;
    EXPECT_FALSE(run.answers[PAST_THE_LESSONS.size() + 5]["ok"].Bool(true)) << "the close button during a spin";
    EXPECT_TRUE(Showing(states[0], "DailyRewardPopup"));
    EXPECT_FALSE(Showing(states[1], "DailyRewardPopup"));
    EXPECT_GT(states[1]["rotateItems"].Int(), states[0]["rotateItems"].Int());
    EXPECT_EQ(states[1]["screens"].Size(), 1u) << states[1].Dump();
  }
  {
    // Videos that fail while they show: the wheel offers one, and its failure closes the wheel.
    DriveFixture f;
    auto run = f.Launch(FreeSpinThenVideo(), "--ads error");
    auto states = States(run);
    ASSERT_EQ(states.size(), 2u) << run.stderrText;
    EXPECT_TRUE(Showing(states[0], "DailyRewardPopup"));
    EXPECT_FALSE(Showing(states[1], "DailyRewardPopup"));
    EXPECT_EQ(states[1]["screens"].Size(), 1u) << states[1].Dump();
  }
}

TEST(RewardScreens, WithVideosTheWheelGivesThreeVideoSpinsAndThenClosesByItself) {
  DriveFixture f;
  std::vector<std::string> commands = {"show DailyRewardPopup", "wait 2", "state", "tap SpinBtn", "wait 16", "state"};
  for (int spin = 0; spin < 3; ++spin)
    for (const char* c : {"tap VideoBtn", "wait 14", "state"}) commands.push_back(c);
  auto run = f.Launch(With(commands));
  auto states = States(run);
  ASSERT_EQ(states.size(), 5u) << run.stderrText;
  for (std::size_t i = 1; i < states.size(); ++i) {
    EXPECT_GT(states[i]["rotateItems"].Int(), states[i - 1]["rotateItems"].Int()) << "spin " << i;
    EXPECT_EQ(Showing(states[i], "DailyRewardPopup"), i < 4) << "after spin " << i;
  }
  EXPECT_EQ(states.back()["errors"].Int(-1), 0) << run.stderrText;
}

TEST(RewardScreens, AWatchedVideoAddsExactlyTwoToABaseRewardOfThree) {
  DriveFixture f;
  auto run = f.Launch(With(
      {"show ExtraRewardPopup 3 Puzzle", "wait 1.5", "widgets", "state", "tap ExtraRewardBtn", "wait 6", "state"}));
  auto states = States(run);
  ASSERT_EQ(states.size(), 2u) << run.stderrText;
  EXPECT_EQ(states[1]["rotateItems"].Int() - states[0]["rotateItems"].Int(), 2);
  EXPECT_FALSE(Showing(states[1], "ExtraRewardPopup"));
  auto texts = Texts(run.answers[PAST_THE_LESSONS.size() + 2]);
  EXPECT_TRUE(Has(texts, "+5") && Has(texts, "+3")) << run.answers[PAST_THE_LESSONS.size() + 2].Dump();
}

}  // namespace
}  // namespace tessgrid::testing
