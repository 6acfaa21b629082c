// The house ads as the player meets them from the real launch: the notice and the card of a
// shop video, the banner of a returning player, and the interstitial on a return from the
// background.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// The answers of `state` commands, in order.
std::vector<Json> States(const DriveFixture::Run& run) {
  // An answer counts as a state when it has an `overlay` key at all. The key is there with a null
  // value when nothing covers the screen, so those answers are kept and the tests can check them
  // with `IsNull()`.
  std::vector<Json> states;
  for (const Json& a : run.answers)
    if (a["overlay"].Valid()) states.push_back(a);
  return states;
}

// Answers of other commands are dropped, so an index into the result is the position among the
// `widgets` commands of the script, not among all of its commands.
std::vector<Json> WidgetAnswers(const DriveFixture::Run& run) {
  std::vector<Json> lists;
  for (const Json& a : run.answers)
    if (a["widgets"].Valid()) lists.push_back(a);
  return lists;
}

// Reads the file the last launch left in the fixture's folder. The tests pass 1 as the fallback,
// so a result of 0 can only come from the file, while 1 also stands for a missing file or key.
int PrefInt(const DriveFixture& f, const char* key, int fallback) {
  auto prefs = ReadJson(f.DataDir() / "preferences.json");
  return prefs && (*prefs)[key].Valid() ? static_cast<int>((*prefs)[key].Int()) : fallback;
}

// Counted from the second tap, the states fall at 0.3 s (notice), 1.3 s and 2.8 s (card), 4.3 s
// (closed and paid) and 9.3 s (still paid once). The two widget lists go with the first two of
// these. Changing a wait moves every later sample, and with it the phase of the ad it sees.
TEST(HouseAds, AShopVideoShowsTheNoticeThenTheCardWhichPaysOnceWhenItEnds) {
  DriveFixture f;
  // From the board to the home page, where the rotate counter opens the shop; its first tap is
  // the day's gift, the second plays a video.
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"back",
                                              "wait 3",
                                              "tap JigsawUnlockGuide/Dialog/Panel/Close",
                                              "wait 2",
                                              "tap HomePage/Top/Rotate",
                                              "wait 1",
                                              "tap FreeAdBtn",
                                              "wait 2",
                                              "state",
                                              "tap FreeAdBtn",
                                              "wait 0.3",
                                              "state",
                                              "widgets",
                                              "wait 1",
                                              "state",
                                              "widgets",
                                              "wait 1.5",
                                              "state",
                                              "wait 1.5",
                                              "state",
                                              "wait 5",
                                              "state",
                                              "quit"}),
                      "--ads fill");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // A tap that failed would leave the later samples describing some other screen, so the test
  // stops at the first command that was refused.
  for (const Json& a : run.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
  auto states = States(run);
  auto lists = WidgetAnswers(run);
  // The sizes are asserted, not just expected, because the fixed indexes below would run past the
  // end of a shorter vector.
  ASSERT_EQ(states.size(), 6u);
  ASSERT_EQ(lists.size(), 2u);
  // Taken two seconds after the first tap, so the day's gift is already in the count and only the
  // video's payment can change it.
  const std::int64_t before = states[0]["rotateItems"].Int();

  // The notice first, over the shop: the screen is the ad's from here until it closes.
  EXPECT_EQ(states[1]["overlay"].String(), "ad") << states[1].Dump();
  EXPECT_EQ(states[1]["rotateItems"].Int(), before);
  EXPECT_EQ(TextOf(lists[0], "HouseAd/PreAd/Panel/Label"), "An ad is coming up");
  EXPECT_EQ(TextOf(lists[0], "HouseAd/Card/Panel/Label/Text"), "<absent>");

  // Then the card with its tip and its way out, for as long as the video plays.
  EXPECT_EQ(states[2]["overlay"].String(), "ad") << states[2].Dump();
  EXPECT_EQ(TextOf(lists[1], "HouseAd/PreAd/Panel/Label"), "<absent>");
  EXPECT_EQ(TextOf(lists[1], "HouseAd/Card/Panel/Label/Text"), "House ad");
  EXPECT_NE(TextOf(lists[1], "HouseAd/Card/Panel/Tip"), "");
  // Looked up by the end of its path; the assertion has to come before the dereference, which is
  // undefined on an empty optional.
  std::optional<JsonView> close = WidgetEndingIn(lists[1], "HouseAd/Card/Panel/Close");
  ASSERT_TRUE(close);
  EXPECT_TRUE((*close)["tappable"].Bool());
  EXPECT_EQ(states[3]["overlay"].String(), "ad");
  EXPECT_EQ(states[3]["rotateItems"].Int(), before) << "nothing is paid before the video ends";

  // It closes by itself and pays one rotate item, once.
  EXPECT_TRUE(states[4]["overlay"].IsNull()) << states[4].Dump();
  EXPECT_EQ(states[4]["rotateItems"].Int(), before + 1);
  // Five seconds after the payment was first seen, the count must not have moved again.
  EXPECT_EQ(states[5]["rotateItems"].Int(), before + 1);
  EXPECT_TRUE(Showing(states[5], "RotateItemShop"));
  EXPECT_EQ(states[5]["errors"].Int(-1), 0) << run.stderrText;
}

// The back key is pressed 1.5 s after the tap, while the card is up. The last state comes 6 s
// after the tap, later than the 4.3 s by which an uninterrupted video has closed and paid, so a
// late payment would show.
TEST(HouseAds, TheBackKeyClosesTheCardEarlyAndLeavesTheShopUnderIt) {
  DriveFixture f;
  auto run = f.Launch(
      Then(PAST_THE_LESSONS, {"back", "wait 3", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 2",
                              "tap HomePage/Top/Rotate", "wait 1", "tap FreeAdBtn", "wait 2", "state", "tap FreeAdBtn",
                              "wait 1.5", "state", "back", "wait 0.5", "state", "wait 4", "state", "quit"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto states = States(run);
  ASSERT_EQ(states.size(), 4u);
  const std::int64_t before = states[0]["rotateItems"].Int();
  EXPECT_EQ(states[1]["overlay"].String(), "ad");
  EXPECT_TRUE(states[2]["overlay"].IsNull()) << states[2].Dump();
  // Starts at 1 because state 0 is the baseline. The shop must be listed even in state 1, where
  // the ad covers it: the overlay is reported apart from the screens.
  for (std::size_t i = 1; i < states.size(); ++i) {
    EXPECT_TRUE(Showing(states[i], "RotateItemShop")) << i << ": " << states[i].Dump();
    EXPECT_EQ(states[i]["rotateItems"].Int(), before) << "a video closed early pays nothing";
  }
}

TEST(HouseAds, WithNoVideoTheShopSaysThatNoneIsAvailable) {
  DriveFixture f;
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"back", "wait 3", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 2",
                                              "tap HomePage/Top/Rotate", "wait 1", "tap FreeAdBtn", "wait 2",
                                              "tap FreeAdBtn", "wait 1", "state", "widgets", "quit"}),
                      "--ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto states = States(run);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(Showing(states[0], "NoRewardAdPopup")) << states[0].Dump();
  // The message is a popup among the screens, so the overlay, which an ad would set, stays null.
  EXPECT_TRUE(states[0]["overlay"].IsNull());
  auto lists = WidgetAnswers(run);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(TextOf(lists[0], "NoRewardAdPopup/Panel/Body/Message"),
            "No video is available at the moment. Please try again later.");
}

// Both launches use one fixture, and so one data folder: the second finds the skipped lessons and
// the protection value that the first one saved.
TEST(HouseAds, AReturningPlayerWhoFinishedTheTutorialGetsTheBanner) {
  DriveFixture f;
  // The lessons skipped and the game left at once: the ads stay protected on this first run.
  auto first = f.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "quit"});
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_EQ(PrefInt(f, "ads_protect", 1), 1);

  auto second = f.Launch({"wait 8", "widgets", "quit"});
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  EXPECT_EQ(PrefInt(f, "ads_protect", 1), 0) << "the protection is lifted at start-up";
  auto lists = WidgetAnswers(second);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(TextOf(lists[0], "HouseAd/Banner/Label"), "House ad");
}

// Every board screen asks for the banner as it starts: entering a mode from the classic board
// shows or hides the banner once more than staying does, and once more for the mode's new game.
TEST(HouseAds, EveryBoardScreenChecksTheBannerAsItStarts) {
  // Each call plays a whole launch in a fresh folder, so its count holds the banner calls of that
  // launch only. Shows and hides are added together because either one is the outcome of a check.
  auto bannerCalls = [](const std::string& enter, const std::string& mode) {
    DriveFixture f;
    std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";  // Puzzles open
    auto run = f.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "clock 2027-03-05T12:00:00",
                         "wait 1", "level iq 1180", enter, "wait 3", "state", "quit"},
                        "--clock 2027-03-01T12:00:00");
    // `EXPECT` and not `ASSERT`, since a fatal assertion returns without a value and this lambda
    // returns a count.
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // Makes sure the mode was really entered; otherwise the count would belong to another board.
    EXPECT_EQ(States(run).back()["mode"].String(), mode);
    return NativeCalls(f, "ads", "showBanner").size() + NativeCalls(f, "ads", "hideBanner").size();
  };
  // `wait 0` fills the place of the `start` command without leaving the classic board, so the
  // baseline runs the same script otherwise.
  const std::size_t staying = bannerCalls("wait 0", "Tradition");
  for (const char* mode : {"Puzzle", "Iq", "JigsawChallenge", "Collection"}) {
    SCOPED_TRACE(mode);
    // If staying makes 3 calls, for example, each mode must make exactly 5.
    EXPECT_EQ(bannerCalls(std::string("start ") + mode, mode), staying + 2);
  }
}

// All four launches share one folder, and the first quits without skipping the lessons. The order
// matters: the checks that the protection still holds must come before the resume that lifts it,
// as the value is saved.
TEST(HouseAds, FromTheSecondDayAResumeLiftsTheProtectionOfAPlayerStillInTheLessons) {
  DriveFixture f;
  ASSERT_EQ(f.Launch({"wait 3", "tap Agree", "wait 3", "quit"}, "--clock 2027-03-10T12:30:00").exitCode, 0);
  auto same = f.Launch({"wait 8", "pause", "wait 1", "resume", "wait 1", "quit"}, "--clock 2027-03-10T14:00:00");
  ASSERT_EQ(same.exitCode, 0) << same.stderrText;
  EXPECT_EQ(PrefInt(f, "ads_protect", 1), 1) << "the install day";
  auto later = f.Launch({"wait 8", "quit"}, "--clock 2027-03-12T14:00:00");
  ASSERT_EQ(later.exitCode, 0) << later.stderrText;
  // Unlike the player who skipped the lessons, this one keeps the protection through start-up,
  // even two days after the install.
  EXPECT_EQ(PrefInt(f, "ads_protect", 1), 1) << "a launch alone does not lift it before the lessons end";
  auto resumed = f.Launch({"wait 8", "pause", "wait 1", "resume", "wait 1", "quit"}, "--clock 2027-03-12T15:00:00");
  ASSERT_EQ(resumed.exitCode, 0) << resumed.stderrText;
  EXPECT_EQ(PrefInt(f, "ads_protect", 1), 0);
}

// The first launch only gets the lessons out of the way. In the second, the samples after the long
// absence come 0.5 s (notice), 1.5 s (card) and 5.5 s (closed) after the resume. The short absence
// is also sampled at 1.5 s, when an ad would already be up.
TEST(HouseAds, SixteenSecondsAwayBringAnInterstitialOnTheWayBackAndFifteenDoNot) {
  DriveFixture f;
  ASSERT_EQ(f.Launch(Then(PAST_THE_LESSONS, {"quit"})).exitCode, 0);
  auto run = f.Launch({"wait 8", "pause", "wait 15", "resume", "wait 1.5", "state", "pause", "wait 16", "resume",
                       "wait 0.5", "widgets", "wait 1", "state", "wait 4", "state", "quit"},
                      "--switch inter_background=1");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (const Json& a : run.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
  auto states = States(run);
  ASSERT_EQ(states.size(), 3u);
  EXPECT_TRUE(states[0]["overlay"].IsNull()) << "15 s away: " << states[0].Dump();
  auto lists = WidgetAnswers(run);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(TextOf(lists[0], "HouseAd/PreAd/Panel/Label"), "An ad is coming up");
  EXPECT_EQ(states[1]["overlay"].String(), "ad") << "16 s away: " << states[1].Dump();
  EXPECT_TRUE(states[2]["overlay"].IsNull()) << "the card closes by itself";
  auto log = files::Read(f.DataDir() / "native.jsonl");
  ASSERT_TRUE(log);
  int shows = 0;
  // The log is searched as plain text; going on from `at + 1` keeps the search from finding the
  // same match again.
  for (std::size_t at = log->find("\"call\":\"show\""); at != std::string::npos;
       at = log->find("\"call\":\"show\"", at + 1)) {
    // Cuts the search off at the end of this call's line, so a placement named by a later call is
    // not counted for it. On a last line without a newline `end` is `npos`, and `substr` then
    // simply takes the rest of the text.
    std::size_t end = log->find('\n', at);
    if (log->substr(at, end - at).find("inter_background") != std::string::npos) ++shows;
  }
  // One show for two absences: the fifteen-second one must not have asked for an ad at all.
  EXPECT_EQ(shows, 1);

  // Without the switch the rule says no.
  auto off = f.Launch({"wait 8", "pause", "wait 20", "resume", "wait 1.5", "state", "quit"});
  // Twenty seconds is longer than the absence that brought the ad above, so the time away is not
  // what holds it back here.
  ASSERT_EQ(States(off).size(), 1u);
  EXPECT_TRUE(States(off)[0]["overlay"].IsNull());
}

}  // namespace
}  // namespace tessgrid::testing
