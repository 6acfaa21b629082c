// What a game leaves on the disk and the line, from the real launch: a game's records outlive a
// kill on its result, preferences.json stays small however it was filled, saved values out of
// their range are read within it, and a redirect cannot take a request off the loopback rule.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/game_snapshot.h"
#include "scenarios/drive_fixture.h"
#include "scenarios/drive_session.h"
#include "support/local_server.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

const std::string OPTIONS = "--clock 2027-03-10T12:00:00 --ads none";
constexpr int SINGLE = 101;
constexpr int TEE = 118;

// A board of alternating holes: a single cell fits in any hole and clears nothing, and no piece
// of two cells or more fits anywhere, so the game is lost by the first placement.
std::vector<std::string> Checkerboard() {
  std::vector<std::string> rows;
  for (int r = 0; r < 9; ++r) {
    std::string row;
    for (int c = 0; c < 9; ++c) row += (r + c) % 2 == 0 ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

// A folder past the consent and the lessons, with the classic game above at `score` (one single
// cell and two T pieces dealt) and a best of `best`.
void LayLastMove(const DriveFixture& f, int score, int best) {
  std::optional<Json> save = ReadJson(f.DataDir() / "gamedata_json.dat");
  ASSERT_TRUE(save);
  JsonView snap = save->View()["GameSnapShot"];
  SetSavedBoard(snap, Checkerboard(), {SINGLE, TEE, TEE}, score, 0);
  JsonView layers = snap.Set("ExtraNumbersData");
  layers.MakeArray();
  for (int i = 0; i < 81; ++i) layers.Append().SetInt(0);
  snap.Set("PrevBestScore").SetInt(best);
  save->View().Set("BestScore").SetInt(best);
  ASSERT_TRUE(files::WriteAtomic(f.DataDir() / "gamedata_json.dat", save->Dump()));
  // No items on pieces of another game.
  fs::remove(f.DataDir() / "blockItemInfo");
}

void FirstLaunch(DriveFixture& base) {
  ASSERT_EQ(base.Launch(Then(PAST_THE_LESSONS, {"quit"}), OPTIONS).exitCode, 0);
}

void CopyFolder(const DriveFixture& from, const DriveFixture& to) {
  fs::copy(from.DataDir(), to.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Changes the folder's preferences.json as `edit` says; false when it does not read or write.
bool EditPreferences(const DriveFixture& f, const std::function<void(JsonView)>& edit) {
  std::optional<Json> prefs = ReadJson(f.DataDir() / "preferences.json");
  if (!prefs) return false;
  edit(prefs->View());
  return files::WriteAtomic(f.DataDir() / "preferences.json", prefs->Dump(1));
}

// Plays the last move, stays `seconds` on the result, and kills the game there.
void LoseAndKill(const DriveFixture& f, int seconds) {
  Session s(f, OPTIONS);
  // A returning player starts at the home page; the game goes on past it.
  ASSERT_TRUE(s.Send("wait 2")["ok"].Bool());
  ASSERT_TRUE(s.Send("start Tradition")["ok"].Bool());
  ASSERT_TRUE(s.Send("wait 2")["ok"].Bool());
  ASSERT_TRUE(s.Send("drag 0 0 0")["ok"].Bool());
  ASSERT_TRUE(s.Send(fmt::format("wait {}", seconds))["ok"].Bool());
  Json state = s.Send("state");
  ASSERT_TRUE(state["over"].Bool()) << state.Dump();
  s.Kill();
}

// A classic game lost with a new best, then killed on its result after a few seconds: the next
// launch reads the new best, and the points the game earned toward the jigsaws.
TEST(GameRecords, ANewBestAndTheJigsawPointsOfAGameOutliveAKillOnItsResult) {
  DriveFixture base;
  FirstLaunch(base);
  constexpr int OLD_BEST = 5, SCORE = 80, POINTS_BEFORE = 300;
  DriveFixture f;
  CopyFolder(base, f);
  LayLastMove(f, SCORE, OLD_BEST);
  // The jigsaws are open to this player, so the game's points count toward them.
  Json jigsaw = Json::Object();
  jigsaw.View().Set("guideShown").SetBool(true);
  jigsaw.View().Set("totalScore").SetInt(POINTS_BEFORE);
  jigsaw.View().Set("unlockMaxScore").SetInt(POINTS_BEFORE);
  ASSERT_TRUE(files::WriteAtomic(f.DataDir() / "jigsaw.bat", jigsaw.Dump()));

  LoseAndKill(f, 5);

  auto again = f.Launch({"wait 3", "state", "quit"}, OPTIONS);
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  JsonView state = again.answers[1];
  EXPECT_GT(state["best"].Int(), SCORE) << state.Dump();
  EXPECT_GT(state["jigsaw"]["points"].Int(), POINTS_BEFORE) << state.Dump();
  std::printf("best %lld over %d, jigsaw points %lld over %d after the kill\n",
              static_cast<long long>(state["best"].Int()), OLD_BEST,
              static_cast<long long>(state["jigsaw"]["points"].Int()), POINTS_BEFORE);
}

// preferences.json filled by 20,000 old games' counters, or by 20,000 keys that nothing reads,
// comes under 200 KB after one game, killed on its result; the player's own keys stay.
TEST(GameRecords, AGrownPreferencesFileShrinksAfterOneGame) {
  DriveFixture base;
  FirstLaunch(base);
  struct Case {
    const char* what;
    std::function<std::string(int)> key;
  };
  const Case cases[] = {
      {"old games' statistics", [](int i) { return fmt::format("GameStatistics-SCORE_{}", 100000 + i); }},
      {"old days' statistics", [](int i) { return fmt::format("GameStatistics-COMBO_COUNT_DAY_{}", 2400000 + i); }},
      {"keys nothing reads", [](int i) { return fmt::format("left-by-someone-{:05}", i); }},
  };
  constexpr int KEYS = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriveFixture f;
    CopyFolder(base, f);
    LayLastMove(f, 80, 5);
    std::size_t ownKeys = 0;
    ASSERT_TRUE(EditPreferences(f, [&](JsonView prefs) {
      ownKeys = prefs.Size();
      for (int i = 0; i < KEYS; ++i) prefs.Set(c.key(i)).SetString(std::string(20, 'x'));
    }));
    const std::uintmax_t before = fs::file_size(f.DataDir() / "preferences.json");

    LoseAndKill(f, 3);

    const std::uintmax_t after = fs::file_size(f.DataDir() / "preferences.json");
    std::printf("%s: preferences.json %ju bytes before, %ju after one game\n", c.what, before, after);
    EXPECT_LT(after, 200u << 10);
    std::optional<Json> kept = ReadJson(f.DataDir() / "preferences.json");
    ASSERT_TRUE(kept);
    EXPECT_GE(kept->View().Size(), ownKeys) << "the game's own keys stay";
    // The consent and the lessons are not asked for again, and the best is the new one.
    auto again = f.Launch({"wait 3", "state", "quit"}, OPTIONS);
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_TRUE(again.answers[1]["overlay"].IsNull()) << again.answers[1].Dump();
    EXPECT_EQ(again.answers[1]["mode"].String(), "Tradition");
    EXPECT_GT(again.answers[1]["best"].Int(), 80);
  }
}

// Saved counts and scores out of their range are read within it, and the next save keeps them so.
TEST(GameRecords, SavedValuesOutOfTheirRangeAreReadWithinIt) {
  DriveFixture base;
  FirstLaunch(base);
  struct Case {
    const char* what;
    const char* file;
    std::function<void(JsonView)> spoil;
    std::vector<std::string> commands;
    std::function<void(JsonView state, const DriveFixture& f)> check;
  };
  auto iq = [](double score, double best) {
    return [score, best](JsonView s) {
      s.Set("IsIqUnlocked").SetBool(true);
      s.Set("GuideShown").SetBool(true);
      s.Set("RuleShown").SetBool(true);
      s.Set("NewGameCount").SetInt(3);  // a first entry would start the rating afresh
      s.Set("IqScore").SetNumber(score);
      s.Set("BestIqScore").SetNumber(best);
    };
  };
  auto rating = [](std::int64_t expected) {
    return [expected](JsonView state, const DriveFixture& f) {
      EXPECT_EQ(state["mode"].String(), "Iq");
      EXPECT_EQ(state["score"].Int(), expected) << state.Dump();
      std::optional<Json> saved = ReadJson(f.DataDir() / "iqMode.bat");
      ASSERT_TRUE(saved);
      EXPECT_EQ((*saved)["IqScore"].Int(), expected);
      EXPECT_GE((*saved)["BestIqScore"].Int(), expected);
    };
  };
  const std::vector<std::string> IQ = {"wait 3", "start Iq", "wait 3", "state", "quit"};
  const std::vector<std::string> HOME = {"wait 3", "state", "quit"};
  // The game shows the points the jigsaws have counted so far, never more than it holds.
  auto points = [](std::int64_t expected) {
    return [expected](JsonView state, const DriveFixture& f) {
      std::optional<Json> saved = ReadJson(f.DataDir() / "jigsaw.bat");
      ASSERT_TRUE(saved);
      EXPECT_EQ((*saved)["totalScore"].Int(), expected);
      EXPECT_GE(state["jigsaw"]["points"].Int(), 0) << state.Dump();
      EXPECT_LE(state["jigsaw"]["points"].Int(), expected) << "the file and the game agree";
    };
  };
  auto items = [](std::int64_t expected) {
    return [expected](JsonView state, const DriveFixture&) { EXPECT_EQ(state["rotateItems"].Int(), expected); };
  };
  const Case cases[] = {
      {"a rating of -1", "iqMode.bat", iq(-1, -1), IQ, rating(0)},
      {"a rating past the int range", "iqMode.bat", iq(2147483648.0, 2147483648.0), IQ, rating(MAX_SCORE)},
      {"a rating of 1e308", "iqMode.bat", iq(1e308, 1e308), IQ, rating(MAX_SCORE)},
      {"jigsaw points of -1", "jigsaw.bat",
       [](JsonView s) {
         s.Set("totalScore").SetInt(-1);
         s.Set("unlockMaxScore").SetInt(-1);
       },
       HOME, points(0)},
      {"jigsaw points of 1e308", "jigsaw.bat", [](JsonView s) { s.Set("totalScore").SetNumber(1e308); }, HOME,
       points(MAX_SCORE)},
      {"rotate items of -5", "gameInfo", [](JsonView s) { s["rotateData"].Set("count").SetInt(-5); }, HOME, items(0)},
      {"rotate items of 1e308", "gameInfo", [](JsonView s) { s["rotateData"].Set("count").SetNumber(1e308); }, HOME,
       items(MAX_COUNT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriveFixture f;
    CopyFolder(base, f);
    std::optional<Json> saved = ReadJson(f.DataDir() / c.file);
    Json record = saved ? std::move(*saved) : Json::Object();
    c.spoil(record.View());
    ASSERT_TRUE(files::WriteAtomic(f.DataDir() / c.file, record.Dump()));
    if (std::string(c.file) == "gameInfo") {
      // The count's backup key would otherwise stand in for the spoiled count.
      ASSERT_TRUE(EditPreferences(f, [](JsonView prefs) { prefs.Erase("rotate_count_sync"); }));
    }
    auto run = f.Launch(c.commands, OPTIONS);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    c.check(run.answers[run.answers.size() - 2], f);
  }
}

// A count in the preferences store past its range, as a float or below zero, reads within it.
TEST(GameRecords, AGameCountOutOfItsRangeReadsWithinIt) {
  DriveFixture base;
  FirstLaunch(base);
  struct Case {
    const char* what;
    double saved;
    std::int64_t next;  // the count once the next classic game began
  };
  const Case cases[] = {{"-1", -1, 1}, {"1e308", 1e308, MAX_COUNT}, {"2147483647", 2147483647.0, MAX_COUNT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriveFixture f;
    CopyFolder(base, f);
    LayLastMove(f, 80, 5);
    ASSERT_TRUE(EditPreferences(f, [&](JsonView prefs) { prefs.Set("AllNewGameCount").SetNumber(c.saved); }));
    // The last move loses the game; past the result's strip and lesson, its button starts the next.
    auto run =
        f.Launch({"wait 2", "start Tradition", "wait 2", "drag 0 0 0", "wait 4", "tap LeaderboardStrip/Panel/Continue",
                  "wait 1", "tap Tutorial/Continue", "wait 1", "tap Continue", "wait 3", "state", "quit"},
                 OPTIONS);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::optional<Json> after = ReadJson(f.DataDir() / "preferences.json");
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["AllNewGameCount"].Int(-2), c.next) << run.answers[11].Dump();
  }
}

// The game's sign-in meets a loopback server that redirects it. A redirect to a host the rule
// refuses for plain http (a name this test maps to loopback, so nothing leaves the machine) is not
// followed, and the second server hears nothing; one to a loopback address is followed.
TEST(GameRecords, ARedirectIsHeldToTheRuleOfTheFirstAddress) {
  DriveFixture base;
  FirstLaunch(base);
  struct Case {
    const char* host;
    bool followed;
  };
  const Case cases[] = {{"elsewhere.test", false}, {"127.0.0.1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    std::atomic<int> heard{0}, redirected{0};
    std::string bodies;
    LocalServer second;
    second.server().Post(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
      ++heard;
      bodies += req.body;
      res.status = 401;
    });
    second.Start();
    const std::string port = second.Url().substr(second.Url().rfind(':') + 1);
    LocalServer first;
    first.server().Post(R"(/tessgrid/v1/.*)", [&](const httplib::Request& req, httplib::Response& res) {
      ++redirected;
      res.status = 307;
      res.set_header("Location", fmt::format("http://{}:{}{}", c.host, port, req.path));
    });
    first.Start();

    DriveFixture f;
    CopyFolder(base, f);
    auto run = f.Launch({"wait 12", "state", "quit"},
                        OPTIONS + " --server " + first.Url() + " --resolve elsewhere.test:" + port + ":127.0.0.1", 120);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_GE(redirected.load(), 1) << "the sign-in was asked for";
    if (c.followed) {
      EXPECT_GE(heard.load(), 1) << "a loopback redirect is followed";
    } else {
      EXPECT_EQ(heard.load(), 0) << bodies;
      EXPECT_NE(run.stderrText.find("a redirect to an address not allowed was refused"), std::string::npos);
    }
    first.Stop();
    second.Stop();
  }
}

}  // namespace
}  // namespace tessgrid::testing
