// The IQ Test and the Daily Challenge played to their results by pointer through the driver: a
// saved IQ game with one move left, and a saved day one clear short of its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/json.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

constexpr const char* CLOCK = "--clock 2026-03-10T12:00:00 --ads none";
constexpr int DAY = 69;  // 10 March

// A first launch that agrees to the notice and skips the lessons, so that the files can be laid down
// before the next.
void FirstLaunch(DriveFixture& f) {
  auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"}, CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
}

void SetPreference(DriveFixture& f, const std::string& key, int value) {
  auto path = f.DataDir() / "preferences.json";
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto prefs = Json::Parse(text);
  ASSERT_TRUE(prefs);
  prefs->View().Set(key).SetInt(value);
  std::ofstream(path) << prefs->View().Dump();
}

void PutInt(std::string& bytes, std::size_t at, std::int32_t v) {
  std::memcpy(bytes.data() + at, &v, 4);
}

TEST(LevelModesPlay, AnIqGameEndsInItsResultWhichPaysItsBandAndLeadsToTheNextGame) {
  DriveFixture f;
  FirstLaunch(f);
  SetPreference(f, "best_score_key", 6000);
  // Every row has three holes, none side by side: the single cell fits, the squares never do.
  Json iq = Json::Object();
  JsonView r = iq.View();
  r.Set("NewGameCount").SetInt(3);
  r.Set("IqScore").SetInt(520);
  r.Set("IqStartScore").SetInt(480);
  r.Set("BestIqScore").SetInt(600);
  r.Set("RuleShown").SetBool(true);
  r.Set("GuideShown").SetBool(true);
  r.Set("RoundInGame").SetInt(4);
  // Each member is filled before the next is added: a new member may move the others.
  JsonView s = r.Set("Snapshot");
  s.Set("GridSize").SetInt(9);
  JsonView grid = s.Set("GridData");
  for (int i = 0; i < 81; ++i) grid.Append().SetBool((i / 9 + i % 9) % 3 != 0);
  JsonView numbers = s.Set("ExtraNumbersData");
  for (int i = 0; i < 81; ++i) numbers.Append().SetInt(0);
  JsonView slots = s.Set("Slots");
  for (int id : {101, 110, 110}) slots.Append().SetInt(id);
  std::ofstream(f.DataDir() / "iqMode.bat") << iq.View().Dump();

  // The week's puzzle reminder greets the new game first; the back key puts it away.
  auto run = f.Launch(
      {"wait 3", "start Iq", "wait 1", "state", "back", "wait 1", "state", "drag 0 0 0", "state", "wait 6", "state",
       "widgets", "tap UIRoot/DialogLayer/IqResult/Dialog/Panel/Body/Continue", "wait 1", "state", "quit"},
      CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(Showing(run.answers[3], "Puzzle_PopUp"));
  JsonView before = run.answers[6];
  ASSERT_EQ(before["mode"].String(), "Iq") << run.stderrText;
  EXPECT_EQ(before["score"].Int(), 520);
  EXPECT_EQ(before["board"].String().substr(0, 9), ".00.00.00") << before.Dump();
  JsonView after = run.answers[8];
  EXPECT_EQ(after["score"].Int(), 517) << "a move that clears nothing costs 3";
  EXPECT_TRUE(after["over"].Bool());
  JsonView result = run.answers[10];
  EXPECT_TRUE(Showing(result, "IqResult"));
  // The bands up to 500 pay 0 and 1, the band from 500 pays 1: two items, paid once.
  EXPECT_EQ(result["rotateItems"].Int(), before["rotateItems"].Int() + 2);
  JsonView widgets = run.answers[11];
  EXPECT_EQ(TextOf(widgets, "Body/NewScore"), "517");
  EXPECT_EQ(TextOf(widgets, "RewardChestFrontScoreText"), "500");
  EXPECT_EQ(TextOf(widgets, "RewardChestEndScoreText"), "1000");
  JsonView next = run.answers[14];
  EXPECT_FALSE(Showing(next, "IqResult"));
  EXPECT_FALSE(next["over"].Bool(true));
  EXPECT_EQ(next["board"].String(), std::string(81, '.'));
  EXPECT_EQ(next["errors"].Int(), 0) << run.stderrText;

  // The band was paid: the next result pays nothing more for it.
  auto again = f.Launch({"wait 3", "state", "quit"}, CLOCK);
  EXPECT_EQ(again.answers[1]["rotateItems"].Int(), result["rotateItems"].Int());
}

// A player's very first IQ game counts as one game, and its result shows the first game's tip in
// place of the review button; the second game's result shows the review button.
TEST(LevelModesPlay, TheFirstIqGameEverEndsWithItsTip) {
  DriveFixture f;
  FirstLaunch(f);
  SetPreference(f, "best_score_key", 6000);
  const std::string tip = "Every clear raises your IQ, every move that clears nothing costs 3";
  // The rules dialog greets the first game, the week's puzzle reminder the second; each game is
  // played to its loss.
  auto run =
      f.Launch({"wait 3", "start Iq", "wait 1", "state", "tap IqRule/Dialog/Panel/Body/Main", "wait 1", "pack lose",
                "wait 8", "state", "widgets", "tap UIRoot/DialogLayer/IqResult/Dialog/Panel/Body/Continue", "wait 2",
                "back", "wait 1", "pack lose", "wait 8", "state", "widgets", "quit"},
               CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto& a = run.answers;
  ASSERT_EQ(a.size(), 19u);
  ASSERT_TRUE(Showing(a[3], "IqRule")) << a[3].Dump();
  ASSERT_TRUE(Showing(a[8], "IqResult")) << a[8].Dump();
  EXPECT_EQ(TextOf(a[9], "IqResult/Dialog/Panel/Body/Tutorial"), tip) << a[9].Dump();
  EXPECT_FALSE(WidgetEndingIn(a[9], "IqResult/Dialog/Panel/Body/Review"));
  ASSERT_TRUE(Showing(a[16], "IqResult")) << a[16].Dump();
  EXPECT_EQ(TextOf(a[17], "IqResult/Dialog/Panel/Body/Tutorial"), "<absent>");
  EXPECT_TRUE(WidgetEndingIn(a[17], "IqResult/Dialog/Panel/Body/Review"));
  EXPECT_EQ(a[16]["errors"].Int(), 0) << run.stderrText;
  auto saved = ReadJson(f.DataDir() / "iqMode.bat");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->View()["NewGameCount"].Int(), 2) << "two games played, two counted";
}

TEST(LevelModesPlay, ADayReachesItsTargetAndTheCalendarShowsItWon) {
  DriveFixture f;
  FirstLaunch(f);
  std::ifstream table(TESSGRID_SOURCE_DIR "/assets/levels/daily/DailyChallenge.json");
  std::string text((std::istreambuf_iterator<char>(table)), {});
  auto days = Json::Parse(text);
  ASSERT_TRUE(days);
  int target = static_cast<int>(days->View()["days"].At(7)["target"].Int());  // record 8
  ASSERT_GT(target, 0);
  // An attempt in progress, five points short, whose top row waits for one cell.
  std::string status(36700, '\0');
  PutInt(status, DAY * 100, 3);
  PutInt(status, DAY * 100 + 4, target - 5);
  PutInt(status, DAY * 100 + 8, 1);
  std::ofstream(f.DataDir() / "DcStatus_2026.bytes", std::ios::binary) << status;
  std::string board((DAY + 1) * 100, '\0');
  for (int c = 1; c < 9; ++c) board[DAY * 100 + c] = 1;
  for (int slot = 0; slot < 3; ++slot) PutInt(board, DAY * 100 + 81 + 4 * slot, 101);
  std::ofstream(f.DataDir() / "Dc_2026.bytes", std::ios::binary) << board;

  auto run = f.Launch({"wait 3", "start Dc", "state", "drag 0 0 0", "wait 1", "state", "widgets",
                       "tap UIRoot/DialogLayer/DcResult/Dialog/Panel/Body/Main", "wait 3", "state", "widgets", "quit"},
                      CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView before = run.answers[2];
  ASSERT_EQ(before["mode"].String(), "Dc") << run.stderrText;
  EXPECT_EQ(before["score"].Int(), target - 5);
  EXPECT_EQ(before["board"].String().substr(0, 9), ".00000000");
  JsonView won = run.answers[5];
  EXPECT_TRUE(Showing(won, "DcResult"));
  EXPECT_GE(won["score"].Int(), target);
  EXPECT_EQ(TextOf(run.answers[6], "Success/Text"), "Another coin for your calendar");
  JsonView calendar = run.answers[9];
  EXPECT_TRUE(Showing(calendar, "DCPage"));
  EXPECT_FALSE(Showing(calendar, "DcResult"));
  EXPECT_EQ(TextOf(run.answers[10], "Header/Progress"), "1 / 31");
  EXPECT_EQ(calendar["errors"].Int(), 0) << run.stderrText;

  // The day is won for good: its status says finished, and no attempt is in progress.
  std::ifstream in(f.DataDir() / "DcStatus_2026.bytes", std::ios::binary);
  std::string saved((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(saved.size(), 36700u);
  std::int32_t flags = 0;
  std::memcpy(&flags, saved.data() + DAY * 100, 4);
  EXPECT_EQ(flags & 4, 4);
  EXPECT_EQ(flags & 2, 0);
}

// The month grids that the visible widgets of the calendar lie in.
std::set<std::string> MonthGrids(JsonView widgets) {
  std::set<std::string> grids;
  for (std::size_t i = 0; i < widgets.Size(); ++i) {
    std::string path = widgets.At(i)["path"].String();
    auto at = path.find("/Months/");
    if (at != std::string::npos) grids.insert(path.substr(at + 8, path.find('/', at + 8) - at - 8));
  }
  return grids;
}

TEST(LevelModesPlay, TheCalendarTurnsThroughAYearOnThreeMonthGrids) {
  DriveFixture f;
  FirstLaunch(f);
  std::vector<std::string> commands = {"wait 3", "level dc won 2025-02-03", "show DCPage", "wait 1", "widgets"};
  // Thirteen months back, one step at a time, past the half-second each step waits for.
  for (int i = 0; i < 13; ++i) {
    commands.push_back("tap UIRoot/DialogLayer/DCPage/Calendar/Pre");
    commands.push_back("wait 0.5");
  }
  commands.push_back("widgets");
  // Two steps at once move one month only.
  commands.insert(commands.end(), {"tap UIRoot/DialogLayer/DCPage/Calendar/Next",
                                   "tap UIRoot/DialogLayer/DCPage/Calendar/Next", "wait 1", "widgets"});
  // A drag to the right turns back a month.
  commands.insert(commands.end(), {"press 300 940", "move 450 940", "move 600 940", "move 750 940", "release", "wait 1",
                                   "widgets", "state", "quit"});
  auto run = f.Launch(commands, CLOCK);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::size_t first = 4, back = first + 27, stepped = back + 4, dragged = stepped + 7;
  EXPECT_EQ(TextOf(run.answers[first], "Header/Date"), "2026-3");
  JsonView feb = run.answers[back];
  EXPECT_EQ(TextOf(feb, "Header/Date"), "2025-2");
  EXPECT_EQ(TextOf(feb, "Header/Progress"), "1 / 28");
  // 1 February 2025 was a Saturday: the 3rd, the second cell of the second row, wears its coin.
  EXPECT_EQ(TextOf(feb, "Days/Day6/Face/Text"), "1");
  EXPECT_EQ(TextOf(feb, "Days/Day8/Face/Text"), "");
  EXPECT_EQ(TextOf(run.answers[stepped], "Header/Date"), "2025-3");
  EXPECT_EQ(TextOf(run.answers[dragged], "Header/Date"), "2025-2");
  std::set<std::string> grids;
  for (std::size_t i : {first, back, stepped, dragged})
    for (const std::string& g : MonthGrids(run.answers[i]["widgets"])) grids.insert(g);
  // Four months shown, by the same few grids.
  const std::set<std::string> three{"Month0", "Month1", "Month2"};
  EXPECT_TRUE(std::includes(three.begin(), three.end(), grids.begin(), grids.end()));
  EXPECT_GE(grids.size(), 2u);
  EXPECT_EQ(run.answers[dragged + 1]["errors"].Int(), 0) << run.stderrText;
}

// How many times each day of 2026 was loaded, from its status file.
std::vector<int> LoadCounts(DriveFixture& f) {
  std::ifstream in(f.DataDir() / "DcStatus_2026.bytes", std::ios::binary);
  std::string saved((std::istreambuf_iterator<char>(in)), {});
  std::vector<int> counts(367, 0);
  for (int d = 0; d < 367 && (d + 1) * 100 <= static_cast<int>(saved.size()); ++d)
    std::memcpy(&counts[d], saved.data() + d * 100 + 8, 4);
  return counts;
}

TEST(LevelModesPlay, ThePlayButtonStartsTheChosenDay) {
  DriveFixture f;
  FirstLaunch(f);
  const std::string clock = "--clock 2026-03-20T12:00:00 --ads none";
  std::string march = "level dc won";
  for (int d = 1; d <= 20; ++d) march += fmt::format(" 2026-03-{:02}", d);
  // Every day up to today won: today is chosen, and can be played again.
  auto run = f.Launch({"wait 3", march, "show DCPage", "wait 1", "tap UIRoot/DialogLayer/DCPage/Calendar/Play",
                       "wait 2", "state", "quit"},
                      clock);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.answers[6]["mode"].String(), "Dc");
  std::vector<int> counts = LoadCounts(f);
  EXPECT_EQ(counts[79], 2);  // 20 March: won once, now played again
  EXPECT_EQ(counts[78], 1);

  // In February nothing is won: its last day is chosen, until a tap chooses the 10th.
  run = f.Launch({"wait 3", "show DCPage", "wait 1", "tap UIRoot/DialogLayer/DCPage/Calendar/Pre", "wait 1",
                  "tap UIRoot/DialogLayer/DCPage/Calendar/Months/Month2/Body/Days/Day9", "wait 0.5",
                  "tap UIRoot/DialogLayer/DCPage/Calendar/Play", "wait 2", "state", "quit"},
                 clock);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.answers[5]["ok"].Bool()) << run.answers[5].Dump();
  EXPECT_EQ(run.answers[9]["errors"].Int(), 0) << run.stderrText;
  counts = LoadCounts(f);
  EXPECT_EQ(counts[41], 1);  // 10 February
  EXPECT_EQ(counts[59], 0);
}

}  // namespace
}  // namespace tessgrid::testing
