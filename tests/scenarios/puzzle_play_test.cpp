#include <fstream>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// A classic best that opens the mode, written as the game saves it.
void GoodClassicGame(const DriveFixture& f) {
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";
}

// One level played by pointer: the second start offers the hint, a watched video pays for it,
// the walk restarts the level, and the answer's drops win it; the home page then follows.
TEST(PuzzlePlay, ALevelWithItsHintIsWonByPointerInput) {
  DriveFixture f;
  GoodClassicGame(f);
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "start Puzzle", "wait 3", "state", "quit"}, "--seed 5");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_TRUE(first.answers[3]["ok"].Bool()) << first.answers[3]["error"].String();
  EXPECT_EQ(first.answers[5]["mode"].String(), "Puzzle");

  auto saved = ReadJson(f.DataDir() / "puzzle.bat");
  ASSERT_TRUE(saved);
  const std::int64_t active = (*saved)["last_puzzle"].Int();
  auto level = LastLevel(*saved);
  ASSERT_TRUE(level);
  JsonView answer = (*level)["answer"];
  const std::vector<std::string> drags = AnswerDrags(*level);
  ASSERT_EQ(drags.size(), answer.Size());

  // The cut-off level comes back as the first mode; a restart is its second start.
  const std::vector<std::string> commands =
      Then(Then({"wait 7", "state", "tap Top/Restart", "wait 3.5", "state", "tap OpenRv", "wait 7", "state"}, drags),
           {"wait 2", "state", "tap Continue", "wait 2", "state", "widgets", "quit"});
  auto second = f.Launch(commands, "--seed 5 --ads fill");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  const auto& a = second.answers;
  EXPECT_EQ(a[1]["mode"].String(), "Puzzle");
  EXPECT_TRUE(Showing(a[4], "Puzzle_HintGuide")) << second.stderrText;
  EXPECT_FALSE(Showing(a[7], "Puzzle_HintGuide"));
  for (std::size_t i = 8; i < 8 + answer.Size(); ++i) EXPECT_TRUE(a[i]["ok"].Bool()) << a[i]["error"].String();
  JsonView won = a[8 + answer.Size() + 1];
  EXPECT_TRUE(won["over"].Bool());
  EXPECT_TRUE(Showing(won, "Puzzle_ResultSucceed")) << second.stderrText;
  EXPECT_TRUE(Showing(a[8 + answer.Size() + 4], "HomePage"));
  EXPECT_EQ(a[8 + answer.Size() + 4]["errors"].Int(), 0) << second.stderrText;
  // The page shows the week's popup, which counts the win: one of the two puzzles is left.
  EXPECT_TRUE(Showing(a[8 + answer.Size() + 4], "Puzzle_PopUp"));
  bool counted = false;
  JsonView texts = a[8 + answer.Size() + 5]["widgets"];
  for (std::size_t i = 0; i < texts.Size(); ++i)
    if (texts.At(i)["path"].String().find("PuzzleInfoNumber") != std::string::npos)
      counted = texts.At(i)["text"].String().find(" 1/2 ") != std::string::npos;
  EXPECT_TRUE(counted);

  auto after = ReadJson(f.DataDir() / "puzzle.bat");
  ASSERT_TRUE(after);
  JsonView levels = (*after)["puzzle_list"];
  for (std::size_t i = 0; i < levels.Size(); ++i)
    if (levels.At(i)["id"].Int() == active) {
      EXPECT_EQ(levels.At(i)["win_count"].Int(), 1);
      EXPECT_EQ(levels.At(i)["play_count"].Int(), 2);  // the hint's restart is not a new run
      EXPECT_TRUE(levels.At(i)["has_rv_reward"].Bool());
    }
  EXPECT_EQ((*after)["week_challenge_count"].Int(), 1);
}

// The rotate items the week's popup shows on its counter.
std::string PopupCount(JsonView answer) {
  JsonView list = answer["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i)
    if (list.At(i)["path"].String().find("Puzzle_PopUp/Dialog/Panel/Body/RotateCount/Value") != std::string::npos)
      return list.At(i)["text"].String();
  return {};
}

// The week's second win reaches its first chest: the popup opens with the counter short of the
// two items the win paid, opens the chest and counts them in as its coin lands.
// A player with one win this week, in a level whose answer is `drags`.
void BeforeTheSecondWinOfAWeek(DriveFixture& f, std::vector<std::string>* drags) {
  GoodClassicGame(f);
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "start Puzzle", "wait 3", "quit"}, "--seed 5");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  auto saved = ReadJson(f.DataDir() / "puzzle.bat");
  ASSERT_TRUE(saved);
  saved->Set("week_challenge_count").SetInt(1);
  std::ofstream(f.DataDir() / "puzzle.bat") << saved->Dump();
  auto level = LastLevel(*saved);
  ASSERT_TRUE(level);
  *drags = AnswerDrags(*level);
  ASSERT_EQ(drags->size(), (*level)["answer"].Size());
}

TEST(PuzzlePlay, TheSecondWinOfAWeekOpensItsChestOnThePopup) {
  DriveFixture f;
  std::vector<std::string> drags;
  ASSERT_NO_FATAL_FAILURE(BeforeTheSecondWinOfAWeek(f, &drags));
  const std::vector<std::string> commands =
      Then(Then({"wait 7"}, drags),
           {"wait 2", "tap Continue", "wait 1", "state", "widgets", "wait 4", "state", "widgets", "quit"});
  auto second = f.Launch(commands, "--seed 5 --ads none");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  const auto& a = second.answers;
  std::size_t at = drags.size() + 4;
  ASSERT_GE(a.size(), at + 5);
  EXPECT_TRUE(Showing(a[at], "Puzzle_PopUp")) << second.stderrText;
  int held = static_cast<int>(a[at]["rotateItems"].Int());
  EXPECT_EQ(PopupCount(a[at + 1]), std::to_string(held - 2));
  EXPECT_EQ(PopupCount(a[at + 4]), std::to_string(held));
  EXPECT_EQ(a[at + 3]["errors"].Int(), 0) << second.stderrText;
}

// The node the win reaches turns finished when its punch ends, 0.4 s after the bar has reached
// it, and not as the bar arrives.
TEST(PuzzlePlay, TheReachedNodeTurnsFinishedWhenItsPunchEnds) {
  DriveFixture f;
  std::vector<std::string> drags;
  ASSERT_NO_FATAL_FAILURE(BeforeTheSecondWinOfAWeek(f, &drags));
  constexpr int SAMPLES = 50;  // a tenth of a second apart
  std::vector<std::string> commands = Then(Then({"wait 7"}, drags), {"wait 2", "tap Continue"});
  const std::size_t first = commands.size();
  for (int i = 0; i < SAMPLES; ++i)
    commands.insert(commands.end(), {"tree Puzzle_PopUp/Dialog/Panel/Body/Progress", "wait 0.1"});
  commands.push_back("quit");
  auto run = f.Launch(commands, "--seed 5 --ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_GE(run.answers.size(), first + 2 * SAMPLES);
  // The samples from the first that finds the popup on.
  std::vector<std::vector<std::string>> trees;
  for (int i = 0; i < SAMPLES; ++i) {
    JsonView nodes = run.answers[first + 2 * static_cast<std::size_t>(i)]["nodes"];
    if (nodes.Size() == 0 && trees.empty()) continue;
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < nodes.Size(); ++k) lines.push_back(nodes.At(k).String());
    trees.push_back(lines);
  }
  ASSERT_GT(trees.size(), 30u) << "the popup shows";
  auto fill = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (auto at = line.find("fill="); line.find("Fill") != std::string::npos && at != std::string::npos)
        return line.substr(at);
    return std::string();
  };
  // The first sample with the bar where it ends, and the first with a node newly finished.
  int barThere = -1, finished = -1;
  const int count = static_cast<int>(trees.size());
  for (int i = 0; i < count && barThere < 0; ++i)
    if (fill(trees[static_cast<std::size_t>(i)]) == fill(trees.back())) barThere = i;
  for (int i = 0; i < count && finished < 0; ++i)
    for (std::size_t k = 0; k < trees[0].size() && k < trees[static_cast<std::size_t>(i)].size(); ++k)
      if (trees[0][k].find("Finished [inactive]") != std::string::npos &&
          trees[static_cast<std::size_t>(i)][k].find("Finished [inactive]") == std::string::npos)
        finished = i;
  ASSERT_GT(barThere, 0) << "the bar moves while sampled";
  ASSERT_GE(finished, 0) << "a node turns finished";
  EXPECT_GE(finished - barThere, 3) << barThere << " " << finished;
  EXPECT_LE(finished - barThere, 5) << barThere << " " << finished;
}

}  // namespace
}  // namespace tessgrid::testing
