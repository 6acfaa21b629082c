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

// A `state` answer's screens as the judge reads them: each showing screen with the screens that
// opened it, the popup owner it was asked for by and what showed when it appeared.
struct Screen {
  const char* name;
  std::vector<const char*> openedBy = {};
  const char* owner = nullptr;
  std::vector<const char*> over = {};
  bool closing = false;
};

Json StateOf(const std::vector<Screen>& screens) {
  Json state = Json::Object();
  JsonView pages = state.Set("pageScreens");
  pages.MakeObject();
  for (const char* page : {"TraditionalBlockBoard", "IqBlockBoard", "PuzzleBlockBoard", "HomePage"})
    pages.Set(page).SetString("page");
  pages.Set("DCPage").SetString("fullscreen");
  JsonView stack = state.Set("stack");
  stack.MakeArray();
  auto names = [](JsonView list, const std::vector<const char*>& from) {
    list.MakeArray();
    for (const char* n : from) list.Append().SetString(n);
  };
  for (const Screen& s : screens) {
    JsonView e = stack.Append();
    e.Set("name").SetString(s.name);
    names(e.Set("openedBy"), s.openedBy);
    if (s.owner)
      e.Set("owner").SetString(s.owner);
    else
      e.Set("owner").SetNull();
    names(e.Set("over"), s.over);
    e.Set("closing").SetBool(s.closing);
  }
  return state;
}

// The judge of the random runs: a dialog that came by itself over another, over a page that
// covers its own, or after its page went is a fault; what the player stacked on a dialog, a dialog
// on its way out, a toast and a popup of the page in front are not.
TEST(Reliability, TheJudgeTellsAStrayDialogFromOneThePlayerStacked) {
  struct Case {
    const char* what;
    std::vector<Screen> screens;
    const char* fault;  // a part of the fault's words, or null when the screens are sound
  };
  const Case cases[] = {
      {"the home page's popup",
       {{"TraditionalBlockBoard"},
        {"HomePage", {}, nullptr, {"TraditionalBlockBoard"}},
        {"DailyRewardPopup", {}, "HomePage", {"TraditionalBlockBoard", "HomePage"}}},
       nullptr},
      {"the rules by a timer over the settings the player opened",
       {{"IqBlockBoard"},
        {"Setting", {"IqBlockBoard"}, nullptr, {"IqBlockBoard"}},
        {"IqRule", {}, nullptr, {"IqBlockBoard", "Setting"}}},
       "2 dialogs at once over IqBlockBoard: Setting, IqRule"},
      {"the exit question after its home page went",
       {{"ExitConfirm", {"HomePage"}, nullptr, {"HomePage"}}, {"TraditionalBlockBoard", {"HomePage"}}},
       "ExitConfirm stands for HomePage, which has gone"},
      {"the daily spin left beneath a page that came late",
       {{"TraditionalBlockBoard"},
        {"HomePage"},
        {"DailyRewardPopup", {}, "HomePage", {"TraditionalBlockBoard", "HomePage"}},
        {"DCPage", {}, nullptr, {"TraditionalBlockBoard", "HomePage", "DailyRewardPopup"}}},
       "DailyRewardPopup stands for HomePage, which DCPage now covers"},
      {"a board's guide that stays when the home page comes over the board",
       {{"TraditionalBlockBoard"},
        {"HomePage", {"TraditionalBlockBoard"}},
        {"IqGuide", {}, "TraditionalBlockBoard", {}}},
       "IqGuide stands for TraditionalBlockBoard, which HomePage now covers"},
      {"the shop opened from the settings",
       {{"TraditionalBlockBoard"},
        {"Setting", {"TraditionalBlockBoard"}},
        {"RotateItemShop", {"Setting", "TraditionalBlockBoard"}}},
       nullptr},
      {"the sign-in board from a tip, opened from the settings, that has closed",
       {{"TraditionalBlockBoard"},
        {"Setting", {"TraditionalBlockBoard"}},
        {"LoginBoard", {"LoginTip", "Setting", "TraditionalBlockBoard"}}},
       nullptr},
      {"a dialog the player opened from one that has closed, beside a popup",
       {{"TraditionalBlockBoard"},
        {"LoginBoard", {"LoginTip", "TraditionalBlockBoard"}},
        {"IqGuide", {}, "TraditionalBlockBoard"}},
       "2 dialogs at once"},
      {"a popup over the settings on their way out",
       {{"TraditionalBlockBoard"},
        {"Setting", {"TraditionalBlockBoard"}, nullptr, {}, true},
        {"IqGuide", {}, "TraditionalBlockBoard"}},
       nullptr},
      {"a toast over a dialog",
       {{"TraditionalBlockBoard"},
        {"Setting", {"TraditionalBlockBoard"}},
        {"Toast", {}, nullptr, {"TraditionalBlockBoard", "Setting"}}},
       nullptr},
      {"the Jigsaw Challenge page, which takes the home page's place, and its push",
       {{"TraditionalBlockBoard"},
        {"JigsawChallengePage", {}, nullptr, {"TraditionalBlockBoard", "HomePage"}},
        {"JigsawChallengePush", {}, "JigsawChallengePage"}},
       nullptr},
      {"the board's settings over the Jigsaw Challenge page",
       {{"TraditionalBlockBoard"},
        {"JigsawChallengePage", {}, nullptr, {"TraditionalBlockBoard", "HomePage"}},
        {"Setting", {"TraditionalBlockBoard"}}},
       "Setting stands for TraditionalBlockBoard, which JigsawChallengePage now covers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> faults = monkey::Judge(StateOf(c.screens));
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
}

// Player input only, in both languages and at the three screen shapes, judged after every
// command: no crash, no error, and never two dialogs at once or one over a later screen.
TEST(Reliability, JudgedPlayerInputNeverStacksStrayDialogs) {
  struct Case {
    std::uint64_t seed;
    const char* language;
    int width, height;
  };
  const Case cases[] = {{25, "en", 1080, 1920}, {29, "ar", 1080, 2400}, {33, "en", 1440, 1920}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    DriveFixture f;
    monkey::Options options;
    options.seed = c.seed;
    options.inputs = 700;
    options.playerOnly = true;
    options.width = c.width;
    options.height = c.height;
    const auto commands = monkey::Commands(options);
    for (const auto& command : commands) ASSERT_FALSE(command.starts_with("start ")) << "player input only";
    monkey::RunOptions run;
    run.drive = std::string(TESSGRID_BUILD_DIR) + "/tessgrid-drive";
    run.dataDir = f.DataDir().string();
    run.driverArgs = {"--seed",     std::to_string(c.seed),
                      "--clock",    options.clock,
                      "--size",     fmt::format("{}x{}", c.width, c.height),
                      "--language", c.language,
                      "--ads",      "fill"};
    const monkey::Summary summary = monkey::RunJudged(commands, run);
    EXPECT_FALSE(summary.Failed()) << summary.Line();
    EXPECT_EQ(summary.answers, summary.commands);
    EXPECT_GE(summary.states * 2, summary.commands) << "a look after every command";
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
