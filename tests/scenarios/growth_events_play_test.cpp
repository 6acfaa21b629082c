// The install day's growth events and the holder counters over whole launches, read from what
// reached the analytics stand-in (native.jsonl) and from the saved counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

const std::vector<std::string> FIRST_LAUNCH = {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"};

Json Read(const std::filesystem::path& file) {
  auto json = ReadJson(file);
  EXPECT_TRUE(json) << file;
  return json ? *json : Json::Object();
}

void Write(const std::filesystem::path& file, const Json& json) {
  std::ofstream(file) << json.View().Dump();
}

std::size_t Sent(const DriveFixture& f, const std::string& name) {
  std::size_t n = 0;
  for (const Json& e : NativeCalls(f, "analytics", "send"))
    if (e["name"].String() == name) ++n;
  return n;
}

// The all-time count of a game statistic, as the last launch saved it.
std::int64_t Counter(const DriveFixture& f, const std::string& kind) {
  return Read(f.DataDir() / "preferences.json").View()[fmt::format("GameStatistics-{}_ALL_TIME", kind)].Int();
}

// The single cell at the top left closes its row, its column and its box; no other group is near.
const std::vector<std::string> AHA_AT_THE_CORNER = {".########", "####.###.", "#######.#", "######.##", "#.###.###",
                                                    "####.####", "###.#####", "##.####.#", "#.#######"};

// A player of the experiment group that deals by the score rules, on the day of the install,
// resumes a crowded classic board with no pieces, where the single cell at the top left would
// close its row, its column and its box at once: the deal is a happy one, which may open with such
// an aha piece. Whenever a deal is an aha deal the day's event for it is sent, and only then.
TEST(GrowthEventsPlay, TheInstallDaysFirstAhaDealIsReported) {
  int ahaDeals = 0;
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    DriveFixture f;
    const std::string options = fmt::format(
        "--ads none --seed {} --switch IsCoreAlgorithmTest=0 --switch IsAndroidNewUserForDownAlgorithm=0 "
        "--switch IsDownAlgorithmOldUser=0 --switch SmallGroupAlgorithmTest=0",
        seed);
    ASSERT_EQ(f.Launch(FIRST_LAUNCH, options).exitCode, 0);
    Json data = Read(f.DataDir() / "gamedata_json.dat");
    SetSavedBoard(data.View()["GameSnapShot"], AHA_AT_THE_CORNER, {0, 0, 0}, 0, 0);
    Write(f.DataDir() / "gamedata_json.dat", data);
    std::filesystem::remove(f.DataDir() / "blockItemInfo");

    auto run = f.Launch({"wait 3", "quit"}, options);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    constexpr int HAPPY = 1, AHA = 2;
    const std::int64_t type = Read(f.DataDir() / "gameInfo").View()["lastGenType"].Int();
    ASSERT_TRUE(type == HAPPY || type == AHA) << type;
    ahaDeals += type == AHA ? 1 : 0;
    EXPECT_EQ(Sent(f, "grt_1r_firstahamode"), type == AHA ? 1u : 0u);
  }
  EXPECT_GT(ahaDeals, 0) << "about six happy deals in ten open with an aha piece here";
}

// On the install day a Jigsaw Challenge game's score counts for the day's score events as the
// classic game's does: a game that reaches 200 sends the event once, one that does not, never.
TEST(GrowthEventsPlay, AJigsawChallengeScoreOf200SendsTheInstallDaysScoreEvent) {
  int reached = 0;
  for (int seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    DriveFixture f;
    // Clears first, else the piece that clears least, until the game is lost.
    std::vector<std::string> play = {"challenge target 100000"};
    for (int i = 0; i < 30; ++i) play.insert(play.end(), {"pack clear", "pack least 1"});
    play.insert(play.end(), {"state", "quit"});
    auto run = f.Launch(Then(TO_THE_CHALLENGE, play), fmt::format("--ads none --seed {}", seed));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers[17]["mode"].String(), "JigsawChallenge") << run.stderrText;
    ASSERT_LT(run.answers[17]["score"].Int(), 200);
    JsonView end = run.answers[run.answers.size() - 2];
    ASSERT_EQ(end["mode"].String(), "JigsawChallenge");
    const bool high = end["score"].Int() >= 200;
    reached += high ? 1 : 0;
    EXPECT_EQ(Sent(f, "grt_7r_score200"), high ? 1u : 0u) << end["score"].Int();
  }
  EXPECT_GT(reached, 0);
}

// Pieces of the three counted families go into the holder and out again in an IQ game: each
// family's counters rise there as in the classic game, and the classic game's own install-day
// holder count does not.
TEST(GrowthEventsPlay, IqHolderMovesAreCountedByFamily) {
  DriveFixture f;
  ASSERT_EQ(f.Launch(FIRST_LAUNCH, "--ads none").exitCode, 0);
  Json prefs = Read(f.DataDir() / "preferences.json");
  prefs.View().Set("best_score_key").SetInt(6000);
  Write(f.DataDir() / "preferences.json", prefs);
  Json iq = Json::Object();
  JsonView r = iq.View();
  for (const char* k : {"NewGameCount", "RoundInGame"}) r.Set(k).SetInt(3);
  for (const char* k : {"IqScore", "IqStartScore", "BestIqScore"}) r.Set(k).SetInt(300);
  r.Set("RuleShown").SetBool(true);
  r.Set("GuideShown").SetBool(true);
  JsonView s = r.Set("Snapshot");
  s.Set("GridSize").SetInt(9);
  JsonView grid = s.Set("GridData");
  for (int i = 0; i < 81; ++i) grid.Append().SetBool(false);
  JsonView numbers = s.Set("ExtraNumbersData");
  for (int i = 0; i < 81; ++i) numbers.Append().SetInt(0);
  JsonView slots = s.Set("Slots");
  for (int id : {137, 146, 150}) slots.Append().SetInt(id);
  Write(f.DataDir() / "iqMode.bat", iq);

  const char* kinds[] = {"HOLDER_IN_136_139",  "HOLDER_IN_145_148",  "HOLDER_IN_149_152", "HOLDER_OUT_136_139",
                         "HOLDER_OUT_145_148", "HOLDER_OUT_149_152", "HOLDER_OUT"};
  std::vector<std::int64_t> before;
  for (const char* k : kinds) before.push_back(Counter(f, k));
  const std::int64_t classicHolderOut =
      Read(f.DataDir() / "preferences.json").View()["grt_extend_traditon_holder_out"].Int();

  // The week's puzzle reminder greets the game first; the back key puts it away.
  std::vector<std::string> commands = {"wait 3", "start Iq", "wait 1", "back", "wait 1", "state"};
  for (int slot = 0; slot < 3; ++slot)
    commands.insert(commands.end(), {fmt::format("drag {} holder", slot), "wait 0.5", "place holder any", "wait 0.5"});
  commands.insert(commands.end(), {"state", "quit"});
  auto run = f.Launch(commands, "--ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers[5]["mode"].String(), "Iq") << run.answers[5].Dump();
  ASSERT_EQ(run.answers[5]["screens"].Size(), 1u) << run.answers[5].Dump();
  for (std::size_t i = 0; i < 3; ++i)
    ASSERT_TRUE(run.answers[8 + 4 * i]["landed"].Bool()) << run.answers[8 + 4 * i].Dump();
  for (std::size_t i = 0; i < std::size(kinds); ++i)
    EXPECT_EQ(Counter(f, kinds[i]) - before[i], i + 1 == std::size(kinds) ? 3 : 1) << kinds[i];
  EXPECT_EQ(Read(f.DataDir() / "preferences.json").View()["grt_extend_traditon_holder_out"].Int(), classicHolderOut);
  EXPECT_EQ(run.answers[run.answers.size() - 2]["errors"].Int(), 0) << run.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
