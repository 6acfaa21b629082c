// Damaged and extreme save files from the real launch: a lost preferences file leaves the classic
// game and the rotate items of the other files alone, and a main save with values out of reach
// keeps its board and score.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

const std::string OPTIONS = "--clock 2027-03-10T12:00:00 --ads none";

// A classic game in progress: 321 points, two pieces dealt (a single cell and a T), no line full.
const std::vector<std::string> ROWS = {"...###...", ".........", ".........", ".........", "....#....",
                                       ".........", ".........", ".........", "##......."};
constexpr int SINGLE = 101;
constexpr int TEE = 118;
constexpr int SCORE = 321;

// The board as `state` shows it.
std::string Shown(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& row : rows)
    for (char c : row) out += c == '#' ? '0' : '.';
  return out;
}

// A data folder past the consent and the lessons, whose main save holds the game above as
// `change` leaves it.
void LayGame(const DriveFixture& f, const std::function<void(JsonView snapshot, JsonView save)>& change) {
  std::optional<Json> save = ReadJson(f.DataDir() / "gamedata_json.dat");
  ASSERT_TRUE(save);
  JsonView snap = save->View()["GameSnapShot"];
  SetSavedBoard(snap, ROWS, {SINGLE, TEE, 0}, SCORE, 0);
  JsonView layers = snap.Set("ExtraNumbersData");
  layers.MakeArray();
  for (int i = 0; i < 81; ++i) layers.Append().SetInt(0);
  if (change) change(snap, save->View());
  ASSERT_TRUE(files::WriteAtomic(f.DataDir() / "gamedata_json.dat", save->Dump()));
}

// A first launch that reaches the board and quits; each case starts from a copy of its folder.
void FirstLaunch(DriveFixture& base) {
  ASSERT_EQ(base.Launch(Then(PAST_THE_LESSONS, {"quit"}), OPTIONS).exitCode, 0);
}

TEST(DamagedSaves, ACutPreferencesFileKeepsTheGameAndTheRotateItemsOfTheOtherSaves) {
  DriveFixture base;
  FirstLaunch(base);
  std::vector<std::string> played;
  for (const auto& lesson : LESSONS) {
    played.insert(played.end(), lesson.begin(), lesson.end());
    played.push_back(LESSON_PAUSE);
  }
  struct Case {
    const char* lessons;
    std::vector<std::string> commands;
  };
  const Case cases[] = {{"skipped", {"tap Mask/skip", "wait 3"}}, {"played", played}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lessons);
    DriveFixture f;
    fs::copy(base.DataDir(), f.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    LayGame(f, nullptr);
    std::optional<Json> info = ReadJson(f.DataDir() / "gameInfo");
    ASSERT_TRUE(info);
    const std::int64_t items = info->View()["rotateData"]["count"].Int(-1);
    ASSERT_GT(items, 0);
    auto prefs = files::Read(f.DataDir() / "preferences.json");
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(files::WriteAtomic(f.DataDir() / "preferences.json", prefs->substr(0, prefs->size() / 2)));

    // The consent and the lessons come again, as the store held those.
    auto run = f.Launch(
        Then(Then({"wait 3", "state", "tap Body/Agree", "wait 3", "state"}, c.commands), {"wait 3", "state", "quit"}),
        OPTIONS);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.answers[1]["overlay"].String(), "consent");
    EXPECT_EQ(run.answers[4]["mode"].String(), "Tutorial");
    JsonView after = run.answers[run.answers.size() - 2];
    EXPECT_EQ(after["mode"].String(), "Tradition") << after.Dump();
    EXPECT_EQ(after["board"].String(), Shown(ROWS));
    EXPECT_EQ(after["score"].Int(), SCORE);
    EXPECT_EQ(after["slots"].At(0)["id"].Int(), SINGLE);
    EXPECT_EQ(after["slots"].At(1)["id"].Int(), TEE);
    EXPECT_EQ(after["rotateItems"].Int(), items) << "the first rotate items were given once already";

    // And so it stays in the data folder.
    auto again = f.Launch({"wait 3", "state", "quit"}, OPTIONS);
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_EQ(again.answers[1]["overlay"].IsNull(), true);
    EXPECT_EQ(again.answers[1]["board"].String(), Shown(ROWS));
    EXPECT_EQ(again.answers[1]["score"].Int(), SCORE);
    EXPECT_EQ(again.answers[1]["rotateItems"].Int(), items);
  }
}

// Out-of-reach values in the main save lose no more than the value itself: a bad piece id only its
// piece, a wrong grid size nothing, a score at the top of the int range stays positive after a
// move (and is saved so).
TEST(DamagedSaves, ExtremeValuesInTheMainSaveKeepTheBoardAndTheScore) {
  DriveFixture base;
  FirstLaunch(base);
  constexpr int TOP = 2147483647;
  struct Case {
    const char* name;
    std::function<void(JsonView snapshot, JsonView save)> change;
    std::vector<int> slots;  // the pieces shown; -1 for a fresh deal in that slot
    bool holder;             // a piece in the holder
    int score;
  };
  auto holder = [](int id) { return [id](JsonView s, JsonView) { s.Set("Holder").SetInt(id); }; };
  auto size = [](int n) { return [n](JsonView s, JsonView) { s.Set("GridSize").SetInt(n); }; };
  auto slots = [](std::vector<int> ids) {
    return [ids](JsonView s, JsonView) {
      JsonView list = s.Set("Slots");
      list.MakeArray();
      for (int id : ids) list.Append().SetInt(id);
    };
  };
  const Case cases[] = {
      {"a known holder piece", holder(TEE), {SINGLE, TEE, 0}, true, SCORE},
      {"holder -77", holder(-77), {SINGLE, TEE, 0}, false, SCORE},
      {"holder at the top", holder(TOP), {SINGLE, TEE, 0}, false, SCORE},
      {"one bad slot", slots({SINGLE, -5, TEE}), {SINGLE, -1, TEE}, false, SCORE},
      {"one bad slot beside one piece", slots({-5, TEE, 0}), {-1, TEE, 0}, false, SCORE},
      {"every slot bad", slots({TOP, -1, 999999}), {-1, -1, -1}, false, SCORE},
      {"four slots", slots({SINGLE, TEE, 0, TEE}), {SINGLE, TEE, 0}, false, SCORE},
      {"grid size 0", size(0), {SINGLE, TEE, 0}, false, SCORE},
      {"grid size 3", size(3), {SINGLE, TEE, 0}, false, SCORE},
      {"grid size -9", size(-9), {SINGLE, TEE, 0}, false, SCORE},
      {"grid size 100000", size(100000), {SINGLE, TEE, 0}, false, SCORE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveFixture f;
    fs::copy(base.DataDir(), f.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    LayGame(f, c.change);
    auto run = f.Launch({"wait 3", "start Tradition", "wait 2", "state", "quit"}, OPTIONS);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    JsonView state = run.answers[3];
    EXPECT_EQ(state["board"].String(), Shown(ROWS)) << state.Dump();
    EXPECT_EQ(state["score"].Int(), c.score);
    for (std::size_t s = 0; s < c.slots.size(); ++s) {
      JsonView shown = state["slots"].At(s);
      if (c.slots[s] == 0)
        EXPECT_TRUE(shown.IsNull()) << s << ": " << shown.Dump();
      else if (c.slots[s] > 0)
        EXPECT_EQ(shown["id"].Int(), c.slots[s]) << s;
      else
        EXPECT_GT(shown["id"].Int(), 0) << s << " is dealt again";
    }
    EXPECT_EQ(state["holder"].IsNull(), !c.holder) << state["holder"].Dump();
    EXPECT_EQ(state["errors"].Int(-1), 0);
    // The quit saves the pieces shown, the new one among them.
    std::optional<Json> saved = ReadJson(f.DataDir() / "gamedata_json.dat");
    ASSERT_TRUE(saved);
    for (std::size_t s = 0; s < c.slots.size(); ++s)
      EXPECT_EQ(saved->View()["GameSnapShot"]["Slots"].At(s).Int(-1), state["slots"].At(s)["id"].Int(0)) << s;
  }

  // A score and a best at the top of the int range: a move adds to them and neither wraps round,
  // on the board or in the file.
  DriveFixture f;
  fs::copy(base.DataDir(), f.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  LayGame(f, [](JsonView snap, JsonView save) {
    snap.Set("Score").SetInt(TOP);
    snap.Set("PrevBestScore").SetInt(TOP);
    save.Set("BestScore").SetInt(TOP);
  });
  auto run =
      f.Launch({"wait 3", "start Tradition", "wait 2", "state", "drag 0 0 0", "wait 2", "state", "quit"}, OPTIONS);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.answers[3]["board"].String(), Shown(ROWS));
  EXPECT_TRUE(run.answers[4]["ok"].Bool()) << run.answers[4].Dump();
  JsonView moved = run.answers[6];
  EXPECT_NE(moved["board"].String(), Shown(ROWS)) << "the piece was placed";
  EXPECT_GT(moved["score"].Int(), 0) << moved.Dump();
  EXPECT_GE(moved["score"].Int(), run.answers[3]["score"].Int());
  EXPECT_GT(moved["best"].Int(), 0);
  std::optional<Json> saved = ReadJson(f.DataDir() / "gamedata_json.dat");
  ASSERT_TRUE(saved);
  EXPECT_GT(saved->View()["GameSnapShot"]["Score"].Int(), 0) << saved->Dump();
  EXPECT_GT(saved->View()["BestScore"].Int(), 0);
  auto again = f.Launch({"wait 3", "start Tradition", "wait 2", "state", "quit"}, OPTIONS);
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_EQ(again.answers[3]["score"].Int(), moved["score"].Int());
}

}  // namespace
}  // namespace tessgrid::testing
