// One popup at a time, from the real launch: a returning player who quit on a lost classic result
// relaunches the next day, when both the new game's guides and the home page's chain have
// something to offer. Only one stands over the home page; Play in it leaves nothing of the home
// page over the Puzzle board, and closing it gives the home page its turn. A new game from the
// menu's "New board" offers the garden event's push.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// Sunday, then Monday: the weekly puzzle reminder comes back with the new week.
const std::string SUNDAY = "2026-03-15T";
const std::string NEXT_DAY = " --clock 2026-03-16T14:00:00";
const std::string OPTIONS = " --seed 3";
const std::string PLAY = "tap Puzzle_PopUp/Dialog/Panel/Body/PlayBtn";
const std::string CLOSE_REMINDER = "tap Puzzle_PopUp/Dialog/Panel/Close";
// Far more deals than a board takes to fill.
constexpr int PACKING_ROUNDS = 40;

std::vector<std::string> Screens(JsonView state) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < state["screens"].Size(); ++i) out.push_back(state["screens"].At(i).String());
  return out;
}

// The dialogs standing: every screen but the pages under them.
std::vector<std::string> Dialogs(JsonView state) {
  std::vector<std::string> out = Screens(state);
  std::erase_if(out, [](const std::string& s) {
    return s == "TraditionalBlockBoard" || s == "HomePage" || s == "PuzzleBlockBoard";
  });
  return out;
}

// Sunday: past the lessons, a best of 7834, and a classic game played at `time` until no piece
// fits, the player quitting on its result. `before` runs first, at the home page of that launch.
void LoseAndQuit(DriveFixture& fx, const std::string& time, std::vector<std::string> before = {}) {
  std::vector<std::string> commands = {"wait 3"};
  commands.insert(commands.end(), before.begin(), before.end());
  for (const char* c : {"start Tradition", "wait 1", "best 7834"}) commands.push_back(c);
  // Moves that clear nothing fill the board, a clearing one only where nothing else fits, and a
  // piece that fits nowhere goes to the holder while it is free; once nothing fits, the rest are
  // refused.
  for (int round = 0; round < PACKING_ROUNDS; ++round) {
    for (const char* slot : {"0", "1", "2", "holder"})
      for (const char* rule : {"noclear", "any"}) commands.push_back(fmt::format("place {} {}", slot, rule));
    for (const char* slot : {"0", "1", "2"}) commands.push_back(fmt::format("drag {} holder", slot));
    commands.push_back("wait 0.2");
  }
  commands.insert(commands.end(), {"wait 5", "state"});
  auto run = fx.Launch(commands, "--ads none --clock " + SUNDAY + time + OPTIONS);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView lost = run.answers.back().View();
  EXPECT_TRUE(lost["over"].Bool()) << lost.Dump();
  EXPECT_LT(lost["score"].Int(), 7834) << lost.Dump();
  EXPECT_EQ(Dialogs(lost), (std::vector<std::string>{"Result"})) << lost.Dump();
}

// Over the Puzzle board after Play: the level's own goal card may stand there, nothing else.
void ExpectOnlyThePuzzleBoard(JsonView state) {
  EXPECT_EQ(state["mode"].String(), "Puzzle") << state.Dump();
  EXPECT_TRUE(Showing(state, "PuzzleBlockBoard")) << state.Dump();
  std::vector<std::string> over = Dialogs(state);
  std::erase(over, "Puzzle_TaskGuide");
  EXPECT_EQ(over, std::vector<std::string>{}) << state.Dump();
}

class OnePopup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(fx.Launch(Then(PAST_THE_LESSONS, {"quit"}), "--clock " + SUNDAY + "12:00:00" + OPTIONS).exitCode, 0);
  }
  // Keeps the data folder as the lost game left it, for a second Monday from the same Sunday.
  void Keep() { std::filesystem::copy(fx.DataDir(), fx.Folder() / "kept", std::filesystem::copy_options::recursive); }
  void Restore() {
    std::filesystem::remove_all(fx.DataDir());
    std::filesystem::copy(fx.Folder() / "kept", fx.DataDir(), std::filesystem::copy_options::recursive);
  }

  // Monday: the reminder alone over the home page, and Play in it leaves nothing of the home page
  // over the Puzzle board, just after the tap (`settle` seconds) and a while later.
  void PlayLeavesOnlyThePuzzleBoard(const std::string& settle) {
    auto play = fx.Launch({"wait 3", "state", PLAY, "wait " + settle, "state", "wait 5", "state"}, NEXT_DAY + OPTIONS);
    ASSERT_EQ(play.exitCode, 0) << play.stderrText;
    ASSERT_EQ(play.answers.size(), 7u);
    JsonView relaunch = play.answers[1].View();
    EXPECT_TRUE(Showing(relaunch, "HomePage")) << relaunch.Dump();
    EXPECT_EQ(Dialogs(relaunch), (std::vector<std::string>{"Puzzle_PopUp"})) << relaunch.Dump();
    for (int at : {4, 6}) ExpectOnlyThePuzzleBoard(play.answers[at].View());
  }

  // Monday again from the kept Sunday, closing the reminder instead: the home page's offer comes
  // next and alone, and `closeNext` closes it. Answers the launch.
  DriveFixture::Run CloseTheReminder(const std::string& next, const std::string& closeNext) {
    Restore();
    auto close =
        fx.Launch({"wait 3", CLOSE_REMINDER, "wait 2", "state", closeNext, "wait 2", "state"}, NEXT_DAY + OPTIONS);
    EXPECT_EQ(close.exitCode, 0) << close.stderrText;
    if (close.answers.size() == 7u)
      EXPECT_EQ(Dialogs(close.answers[3].View()), (std::vector<std::string>{next})) << close.answers[3].View().Dump();
    else
      ADD_FAILURE() << close.stderrText;
    return close;
  }

  DriveFixture fx;
};

// The new game's guide and the home page's chain each have one to show: the weekly puzzle
// reminder and the IQ guide. The reminder came first; the IQ guide waits until it has gone.
TEST_F(OnePopup, TheRelaunchShowsOneDialogAndPlayLeavesNoneOfTheHomePageOverThePuzzleBoard) {
  LoseAndQuit(fx, "12:30:00");
  Keep();
  PlayLeavesOnlyThePuzzleBoard("0.1");
  CloseTheReminder("IqGuide", "tap IqGuide/Dialog/Panel/Close");
}

// With the IQ guide seen on Sunday and the prize wheel due on Monday, the wheel is the home page's
// offer. It waits behind the reminder; Play takes the player to the Puzzle board without it, and
// its close button is never under the start interstitial.
TEST_F(OnePopup, TheDuePrizeWheelWaitsItsTurnAndStaysOffThePuzzleBoard) {
  LoseAndQuit(fx, "12:30:00");
  // Sunday afternoon: the lost game's next one brings the reminder, then the home page the IQ
  // guide; a later launch that day shows and closes the wheel, and loses again.
  auto afternoon = fx.Launch({"wait 3", CLOSE_REMINDER, "wait 2", "tap IqGuide/Dialog/Panel/Close", "wait 2", "state"},
                             "--ads none --clock " + SUNDAY + "13:00:00" + OPTIONS);
  ASSERT_EQ(afternoon.exitCode, 0) << afternoon.stderrText;
  EXPECT_EQ(Dialogs(afternoon.answers.back().View()), std::vector<std::string>{})
      << afternoon.answers.back().View().Dump();
  LoseAndQuit(fx, "13:30:00", {"tap DailyRewardPopup/CloseBtn", "wait 2"});
  Keep();
  PlayLeavesOnlyThePuzzleBoard("1");
  auto close = CloseTheReminder("DailyRewardPopup", "tap DailyRewardPopup/CloseBtn");
  ASSERT_EQ(close.answers.size(), 7u);
  EXPECT_TRUE(close.answers[4].View()["ok"].Bool()) << close.answers[4].View().Dump();
  EXPECT_EQ(Dialogs(close.answers[6].View()), std::vector<std::string>{}) << close.answers[6].View().Dump();
}

// On the garden event's announced day, a game begun from the board's menu offers the event's push,
// though the menu is still closing over the board.
TEST(OnePopupNewBoard, ANewBoardFromTheMenuOffersTheAnnouncedEventsPush) {
  DriveFixture fx;
  ASSERT_EQ(fx.Launch(Then(PAST_THE_LESSONS, {"quit"}), "--clock 2027-03-01T12:00:00").exitCode, 0);
  auto run = fx.Launch(
      {"wait 5", "expect progress.garden announced", "start Tradition", "wait 1", "tap TraditionalBlockBoard/Menu",
       "wait 1", "tap Setting/Dialog/Panel/Body/Items/Buttons/Restart", "wait 2", "state"},
      "--ads none --clock 2027-03-04T13:00:00");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 9u);
  EXPECT_TRUE(run.answers[1].View()["ok"].Bool()) << run.answers[1].View().Dump();
  EXPECT_TRUE(run.answers[6].View()["ok"].Bool()) << run.answers[6].View().Dump();
  JsonView after = run.answers[8].View();
  EXPECT_EQ(Dialogs(after), (std::vector<std::string>{"CollectionActivityPush"})) << after.Dump();
}

}  // namespace
}  // namespace tessgrid::testing
