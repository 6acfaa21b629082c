// What the server hands out, played through real launches: a served Jigsaw Challenge shows its
// own pictures, and a hostile server's huge answers leave the data folder small.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"
#include "support/local_server.h"
#include "support/server_program.h"

namespace tessgrid::testing {
namespace {

namespace fs = std::filesystem;

constexpr int SERVED_ID = 3100;
// A fixed day, so that the home page's popups and featured card are the same on every run.
const std::string CLOCK = "--clock 2027-03-10T12:00:00";
// A game that starts may open with a house ad; the board is what these launches look at.
const std::string NO_ADS = " --ads none";

// The server announces one Jigsaw Challenge, running for years, whose pack it serves.
void AnnounceOneChallenge(const ServerProgram& server) {
  fs::create_directories(server.Data() / "content" / "activity");
  std::ofstream(server.Data() / "content" / "activity" / "schedule.json")
      << R"({"code":0,"data":{"list":[{"id":)" << SERVED_ID
      << R"(,"name":"served","type":"JigsawChallenge","start_time":"2020-01-01T00:00:00Z",)"
      << R"("end_time":"2040-01-01T00:00:00Z","min_version":"1.9.0","resource_zip":")" << server.Url()
      << R"(/tessgrid/v1/activity/pack/jigsaw_challenge.zip"}]}})";
}

// The pack pictures of a `pictures` answer, in order.
std::vector<std::string> PackPictures(JsonView answer) {
  std::vector<std::string> out;
  JsonView list = answer["pictures"];
  for (std::size_t i = 0; i < list.Size(); ++i)
    if (!list.At(i)["pack"].String().empty()) out.push_back(list.At(i)["pack"].String());
  return out;
}

std::string Picture(int rank) {
  return std::to_string(SERVED_ID) + "/Texture/" + std::to_string(rank);
}

// The served activity's first picture is on the home card, its invite and its page, and its
// three pictures on the page, in a relaunch with the server and in one without; no picture is
// ever looked for on the content server.
TEST(ServedData, AServedJigsawChallengeShowsItsOwnPicturesWithAndWithoutTheServer) {
  ServerProgram server("served-challenge");
  server.Start();
  ASSERT_FALSE(server.Url().empty());
  AnnounceOneChallenge(server);
  const std::string online = CLOCK + " --server " + server.Url();
  DriveFixture f;

  // The first launch: past the lessons to the home page; the pack arrives meanwhile.
  auto first =
      f.Launch(Then(PAST_THE_LESSONS, {"place 0 any", "wait 1", "start Tradition", "wait 1", "show HomePage", "wait 3",
                                       "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 2", "quit"}),
               online);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_TRUE(fs::exists(f.DataDir() / "Activity/1" / std::to_string(SERVED_ID) / "ResManifest.json"))
      << first.stderrText;

  // With the server: the card, then the page it opens.
  auto withServer =
      f.Launch({"wait 3", "tap DailyRewardPopup/CloseBtn", "wait 2", "pictures HomePage/Cards",
                "tap Cards/Featured/ModeCard/Root/Button", "wait 2", "pictures JigsawChallengePage", "state", "quit"},
               online);
  ASSERT_EQ(withServer.exitCode, 0) << withServer.stderrText;
  const auto& a = withServer.answers;
  EXPECT_EQ(PackPictures(a[3]), std::vector<std::string>{Picture(1)}) << a[3].Dump();
  EXPECT_EQ(PackPictures(a[6]), (std::vector<std::string>{Picture(1), Picture(2), Picture(3)})) << a[6].Dump();
  EXPECT_TRUE(Showing(a[7], "JigsawChallengePage"));
  EXPECT_EQ(a[7]["errors"].Int(-1), 0) << withServer.stderrText;

  // Without it: the invite of the day, the card behind it and the page.
  server.Stop();
  auto offline =
      f.Launch({"wait 3", "state", "pictures JigsawChallengePush", "tap JigsawChallengePush/Dialog/Panel/Close",
                "wait 2", "pictures HomePage/Cards", "tap Cards/Featured/ModeCard/Root/Button", "wait 2",
                "pictures JigsawChallengePage", "state", "quit"},
               CLOCK);
  ASSERT_EQ(offline.exitCode, 0) << offline.stderrText;
  const auto& b = offline.answers;
  EXPECT_TRUE(Showing(b[1], "JigsawChallengePush")) << b[1].Dump();
  EXPECT_EQ(PackPictures(b[2]), std::vector<std::string>{Picture(1)}) << b[2].Dump();
  EXPECT_EQ(PackPictures(b[5]), std::vector<std::string>{Picture(1)}) << b[5].Dump();
  EXPECT_EQ(PackPictures(b[8]), (std::vector<std::string>{Picture(1), Picture(2), Picture(3)})) << b[8].Dump();
  EXPECT_EQ(b[9]["errors"].Int(-1), 0) << offline.stderrText;

  const std::string native = files::Read(f.DataDir() / "native.jsonl").value_or("");
  EXPECT_EQ(native.find("collect_pic"), std::string::npos) << "a picture was looked for on the content server";
}

std::uintmax_t FolderBytes(const fs::path& dir) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) total += e.file_size();
  return total;
}

// A server that answers with a name of 100,000 characters, a leaderboard row of the same, an
// answer of 20 MB and a pack of 150 MB: the name is kept as the 16 characters a player may type,
// the pack download stops at its limit and leaves nothing, and the next launch is quick.
TEST(ServedData, AHostileServersHugeAnswersLeaveTheDataFolderSmall) {
  const std::string longName = std::string(100000, 'N') + "tail";
  const std::string envelope = R"({"status":{"code":0,"message":""},"data":)";
  LocalServer server;
  server.server().Post("/tessgrid/v1/sign_in", [&](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "tg_session=abc; Path=/");
    res.set_content(envelope + R"({"user":{"user_name":")" + longName + R"(","avatar":"Avatar2"}}})",
                    "application/json");
  });
  server.server().Post("/tessgrid/v1/rank", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(envelope + R"({}})", "application/json");
  });
  // Twenty megabytes of rows; the game reads no answer that long.
  server.server().Get("/tessgrid/v1/rank", [&](const httplib::Request&, httplib::Response& res) {
    std::string rows = envelope + R"({"my_global_index":0,"global_list":[)";
    while (rows.size() < (20u << 20)) rows += R"({"user_name":")" + longName + R"(","highest_score":1,"rank":1},)";
    rows += R"({"user_name":"x","highest_score":1,"rank":1}]}})";
    res.set_content(rows, "application/json");
  });
  std::string url;
  server.server().Get("/tessgrid/v1/activity", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":0,"data":{"list":[{"id":3300,"name":"huge","type":"JigsawChallenge",)"
                    R"("start_time":"2020-01-01T00:00:00Z","end_time":"2040-01-01T00:00:00Z","min_version":"1.9.0",)"
                    R"("resource_zip":")" +
                        url + R"(/tessgrid/v1/activity/pack/huge.zip"}]}})",
                    "application/json");
  });
  constexpr std::size_t PACK_BYTES = 150u << 20;
  server.server().Get("/tessgrid/v1/activity/pack/huge.zip", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(PACK_BYTES, "application/zip",
                             [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               static const std::string chunk(1 << 16, 'z');
                               (void)offset;
                               return sink.write(chunk.data(), std::min(length, chunk.size()));
                             });
  });
  server.Start();
  url = server.Url();

  DriveFixture f;
  auto run =
      f.Launch(Then(PAST_THE_LESSONS, {"show RankBoard", "wait 5", "state", "quit"}), CLOCK + " --server " + url, 120);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.answers.back().Dump().find("\"ok\":false"), std::string::npos);
  auto prefs = ReadJson(f.DataDir() / "preferences.json");
  ASSERT_TRUE(prefs);
  EXPECT_EQ((*prefs)["rank_user_name"].String(), std::string(16, 'N')) << "the name the login board would take";
  EXPECT_LT(fs::file_size(f.DataDir() / "preferences.json"), 64u << 10);
  EXPECT_LT(FolderBytes(f.DataDir()), 8u << 20) << "no part of the pack is kept";
  EXPECT_NE(run.stderrText.find("longer than"), std::string::npos) << run.stderrText;

  server.Stop();
  auto started = std::chrono::steady_clock::now();
  auto again = f.Launch({"wait 3", "state", "quit"}, CLOCK);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_TRUE(again.answers[1]["ready"].Bool());
  EXPECT_LT(seconds, 10.0) << "a relaunch over what the server left";
  std::printf("relaunch over the hostile server's leavings: %.2f s, data folder %ju bytes\n", seconds,
              FolderBytes(f.DataDir()));
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A saved game whose board runs past the grid, with a cell of 2147483647 layers, a negative
// score and streak, beside a star count of 999999999: the game plays on the board as far as it
// makes sense, says so once, and the next launch has nothing left to mend.
TEST(ServedData, ExtremeSavedValuesGiveAPlayableGameAndAreLoggedOnce) {
  DriveFixture f;
  auto first = f.Launch(Then(PAST_THE_LESSONS, {"place 0 any", "wait 2", "quit"}), CLOCK + NO_ADS);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  std::optional<Json> save = ReadJson(f.DataDir() / "gamedata_json.dat");
  std::optional<Json> info = ReadJson(f.DataDir() / "gameInfo");
  ASSERT_TRUE(save && info);
  JsonView board = save->View()["GameSnapShot"];
  JsonView cells = board["GridData"], layers = board["ExtraNumbersData"];
  ASSERT_EQ(cells.Size(), 81u);
  for (int i = 0; i < 81; ++i) cells.At(static_cast<std::size_t>(i)).SetBool(i == 40);
  for (int i = 0; i < 19; ++i) cells.Append().SetBool(true);  // past the grid
  layers.At(40).SetInt(2147483647);
  board.Set("Score").SetInt(-50);
  board.Set("Streak").SetInt(-3);
  info->View()["rotateData"].Set("starCount").SetInt(999999999);
  ASSERT_TRUE(files::WriteAtomic(f.DataDir() / "gamedata_json.dat", save->Dump()));
  ASSERT_TRUE(files::WriteAtomic(f.DataDir() / "gameInfo", info->Dump()));

  auto mended = f.Launch({"wait 3", "start Tradition", "wait 2", "state", "quit"}, CLOCK + NO_ADS);
  ASSERT_EQ(mended.exitCode, 0) << mended.stderrText;
  JsonView state = mended.answers[3];
  std::string cellsShown = state["board"].String();
  ASSERT_EQ(cellsShown.size(), 81u) << state.Dump();
  EXPECT_EQ(cellsShown[40], '9') << "the most layers a cell can have";
  EXPECT_EQ(std::count(cellsShown.begin(), cellsShown.end(), '.'), 80) << "nothing past the grid is laid";
  EXPECT_GE(state["score"].Int(-1), 0) << "the stored backup of the score, or nothing";
  EXPECT_EQ(state["streak"].Int(-1), 0);
  EXPECT_FALSE(state["over"].Bool());
  EXPECT_LT(state["rotateItems"].Int(), 100) << "no rotate items for stars nobody earned";
  EXPECT_EQ(Count(mended.stderrText, "a saved board had"), 1u) << mended.stderrText;
  EXPECT_EQ(Count(mended.stderrText, "star count"), 1u) << mended.stderrText;

  // The next launch plays on that board, and has nothing left to mend.
  const std::string drag = "pack any 1";  // one move, from whichever slot holds a piece
  auto again =
      f.Launch({"wait 3", "start Tradition", "wait 2", "state", drag, "wait 2", "state", "quit"}, CLOCK + NO_ADS);
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_EQ(again.answers[3]["board"].String(), cellsShown);
  EXPECT_EQ(again.answers[4]["placed"].Int(), 1) << again.answers[4].Dump();
  EXPECT_GT(again.answers[6]["score"].Int(), again.answers[3]["score"].Int()) << again.answers[6].Dump();
  EXPECT_EQ(again.stderrText.find("a saved board had"), std::string::npos) << again.stderrText;
  EXPECT_EQ(again.stderrText.find("star count"), std::string::npos) << again.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
