// The home page, the menu and its dialogs, played through the driver.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include "scenarios/drive_fixture.h"
#include "support/server_program.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> With(const std::vector<std::string>& commands) {
  return Then(PAST_THE_LESSONS, commands);
}

TEST(HomePage, AReturningPlayerLandsOnItAndItKeepsTheBoardAndTheBackKey) {
  DriveFixture f;
  ASSERT_EQ(f.Launch(With({"quit"})).exitCode, 0);
  // 150 rotate items: the count's backup key wins over a smaller saved count.
  auto prefs = ReadJson(f.DataDir() / "preferences.json");
  ASSERT_TRUE(prefs);
  prefs->Set("rotate_count_sync").SetInt(150);
  std::ofstream(f.DataDir() / "preferences.json") << prefs->Dump();

  auto run = f.Launch({"wait 8", "state", "widgets", "press 540 1000", "move 540 700", "release", "drag 0 4 4", "state",
                       "back", "wait 1", "state", "back", "wait 1", "state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 15u);
  const Json& landed = run.answers[1];
  EXPECT_EQ(landed["screens"].At(0).String(), "TraditionalBlockBoard") << landed.Dump();
  EXPECT_EQ(landed["screens"].At(1).String(), "HomePage") << landed.Dump();
  EXPECT_LE(landed["screens"].Size(), 3u) << "at most one popup: " << landed.Dump();
  EXPECT_EQ(landed["rotateItems"].Int(), 150);
  EXPECT_EQ(TextOf(run.answers[2], "HomePage/Top/Rotate/Face/Value"), "99+");

  // The board under the page takes no presses and no carried pieces.
  EXPECT_EQ(run.answers[7]["board"].String(), landed["board"].String());
  EXPECT_EQ(run.answers[7]["slots"].Dump(), landed["slots"].Dump());

  // Back asks before quitting (over any popup, once that is closed); back again keeps playing.
  bool asked = false;
  for (std::size_t i : {10u, 13u}) asked = asked || Showing(run.answers[i], "ExitConfirm");
  EXPECT_TRUE(asked) << run.answers[10].Dump() << run.answers[13].Dump();
  EXPECT_TRUE(Showing(run.answers[13], "HomePage") || Showing(run.answers[13], "ExitConfirm"));
  EXPECT_EQ(run.answers[13]["errors"].Int(-1), 0) << run.stderrText;
}

TEST(Feedback, SpacesAloneCannotBeSentAndTheTextReachesTheServerAsTyped) {
  DriveFixture f;
  ServerProgram server("feedback");
  server.Start();
  ASSERT_EQ(server.Url().rfind("http://127.0.0.1:", 0), 0u) << server.Url();
  const fs::path stored = server.Data() / "feedback" / "feedback.jsonl";
  auto run = f.Launch(With({"show Menu", "tap Feedback", "wait 1", "tap Input", "type \"   \"", "wait 0.2",
                            "tap Submit", "wait 1", "state", "tap Input", "type é&x", "tap Submit", "wait 2", "state"}),
                      "--server " + server.Url());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const std::size_t n = PAST_THE_LESSONS.size();
  ASSERT_EQ(run.answers.size(), n + 14);
  for (std::size_t i = n; i < run.answers.size(); ++i)
    EXPECT_TRUE(run.answers[i]["ok"].Bool()) << run.answers[i].Dump();

  // Spaces alone: the button stays asleep and the dialog open.
  EXPECT_TRUE(Showing(run.answers[n + 8], "Feedback")) << run.answers[n + 8].Dump();
  // A real message closes it at once and arrives as it was typed, spaces and all.
  EXPECT_FALSE(Showing(run.answers[n + 13], "Feedback")) << run.answers[n + 13].Dump();
  EXPECT_EQ(run.answers[n + 13]["errors"].Int(-1), 0) << run.stderrText;
  const std::string text = files::Read(stored).value_or("");
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  auto line = Json::Parse(text);
  ASSERT_TRUE(line) << text;
  EXPECT_EQ((*line)["feedback"].String(), "   é&x");
  EXPECT_EQ((*line)["app"].String(), "net.tessgrid.game");
  EXPECT_EQ((*line)["star"].String(), "0");
  EXPECT_EQ((*line)["version"].String(), "1.9.5");
  EXPECT_EQ((*line)["today"].String().size(), 8u);
  EXPECT_FALSE((*line)["uid"].String().empty());
}

TEST(Menu, SoundSwitchedOffSurvivesAKill) {
  DriveFixture f;
  ASSERT_EQ(f.Launch(With({"quit"})).exitCode, 0);

  // Switch the sound off, then kill the game before it can save on its way out. The feeder
  // outlives the kill, so it holds none of the test's output, for which ctest would wait.
  const fs::path out = f.Folder() / "killed.txt";
  const std::string cmd = fmt::format(
      "(printf 'wait 6\\nshow Menu\\ntap Sound/Switch\\nwait 0.5\\nstate\\n'; sleep 60) 2>/dev/null | "
      "{}/tessgrid-drive --data-dir '{}' > '{}' 2>/dev/null & echo $!",
      TESSGRID_BUILD_DIR, f.DataDir().string(), out.string());
  FILE* proc = ::popen(cmd.c_str(), "r");
  ASSERT_NE(proc, nullptr);
  char pid[32] = {};
  ASSERT_NE(std::fgets(pid, sizeof pid, proc), nullptr);
  ::pclose(proc);
  std::string answers;
  for (int i = 0; i < 600 && std::count(answers.begin(), answers.end(), '\n') < 5; ++i) {
    ::usleep(50000);
    answers = files::Read(out).value_or("");
  }
  std::system(fmt::format("kill -9 {}", std::stoi(pid)).c_str());
  ASSERT_EQ(std::count(answers.begin(), answers.end(), '\n'), 5) << answers;
  EXPECT_NE(files::Read(f.DataDir() / "gamedata_json.dat").value_or("").find("\"AudioState\":false"),
            std::string::npos);

  // Back again, the switch stands off: one tap turns the sound on.
  auto again = f.Launch({"wait 6", "show Menu", "tap Sound/Switch", "wait 0.5", "state"});
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_EQ(again.answers[4]["errors"].Int(-1), 0) << again.stderrText;
  EXPECT_NE(files::Read(f.DataDir() / "gamedata_json.dat").value_or("").find("\"AudioState\":true"), std::string::npos);
}

}  // namespace
}  // namespace tessgrid::testing
