// The classic best on its way to the leaderboards over whole launches: the games service hears it
// at the start of every game, resumed or new, and the game's server the moment a game is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"
#include "support/server_program.h"

namespace tessgrid::testing {
namespace {

const std::vector<std::string> FIRST_LAUNCH = {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "quit"};
const std::vector<std::string> RESTART = {"tap TraditionalBlockBoard/Menu", "wait 1",
                                          "tap Setting/Dialog/Panel/Body/Items/Buttons/Restart", "wait 2"};

Json Read(const std::filesystem::path& file) {
  auto json = ReadJson(file);
  EXPECT_TRUE(json) << file;
  return json ? *json : Json::Object();
}

// The best and, when given, the game in progress: a board row by row ('#' filled) and its pieces.
void SetClassic(const DriveFixture& f, int best, const std::vector<std::string>& rows = {},
                const std::vector<int>& slots = {}, int score = 0) {
  Json data = Read(f.DataDir() / "gamedata_json.dat");
  data.View().Set("BestScore").SetInt(best);
  if (!rows.empty()) SetSavedBoard(data.View()["GameSnapShot"], rows, slots, score, 0);
  std::ofstream(f.DataDir() / "gamedata_json.dat") << data.View().Dump();
  std::filesystem::remove(f.DataDir() / "blockItemInfo");
}

std::string OwnBest(const DriveFixture& f) {
  return Read(f.DataDir() / "preferences.json").View()["LeaderBoard_own-best"].String();
}

void SetOwnBest(const DriveFixture& f, const std::string& best) {
  Json prefs = Read(f.DataDir() / "preferences.json");
  prefs.View().Set("LeaderBoard_own-best").SetString(best);
  std::ofstream(f.DataDir() / "preferences.json") << prefs.View().Dump();
}

// The best the game's server keeps for the one player of its folder.
std::int64_t ServerBest(const ServerProgram& server) {
  Json players = Read(server.Data() / "rank" / "players.json");
  EXPECT_EQ(players.View().Size(), 1u) << players.View().Dump();
  return players.View().Size() == 1 ? players.View().At(0)["highest_score"].Int() : -1;
}

// Every other cell free: a single cell fits, the two-cell pieces fit nowhere.
std::vector<std::string> Checkerboard() {
  std::vector<std::string> rows(9, std::string(9, '.'));
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if ((r + c) % 2 != 0) rows[r][c] = '#';
  return rows;
}

// A best of 13 that broke no record since the leaderboard last heard 10: the resumed game tells
// it 13, and a new game after the best has grown tells it that.
TEST(BestReportsPlay, EveryClassicGameResumedOrNewReportsTheBest) {
  DriveFixture f;
  ASSERT_EQ(f.Launch(FIRST_LAUNCH).exitCode, 0);
  EXPECT_EQ(OwnBest(f), "0") << "the first game reports a best of 0";
  SetClassic(f, 13, std::vector<std::string>(9, std::string(9, '.')), {101, 102, 103}, 4);
  SetOwnBest(f, "10");

  auto resumed = f.Launch({"wait 2", "start Tradition", "wait 1", "state", "quit"}, "--ads none");
  ASSERT_EQ(resumed.exitCode, 0) << resumed.stderrText;
  ASSERT_EQ(resumed.answers[3]["score"].Int(), 4) << resumed.answers[3].Dump();
  EXPECT_EQ(OwnBest(f), "13");

  std::vector<std::string> restart = {"wait 2", "start Tradition", "wait 1", "best 21"};
  restart.insert(restart.end(), RESTART.begin(), RESTART.end());
  restart.insert(restart.end(), {"start Tradition", "wait 1", "state", "quit"});
  auto restarted = f.Launch(restart, "--ads none");
  ASSERT_EQ(restarted.exitCode, 0) << restarted.stderrText;
  JsonView fresh = restarted.answers[restarted.answers.size() - 2];
  ASSERT_EQ(fresh["score"].Int(), 0) << fresh.Dump();
  ASSERT_EQ(fresh["best"].Int(), 21);
  EXPECT_EQ(OwnBest(f), "21");
}

// The server holds a best of 50; a game resumed at 82 scores one more and is lost. The new best
// reaches the server with the loss, with no pause of the app to carry it.
TEST(BestReportsPlay, ALostClassicGameUploadsItsBestAtOnce) {
  ServerProgram server("best-reports");
  server.Start();
  ASSERT_FALSE(server.Url().empty());
  const std::string online = "--ads none --server " + server.Url();
  DriveFixture f;
  ASSERT_EQ(f.Launch(FIRST_LAUNCH, online).exitCode, 0);
  SetClassic(f, 50);
  ASSERT_EQ(f.Launch({"wait 2", "pause", "wait 1", "resume", "wait 1", "quit"}, online).exitCode, 0);
  ASSERT_EQ(ServerBest(server), 50);

  SetClassic(f, 50, Checkerboard(), {101, 102, 103}, 82);
  auto run =
      f.Launch({"wait 2", "start Tradition", "wait 1", "place 0 any", "drag 1 holder", "wait 1", "state"}, online);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView state = run.answers.back();
  ASSERT_TRUE(state["over"].Bool()) << state.Dump();
  ASSERT_EQ(state["best"].Int(), 83);
  // The driver's end of input quits as closing the window does, which is no pause.
  EXPECT_EQ(ServerBest(server), 83);
}

}  // namespace
}  // namespace tessgrid::testing
