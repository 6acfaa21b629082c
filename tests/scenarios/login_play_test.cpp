// The leaderboard profile through the dialogs, against a local server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "scenarios/drive_fixture.h"
#include "support/local_server.h"

namespace tessgrid::testing {
namespace {

constexpr const char* CONFIRM_OK = "LoginConfirmTip/Dialog/Panel/Body/Ok";

// The name is trimmed, the avatar is the one shown as chosen, the best comes along, and pressing
// OK again while the answer is on its way sends nothing more; success closes both dialogs.
TEST(LoginPlay, TheProfileIsPostedOnceAsChosen) {
  DriveFixture f;
  std::ofstream(f.DataDir() / "gamedata_json.dat") << R"({"BestScore":1200})";
  LocalServer server;
  std::atomic<int> posts = 0;
  std::mutex lock;
  std::string body;
  AnswerSignInAsNewAccount(server);
  server.server().Post("/tessgrid/v1/user_info", [&](const httplib::Request& req, httplib::Response& res) {
    ++posts;
    {
      std::lock_guard guard(lock);
      body = req.body;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    res.set_content(R"({"status":{"code":0,"message":""},"data":)" + req.body + "}", "application/json");
  });
  server.Start();
  // Over the first lesson, whose board keeps the saved best.
  auto run = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "show LoginBoard", "wait 1", "tap Avatars/Avatar5",
                       "tap Avatars/Avatar3", "tap LoginBoard/Dialog/Panel/Body/Name", "type \" Player7 \"",
                       "tap LoginBoard/Dialog/Panel/Body/Ok", "wait 1", "tap " + std::string(CONFIRM_OK),
                       "tap " + std::string(CONFIRM_OK), "tap " + std::string(CONFIRM_OK), "wait 2", "state"},
                      "--server " + server.Url());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(posts, 1);
  {
    std::lock_guard guard(lock);
    EXPECT_EQ(body, R"({"user_name":"Player7","avatar":"Avatar3","email":"","highest_score":1200})");
  }
  JsonView end = run.answers.back().View();
  EXPECT_FALSE(Showing(end, "LoginConfirmTip")) << end["screens"].Dump();
  EXPECT_FALSE(Showing(end, "LoginBoard")) << end["screens"].Dump();
  EXPECT_FALSE(Showing(end, "LoginNetworkFailure"));
}

// A name with control and direction marks, typed or sent back by the server, is kept, sent and
// shown without them: in the confirmation ("Is this you?"), in the post and in the store.
TEST(LoginPlay, ControlAndDirectionMarksLeaveTheName) {
  struct Case {
    const char* typed;
    const char* answered;  // the server's user_name; empty to echo the post
    const char* sent;
    const char* kept;
  };
  const Case cases[] = {
      {"Zed\u202e Q", "", "Zed Q", "Zed Q"},
      {"\u2067Ann\u200f\u0085\u202a\u2069", "", "Ann", "Ann"},
      {"Bo", "\u202dBo\x07\u2066 J\u200e\u00e9\u202c\x01", "Bo", "Bo J\u00e9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    DriveFixture f;
    LocalServer server;
    std::mutex lock;
    std::string body;
    AnswerSignInAsNewAccount(server);
    server.server().Post("/tessgrid/v1/user_info", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard guard(lock);
      body = req.body;
      Json answer = Json::Object();
      answer.View()
          .Set("user_name")
          .SetString(*c.answered ? c.answered : Json::Parse(req.body)->View()["user_name"].String());
      answer.View().Set("avatar").SetString("Avatar1");
      res.set_content(R"({"status":{"code":0,"message":""},"data":)" + answer.Dump() + "}", "application/json");
    });
    server.Start();
    auto run =
        f.Launch(Then(PAST_THE_LESSONS, {"show LoginBoard", "wait 1", "tap LoginBoard/Dialog/Panel/Body/Name",
                                         std::string("type \"") + c.typed + "\"", "tap LoginBoard/Dialog/Panel/Body/Ok",
                                         "wait 1", "widgets", "tap " + std::string(CONFIRM_OK), "wait 2", "quit"}),
                 "--server " + server.Url());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(TextOf(run.answers[PAST_THE_LESSONS.size() + 6], "LoginConfirmTip/Dialog/Panel/Body/Profile/Name"),
              c.sent);
    {
      std::lock_guard guard(lock);
      std::optional<Json> posted = Json::Parse(body);
      ASSERT_TRUE(posted) << body;
      EXPECT_EQ(posted->View()["user_name"].String(), c.sent);
    }
    std::optional<Json> prefs = ReadJson(f.DataDir() / "preferences.json");
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->View()["rank_user_name"].String(), c.kept);
  }
}

// Offline: the upload fails, the notice opens, and once it is closed OK works again.
TEST(LoginPlay, AFailedUploadIsToldAndOkWorksAgain) {
  DriveFixture f;
  auto run = f.Launch({"wait 3",
                       "tap Body/Agree",
                       "wait 3",
                       "tap Mask/skip",
                       "wait 3",
                       "show LoginBoard",
                       "wait 1",
                       "tap LoginBoard/Dialog/Panel/Body/Name",
                       "type Ana",
                       "tap LoginBoard/Dialog/Panel/Body/Ok",
                       "wait 1",
                       "tap " + std::string(CONFIRM_OK),
                       "wait 2",
                       "state",
                       "tap LoginNetworkFailure/Dialog/Panel/Body/Ok",
                       "wait 1",
                       "state",
                       "tap " + std::string(CONFIRM_OK),
                       "wait 2",
                       "state"},
                      "--server http://127.0.0.1:1");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 20u);
  JsonView failed = run.answers[13].View(), closed = run.answers[16].View(), again = run.answers[19].View();
  EXPECT_TRUE(Showing(failed, "LoginNetworkFailure")) << failed["screens"].Dump();
  EXPECT_TRUE(Showing(failed, "LoginConfirmTip")) << "the confirmation stays for another try";
  EXPECT_FALSE(Showing(closed, "LoginNetworkFailure"));
  EXPECT_TRUE(run.answers[17]["ok"].Bool()) << "OK is there to press";
  EXPECT_TRUE(Showing(again, "LoginNetworkFailure")) << "the second try is answered too";
}

}  // namespace
}  // namespace tessgrid::testing

namespace tessgrid::testing {
namespace {

// Friends behind their switch: off, nothing opens; on and a week in, the guide leads through the
// profile to the search, an added bot stays a friend across a relaunch, and the home page shows
// the friends' button.
TEST(FriendsPlay, TheGuideLeadsToFriendsWhoStayAcrossALaunch) {
  DriveFixture f;
  LocalServer server;
  AnswerSignInAsNewAccount(server);
  server.server().Post("/tessgrid/v1/user_info", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(R"({"status":{"code":0,"message":""},"data":)" + req.body + "}", "application/json");
  });
  server.Start();
  const std::string online = "--server " + server.Url();
  auto first = f.Launch({"wait 3", "tap Body/Agree", "wait 3", "tap Mask/skip", "wait 3", "friends"},
                        online + " --clock 2027-03-01T13:00:00 --switch IsFriendTest=1");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_FALSE(first.answers.back()["unlocked"].Bool()) << "not in the first week";

  auto week =
      f.Launch({"wait 3", "show FriendSystemGuide", "wait 1", "tap FriendSystemGuide/Dialog/Panel/Body/Add", "wait 1",
                "tap LoginTip/Dialog/Panel/Body/Ok", "wait 1", "tap LoginBoard/Dialog/Panel/Body/Name", "type Ana",
                "tap LoginBoard/Dialog/Panel/Body/Ok", "wait 1", "tap LoginConfirmTip/Dialog/Panel/Body/Ok", "wait 2",
                "state", "wait 6", "tap Bot1/Add", "wait 1", "friends"},
               online + " --clock 2027-03-09T13:00:00 --switch IsFriendTest=1");
  ASSERT_EQ(week.exitCode, 0) << week.stderrText;
  JsonView searching = week.answers[13].View();
  EXPECT_NE(searching["screens"].Dump().find("FriendSearchPopup"), std::string::npos) << searching["screens"].Dump();
  JsonView friends = week.answers.back().View();
  EXPECT_TRUE(friends["unlocked"].Bool());
  EXPECT_TRUE(friends["guideShown"].Bool());
  EXPECT_EQ(friends["count"].Int(), 2) << friends.Dump();

  auto later = f.Launch({"wait 3", "friends", "tree"}, online + " --clock 2027-03-10T13:00:00 --switch IsFriendTest=1");
  ASSERT_EQ(later.exitCode, 0) << later.stderrText;
  JsonView kept = later.answers[1].View();
  EXPECT_EQ(kept["count"].Int(), 2) << kept.Dump();
  ASSERT_EQ(kept["friends"].Size(), 2u);
  bool ana = false;
  for (std::size_t i = 0; i < kept["friends"].Size(); ++i) ana = ana || kept["friends"].At(i)["name"].String() == "Ana";
  EXPECT_TRUE(ana) << "the player's record keeps the profile's name";

  // Off again, no friend screen is offered.
  auto off = f.Launch({"wait 3", "friends"}, online + " --clock 2027-03-11T13:00:00");
  EXPECT_FALSE(off.answers.back()["unlocked"].Bool());
}

}  // namespace
}  // namespace tessgrid::testing
