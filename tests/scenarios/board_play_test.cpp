// The classic board played by pointer: pieces carried onto the board, into the holder and out of
// it, a drop that does not fit, and the board kept across a relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

constexpr int LINE = 9;

struct Cell {
  int row, column;
};

std::vector<Cell> CellsOf(JsonView slot) {
  std::vector<Cell> out;
  JsonView cells = slot["cells"];
  for (std::size_t i = 0; i < cells.Size(); ++i)
    out.push_back({static_cast<int>(cells.At(i).At(0).Int()), static_cast<int>(cells.At(i).At(1).Int())});
  return out;
}

// The anchor that puts the piece in the top-left corner of an empty board.
Cell CornerAnchor(const std::vector<Cell>& cells) {
  Cell anchor{0, 0};
  for (Cell c : cells) {
    anchor.row = std::max(anchor.row, -c.row);
    anchor.column = std::max(anchor.column, -c.column);
  }
  return anchor;
}

int Filled(const std::string& board) {
  return static_cast<int>(std::count_if(board.begin(), board.end(), [](char c) { return c != '.'; }));
}

// Placing by rule: whatever the deal, each rule lands the piece at the cell it answers, the
// same cell for the same board, and a clear rule clears what the board allows.
TEST(BoardPlay, APiecePlacedByRuleLandsWhereItsAnswerSays) {
  struct Case {
    const char* rule;
    bool mayClear;
  };
  for (const Case& c : {Case{"any", true}, Case{"noclear", false}, Case{"clear", true}}) {
    SCOPED_TRACE(c.rule);
    DriveFixture f;
    std::vector<std::string> lines = PAST_THE_LESSONS;
    // A row of pieces, each after a look at the board and its deal.
    for (int move = 0; move < 6; ++move) {
      lines.push_back("state");
      lines.push_back(fmt::format("place {} {}", move % 3, c.rule));
      lines.push_back("wait 1");
    }
    lines.push_back("state");
    auto run = f.Launch(lines, "--ads none");
    ASSERT_EQ(run.answers.size(), lines.size()) << run.stderrText;
    for (std::size_t i = PAST_THE_LESSONS.size(); i + 2 < lines.size(); i += 3) {
      JsonView before = run.answers[i], placed = run.answers[i + 1], after = run.answers[i + 3];
      ASSERT_TRUE(placed["ok"].Bool()) << lines[i + 1] << ": " << placed.Dump();
      EXPECT_TRUE(placed["landed"].Bool());
      const int slot = static_cast<int>((i - PAST_THE_LESSONS.size()) / 3 % 3);
      const std::vector<Cell> piece = CellsOf(before["slots"].At(slot));
      const Cell at{static_cast<int>(placed["cell"].At(0).Int()), static_cast<int>(placed["cell"].At(1).Int())};
      const std::string was = before["board"].String(), now = after["board"].String();
      for (Cell p : piece) EXPECT_EQ(was[(at.row + p.row) * LINE + at.column + p.column], '.');
      // Without a clear, the piece's cells are all that changed.
      if (Filled(now) == Filled(was) + static_cast<int>(piece.size())) {
        for (Cell p : piece) EXPECT_NE(now[(at.row + p.row) * LINE + at.column + p.column], '.');
      } else {
        EXPECT_TRUE(c.mayClear) << "noclear cleared at " << at.row << " " << at.column;
      }
    }
  }
}

TEST(BoardPlay, PlaceAnswersWhyItCannot) {
  DriveFixture f;
  auto run =
      f.Launch(Then(PAST_THE_LESSONS, {"place 0 anywhere", "place 5 any", "place 0", "place 0 any", "place 0 any"}));
  ASSERT_EQ(run.answers.size(), PAST_THE_LESSONS.size() + 5) << run.stderrText;
  const std::size_t at = PAST_THE_LESSONS.size();
  EXPECT_EQ(run.answers[at]["error"].String(), "place takes SLOT any|clear|noclear");
  EXPECT_EQ(run.answers[at + 1]["error"].String(), "SLOT is 0 to 3 or holder");
  EXPECT_FALSE(run.answers[at + 2]["ok"].Bool());
  EXPECT_TRUE(run.answers[at + 3]["landed"].Bool());
  EXPECT_EQ(run.answers[at + 4]["error"].String(), "slot 0 holds no piece");
}

// Every anchor where a piece fits on a board, by its empty cells.
std::vector<Cell> FitsOn(const std::string& board, const std::vector<Cell>& piece) {
  std::vector<Cell> fits;
  for (int row = 0; row < LINE; ++row)
    for (int column = 0; column < LINE; ++column)
      if (std::all_of(piece.begin(), piece.end(), [&](Cell p) {
            const int r = row + p.row, c = column + p.column;
            return r >= 0 && c >= 0 && r < LINE && c < LINE && board[r * LINE + c] == '.';
          }))
        fits.push_back({row, column});
  return fits;
}

// An aim puts the piece over the aimed cell when it can; packing until a piece fits in one place
// only leaves such a piece, and `carry lone any` holds it over that place.
TEST(BoardPlay, AnAimedPlaceAndALonePieceGoWhereTheBoardSays) {
  DriveFixture f;
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"state", "place 0 any near 8 8", "wait 1", "pack any near 8 8 until lone",
                                              "wait 1", "state", "carry lone any", "release", "wait 1", "state",
                                              "place 0 any near 9 0", "pack any until lone 2"}),
                      "--ads none");
  const std::size_t at = PAST_THE_LESSONS.size();
  ASSERT_EQ(run.answers.size(), at + 12) << run.stderrText;
  const std::vector<Cell> first = CellsOf(run.answers[at]["slots"].At(0));
  JsonView aimed = run.answers[at + 1];
  ASSERT_TRUE(aimed["landed"].Bool()) << aimed.Dump();
  const Cell a{static_cast<int>(aimed["cell"].At(0).Int()), static_cast<int>(aimed["cell"].At(1).Int())};
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](Cell p) {
    return a.row + p.row == 8 && a.column + p.column == 8;
  })) << "the empty board lets the piece cover the corner";

  ASSERT_TRUE(run.answers[at + 3]["ok"].Bool()) << run.answers[at + 3].Dump();
  JsonView packed = run.answers[at + 5], held = run.answers[at + 6];
  ASSERT_TRUE(held["ok"].Bool()) << held.Dump();
  const int slot = static_cast<int>(held["slot"].Int());
  JsonView piece = slot == 3 ? packed["holder"] : packed["slots"].At(static_cast<std::size_t>(slot));
  const std::vector<Cell> cells = CellsOf(piece);
  const std::vector<Cell> fits = FitsOn(packed["board"].String(), cells);
  ASSERT_EQ(fits.size(), 1u) << "slot " << slot << " on " << packed["board"].String();
  EXPECT_EQ(held["cell"].At(0).Int(), fits[0].row);
  EXPECT_EQ(held["cell"].At(1).Int(), fits[0].column);
  // Let go over its one place, the piece lands there and scores. The board alone cannot tell:
  // a square that fills its own box leaves the board as it was.
  EXPECT_GT(run.answers[at + 9]["score"].Int(), packed["score"].Int());

  EXPECT_EQ(run.answers[at + 10]["error"].String(), "place takes SLOT any|clear|noclear");
  EXPECT_EQ(run.answers[at + 11]["error"].String(), "pack takes any|clear|noclear|lose [MOVES]");
}

// Playing a garden challenge to its end by rule, one move at a time: the game ends, and a move
// clears only once the holder is taken, as the rule keeps a piece there before it gives up on a
// move that clears nothing.
TEST(BoardPlay, PackLosePlaysTheGameOutClearingOnlyWithTheHolderTaken) {
  DriveFixture f;
  constexpr int MOVES = 40;
  std::vector<std::string> lines = {"wait 3",        "tap Body/Agree",   "wait 3",
                                    "tap Mask/skip", "wait 3",           "clock 2027-03-05T12:00:00",
                                    "wait 1",        "start Collection", "wait 2"};
  const std::size_t first = lines.size();
  for (int move = 0; move < MOVES; ++move) lines.insert(lines.end(), {"state", "pack lose 1", "wait 0.6"});
  lines.push_back("state");
  auto run = f.Launch(lines, "--clock 2027-03-01T12:00:00 --ads none");
  ASSERT_EQ(run.answers.size(), lines.size()) << run.stderrText;
  ASSERT_EQ(run.answers[first]["mode"].String(), "Collection");
  int placed = 0;
  for (std::size_t i = first; i + 3 < lines.size(); i += 3) {
    JsonView before = run.answers[i], move = run.answers[i + 1], after = run.answers[i + 3];
    ASSERT_TRUE(move["ok"].Bool()) << move.Dump();
    if (move["placed"].Int() == 0) continue;
    ++placed;
    // A move that parked a piece first took the holder itself, and may have drawn a new deal.
    if (move["parked"].Int() > 0) continue;
    const auto slot = static_cast<std::size_t>(move["slot"].Int());
    JsonView piece = slot == 3 ? before["holder"] : before["slots"].At(slot);
    ASSERT_FALSE(piece.IsNull()) << move.Dump();
    const int size = static_cast<int>(CellsOf(piece).size());
    if (Filled(after["board"].String()) == Filled(before["board"].String()) + size) continue;
    EXPECT_FALSE(before["holder"].IsNull()) << "a clear with the holder empty: " << move.Dump() << "\n"
                                            << before["board"].String();
  }
  EXPECT_GT(placed, 10);
  EXPECT_TRUE(run.answers.back()["over"].Bool()) << run.answers.back().Dump();
  EXPECT_EQ(run.answers.back()["errors"].Int(), 0) << run.stderrText;
}

TEST(BoardPlay, PiecesGoWhereTheyAreCarriedAndTheBoardOutlivesARelaunch) {
  DriveFixture f;
  // The first launch teaches the board; skipping it starts the classic game.
  auto first =
      f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 1", "state", "quit"}, "--seed 11");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  JsonView start = first.answers[5];
  ASSERT_EQ(start["mode"].String(), "Tradition") << first.stderrText;
  ASSERT_EQ(Filled(start["board"].String()), 0);
  ASSERT_EQ(start["slots"].Size(), 3u);
  std::vector<Cell> piece = CellsOf(start["slots"].At(0));
  Cell anchor = CornerAnchor(piece);
  const std::string held = std::to_string(start["slots"].At(1)["id"].Int());

  // A returning player meets the home page and its offers over the board, and plays on past them.
  auto second = f.Launch(
      {"wait 3", "start Tradition", "wait 1", fmt::format("drag 0 {} {}", anchor.row, anchor.column), "state",
       // The third piece onto the same anchor: that cell is taken, so it goes back.
       fmt::format("drag 2 {} {}", anchor.row, anchor.column), "state", "drag 1 holder", "state", "drag 0 4 4", "quit"},
      "--seed 11 --ads none");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  for (std::size_t i = 1; i <= 8; ++i)
    EXPECT_TRUE(second.answers[i]["ok"].Bool()) << i << ": " << second.answers[i]["error"].String();
  JsonView placed = second.answers[4];
  std::string board = placed["board"].String();
  EXPECT_EQ(Filled(board), static_cast<int>(piece.size()));
  for (Cell c : piece) EXPECT_EQ(board[(anchor.row + c.row) * LINE + anchor.column + c.column], '0');
  EXPECT_TRUE(placed["slots"].At(0).IsNull());
  EXPECT_GT(placed["score"].Int(), 0);

  JsonView refused = second.answers[6];
  EXPECT_EQ(refused["board"].String(), board);
  EXPECT_FALSE(refused["slots"].At(2).IsNull());

  JsonView parked = second.answers[8];
  EXPECT_TRUE(parked["slots"].At(1).IsNull());
  ASSERT_FALSE(parked["holder"].IsNull());
  EXPECT_EQ(std::to_string(parked["holder"]["id"].Int()), held);
  // An empty slot has nothing to carry.
  EXPECT_FALSE(second.answers[9]["ok"].Bool(true));

  auto third = f.Launch({"wait 3", "state", "quit"}, "--seed 11");
  ASSERT_EQ(third.exitCode, 0) << third.stderrText;
  EXPECT_EQ(third.answers[1]["board"].String(), board);
  EXPECT_EQ(std::to_string(third.answers[1]["holder"]["id"].Int()), held);
  EXPECT_EQ(third.answers[1]["errors"].Int(), 0) << third.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
