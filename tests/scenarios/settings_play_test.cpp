// What the settings file, the device's country and the first seconds of a launch mean to the
// player, from the real launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* STORE_PAGE = "https://store.example.net/apps/details";

int Pref(const DriveFixture& f, const std::string& key) {
  auto prefs = ReadJson(f.DataDir() / "preferences.json");
  return prefs ? static_cast<int>((*prefs)[key].Int(0)) : -1;
}

fs::path WriteFile(const DriveFixture& f, const std::string& name, const std::string& text) {
  fs::path file = f.Folder() / name;
  std::ofstream(file) << text;
  return file;
}

// A fresh player past the lessons goes home from the board's settings and opens the menu.
const std::vector<std::string> TO_THE_MENU =
    Then(PAST_THE_LESSONS, {"tap TraditionalBlockBoard/Menu", "wait 1", "tap Buttons/Home", "wait 2",
                            "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap HomePage/Top/Menu", "wait 1"});

TEST(SettingsPlay, RateOpensTheStorePageOfTheSettingsAndOnlyThenCountsAsRated) {
  DriveFixture f;
  fs::path settings = WriteFile(f, "settings.json", fmt::format(R"({{"services":{{"storeUrl":"{}"}}}})", STORE_PAGE));
  auto run = f.Launch(Then(TO_THE_MENU, {"tap Buttons/Rate", "wait 1", "tap Answers/Ok", "wait 1", "state", "quit"}),
                      "--country DE --settings '" + settings.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (const Json& a : run.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
  std::vector<Json> opened = NativeCalls(f, "activity", "openUrl");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["url"].String().rfind(std::string(STORE_PAGE) + "?id=net.tessgrid.game", 0), 0u)
      << opened[0].Dump();
  EXPECT_EQ(Pref(f, "rate-complete"), 1);

  // Without a store page nothing opens, and the player is asked again another day.
  DriveFixture bare;
  auto none = bare.Launch(Then(TO_THE_MENU, {"tap Buttons/Rate", "wait 1", "tap Answers/Ok", "wait 1", "quit"}),
                          "--country DE");
  ASSERT_EQ(none.exitCode, 0) << none.stderrText;
  EXPECT_TRUE(NativeCalls(bare, "activity", "openUrl").empty());
  EXPECT_EQ(Pref(bare, "rate-complete"), 0);
}

TEST(SettingsPlay, InAnExcludedCountryTheMenusRateGoesStraightToTheStore) {
  // The country comes from the driver's option, else the settings file, else the system's locale.
  struct Case {
    std::string name, options, settingsCountry, locale;
    bool excluded;
  };
  const std::vector<Case> cases = {
      {"option", "--country jp", "", "C.UTF-8", true},
      {"settings", "", "JP", "C.UTF-8", true},
      {"locale", "", "", "ja_JP.UTF-8", true},
      {"option over settings", "--country DE", "JP", "C.UTF-8", false},
      {"settings over locale", "", "DE", "th_TH.UTF-8", false},
  };
  const char* before = std::getenv("LC_ALL");
  const std::string saved = before ? before : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveFixture f;
    fs::path settings =
        WriteFile(f, "settings.json",
                  fmt::format(R"({{"services":{{"storeUrl":"{}","country":"{}"}}}})", STORE_PAGE, c.settingsCountry));
    ::setenv("LC_ALL", c.locale.c_str(), 1);
    auto run = f.Launch(Then(TO_THE_MENU, {"tap Buttons/Rate", "wait 1", "state", "quit"}),
                        c.options + " --settings '" + settings.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    JsonView state = run.answers[run.answers.size() - 2];
    EXPECT_EQ(Showing(state, "Rate"), !c.excluded) << state.Dump();
    EXPECT_EQ(NativeCalls(f, "activity", "openUrl").size(), c.excluded ? 1u : 0u);
  }
  if (before)
    ::setenv("LC_ALL", saved.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

TEST(SettingsPlay, AMissingOrMalformedSettingsFileStopsBothProgramsWithOneLine) {
  DriveFixture f;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"not-json.json", "{\"services\": {"},
      {"not-an-object.json", "[1, 2]"},
      {"services-a-list.json", R"({"services": ["storeUrl"]})"},
      {"number-for-text.json", R"({"services": {"storeUrl": 12}})"},
      {"country-a-name.json", R"({"services": {"country": "Germany"}})"},
  };
  std::vector<fs::path> paths;
  for (const auto& [name, text] : files) paths.push_back(WriteFile(f, name, text));
  paths.push_back(f.Folder() / "absent.json");
  for (const fs::path& file : paths) {
    for (const char* program : {"tessgrid-drive", "tessgrid"}) {
      SCOPED_TRACE(std::string(program) + " " + file.filename().string());
      const fs::path err = f.Folder() / "err.txt";
      const std::string cmd =
          fmt::format("{}/{} --data-dir '{}' --settings '{}' < /dev/null > /dev/null 2> '{}'", TESSGRID_BUILD_DIR,
                      program, f.DataDir().string(), file.string(), err.string());
      const int status = std::system(cmd.c_str());
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 2);
      const std::string text = files::Read(err).value_or("");
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
      EXPECT_NE(text.find(file.filename().string()), std::string::npos) << text;
    }
  }
  EXPECT_FALSE(fs::exists(f.DataDir() / "native.jsonl")) << "the game did not start";
}

TEST(SettingsPlay, ALostClassicGameCountsItsEndAndShowsTheEnding) {
  DriveFixture f;
  // A returning player: the modes a first score opens are open already, so no guide stops the game.
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":5000})";
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"bot start 1", "wait 120", "state", "quit"}),
                      "--clock 2027-03-10T12:00:00 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_TRUE(run.answers[run.answers.size() - 2]["over"].Bool()) << run.answers[run.answers.size() - 2].Dump();
  EXPECT_EQ(Pref(f, "GameStatistics-GAME_TIMES_OVER_ALL_TIME"), 1);
  // The result's leaderboard strip reports the ending from its own side as well.
  int endings = 0;
  for (const Json& e : NativeCalls(f, "analytics", "send"))
    if (e["name"].String() == "scr_show" && e["params"]["scr_name"].String() == "ending_scr" &&
        e["params"]["source"].String() == "main_scr")
      ++endings;
  EXPECT_EQ(endings, 1);
}

// The analytics events of one name, as (the two parameters given) pairs.
std::vector<std::pair<std::string, std::string>> Sent(const DriveFixture& f, const std::string& name,
                                                      const std::string& first, const std::string& second) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Json& e : NativeCalls(f, "analytics", "send"))
    if (e["name"].String() == name) out.emplace_back(e["params"][first].String(), e["params"][second].String());
  return out;
}

TEST(SettingsPlay, TheMorePagesCardsSendTheirClickOnceAndTheirScreen) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  const std::vector<std::string> toMore =
      Then(PAST_THE_LESSONS, {"tap TraditionalBlockBoard/Menu", "wait 1", "tap Buttons/Home", "wait 2",
                              "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap Cards/More", "wait 1"});
  // The featured Jigsaw Challenge: its featured click alone, then its page.
  DriveFixture featured;
  auto run = featured.Launch(Then(toMore, {"tap MorePage/Featured/ModeCard/Root/Button", "wait 2", "state", "quit"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(Showing(run.answers[run.answers.size() - 2], "JigsawChallengePage"));
  EXPECT_EQ(Sent(featured, "feature_btn_click", "btn_name", "source"), (Pairs{{"jigsaw_challenge_btn", "more_scr"}}));
  for (const auto& [button, source] : Sent(featured, "btn_click", "btn_name", "source"))
    EXPECT_NE(button, "jigsaw_challenge_btn") << source;
  Pairs screens = Sent(featured, "scr_show", "scr_name", "source");
  EXPECT_EQ(std::count(screens.begin(), screens.end(),
                       std::pair<std::string, std::string>{"jigsaw_challenge_scr", "more_scr"}),
            1);

  // The Daily Challenge of the page's own list: its click, then today's board and its screen.
  DriveFixture daily;
  run = daily.Launch(Then(toMore, {"tap 778 920", "wait 2", "state", "quit"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.answers[run.answers.size() - 2]["mode"].String(), "Dc");
  Pairs clicks = Sent(daily, "btn_click", "btn_name", "source");
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), std::pair<std::string, std::string>{"dc_btn", "more_scr"}), 1);
  screens = Sent(daily, "scr_show", "scr_name", "source");
  EXPECT_EQ(std::count(screens.begin(), screens.end(), std::pair<std::string, std::string>{"dc_main_scr", "more_scr"}),
            1);
}

// The classic game in progress, as saved: its score and its filled cells.
std::pair<std::int64_t, int> SavedGame(const DriveFixture& f) {
  auto data = ReadJson(f.DataDir() / "gamedata_json.dat");
  if (!data) return {-1, -1};
  JsonView snapshot = (*data)["GameSnapShot"];
  int filled = 0;
  for (std::size_t i = 0; i < snapshot["GridData"].Size(); ++i) filled += snapshot["GridData"].At(i).Bool() ? 1 : 0;
  return {snapshot["Score"].Int(-1), filled};
}

// Runs the driver on the folder with `commands`, then kills it once it has answered them all, so
// nothing is saved on the way out. The feeder outlives the kill, so it holds none of the test's
// output, for which ctest would wait.
void RunThenKill(const DriveFixture& f, const std::vector<std::string>& commands) {
  const fs::path out = f.Folder() / "answers.txt";
  std::string script;
  for (const std::string& c : commands) script += c + "\\n";
  const std::string cmd = fmt::format(
      "(printf '{}'; sleep 60) 2>/dev/null | {}/tessgrid-drive --data-dir '{}' > '{}' 2>/dev/null & echo $!", script,
      TESSGRID_BUILD_DIR, f.DataDir().string(), out.string());
  FILE* proc = ::popen(cmd.c_str(), "r");
  ASSERT_NE(proc, nullptr);
  char pid[32] = {};
  ASSERT_NE(std::fgets(pid, sizeof pid, proc), nullptr);
  ::pclose(proc);
  std::string answers;
  const auto want = static_cast<std::ptrdiff_t>(commands.size());
  for (int i = 0; i < 400 && std::count(answers.begin(), answers.end(), '\n') < want; ++i) {
    ::usleep(10000);
    answers = files::Read(out).value_or("");
  }
  std::system(fmt::format("kill -9 {}", std::stoi(pid)).c_str());
  ASSERT_EQ(std::count(answers.begin(), answers.end(), '\n'), want) << answers;
}

TEST(SettingsPlay, APauseOrAQuitInTheFirstSecondsKeepsTheSavedGame) {
  DriveFixture f;
  auto first = f.Launch(Then(PAST_THE_LESSONS, {"place 0 any", "wait 1", "place 1 any", "wait 1", "quit"}));
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  const auto played = SavedGame(f);
  ASSERT_GT(played.second, 0);
  const fs::path saved = f.Folder() / "saved";
  fs::copy(f.DataDir(), saved, fs::copy_options::recursive);
  auto restore = [&] {
    fs::remove_all(f.DataDir());
    fs::copy(saved, f.DataDir(), fs::copy_options::recursive);
  };

  // Every frame around the hand-over from the loading screen to the game, and every quarter
  // second of the rest of the first three seconds.
  std::vector<int> frames;
  for (int frame = 0; frame <= 180; frame += 15) frames.push_back(frame);
  for (int frame = 80; frame <= 115; ++frame) frames.push_back(frame);
  for (int frame : frames) {
    const std::string wait = fmt::format("wait {:.4f}", frame / 60.0);
    SCOPED_TRACE(wait);
    restore();
    ASSERT_EQ(f.Launch({wait, "quit"}).exitCode, 0);
    EXPECT_EQ(SavedGame(f), played) << "quit";
    restore();
    RunThenKill(f, {wait, "pause"});
    EXPECT_EQ(SavedGame(f), played) << "pause, then killed";
  }
  // A launch killed at once, and one let run, still bring the game back.
  restore();
  RunThenKill(f, {"wait 0.5"});
  auto back = f.Launch({"wait 4", "state", "quit"});
  ASSERT_EQ(back.exitCode, 0) << back.stderrText;
  EXPECT_EQ(back.answers[1]["score"].Int(-1), played.first);
  EXPECT_EQ(SavedGame(f), played);
}

}  // namespace
}  // namespace tessgrid::testing
