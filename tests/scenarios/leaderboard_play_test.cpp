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

// Saves a classic game at 4976 whose next moves end it at 4977: every other cell free, a single
// cell that fits and pairs that then fit nowhere.
void SaveAGameAboutToEndAt4977(DriveFixture& f) {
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
}

// The single cell scores one; a pair is parked and the other fits nowhere.
const std::vector<std::string> END_AT_4977 = {"wait 2",        "start Tradition", "wait 2",    "drag 0 0 0",
                                              "drag 1 holder", "wait 0.5",        "drag 2 0 2"};

// A new player's first real game ends at 4977 with no account: the strip shows the three
// invented players above at 5957, 5636 and 5420, the player at 21, and the three below.
TEST(LeaderboardPlay, AFirstResultOf4977ShowsTheThreeAboveAtRank21) {
  DriveFixture f;
  ASSERT_EQ(f.Launch({"wait 3", "tap Agree", "wait 3", "tap Mask/skip", "wait 3"}).exitCode, 0);
  SaveAGameAboutToEndAt4977(f);
  auto run = f.Launch(Then(END_AT_4977, {"wait 4", "state", "widgets"}), "--ads none");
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

// The share of a name's box, at `rect` of the screenshot, that differs from the same box at
// `other`, pixel by pixel: 0 for two names drawn alike (as boxes would be).
double ShareDiffering(const assets::Image& shot, const std::vector<long>& rect, const std::vector<long>& other) {
  const long w = std::min(rect[2], other[2]), h = std::min(rect[3], other[3]);
  long differing = 0;
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) {
      const std::size_t a = (static_cast<std::size_t>(rect[1] + y) * shot.width + rect[0] + x) * 4;
      const std::size_t b = (static_cast<std::size_t>(other[1] + y) * shot.width + other[0] + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(shot.rgba[a + c]) - int(shot.rgba[b + c]));
      if (d > 60) ++differing;
    }
  return w > 0 && h > 0 ? static_cast<double>(differing) / static_cast<double>(w * h) : 0;
}

// Players named in Chinese, Hindi and Thai draw their own letters on the board's rows: two names
// of as many letters draw different pixels, where boxes would draw the same; an emoji draws in
// colour, where the board's text is cream. The player's own name, longer than a typed one, is
// kept and shown cut between words.
TEST(LeaderboardPlay, NamesInOtherScriptsDrawTheirLettersOnTheRows) {
  const std::vector<std::string> names = {"王小明", "李大龙", "राहुल", "सुनील", "สมชาย", "ทองดี", "Mia 🎉"};
  const std::string envelope = R"({"status":{"code":0,"message":""},"data":)";
  const std::string me = "أحمد Ahmed 123 محمد", kept = "أحمد Ahmed 123";
  LocalServer server;
  for (const char* path : {"/tessgrid/v1/sign_in", "/tessgrid/v1/wexu_sign_in"})
    server.server().Post(path, [&](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", "tg_session=abc; Path=/");
      res.set_content(envelope + R"({"user":{"user_name":")" + me + R"(","avatar":"Avatar2"}}})", "application/json");
    });
  server.server().Get("/tessgrid/v1/rank", [&](const httplib::Request&, httplib::Response& res) {
    // The player leads, so the board opens at its top with every row whole.
    std::string rows = R"({"user_name":")" + me + R"(","avatar":"Avatar2","highest_score":9900,"rank":0})";
    for (std::size_t i = 0; i < names.size(); ++i)
      rows += R"(,{"user_name":")" + names[i] + R"(","avatar":"Avatar3","highest_score":)" +
              std::to_string(9000 - 100 * static_cast<int>(i)) + R"(,"rank":)" + std::to_string(i + 1) + "}";
    res.set_content(
        envelope + R"({"my_global_index":0,"my_friends_index":-1,"friends_list":[],"global_list":[)" + rows + "]}}",
        "application/json");
  });
  server.Start();
  DriveFixture f;
  const std::string shot = (f.Folder() / "rows.png").string();
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"show RankBoard", "wait 3", "widgets", "screenshot " + shot}),
                      "--server " + server.Url());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView widgets = run.answers[run.answers.size() - 2].View();
  const std::string rows = "Boards/World/Content/";
  std::vector<std::string> shown = TextsOf(widgets, rows, "/Name");
  ASSERT_GE(shown.size(), names.size() + 1) << widgets.Dump();
  EXPECT_EQ(shown[0], kept);
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.begin() + 1 + static_cast<long>(names.size())), names);
  auto boxes = RectsOf(widgets, rows, "/Name");
  std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
  boxes.erase(boxes.begin());
  std::optional<assets::Image> screen = assets::DecodeImage(files::Read(shot).value_or(""));
  ASSERT_TRUE(screen);
  for (std::size_t pair = 0; pair < 3; ++pair) {
    SCOPED_TRACE(names[2 * pair] + " and " + names[2 * pair + 1]);
    EXPECT_GT(ShareDiffering(*screen, boxes[2 * pair], boxes[2 * pair + 1]), 0.02);
  }
  // The emoji's colours: pixels far from any shade of the cream text on ink blue.
  const std::vector<long>& mia = boxes[6];
  int coloured = 0;
  for (long y = mia[1]; y < mia[1] + mia[3]; ++y)
    for (long x = mia[0]; x < mia[0] + mia[2]; ++x) {
      const std::uint8_t* p = &screen->rgba[(static_cast<std::size_t>(y) * screen->width + x) * 4];
      if (p[0] > 150 && p[2] < 110) ++coloured;  // warm and bright: yellow, orange, red
    }
  EXPECT_GT(coloured, 30);
  std::optional<Json> prefs = ReadJson(f.DataDir() / "preferences.json");
  ASSERT_TRUE(prefs.has_value());
  EXPECT_EQ(prefs->View()["rank_user_name"].String(), kept);
}

// The friends tab of a player without Facebook shows one thing at a time: while the board loads,
// the way to connect Facebook without the loading over it; the world tab shows the loading.
TEST(LeaderboardPlay, TheFriendsTabWithoutFacebookShowsOnlyTheConnectPrompt) {
  DriveFixture f;
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"show RankBoard", "wait 0.5", "tap Tabs/Friends", "wait 0.5", "widgets",
                                              "tap Tabs/World", "wait 0.5", "widgets"}));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<JsonView> shown;
  for (const Json& a : run.answers)
    if (a["widgets"].Valid()) shown.push_back(a.View());
  ASSERT_EQ(shown.size(), 2u);
  JsonView friends = shown[0], world = shown[1];
  EXPECT_FALSE(RectsOf(friends, "RankBoard/", "NoLogin/FbLogin").empty()) << friends.Dump();
  EXPECT_TRUE(RectsOf(friends, "RankBoard/", "Loading/Text").empty()) << friends.Dump();
  EXPECT_FALSE(RectsOf(world, "RankBoard/", "Loading/Text").empty()) << world.Dump();
  EXPECT_TRUE(RectsOf(world, "RankBoard/", "NoLogin/FbLogin").empty());
}

// Online, a player without a profile finds the strip among the server's own players: two on the
// server, so the player's 4977 is first of three, and no rank of hundreds.
TEST(LeaderboardPlay, WithoutAProfileTheStripRanksAmongTheServersPlayers) {
  ServerProgram server("strip-players");
  server.Start();
  ASSERT_FALSE(server.Url().empty());
  DriveFixture ana, bo, f;
  std::ofstream(ana.DataDir() / "gamedata_json.dat") << R"({"BestScore":900})";
  std::ofstream(bo.DataDir() / "gamedata_json.dat") << R"({"BestScore":1500})";
  ASSERT_EQ(ana.Launch(MakeProfileAndOpenTheBoard("Ana"), "--server " + server.Url()).exitCode, 0);
  ASSERT_EQ(bo.Launch(MakeProfileAndOpenTheBoard("Bo"), "--server " + server.Url()).exitCode, 0);

  ASSERT_EQ(f.Launch(PAST_THE_LESSONS).exitCode, 0);
  SaveAGameAboutToEndAt4977(f);
  auto run = f.Launch(Then(END_AT_4977, {"wait 5", "widgets"}), "--ads none --server " + server.Url());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  JsonView widgets = run.answers.back().View();
  const std::string cards = "LeaderboardStrip/Panel/Cards/";
  EXPECT_EQ(TextsOf(widgets, cards, "/Rank", true), (std::vector<std::string>{"1", "2", "3"})) << widgets.Dump();
  EXPECT_EQ(TextsOf(widgets, cards, "/Name", true), (std::vector<std::string>{"You", "Bo", "Ana"}));
  EXPECT_EQ(TextsOf(widgets, cards, "/Score", true), (std::vector<std::string>{"4977", "1500", "900"}));
}

// A player with a profile whose result finds no server: the strip says the leaderboard did not
// load, as the leaderboard does, and shows the player's card alone with no place, in either
// language; no spinners left turning.
TEST(LeaderboardPlay, OfflineTheStripSaysTheBoardDidNotLoad) {
  for (const auto& [language, caption] : {std::pair<std::string, std::string>{"en", "The leaderboard did not load."},
                                          {"ar", "لم يتم تحميل لوحة المتصدرين."}}) {
    ServerProgram server("strip-offline-" + language);
    server.Start();
    ASSERT_FALSE(server.Url().empty());
    DriveFixture f;
    auto profile =
        f.Launch(Then(PAST_THE_LESSONS, {"show LoginBoard", "wait 1", "tap LoginBoard/Dialog/Panel/Body/Name",
                                         "type Mina", "tap LoginBoard/Dialog/Panel/Body/Ok", "wait 1",
                                         "tap LoginConfirmTip/Dialog/Panel/Body/Ok", "wait 2"}),
                 "--server " + server.Url());
    ASSERT_EQ(profile.exitCode, 0) << profile.stderrText;
    for (const Json& a : profile.answers) ASSERT_TRUE(a["ok"].Bool()) << a.Dump();
    SaveAGameAboutToEndAt4977(f);
    auto run = f.Launch(Then(END_AT_4977, {"wait 10", "widgets"}), "--ads none --language " + language);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    JsonView widgets = run.answers.back().View();
    const std::string cards = "LeaderboardStrip/Panel/Cards/";
    EXPECT_EQ(TextsOf(widgets, cards, "/Rank", true), std::vector<std::string>{"-"}) << widgets.Dump();
    EXPECT_EQ(TextsOf(widgets, cards, "/Score", true), std::vector<std::string>{"4977"});
    EXPECT_EQ(TextsOf(widgets, "LeaderboardStrip/", "/Caption"), std::vector<std::string>{caption});
  }
}

}  // namespace
}  // namespace tessgrid::testing
