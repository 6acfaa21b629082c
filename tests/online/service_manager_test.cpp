/*
 * Checks how ServiceManager handles scores and sign-in with a fake games service behind it. A
 * sign-in stays open until a test calls the stored `pending` callback, so the state before and
 * after the answer can both be examined. The manager is a singleton that takes over the fake, so a
 * test keeps a plain reference for its checks and the fixture destroys the manager afterwards.
 */
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "core/env/env.h"
#include "core/util/prefs_tool.h"
#include "online/service_manager.h"

namespace tessgrid {
namespace {

// A games service whose sign-in answers when the test says.
class FakeService : public IServiceImpl {
 public:
  bool active = true, signedIn = false;
  int authentications = 0;
  std::function<void(bool)> pending;
  std::vector<std::int64_t> reported;
  bool Activate() override { return active; }
  void Authenticate(std::function<void(bool)> cb, bool) override {
    ++authentications;
    pending = std::move(cb);
  }
  void ShowLeaderBoardUi() override {}
  void ReportScore(std::int64_t score) override { reported.push_back(score); }
  void InitializeAchievement() override {}
  void ReportAchievement(const std::string&, double, std::function<void(bool)>) override {}
  void ShowAchievementUi() override {}
  bool HasLocalUser() override { return true; }
  bool LocalUserAuthenticated() override { return signedIn; }
  // Answers inside the call, so a test can check the effect of LoadScore on the next line.
  void LoadTopScore(std::function<void(bool, std::int64_t)> cb) override { cb(true, 99999); }
};

class GamesService : public testing::BoardTest {
 protected:
  void TearDown() override {
    ServiceManager::Destroy();
    BoardTest::TearDown();
  }
};

// The player's own best waits for sign-in; the board's first place, another player's score, is
// never sent as this player's.
TEST_F(GamesService, OnlyThePlayersOwnBestIsReported) {
  auto fake = std::make_unique<FakeService>();
  FakeService& service = *fake;
  ServiceManager& m = ServiceManager::Create(std::move(fake));
  Env::SetTopScore("50000");  // someone else's, read from the board
  // The larger of two waiting scores is kept: 800 after 1200 leaves "1200", and the 50000 above
  // must not displace it.
  m.ReportScore(1200);
  m.ReportScore(800);
  EXPECT_EQ(PrefsTool::GetKey(ServiceManager::SpKeyPendingScore, ""), "1200");
  EXPECT_TRUE(service.reported.empty());

  // Two window requests during one sign-in start one sign-in and are both answered.
  int shown = 0;
  m.ShowLeaderBoardUi([&] { ++shown; }, nullptr);
  m.ShowLeaderBoardUi([&] { ++shown; }, nullptr);
  EXPECT_EQ(service.authentications, 1);
  // Set before the callback runs, so that code asking LocalUserAuthenticated from within it sees
  // the signed-in state.
  service.signedIn = true;
  service.pending(true);
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(m.IsLogin());
  ASSERT_FALSE(service.reported.empty());
  EXPECT_EQ(service.reported.front(), 1200);
  for (std::int64_t sent : service.reported) EXPECT_NE(sent, 50000);

  m.ReportScore(1500);
  EXPECT_EQ(service.reported.back(), 1500);
  m.LoadScore();
  EXPECT_EQ(Env::TopScore(), "99999") << "the board's first place is kept for itself";
  // 10 is below the player's best of 1500, so the last score sent must still be 1500, whether or
  // not it is sent again.
  m.ReportScore(10);
  EXPECT_EQ(service.reported.back(), 1500) << "the player's own best, not the board's first place";
}

TEST_F(GamesService, AnInactiveServiceFailsEveryWaitingCaller) {
  auto fake = std::make_unique<FakeService>();
  // Set while the test still owns the fake; after the move below, `fake` is null.
  fake->active = false;
  ServiceManager& m = ServiceManager::Create(std::move(fake));
  int failed = 0;
  m.ShowLeaderBoardUi(nullptr, [&] { ++failed; });
  m.Login([&](bool ok) { failed += ok ? 0 : 1; });
  EXPECT_EQ(failed, 2);
  EXPECT_FALSE(m.IsLogin());
}

}  // namespace
}  // namespace tessgrid
