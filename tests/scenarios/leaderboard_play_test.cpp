// The leaderboards over whole launches: the result strip of a player without an account, two
// players on the real local server, and the profile's picture as the board shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "scenarios/drive_fixture.h"
#include "support/local_server.h"
#include "support/server_program.h"

namespace tessgrid::testing {
namespace {

struct Shown {
  std::string text;
  long x = 0, y = 0;
};

// Whether a widget's path holds `inside` and ends with `leaf`.
bool PathMatches(const std::string& path, const std::string& inside, const std::string& leaf) {
  return path.find(inside) != std::string::npos && path.size() >= leaf.size() &&
         path.compare(path.size() - leaf.size(), leaf.size(), leaf) == 0;
}

// The texts on screen whose path holds `inside` and ends with `leaf`: top to bottom, or left to
// right for a row of cards (whose middle one pulses a little above the line).
std::vector<std::string> TextsOf(JsonView widgets, const std::string& inside, const std::string& leaf,
                                 bool leftToRight = false) {
  std::vector<Shown> found;
  JsonView list = widgets["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    JsonView w = list.At(i);
    if (!PathMatches(w["path"].String(), inside, leaf)) continue;
    found.push_back(
        {w["text"].String(), static_cast<long>(w["rect"].At(0).Int()), static_cast<long>(w["rect"].At(1).Int())});
  }
  std::stable_sort(found.begin(), found.end(),
                   [&](const Shown& a, const Shown& b) { return leftToRight ? a.x < b.x : a.y < b.y; });
  std::vector<std::string> out;
  for (const Shown& s : found) out.push_back(s.text);
  return out;
}

// The on-screen boxes [x, y, w, h] of the widgets whose path holds `inside` and ends with `leaf`.
std::vector<std::vector<long>> RectsOf(JsonView widgets, const std::string& inside, const std::string& leaf) {
  std::vector<std::vector<long>> out;
  JsonView list = widgets["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    JsonView w = list.At(i);
    if (!PathMatches(w["path"].String(), inside, leaf)) continue;
    std::vector<long> r;
    for (std::size_t k = 0; k < 4; ++k) r.push_back(static_cast<long>(w["rect"].At(k).Int()));
    out.push_back(r);
  }
  return out;
}

// Every card's name stands inside the strip's panel (66 to 1014 across), at least `width` wide.
void ExpectNamesInsideThePanel(JsonView widgets, long width) {
  const auto names = RectsOf(widgets, "LeaderboardStrip/Panel/Cards/", "/Name");
  EXPECT_FALSE(names.empty());
  for (const auto& r : names) {
    EXPECT_GE(r[0], 66);
    EXPECT_LE(r[0] + r[2], 1014);
    EXPECT_GE(r[2], width);
  }
}

// A new player's first real game ends at 4977 with no account: the strip shows the three
// invented players above at 5957, 5636 and 5420, the player at 21, and the three below.
TEST(LeaderboardPlay, AFirstResultOf4977ShowsTheThreeAboveAtRank21) {
  DriveFixture f;
  ASSERT_EQ(f.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3"}).exitCode, 0);
  {
    std::ifstream in(f.DataDir() / "gamedata_json.dat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto data = Json::Parse(text);
    ASSERT_TRUE(data);
    JsonView snap = data->View()["GameSnapShot"];
    // Every other cell free: the single cell fits, the pairs dealt after it do not.
    JsonView grid = snap.Set("GridData");
    grid.MakeArray();
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) grid.Append().SetBool((r + c) % 2 != 0);
    JsonView slots = snap.Set("Slots");
    slots.MakeArray();
    for (int id : {101, 102, 103}) slots.Append().SetInt(id);
    snap.Set("Holder").SetInt(0);
    snap.Set("Score").SetInt(4976);
    snap.Set("Streak").SetInt(0);
    std::ofstream(f.DataDir() / "gamedata_json.dat") << data->View().Dump();
    std::filesystem::remove(f.DataDir() / "blockItemInfo");
  }
  // The single cell scores one; a pair is parked and the other fits nowhere.
  auto run = f.Launch({"wait 2", "start Tradition", "wait 2", "drag 0 0 0", "drag 1 holder", "wait 0.5", "drag 2 0 2",
                       "wait 4", "state", "widgets"},
                      "--ads none");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView state = run.answers[run.answers.size() - 2].View();
  ASSERT_TRUE(state["over"].Bool()) << state.Dump();
  EXPECT_EQ(state["best"].Int(), 4977);
  JsonView widgets = run.answers.back().View();
  const std::string cards = "LeaderboardStrip/Panel/Cards/";
  EXPECT_EQ(TextsOf(widgets, cards, "/Rank", true),
            (std::vector<std::string>{"18", "19", "20", "21", "22", "23", "24"}))
      << widgets.Dump();
  EXPECT_EQ(TextsOf(widgets, cards, "/Score", true),
            (std::vector<std::string>{"5957", "5636", "5420", "4977", "4977", "4956", "4940"}));
  ExpectNamesInsideThePanel(widgets, 100);
}

// The first result of a new player who is last of all: three rivals above and none below. The
// four cards are drawn larger than a full row's, still inside the panel.
TEST(LeaderboardPlay, AShortRowOfCardsIsDrawnLarger) {
  DriveFixture f;
  auto run = f.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3", "place 0 any", "wait 1",
                       "show Result", "wait 6", "widgets"},
                      "--seed 5");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView widgets = run.answers.back().View();
  EXPECT_EQ(TextsOf(widgets, "LeaderboardStrip/Panel/Cards/", "/Rank", true).size(), 4u) << widgets.Dump();
  ExpectNamesInsideThePanel(widgets, 150);
}

// The tint of each row's ground in a `tree` answer of a board's rows, in row order.
std::vector<std::string> RowGrounds(JsonView tree) {
  std::vector<std::string> out;
  JsonView nodes = tree["nodes"];
  for (std::size_t i = 0; i < nodes.Size(); ++i) {
    const std::string line = nodes.At(i).String();
    if (line.find("SelfBg ") == std::string::npos) continue;
    const auto hash = line.rfind(" #");
    out.push_back(hash == std::string::npos ? "" : line.substr(hash + 1));
  }
  return out;
}

// A player's launch: past the notice, a best score, a profile through the dialogs, and the
// leaderboard.
std::vector<std::string> MakeProfileAndOpenTheBoard(const std::string& name) {
  return {"wait 3",       "tap Body/Agree",
          "wait 3",       "show LoginBoard",
          "wait 1",       "tap LoginBoard/Dialog/Panel/Body/Name",
          "type " + name, "tap LoginBoard/Dialog/Panel/Body/Ok",
          "wait 1",       "tap LoginConfirmTip/Dialog/Panel/Body/Ok",
          "wait 2",       "show RankBoard",
          "wait 3",       "widgets"};
}

// Two players on one real server: each makes a profile with a best score, and the second sees
// both, the better first, numbered from 1.
TEST(LeaderboardPlay, TwoPlayersOnOneServerSeeEachOtherInOrder) {
  ServerProgram server("board-play");
  server.Start();
  ASSERT_FALSE(server.Url().empty());
  DriveFixture ana, bo;
  std::ofstream(ana.DataDir() / "gamedata_json.dat") << R"({"BestScore":900})";
  std::ofstream(bo.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";
  auto first = ana.Launch(MakeProfileAndOpenTheBoard("Ana"), "--server " + server.Url());
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_EQ(TextsOf(first.answers.back().View(), "Boards/World/Content/", "/Name"), std::vector<std::string>{"Ana"});

  auto second = bo.Launch(MakeProfileAndOpenTheBoard("Bo"), "--server " + server.Url());
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  JsonView widgets = second.answers.back().View();
  EXPECT_EQ(TextsOf(widgets, "Boards/World/Content/", "/Name"), (std::vector<std::string>{"Bo", "Ana"}))
      << widgets.Dump();
  EXPECT_EQ(TextsOf(widgets, "Boards/World/Content/", "/Rank"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(TextsOf(widgets, "Boards/World/Content/", "/Score"), (std::vector<std::string>{"1500", "900"}));

  // Ana, back later, finds Bo ahead of her.
  auto again = ana.Launch({"wait 3", "show RankBoard", "wait 3", "widgets", "tree Boards/World/Content"},
                          "--server " + server.Url());
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_EQ(TextsOf(again.answers[again.answers.size() - 2].View(), "Boards/World/Content/", "/Name"),
            (std::vector<std::string>{"Bo", "Ana"}));
  // The rows' grounds: the player's own row its deeper tan, another at an even place the light
  // tan, at an odd place none.
  EXPECT_EQ(RowGrounds(again.answers.back().View()), (std::vector<std::string>{"#ebb978ff", "#dd9f58ff"}));
  auto bosView =
      bo.Launch({"wait 3", "show RankBoard", "wait 3", "tree Boards/World/Content"}, "--server " + server.Url());
  ASSERT_EQ(bosView.exitCode, 0) << bosView.stderrText;
  EXPECT_EQ(RowGrounds(bosView.answers.back().View()), (std::vector<std::string>{"#dd9f58ff", "#ffffff00"}));
}

// A picture chosen on a board that was then closed is not the one sent: a board opened again
// shows the first picture as chosen, and that is the one that goes.
TEST(LeaderboardPlay, TheAvatarSentIsTheOneShownAsChosen) {
  DriveFixture f;
  LocalServer server;
  std::mutex lock;
  std::vector<std::string> bodies;
  AnswerSignInAsNewAccount(server);
  server.server().Post("/tessgrid/v1/user_info", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard guard(lock);
      bodies.push_back(req.body);
    }
    res.set_content(R"({"status":{"code":0,"message":""},"data":)" + req.body + "}", "application/json");
  });
  server.Start();
  auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "show LoginBoard", "wait 1", "tap Avatars/Avatar6",
                       "tap LoginBoard/Dialog/Panel/Close", "wait 1", "show LoginBoard", "wait 1",
                       "tap LoginBoard/Dialog/Panel/Body/Name", "type Kim", "tap LoginBoard/Dialog/Panel/Body/Ok",
                       "wait 1", "tap LoginConfirmTip/Dialog/Panel/Body/Ok", "wait 2", "state"},
                      "--server " + server.Url());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::lock_guard guard(lock);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find(R"("avatar":"Avatar1")"), std::string::npos) << bodies[0];
}

// Connect Facebook links the network's account through the sign-in, so the next launch's board
// knows it and offers the invitation instead; Play Games goes through the games service's
// sign-in, and without one the phone's own dialog says so. The invitation shares the store page.
TEST(LeaderboardPlay, FacebookStaysConnectedAfterARelaunchAndPlayGamesAsksToSignIn) {
  ServerProgram server("board-facebook");
  server.Start();
  ASSERT_FALSE(server.Url().empty());
  DriveFixture f;
  const std::string options = "--clock 2027-03-10T12:00:00 --social-login ok --server " + server.Url();
  auto first =
      f.Launch(Then(PAST_THE_LESSONS,
                    {"tap TraditionalBlockBoard/Rank", "wait 2", "tap LoginTip/Dialog/Panel/Body/Ok", "wait 1",
                     "tap LoginBoard/Dialog/Panel/Body/Name", "type Ana", "tap LoginBoard/Dialog/Panel/Body/Ok",
                     "wait 1", "tap LoginConfirmTip/Dialog/Panel/Body/Ok", "wait 3", "tap Functions/GameCenter",
                     "wait 3", "tap Tabs/Friends", "wait 1", "tap NoLogin/FbLogin", "wait 3", "state", "quit"}),
               options);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  for (const Json& a : first.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
  EXPECT_TRUE(Showing(first.answers[first.answers.size() - 2].View(), "FacebookTip"));
  EXPECT_FALSE(NativeCalls(f, "game_services", "signIn").empty());
  std::vector<Json> asked = NativeCalls(f, "dialog", "showSubmitDialog");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["title"].String(), "Not signed in");

  // Back with a settings file that names the store page: the invitation shares its link.
  const std::filesystem::path settings = f.Folder() / "settings.json";
  std::ofstream(settings) << R"({"services":{"storeUrl":"https://store.example.net/apps/details"}})";
  auto again = f.Launch({"wait 3", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap HomePage/Play", "wait 2",
                         "tap TraditionalBlockBoard/Rank", "wait 3", "tap Tabs/Friends", "wait 2", "widgets",
                         "tap Functions/Invite", "wait 1", "quit"},
                        options + " --settings '" + settings.string() + "'");
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  for (const Json& a : again.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
  JsonView widgets = again.answers[again.answers.size() - 4].View();
  EXPECT_FALSE(WidgetEndingIn(widgets, "NoLogin/FbLogin")) << widgets.Dump();
  EXPECT_TRUE(WidgetEndingIn(widgets, "Functions/Invite")) << widgets.Dump();
  std::vector<Json> shared = NativeCalls(f, "share", "shareUrl");
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0]["url"].String().rfind("https://store.example.net/apps/details?id=", 0), 0u) << shared[0].Dump();
}

// The mean difference, per channel from 0 to 255, between the screenshot's square at `rect` and
// `picture` drawn over it, within the middle of its disc; big when another picture is drawn there.
double DifferenceInDisc(const assets::Image& shot, const std::vector<long>& rect, const assets::Image& picture) {
  double total = 0;
  int count = 0;
  const double size = static_cast<double>(rect[2]), radius = 0.7 * size / 2;
  for (long y = rect[1]; y < rect[1] + rect[3]; ++y)
    for (long x = rect[0]; x < rect[0] + rect[2]; ++x) {
      const double u = (x - rect[0] + 0.5) / size, v = (y - rect[1] + 0.5) / size;
      if ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) > (radius / size) * (radius / size)) continue;
      const std::size_t at = (static_cast<std::size_t>(y) * shot.width + x) * 4;
      const std::size_t from =
          (static_cast<std::size_t>(v * picture.height) * picture.width + static_cast<std::size_t>(u * picture.width)) *
          4;
      for (int c = 0; c < 3; ++c) total += std::abs(int(shot.rgba[at + c]) - int(picture.rgba[from + c]));
      count += 3;
    }
  return count ? total / count : 255;
}

// After a social login, OK on "Use your Facebook name and picture" makes the network's profile
// the leaderboard identity: its name, and its picture, which the local server hosts and the
// board downloads and draws in the player's row.
TEST(LeaderboardPlay, TheFacebookNameAndPictureBecomeThePlayersOnTheBoard) {
  ServerProgram server("board-profile");
  server.Start();
  ASSERT_FALSE(server.Url().empty());
  DriveFixture f;
  const std::string shot = (f.Folder() / "board.png").string();
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"tap TraditionalBlockBoard/Rank",
                                              "wait 2",
                                              "tap LoginTip/Dialog/Panel/Body/Ok",
                                              "wait 1",
                                              "tap LoginBoard/Dialog/Panel/Body/Name",
                                              "type Ana",
                                              "tap LoginBoard/Dialog/Panel/Body/Ok",
                                              "wait 1",
                                              "tap LoginConfirmTip/Dialog/Panel/Body/Ok",
                                              "wait 3",
                                              "tap Tabs/Friends",
                                              "wait 1",
                                              "tap NoLogin/FbLogin",
                                              "wait 3",
                                              "state",
                                              "tap FacebookTip/Dialog/Panel/Body/Ok",
                                              "wait 3",
                                              "state",
                                              "widgets",
                                              "screenshot " + shot,
                                              "quit"}),
                      "--clock 2027-03-10T12:00:00 --social-login ok --server " + server.Url());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (const Json& a : run.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
  const std::size_t n = run.answers.size();
  ASSERT_TRUE(Showing(run.answers[n - 7].View(), "FacebookTip"));
  EXPECT_FALSE(Showing(run.answers[n - 4].View(), "FacebookTip"));
  EXPECT_EQ(NativeCalls(f, "social", "graphMe").size(), 1u);

  // The name and the picture's address, kept by the game and by the server.
  const std::string picturePrefix = server.Url() + "/social/v1/picture/";
  std::optional<Json> prefs = ReadJson(f.DataDir() / "preferences.json");
  ASSERT_TRUE(prefs.has_value());
  EXPECT_EQ(prefs->View()["rank_user_name"].String(), "Robin Vale");
  const std::string avatar = prefs->View()["rank_user_avatar"].String();
  EXPECT_EQ(avatar.rfind(picturePrefix, 0), 0u) << avatar;
  std::optional<Json> players = ReadJson(server.Data() / "rank/players.json");
  ASSERT_TRUE(players.has_value());
  ASSERT_EQ(players->View().Size(), 1u);
  EXPECT_EQ(players->View().At(0)["user_name"].String(), "Robin Vale");
  EXPECT_EQ(players->View().At(0)["avatar"].String(), avatar);

  // The board's row names the player so, and draws the served picture in its disc.
  JsonView widgets = run.answers[n - 3].View();
  const std::string rows = "Boards/Friends/Content/";
  EXPECT_EQ(TextsOf(widgets, rows, "/Name"), std::vector<std::string>{"Robin Vale"}) << widgets.Dump();
  const auto names = RectsOf(widgets, rows, "/Name");
  ASSERT_EQ(names.size(), 1u);
  // The row's avatar sits 132 + 7 from its left, where the name sits 250 in; 86 square and
  // centred in the row's height, 20 more than the name's above and below.
  const long rowX = names[0][0] - 250, rowY = names[0][1] - 20;
  const std::vector<long> disc = {rowX + 139, rowY + 22, 86, 86};
  std::optional<assets::Image> screen = assets::DecodeImage(files::Read(shot).value_or(""));
  std::optional<assets::Image> served = assets::DecodeImage(
      files::Read(std::filesystem::path(TESSGRID_BUILD_DIR) / "data/served/social/picture.png").value_or(""));
  ASSERT_TRUE(screen && served);
  ASSERT_EQ(screen->width, 1080);
  EXPECT_LT(DifferenceInDisc(*screen, disc, *served), 24.0);
  // The same place a row down, in the empty list, is told apart.
  EXPECT_GT(DifferenceInDisc(*screen, {disc[0], disc[1] + 130, 86, 86}, *served), 48.0);
}

}  // namespace
}  // namespace tessgrid::testing
