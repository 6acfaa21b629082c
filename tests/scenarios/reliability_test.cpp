// Short, seeded forms of the reliability campaigns that tools/reliability.sh runs at length:
// random input, kills at random moments, and damaged save files. Under the sanitizers (the asan
// preset) these are the checks that matter most.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include "engine/files.h"
#include "engine/json.h"
#include "monkey.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFirstRun = {"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3"};

// The last `state` answer of a run.
Json LastState(const DriveFixture::Run& run) {
  for (auto it = run.answers.rbegin(); it != run.answers.rend(); ++it)
    if ((*it)["ready"].IsBool()) return *it;
  return Json();
}

// The home page is up, with at most dialogs over it (some, like the daily wheel, close only by
// their own button and leave the back key alone).
bool ShowsHome(const Json& state) {
  auto screens = state["screens"];
  bool home = false;
  for (std::size_t i = 0; i < screens.Size(); ++i) {
    const std::string name = screens.At(i).String();
    if (name == "HomePage")
      home = true;
    else if (home && name.size() > 10 && name.ends_with("BlockBoard"))
      home = false;
  }
  return home;
}

// Runs the commands as a player would, launching the game again whenever it quits by itself (the
// exit dialog) until every command has been given. Answers are gathered across launches.
DriveFixture::Run LaunchUntilDone(DriveFixture& f, std::vector<std::string> commands, const std::string& options,
                                  int* launches) {
  DriveFixture::Run all;
  *launches = 0;
  while (!commands.empty() && *launches < 50) {
    ++*launches;
    auto run = f.Launch(commands, options);
    all.exitCode = run.exitCode;
    all.stderrText = std::move(run.stderrText);
    if (run.exitCode != 0 || run.answers.empty()) break;
    const size_t given = std::min(run.answers.size(), commands.size());
    for (auto& answer : run.answers) all.answers.push_back(std::move(answer));
    commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(given));
    if (!commands.empty()) commands.insert(commands.begin(), "wait 3");  // the new launch starts up
  }
  return all;
}

// A folder where a player has accepted the notice, skipped the lesson and placed three pieces.
void PlayABit(DriveFixture& f) {
  auto commands = kFirstRun;
  for (const char* c : {"place 0 any", "wait 1", "place 1 any", "wait 1", "place 2 any", "wait 2", "quit"})
    commands.emplace_back(c);
  auto run = f.Launch(commands);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
}

// Random taps, drags, raw presses, back keys, pauses, clock jumps both ways and mode starts, with
// ads that fail or never fill and a server that refuses every request: the game neither crashes
// nor counts an error, and the back key always leads home.
TEST(Reliability, RandomInputNeitherBreaksTheGameNorStrandsThePlayer) {
  struct Case {
    std::uint64_t seed;
    const char* options;
  };
  const Case cases[] = {
      {11, "--ads error --server http://127.0.0.1:9"},
      {12, "--ads none"},
      {13, "--ads fill --language ar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    DriveFixture f;
    monkey::Options options;
    options.seed = c.seed;
    options.inputs = 1200;
    auto commands = monkey::Commands(options);
    for (auto& line : monkey::WayHome()) commands.push_back(std::move(line));
    int launches = 0;
    auto run = LaunchUntilDone(f, commands, fmt::format("--clock {} --seed {} {}", options.clock, c.seed, c.options),
                               &launches);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(run.stderrText.size() > 4000 ? run.stderrText.size() - 4000
                                                                                     : 0);
    ASSERT_GE(run.answers.size(), commands.size());
    bool home = false;
    for (const auto& answer : run.answers) {
      if (!answer["ready"].IsBool()) continue;
      EXPECT_EQ(answer["errors"].Int(), 0) << run.stderrText.substr(0, 4000);
      home = home || ShowsHome(answer);
    }
    EXPECT_TRUE(home) << "the back key never led home; last: " << LastState(run).Dump();
  }
}

// Starts the driver on `commands` and kills it outright after `delay`.
void KillDuring(DriveFixture& f, const std::vector<std::string>& commands, std::chrono::milliseconds delay) {
  const fs::path script = f.Folder() / "kill_commands.txt";
  {
    std::ofstream out(script);
    for (const auto& c : commands) out << c << '\n';
  }
  const std::string program = std::string(TESSGRID_BUILD_DIR) + "/tessgrid-drive";
  const std::string dataDir = f.DataDir().string();
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(script.c_str(), O_RDONLY);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(program.c_str(), program.c_str(), "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// Killed at random moments of random play, the game always starts again, and what it had saved
// is still there: the best score never falls, the notice and the lesson stay behind the player.
TEST(Reliability, AKillAtAnyMomentLosesNothingThatWasSaved) {
  DriveFixture f;
  PlayABit(f);
  std::mt19937 rng(7);
  std::int64_t best = 0;
  for (int kill = 0; kill < 6; ++kill) {
    SCOPED_TRACE(kill);
    monkey::Options options;
    options.seed = 100 + static_cast<std::uint64_t>(kill);
    options.inputs = 600;
    options.stateEvery = 0;
    KillDuring(f, monkey::Commands(options), std::chrono::milliseconds(150 + rng() % 900));
    auto run = f.Launch({"wait 3", "state", "quit"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Json state = LastState(run);
    EXPECT_TRUE(state["ready"].Bool()) << state.Dump();
    EXPECT_EQ(state["overlay"].IsNull(), true) << "the privacy notice came back";
    EXPECT_NE(state["mode"].String(), "Tutorial");
    EXPECT_GE(state["best"].Int(), best);
    best = std::max(best, state["best"].Int());
    Json prefs;
    EXPECT_EQ(files::LoadJson(f.DataDir() / "preferences.json", prefs), files::LoadResult::Loaded);
  }
}

enum class Damage { Truncated, Noise, WrongTypes, Extreme, Empty };

std::string Damaged(const std::string& data, Damage damage, std::mt19937& rng) {
  const bool json = !data.empty() && (data[0] == '{' || data[0] == '[');
  static const std::regex number(R"((^|[^\w".])-?\d+(\.\d+)?)");
  switch (damage) {
    case Damage::Truncated: return data.substr(0, data.size() / 2);
    case Damage::Noise: {
      std::string noise(std::max<size_t>(data.size(), 16), '\0');
      for (auto& ch : noise) ch = static_cast<char>(rng() & 0xff);
      return noise;
    }
    case Damage::WrongTypes: return json ? std::regex_replace(data, number, "$1\"x\"") : R"({"a":[1,{"b":null}]})";
    case Damage::Extreme:
      return json ? std::regex_replace(data, number, "$1-99999999999999999999")
                  : data.substr(0, 8) + std::string(data.size() > 8 ? data.size() - 8 : 0, '\xff');
    case Damage::Empty: return {};
  }
  return data;
}

// Each save file in turn is cut short, filled with noise, given wrong types or extreme numbers or
// emptied: the game still starts, and the features whose files were left alone keep their
// progress (the classic best lives in the game record).
TEST(Reliability, ADamagedSaveFileNeverStopsTheGame) {
  DriveFixture base;
  PlayABit(base);
  auto reference = base.Launch({"wait 3", "state", "quit"});
  const Json before = LastState(reference);
  ASSERT_TRUE(before["ready"].Bool());
  std::vector<fs::path> saves;
  for (const auto& entry : fs::recursive_directory_iterator(base.DataDir()))
    if (entry.is_regular_file() && entry.path().filename() != "native.jsonl") saves.push_back(entry.path());
  std::sort(saves.begin(), saves.end());
  ASSERT_GT(saves.size(), 8u);
  std::mt19937 rng(3);
  int round = 0;
  for (const auto& save : saves) {
    const auto relative = fs::relative(save, base.DataDir());
    const auto damage = static_cast<Damage>(round++ % 5);
    SCOPED_TRACE(relative.string() + " damage " + std::to_string(static_cast<int>(damage)));
    DriveFixture f;
    fs::copy(base.DataDir(), f.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto data = files::Read(save);
    ASSERT_TRUE(data);
    ASSERT_TRUE(files::WriteAtomic(f.DataDir() / relative, Damaged(*data, damage, rng)));
    auto run = f.Launch({"wait 3", "state", "quit"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Json after = LastState(run);
    if (relative == "preferences.json") {
      // The preferences hold the consent: a player who lost them is asked again, and no more.
      EXPECT_TRUE(after["ready"].IsBool());
      continue;
    }
    EXPECT_TRUE(after["ready"].Bool()) << after.Dump();
    if (relative != "gamedata_json.dat") {
      EXPECT_EQ(after["best"].Int(), before["best"].Int());
    }
    EXPECT_NE(after["mode"].String(), "Tutorial");
  }
}

}  // namespace
}  // namespace tessgrid::testing
