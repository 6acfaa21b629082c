// Jigsaw pictures played through the driver by pointer: how pieces line up, push each other
// out and come back, what a finish pays, and levels that come from the server.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/files.h"
#include "modes/jigsaw/jigsaw_level_data.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;
using testing::DriveFixture;

const std::vector<std::string> START = {"wait 3", "tap Body/Agree", "wait 5"};
// Enough points for every picture, and the mode's guide already seen.
constexpr const char* PROGRESS = R"({"guideShown":true,"totalScore":60000,"unlockMaxScore":60000})";

ConfJigsawLevel Record(const fs::path& file) {
  ConfJigsawLevel level;
  if (auto json = Json::Parse(files::Read(file).value_or(""))) Archive::ReadValue(json->View(), level);
  return level;
}

std::set<std::pair<int, int>> Cells(const ConfJigsawBlock& b, int x, int y) {
  std::set<std::pair<int, int>> out;
  for (const JigsawCell& o : JigsawBlockShape(b.Shape).CellOffsets) out.insert({x + o.x, y + o.y});
  return out;
}

std::string Carry(const ConfJigsawBlock& b) {
  return fmt::format("jigsaw carry {} {} {}", b.Id, b.AnchorPosX, b.AnchorPosY);
}

// A script and the place of each "state" in its answers.
struct Script {
  std::vector<std::string> lines = START;
  std::vector<std::size_t> states;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  void State() {
    states.push_back(lines.size());
    lines.push_back("state");
  }
};

JsonView Piece(JsonView jigsaw, int id) {
  JsonView pieces = jigsaw["pieces"];
  for (std::size_t i = 0; i < pieces.Size(); ++i)
    if (pieces.At(i)["id"].Int(-1) == id) return pieces.At(i);
  return JsonView();
}

TEST(JigsawScenario, AnOddWidthPicturePlayedByPointerLinesUpEjectsAndUndoesAndPaysOnce) {
  const ConfJigsawLevel level = Record(fs::path(TESSGRID_SOURCE_DIR) / "assets/jigsaw/1/level_2.json");
  ASSERT_EQ(level.XLength % 2, 1) << "the second picture is the one of odd width";
  // Two pieces on their holes, and a third dropped where it covers both.
  const ConfJigsawBlock *a = nullptr, *b = nullptr, *c = nullptr;
  glm::ivec2 at{0, 0};
  for (const auto& pa : level.Blocks)
    for (const auto& pb : level.Blocks)
      for (const auto& pc : level.Blocks) {
        if (c || &pa == &pb || &pc == &pa || &pc == &pb) continue;
        auto cellsA = Cells(pa, pa.AnchorPosX, pa.AnchorPosY), cellsB = Cells(pb, pb.AnchorPosX, pb.AnchorPosY);
        for (int x = 0; x < level.XLength && !c; ++x)
          for (int y = 0; y < level.YLength && !c; ++y) {
            auto cellsC = Cells(pc, x, y);
            bool inside = true, hitsA = false, hitsB = false;
            for (auto [cx, cy] : cellsC) {
              inside &= cx >= 0 && cy >= 0 && cx < level.XLength && cy < level.YLength;
              hitsA |= cellsA.count({cx, cy}) > 0;
              hitsB |= cellsB.count({cx, cy}) > 0;
            }
            if (inside && hitsA && hitsB) a = &pa, b = &pb, c = &pc, at = {x, y};
          }
      }
  ASSERT_NE(c, nullptr);

  DriveFixture f;
  std::ofstream(f.DataDir() / "jigsaw.bat") << PROGRESS;
  Script s;
  s.Add("jigsaw level 2");
  s.Add("wait 1");
  s.State();  // 0: the pool full
  s.Add(Carry(*a));
  s.Add(Carry(*b));
  s.Add("wait 0.3");
  s.Add(fmt::format("jigsaw carry {} {} {}", c->Id, at.x, at.y));
  s.Add("wait 0.3");
  s.State();  // 1: the third piece in, both others back in the pool
  s.Add("tap Buttons/Undo");
  s.Add("wait 0.3");
  s.State();  // 2: one undo puts both back
  for (const auto& p : level.Blocks)
    if (&p != a && &p != b) s.Add(Carry(p));
  s.Add("wait 1.5");
  s.State();  // 3: done, the result up, paid
  std::size_t undoUnderResult = s.lines.size();
  s.Add("tap Buttons/Undo");
  s.State();  // 4: still done
  s.Add("sounds");
  std::size_t heardAtTheEnd = s.lines.size() - 1;
  s.Add("tap Dialog/Panel/Body/Main");
  s.Add("wait 2");
  s.Add("sounds");
  std::size_t heardOnTheList = s.lines.size() - 1;
  s.State();  // 5: the list's celebration under way
  s.Add("jigsaw level 2");
  s.Add("wait 1");
  for (const auto& p : level.Blocks) s.Add(Carry(p));
  s.Add("wait 1.5");
  s.State();  // 6: done again, paid nothing more
  auto run = f.Launch(s.lines, "--seed 5");
  ASSERT_EQ(run.answers.size(), s.lines.size()) << run.stderrText;
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (i == undoUnderResult) continue;
    EXPECT_TRUE(run.answers[i]["ok"].Bool()) << s.lines[i] << ": " << run.answers[i].Dump();
  }

  auto state = [&](int n) { return run.answers[s.states[static_cast<std::size_t>(n)]].View(); };
  JsonView before = state(0)["jigsaw"];
  EXPECT_EQ(before["level"].Int(), 2);
  EXPECT_EQ(before["pool"].Int(), static_cast<std::int64_t>(level.Blocks.size()));
  const std::int64_t items = state(0)["rotateItems"].Int();

  JsonView ejected = state(1)["jigsaw"];
  EXPECT_EQ(Piece(ejected, c->Id)["zone"].String(), "board");
  EXPECT_EQ(Piece(ejected, a->Id)["zone"].String(), "pool");
  EXPECT_EQ(Piece(ejected, b->Id)["zone"].String(), "pool");

  JsonView undone = state(2)["jigsaw"];
  EXPECT_EQ(Piece(undone, c->Id)["zone"].String(), "pool");
  for (const ConfJigsawBlock* p : {a, b}) {
    JsonView piece = Piece(undone, p->Id);
    EXPECT_EQ(piece["zone"].String(), "board");
    EXPECT_EQ(piece["cell"].At(0).Int(), p->AnchorPosX);
    EXPECT_EQ(piece["cell"].At(1).Int(), p->AnchorPosY);
  }

  // Every piece sits on its cell, and its picture lies exactly where the board's does: half the
  // board's odd width is not rounded away.
  JsonView done = state(3)["jigsaw"];
  EXPECT_TRUE(done["complete"].Bool());
  EXPECT_EQ(done["state"].String(), "Success");
  for (std::size_t i = 0; i < done["pieces"].Size(); ++i) {
    JsonView p = done["pieces"].At(i);
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_NEAR(p["at"].At(axis).Number(), p["target"].At(axis).Number(), 1.0) << p.Dump();
      EXPECT_NEAR(p["picture"].At(axis).Number(), done["picture"].At(axis).Number(), 1.0) << p.Dump();
    }
  }
  EXPECT_EQ(state(3)["rotateItems"].Int(), items + 2);
  auto screens = state(3)["screens"].Dump();
  EXPECT_NE(screens.find("JigsawResult"), std::string::npos);

  // The result keeps the picture whole: undo cannot be reached under it.
  EXPECT_FALSE(run.answers[undoUnderResult]["ok"].Bool());
  EXPECT_TRUE(state(4)["jigsaw"]["complete"].Bool());
  // The win sounds once, as the picture completes; the list's celebration opens its chest
  // without a second one.
  EXPECT_EQ(run.answers[heardAtTheEnd]["sounds"]["Audio/puzzle_win"].Int(), 1);
  EXPECT_EQ(run.answers[heardOnTheList]["sounds"]["Audio/puzzle_win"].Int(), 1);
  EXPECT_TRUE(run.answers[heardOnTheList]["sounds"]["Audio/box_open"].Int() == 1 ||
              testing::Showing(state(5), "ExtraRewardPopup"))
      << "the picture landed and its reward is offered: " << state(5).Dump();

  EXPECT_TRUE(state(6)["jigsaw"]["complete"].Bool());
  EXPECT_EQ(state(6)["jigsaw"]["finished"].Int(), 1);
  EXPECT_EQ(state(6)["rotateItems"].Int(), items + 2) << "a second finish pays nothing";
}

// The local server on a free port over `data`; stopped with the test.
class LocalServer {
 public:
  explicit LocalServer(const fs::path& data) {
    std::string cmd =
        fmt::format("{}/tessgrid-server --port 0 --data-dir '{}' & echo $!", TESSGRID_BUILD_DIR, data.string());
    proc_ = ::popen(cmd.c_str(), "r");
    char line[128] = {};
    for (int i = 0; i < 2 && proc_ && std::fgets(line, sizeof line, proc_); ++i) {
      std::string text = line;
      text.erase(text.find_last_not_of("\r\n") + 1);
      (text.rfind("http", 0) == 0 ? url_ : pid_) = text;
    }
  }
  ~LocalServer() {
    if (!pid_.empty()) std::system(fmt::format("kill {}", pid_).c_str());
    if (proc_) ::pclose(proc_);
  }
  const std::string& Url() const { return url_; }

 private:
  FILE* proc_ = nullptr;
  std::string url_, pid_;
};

TEST(JigsawScenario, ServedPicturesArriveWithoutARestartAndADamagedFolderNeverPays) {
  DriveFixture f;
  std::ofstream(f.DataDir() / "jigsaw.bat") << PROGRESS;
  fs::path serverData = f.Folder() / "server";
  fs::path served = serverData / "content/release/android/jigsaw";
  fs::create_directories(served);
  // The server hands out the ninth picture's folder cut in half.
  std::string bundle = files::Read(fs::path(TESSGRID_BUILD_DIR) / "data/served/jigsaw/9.ab").value_or("");
  ASSERT_GT(bundle.size(), 1000u);
  std::ofstream(served / "9.ab", std::ios::binary) << bundle.substr(0, bundle.size() / 2);
  const ConfJigsawLevel ninth = Record(fs::path(TESSGRID_SOURCE_DIR) / "tools/server/jigsaw/9/level_9.json");

  {
    LocalServer server(serverData);
    ASSERT_FALSE(server.Url().empty());
    Script s;
    s.Add("wait 2");
    s.State();  // 0: the served manifest has arrived
    s.Add("jigsaw level 9");
    s.Add("wait 2");
    s.Add("jigsaw level 9");
    s.State();  // 1: the damaged folder was refused
    auto run = f.Launch(s.lines, "--server " + server.Url());
    ASSERT_EQ(run.answers.size(), s.lines.size()) << run.stderrText;
    JsonView first = run.answers[s.states[0]]["jigsaw"];
    EXPECT_EQ(first["levels"].Int(), 16) << "served pictures join the list without a restart";
    EXPECT_FALSE(run.answers[s.states[0] + 1]["ok"].Bool());
    EXPECT_FALSE(run.answers[s.states[1] - 1]["ok"].Bool()) << "a damaged folder never loads";
    JsonView after = run.answers[s.states[1]].View();
    EXPECT_EQ(after["jigsaw"]["finished"].Int(), 0);
    EXPECT_EQ(after["screens"].Dump().find("JigsawBlockBoard"), std::string::npos);
    EXPECT_FALSE(fs::exists(f.DataDir() / "jigsaw/1/9.ab")) << "the damaged copy is not kept";
  }

  // The server mends the folder; asking again fetches it, and the picture plays and pays.
  fs::remove(served / "9.ab");
  LocalServer server(serverData);
  Script s;
  s.Add("wait 1");
  s.Add("jigsaw level 9");  // not here yet: asks for it
  s.Add("wait 2");
  s.State();  // 0
  s.Add("jigsaw level 9");
  s.Add("wait 1");
  for (const auto& p : ninth.Blocks) s.Add(Carry(p));
  s.Add("wait 1.5");
  s.State();  // 1
  auto run = f.Launch(s.lines, "--server " + server.Url());
  ASSERT_EQ(run.answers.size(), s.lines.size()) << run.stderrText;
  const std::int64_t items = run.answers[s.states[0]]["rotateItems"].Int();
  EXPECT_TRUE(run.answers[s.states[0] + 1]["ok"].Bool()) << run.answers[s.states[0] + 1].Dump();
  JsonView done = run.answers[s.states[1]].View();
  EXPECT_TRUE(done["jigsaw"]["complete"].Bool());
  EXPECT_EQ(done["jigsaw"]["level"].Int(), 9);
  EXPECT_GT(done["rotateItems"].Int(), items);
}

TEST(JigsawScenario, AServedManifestIsKeptOnlyWhenItReadsAndItsNamesStayInTheirFolder) {
  DriveFixture f;
  fs::path served = f.Folder() / "server/content/release/android/jigsaw";
  fs::create_directories(served);
  auto serve = [&](const std::string& version, const std::string& manifest) {
    std::ofstream(served / "jigsaw_version.json") << version;
    std::ofstream(served / "jigsaw_manifest_new.json") << manifest;
  };
  // One sound entry, and one whose record name would climb out of its folder.
  serve(R"({"LevelCount":2})",
        R"([{"IsReleased":true,"ID":20,"MapName":"level_9","FinishTexName":"coral_reef","MaskTexName":"coral_reef",
             "Reward":1,"Folder":9,"UnlockScore":0,"UnlockScore184":0,"UnlockScore2":0},
            {"IsReleased":true,"ID":21,"MapName":"../../preferences","FinishTexName":"x","MaskTexName":"x",
             "Reward":1,"Folder":9,"UnlockScore":0,"UnlockScore184":0,"UnlockScore2":0}])");
  auto levelsAfterLaunch = [&] {
    LocalServer server(f.Folder() / "server");
    auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 6", "state"}, "--server " + server.Url());
    return run.answers.empty() ? -1 : run.answers.back()["jigsaw"]["levels"].Int(-1);
  };
  EXPECT_EQ(levelsAfterLaunch(), 9);
  // A newer version whose manifest does not parse leaves the stored one in force.
  serve(R"({"LevelCount":3})", "[{\"IsReleased\":true, \"ID\":");
  EXPECT_EQ(levelsAfterLaunch(), 9);
  auto stored = Json::Parse(files::Read(f.DataDir() / "jigsaw/1/jigsaw_manifest.json").value_or(""));
  ASSERT_TRUE(stored.has_value()) << "the stored manifest was replaced by one that does not read";
  EXPECT_EQ(stored->View().Size(), 2u);

  // Answers that read but are not of their kind leave both stored copies as they were.
  const auto versionFile = f.DataDir() / "jigsaw/1/jigsaw_version.json";
  const auto manifestFile = f.DataDir() / "jigsaw/1/jigsaw_manifest.json";
  const std::string version = files::Read(versionFile).value_or(""), manifest = files::Read(manifestFile).value_or("");
  ASSERT_NE(version.find("LevelCount"), std::string::npos);
  const std::pair<std::string, std::string> unlike[] = {
      {R"({"LevelCount":"many"})", R"({"ID":22})"},
      {"[3]", "[1,2]"},
      {R"({"LevelCount":-1})", R"([{"IsReleased":true,"ID":"twenty-two"}])"},
      {R"({"other":")" + std::string(2u << 20, 'v') + R"("})", "[" + std::string(2u << 20, ' ') + "]"},
  };
  for (const auto& [v, m] : unlike) {
    SCOPED_TRACE(v.substr(0, 40) + " / " + m.substr(0, 40));
    serve(v, m);
    EXPECT_EQ(levelsAfterLaunch(), 9);
    EXPECT_EQ(files::Read(versionFile).value_or(""), version);
    EXPECT_EQ(files::Read(manifestFile).value_or(""), manifest);
  }
}

TEST(JigsawScenario, WithoutAServerTheBuiltInPicturesPlay) {
  DriveFixture f;
  const ConfJigsawLevel first = Record(fs::path(TESSGRID_SOURCE_DIR) / "assets/jigsaw/1/level_1.json");
  Script s;
  s.Add("start Jigsaw");
  s.Add("wait 1");
  // Each piece by its place in the pool, the first left each time, into its own hole.
  const std::size_t firstCarry = s.lines.size();
  for (std::size_t i = 0; i < first.Blocks.size(); ++i) s.Add("jigsaw carry 0 home");
  s.Add("jigsaw carry 0 home");  // the pool is empty now
  s.Add("wait 1.5");
  s.State();
  auto run = f.Launch(s.lines);
  ASSERT_EQ(run.answers.size(), s.lines.size()) << run.stderrText;
  for (std::size_t i = 0; i < first.Blocks.size(); ++i) {
    JsonView carried = run.answers[firstCarry + i];
    EXPECT_TRUE(carried["ok"].Bool() && carried["landed"].Bool()) << i << ": " << carried.Dump();
  }
  EXPECT_FALSE(run.answers[firstCarry + first.Blocks.size()]["ok"].Bool());
  JsonView done = run.answers[s.states[0]]["jigsaw"];
  EXPECT_EQ(done["levels"].Int(), 8);
  EXPECT_EQ(done["level"].Int(), 1);
  EXPECT_TRUE(done["complete"].Bool());
  EXPECT_EQ(run.answers[s.states[0]]["errors"].Int(), 0) << run.stderrText;
}

// A classic game that starts from the board's restart records how many pictures were unlocked
// then, for the result's tip of pictures unlocked since; the figure follows the points held.
TEST(JigsawScenario, AClassicStartRecordsThePicturesUnlockedThen) {
  std::optional<Json> manifest =
      testing::ReadJson(fs::path(TESSGRID_SOURCE_DIR) / "assets/jigsaw/jigsaw_manifest.json");
  ASSERT_TRUE(manifest.has_value());
  auto unlockedAt = [&](int points) {
    int n = 0;
    for (std::size_t i = 0; i < manifest->View().Size(); ++i) {
      JsonView level = manifest->View().At(i);
      n += level["IsReleased"].Bool() && level["UnlockScore"].Int() <= points;
    }
    return n;
  };
  for (int points : {2200, 60000}) {
    ASSERT_GT(unlockedAt(points), 1) << points;
    DriveFixture f;
    // The stored figure is an old one, from before the points were earned.
    std::ofstream(f.DataDir() / "jigsaw.bat")
        << fmt::format(R"({{"guideShown":true,"totalScore":{0},"unlockMaxScore":{0},)"
                       R"("unlockedLevelCountWhenTraditionStart":1}})",
                       points);
    auto run = f.Launch(testing::Then(testing::PAST_THE_LESSONS, {"tap TraditionalBlockBoard/Menu", "wait 1",
                                                                  "tap Buttons/Restart", "wait 3", "state", "quit"}));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const Json& a : run.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
    std::optional<Json> saved = testing::ReadJson(f.DataDir() / "jigsaw.bat");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->View()["unlockedLevelCountWhenTraditionStart"].Int(), unlockedAt(points)) << points;
  }
}

}  // namespace
}  // namespace tessgrid
