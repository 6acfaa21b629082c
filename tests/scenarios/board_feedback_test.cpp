// Where the boards answer the player, played through the driver: the star bar's bubble, the
// Puzzle hint beside the board, the no-rotate card, the grey board of a lost Collection challenge
// and the leaderboard strip of an account holder who plays offline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"
#include "support/server_program.h"

namespace tessgrid::testing {
namespace {

struct Box {
  long x = 0, y = 0, w = 0, h = 0;
  bool Inside(long width, long height) const { return x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
  bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Box BoxOf(JsonView rect) {
  return {static_cast<long>(rect.At(0).Int()), static_cast<long>(rect.At(1).Int()), static_cast<long>(rect.At(2).Int()),
          static_cast<long>(rect.At(3).Int())};
}

// The box of the first widget whose path ends with `pathEnd`; none when it does not show.
std::optional<Box> BoxOf(JsonView widgets, std::string_view pathEnd) {
  std::optional<JsonView> w = WidgetEndingIn(widgets, pathEnd);
  if (!w) return std::nullopt;
  return BoxOf((*w)["rect"]);
}

// The answers that list widgets, in order.
std::vector<JsonView> WidgetAnswers(const DriveFixture::Run& run) {
  std::vector<JsonView> out;
  for (const Json& a : run.answers)
    if (JsonView(a)["widgets"].Type() != JsonType::Missing) out.push_back(JsonView(a));
  return out;
}

// The last `state` answer.
JsonView LastState(const DriveFixture::Run& run) {
  JsonView state;
  for (const Json& a : run.answers)
    if (JsonView(a)["screens"].Type() != JsonType::Missing) state = JsonView(a);
  return state;
}

// ---- The star bar's bubble

struct BubbleCase {
  const char* board;  // the screen, under the page layer
  std::vector<std::string> reach;
  long width, height;
  const char* language = "en";
  bool mirrored = false;  // the bar stands at the right, as the Arabic boards have it
};

// A tap near either end of the star bar opens the bubble over the bar, whole on the screen, on
// every board with a star bar and at every screen shape; a second tap puts it away.
TEST(BoardFeedback, TheStarBarsBubbleOpensOnTheScreenOnEveryBoard) {
  const std::vector<BubbleCase> cases = {
      {"TraditionalBlockBoard", {}, 1080, 1920},
      {"TraditionalBlockBoard", {}, 1440, 1920},
      {"TraditionalBlockBoard", {}, 1080, 2400, "ar", true},
      {"IqBlockBoard", {"level iq 1180", "start Iq", "wait 2", "back", "wait 1"}, 1080, 2400},
      {"IqBlockBoard", {"level iq 1180", "start Iq", "wait 2", "back", "wait 1"}, 1440, 1920},
      {"IqBlockBoard", {"level iq 1180", "start Iq", "wait 2", "back", "wait 1"}, 1080, 1920, "ar", true},
      {"ChallengeBlockBoard", {"start JigsawChallenge", "wait 4"}, 1080, 1920},
      {"ChallengeBlockBoard", {"start JigsawChallenge", "wait 4"}, 1080, 2400},
  };
  for (const BubbleCase& c : cases) {
    SCOPED_TRACE(fmt::format("{} at {}x{} in {}", c.board, c.width, c.height, c.language));
    // The bar is 490 wide, 66 from the side of the board's 1080 columns, its middle 350 down.
    const long left = c.mirrored ? c.width - (c.width - 1080) / 2 - 66 - 490 : (c.width - 1080) / 2 + 66;
    const std::string click = fmt::format("UIRoot/PageLayer/{}/Top/Stars/Click", c.board);
    std::vector<std::string> commands = Then(Then(PAST_THE_LESSONS, c.reach), {"widgets"});
    for (long x : {left + 12, left + 478})
      commands =
          Then(commands, {fmt::format("tap {} 350", x), "wait 0.4", "widgets", "tap " + click, "wait 0.4", "widgets"});
    DriveFixture f;
    auto run = f.Launch(Then(commands, {"state", "quit"}),
                        fmt::format("--seed 3 --size {}x{} --language {}", c.width, c.height, c.language));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<JsonView> seen = WidgetAnswers(run);
    ASSERT_EQ(seen.size(), 5u);
    std::optional<Box> bar = BoxOf(seen[0], std::string(c.board) + "/Top/Stars/Click");
    ASSERT_TRUE(bar) << "the star bar takes taps";
    EXPECT_TRUE(bar->x <= left + 12 && bar->x + bar->w >= left + 478 && bar->y <= 350 && bar->y + bar->h >= 350);
    EXPECT_FALSE(BoxOf(seen[0], "Top/Stars/Bubble/Rect/Text")) << "no bubble before a tap";
    for (int end = 0; end < 2; ++end) {
      std::optional<Box> text = BoxOf(seen[1 + 2 * end], "Top/Stars/Bubble/Rect/Text");
      ASSERT_TRUE(text) << "the tap opened the bubble";
      EXPECT_EQ(TextOf(seen[1 + 2 * end], "Top/Stars/Bubble/Rect/Text"), "0/10");
      // The panel reaches 80 left of its count and 16 right of it.
      const Box panel{text->x - 80, text->y - 10, text->w + 96, text->h + 20};
      EXPECT_TRUE(panel.Inside(c.width, c.height)) << panel.x << " " << panel.y << " " << panel.w;
      EXPECT_TRUE(panel.x >= bar->x && panel.x + panel.w <= bar->x + bar->w) << "within the bar's length";
      EXPECT_FALSE(BoxOf(seen[2 + 2 * end], "Top/Stars/Bubble/Rect/Text")) << "the second tap closed it";
    }
    EXPECT_EQ(LastState(run)["errors"].Int(), 0) << run.stderrText;
  }
}

// ---- The Puzzle hint

// The hint, once offered and folded away, stands clear of every cell of the board at the three
// screen shapes.
TEST(BoardFeedback, ThePuzzleHintCoversNoCellAtAnyShape) {
  for (const auto& [width, height] : std::vector<std::pair<long, long>>{{1080, 1920}, {1080, 2400}, {1440, 1920}}) {
    SCOPED_TRACE(fmt::format("{}x{}", width, height));
    DriveFixture f;
    std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";
    // The restart is the level's third start, which offers the hint; closing the offer folds it
    // into the button.
    auto run =
        f.Launch({"wait 3", "tap Body/Agree", "wait 3", "start Puzzle", "wait 3", "tap Top/Restart", "wait 3.5",
                  "tap Puzzle_HintGuide/Dialog/Panel/Close", "wait 3", "widgets", "boardview rect", "state", "quit"},
                 fmt::format("--seed 5 --size {}x{}", width, height));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<JsonView> seen = WidgetAnswers(run);
    ASSERT_EQ(seen.size(), 1u);
    std::optional<Box> bulb = BoxOf(seen[0], "PuzzleBlockBoard/Top/Hint/Main/Button");
    ASSERT_TRUE(bulb) << "the hint shows: " << LastState(run).Dump();
    JsonView rect = run.answers[run.answers.size() - 3].View()["rect"];
    ASSERT_EQ(rect.Size(), 4u);
    const Box cells = BoxOf(rect);
    EXPECT_GT(cells.w, 900);
    EXPECT_FALSE(bulb->Overlaps(cells)) << bulb->x << "," << bulb->y << " over the board at " << cells.x << ","
                                        << cells.y;
    EXPECT_TRUE(bulb->Inside(width, height));
    EXPECT_EQ(LastState(run)["errors"].Int(), 0);
  }
}

// ---- The no-rotate card

// The moves of a second launch that turn each piece and place it by rule, `moves` of them, each
// followed by `after`.
std::vector<std::string> TurnAndPlace(int moves, const std::vector<std::string>& after = {}) {
  std::vector<std::string> c = {"wait 3", "tap JigsawUnlockGuide/Dialog/Panel/Close",
                                "wait 1", "tap HomePage/Play",
                                "wait 2", "tap UIRoot/PageLayer/TraditionalBlockBoard/Rotate/Button/State"};
  for (int move = 0; move < moves; ++move) {
    const std::string slot = std::to_string(move % 3);
    c.insert(c.end(), {"wait 1", "turn " + slot, "wait 0.5", "place " + slot + " any"});
    c.insert(c.end(), after.begin(), after.end());
  }
  c.push_back("wait 2");
  return c;
}

// A returning player turns and places pieces until the last rotate item is spent: the card opens
// beside the rotate button, whole on the screen with its close button, at both widths and in
// both languages, and the close button takes it away.
TEST(BoardFeedback, TheNoRotateCardOpensOnTheScreenAndItsCloseWorks) {
  for (const auto& [size, language] : std::vector<std::pair<std::string, std::string>>{
           {"1080x1920", "en"}, {"1440x1920", "ar"}, {"1080x2400", "ar"}}) {
    SCOPED_TRACE(size + " " + language);
    const std::string options = "--switch IsNoRotateRewardTest=1 --size " + size + " --language " + language;
    const long width = std::stol(size.substr(0, 4)), height = std::stol(size.substr(5));
    DriveFixture f;
    ASSERT_EQ(f.Launch(PAST_THE_LESSONS, options).exitCode, 0);
    // A turn that leaves a piece as it was is not paid for: a first look on a copy of the folder
    // counts the moves that spend the five items (the same deal comes again), and the card, which
    // the next move would put away, is looked at after that many.
    DriveFixture look;
    std::filesystem::copy(f.DataDir(), look.DataDir(), std::filesystem::copy_options::recursive);
    constexpr int MOST = 12;
    auto counted = look.Launch(TurnAndPlace(MOST, {"state"}), options);
    ASSERT_EQ(counted.exitCode, 0) << counted.stderrText;
    int moves = 0;
    for (const Json& a : counted.answers)
      if (JsonView(a)["rotateItems"].Type() != JsonType::Missing && ++moves && JsonView(a)["rotateItems"].Int() == 0)
        break;
    ASSERT_LT(moves, MOST) << "the items outlasted " << MOST << " moves";
    const std::vector<std::string> spend = TurnAndPlace(moves);
    auto run = f.Launch(
        Then(spend, {"state", "widgets", "tap NoRotateRewardPopup/Card/Close", "wait 1", "state", "quit"}), options);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    JsonView offered = run.answers[spend.size()].View();
    EXPECT_EQ(offered["rotateItems"].Int(), 0);
    ASSERT_TRUE(Showing(offered, "NoRotateRewardPopup")) << offered.Dump();
    const std::vector<JsonView> seen = WidgetAnswers(run);
    ASSERT_EQ(seen.size(), 1u);
    for (const char* part :
         {"NoRotateRewardPopup/Card/Close", "NoRotateRewardPopup/Card/Watch", "NoRotateRewardPopup/Card/Body/Text"}) {
      std::optional<Box> box = BoxOf(seen[0], part);
      ASSERT_TRUE(box) << part;
      EXPECT_TRUE(box->Inside(width, height)) << part << " at " << box->x << "," << box->y;
    }
    JsonView closeTap = run.answers[spend.size() + 2].View();
    EXPECT_TRUE(closeTap["ok"].Bool()) << closeTap["error"].String();
    JsonView after = LastState(run);
    EXPECT_FALSE(Showing(after, "NoRotateRewardPopup"));
    EXPECT_EQ(after["errors"].Int(), 0) << run.stderrText;
  }
}

// ---- The grey board of a lost Collection challenge

// Moves that clear as little as they can fill the garden's board until no piece fits: the board
// greys, and its grey copy draws the pack's items in their greyed art, as the live board draws
// them in theirs.
TEST(BoardFeedback, ALostCollectionBoardGreysWithThePacksArt) {
  DriveFixture f;
  auto run =
      f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "clock 2027-03-05T12:00:00", "wait 1",
                "start Collection", "wait 2", "pack lose", "wait 3", "state", "boardview sprites", "quit"},
               // No house ad fills: the challenge would open with an interstitial.
               "--clock 2027-03-01T12:00:00 --seed 3 --ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView state = run.answers[run.answers.size() - 3].View();
  ASSERT_TRUE(state["over"].Bool()) << state.Dump();
  EXPECT_TRUE(Showing(state, "CollectionChallengeFail")) << state.Dump();
  JsonView sprites = run.answers[run.answers.size() - 2].View();
  JsonView cells = sprites["cells"], grey = sprites["grey"];
  ASSERT_EQ(grey.Size(), cells.Size());
  ASSERT_GE(cells.Size(), 12u);
  // The pack's three items sit at the last three image indexes.
  for (std::size_t i = 9; i < 12; ++i) {
    EXPECT_EQ(cells.At(i).String().rfind("activity", 0), 0u) << cells.At(i).String();
    EXPECT_EQ(grey.At(i).String(), cells.At(i).String() + "_disable");
  }
  EXPECT_EQ(state["errors"].Int(), 0) << run.stderrText;
}

// ---- The leaderboard strip offline

// A player with an account, made on the server, finishes a first game with the server out of
// reach: the strip says the board did not load, with the player's card alone at the best score
// and no place, and claims no climb.
TEST(BoardFeedback, AnOfflineAccountHoldersStripSaysTheBoardDidNotLoad) {
  ServerProgram server("board-feedback");
  server.Start();
  ASSERT_FALSE(server.Url().empty());
  DriveFixture f;
  auto made = f.Launch(
      Then(PAST_THE_LESSONS,
           {"tap UIRoot/PageLayer/TraditionalBlockBoard/Rank", "wait 1", "tap LoginTip/Dialog/Panel/Body/Ok", "wait 1",
            "tap LoginBoard/Dialog/Panel/Body/Name", "type Mina", "tap LoginBoard/Dialog/Panel/Body/Ok", "wait 2",
            "tap LoginConfirmTip/Dialog/Panel/Body/Ok", "wait 3", "state", "back", "wait 1", "quit"}),
      "--server " + server.Url());
  ASSERT_EQ(made.exitCode, 0) << made.stderrText;
  ASSERT_TRUE(Showing(LastState(made), "RankBoard")) << LastState(made).Dump();

  // Offline now: moves that clear nothing, then any moves until no piece fits.
  auto run = f.Launch({"wait 3", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap HomePage/Play", "wait 2",
                       "pack noclear", "wait 0.6", "pack any", "wait 0.6", "wait 4", "state", "widgets", "wait 3",
                       "widgets", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView state = LastState(run);
  ASSERT_TRUE(state["over"].Bool()) << state.Dump();
  const long best = static_cast<long>(state["best"].Int());
  EXPECT_GT(best, 0);
  const std::vector<JsonView> seen = WidgetAnswers(run);
  ASSERT_EQ(seen.size(), 2u);
  for (JsonView widgets : seen) {
    EXPECT_EQ(TextOf(widgets, "LeaderboardStrip/Panel/Caption"), "The leaderboard did not load.");
    EXPECT_EQ(TextOf(widgets, "LeaderboardStrip/Panel/Cards/Player/Rank"), "-");
    EXPECT_EQ(TextOf(widgets, "LeaderboardStrip/Panel/Cards/Player/Score"), std::to_string(best));
    EXPECT_EQ(TextOf(widgets, "LeaderboardStrip/Panel/Cards/Player/Name"), "Mina");
    EXPECT_EQ(TextOf(widgets, "LeaderboardStrip/Panel/Best/Score"), std::to_string(best));
    // No other player's card is left waiting.
    EXPECT_FALSE(WidgetEndingIn(widgets, "CardTemplate/Score")) << widgets.Dump();
    EXPECT_FALSE(WidgetEndingIn(widgets, "CardTemplate/Name"));
  }
  EXPECT_EQ(state["errors"].Int(), 0) << run.stderrText;
}

// ---- Small things on the classic board

// The toast that ends the lessons takes no touch: a piece dragged while it shows is placed, and
// the press sends the toast away.
TEST(BoardFeedback, TheToastAfterTheLessonsLetsADragThrough) {
  DriveFixture f;
  auto run = f.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 0.3", "state", "place 0 any", "wait 0.5",
                       "state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView before = run.answers[5].View(), after = run.answers[8].View();
  ASSERT_TRUE(Showing(before, "Toast")) << before.Dump();
  EXPECT_TRUE(run.answers[6].View()["ok"].Bool()) << run.answers[6].View()["error"].String();
  EXPECT_EQ(before["board"].String().find('0'), std::string::npos);
  EXPECT_NE(after["board"].String().find('0'), std::string::npos) << "the piece was placed";
  EXPECT_FALSE(Showing(after, "Toast"));
}

// A piece that fits in one place only is carried there without a drop shadow: a shadow is
// worth showing only where the player has a choice.
TEST(BoardFeedback, APieceWithOnePlaceShowsNoShadow) {
  DriveFixture f;
  ASSERT_EQ(f.Launch(Then(PAST_THE_LESSONS, {"quit"}), "--ads none").exitCode, 0);
  // A full board but for an L from row 2, column 3: either bar of three fits there only.
  std::vector<std::string> rows(9, std::string(9, '#'));
  rows[2].replace(3, 3, "...");
  rows[3][3] = rows[4][3] = '.';
  for (int bar : {105, 104}) {
    SCOPED_TRACE(bar);
    std::optional<Json> saved = ReadJson(f.DataDir() / "gamedata_json.dat");
    ASSERT_TRUE(saved);
    SetSavedBoard(saved->View()["GameSnapShot"], rows, {101, bar, 101}, 0, 0);
    std::ofstream(f.DataDir() / "gamedata_json.dat") << saved->Dump();
    std::filesystem::remove(f.DataDir() / "blockItemInfo");
    auto run = f.Launch({"wait 3", "start Tradition", "wait 1", "state", "carry 1 2 3", "wait 0.3",
                         "tree UIRoot/PageLayer/TraditionalBlockBoard/Board/Shadow", "quit"},
                        "--ads none");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    JsonView state = LastState(run);
    const std::size_t cells = state["slots"].At(1)["cells"].Size();
    ASSERT_GE(cells, 3u) << state.Dump();
    JsonView nodes;
    for (const Json& a : run.answers)
      if (JsonView(a)["nodes"].Type() != JsonType::Missing) nodes = JsonView(a)["nodes"];
    std::size_t shown = 0;
    for (std::size_t i = 1; i < nodes.Size(); ++i)
      if (nodes.At(i).String().find("[inactive]") == std::string::npos) ++shown;
    EXPECT_EQ(shown, 0u) << nodes.Dump();
  }
}

// The lessons' words stand clear of the rotate shop's button, and the first-turn caption clear of
// the board's frame, on the shortest screen.
TEST(BoardFeedback, TheLessonBubbleAndTheTurnCaptionKeepClear) {
  DriveFixture lesson;
  auto holder = lesson.Launch({"wait 3", "tap Agree", "wait 3", "drag 0 4 3", "wait 2", "drag 0 3 6", "wait 2",
                               "drag 0 4 4", "wait 2", "drag 0 1 6", "wait 3", "widgets", "quit"});
  ASSERT_EQ(holder.exitCode, 0) << holder.stderrText;
  JsonView seen = WidgetAnswers(holder).back();
  std::optional<Box> words = BoxOf(seen, "TraditionalBlockBoard/Mask/Description/Text");
  std::optional<Box> shop = BoxOf(seen, "TraditionalBlockBoard/Rotate/Shop");
  ASSERT_TRUE(words && shop) << seen.Dump();
  // The bubble reaches 42 past its words on either side.
  const Box bubble{words->x - 42, words->y - 22, words->w + 84, words->h + 52};
  EXPECT_FALSE(bubble.Overlaps(*shop)) << bubble.x + bubble.w << " reaches " << shop->x;

  DriveFixture turning;
  auto hint = turning.Launch(Then(PAST_THE_LESSONS, {"tap UIRoot/PageLayer/TraditionalBlockBoard/Rotate/Button/State",
                                                     "wait 0.7", "widgets", "boardview rect", "quit"}),
                             "--seed 3");
  ASSERT_EQ(hint.exitCode, 0) << hint.stderrText;
  std::optional<Box> caption = BoxOf(WidgetAnswers(hint).back(), "RotateMarks/Hint/Caption/Text");
  ASSERT_TRUE(caption);
  const Box cells = BoxOf(hint.answers[hint.answers.size() - 2].View()["rect"]);
  // The frame stands 26 beyond the cells; the pill 6 above its words.
  EXPECT_GT(caption->y - 6, cells.y + cells.h + 26);
}

}  // namespace
}  // namespace tessgrid::testing
