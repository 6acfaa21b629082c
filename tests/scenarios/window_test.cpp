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

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
            const std::string& errFile = "/dev/null") {
  pid_t pid = ::fork();
  if (pid == 0) {
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen(errFile.c_str(), "w", stderr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

// The game in a real window of 540 x 960 on a virtual X display, played with xdotool's pointer.
// Points are window pixels: half those of the 1080 x 1920 canvas.
class RealWindow {
 public:
  static bool Available() { return Shell("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0; }

  // `env` is added to the game's environment; its standard error goes to `errFile`.
  explicit RealWindow(DriveFixture& f, std::vector<std::string> env = {}, const std::string& errFile = "/dev/null") {
    display_ = ":" + std::to_string(90 + (::getpid() * 7 + counter_++ * 131) % 2000);
    x_ = Spawn({"Xvfb", display_, "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    env_ = std::move(env);
    env_.push_back("DISPLAY=" + display_);
    game_ =
        Spawn({std::string(TESSGRID_BUILD_DIR) + "/tessgrid", "--data-dir", f.DataDir().string(), "--size", "540x960"},
              env_, errFile);
    const std::string found = (f.Folder() / "win.txt").string();
    const std::string find =
        "DISPLAY=" + display_ + " xdotool search --sync --onlyvisible --name Tessgrid > " + found + " 2>/dev/null";
    if (Shell("timeout 20 sh -c '" + find + "'") != 0) return;
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the loading screen and the notice easing in
    if (auto text = files::Read(found)) window_ = text->substr(0, text->find('\n'));
  }
  ~RealWindow() {
    Stop(SIGTERM);
    if (x_ > 0) {
      ::kill(x_, SIGTERM);
      ::waitpid(x_, nullptr, 0);
    }
  }

  bool Found() const { return !window_.empty(); }
  // Runs xdotool on this display; answers its exit code.
  int Xdo(const std::string& args) { return Shell("DISPLAY=" + display_ + " xdotool " + args); }
  int At(int x, int y, const std::string& then = "") {
    return Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " " + then);
  }
  int Click(int x, int y) { return At(x, y, "click 1"); }
  // Presses at `from`, moves to `to` in `steps` pauses of 50 ms and lets go.
  void Drag(int fromX, int fromY, int toX, int toY, int steps = 6) {
    At(fromX, fromY, "mousedown 1");
    for (int step = 1; step <= steps; ++step) {
      At(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("mouseup 1");
  }
  int Close() { return Xdo("windowclose " + window_ + " 2>/dev/null || true"); }
  // Waits up to ten seconds for the game to end, then ends it with `signal`.
  void Stop(int signal) {
    if (game_ <= 0) return;
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(game_, &status, WNOHANG) == 0 && signal == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (::waitpid(game_, &status, WNOHANG) == 0) {
      ::kill(game_, signal ? signal : SIGTERM);
      ::waitpid(game_, &status, 0);
    }
    game_ = -1;
  }

 private:
  static inline int counter_ = 0;
  std::vector<std::string> env_;  // kept alive: putenv keeps the strings themselves
  std::string display_, window_;
  pid_t x_ = -1, game_ = -1;
};

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A real window takes the player's click from xdotool: the privacy notice is accepted, and
// closing the window saves it.
TEST(Window, TakesARealClickAndQuitsOnClose) {
  if (!RealWindow::Available()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  DriveFixture f;
  RealWindow window(f);
  ASSERT_TRUE(window.Found());
  // The agree button sits at (540, 1360) of the canvas.
  EXPECT_EQ(window.Click(270, 680), 0);
  Pause(1000);
  // A drag across the window reaches the game without harm.
  window.Drag(100, 300, 300, 500, 2);
  Pause(500);
  EXPECT_EQ(window.Close(), 0);
  window.Stop(0);
  Json prefs;
  ASSERT_EQ(files::LoadJson(f.DataDir() / "preferences.json", prefs), files::LoadResult::Loaded);
  EXPECT_EQ(prefs["PrivacyPolicy_CCPA_Accepted"].Int(), 1);
}

// In a real window a piece is carried onto the board with xdotool's pointer; the game, ended by
// SIGTERM, keeps the move for the next launch.
TEST(Window, APieceCarriedByARealPointerStaysOnTheBoard) {
  if (!RealWindow::Available()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  DriveFixture f;
  RealWindow window(f);
  ASSERT_TRUE(window.Found());
  EXPECT_EQ(window.Click(270, 680), 0);
  Pause(5000);  // start-up ends and the tutorial shows
  // Skip, in the top corner at (155, 105) of the canvas: the classic game starts.
  EXPECT_EQ(window.Click(77, 52), 0);
  Pause(4000);  // the new game's toast has gone
  // The first slot rests at (175, 1620) of the canvas; the piece rides above the finger, so the
  // finger stops below the middle of the board.
  window.Drag(87, 810, 87 + 220, 590);
  Pause(1000);
  window.Stop(SIGTERM);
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
  if (!RealWindow::Available()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  DriveFixture f;
  RealWindow window(f);
  ASSERT_TRUE(window.Found());
  EXPECT_EQ(window.Click(270, 680), 0);
  Pause(5000);  // the first lesson shows
  auto finished = [&] {
    auto log = files::Read(f.DataDir() / "native.jsonl");
    return log && log->find(R"("step":"1","result":"finish")") != std::string::npos;
  };
  // The bar of three rests in the first slot at (175, 1620) of the canvas. The gap is at cells 3
  // to 5 of row 4, (434, 907) for its first cell; the piece rides above the finger, so the finger
  // stops below and right of it. A few nearby stops allow for rounding.
  for (int dy : {0, -20, 20, -40, 40}) {
    if (finished()) break;
    window.Drag(87, 810, 270, 583 + dy);
    Pause(2000);  // the row clears
  }
  EXPECT_TRUE(finished()) << "the first lesson was not passed";
  // Skip, in the top corner at (155, 100) of the canvas.
  EXPECT_EQ(window.Click(77, 50), 0);
  Pause(2000);
  window.Stop(SIGTERM);
  auto log = files::Read(f.DataDir() / "native.jsonl");
  ASSERT_TRUE(log);
  EXPECT_NE(log->find(R"("step":"2","result":"skip")"), std::string::npos) << "skipped at the second lesson";
  auto run = f.Launch({"wait 3", "state", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.answers[1]["mode"].String(), "Tradition");
}

// Two fresh installs of the windowed game are two players: each draws its own ids and its own
// first deal from the system's randomness.
TEST(Window, TwoFreshInstallsHaveTheirOwnIdsAndTheirOwnFirstPieces) {
  if (!RealWindow::Available()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  struct Install {
    std::string userId, uuid, wexu, pieces;
  };
  auto install = [](DriveFixture& f) {
    Install out;
    {
      RealWindow window(f);
      if (!window.Found()) return out;
      window.Click(270, 680);  // the privacy notice's agree button
      Pause(5000);
      window.Click(77, 52);  // the lesson's skip: the classic game deals
      Pause(3000);
      window.Stop(SIGTERM);
    }
    Json prefs, ids;
    if (files::LoadJson(f.DataDir() / "preferences.json", prefs) == files::LoadResult::Loaded)
      out.userId = prefs["user-id"].String();
    if (files::LoadJson(f.DataDir() / "device_ids.json", ids) == files::LoadResult::Loaded) {
      out.uuid = ids["uuid"].String();
      out.wexu = ids["wexu"].String();
    }
    // The saved deal, read back by a launch of the driver.
    auto run = f.Launch({"wait 3", "state", "quit"});
    if (run.answers.size() > 1) out.pieces = run.answers[1]["slots"].Dump();
    return out;
  };
  DriveFixture a, b;
  Install one = install(a), two = install(b);
  for (const Install* i : {&one, &two}) {
    ASSERT_FALSE(i->userId.empty());
    ASSERT_FALSE(i->uuid.empty());
    ASSERT_FALSE(i->wexu.empty());
    ASSERT_NE(i->pieces.find("\"id\""), std::string::npos) << i->pieces;
  }
  EXPECT_NE(one.userId, two.userId);
  EXPECT_NE(one.uuid, two.uuid);
  EXPECT_NE(one.wexu, two.wexu);
  EXPECT_NE(one.pieces, two.pieces);
}

// The notice's privacy policy is one of the game's own pages: a real click hands it to the
// system's browser, here a stand-in xdg-open on the PATH that notes what it was given.
TEST(Window, ThePrivacyPolicyOnTheNoticeIsHandedToTheBrowser) {
  if (!RealWindow::Available()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  DriveFixture f;
  const std::filesystem::path bin = f.Folder() / "bin", opened = f.Folder() / "opened.txt";
  std::filesystem::create_directories(bin);
  ASSERT_TRUE(files::WriteAtomic(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.string() + "'\n"));
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string errors = (f.Folder() / "stderr.txt").string();
  {
    const char* path = std::getenv("PATH");
    RealWindow window(f, {"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin")}, errors);
    ASSERT_TRUE(window.Found());
    // "Privacy policy" sits at (340, 1200) of the canvas.
    EXPECT_EQ(window.Click(170, 600), 0);
    for (int i = 0; i < 30 && !std::filesystem::exists(opened); ++i) Pause(100);
    window.Stop(SIGTERM);
  }
  const std::string log = files::Read(errors).value_or("");
  EXPECT_EQ(log.find("not opening"), std::string::npos) << log;
  EXPECT_EQ(log.find("cannot open a browser"), std::string::npos) << log;
  const std::string handed = files::Read(opened).value_or("");
  const std::filesystem::path page = std::filesystem::canonical(f.DataDir()) / "pages" / "en_pp.html";
  EXPECT_EQ(handed, files::FileUrl(page) + "\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(page));
  // The link does not accept the notice: the next launch still shows it.
  Json prefs;
  if (files::LoadJson(f.DataDir() / "preferences.json", prefs) == files::LoadResult::Loaded) {
    EXPECT_NE(prefs["PrivacyPolicy_CCPA_Accepted"].Int(), 1);
  }
}

}  // namespace
}  // namespace tessgrid::testing
