// The behaviour level a player earns is kept across launches: the next classic game after a
// relaunch deals at the level the last one reached, and a damaged record still gives a game.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

const std::string OPTIONS = "--clock 2027-03-10T12:00:00 --seed 3";

// The levels of the new classic games that a launch reported, oldest first.
std::vector<std::string> NewGameLevels(const DriveFixture& f) {
  std::vector<std::string> out;
  std::ifstream in(f.DataDir() / "native.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto j = Json::Parse(line);
    if (j && (*j)["service"].String() == "analytics" && (*j)["name"].String() == "new_game_start")
      out.push_back((*j)["params"]["level_id"].String());
  }
  return out;
}

// The behaviour level of a row of the shipped dealing table; 0 for no row.
int LevelOfExperienceRow(int id) {
  auto table = ReadJson(TESSGRID_SOURCE_DIR "/assets/tables/behavior_level_experience_190.json");
  if (!table) return 0;
  for (std::size_t i = 0; i < table->View().Size(); ++i)
    if (table->View().At(i)["id"].Int() == id) return table->View().At(i)["level"].Int();
  return 0;
}

TEST(BehaviourLevelPlay, ALevelEarnedInOneLaunchDealsTheNextGameAfterARelaunch) {
  DriveFixture f;
  // A returning player: the modes a first score opens are open already, so no guide stops the game.
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":5000})";
  auto first = f.Launch(Then(PAST_THE_LESSONS, {"bot start 1", "wait 120", "state", "quit"}), OPTIONS);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_TRUE(first.answers[first.answers.size() - 2]["over"].Bool()) << "the bot's game is still going";
  // The bot's own account of its game: the level it ended on.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(first.stderrText, m, std::regex(R"(bot game 1/1: .* level (\d+) )")))
      << first.stderrText;
  const int reached = std::stoi(m[1]);
  ASSERT_GT(reached, 1) << "the game raised no level";

  auto info = ReadJson(f.DataDir() / "gameInfo");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->View()["behaviorScoreData"]["BehaviorLevel"].Int(), reached);
  const std::size_t gamesBefore = NewGameLevels(f).size();

  auto second = f.Launch({"wait 3", "state", "quit"}, OPTIONS);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  ASSERT_FALSE(second.answers[1]["over"].Bool());
  std::vector<std::string> levels = NewGameLevels(f);
  ASSERT_EQ(levels.size(), gamesBefore + 1) << "the relaunch began no new classic game";
  EXPECT_EQ(levels.back(), std::to_string(reached));
  // Its first deal came from a row of that level.
  auto round = ReadJson(f.DataDir() / "roundInfo");
  ASSERT_TRUE(round);
  EXPECT_EQ(LevelOfExperienceRow(round->View()["BehaviorExperienceId"].Int()), reached);
  info = ReadJson(f.DataDir() / "gameInfo");
  EXPECT_EQ(info->View()["behaviorScoreData"]["BehaviorLevel"].Int(), reached);
}

TEST(BehaviourLevelPlay, AnExtremeSavedRecordStillGivesAWholeGame) {
  DriveFixture f;
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":5000})";
  std::ofstream(f.DataDir() / "gameInfo") << R"({"DayOfGameTimes":1,"holderData":{"keys":2147483647},
      "behaviorScoreData":{"BehaviorLevel":2147483647,"BehaviorPoints":[2147483647,-1,5,5,5,5,5,5,5],
      "ClearCountInLevelRound":2147483647,"ComboCountInLevelRound":[2147483647],"GameInLevelTotally":-7}})";
  // A piece placed on the empty board; then the settings' restart.
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"place 0 any", "wait 1", "state", "tap TraditionalBlockBoard/Menu",
                                              "wait 1", "tap Setting/Dialog/Panel/Body/Items/Buttons/Restart", "wait 2",
                                              "start Tradition", "wait 1", "state", "quit"}),
                      OPTIONS);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (const Json& answer : run.answers) EXPECT_TRUE(answer["ok"].Bool()) << answer.Dump();
  JsonView played = run.answers[PAST_THE_LESSONS.size() + 2];
  EXPECT_GT(played["score"].Int(), 0);
  EXPECT_EQ(run.answers[run.answers.size() - 2]["errors"].Int(), 0);
  // The level past the table is read as its highest level, and the new game is dealt there.
  std::vector<std::string> levels = NewGameLevels(f);
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.back(), "10");
  auto round = ReadJson(f.DataDir() / "roundInfo");
  ASSERT_TRUE(round);
  EXPECT_EQ(LevelOfExperienceRow(round->View()["BehaviorExperienceId"].Int()), 10);
  // Logged once, when the record was read.
  std::size_t at = run.stderrText.find("Saved behaviour record repaired");
  ASSERT_NE(at, std::string::npos) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("Saved behaviour record repaired", at + 1), std::string::npos);

  auto info = ReadJson(f.DataDir() / "gameInfo");
  ASSERT_TRUE(info);
  JsonView record = info->View()["behaviorScoreData"];
  EXPECT_GE(record["BehaviorLevel"].Int(), 1);
  EXPECT_LE(record["BehaviorLevel"].Int(), 10);
  EXPECT_EQ(record["BehaviorPoints"].Size(), 6u);
  EXPECT_EQ(record["ComboCountInLevelRound"].Size(), 12u);
  EXPECT_GE(record["GameInLevelTotally"].Int(), 0);
  EXPECT_LT(info->View()["holderData"]["keys"].Int(), 2147483647);
}

}  // namespace
}  // namespace tessgrid::testing
