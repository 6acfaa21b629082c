// Every program of the project, the game's and the tools', meets a bad option the same way: one
// line on standard error that says what is wrong, nothing on standard output, and exit code 2.
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/files.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

// What a finished command left behind. An exitCode of -1 means that it did not end by a normal
// exit, so it matches none of the expected codes.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

// Runs `command` through the shell in `folder`, with no standard input; its output is kept
// beside the folder.
Outcome RunIn(const fs::path& folder, const std::string& command) {
  // The files lie outside `folder`, because the tests check that the folder is still empty
  // afterwards. Each run overwrites them, so their contents are read before returning.
  const fs::path out = folder.parent_path() / "out.txt", err = folder.parent_path() / "err.txt";
  // The redirections belong to the command and not to `cd`; if `cd` fails, the command is not run.
  const std::string line =
      fmt::format("cd '{}' && {} </dev/null >'{}' 2>'{}'", folder.string(), command, out.string(), err.string());
  int status = std::system(line.c_str());
  Outcome o;
  // A program that is missing gives the shell's exit code 127, so it cannot pass for one that
  // refused its option with 2.
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = files::Read(out).value_or("");
  o.err = files::Read(err).value_or("");
  return o;
}

// Gives each test an empty folder "here" to run programs in, and beside it an ordinary file that
// serves as a bad data folder.
class BadOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / fmt::format("tessgrid-bad-options-{}", ::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder / "here");
    std::ofstream(folder / "a-file") << "not a folder";
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(BadOptions, EveryProgramAnswersWithOneLineAndExitCodeTwo) {
  // The programs come from the build folder and the scripts from the source tree, so both must be
  // present for this test.
  const std::string bin = TESSGRID_BUILD_DIR, tools = std::string(TESSGRID_SOURCE_DIR) + "/tools";
  const std::string file = (folder / "a-file").string(), out = (folder / "gallery").string();
  struct Case {
    std::string command;
    std::string says;  // a piece of the one line
  };
  // Each row breaks one thing. Some name files that do not exist, such as s.json and a.json, and
  // still expect the complaint to be about --bogus, so the options have to be checked before any
  // file is opened. Rows that expect "SEED" are about a positional argument, which has no option
  // name to quote.
  const Case cases[] = {
      {bin + "/tessgrid --bogus", "--bogus"},
      {bin + "/tessgrid --size abc", "--size"},
      {bin + "/tessgrid --language fr", "--language"},
      {bin + "/tessgrid --data-dir '" + file + "'", "--data-dir"},
      {bin + "/tessgrid-drive --seed -1", "--seed"},
      {bin + "/tessgrid-drive --seed 12x", "--seed"},
      {bin + "/tessgrid-drive --data-dir '" + file + "/data'", "--data-dir"},
      {bin + "/tessgrid --link notalink", "--link takes an app link"},
      {bin + "/tessgrid-drive --link notalink", "--link takes an app link"},
      {bin + "/tessgrid-drive --link tessgrid://", "--link takes an app link"},
      // A switch the game does not have: the line names the ones it has.
      {bin + "/tessgrid-drive --data-dir '" + (folder / "drive").string() + "' --switch nosuch=1",
       "no switch named nosuch; the switches are IsDc, "},
      {bin + "/tessgrid-server --bogus", "--bogus"},
      {bin + "/tessgrid-server --port 70000", "--port"},
      {bin + "/tessgrid-server --port", "--port"},
      {bin + "/tessgrid-server --data-dir '" + file + "'", "--data-dir"},
      {bin + "/tessgrid-server --data-dir '" + file + "/below'", "--data-dir"},
      {bin + "/tessgrid-bot --seed -1", "--seed"},
      {bin + "/tessgrid-bot --games 0", "--games"},
      {bin + "/tessgrid-bot --levels 1,x", "--levels"},
      {bin + "/tessgrid-bot --bogus", "--bogus"},
      {bin + "/tessgrid-dailygen --seed -1", "--seed"},
      {bin + "/tessgrid-dailygen --games abc", "--games"},
      {bin + "/tessgrid-dailygen --bogus 1", "--bogus"},
      {bin + "/tessgrid-monkey --seed -1", "--seed"},
      {bin + "/tessgrid-monkey --inputs many", "--inputs"},
      {bin + "/tessgrid-monkey --bogus", "--bogus"},
      {bin + "/tessgrid-monkey --size 1080", "--size"},
      {bin + "/tessgrid-monkey --data-dir x", "--data-dir goes with --drive"},
      {bin + "/tessgrid-puzzlegen assets -1", "SEED"},
      {bin + "/tessgrid-puzzlegen --bogus", "--bogus"},
      {bin + "/tessgrid-adconfig --settings s.json --asset a.json --bogus", "--bogus"},
      {bin + "/tessgrid-activitypack", "usage"},
      {bin + "/tools/tessgrid-assetpack", "usage"},
      {tools + "/gallery.sh '" + out + "' --size abc", "--size takes WxH"},
      {tools + "/gallery.sh '" + out + "' --jobs 0", "--jobs"},
      {tools + "/days35.sh '" + out + "' --days x", "--days"},
      {tools + "/reliability.sh --jobs 0", "--jobs"},
      {tools + "/reliability.sh --preset fast", "--preset"},
      {tools + "/tidy.sh --bogus", "--bogus"},
      {"python3 " + tools + "/text_check.py answers 12x-5", "12x-5"},
      {"python3 " + tools + "/soundcheck.py --wav", "--wav"},
      {"python3 " + tools + "/jigsaw_challenge/make_levels.py pack 1 -1", "SEED"},
  };
  for (const Case& c : cases) {
    Outcome o = RunIn(folder / "here", c.command);
    EXPECT_EQ(o.exitCode, 2) << c.command << "\n" << o.err;
    // This counts line ends, so a message without a final newline fails just as one of two lines
    // does.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.command << "\n" << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << c.command << "\n" << o.err;
    EXPECT_EQ(o.out, "") << c.command;
  }
  // Checked once after the loop, so it covers all the commands; a relative path such as the `x`
  // given to tessgrid-monkey would show up here.
  EXPECT_TRUE(fs::is_empty(folder / "here")) << "a refused program leaves the folder it ran in alone";
  EXPECT_FALSE(fs::exists(folder / "gallery")) << "nor makes the output folder of a refused gallery";
}

// The driver's help ends with its commands, one line each, the verb first: every command the
// documents describe has its line.
TEST_F(BadOptions, TheDriversHelpListsItsCommandsOneALine) {
  Outcome help = RunIn(folder / "here", fmt::format("{}/tessgrid-drive --help", TESSGRID_BUILD_DIR));
  EXPECT_EQ(help.exitCode, 0);
  // The leading newline makes sure that this is a heading at the start of a line and not the word
  // inside a sentence.
  const std::size_t from = help.out.find("\nCommands");
  ASSERT_NE(from, std::string::npos) << help.out;
  std::map<std::string, int> lines;
  std::istringstream list(help.out.substr(from + 1));
  std::string line;
  std::getline(list, line);  // the heading
  // The first word of each line counts as a verb, whatever its indent, and blank lines are
  // skipped. A long description wrapped onto a second line would therefore count its first word as
  // well.
  while (std::getline(list, line)) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (!verb.empty()) ++lines[verb];
  }
  // A verb that the help does not list reads as 0 and one listed twice as 2, so both fail. Verbs
  // in the help that are missing from this list go unnoticed; add new commands here.
  for (const char* verb :
       {"wait", "tap",  "press",    "move",   "release",   "drag",  "carry",  "turn",  "place",   "pack",
        "back", "type", "pause",    "resume", "link",      "clock", "start",  "state", "widgets", "screenshot",
        "quit", "best", "rewardui", "show",   "boardview", "rects", "jigsaw", "bot"})
    EXPECT_EQ(lines[verb], 1) << verb << "\n" << help.out;
}

// With no --data-dir the local server keeps its data under XDG_DATA_HOME, as its help says, and
// writes nothing into the folder it was started from.
TEST_F(BadOptions, TheServersDefaultFolderIsUnderXdgDataHome) {
  const std::string server = fmt::format("{}/tessgrid-server", TESSGRID_BUILD_DIR);
  Outcome help = RunIn(folder / "here", fmt::format("{} --help", server));
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("$XDG_DATA_HOME/tessgrid-server"), std::string::npos) << help.out;

  const fs::path xdg = folder / "xdg";
  // The server runs until it is stopped, so `timeout` sends it TERM after two seconds. The exit
  // code is then that of `timeout`, which is why it is not checked. The address has to be in the
  // output file by that time, so the server must not leave it in a buffer.
  Outcome ran =
      RunIn(folder / "here", fmt::format("XDG_DATA_HOME='{}' timeout -s TERM 2 {} --port 0", xdg.string(), server));
  EXPECT_EQ(ran.out.rfind("http://127.0.0.1:", 0), 0u) << ran.out << ran.err;
  // The test never creates the xdg folder, so the server has to make the parent folder as well as
  // its own.
  EXPECT_TRUE(fs::is_directory(xdg / "tessgrid-server"));
  EXPECT_TRUE(fs::is_empty(folder / "here"));
}

}  // namespace
}  // namespace tessgrid
