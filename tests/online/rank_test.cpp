#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "core/util/prefs_tool.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/packed_fixtures.h"  // tests/engine/assets
#include "engine/context.h"
#include "engine/http/http_client.h"
#include "engine/i18n/localization.h"
#include "engine/scene/scene.h"
#include "engine/text/text_engine.h"
#include "engine/widgets/text.h"
#include "online/game_api.h"
#include "online/rank/dummy_leaderboard_manager.h"
#include "online/rank/rank_logic_handler.h"
#include "online/rank/rank_manager.h"
#include "online/rank/rank_remote_avatar_manager.h"
#include "online/rank/screens/dummy_leaderboard_tester.h"
#include "online/rank/screens/leaderboard_widget.h"
#include "support/core_fixture.h"
#include "support/local_server.h"

namespace tessgrid {
namespace {

std::vector<int> RowRanks(const RankData::RankBoardData& board) {
  std::vector<int> out;
  for (const auto& row : board.Rank) out.push_back(row->rank);
  return out;
}

class Rank : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    savedUrl_ = Context::Get().serverUrl;
    RankManager::hooks = {};
    RankManager::hooks.classicBest = [this] { return best_; };
    RankManager::hooks.classicPrevBest = [this] { return prevBest_; };
    RankManager::hooks.withAuth = [](RankAuthPurpose, std::function<void()> ok, std::function<void()>) { ok(); };
    DummyLeaderBoardManager::Create();
    RankManager::Create();
  }
  void TearDown() override {
    RankManager::Destroy();
    DummyLeaderBoardManager::Destroy();
    RankManager::hooks = {};
    Context::Get().serverUrl = savedUrl_;
    CoreTest::TearDown();
  }
  DummyLeaderBoardManager& Dummy() { return *DummyLeaderBoardManager::Instance(); }
  RankManager& Ranks() { return *RankManager::Instance(); }
  template <class F>
  void WaitUntil(F done, int ms = 5000) {
    for (int waited = 0; !done() && waited < ms; waited += 10) http::Client::Get().Wait(10);
  }

  int best_ = 0, prevBest_ = 0;
  std::string savedUrl_;
};

// The invented tables keep the values and counts the placements rely on.
TEST_F(Rank, TablesFallAndKeepTheirFixedEntries) {
  const auto& a = Dummy().dummyScores;
  const auto& b = Dummy().dummyScoresIq;
  for (int k = 1; k < DUMMY_TABLE_SIZE; ++k) {
    ASSERT_LT(a[k], a[k - 1]) << k;
    ASSERT_LT(b[k], b[k - 1]) << k;
  }
  EXPECT_EQ(std::count_if(a.begin(), a.end(), [](int s) { return s >= 5000; }), 20);
  EXPECT_EQ(std::count_if(b.begin(), b.end(), [](int s) { return s >= 10000; }), 45);
  const std::vector<std::pair<int, int>> fixedA = {{0, 53622}, {9, 8309},  {16, 5957},  {19, 5000},
                                                   {20, 4977}, {25, 4881}, {249, 1409}, {250, 1399},
                                                   {475, 34},  {488, 21},  {499, 10}};
  for (auto [k, v] : fixedA) EXPECT_EQ(a[k], v) << k;
  const std::vector<std::pair<int, int>> fixedB = {{0, 34116}, {9, 21551},  {19, 13720}, {44, 10135},
                                                   {45, 9989}, {249, 4215}, {475, 250},  {499, 0}};
  for (auto [k, v] : fixedB) EXPECT_EQ(b[k], v) << k;
}

TEST_F(Rank, BinarySearchCountsTheHigherEntries) {
  const std::array<int, 5> t = {50, 40, 30, 20, 10};
  const std::vector<std::pair<int, int>> cases = {{60, 0}, {50, 0}, {45, 1}, {30, 2}, {25, 3}, {10, 4}, {5, 5}};
  for (auto [target, index] : cases) EXPECT_EQ(DummyLeaderBoardManager::BinarySearchIndex(t, target), index) << target;
  EXPECT_EQ(DummyLeaderBoardManager::BinarySearchIndex(nullptr, 0, 7), 0);
}

// A first result of 4977 offline: rank 21, three invented players above and three below, and
// the table's 5000 left out.
TEST_F(Rank, FirstClassicResultBuildsTheBoardAroundThePlayer) {
  best_ = 4977;
  RankBoardPtr world, friends;
  Ranks().FetchOldRankData([&](RankBoardPtr w, RankBoardPtr f) {
    world = w;
    friends = f;
  });
  ASSERT_TRUE(world && friends);
  EXPECT_TRUE(world->simulated);
  EXPECT_EQ(RowRanks(*world), (std::vector<int>{18, 19, 20, 21, 22, 23, 24}));
  std::vector<int> scores;
  for (const auto& row : world->Rank) scores.push_back(row->highest_score);
  EXPECT_EQ(scores, (std::vector<int>{5957, 5636, 5420, 4977, 4977, 4956, 4940}));
  EXPECT_EQ(world->Self->rank, 21);
  EXPECT_EQ(friends->Self, world->Self);
  EXPECT_EQ(Dummy().Rank(), 21);
  EXPECT_EQ(PrefsTool::GetKey("dummy-leaderboard-rank", -1), 21);
  // The server's boards are untouched by the made-up ones.
  EXPECT_EQ(Ranks().WorldRankData(), nullptr);

  Dummy().SetLeaderBoardData(world);
  EXPECT_FALSE(Dummy().Loading);
  std::optional<TrueResult> strip = Dummy().GetWebResult();
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->Self.Rank, 21);
  ASSERT_EQ(strip->Front.size(), 3u);
  EXPECT_EQ(strip->Front[0].Score, 5957);
  EXPECT_EQ(strip->Back.size(), 3u);
}

// The developer's tester places a score on a board of its own and writes what it found.
TEST_F(Rank, TheTesterWritesTheRankAndTheInventedNeighbours) {
  scene::Scene scene;
  scene::Node* node = scene.Root().CreateChild("Tester");
  auto* label = node->Add<widgets::Text>();
  auto* tester = node->Add<DummyLeaderBoardTester>();
  tester->score = 4977;
  EXPECT_EQ(tester->Calc(), "21\n5957,5636,5420\n4940,4956,4977");
  EXPECT_EQ(label->GetText(), "21\n5957,5636,5420\n4940,4956,4977");
}

// Placements that move a remembered rank, for each case the rules name.
TEST_F(Rank, FormulaPlacements) {
  struct Case {
    int stored, newBest, preBest, rank, change;
  };
  const std::vector<Case> cases = {
      {-1, 7000, 7000, 21, -479},  // unset: from 20, one place down
      {30, 20000, 5000, 20, -10},  // a big climb is capped at ten places
      {3, 20000, 5000, 1, -2},     // never above the first place
      {30, 5000, 5000, 30, 0},     // exactly 5000 again: stays
      {30, 10000, 10000, 31, 1},   // the same best above 5000: one place down
      {30, 20000, 20000, 32, 2},   // above 10000: two places down
  };
  for (const Case& c : cases) {
    Dummy().SetRank(c.stored);
    DummyResult r = Dummy().GetResult(c.newBest, c.preBest);
    EXPECT_EQ(r.CurrentRank, c.rank) << c.newBest << "/" << c.preBest;
    EXPECT_EQ(r.RankChange, c.change) << c.newBest << "/" << c.preBest;
    ASSERT_EQ(r.FrontPlayers.size(), 2u);
    EXPECT_GE(r.FrontPlayers[0], static_cast<int>(c.newBest * 1.1) + 500);
    ASSERT_EQ(r.BackPlayers.size(), 4u);
    EXPECT_LT(r.BackPlayers[0], r.BackPlayers[3]);
  }
  // A player on rank 2 sees one row above and four below.
  Dummy().SetRank(12);
  best_ = 20000;
  prevBest_ = 5000;
  RankBoardPtr world;
  Ranks().FetchOldRankData([&](RankBoardPtr w, RankBoardPtr) { world = w; });
  EXPECT_EQ(RowRanks(*world), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Rank, TableEdgesAndTheOtherModes) {
  DummyResult low = Dummy().GetResult(9, 0);
  EXPECT_EQ(low.CurrentRank, 501);
  EXPECT_EQ(low.FrontPlayers.size(), 5u);
  EXPECT_TRUE(low.BackPlayers.empty());

  // IQ with no earlier best: the quotient is infinite, a full move of twenty each time.
  Dummy().SetRankIq(60);
  EXPECT_EQ(Dummy().GetResultIq(12000, 0).CurrentRank, 40);
  EXPECT_EQ(Dummy().GetResultIq(12000, 0).CurrentRank, 20);

  ChallengeRankRecord level;
  DummyLeaderBoardManager::currentChallengeLevel = [&] { return &level; };
  DummyResult first = Dummy().GetResultChallenge(100000, 100000);
  EXPECT_EQ(level.PreRank, 80);
  EXPECT_EQ(first.CurrentRank, 91);
  level.PreRank = level.CurRank;
  EXPECT_EQ(Dummy().GetResultChallenge(100000, 100000).CurrentRank, 97);  // never below 97
  // A level won with a handful of points: the players behind have no less than nothing.
  for (int score : Dummy().GetResultChallenge(4, 0).BackPlayers) EXPECT_GE(score, 0);
  DummyLeaderBoardManager::currentChallengeLevel = nullptr;
}

// The strip reads a server board with the same rank numbers as the leaderboard screen, and
// a board where the player leads has nobody in front.
TEST_F(Rank, ServerBoardsReachTheStripInShownNumbers) {
  auto board = std::make_shared<RankData::RankBoardData>();
  for (int i = 0; i < 6; ++i)
    board->Rank.push_back(std::make_shared<RankData::ResponseRankData>(
        RankData::ResponseRankData{"p" + std::to_string(i), "Avatar2", 1000 - i, i}));
  board->Self = board->Rank[0];
  Dummy().SetLeaderBoardData(board);
  std::optional<TrueResult> r = Dummy().GetWebResult();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Self.Rank, 1);
  EXPECT_EQ(r->Self.Rank, ShownRank(*board, *board->Self));
  EXPECT_TRUE(r->Front.empty());
  ASSERT_EQ(r->Back.size(), 3u);
  EXPECT_EQ(r->Back[2].Name, "p3");
  EXPECT_EQ(r->Back[2].Rank, 4);

  // A board without rows only copies the player's row: the strip is not told.
  Dummy().HasUpdateData = true;
  auto empty = std::make_shared<RankData::RankBoardData>();
  empty->Self = board->Self;
  Dummy().SetLeaderBoardData(empty);
  EXPECT_TRUE(Dummy().HasUpdateData);
}

// A server that counts its rank requests, with a board for every caller.
struct CountingServer {
  testing::LocalServer server;
  std::atomic<int> gets{0}, posts{0};
  std::atomic<int> userInfoStatus{200};
  CountingServer() {
    server.server().Get("/tessgrid/v1/rank", [this](const httplib::Request&, httplib::Response& res) {
      ++gets;
      res.set_content(R"({"status":{"code":0,"message":""},"data":{"my_global_index":1,"my_friends_index":-1,)"
                      R"("global_list":[{"user_name":"ann","avatar":"Avatar2","highest_score":900,"rank":0},)"
                      R"({"user_name":"me","avatar":"Avatar1","highest_score":500,"rank":1}],"friends_list":[]}})",
                      "application/json");
    });
    server.server().Post("/tessgrid/v1/rank", [this](const httplib::Request&, httplib::Response& res) {
      ++posts;
      res.set_content(R"({"status":{"code":0,"message":""}})", "application/json");
    });
    server.server().Post("/tessgrid/v1/user_info", [this](const httplib::Request&, httplib::Response& res) {
      res.status = userInfoStatus;
      res.set_content(R"({"status":{"code":0,"message":""},"data":{"user_name":"new","avatar":"Avatar5"}})",
                      "application/json");
    });
    server.Start();
    Context::Get().serverUrl = server.Url();
  }
};

// Two fetches within 30 s make one request, the first two included; a cached answer comes
// inside the call; after 30 s the next fetch asks again.
TEST_F(Rank, FetchesWithinThirtySecondsShareOneRequest) {
  CountingServer s;
  int answers = 0;
  RankBoardPtr last;
  auto cb = [&](RankBoardPtr w, RankBoardPtr) {
    ++answers;
    last = w;
  };
  Ranks().FetchRankDataWithCd(cb);
  Ranks().FetchRankDataWithCd(cb);
  EXPECT_EQ(answers, 1);  // the second, at once, with what there was: nothing yet
  EXPECT_EQ(last, nullptr);
  WaitUntil([&] { return answers == 2; });
  ASSERT_EQ(answers, 2);
  ASSERT_TRUE(last && last->Self);
  EXPECT_EQ(last->Self->user_name, "me");
  EXPECT_FALSE(last->simulated);
  Ranks().FetchRankDataWithCd(cb);
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(last, Ranks().WorldRankData());
  EXPECT_EQ(s.gets.load(), 1);

  // Made-up boards never take the server's place in that cache.
  best_ = 300;
  Ranks().FetchOldRankData([](RankBoardPtr, RankBoardPtr) {});
  Ranks().FetchRankDataWithCd(cb);
  EXPECT_FALSE(last->simulated);

  Context::Get().clock.realTime += 31;
  Ranks().FetchRankDataWithCd(cb);
  WaitUntil([&] { return s.gets.load() == 2 && answers == 5; });
  EXPECT_EQ(s.gets.load(), 2);
}

// The result fetch uploads first for an account. Without one it places the player among the
// server's players, whose number bounds the rank, and with no server to ask it makes the board up.
TEST_F(Rank, ResultFetchUploadsForAnAccountAndPlacesOrSimulatesWithout) {
  CountingServer s;
  int heard = 0;
  RankBoardPtr world;
  int id = RankLogicHandler::FetchDataListener.Add([&](RankBoardPtr w, RankBoardPtr) {
    ++heard;
    world = w;
  });
  best_ = 4977;
  {
    const std::string url = std::exchange(Context::Get().serverUrl, "");
    RankLogicHandler::FetchRankDataInResult();
    Context::Get().serverUrl = url;
  }
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(world->simulated);

  best_ = 700;
  RankLogicHandler::FetchRankDataInResult();
  WaitUntil([&] { return heard == 2; });
  ASSERT_TRUE(world && world->Self);
  EXPECT_FALSE(world->simulated);
  ASSERT_EQ(world->Rank.size(), 3u);
  EXPECT_EQ(world->Rank[0]->user_name, "ann");
  EXPECT_EQ(world->Rank[1], world->Self);
  EXPECT_EQ(world->Self->highest_score, 700);
  EXPECT_EQ(world->Rank[2]->user_name, "me");
  EXPECT_EQ(ShownRank(*world, *world->Self), 2);
  EXPECT_EQ(ShownRank(*world, *world->Rank[2]), 3);
  EXPECT_EQ(s.gets.load(), 1);
  EXPECT_EQ(s.posts.load(), 0);

  Ranks().SetAccountCreated(true);
  RankLogicHandler::FetchRankDataInResult();
  WaitUntil([&] { return heard == 3; });
  EXPECT_EQ(s.posts.load(), 1);
  EXPECT_EQ(s.gets.load(), 2);
  ASSERT_TRUE(world);
  EXPECT_FALSE(world->simulated);
  RankLogicHandler::FetchDataListener.Remove(id);
  RankLogicHandler::FetchRankDataInResult();
  EXPECT_EQ(RankLogicHandler::FetchDataListener.Count(), 0u);
}

// A failed profile post keeps the name and avatar the player had; a good one adopts the
// server's and is remembered.
TEST_F(Rank, FailedProfilePostKeepsTheName) {
  CountingServer s;
  Ranks().OnUpdateUserInfo(true, std::string("kim"), std::string("Avatar3"));
  s.userInfoStatus = 500;
  std::optional<bool> ok;
  Ranks().UpdateUserInfo("kim2", "", "", 10, [&](const std::string&, bool success) { ok = success; });
  WaitUntil([&] { return ok.has_value(); });
  ASSERT_TRUE(ok);
  EXPECT_FALSE(*ok);
  EXPECT_EQ(Ranks().UserName(), "kim");
  EXPECT_EQ(Ranks().AvatarUrl, "Avatar3");
  EXPECT_EQ(PrefsTool::GetKey("rank_user_name", ""), "kim");

  s.userInfoStatus = 200;
  ok.reset();
  Ranks().UpdateUserInfo("kim2", "", "", 10, [&](const std::string&, bool success) { ok = success; });
  WaitUntil([&] { return ok.has_value(); });
  EXPECT_TRUE(ok && *ok);
  EXPECT_EQ(Ranks().UserName(), "new");
  EXPECT_EQ(Ranks().UserInfoUpdated(), RankManager::USER_INFO_COMPLETED);

  // An account needs the flag, a name and an avatar.
  Ranks().SetAccountCreated(true);
  EXPECT_TRUE(Ranks().AccountCreated());
  Ranks().AvatarUrl.clear();
  EXPECT_FALSE(Ranks().AccountCreated());
}

TEST_F(Rank, UploadsOnRoundEndsAndAvatarPaths) {
  CountingServer s;
  RankManager::hooks.gameManagerExists = [] { return true; };
  Ranks().SetUpdateScoreSeed(3);
  Ranks().UpdateBestScoreRandom();
  Ranks().UpdateBestScoreRandom();
  EXPECT_EQ(s.posts.load(), 0);
  Ranks().UpdateBestScoreRandom();
  WaitUntil([&] { return !Ranks().ScoreUpdateFailed(); });
  EXPECT_EQ(s.posts.load(), 1);
  EXPECT_GE(Ranks().UpdateScoreSeed(), 3);
  EXPECT_LE(Ranks().UpdateScoreSeed(), 7);

  EXPECT_EQ(Ranks().GetAvatarPath("Avatar3"), "RankBoardAtlas/PlayerAvatar/Avatar3");
  EXPECT_EQ(Ranks().GetAvatarPath("Avatar99"), "RankBoardAtlas/PlayerAvatar/Avatar1");
  EXPECT_EQ(Ranks().GetAvatarPath(""), "RankBoardAtlas/PlayerAvatar/Avatar1");
  EXPECT_TRUE(RankManager::IsRemoteAvatar("https://pics.example/a.png"));
  EXPECT_FALSE(RankManager::IsRemoteAvatar("Avatar2"));
}

TEST(RankAvatars, OnlyWebAddressesAndSanePicturesAreTaken) {
  const std::vector<std::pair<const char*, bool>> urls = {{"https://pics.example/a.png", true},
                                                          {"HTTP://pics.example/a.png", true},
                                                          {"http://10.0.0.1:8080/x", true},
                                                          {"file:///etc/passwd", false},
                                                          {"ftp://pics.example/a", false},
                                                          {"data:image/png;base64,AA", false},
                                                          {"http:///a.png", false},
                                                          {"https://", false},
                                                          {"https://a.example/b c", false}};
  for (auto [url, ok] : urls) EXPECT_EQ(RankRemoteAvatarManager::IsFetchable(url), ok) << url;

  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x10\0\0\0\0\x40", 24);
  auto size = RankRemoteAvatarManager::ImageSize(png);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->first, 4096);
  EXPECT_EQ(size->second, 64);
  EXPECT_FALSE(RankRemoteAvatarManager::ImageSize("<html>hello</html>"));
}

// A 1x1 PNG.
const unsigned char PIXEL[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                               0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                               0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                               0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
                               0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

struct Receiver : IRankAvatar {
  int loads = 0;
  void OnAvatarLoaded(const std::string&, const render::Sprite&) override { ++loads; }
};

// Rows that show one address share one download; a picture that is too large is refused;
// the cache is trimmed only of unused pictures.
TEST(RankAvatars, SharedDownloadsAndTrimming) {
  testing::LocalServer server;
  std::atomic<int> hits{0};
  server.server().Get("/a.png", [&](const httplib::Request& req, httplib::Response& res) {
    ++hits;
    EXPECT_TRUE(req.get_header_value("Cookie").empty());
    res.set_content(std::string(reinterpret_cast<const char*>(PIXEL), sizeof PIXEL), "image/png");
  });
  server.server().Get("/huge.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x40\0\0\0\x40\0", 24), "image/png");
  });
  server.Start();
  testing::ServerScope serverSet(server.Url());
  auto& m = RankRemoteAvatarManager::Instance();
  m.ReleaseAll();
  // The player's own picture of an earlier run stays through ReleaseAll.
  const std::size_t kept = m.Count();
  Receiver a, b, c;
  const std::string url = server.Url() + "/a.png", huge = server.Url() + "/huge.png";
  m.LoadRemoteAvatar(url, &a, false);
  m.LoadRemoteAvatar(url, &b, false);
  m.LoadRemoteAvatar(huge, &c, false);
  for (int i = 0; i < 500 && (a.loads == 0 || m.Find(huge)->IsLoading); ++i) http::Client::Get().Wait(10);
  EXPECT_EQ(hits.load(), 1);
  EXPECT_EQ(a.loads, 1);
  EXPECT_EQ(b.loads, 1);
  EXPECT_EQ(c.loads, 0);
  EXPECT_FALSE(m.Find(huge)->IsLoaded);
  EXPECT_EQ(m.Find(url)->RefCount, 2);

  // Every entry referenced: the cache grows past its bound.
  for (int i = 0; i < 40; ++i) m.LoadRemoteAvatar(server.Url() + "/x" + std::to_string(i), &c, false);
  EXPECT_EQ(m.Count(), kept + 42);
  m.Unload(url, &a);
  m.Unload(url, &b);
  m.LoadRemoteAvatar(server.Url() + "/y", &c, false);
  EXPECT_EQ(m.Find(url), nullptr);  // the oldest unused went
  m.LoadRemoteAvatar(url, &a, true);
  m.ReleaseAll();
  EXPECT_EQ(m.Count(), kept + 1);  // the player's own picture stays
  EXPECT_NE(m.Find(url), nullptr);
}

// The picture download keeps its limits where a test of the address alone cannot see them: the
// session cookie stays home, a redirect goes only to http or https, and a body past the byte
// limit is dropped however small its header says the picture is.
TEST(RankAvatars, DownloadsKeepTheSessionAndTheirLimits) {
  testing::LocalServer server;
  std::mutex lock;
  std::vector<std::string> cookies;
  const std::string pixel(reinterpret_cast<const char*>(PIXEL), sizeof PIXEL);
  server.server().Get("/session", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "tg_session=secret; Path=/");
    res.set_content("{}", "application/json");
  });
  server.server().Get(R"(/(a|big)\.png)", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard guard(lock);
      cookies.push_back(req.get_header_value("Cookie"));
    }
    // A good header, then more bytes than any avatar may have.
    std::string body = pixel;
    if (req.path == "/big.png") body += std::string(RankRemoteAvatarManager::MAX_AVATAR_BYTES, '\0');
    res.set_content(body, "image/png");
  });
  server.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/a.png"); });
  server.server().Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("ftp://127.0.0.1:1/a.png");
  });
  server.Start();
  testing::ServerScope serverSet(server.Url());

  // The game's session with this host, as the API's requests keep it.
  std::optional<http::Response> signedIn;
  http::Request session;
  session.url = server.Url() + "/session";
  session.cookies = true;
  http::Client::Get().Send(session, [&](const http::Response& r) { signedIn = r; });
  for (int i = 0; i < 500 && !signedIn; ++i) http::Client::Get().Wait(10);
  ASSERT_TRUE(signedIn && signedIn->Ok());

  struct Case {
    const char* path;
    bool loads;
  };
  for (const Case c :
       {Case{"/a.png", true}, Case{"/moved", true}, Case{"/big.png", false}, Case{"/elsewhere", false}}) {
    SCOPED_TRACE(c.path);
    std::optional<bool> loaded;
    RankRemoteAvatarManager::Download(server.Url() + c.path, RankRemoteAvatarManager::NewSpriteName(),
                                      [&](const render::Sprite& sprite) { loaded = sprite.Valid(); });
    for (int i = 0; i < 500 && !loaded; ++i) http::Client::Get().Wait(10);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, c.loads);
  }
  std::lock_guard guard(lock);
  EXPECT_EQ(cookies.size(), 3u) << "the picture behind the redirect was asked for, the ftp one never";
  for (const std::string& cookie : cookies) EXPECT_EQ(cookie, "") << "a picture host never sees the session";

  // The engine itself refuses to follow a redirect to anything but http or https.
  std::optional<http::Response> redirected;
  http::Request request;
  request.url = server.Url() + "/elsewhere";
  http::Client::Get().Send(request, [&](const http::Response& r) { redirected = r; });
  for (int i = 0; i < 500 && !redirected; ++i) http::Client::Get().Wait(10);
  ASSERT_TRUE(redirected);
  EXPECT_NE(redirected->error.find("ftp"), std::string::npos) << redirected->error;
}

// Other players' names are drawn as plain text: no control or direction marks, and a long name
// is cut between words, with nothing added.
TEST(RankAvatars, NamesAreDrawnPlainAndCut) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ana", "Ana"},
      {"An\na\t\x7f", "Ana"},
      {"\u202eevil\u202c", "evil"},
      {"\u2067abc\u2069", "abc"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
      {"Nour \u202eal\u202c Hassan Karimi", "Nour al Hassan"},
      {"\u0644\u0627\u0639\u0628", "\u0644\u0627\u0639\u0628"},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(PlainPlayerName(name), shown) << name;
  EXPECT_EQ(PlainPlayerName("abcdef", 3), "abc");
}

// A strip card never shrinks a name: one wider than its label is cut to what fits, between words
// where that keeps half of it, however wide its letters are, in either script.
TEST(RankAvatars, CardNamesAreCutToTheLabelWidth) {
  std::string error;
  auto fonts = assets::AssetBundle::Open(testing::BuiltFonts(), &error);
  ASSERT_TRUE(fonts) << error;
  ASSERT_TRUE(text::LoadFonts(*fonts, &error)) << error;
  const scene::Services saved = scene::GetServices();
  scene::GetServices().text = &text::TextEngine::Get();
  text::Style style;
  style.size = 50;
  style.wrap = false;
  constexpr float WIDTH = 206;
  auto width = [&](const std::string& s) { return text::TextEngine::Get().Shape(s, style, 0, 0).width; };
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Ana", false},
      {"iiiiiiii", false},
      {"WWWWWWWW", true},
      {"Maximilian von Habsburg", true},
      {"Jo Li Bo Wu Ed Al", true},
      {"\u0639\u0628\u062f \u0627\u0644\u0631\u062d\u0645\u0646 \u0627\u0644\u0634\u0631\u064a\u0641", true},
  };
  for (const auto& [name, cut] : cases) {
    const std::string shown = FitPlayerName(name, style, WIDTH);
    EXPECT_LE(width(shown), WIDTH) << name;
    if (!cut) {
      EXPECT_EQ(shown, name);
      continue;
    }
    ASSERT_FALSE(shown.empty()) << name;
    ASSERT_LT(shown.size(), name.size()) << name;
    EXPECT_EQ(name.compare(0, shown.size(), shown), 0) << name;
    // A cut that ends a word may leave room; one inside a word (a word too long to keep
    // whole) leaves no room for one letter more.
    if (name[shown.size()] == ' ') continue;
    std::size_t end = shown.size() + 1;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) ++end;
    EXPECT_GT(width(name.substr(0, end)), WIDTH) << name;
  }
  scene::GetServices() = saved;
}

}  // namespace
}  // namespace tessgrid
