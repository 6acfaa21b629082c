// A data folder prepared as a hostile disk would leave it, then a real launch, then what the
// player and the folder show: a log that links out of the folder, saves nested without end, a
// folder in a save's place, the leftovers of saves cut short, a disk that refuses every write,
// and a log line that a full disk tore. Each case starts from a copy of one played folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"
#include "support/local_server.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

const std::string CLOCK = "--clock 2027-03-10T12:00:00";
// Deeper than any stack could copy or write level by level.
constexpr std::size_t HOSTILE_DEPTH = 100000;
constexpr const char* SAVE_REFUSED_TERM = "ui_save_refused";

std::string Nested(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

std::string Bytes(const fs::path& file) {
  return files::Read(file).value_or("<unreadable>");
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool IsPlainFile(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every file under a folder with its bytes, by relative path.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = Bytes(e.path());
  return out;
}

std::string Term(const std::string& language) {
  std::optional<Json> texts = ReadJson(fs::path(TESSGRID_SOURCE_DIR) / "assets/texts/core.json");
  return texts ? (*texts)[language][SAVE_REFUSED_TERM].String() : std::string();
}

// The last `state` answer of a run.
Json LastState(const DriveFixture::Run& run) {
  for (auto it = run.answers.rbegin(); it != run.answers.rend(); ++it)
    if ((*it).View().Has("ready")) return *it;
  return Json();
}

// The consent and the lessons again: a player whose preferences were lost is asked once more.
const std::vector<std::string> ASKED_AGAIN = {"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "state"};
// Play that saves: a move, a pause and a resume, then the way out.
const std::vector<std::string> PLAY_AND_SAVE = {"start Tradition", "wait 1", "drag 0 4 4", "wait 1",
                                                "pause",           "resume", "wait 1",     "state"};

// A folder played through the lessons and a little of the classic game, the IQ mode and the Daily
// Challenge, so that every save the game keeps is there. Made once a process.
struct Played {
  fs::path folder;
  std::vector<fs::path> saves;  // relative, every file but the log
  std::int64_t best = 0;
};

const Played& PlayedFolder() {
  static DriveFixture keeper;
  static Played played = [] {
    Played p;
    std::vector<std::string> commands = PAST_THE_LESSONS;
    for (const char* mode : {"Tradition", "Iq", "Dc"})
      for (const char* c : {"start", "wait 2", "drag 0 4 4", "wait 1", "drag 1 0 0", "wait 1"})
        commands.push_back(std::string(c) == "start" ? std::string("start ") + mode : c);
    commands.insert(commands.end(), {"start Tradition", "wait 1", "quit"});
    EXPECT_EQ(keeper.Launch(commands, CLOCK).exitCode, 0);
    auto again = keeper.Launch({"wait 3", "state", "quit"}, CLOCK);
    p.best = again.answers.size() > 1 ? again.answers[1]["best"].Int(-1) : -1;
    p.folder = keeper.DataDir();
    for (const auto& e : fs::recursive_directory_iterator(p.folder))
      if (e.is_regular_file() && e.path().filename() != "native.jsonl")
        p.saves.push_back(fs::relative(e.path(), p.folder));
    std::sort(p.saves.begin(), p.saves.end());
    return p;
  }();
  return played;
}

// What a case sees: its own copy of the played folder, a folder beside it that the game must never
// write to, and the launch.
struct Scene {
  DriveFixture f;
  fs::path outside;
  const Played& played = PlayedFolder();
  DriveFixture::Run run;
  std::map<std::string, std::string> outsideBefore, dataBefore;

  fs::path Data(const fs::path& relative) const { return f.DataDir() / relative; }
  bool IsJsonSave(const fs::path& relative) const { return ReadJson(played.folder / relative).has_value(); }
};

struct Case {
  const char* name;
  std::function<void(Scene&)> prepare;
  std::vector<std::string> commands;
  std::string options;
  std::string shell;
  std::function<void(Scene&)> check;
};

const Case CASES[] = {
    {"the log a link out of the folder",
     [](Scene& s) {
       fs::remove(s.Data("native.jsonl"));
       WriteBytes(s.outside / "elsewhere.jsonl", "not the game's\n");
       fs::create_symlink(s.outside / "elsewhere.jsonl", s.Data("native.jsonl"));
     },
     Then({"wait 3", "state"}, PLAY_AND_SAVE), CLOCK, "",
     [](Scene& s) {
       // The link gave way to a file of the folder's own, which holds this launch's lines.
       EXPECT_TRUE(IsPlainFile(s.Data("native.jsonl")));
       EXPECT_GT(Count(Bytes(s.Data("native.jsonl")), "\"service\""), 0u);
     }},
    {"every save a link out of the folder",
     [](Scene& s) {
       for (const fs::path& save : s.played.saves) {
         fs::path copy = s.outside / save;
         fs::create_directories(copy.parent_path());
         fs::copy_file(s.Data(save), copy);
         fs::remove(s.Data(save));
         fs::create_symlink(copy, s.Data(save));
       }
     },
     Then({"wait 3", "state"}, PLAY_AND_SAVE), CLOCK, "",
     [](Scene& s) {
       // The links were read as the saves they named, so the progress is the player's still.
       EXPECT_EQ(LastState(s.run)["best"].Int(), s.played.best);
       EXPECT_TRUE(IsPlainFile(s.Data("preferences.json"))) << "a save replaces the link it finds";
     }},
    {"every save nested 100,000 deep",
     [](Scene& s) {
       for (const fs::path& save : s.played.saves) WriteBytes(s.Data(save), Nested(HOSTILE_DEPTH));
     },
     Then(ASKED_AGAIN, PLAY_AND_SAVE), CLOCK, "",
     [](Scene& s) {
       // Each JSON save that the launch read was moved aside like any that does not parse.
       for (const char* save : {"preferences.json", "gamedata_json.dat", "gameInfo", "roundInfo", "device_ids.json",
                                "iqMode.bat", "uiData.bat", "abtest_cache_config_v4"})
         EXPECT_TRUE(fs::exists(s.Data(std::string(save) + ".bad"))) << save;
     }},
    {"device_ids.json nested 100,000 deep",
     [](Scene& s) { WriteBytes(s.Data("device_ids.json"), Nested(HOSTILE_DEPTH)); },
     Then({"wait 3", "state"}, PLAY_AND_SAVE), CLOCK, "",
     [](Scene& s) {
       EXPECT_EQ(LastState(s.run)["best"].Int(), s.played.best);
       EXPECT_EQ(Bytes(s.Data("device_ids.json.bad")), Nested(HOSTILE_DEPTH));
       std::optional<Json> ids = ReadJson(s.Data("device_ids.json"));
       ASSERT_TRUE(ids) << "new identities are kept";
       EXPECT_FALSE((*ids)["uuid"].String().empty());
     }},
    {"a folder in every save's place",
     [](Scene& s) {
       for (const fs::path& save : s.played.saves) {
         fs::remove(s.Data(save));
         fs::create_directories(s.Data(save) / "inside");
       }
     },
     Then(Then(ASKED_AGAIN, PLAY_AND_SAVE), {"start Dc", "wait 2", "state"}), CLOCK, "",
     [](Scene& s) {
       EXPECT_EQ(LastState(s.run)["mode"].String(), "Dc");
       // Each is left as it stands, and told of once however often it was read or written.
       for (const fs::path& save : s.played.saves) {
         EXPECT_TRUE(fs::is_directory(s.Data(save) / "inside")) << save;
         std::size_t told = Count(s.run.stderrText, s.Data(save).string() + " is not a file");
         EXPECT_LE(told, 1u) << save;
       }
       EXPECT_EQ(Count(s.run.stderrText, s.Data("preferences.json").string() + " is not a file"), 1u);
     }},
    {"a folder in the Daily Challenge status's place",
     [](Scene& s) {
       fs::path status = s.Data("DcStatus_2027.bytes");
       fs::remove(status);
       fs::create_directories(status);
     },
     {"wait 3", "state", "start Dc", "wait 2", "state", "quit"},
     CLOCK,
     "",
     [](Scene& s) {
       // The start goes to its end, the day's status reads as unplayed, and the rest is kept.
       ASSERT_GE(s.run.answers.size(), 5u);
       EXPECT_TRUE(s.run.answers[1]["ready"].Bool()) << s.run.answers[1].Dump();
       EXPECT_EQ(s.run.answers[1]["best"].Int(), s.played.best);
       EXPECT_EQ(s.run.answers[4]["mode"].String(), "Dc") << s.run.answers[4].Dump();
       EXPECT_EQ(Count(s.run.stderrText, "DcStatus_2027.bytes is not a file"), 1u) << s.run.stderrText;
     }},
    {"the leftovers of saves cut short",
     [](Scene& s) {
       for (const char* name :
            {"preferences.json.tmp54ab1961", "blockItemInfo.tmpd9753521", "Activity/ActivityStorage.dat.tmp0123abcd",
             "notes.tmp", "x.tmp54AB1961", "preferences.json.tmp54ab196"})
         WriteBytes(s.Data(name), "left");
       fs::create_directories(s.Data("kept.tmp12345678"));
       WriteBytes(s.outside / "far.tmp12345678", "far");
       fs::create_symlink(s.outside / "far.tmp12345678", s.Data("link.tmp12345678"));
     },
     {"wait 3", "state", "quit"},
     CLOCK,
     "",
     [](Scene& s) {
       for (const char* gone :
            {"preferences.json.tmp54ab1961", "blockItemInfo.tmpd9753521", "Activity/ActivityStorage.dat.tmp0123abcd"})
         EXPECT_FALSE(fs::exists(s.Data(gone))) << gone;
       for (const char* kept :
            {"notes.tmp", "x.tmp54AB1961", "preferences.json.tmp54ab196", "kept.tmp12345678", "link.tmp12345678"})
         EXPECT_TRUE(fs::exists(fs::symlink_status(s.Data(kept)))) << kept;
       EXPECT_EQ(LastState(s.run)["best"].Int(), s.played.best);
     }},
    // A file size limit of nothing refuses every write as a full disk does, for root as well.
    {"a disk that refuses every write, in English", nullptr,
     Then({"wait 3", "widgets", "wait 3", "widgets"}, PLAY_AND_SAVE), CLOCK, "ulimit -f 0; trap '' XFSZ",
     [](Scene& s) {
       ASSERT_GE(s.run.answers.size(), 5u);
       EXPECT_EQ(TextOf(s.run.answers[1], "ToastWidget/Text"), Term("en")) << "told once the game has started";
       EXPECT_EQ(TextOf(s.run.answers[3], "ToastWidget/Text"), "<absent>");
       EXPECT_EQ(LastState(s.run)["mode"].String(), "Tradition") << "and play goes on";
       EXPECT_EQ(Contents(s.f.DataDir()), s.dataBefore) << "every save is as it was";
     }},
    {"a disk that refuses every write, in Arabic", nullptr,
     Then({"wait 3", "widgets", "wait 3", "pause", "resume", "wait 0.5", "widgets"}, PLAY_AND_SAVE),
     CLOCK + " --language ar", "ulimit -f 0; trap '' XFSZ",
     [](Scene& s) {
       ASSERT_GE(s.run.answers.size(), 8u);
       EXPECT_EQ(TextOf(s.run.answers[1], "ToastWidget/Text"), Term("ar"));
       EXPECT_EQ(TextOf(s.run.answers[7], "ToastWidget/Text"), "<absent>") << "once a launch, not once a save";
     }},
    {"a log line torn by a full disk",
     [](Scene& s) {
       // The log stops 100 bytes short of a 64 KB file size limit (128 blocks of 512 bytes, as the
       // shell counts them), so the launch's first long line is cut where a full disk would cut it.
       constexpr std::size_t LIMIT = 64 * 1024, SHORT_BY = 100;
       std::string pad;
       const std::string line = R"({"service":"pad","call":"pad"})"
                                "\n";
       while (pad.size() + line.size() * 2 < LIMIT - SHORT_BY) pad += line;
       const std::string head = R"({"service":"pad","call":")", tail = "\"}\n";
       pad += head + std::string(LIMIT - SHORT_BY - pad.size() - head.size() - tail.size(), 'p') + tail;
       ASSERT_EQ(pad.size(), LIMIT - SHORT_BY);
       WriteBytes(s.Data("native.jsonl"), pad);
     },
     Then({"wait 3", "state"}, PLAY_AND_SAVE), CLOCK, "ulimit -f 128; trap '' XFSZ",
     [](Scene& s) {
       std::string torn = Bytes(s.Data("native.jsonl"));
       ASSERT_EQ(torn.size(), 64u * 1024) << "the limit cut the log";
       ASSERT_NE(torn.back(), '\n');
       auto again = s.f.Launch({"wait 3", "state", "quit"}, CLOCK);
       ASSERT_EQ(again.exitCode, 0) << again.stderrText;
       // The torn line stands alone, and the next launch's lines read whole after it.
       std::ifstream in(s.Data("native.jsonl"));
       std::vector<std::string> unreadable;
       std::size_t after = 0;
       for (std::string l; std::getline(in, l);) {
         if (!Json::Parse(l))
           unreadable.push_back(l);
         else if (!unreadable.empty())
           ++after;
       }
       ASSERT_EQ(unreadable.size(), 1u);
       EXPECT_EQ(torn.substr(torn.rfind('\n') + 1), unreadable[0]);
       EXPECT_GT(after, 0u);
     }},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class HostileDisk : public ::testing::TestWithParam<Case> {};

TEST_P(HostileDisk, TheGameStartsAndWritesNothingOutsideItsFolder) {
  const Case& c = GetParam();
  Scene s;
  ASSERT_GT(s.played.saves.size(), 15u);
  ASSERT_GT(s.played.best, 0);
  fs::copy(s.played.folder, s.f.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  s.outside = s.f.Folder() / "outside";
  fs::create_directories(s.outside);
  if (c.prepare) c.prepare(s);
  s.outsideBefore = Contents(s.outside);
  s.dataBefore = Contents(s.f.DataDir());

  s.run = s.f.Launch(Then(c.commands, {"quit"}), c.options, 120, c.shell);
  EXPECT_EQ(s.run.exitCode, 0) << s.run.stderrText.substr(0, 4000);
  Json last = LastState(s.run);
  EXPECT_TRUE(last["ready"].Bool()) << last.Dump();
  EXPECT_EQ(Contents(s.outside), s.outsideBefore) << "nothing outside the data folder was written";
  c.check(s);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileDisk, ::testing::ValuesIn(CASES), [](const auto& info) {
  std::string name;
  for (char ch : std::string(info.param.name))
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
});

// Every answer of every service nested without end: each is refused as malformed, the launch
// goes on, and the cached experiments stay as they were.
TEST(HostileAnswers, AnswersNestedWithoutEndAreRefused) {
  const Played& played = PlayedFolder();
  std::atomic<int> asked{0};
  // In the envelope every service answers in, so that nothing refuses it before its data is read.
  std::string deep;
  for (std::size_t i = 0; i < HOSTILE_DEPTH; ++i) deep += R"({"data":)";
  deep += "0" + std::string(HOSTILE_DEPTH, '}');
  const std::string body = R"({"status":{"code":0,"message":""},"code":0,"data":)" + deep + "}";
  LocalServer server;
  server.server().set_pre_routing_handler([&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    res.set_content(body, "application/json");
    return httplib::Server::HandlerResponse::Handled;
  });
  server.Start();
  DriveFixture f;
  fs::copy(played.folder, f.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const std::string cache = Bytes(f.DataDir() / "abtest_cache_config_v4");
  // The experiment request goes out ten seconds after the start.
  auto run = f.Launch({"wait 14", "state", "quit"}, CLOCK + " --server " + server.Url(), 120);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 4000);
  EXPECT_GT(asked.load(), 1);
  Json last = LastState(run);
  EXPECT_TRUE(last["ready"].Bool()) << last.Dump();
  EXPECT_EQ(last["best"].Int(), played.best);
  EXPECT_EQ(Bytes(f.DataDir() / "abtest_cache_config_v4"), cache);
}

}  // namespace
}  // namespace tessgrid::testing
