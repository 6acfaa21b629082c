// The first launch played by pointer alone: the consent, the lessons, a classic game to its loss,
// the result and the next game; the lessons again after a kill; skip at every step; the replay.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "scenarios/drive_fixture.h"
#include "scenarios/drive_session.h"

namespace tessgrid::testing {
namespace {

constexpr int LINE = 9;

using Board = std::array<bool, LINE * LINE>;

Board BoardOf(JsonView state) {
  Board b{};
  std::string s = state["board"].String();
  for (std::size_t i = 0; i < b.size() && i < s.size(); ++i) b[i] = s[i] != '.';
  return b;
}

std::vector<std::array<int, 2>> CellsOf(JsonView slot) {
  std::vector<std::array<int, 2>> out;
  for (std::size_t i = 0; i < slot["cells"].Size(); ++i)
    out.push_back(
        {static_cast<int>(slot["cells"].At(i).At(0).Int()), static_cast<int>(slot["cells"].At(i).At(1).Int())});
  return out;
}

bool Fits(const Board& b, const std::vector<std::array<int, 2>>& cells, int row, int column) {
  for (auto [r, c] : cells) {
    int y = row + r, x = column + c;
    if (y < 0 || x < 0 || y >= LINE || x >= LINE || b[y * LINE + x]) return false;
  }
  return true;
}

Board Place(Board b, const std::vector<std::array<int, 2>>& cells, int row, int column) {
  for (auto [r, c] : cells) b[(row + r) * LINE + column + c] = true;
  Board cleared = b;
  for (int i = 0; i < LINE; ++i) {
    bool fullRow = true, fullColumn = true, fullBox = true;
    for (int j = 0; j < LINE; ++j) {
      fullRow &= b[i * LINE + j];
      fullColumn &= b[j * LINE + i];
      fullBox &= b[(i / 3 * 3 + j / 3) * LINE + i % 3 * 3 + j % 3];
    }
    for (int j = 0; j < LINE; ++j) {
      if (fullRow) cleared[i * LINE + j] = false;
      if (fullColumn) cleared[j * LINE + i] = false;
      if (fullBox) cleared[(i / 3 * 3 + j / 3) * LINE + i % 3 * 3 + j % 3] = false;
    }
  }
  return cleared;
}

// How much room is left, by the places where a few common shapes still fit.
int Room(const Board& b) {
  static const std::vector<std::vector<std::array<int, 2>>> probes = {
      {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
      {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
      {{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
  int room = 0;
  for (const auto& p : probes)
    for (int r = 0; r < LINE; ++r)
      for (int c = 0; c < LINE; ++c) room += Fits(b, p, r, c);
  return room;
}

// A move that leaves the least room: the quickest honest way to a lost game. When no piece fits,
// the last one is parked in an empty holder, as a player would.
std::optional<std::string> CrampedMove(JsonView state) {
  Board b = BoardOf(state);
  std::optional<std::string> best;
  int bestRoom = 1 << 30;
  for (int s = 0; s < 4; ++s) {
    JsonView slot = s < 3 ? state["slots"].At(s) : state["holder"];
    if (slot.IsNull()) continue;
    auto cells = CellsOf(slot);
    for (int r = 0; r < LINE; ++r)
      for (int c = 0; c < LINE; ++c) {
        if (!Fits(b, cells, r, c)) continue;
        int room = Room(Place(b, cells, r, c));
        if (room < bestRoom) {
          bestRoom = room;
          best = fmt::format("drag {} {} {}", s < 3 ? std::to_string(s) : "holder", r, c);
        }
      }
  }
  if (best || !state["holder"].IsNull()) return best;
  for (int s = 0; s < 3; ++s)
    if (!state["slots"].At(s).IsNull()) return fmt::format("drag {} holder", s);
  return best;
}

int StoredTutorial(const DriveFixture& f) {
  auto text = files::Read(f.DataDir() / "preferences.json");
  auto prefs = text ? Json::Parse(*text) : std::nullopt;
  return prefs ? static_cast<int>((*prefs)["main-tutorial"].Int(-1)) : -1;
}

int Filled(JsonView state) {
  Board b = BoardOf(state);
  return static_cast<int>(std::count(b.begin(), b.end(), true));
}

TEST(TutorialPlay, FromTheConsentThroughTheLessonsToALostGameAndTheNextOne) {
  DriveFixture f;
  Session s(f, "--seed 5");
  ASSERT_TRUE(s.Ok("wait 3"));
  ASSERT_TRUE(s.Ok("tap Body/Agree"));
  ASSERT_TRUE(s.Ok("wait 3"));
  Json first = s.Send("state");
  EXPECT_EQ(first["mode"].String(), "Tutorial");
  for (const auto& lesson : LESSONS) {
    for (const auto& command : lesson) ASSERT_TRUE(s.Ok(command)) << command;
    ASSERT_TRUE(s.Ok(LESSON_PAUSE));
  }
  Json classic = s.Send("state");
  ASSERT_EQ(classic["mode"].String(), "Tradition") << classic.Dump();
  EXPECT_EQ(Filled(classic), 0);
  ASSERT_TRUE(s.Ok("wait 3"));  // the toast about the real game goes

  int moves = 0;
  Json state = s.Send("state");
  while (!state["over"].Bool() && moves < 200) {
    auto move = CrampedMove(state);
    ASSERT_TRUE(move) << "a piece should fit while the game is on: " << state.Dump();
    ASSERT_TRUE(s.Ok(*move)) << *move;
    ASSERT_TRUE(s.Ok("wait 0.5"));
    Json after = s.Send("state");
    ASSERT_NE(after["board"].String() + after["slots"].Dump(), state["board"].String() + state["slots"].Dump())
        << "the move did nothing";
    state = after;
    ++moves;
  }
  ASSERT_TRUE(state["over"].Bool()) << moves << " moves";
  EXPECT_GT(state["score"].Int(), 0);
  ASSERT_TRUE(s.Ok("wait 2"));
  Json result = s.Send("state");
  ASSERT_TRUE(Showing(result, "Result")) << result.Dump();
  ASSERT_TRUE(s.Ok("wait 2"));  // the board greys, then the result eases in
  // The first game's result shows the leaderboard strip first; then it tells what stars are for,
  // and its Continue goes on to the next game.
  ASSERT_TRUE(s.Ok("tap LeaderboardStrip/Panel/Continue"));
  ASSERT_TRUE(s.Ok("wait 1"));
  ASSERT_TRUE(s.Ok("tap Tutorial/Continue"));
  ASSERT_TRUE(s.Ok("wait 2"));
  Json next = s.Send("state");
  if (next["overlay"].String() == "ad") {
    ASSERT_TRUE(s.Ok("tap Card/Panel/Close"));
    ASSERT_TRUE(s.Ok("wait 1"));
    next = s.Send("state");
  }
  // Fifty points open the Jigsaw mode, and the next game starts by saying so.
  if (Showing(next, "JigsawUnlockGuide")) {
    ASSERT_TRUE(s.Ok("back"));
    ASSERT_TRUE(s.Ok("wait 1"));
    next = s.Send("state");
  }
  EXPECT_FALSE(Showing(next, "JigsawUnlockGuide"));
  EXPECT_FALSE(Showing(next, "Result"));
  EXPECT_EQ(next["mode"].String(), "Tradition");
  EXPECT_FALSE(next["over"].Bool(true));
  EXPECT_EQ(next["score"].Int(-1), 0);
  EXPECT_EQ(Filled(next), 0);
  EXPECT_EQ(next["errors"].Int(-1), 0);
  // And the next game plays.
  auto move = CrampedMove(next);
  ASSERT_TRUE(move);
  ASSERT_TRUE(s.Ok(*move));
  EXPECT_GT(Filled(s.Send("state")), 0);
  ASSERT_TRUE(s.Ok("quit"));
  s.Kill();
  EXPECT_EQ(StoredTutorial(f), 2);
}

// The holder lesson as its words tell it: the piece to park fits nowhere on the board it is
// parked on, it waits in the holder while "It waits there until you need it" shows, and it is the
// piece the next step asks for, placed where it finishes a row.
TEST(TutorialPlay, TheParkedPieceWaitsInTheHolderAndIsThePieceNeededNext) {
  DriveFixture f;
  std::vector<std::string> commands = {"wait 3", "tap Body/Agree", "wait 3"};
  for (int i = 0; i < 4; ++i) {
    commands.insert(commands.end(), LESSONS[i].begin(), LESSONS[i].end());
    commands.push_back(LESSON_PAUSE);
  }
  const std::size_t before = commands.size();
  commands.insert(commands.end(), {"state", "drag 0 holder", "wait 0.5", "state", "widgets", "wait 1.5", "state",
                                   "drag 0 6 2", "wait 0.3", "state", "quit"});
  auto run = f.Launch(commands);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), commands.size());
  JsonView lesson = run.answers[before], parked = run.answers[before + 3], row = run.answers[before + 6],
           placed = run.answers[before + 9];
  const Board board = BoardOf(lesson);
  const std::vector<std::array<int, 2>> piece = CellsOf(lesson["slots"].At(0));
  const long id = lesson["slots"].At(0)["id"].Int();
  ASSERT_FALSE(piece.empty()) << lesson.Dump();
  EXPECT_GT(Filled(lesson), 0) << "the lesson's board is not empty";
  for (int r = 0; r < LINE; ++r)
    for (int c = 0; c < LINE; ++c) EXPECT_FALSE(Fits(board, piece, r, c)) << "short of room, yet it fits at " << r << c;
  // Parked: the piece stands in the holder, the slot is empty, and the words say it waits.
  EXPECT_EQ(parked["holder"]["id"].Int(), id) << parked.Dump();
  EXPECT_TRUE(parked["slots"].At(0).IsNull());
  EXPECT_EQ(TextOf(run.answers[before + 4], "Mask/Description/Text"), "It waits there until you need it");
  // Needed: the same piece is the one the row guides, and there it fits.
  EXPECT_EQ(row["slots"].At(0)["id"].Int(), id) << row.Dump();
  EXPECT_TRUE(Fits(BoardOf(row), piece, 6, 2));
  EXPECT_TRUE(run.answers[before + 7]["ok"].Bool()) << run.answers[before + 7].Dump();
  const Board after = BoardOf(placed);
  EXPECT_TRUE(after[6 * LINE + 2] && after[7 * LINE + 4]) << placed.Dump();
  EXPECT_EQ(std::count(after.begin() + 8 * LINE, after.end(), true), 0) << "the row it finishes clears";
}

TEST(TutorialPlay, AKillDuringTheLessonsStartsThemAgainFromTheFirst) {
  DriveFixture f;
  {
    Session s(f, "");
    for (const char* c : {"wait 3", "tap Body/Agree", "wait 3", "drag 0 4 3", "wait 2", "drag 0 3 6", "wait 2"})
      ASSERT_TRUE(s.Ok(c)) << c;
    Json mid = s.Send("state");
    ASSERT_EQ(mid["mode"].String(), "Tutorial");
    ASSERT_TRUE(s.Ok("pause"));  // the app goes to the background, and is killed there
    s.Kill();
  }
  EXPECT_EQ(StoredTutorial(f), 0);
  auto again = f.Launch({"wait 3", "state", "drag 0 4 3", "wait 2", "state", "quit"});
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  JsonView restarted = again.answers[1];
  EXPECT_EQ(restarted["mode"].String(), "Tutorial");
  // The first lesson's board and piece: one row with a gap of three.
  EXPECT_EQ(restarted["board"].String().substr(4 * LINE, LINE), "000...000");
  EXPECT_EQ(restarted["slots"].At(0)["id"].Int(), 104);
  EXPECT_EQ(again.answers[4]["slots"].At(0)["id"].Int(), 105);  // and on to the second
  EXPECT_EQ(restarted["errors"].Int(-1), 0) << again.stderrText;
}

TEST(TutorialPlay, SkipEndsTheLessonsAtEveryStepAndTheClassicGamePlays) {
  struct Case {
    const char* step;
    int lessonsDone;                  // whole lessons played first
    std::vector<std::string> within;  // then part of the next one
  };
  const std::vector<Case> cases = {
      {"as the first lesson shows", 0, {}},
      {"as the second lesson shows", 1, {}},
      {"while a row clears", 0, {"drag 0 4 3", "wait 0.3"}},
      {"at the box", 2, {}},
      {"at the combo", 3, {}},
      {"before parking a piece", 4, {}},
      {"with a piece in the holder", 4, {"drag 0 holder", "wait 0.3"}},
      {"after the holder, before its row", 4, {"drag 0 holder", "wait 2"}},
      {"before turning", 5, {}},
      {"with rotate mode on", 5, {"tap Rotate/Button/State", "wait 0.5"}},
      {"after turning", 5, {"tap Rotate/Button/State", "wait 0.5", "turn 0", "wait 0.5"}},
      {"while the last row clears",
       5,
       {"tap Rotate/Button/State", "wait 0.5", "turn 0", "wait 0.5", "drag 0 0 8", "wait 0.2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    DriveFixture f;
    std::vector<std::string> commands = {"wait 3", "tap Body/Agree", "wait 3"};
    for (int i = 0; i < c.lessonsDone; ++i) {
      commands.insert(commands.end(), LESSONS[i].begin(), LESSONS[i].end());
      commands.push_back(LESSON_PAUSE);
    }
    commands.insert(commands.end(), c.within.begin(), c.within.end());
    std::size_t skipAt = commands.size();
    commands.insert(commands.end(), {"state", "tap Mask/skip", "wait 3", "state", "drag 0 4 4", "state", "quit"});
    auto run = f.Launch(commands);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) ASSERT_TRUE(run.answers[i]["ok"].Bool()) << commands[i];
    EXPECT_EQ(run.answers[skipAt]["mode"].String(), "Tutorial");
    JsonView after = run.answers[skipAt + 3];
    EXPECT_EQ(after["mode"].String(), "Tradition");
    EXPECT_EQ(Filled(after), 0);
    EXPECT_TRUE(after["holder"].IsNull());
    EXPECT_FALSE(after["over"].Bool(true));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(after["slots"].At(i).IsNull()) << i;
    EXPECT_GT(Filled(run.answers[skipAt + 5]), 0) << "the classic game takes a piece";
    EXPECT_EQ(run.answers[skipAt + 5]["errors"].Int(-1), 0) << run.stderrText;
    EXPECT_EQ(StoredTutorial(f), 2);
  }
}

// The lessons can come back for a player who has played (an older install, a lost preference):
// their clears still earn nothing, and the record the player holds outlives them.
TEST(TutorialPlay, TheLessonsLeaveTheRecordAsItWasBeforeThem) {
  DriveFixture f;
  auto played = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "bot start 1", "wait 20",
                          "bot stop", "wait 1", "state", "quit"});
  ASSERT_EQ(played.exitCode, 0) << played.stderrText;
  const std::int64_t record = played.answers[9]["best"].Int();
  ASSERT_GT(record, 0);
  ASSERT_EQ(StoredTutorial(f), 2);
  auto text = files::Read(f.DataDir() / "preferences.json");
  ASSERT_TRUE(text);
  const std::string finished = "\"main-tutorial\": 2";
  ASSERT_NE(text->find(finished), std::string::npos);
  text->replace(text->find(finished), finished.size(), "\"main-tutorial\": 0");
  ASSERT_TRUE(files::WriteAtomic(f.DataDir() / "preferences.json", *text));

  // A row cleared in the first lesson, then skipped.
  auto again = f.Launch({"wait 3", "state", "drag 0 4 3", "wait 0.3", "tap Mask/skip", "wait 3", "state", "quit"});
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_EQ(again.answers[1]["mode"].String(), "Tutorial");
  EXPECT_EQ(again.answers[6]["mode"].String(), "Tradition");
  EXPECT_EQ(again.answers[6]["best"].Int(), record);
  auto later = f.Launch({"wait 3", "state", "quit"});
  EXPECT_EQ(later.answers[1]["best"].Int(), record) << "and the kept record is the one saved";

  // A new player's lessons leave no record behind.
  DriveFixture fresh;
  auto lessons = fresh.Launch(
      {"wait 3", "tap Body/Agree", "wait 3", "drag 0 4 3", "wait 0.3", "tap Mask/skip", "wait 3", "state", "quit"});
  ASSERT_EQ(lessons.exitCode, 0) << lessons.stderrText;
  EXPECT_EQ(lessons.answers[7]["best"].Int(-1), 0);
}

// How many screen-show events of `screen` from `source` reached the analytics stand-in.
int ScreenShows(const DriveFixture& f, const std::string& screen, const std::string& source) {
  int count = 0;
  for (const Json& call : NativeCalls(f, "analytics", "send"))
    if (call["name"].String() == "scr_show" && call["params"]["scr_name"].String() == screen &&
        call["params"]["source"].String() == source)
      ++count;
  return count;
}

// The first lessons hand the player to the board with one screen show, played to their end or
// skipped; a replay then ends at the home page with its own show and not this one.
TEST(TutorialPlay, TheFirstLessonsEndOnTheBoardWithOneScreenShowFinishedOrSkipped) {
  std::vector<std::string> played = {"wait 3", "tap Body/Agree", "wait 3"};
  for (const auto& lesson : LESSONS) {
    played.insert(played.end(), lesson.begin(), lesson.end());
    played.push_back(LESSON_PAUSE);
  }
  const std::vector<std::vector<std::string>> ways = {
      Then(played, {"wait 2", "state", "quit"}),
      {"wait 3", "tap Body/Agree", "wait 3", "drag 0 4 3", "wait 2", "tap Mask/skip", "wait 3", "state", "quit"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.size());
    DriveFixture f;
    auto run = f.Launch(way);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers[run.answers.size() - 2]["mode"].String(), "Tradition");
    EXPECT_EQ(ScreenShows(f, "main_scr", "guide_scr"), 1);
    EXPECT_EQ(ScreenShows(f, "home_scr", "guide_scr"), 0);
    EXPECT_EQ(StoredTutorial(f), 2);

    auto replay = f.Launch({"wait 3", "start Tutorial", "wait 2", "tap Mask/skip", "wait 3", "state", "quit"});
    ASSERT_EQ(replay.exitCode, 0) << replay.stderrText;
    EXPECT_TRUE(Showing(replay.answers[5], "HomePage"));
    EXPECT_EQ(ScreenShows(f, "main_scr", "guide_scr"), 1) << "the replay sends none of its own";
    EXPECT_EQ(ScreenShows(f, "home_scr", "guide_scr"), 1);
  }
}

TEST(TutorialPlay, TheReplayFromTheSettingsKeepsTheFinishAndEndsAtTheHomePage) {
  DriveFixture f;
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"});
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  {
    // Killed in the middle of a replay, the player still counts as taught.
    Session s(f, "");
    for (const char* c : {"wait 3", "start Tutorial", "wait 2", "drag 0 4 3", "wait 2", "pause"})
      ASSERT_TRUE(s.Ok(c)) << c;
    s.Kill();
  }
  EXPECT_EQ(StoredTutorial(f), 2);
  auto replay =
      f.Launch({"wait 3", "state", "start Tutorial", "wait 2", "state", "tap Mask/skip", "wait 3", "state", "quit"});
  ASSERT_EQ(replay.exitCode, 0) << replay.stderrText;
  for (std::size_t i = 0; i < replay.answers.size(); ++i) ASSERT_TRUE(replay.answers[i]["ok"].Bool()) << i;
  EXPECT_EQ(replay.answers[1]["mode"].String(), "Tradition");
  EXPECT_EQ(replay.answers[4]["mode"].String(), "Tutorial");
  EXPECT_EQ(replay.answers[4]["slots"].At(0)["id"].Int(), 104);  // from the first lesson
  JsonView after = replay.answers[7];
  EXPECT_EQ(after["mode"].String(), "Tradition");
  EXPECT_TRUE(Showing(after, "HomePage"));
  EXPECT_EQ(after["errors"].Int(-1), 0) << replay.stderrText;
}

// How to play in the home page's menu replays the lessons and then enters the classic game as a
// launch does: the game in progress comes back as it was left, board and score.
TEST(TutorialPlay, TheMenusReplayResumesTheClassicGameInProgress) {
  DriveFixture f;
  // The points won open the jigsaw's guide, and the home page then the IQ's.
  const std::vector<std::string> commands = {"bot start 1",   "wait 4",
                                             "bot stop",      "wait 2",
                                             "state",         "tap JigsawUnlockGuide/Dialog/Panel/Close",
                                             "wait 1",        "tap TraditionalBlockBoard/Menu",
                                             "wait 1",        "tap Buttons/Home",
                                             "wait 2",        "tap IqGuide/Dialog/Panel/Close",
                                             "wait 1",        "tap HomePage/Top/Menu",
                                             "wait 1",        "tap Menu/Dialog/Panel/Body/Items/Buttons/Tutorial",
                                             "wait 2",        "state",
                                             "tap Mask/skip", "wait 3",
                                             "state",         "quit"};
  auto run = f.Launch(Then(PAST_THE_LESSONS, commands));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (const Json& a : run.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
  ASSERT_EQ(run.answers.size(), 27u);
  JsonView before = run.answers[9], lessons = run.answers[22], after = run.answers[25];
  ASSERT_GT(before["score"].Int(), 0);
  ASSERT_FALSE(before["over"].Bool());
  EXPECT_EQ(lessons["mode"].String(), "Tutorial");
  EXPECT_EQ(after["mode"].String(), "Tradition");
  EXPECT_TRUE(Showing(after, "HomePage"));
  EXPECT_EQ(after["board"].String(), before["board"].String());
  EXPECT_EQ(after["score"].Int(), before["score"].Int());
  EXPECT_EQ(after["slots"].Dump(), before["slots"].Dump());
}

}  // namespace
}  // namespace tessgrid::testing
