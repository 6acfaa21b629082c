// The classic screen over whole launches: the star bar and its gift box after a clear, a saved
// game resumed, restarted and kept across a relaunch, and the result of a lost game.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

constexpr int LINE = 9;

// The saved files of a launch, edited between launches.
class SavedGame {
 public:
  explicit SavedGame(const DriveFixture& fx) : folder_(fx.DataDir()) {}

  Json Read(const char* name) const {
    std::ifstream in(folder_ / name);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = Json::Parse(text.str());
    EXPECT_TRUE(parsed) << name;
    return parsed ? *parsed : Json::Object();
  }
  void Write(const char* name, const Json& json) const { std::ofstream(folder_ / name) << json.View().Dump(); }

  // The classic game in progress: a board drawn row by row ('#' filled), the dealt pieces, the
  // score and the streak.
  void SetClassic(const std::vector<std::string>& rows, std::vector<int> slots, int score, int streak) const {
    Json data = Read("gamedata_json.dat");
    JsonView snap = data.View()["GameSnapShot"];
    SetSavedBoard(snap, rows, slots, score, streak);
    Write("gamedata_json.dat", data);
    // The items the old pieces carried were dealt for the old board: the laid board has none, so a
    // clear pays only what it earns itself.
    std::filesystem::remove(folder_ / "blockItemInfo");
  }
  void SetBest(int best) const {
    Json data = Read("gamedata_json.dat");
    data.View().Set("BestScore").SetInt(best);
    Write("gamedata_json.dat", data);
  }
  void SetStars(int stars) const {
    Json info = Read("gameInfo");
    JsonView rotate = info.View().Set("rotateData");
    if (!rotate.IsObject()) rotate.MakeObject();
    rotate.Set("starCount").SetInt(stars);
    Write("gameInfo", info);
  }

 private:
  std::filesystem::path folder_;
};

// The consent, and past the first-run lessons to the classic game.
std::vector<std::string> FirstLaunch() {
  return {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "state"};
}

// A returning player starts at the home page and its offers; the game goes on past them. The answers are those
// of `commands`. No house ad fills: a returning player's new game would open with an interstitial.
DriveFixture::Run Relaunch(DriveFixture& fx, std::vector<std::string> commands, const std::string& options = "") {
  commands.insert(commands.begin(), {"wait 2", "start Tradition"});
  auto run = fx.Launch(commands, "--ads none " + options);
  if (run.answers.size() >= 2) run.answers.erase(run.answers.begin(), run.answers.begin() + 2);
  return run;
}

// Every text on screen, joined.
std::string Texts(JsonView widgets) {
  std::string all;
  JsonView list = widgets["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i) all += list.At(i)["text"].String() + "|";
  return all;
}

class ClassicScreen : public ::testing::Test {
 protected:
  DriveFixture fx;
  SavedGame saved{fx};
};

// (0,0) closes the top row, the left column and the top-left box at once.
const std::vector<std::string> THREE_GROUPS_AT_THE_CORNER = {
    ".########", "###......", "###......", "#........", "#........", "#........", "#........", "#........", "#........",
};

TEST_F(ClassicScreen, EightStarsAndAClearWorthFourOpenTheBoxPayOneItemAndLeaveTwo) {
  ASSERT_EQ(fx.Launch(FirstLaunch()).exitCode, 0);
  // A streak of two becomes three (2 stars) and three groups go at once (2 stars).
  saved.SetClassic(THREE_GROUPS_AT_THE_CORNER, {101, 102, 103}, 100, 2);
  saved.SetStars(8);
  // The stars of the clear land within 1.5 s and the bar rises 0.4 s: the box opens for 6 s.
  auto run = Relaunch(fx, {"wait 2", "state", "drag 0 0 0", "wait 0.3", "state", "wait 2.7", "widgets", "state",
                           "wait 7", "state", "widgets"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 11u);
  JsonView before = run.answers[1].View();
  ASSERT_EQ(before["stars"].Int(), 8) << before.Dump();
  const std::int64_t items = before["rotateItems"].Int();
  EXPECT_EQ(run.answers[4].View()["stars"].Int(), 12);  // counted inside the move
  JsonView opening = run.answers[7].View();
  EXPECT_EQ(opening["stars"].Int(), 2);  // the full bar bought its item as the box opened
  EXPECT_EQ(opening["rotateItems"].Int(), items + 1);
  EXPECT_NE(Texts(run.answers[6].View()).find("12/10"), std::string::npos) << Texts(run.answers[6].View());
  EXPECT_EQ(run.answers[9].View()["rotateItems"].Int(), items + 1);  // one item, not one more at the end
  EXPECT_NE(Texts(run.answers[10].View()).find("|2/10|"), std::string::npos) << Texts(run.answers[10].View());
}

// The settings' restart, from the board's menu button; the guide a new game may offer is put away.
const std::vector<std::string> RESTART = {"tap TraditionalBlockBoard/Menu",
                                          "wait 1",
                                          "tap Setting/Dialog/Panel/Body/Items/Buttons/Restart",
                                          "wait 2",
                                          "start Tradition",
                                          "wait 1"};

TEST_F(ClassicScreen, FastModeIsOfferedFromABestOf8000AndTriplesTheClassicScore) {
  ASSERT_EQ(fx.Launch(FirstLaunch()).exitCode, 0);
  struct Case {
    int best;
    bool offered;
    int times;
  };
  // A best unlocks fast mode as the next game starts; once offered it stays offered, so the
  // lower best goes first.
  for (Case k : {Case{7999, false, 1}, Case{8000, true, 3}}) {
    SCOPED_TRACE(k.best);
    saved.SetBest(k.best);
    std::vector<std::string> commands = {"wait 2"};
    commands.insert(commands.end(), RESTART.begin(), RESTART.end());
    commands.insert(commands.end(), {"widgets", "state", "place 0 noclear", "wait 1", "state"});
    auto run = Relaunch(fx, commands);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 12u);
    const std::string shown = run.answers[7].View().Dump();
    EXPECT_EQ(shown.find("FastMode/FastOn") != std::string::npos, k.offered) << shown;
    EXPECT_EQ(shown.find("FastMode/FastOff"), std::string::npos);
    JsonView start = run.answers[8].View();
    ASSERT_EQ(start["score"].Int(), 0) << start.Dump();
    const std::int64_t cells = static_cast<std::int64_t>(start["slots"].At(0)["cells"].Size());
    EXPECT_EQ(run.answers[11].View()["score"].Int(), k.times * cells) << run.answers[11].View().Dump();
  }
}

TEST_F(ClassicScreen, AGameResumedAt1200AndRestartedKeepsTheNewScoreAcrossARelaunch) {
  ASSERT_EQ(fx.Launch(FirstLaunch()).exitCode, 0);
  saved.SetClassic(std::vector<std::string>(LINE, std::string(LINE, '.')), {101, 102, 103}, 1200, 0);
  std::vector<std::string> commands = {"wait 2", "state"};
  commands.insert(commands.end(), RESTART.begin(), RESTART.end());
  commands.insert(commands.end(), {"state"});
  auto run = Relaunch(fx, commands);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 9u);
  EXPECT_EQ(run.answers[1].View()["score"].Int(), 1200);
  JsonView fresh = run.answers[8].View();
  ASSERT_EQ(fresh["score"].Int(), 0) << fresh.Dump();
  ASSERT_EQ(fresh["board"].String(), std::string(LINE * LINE, '.'));
  // Drops of the new game, without a clear, until the score reaches 3.
  std::vector<std::string> drops;
  JsonView slots = fresh["slots"];
  std::int64_t score = 0;
  for (std::size_t i = 0; i < slots.Size() && score < 3; ++i) {
    drops.push_back(fmt::format("place {} noclear", i));
    score += static_cast<std::int64_t>(slots.At(i)["cells"].Size());
  }
  drops.insert(drops.end(), {"wait 1", "state"});
  run = Relaunch(fx, drops);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const std::int64_t played = run.answers.back().View()["score"].Int();
  EXPECT_EQ(played, score);
  EXPECT_GE(played, 3);
  run = fx.Launch({"wait 2", "state"});
  EXPECT_EQ(run.answers[1].View()["score"].Int(), played);
  EXPECT_EQ(saved.Read("gamedata_json.dat").View()["GameSnapShot"]["Score"].Int(), played);
}

// Every other cell free: single cells fit anywhere free, nothing longer fits, no drop clears.
std::vector<std::string> Checkerboard() {
  std::vector<std::string> rows(LINE, std::string(LINE, '#'));
  for (int r = 0; r < LINE; ++r)
    for (int c = 0; c < LINE; ++c)
      if ((r + c) % 2 == 0) rows[r][c] = '.';
  return rows;
}

std::int64_t NewGames(const SavedGame& saved) {
  return saved.Read("gameInfo").View()["NewGameCount"].Int();
}

TEST_F(ClassicScreen, ALastPieceThatOnlyTheHolderTakesGetsAHandToTheHolderUntilItIsParked) {
  ASSERT_EQ(fx.Launch(FirstLaunch()).exitCode, 0);
  // The single cell fits; after it the domino fits nowhere but in the empty holder.
  saved.SetClassic(Checkerboard(), {101, 102, 0}, 0, 0);
  const std::string zone = "tree UIRoot/PageLayer/TraditionalBlockBoard/Slots/Zone2";
  auto run = Relaunch(fx, {"drag 0 0 0", "wait 0.5", zone, "drag 1 holder", "wait 0.5", zone, "state"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto hand = [](const Json& tree) {
    JsonView nodes = tree.View()["nodes"];
    for (std::size_t i = 0; i < nodes.Size(); ++i)
      if (nodes.At(i).String().find("OldFinger") != std::string::npos) return true;
    return false;
  };
  ASSERT_EQ(run.answers.size(), 7u);
  EXPECT_TRUE(hand(run.answers[2])) << run.stderrText;
  EXPECT_FALSE(hand(run.answers[5]));
  JsonView parked = run.answers[6].View();
  EXPECT_FALSE(parked["holder"].IsNull());
  EXPECT_FALSE(parked["over"].Bool(true));
  EXPECT_EQ(parked["errors"].Int(), 0) << run.stderrText;
}

TEST_F(ClassicScreen, ALostGameResumedAt1200EndsInOneResultAndOneNextGameThatIsKept) {
  ASSERT_EQ(fx.Launch(FirstLaunch()).exitCode, 0);
  saved.SetClassic(Checkerboard(), {101, 102, 103}, 1200, 0);
  const std::int64_t games = NewGames(saved);
  // The single cell goes in, a pair is parked, and the other pair fits nowhere: the game is lost.
  auto run = Relaunch(fx, {"wait 2", "state", "drag 0 0 0", "drag 1 holder", "wait 0.5", "state", "drag 2 0 2", "state",
                           "wait 3", "tap LeaderboardStrip/Panel/Continue", "wait 1", "tap Tutorial/Continue", "wait 1",
                           "tap Continue", "tap Continue", "tap Continue", "wait 1", "state"});
  // The first game after the lessons: the leaderboard strip comes first, then the result tells
  // what stars are for.
  ASSERT_TRUE(run.answers.size() > 12 && run.answers[9]["ok"].Bool() && run.answers[11]["ok"].Bool()) << run.stderrText;
  run.answers.erase(run.answers.begin() + 9, run.answers.begin() + 13);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 14u);
  EXPECT_EQ(run.answers[1].View()["score"].Int(), 1200);
  JsonView lost = run.answers[5].View();
  EXPECT_TRUE(lost["over"].Bool()) << lost.Dump();
  EXPECT_NE(lost["screens"].Dump().find("Result"), std::string::npos);
  // The result takes the board's input from its first moment, before it shows.
  EXPECT_EQ(run.answers[7].View()["board"].String(), lost["board"].String());
  EXPECT_FALSE(run.answers[6].View()["ok"].Bool() && run.answers[7].View()["slots"].At(2).IsNull());
  JsonView next = run.answers[13].View();
  EXPECT_FALSE(next["over"].Bool());
  EXPECT_EQ(next["score"].Int(), 0);
  EXPECT_EQ(next["screens"].Dump().find("Result"), std::string::npos) << next.Dump();
  EXPECT_EQ(NewGames(saved), games + 1);  // three presses, one game

  // The first drop of the new game scores its cells, and that score is what the next launch finds.
  std::size_t slot = 0;
  JsonView slots = next["slots"];
  while (slot < slots.Size() && slots.At(slot).IsNull()) ++slot;
  ASSERT_LT(slot, slots.Size());
  const std::int64_t cells = static_cast<std::int64_t>(slots.At(slot)["cells"].Size());
  run = Relaunch(fx, {"wait 2", fmt::format("place {} noclear", slot), "wait 1", "state"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.answers[1].View()["landed"].Bool()) << run.answers[1].Dump();
  EXPECT_EQ(run.answers[3].View()["score"].Int(), cells);
  run = fx.Launch({"wait 2", "state"});
  EXPECT_EQ(run.answers[1].View()["score"].Int(), cells);
}

// The result waits over the lost board before it shows: in that wait the picture is the board
// alone, so none of the result's texts or buttons is listed, and once it shows they are.
TEST_F(ClassicScreen, TheResultListsNothingOfItsOwnUntilItShows) {
  ASSERT_EQ(fx.Launch(FirstLaunch()).exitCode, 0);
  saved.SetClassic(Checkerboard(), {101, 102, 103}, 1200, 0);
  // The single cell goes in, a pair is parked, and the other pair fits nowhere.
  auto run = Relaunch(fx, {"wait 2", "drag 0 0 0", "drag 1 holder", "wait 0.5", "drag 2 0 2", "wait 1", "state",
                           "widgets", "wait 3", "widgets"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 10u);
  ASSERT_TRUE(Showing(run.answers[6].View(), "Result")) << run.answers[6].Dump();
  auto ofResult = [](JsonView answer) {
    std::vector<std::string> found;
    JsonView list = answer["widgets"];
    for (std::size_t i = 0; i < list.Size(); ++i)
      if (list.At(i)["path"].String().find("/Result/") != std::string::npos)
        found.push_back(list.At(i)["path"].String() + " \"" + list.At(i)["text"].String() + "\"");
    return found;
  };
  EXPECT_EQ(ofResult(run.answers[7].View()), std::vector<std::string>{});
  const std::string shown = Texts(run.answers[9].View());
  EXPECT_NE(shown.find("|Continue|"), std::string::npos) << shown;
  EXPECT_FALSE(ofResult(run.answers[9].View()).empty());
}

// Held down, the view button hides the result to show the board under it: what stays listed is
// that button alone, and the result's texts come back once it is let go.
TEST_F(ClassicScreen, WhileTheBoardIsViewedTheResultListsOnlyTheViewButton) {
  ASSERT_EQ(fx.Launch(FirstLaunch()).exitCode, 0);
  const std::vector<std::string> lose = {"wait 2", "drag 0 0 0", "drag 1 holder", "wait 0.5", "drag 2 0 2", "wait 5"};
  // The first result after the lessons shows the strip and the star tip: past them, as a player.
  saved.SetClassic(Checkerboard(), {101, 102, 103}, 1200, 0);
  ASSERT_EQ(
      Relaunch(fx, Then(lose, {"tap LeaderboardStrip/Panel/Continue", "wait 1", "tap Tutorial/Continue", "wait 2"}))
          .exitCode,
      0);
  saved.SetClassic(Checkerboard(), {101, 102, 103}, 50, 0);
  auto shown = Relaunch(fx, Then(lose, {"widgets"}));
  ASSERT_EQ(shown.exitCode, 0) << shown.stderrText;
  std::optional<JsonView> eye = WidgetEndingIn(shown.answers.back().View(), "Result/Review");
  ASSERT_TRUE(eye) << shown.answers.back().Dump();
  const long x = (*eye)["rect"].At(0).Int() + (*eye)["rect"].At(2).Int() / 2;
  const long y = (*eye)["rect"].At(1).Int() + (*eye)["rect"].At(3).Int() / 2;

  saved.SetClassic(Checkerboard(), {101, 102, 103}, 50, 0);
  auto run = Relaunch(
      fx, Then(lose, {fmt::format("press {} {}", x, y), "wait 0.5", "widgets", "release", "wait 0.5", "widgets"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto ofResult = [](JsonView answer) {
    std::vector<std::string> found;
    JsonView list = answer["widgets"];
    for (std::size_t i = 0; i < list.Size(); ++i)
      if (const std::string path = list.At(i)["path"].String(); path.find("/Result/") != std::string::npos)
        found.push_back(path.substr(path.find("/Result/") + 8));
    return found;
  };
  const std::size_t held = run.answers.size() - 4;
  EXPECT_EQ(ofResult(run.answers[held].View()), std::vector<std::string>{"Review"});
  EXPECT_NE(Texts(run.answers.back().View()).find("|Score|"), std::string::npos);
}

TEST_F(ClassicScreen, WithoutAHolderTheLastPieceThatFitsNowhereEndsTheGameOnTheSecondResult) {
  ASSERT_EQ(fx.Launch(FirstLaunch()).exitCode, 0);
  saved.SetClassic(Checkerboard(), {101, 102, 103}, 1200, 0);
  // The single cell goes in; neither pair fits and nothing can be parked.
  auto run = Relaunch(fx, {"wait 2", "drag 0 0 0", "wait 0.5", "state", "wait 4", "state"},
                      "--switch IsHolderAndAlgorithmTest=1 --switch IsNewTraditionResultTest=1");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 6u);
  JsonView lost = run.answers[3].View();
  EXPECT_TRUE(lost["over"].Bool()) << lost.Dump();
  EXPECT_TRUE(lost["holder"].IsNull());
  std::vector<std::string> screens;
  for (std::size_t i = 0; i < run.answers[5].View()["screens"].Size(); ++i)
    screens.push_back(run.answers[5].View()["screens"].At(i).String());
  EXPECT_NE(std::find(screens.begin(), screens.end(), "TraditionResult"), screens.end()) << run.answers[5].Dump();
  EXPECT_EQ(std::find(screens.begin(), screens.end(), "Result"), screens.end());
}

}  // namespace
}  // namespace tessgrid::testing
