// Results and dialogs as a player meets them: the coin of a day that was lost, the menu's sound
// icon, the reason a far picture gives, and the second classic result's tip and back key.
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// From a first launch to the page of every mode, through the board's menu and the home page.
std::vector<std::string> ToModes() {
  return Then(PAST_THE_LESSONS, {"tap Menu", "wait 1", "tap Buttons/Home", "wait 3",
                                 "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap Cards/More", "wait 1"});
}

// Whether a line of a `tree` answer starts with the name (after its indent) and, when given,
// shows that sprite.
bool TreeHas(JsonView tree, const std::string& name, const std::string& sprite) {
  JsonView nodes = tree["nodes"];
  for (std::size_t i = 0; i < nodes.Size(); ++i) {
    const std::string line = nodes.At(i).String();
    if (line.find(" " + name) == std::string::npos && line.rfind(name, 0) != 0) continue;
    if (sprite.empty() || line.find("<" + sprite + ">") != std::string::npos) return true;
  }
  return false;
}

// A day played out from the page of every mode, won by the bot and lost by moves that clear as
// little as they can: the won day's coin carries its check mark; the lost day's coin fills as far
// as the day came and carries none.
TEST(ResultDialogs, OnlyAWonDaysCoinCarriesTheCheckMark) {
  struct Day {
    const char* clock;
    bool won;
  };
  for (const Day& day : {Day{"2026-03-16T12:00:00", false}, Day{"2026-03-10T12:00:00", true}}) {
    SCOPED_TRACE(day.clock);
    DriveFixture f;
    auto run = f.Launch(Then(ToModes(), {"tap MorePage/List/Content/dc_btn/Root/Button", "wait 3",
                                         day.won ? "bot start 1" : "pack lose", "wait 30", "bot stop", "wait 3",
                                         "state", "tree DcResult", "quit"}),
                        std::string("--seed 7 --ads none --clock ") + day.clock, 240);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& a = run.answers;
    ASSERT_GE(a.size(), 2u);
    JsonView state = a[a.size() - 3], tree = a[a.size() - 2];  // the last answer is quit's
    ASSERT_TRUE(Showing(state, "DcResult")) << run.stderrText;
    EXPECT_EQ(state["errors"].Int(), 0) << run.stderrText;
    // One of the two panels shows; the lost day's panel has no coin with a check mark.
    EXPECT_EQ(TreeHas(tree, "Failed [inactive]", ""), day.won);
    EXPECT_EQ(TreeHas(tree, "Success [inactive]", ""), !day.won);
    EXPECT_TRUE(TreeHas(tree, "Fill", "daily/day_coin_plain"));
    EXPECT_TRUE(TreeHas(tree, "Empty", "daily/day_coin_plain"));
    EXPECT_FALSE(TreeHas(tree, "Fill", "daily/day_coin"));
  }
}

// The menu's speaker is struck out while sound is off, after a tap and after a relaunch, and
// stands whole again once sound is back on.
TEST(ResultDialogs, TheMenusSoundIconFollowsItsSwitchAcrossALaunch) {
  DriveFixture f;
  const std::vector<std::string> menu = {"tap Menu", "wait 2", "widgets"};
  auto first = f.Launch(Then(Then(PAST_THE_LESSONS, menu),
                             {"tree Setting", "tap Sound/Switch", "wait 0.5", "tree Setting", "wait 1", "quit"}));
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  const auto& a = first.answers;
  ASSERT_GE(a.size(), 12u);
  EXPECT_TRUE(TreeHas(a[8], "Icon", "icon/sound_on"));
  EXPECT_TRUE(a[9]["ok"].Bool()) << a[9]["error"].String();
  EXPECT_TRUE(TreeHas(a[11], "Icon", "icon/sound_off"));
  EXPECT_FALSE(TreeHas(a[11], "Icon", "icon/sound_on"));
  EXPECT_TRUE(TreeHas(a[11], "Icon", "icon/vibrate")) << "the vibration icon keeps its own state";

  // Back on the home page, whose menu is the same dialog.
  auto again =
      f.Launch({"wait 4", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap Top/Menu", "wait 2", "widgets",
                "tree DialogLayer/Menu", "tap Sound/Switch", "wait 0.5", "tree DialogLayer/Menu", "quit"});
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  const auto& b = again.answers;
  ASSERT_GE(b.size(), 10u);
  EXPECT_TRUE(b[3]["ok"].Bool()) << b[3]["error"].String();
  EXPECT_TRUE(TreeHas(b[6], "Icon", "icon/sound_off")) << "the switch came back off, and so did its icon";
  EXPECT_TRUE(TreeHas(b[9], "Icon", "icon/sound_on"));
}

// A picture two steps beyond what the points have opened says that the pictures before it must
// be unlocked, in both languages; finishing pictures is not what it waits for.
TEST(ResultDialogs, APictureOutOfReachNamesTheUnlockingItWaitsFor) {
  struct Case {
    const char* language;
    const char* toast;
  };
  for (const Case& c :
       {Case{"en", "Unlock the pictures before this one first"}, Case{"ar", "افتح الصور التي قبلها أولًا"}}) {
    SCOPED_TRACE(c.language);
    DriveFixture f;
    auto run = f.Launch(
        Then(ToModes(), {"tap MorePage/List/Content/jigsaw_btn/Root/Button", "wait 2", "state",
                         "tap PageTemplate/Items/Slot3/Locked/Unlock", "wait 0.5", "widgets", "state", "quit"}),
        std::string("--seed 3 --language ") + c.language);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& a = run.answers;
    ASSERT_GE(a.size(), 4u);
    // From the end: quit, state, widgets, wait, tap, state.
    JsonView list = a[a.size() - 6];
    EXPECT_TRUE(Showing(list, "JigsawList")) << run.stderrText;
    EXPECT_EQ(list["jigsaw"]["unlocked"].Int(), 1) << "only the first picture is open";
    EXPECT_TRUE(a[a.size() - 5]["ok"].Bool()) << a[a.size() - 5]["error"].String();
    EXPECT_EQ(TextOf(a[a.size() - 3], "ToastWidget/Text"), c.toast);
    EXPECT_FALSE(Showing(a[a.size() - 2], "JigsawLockConfirm")) << "no unlock dialog for a picture out of reach";
  }
}

// Behind its switch, the second classic result after a lost game shows its jigsaw tip with the
// picture and the words it looks up, and the back key is taken without starting a game.
TEST(ResultDialogs, TheSecondClassicResultFillsItsTipAndTakesTheBackKeyWithoutAGame) {
  DriveFixture f;
  auto run =
      f.Launch(Then(PAST_THE_LESSONS, {"bot start 1", "wait 20", "bot stop", "wait 6", "state", "widgets",
                                       "tree TraditionResult", "back", "wait 1", "back", "wait 1", "state", "quit"}),
               "--seed 5 --ads none --switch IsNewTraditionResultTest=1", 240);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto& a = run.answers;
  ASSERT_GE(a.size(), 7u);
  // From the end: quit, state, wait, back, wait, back, tree, widgets, state.
  JsonView shown = a[a.size() - 9], after = a[a.size() - 2];
  ASSERT_TRUE(Showing(shown, "TraditionResult")) << run.stderrText;
  const std::string tip = TextOf(a[a.size() - 8], "JigsawTip/Face/Text");
  EXPECT_FALSE(tip.empty() || tip == "<absent>") << "the tip's words are found";
  EXPECT_FALSE(TreeHas(a[a.size() - 7], "Image", "icon/jigsaw")) << "the tip shows a picture, not the placeholder";
  EXPECT_TRUE(Showing(after, "TraditionResult")) << "the back key leaves the result where it is";
  EXPECT_TRUE(after["over"].Bool()) << "and starts no new game";
  EXPECT_EQ(after["score"].Int(), shown["score"].Int());
  EXPECT_EQ(after["errors"].Int(), 0) << run.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
