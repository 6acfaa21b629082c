// The home page, the menu and its dialogs, played through the driver.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <tuple>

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

// In Arabic the home page reads from the right: the menu, the rotate counter and the more-modes
// button stand where their mirror images stand in English.
TEST(HomePage, InArabicItsTopBarAndCardsStandMirrored) {
  struct Seen {
    long menu = -1, rotate = -1, more = -1;  // the middle of each, across
    long width = 0;
  };
  auto look = [](const char* language) {
    DriveFixture f;
    const std::string options = std::string("--language ") + language;
    EXPECT_EQ(f.Launch(With({"quit"}), options).exitCode, 0);
    auto run = f.Launch({"wait 8", "state", "widgets", "quit"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    Seen seen;
    if (run.answers.size() < 3 || !Showing(run.answers[1].View(), "HomePage")) return seen;
    auto middle = [&](std::string_view path) {
      std::optional<JsonView> w = WidgetEndingIn(run.answers[2].View(), path);
      return w ? (*w)["rect"].At(0).Int() + (*w)["rect"].At(2).Int() / 2 : -1;
    };
    seen.menu = middle("HomePage/Top/Menu");
    seen.rotate = middle("HomePage/Top/Rotate");
    seen.more = middle("HomePage/Cards/More");
    seen.width = 1080;
    return seen;
  };
  const Seen en = look("en"), ar = look("ar");
  ASSERT_GT(en.width, 0);
  ASSERT_GT(ar.width, 0);
  for (auto [name, left, right] : {std::tuple{"menu", en.menu, ar.menu}, std::tuple{"rotate", en.rotate, ar.rotate},
                                   std::tuple{"more", en.more, ar.more}}) {
    ASSERT_GE(left, 0) << name;
    ASSERT_GE(right, 0) << name;
    EXPECT_NE(left < en.width / 2, right < ar.width / 2) << name << " is on the same side in both languages";
    EXPECT_NEAR(left, en.width - right, 2) << name << " does not stand at its mirror image";
  }
}

// The page is mirrored once, and what it places afresh on each visit keeps to the mirrored side:
// on the second visit in Arabic the more-modes button still stands beside the featured card.
TEST(HomePage, InArabicTheSecondVisitKeepsTheMoreModesButtonMirrored) {
  DriveFixture f;
  const std::vector<std::string> visit = {"tap TraditionalBlockBoard/Menu", "wait 1", "tap Buttons/Home", "wait 2"};
  std::vector<std::string> road = Then(PAST_THE_LESSONS, visit);
  road = Then(road, {"widgets", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap HomePage/Play", "wait 2"});
  road = Then(road, visit);
  road = Then(road, {"state", "widgets", "quit"});
  auto run = f.Launch(road, "--seed 3 --language ar");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_GE(run.answers.size(), 3u);
  const Json& first = run.answers[PAST_THE_LESSONS.size() + visit.size()];
  const Json& state = run.answers[run.answers.size() - 3];
  const Json& second = run.answers[run.answers.size() - 2];
  ASSERT_TRUE(Showing(state, "HomePage")) << state.Dump();
  auto rect = [](const Json& answer, std::string_view path) {
    std::optional<JsonView> w = WidgetEndingIn(answer.View(), path);
    return w ? std::array<long, 4>{(*w)["rect"].At(0).Int(), (*w)["rect"].At(1).Int(), (*w)["rect"].At(2).Int(),
                                   (*w)["rect"].At(3).Int()}
             : std::array<long, 4>{-1, -1, -1, -1};
  };
  const auto more = rect(second, "HomePage/Cards/More");
  const auto featured = rect(second, "Cards/Featured/ModeCard/Root/Button");
  ASSERT_GE(more[2], 0) << second.Dump();
  ASSERT_GE(featured[2], 0) << second.Dump();
  EXPECT_EQ(more, rect(first, "HomePage/Cards/More")) << "it moved between the visits";
  EXPECT_LT(more[0] + more[2] / 2, 540) << "it reads from the right, so it stands on the left";
  const bool apart = more[0] >= featured[0] + featured[2] || featured[0] >= more[0] + more[2];
  EXPECT_TRUE(apart) << "it covers the featured card";
  EXPECT_EQ(state["errors"].Int(-1), 0) << run.stderrText;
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
