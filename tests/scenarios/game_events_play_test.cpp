// A classic game played to its end reports itself: its start, its rounds, its clears, its end
// and the player's standing, each with what the board held at the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

std::vector<Json> Events(const DriveFixture& f, const std::string& name) {
  std::vector<Json> out;
  std::ifstream in(f.DataDir() / "native.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto j = Json::Parse(line);
    if (j && (*j)["service"].String() == "analytics" && (*j)["name"].String() == name) out.push_back(*j);
  }
  return out;
}

TEST(GameEventsPlay, ABotGameReportsItsStartRoundsClearsAndEnd) {
  DriveFixture f;
  // A returning player: the modes a first score opens are open already, so no guide stops the game.
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":5000})";
  auto run = f.Launch(
      {"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "bot start 1", "wait 120", "state", "quit"},
      "--clock 2027-03-10T12:00:00 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_GT(run.answers.size(), 7u);
  ASSERT_TRUE(run.answers[7]["over"].Bool());  // the state after the game

  std::vector<Json> starts = Events(f, "new_game_start");
  ASSERT_FALSE(starts.empty());
  JsonView start = starts.front()["params"];
  EXPECT_EQ(start["type"].String(), "classic");
  EXPECT_NE(start["game_id"].String(), "default");
  EXPECT_FALSE(start["level_id"].String().empty());

  std::vector<Json> rounds = Events(f, "round_end");
  ASSERT_GT(rounds.size(), 2u);
  // Every round but a resumed one knows its three pieces.
  const std::string pieces = rounds[1]["params"]["block_id"].String();
  EXPECT_EQ(std::count(pieces.begin(), pieces.end(), ','), 2) << pieces;
  EXPECT_EQ(rounds.back()["params"]["round_result"].String(), "fail");

  std::vector<Json> crushes = Events(f, "row_crush");
  ASSERT_FALSE(crushes.empty());
  EXPECT_GE(crushes.front()["params"]["crush_num"].Int(), 1);

  std::vector<Json> ends = Events(f, "game_end");
  ASSERT_EQ(ends.size(), 1u);
  JsonView end = ends.front()["params"];
  EXPECT_EQ(end["source"].String(), "main_scr");
  EXPECT_GT(end["score"].Number(), 0);
  EXPECT_EQ(end["game_id"].String(), start["game_id"].String());

  std::vector<Json> users = Events(f, "user_data_record");
  ASSERT_EQ(users.size(), 1u);
  JsonView user = users.front()["params"];
  EXPECT_EQ(user["best_iq"].Int(), -1);  // the IQ mode is still locked
  EXPECT_EQ(user["best_record"].Int(), 5000);
}

}  // namespace
}  // namespace tessgrid::testing
