// Rotate mode on the classic board, played by pointer: the switch, the hand that points at the
// first piece that can turn, and an item paid for a turned piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// Whether a quarter turn gives a piece another shape (a single cell or a square stays as it is),
// from its cells as a `state` answer gives them.
bool TurnChanges(JsonView cells) {
  auto shape = [](std::vector<std::pair<long, long>> c) {
    const auto [minRow, minColumn] = std::accumulate(c.begin(), c.end(), c.front(), [](auto m, auto p) {
      return std::pair{std::min(m.first, p.first), std::min(m.second, p.second)};
    });
    for (auto& p : c) p = {p.first - minRow, p.second - minColumn};
    std::sort(c.begin(), c.end());
    return c;
  };
  std::vector<std::pair<long, long>> now, turned;
  for (std::size_t i = 0; i < cells.Size(); ++i) {
    const long row = static_cast<long>(cells.At(i).At(0).Int()), column = static_cast<long>(cells.At(i).At(1).Int());
    now.emplace_back(row, column);
    turned.emplace_back(column, -row);
  }
  return !now.empty() && shape(now) != shape(turned);
}

constexpr const char* ROTATE_SWITCH = "UIRoot/PageLayer/TraditionalBlockBoard/Rotate/Button/State";

int Filled(const std::string& board) {
  return static_cast<int>(std::count_if(board.begin(), board.end(), [](char c) { return c != '.'; }));
}

TEST(RotatePlay, TheHintLetsPiecesBeCarriedGoesOnBackAndATurnedPieceCostsOneItem) {
  DriveFixture f;
  // Past the first-run lessons, the classic game.
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "state", "widgets", "quit"},
                        "--seed 11");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  JsonView start = first.answers[5];
  ASSERT_EQ(start["mode"].String(), "Tradition") << first.stderrText;
  EXPECT_EQ(start["rotateItems"].Int(), 5);  // a new player's first items
  EXPECT_FALSE(start["rotateMode"].Bool(true));
  EXPECT_EQ(TextOf(first.answers[6], "Face/Off/Row/Count"), "5");

  // Switching rotate mode on points the hand at a piece; a piece is still carried to the board
  // under it, and the back key takes the hand away.
  // A returning player plays on past the home page and its offers.
  auto second = f.Launch({"wait 3", "start Tradition", "wait 1", fmt::format("tap {}", ROTATE_SWITCH), "wait 0.5",
                          "state", "drag 1 holder", "state", "back", "wait 0.5", "state", "quit"},
                         "--seed 11 --ads none");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  JsonView on = second.answers[5];
  EXPECT_TRUE(on["rotateMode"].Bool());
  EXPECT_TRUE(on["rotateHint"].Bool());
  JsonView carried = second.answers[7];
  EXPECT_TRUE(carried["slots"].At(1).IsNull());
  EXPECT_FALSE(carried["holder"].IsNull());
  EXPECT_TRUE(carried["rotateHint"].Bool());  // carrying is not turning: the hint waits
  EXPECT_FALSE(second.answers[10]["rotateHint"].Bool(true));

  // Rotate mode comes back on with the next launch; a tap turns a piece that a quarter turn
  // changes, and placing it pays.
  JsonView kept = second.answers[10]["slots"];
  std::size_t slot = 0;
  while (slot < kept.Size() && (kept.At(slot).IsNull() || !TurnChanges(kept.At(slot)["cells"]))) ++slot;
  ASSERT_LT(slot, kept.Size()) << "no dealt piece changes with a turn: " << kept.Dump();
  auto third = f.Launch({"wait 3", "start Tradition", "wait 1", "state", fmt::format("turn {}", slot), "wait 1",
                         "state", fmt::format("place {} noclear", slot), "wait 1", "state", "widgets", "quit"},
                        "--seed 11 --ads none");
  ASSERT_EQ(third.exitCode, 0) << third.stderrText;
  EXPECT_TRUE(third.answers[3]["rotateMode"].Bool());
  JsonView before = third.answers[3]["slots"].At(slot);
  JsonView turned = third.answers[6]["slots"].At(slot);
  ASSERT_FALSE(turned.IsNull());
  EXPECT_NE(turned["id"].Int(), before["id"].Int());
  EXPECT_EQ(third.answers[6]["rotateItems"].Int(), 5);  // nothing is paid until the piece is placed
  JsonView placed = third.answers[9];
  EXPECT_TRUE(placed["slots"].At(slot).IsNull()) << third.stderrText;
  EXPECT_GT(Filled(placed["board"].String()), 0);
  EXPECT_EQ(placed["rotateItems"].Int(), 4);
  EXPECT_EQ(TextOf(third.answers[10], "Face/On/Row/Count"), "4");
  EXPECT_EQ(placed["errors"].Int(), 0) << third.stderrText;
}

TEST(RotatePlay, TheHintGoesWithTheBoardItPointsOnAndHoldsNoButtonOnTheNext) {
  DriveFixture f;
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"}, "--seed 11");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;

  // The hand shows on the classic board; the IQ board takes its place without the back key.
  auto second = f.Launch({"wait 3", "start Tradition", "wait 1", fmt::format("tap {}", ROTATE_SWITCH), "wait 0.5",
                          "state", "level iq 1180", "start Iq", "wait 2", "state", "back", "wait 0.5",
                          "tap UIRoot/PageLayer/IqBlockBoard/Rotate/Button/State", "wait 0.5", "state", "quit"},
                         "--seed 11 --ads none");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  second.answers.erase(second.answers.begin() + 1, second.answers.begin() + 3);  // past the home page
  JsonView pointing = second.answers[3];
  ASSERT_TRUE(pointing["rotateHint"].Bool()) << second.stderrText;
  JsonView iq = second.answers[7];
  EXPECT_EQ(iq["mode"].String(), "Iq");
  EXPECT_TRUE(iq["rotateMode"].Bool()) << "the choice follows the player to the next mode";
  EXPECT_FALSE(iq["rotateHint"].Bool(true));
  // With no hint left behind, the IQ board's switch answers the first tap.
  EXPECT_TRUE(second.answers[10]["ok"].Bool()) << second.stderrText;
  EXPECT_FALSE(second.answers[12]["rotateMode"].Bool(true));
  EXPECT_EQ(second.answers[12]["errors"].Int(), 0) << second.stderrText;
}

// Lays a board whose top three rows lack their first cell, and deals the upright bar of three
// that completes them: one drop clears three rows and three boxes at once.
void LayTripleClear(const std::filesystem::path& file) {
  std::optional<Json> saved = Json::Parse(files::Read(file).value_or(""));
  ASSERT_TRUE(saved) << file;
  JsonView game = saved->Get("GameSnapShot");
  JsonView grid = game.Set("GridData");
  grid.MakeArray();
  for (int cell = 0; cell < 81; ++cell) grid.Append().SetBool(cell < 27 && cell % 9 != 0);
  JsonView slots = game.Set("Slots");
  slots.MakeArray();
  for (int id : {105, 0, 0}) slots.Append().SetInt(id);
  ASSERT_TRUE(files::WriteAtomic(file, saved->Dump()));
}

TEST(RotatePlay, AStrongClearOffersItemsForAVideoAndTheOfferPaysOnce) {
  DriveFixture f;
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"},
                        "--seed 11 --clock 2027-03-10T12:00:00");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  LayTripleClear(f.DataDir() / "gamedata_json.dat");

  // A week later the player may be offered items; the clear of six groups earns the offer. The
  // new game opens with an interstitial, which the player closes.
  const std::string bar = "UIRoot/PageLayer/TraditionalBlockBoard/Offer/Bar";
  auto second =
      f.Launch({"wait 3", "start Tradition", "wait 1.5", "tap HouseAd/Card/Panel/Close", "wait 0.5", "drag 0 0 0",
                "wait 4", "state", "widgets", fmt::format("tap {}", bar), fmt::format("tap {}", bar), "wait 6", "state",
                "widgets", fmt::format("tap {}", bar), "wait 4", "state", "quit"},
               "--seed 11 --clock 2027-03-18T12:00:00");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  second.answers.erase(second.answers.begin() + 1, second.answers.begin() + 5);  // past the home page and the ad
  JsonView offered = second.answers[3];
  EXPECT_EQ(Filled(offered["board"].String()), 0) << second.stderrText;
  EXPECT_FALSE(offered["rotateOffer"]["ended"].Bool(true));
  EXPECT_TRUE(offered["rotateOffer"]["counting"].Bool());
  EXPECT_EQ(offered["rotateOffer"]["count"].Int(), 2);
  EXPECT_EQ(TextOf(second.answers[4], "Offer/Bar/Face/Count"), "x2");
  EXPECT_EQ(TextOf(second.answers[4], "Face/Off/Row/Count"), "5");

  // Two taps ask for one video; once it is watched the coin flies and the count shows the items.
  JsonView paid = second.answers[8];
  EXPECT_TRUE(paid["rotateOffer"]["ended"].Bool());
  EXPECT_TRUE(paid["rotateOffer"]["collected"].Bool());
  EXPECT_EQ(paid["rotateItems"].Int(), 7);
  EXPECT_EQ(TextOf(second.answers[9], "Face/Off/Row/Count"), "7");
  EXPECT_EQ(TextOf(second.answers[9], "Offer/Bar/Face/Count"), "<absent>");
  // The bar has gone: nothing is left to collect.
  EXPECT_FALSE(second.answers[10]["ok"].Bool(true));
  EXPECT_EQ(second.answers[12]["rotateItems"].Int(), 7);
  EXPECT_EQ(second.answers[12]["errors"].Int(), 0) << second.stderrText;

  // The offer's video has an id of its own: its timing event and the video it asks for carry it.
  std::string timedId, shownId;
  std::ifstream log(f.DataDir() / "native.jsonl");
  for (std::string line; std::getline(log, line);) {
    auto j = Json::Parse(line);
    if (!j) continue;
    JsonView e = *j;
    if (e["name"].String() == "ad_show_timing" && e["params"]["placement"].String() == "freeRotateVideo_new") {
      EXPECT_EQ(e["params"]["position"].String(), "rv_reward_rv");
      timedId = e["params"]["ad_show_id"].String();
    }
    if (e["service"].String() == "ads" && e["call"].String() == "show" &&
        e["placement"].String() == "freeRotateVideo_new")
      shownId = e["adShowId"].String();
  }
  EXPECT_FALSE(timedId.empty());
  EXPECT_EQ(shownId, timedId);
}

}  // namespace
}  // namespace tessgrid::testing
