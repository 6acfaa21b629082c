// The board answers a move where it happened, over whole launches: the points and the streak
// badge stand at the drop in a new and in a resumed game, a clear of three groups pops its big
// score, the Daily Challenge pops its points, and cleared items fly from their cells to their
// counters: a rotate item to the rotate button, flowers to a Puzzle level's goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

constexpr int LINE = 9;
const std::string ROTATE_COUNT = "Rotate/Button/State/Face/Off/Row/Count";
const std::string POP = "cool_effect/ScorePop/Points";
const std::string BIG_POP = "cool_effect/ComboScore";
const std::string STREAK_BADGE = "cool_effect/StreakView/Badge";
// A game that starts may open with a house ad; the board is what these launches look at.
const std::string NO_ADS = " --ads none";

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float CenterX() const { return x + w / 2; }
  float CenterY() const { return y + h / 2; }
};

Box BoxOf(JsonView rect) {
  return {static_cast<float>(rect.At(0).Number()), static_cast<float>(rect.At(1).Number()),
          static_cast<float>(rect.At(2).Number()), static_cast<float>(rect.At(3).Number())};
}

// The first rectangle of a `rects` answer; none when nothing shows there.
std::optional<Box> FirstRect(JsonView answer) {
  JsonView list = answer["rects"];
  if (list.Size() == 0) return std::nullopt;
  return BoxOf(list.At(0)["rect"]);
}

std::optional<Box> WidgetBox(JsonView widgets, std::string_view pathEnd) {
  std::optional<JsonView> w = WidgetEndingIn(widgets, pathEnd);
  if (!w) return std::nullopt;
  return BoxOf((*w)["rect"]);
}

// The cells of a board, from its rectangle on screen: the drawn pitch is the board's ninth.
struct BoardOnScreen {
  Box board;
  float Pitch() const { return board.w / LINE; }
  float X(int column) const { return board.x + Pitch() * (static_cast<float>(column) + 0.5f); }
  float Y(int row) const { return board.y + Pitch() * (static_cast<float>(row) + 0.5f); }
};

// The score pop of a drop, a few frames in: at the cell across, and rising from it.
void ExpectPopAt(const std::optional<Box>& pop, const BoardOnScreen& b, int row, int column) {
  ASSERT_TRUE(pop) << "no pop after the drop at " << row << "," << column;
  EXPECT_NEAR(pop->CenterX(), b.X(column), b.Pitch() / 2) << row << "," << column;
  EXPECT_LE(pop->CenterY(), b.Y(row) + b.Pitch() / 2) << row << "," << column;
  EXPECT_GE(pop->CenterY(), b.Y(row) - 1.5f * b.Pitch()) << row << "," << column;
}

// The streak badge stands over the drop, held a little in from the board's edge; by a drop on
// the top rows it keeps under the board's top edge, off the star meter and the rotate count.
void ExpectBadgeOver(const std::optional<Box>& badge, const BoardOnScreen& b, int row, int column) {
  ASSERT_TRUE(badge) << "no streak badge after the drop at " << row << "," << column;
  EXPECT_NEAR(badge->CenterX(), b.X(column), b.Pitch()) << row << "," << column;
  EXPECT_GE(badge->y, b.board.y) << row << "," << column << ": above the board";
  if (row < 3) return;
  EXPECT_LE(badge->CenterY(), b.Y(row)) << row << "," << column;
  EXPECT_GE(badge->CenterY(), b.Y(row) - 3 * b.Pitch()) << row << "," << column;
}

// The saved files of a launch, edited between launches.
class SavedGame {
 public:
  explicit SavedGame(const DriveFixture& fx) : folder_(fx.DataDir()) {}
  // The classic game in progress: its board row by row ('#' filled), pieces, score and streak.
  // `rotateOnFirst` puts a rotate item on the first piece's anchor cell.
  void SetClassic(const std::vector<std::string>& rows, const std::vector<int>& slots, int score, int streak,
                  bool rotateOnFirst = false) const {
    auto data = ReadJson(folder_ / "gamedata_json.dat");
    ASSERT_TRUE(data);
    JsonView snap = data->View()["GameSnapShot"];
    SetSavedBoard(snap, rows, slots, score, streak);
    std::ofstream(folder_ / "gamedata_json.dat") << data->View().Dump();
    std::filesystem::remove(folder_ / "blockItemInfo");
    if (rotateOnFirst)
      std::ofstream(folder_ / "blockItemInfo") << R"({"Slots":{"0":{"x":0,"y":0,"layer":0,"item":0}},"StarSlots":{},)"
                                               << R"("IceSlots":null,"Data":"","OriginIceLayer":""})";
  }

 private:
  std::filesystem::path folder_;
};

// A returning player starts at the home page; the game goes on past it. The answers are those of
// `commands`.
DriveFixture::Run Relaunch(DriveFixture& fx, std::vector<std::string> commands, const std::string& options = "") {
  commands.insert(commands.begin(), {"wait 2", "start Tradition", "wait 2"});
  auto run = fx.Launch(commands, options + NO_ADS);
  if (run.answers.size() >= 3) run.answers.erase(run.answers.begin(), run.answers.begin() + 3);
  return run;
}

class BoardPops : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(fx.Launch(Then(PAST_THE_LESSONS, {"state"}), NO_ADS).exitCode, 0); }
  DriveFixture fx;
  SavedGame saved{fx};
};

const std::string EMPTY_ROW(LINE, '.');

// The middle cell of the piece a move put down, from the slots of the `state` answer before it:
// where its points pop from.
std::pair<int, int> MiddleCell(JsonView state, JsonView move) {
  JsonView cells = state["slots"].At(static_cast<std::size_t>(move["slot"].Int()))["cells"];
  JsonView middle = cells.At(cells.Size() / 2);
  return {static_cast<int>(move["cell"].At(0).Int() + middle.At(0).Int()),
          static_cast<int>(move["cell"].At(1).Int() + middle.At(1).Int())};
}

TEST(BoardPopsNewGame, InANewGameAStreakDropPopsAndShowsItsStreakBesideTheDrop) {
  DriveFixture fx;
  std::vector<std::string> commands = Then(PAST_THE_LESSONS, {"rects TraditionalBlockBoard/Board"});
  const std::size_t first = commands.size();
  // One move at a time, each the one that clears the most, looked at as it lands: a badge after
  // a combo's comes 0.2 s after it.
  constexpr int MOVES = 40, EACH = 6;
  for (int move = 0; move < MOVES; ++move)
    commands.insert(commands.end(),
                    {"state", "pack clear 1", "wait 0.3", "widgets", "rects " + STREAK_BADGE, "wait 0.7"});
  commands.push_back("state");
  auto run = fx.Launch(commands, NO_ADS);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), commands.size());
  std::optional<Box> board = FirstRect(run.answers[first - 1]);
  ASSERT_TRUE(board);
  BoardOnScreen b{*board};
  // The first drop that takes a streak of one to two.
  std::size_t at = 0;
  for (std::size_t i = first; i + EACH < run.answers.size() && !at; i += EACH) {
    JsonView before = run.answers[i], after = run.answers[i + EACH];
    ASSERT_TRUE(run.answers[i + 1]["ok"].Bool()) << run.answers[i + 1].Dump();
    ASSERT_EQ(run.answers[i + 1]["placed"].Int(), 1) << "the game ended before a streak of two: " << after.Dump();
    if (before["streak"].Int() == 1 && after["streak"].Int() == 2) at = i;
  }
  ASSERT_NE(at, 0u) << "no streak of two in " << MOVES << " moves";
  JsonView before = run.answers[at], after = run.answers[at + EACH];
  ASSERT_GE(after["score"].Int() - before["score"].Int(), 10);
  const auto [row, column] = MiddleCell(before, run.answers[at + 1]);
  ExpectPopAt(WidgetBox(run.answers[at + 3], POP), b, row, column);
  ExpectBadgeOver(FirstRect(run.answers[at + 4]), b, row, column);
  EXPECT_EQ(after["errors"].Int(), 0);
}

TEST_F(BoardPops, InAResumedGameEachPopAndStreakBadgeStandsAtItsOwnDrop) {
  // Single cells close the top row at (0,0), then the bottom row at (8,8): a streak of one
  // becomes two, then three, so both clears show a streak badge.
  std::vector<std::string> rows(LINE, EMPTY_ROW);
  rows[0] = ".########";
  rows[LINE - 1] = "########.";
  saved.SetClassic(rows, {101, 101, 101}, 100, 1);
  auto run =
      Relaunch(fx, {"rects TraditionalBlockBoard/Board", "drag 0 0 0", "wait 0.1", "widgets", "rects " + STREAK_BADGE,
                    "wait 2", "drag 1 8 8", "wait 0.1", "widgets", "rects " + STREAK_BADGE, "state"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 11u);
  std::optional<Box> board = FirstRect(run.answers[0]);
  ASSERT_TRUE(board);
  BoardOnScreen b{*board};
  ExpectPopAt(WidgetBox(run.answers[3], POP), b, 0, 0);
  ExpectBadgeOver(FirstRect(run.answers[4]), b, 0, 0);
  ExpectPopAt(WidgetBox(run.answers[8], POP), b, 8, 8);
  ExpectBadgeOver(FirstRect(run.answers[9]), b, 8, 8);
  EXPECT_EQ(run.answers[10]["streak"].Int(), 3);
  EXPECT_EQ(run.answers[10]["errors"].Int(), 0);
}

TEST_F(BoardPops, AClearOfThreeGroupsPopsItsWholeScoreInTheBigPop) {
  // (0,0) closes the top row, the left column and the top-left box at once.
  saved.SetClassic({".########", "###......", "###......", "#........", "#........", "#........", "#........",
                    "#........", "#........"},
                   {101, 102, 103}, 100, 0);
  auto run = Relaunch(fx, {"state", "drag 0 0 0", "wait 0.2", "widgets", "state"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 5u);
  const std::int64_t gained = run.answers[4]["score"].Int() - run.answers[0]["score"].Int();
  ASSERT_GT(gained, 30);
  EXPECT_EQ(TextOf(run.answers[3], BIG_POP), fmt::format("+{}", gained));
  EXPECT_EQ(TextOf(run.answers[3], POP), "<absent>");  // the big pop takes the small one's place
}

TEST_F(BoardPops, ACleardRotateItemFliesToTheButtonWhichCountsItAsItLands) {
  // The dot carrying the item closes the top row at (0,8).
  std::vector<std::string> rows(LINE, EMPTY_ROW);
  rows[0] = "########.";
  saved.SetClassic(rows, {101, 101, 101}, 100, 0, true);
  auto run =
      Relaunch(fx, {"state", "widgets", "rects " + ROTATE_COUNT, "drag 0 0 8", "wait 0.5", "widgets", "state",
                    "rects ItemRotate", "wait 0.9", "rects ItemRotate", "wait 1.6", "widgets", "rects ItemRotate"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 13u);
  const std::int64_t items = run.answers[0]["rotateItems"].Int();
  const std::string before = TextOf(run.answers[1], ROTATE_COUNT);
  ASSERT_EQ(before, std::to_string(items));
  EXPECT_EQ(run.answers[6]["rotateItems"].Int(), items + 1);  // stored inside the move
  EXPECT_EQ(TextOf(run.answers[5], ROTATE_COUNT), before);    // still flying at 0.5 s
  std::optional<Box> button = FirstRect(run.answers[2]);
  std::optional<Box> leaving = FirstRect(run.answers[7]), arrived = FirstRect(run.answers[9]);
  ASSERT_TRUE(button && leaving && arrived);
  auto distance = [&button](const Box& b) {
    return std::hypot(b.CenterX() - button->CenterX(), b.CenterY() - button->CenterY());
  };
  EXPECT_GT(distance(*leaving), distance(*arrived));
  EXPECT_LT(distance(*arrived), button->w / 2);                                 // on the button at 1.4 s
  EXPECT_EQ(TextOf(run.answers[11], ROTATE_COUNT), std::to_string(items + 1));  // counted by 3 s
  EXPECT_FALSE(FirstRect(run.answers[12]));
}

// The drawn glyphs of a widget, from a `widgets` answer.
std::optional<Box> GlyphsOf(JsonView widgets, std::string_view pathEnd) {
  std::optional<JsonView> w = WidgetEndingIn(widgets, pathEnd);
  if (!w) return std::nullopt;
  return BoxOf((*w)["glyphs"]);
}

bool Overlap(const Box& a, const Box& b) {
  return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > 1 &&
         std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > 1;
}

TEST_F(BoardPops, APopReadsOnItsOwnAboveTheBoardAndUnderThePraiseWord) {
  // A drop in the top row, and a drop under the praise word that clears its row and column: in
  // both the number rises from the drop and covers no other text while it shows.
  struct Case {
    std::string name;
    int row, column;
    bool combo;
  };
  for (const Case& c : {Case{"top row", 0, 0, false}, Case{"under the word", 6, 4, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows(LINE, EMPTY_ROW);
    for (int i = 0; i < LINE; ++i) {
      rows[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(i)] = '#';
      if (c.combo) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c.column)] = '#';
    }
    rows[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)] = '.';
    saved.SetClassic(rows, {101, 101, 101}, 100, 0);
    auto run = Relaunch(
        fx, {"rects TraditionalBlockBoard/Board", "drag 0 " + std::to_string(c.row) + " " + std::to_string(c.column),
             "wait 0.1", "widgets", "wait 0.2", "widgets", "wait 0.3", "widgets"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 8u);
    std::optional<Box> board = FirstRect(run.answers[0]);
    ASSERT_TRUE(board);
    const BoardOnScreen b{*board};
    if (!c.combo) {
      ExpectPopAt(WidgetBox(run.answers[3], POP), b, c.row, c.column);
    } else {
      // Beside the word and its badge, in the drop's rows, at most two cells and a half across.
      std::optional<Box> pop = WidgetBox(run.answers[3], POP);
      ASSERT_TRUE(pop);
      EXPECT_GT(std::abs(pop->CenterX() - b.X(c.column)), b.Pitch() / 2);
      EXPECT_LE(std::abs(pop->CenterX() - b.X(c.column)), 2.5f * b.Pitch());
      EXPECT_LE(pop->CenterY(), b.Y(c.row) + b.Pitch() / 2);
      EXPECT_GE(pop->CenterY(), b.Y(c.row) - 1.5f * b.Pitch());
    }
    for (std::size_t at : {3u, 5u, 7u}) {
      JsonView widgets = run.answers[at]["widgets"];
      std::optional<Box> pop = GlyphsOf(run.answers[at], POP);
      ASSERT_TRUE(pop) << "no pop at answer " << at;
      EXPECT_GE(pop->y, board->y - 1) << "the pop climbs past the board at answer " << at;
      if (c.combo) {
        EXPECT_TRUE(GlyphsOf(run.answers[at], "cool_effect/ComboView/Word")) << at;
      }
      for (std::size_t i = 0; i < widgets.Size(); ++i) {
        JsonView w = widgets.At(i);
        const std::string path = w["path"].String();
        if (path.ends_with(POP) || w["text"].String().empty() || w["glyphs"].Size() != 4) continue;
        EXPECT_FALSE(Overlap(*pop, BoxOf(w["glyphs"]))) << "the pop covers " << path << " at answer " << at;
      }
    }
  }
}

TEST(BoardPopsDaily, TheDailyChallengePopsItsPointsAtTheDrop) {
  // The day's board of 10 March lacks (0,3) and (0,5) in its top row; its first two pieces are
  // the bars of three and four.
  DriveFixture fx;
  const std::size_t at = PAST_THE_LESSONS.size();
  auto run =
      fx.Launch(Then(PAST_THE_LESSONS, {"start Dc", "wait 2", "state", "rects TraditionalBlockBoard/Board",
                                        "drag 0 0 3", "wait 1", "state", "drag 1 0 5", "wait 0.1", "widgets", "state"}),
                "--clock 2026-03-10T12:00:00" + NO_ADS);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), at + 11);
  ASSERT_EQ(run.answers[at + 2]["board"].String().substr(0, LINE), "000.0.000");
  std::optional<Box> board = FirstRect(run.answers[at + 3]);
  ASSERT_TRUE(board);
  const std::int64_t gained = run.answers[at + 10]["score"].Int() - run.answers[at + 6]["score"].Int();
  ASSERT_GE(gained, 10);
  EXPECT_EQ(TextOf(run.answers[at + 9], POP), fmt::format("+{}", gained));
  // The bar of four pops from its third cell.
  ExpectPopAt(WidgetBox(run.answers[at + 9], POP), BoardOnScreen{*board}, 2, 5);
}

TEST(BoardPopsPuzzle, ACollectLevelsFlowersFlyFromTheirCellsToTheGoal) {
  DriveFixture f;
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";  // the mode is open
  // This seed's first level is one to collect flowers on.
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "start Puzzle", "wait 3", "quit"}, "--seed 4" + NO_ADS);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  auto saved = ReadJson(f.DataDir() / "puzzle.bat");
  ASSERT_TRUE(saved);
  auto level = LastLevel(*saved);
  ASSERT_TRUE(level);
  JsonView targets = (*level)["targets"];
  ASSERT_GT(targets.Size(), 0u) << "not a level of flowers";
  const std::vector<std::string> drags = AnswerDrags(*level);
  ASSERT_FALSE(drags.empty());

  // The level comes back as the first mode. After each drop: the flowers it cleared at 0.5 s,
  // before they set off, a moment before the first of them lands, and none once all have landed.
  std::vector<std::string> commands = {"wait 7", "state", "rects PuzzleBlockBoard/Board", "rects Top/Goal/Icon"};
  for (const std::string& drag : drags)
    commands.insert(commands.end(), {drag, "wait 0.5", "rects ItemFlower", "wait 0.55", "rects ItemFlower", "wait 1",
                                     "rects ItemFlower"});
  commands.push_back("state");
  auto run = f.Launch(commands, "--seed 4" + NO_ADS);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), commands.size());
  ASSERT_EQ(run.answers[1]["mode"].String(), "Puzzle");
  std::optional<Box> board = FirstRect(run.answers[2]), goal = FirstRect(run.answers[3]);
  ASSERT_TRUE(board && goal);
  BoardOnScreen b{*board};
  auto toGoal = [&goal](const Box& r) {
    return std::hypot(r.CenterX() - goal->CenterX(), r.CenterY() - goal->CenterY());
  };
  std::size_t flown = 0;
  for (std::size_t d = 0; d < drags.size(); ++d) {
    const std::size_t at = 4 + d * 7;
    JsonView leaving = run.answers[at + 2]["rects"], landing = run.answers[at + 4]["rects"];
    float nearest = 1e9f;
    for (std::size_t i = 0; i < leaving.Size(); ++i) {
      const Box r = BoxOf(leaving.At(i)["rect"]);
      // Each stands on a flower's cell.
      bool onTarget = false;
      for (std::size_t t = 0; t < targets.Size(); ++t) {
        const int row = static_cast<int>(targets.At(t)["x"].Int()), column = static_cast<int>(targets.At(t)["y"].Int());
        onTarget = onTarget || (std::abs(r.CenterX() - b.X(column)) < b.Pitch() / 4 &&
                                std::abs(r.CenterY() - b.Y(row)) < b.Pitch() / 4);
      }
      EXPECT_TRUE(onTarget) << drags[d] << ": a flower at " << r.CenterX() << "," << r.CenterY();
      nearest = std::min(nearest, toGoal(r));
    }
    if (leaving.Size() > 0) {
      ASSERT_GT(landing.Size(), 0u) << drags[d];
      float closer = 1e9f;
      for (std::size_t i = 0; i < landing.Size(); ++i) closer = std::min(closer, toGoal(BoxOf(landing.At(i)["rect"])));
      EXPECT_LT(closer, nearest) << drags[d];
    }
    EXPECT_EQ(run.answers[at + 6]["rects"].Size(), 0u) << drags[d];
    flown += leaving.Size();
  }
  EXPECT_EQ(flown, targets.Size());  // every flower flew, once
  EXPECT_TRUE(run.answers.back()["over"].Bool());
}

}  // namespace
}  // namespace tessgrid::testing
