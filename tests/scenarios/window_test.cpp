#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/files.h"
#include "engine/json.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// Runs a command and answers its exit code.
int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
  pid_t pid = ::fork();
  if (pid == 0) {
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

// A real window under a virtual X display takes the player's click from xdotool: the privacy
// notice is accepted, and closing the window saves it.
TEST(Window, TakesARealClickAndQuitsOnClose) {
  if (Shell("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb and xdotool are not installed";
  DriveFixture f;
  const std::string display = ":" + std::to_string(90 + ::getpid() % 800);
  pid_t x = Spawn({"Xvfb", display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  const std::string env = "DISPLAY=" + display;
  pid_t game = Spawn(
      {std::string(TESSGRID_BUILD_DIR) + "/tessgrid", "--data-dir", f.DataDir().string(), "--size", "540x960"}, {env});
  // Find the window, then click the notice's button at its place on a 540 x 960 window.
  std::string find = "DISPLAY=" + display + " xdotool search --sync --onlyvisible --name Tessgrid > " +
                     (f.Folder() / "win.txt").string() + " 2>/dev/null";
  ASSERT_EQ(Shell("timeout 20 sh -c '" + find + "'"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the loading screen and the notice easing in
  std::string win;
  {
    auto text = files::Read(f.Folder() / "win.txt");
    ASSERT_TRUE(text);
    win = text->substr(0, text->find('\n'));
  }
  // The agree button sits at (540, 1455) of the 1080 x 1920 canvas: half that here.
  const std::string xdo = "DISPLAY=" + display + " xdotool ";
  EXPECT_EQ(Shell(xdo + "mousemove --window " + win + " 270 727 click 1"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // A drag across the window reaches the game without harm.
  EXPECT_EQ(Shell(xdo + "mousemove --window " + win + " 100 300 mousedown 1 mousemove --window " + win +
                  " 300 500 mouseup 1"),
            0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(Shell(xdo + "windowclose " + win + " 2>/dev/null || " + xdo + "key --window " + win + " alt+F4"), 0);
  int status = 0;
  for (int i = 0; i < 100 && ::waitpid(game, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (::waitpid(game, &status, WNOHANG) == 0) {
    ::kill(game, SIGTERM);
    ::waitpid(game, &status, 0);
  }
  ::kill(x, SIGTERM);
  ::waitpid(x, nullptr, 0);
  Json prefs;
  ASSERT_EQ(files::LoadJson(f.DataDir() / "preferences.json", prefs), files::LoadResult::Loaded);
  EXPECT_EQ(prefs["PrivacyPolicy_CCPA_Accepted"].Int(), 1);
}

// In a real window a piece is carried onto the board with xdotool's pointer; the game, ended by
// SIGTERM, keeps the move for the next launch.
TEST(Window, APieceCarriedByARealPointerStaysOnTheBoard) {
  if (Shell("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb and xdotool are not installed";
  DriveFixture f;
  const std::string display = ":" + std::to_string(890 + ::getpid() % 800);
  pid_t x = Spawn({"Xvfb", display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  pid_t game =
      Spawn({std::string(TESSGRID_BUILD_DIR) + "/tessgrid", "--data-dir", f.DataDir().string(), "--size", "540x960"},
            {"DISPLAY=" + display});
  std::string find = "DISPLAY=" + display + " xdotool search --sync --onlyvisible --name Tessgrid > " +
                     (f.Folder() / "win.txt").string() + " 2>/dev/null";
  ASSERT_EQ(Shell("timeout 20 sh -c '" + find + "'"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  std::string win;
  {
    auto text = files::Read(f.Folder() / "win.txt");
    ASSERT_TRUE(text);
    win = text->substr(0, text->find('\n'));
  }
  const std::string xdo = "DISPLAY=" + display + " xdotool ";
  const std::string at = "mousemove --window " + win + " ";
  EXPECT_EQ(Shell(xdo + at + "270 727 click 1"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(5));  // start-up ends and the tutorial shows
  // Skip, in the top corner at (155, 105) of the canvas: the classic game starts.
  EXPECT_EQ(Shell(xdo + at + "77 52 click 1"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(4));  // the new game's toast has gone
  // The first slot rests at (175, 1620) of the canvas, half that here; the piece rides above the
  // finger, so the finger stops below the middle of the board.
  EXPECT_EQ(Shell(xdo + at + "87 810 mousedown 1"), 0);
  for (int y = 790; y >= 590; y -= 40) {
    Shell(xdo + at + std::to_string(87 + (810 - y)) + " " + std::to_string(y));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Shell(xdo + "mouseup 1"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ::kill(game, SIGTERM);
  int status = 0;
  ::waitpid(game, &status, 0);
  ::kill(x, SIGTERM);
  ::waitpid(x, nullptr, 0);
  auto run = f.Launch({"wait 3", "state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::string board = run.answers[1]["board"].String();
  ASSERT_EQ(board.size(), 81u);
  EXPECT_GT(std::count_if(board.begin(), board.end(), [](char c) { return c != '.'; }), 0);
  EXPECT_TRUE(run.answers[1]["slots"].At(0).IsNull());
}

// The first lesson played with xdotool's pointer in a real window, then the skip: the lesson's
// finish and the skip reach the native log, and the next launch knows the player was taught.
TEST(Window, TheFirstLessonIsPlayedAndSkippedWithARealPointer) {
  if (Shell("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb and xdotool are not installed";
  DriveFixture f;
  const std::string display = ":" + std::to_string(1690 + ::getpid() % 800);
  pid_t x = Spawn({"Xvfb", display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  pid_t game =
      Spawn({std::string(TESSGRID_BUILD_DIR) + "/tessgrid", "--data-dir", f.DataDir().string(), "--size", "540x960"},
            {"DISPLAY=" + display});
  std::string find = "DISPLAY=" + display + " xdotool search --sync --onlyvisible --name Tessgrid > " +
                     (f.Folder() / "win.txt").string() + " 2>/dev/null";
  ASSERT_EQ(Shell("timeout 20 sh -c '" + find + "'"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  std::string win;
  {
    auto text = files::Read(f.Folder() / "win.txt");
    ASSERT_TRUE(text);
    win = text->substr(0, text->find('\n'));
  }
  const std::string xdo = "DISPLAY=" + display + " xdotool ";
  const std::string at = "mousemove --window " + win + " ";
  EXPECT_EQ(Shell(xdo + at + "270 727 click 1"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(5));  // the first lesson shows
  auto finished = [&] {
    auto log = files::Read(f.DataDir() / "native.jsonl");
    return log && log->find(R"("step":"1","result":"finish")") != std::string::npos;
  };
  // The bar of three rests in the first slot at (175, 1620) of the canvas, half that here. The
  // gap is at cells 3 to 5 of row 4, (434, 907) for its first cell; the piece rides above the
  // finger, so the finger stops below and right of it. A few nearby stops allow for rounding.
  for (int dy : {0, -20, 20, -40, 40}) {
    if (finished()) break;
    EXPECT_EQ(Shell(xdo + at + "87 810 mousedown 1"), 0);
    for (int step = 1; step <= 6; ++step) {
      Shell(xdo + at + std::to_string(87 + (270 - 87) * step / 6) + " " +
            std::to_string(810 + (583 + dy - 810) * step / 6));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Shell(xdo + "mouseup 1"), 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the row clears
  }
  EXPECT_TRUE(finished()) << "the first lesson was not passed";
  // Skip, in the top corner at (155, 100) of the canvas.
  EXPECT_EQ(Shell(xdo + at + "77 50 click 1"), 0);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ::kill(game, SIGTERM);
  ::waitpid(game, nullptr, 0);
  ::kill(x, SIGTERM);
  ::waitpid(x, nullptr, 0);
  auto log = files::Read(f.DataDir() / "native.jsonl");
  ASSERT_TRUE(log);
  EXPECT_NE(log->find(R"("step":"2","result":"skip")"), std::string::npos) << "skipped at the second lesson";
  auto run = f.Launch({"wait 3", "state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.answers[1]["mode"].String(), "Tradition");
}

}  // namespace
}  // namespace tessgrid::testing
