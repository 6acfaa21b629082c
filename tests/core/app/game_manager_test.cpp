/*
 * Checks how the game manager loads and saves the player's record, and when it may make its timed
 * offer. Create reads the save file and compares it with the score backups kept in the
 * preferences, and the tests then look at CurGameData, the preferences or the file. The manager is
 * a single shared instance, so it is destroyed after each test, before the base fixture is taken
 * down. The offer tests build on the same fixture with a fixed first-launch date and a classic
 * game already started.
 */
#include "core/app/game_manager.h"

#include "analytics/recording_analytics.h"
#include "board/rules/block_manager.h"
#include "core/env/env.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "engine/files.h"
#include "experiments/game_ab_test.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

class GameManagerTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Starting a mode reports it.
    GameAnalytics::InitWith(AnalyticsSettings{}, std::make_unique<test::RecordingAnalytics>());
    Env::Init();
  }
  void TearDown() override {
    GameManager::Destroy();
    CoreTest::TearDown();
  }
  // ASSERT_TRUE leaves only this helper when it fails. The test is marked as failed but goes on
  // running.
  void WriteSave(const std::string& text) { ASSERT_TRUE(files::WriteAtomic(GamePersistence::SavePath(), text)); }
};

TEST_F(GameManagerTest, ATruncatedSaveStartsAFreshBoardWithTheBackedUpBest) {
  PrefsTool::SetKey("best_score_key", 4200);
  // The text breaks off inside an array, so it cannot be parsed. The best score then comes from
  // the preferences, the board starts empty, and the broken file is kept under a `.bad` name.
  WriteSave(R"({"GameDataVersion":1,"GameSnapShot":{"Streak":0,"Score":120,"GridSize":9,"ExtraNumbersData":[0,0)");
  GameManager& gm = GameManager::Create();
  EXPECT_EQ(gm.CurGameData().BestScore, 4200);
  ASSERT_TRUE(gm.CurGameData().GameSnapShot);
  EXPECT_TRUE(gm.CurGameData().GameSnapShot->GridData.empty());
  EXPECT_EQ(gm.CurGameData().GameSnapShot->Slots, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "gamedata_json.dat.bad"));
}

// The best score in the file and in the preferences before loading, then what each should hold
// afterwards.
struct BackupCase {
  int fileBest, storedBest;
  int expectBest, expectStored;
};

TEST_F(GameManagerTest, ScoreBackupsReconcileWithTheRecord) {
  // The higher score wins and is written back: 500 in the file against 900 stored gives 900 in
  // both places. A stored -1 loses to any real score, so 300 stays 300.
  for (BackupCase c : {BackupCase{500, 900, 900, 900}, BackupCase{900, 500, 900, 900}, BackupCase{700, 700, 700, 700},
                       BackupCase{300, -1, 300, 300}}) {
    PrefsTool::SetKey("best_score_key", c.storedBest);
    WriteSave(
        fmt::format(R"({{"BestScore":{},"GameSnapShot":{{"GridSize":9,"Slots":[0,0,0],"Score":40}}}})", c.fileBest));
    // Create is called again in each round with no Destroy between, and must still read the save
    // just written.
    GameManager& gm = GameManager::Create();
    EXPECT_EQ(gm.CurGameData().BestScore, c.expectBest) << c.fileBest << " " << c.storedBest;
    EXPECT_EQ(PrefsTool::GetKey("best_score_key", 0), c.expectStored);
    // The current score is not compared but taken from the loaded board, 40 in every case.
    EXPECT_EQ(PrefsTool::GetKey("current_score_key", 0), 40);
  }
}

TEST_F(GameManagerTest, TheOfferFieldsAreSetUpOnceAndTheSettingsSaveAtOnce) {
  GameManager& gm = GameManager::Create();
  EXPECT_EQ(Env::IsFirstInspireInitEnd(), "true");
  EXPECT_TRUE(gm.CurGameData().InspireEnd);
  // The setting reaches the disk without a separate save, which is why a fresh LoadData already
  // sees it.
  gm.SetAudio(false);
  ProtoGameData back = GamePersistence::LoadData();
  EXPECT_FALSE(back.AudioState);
  // Changed in memory only. The next Create reads the file again, and the check goes through
  // Instance because `gm` belongs to the earlier launch.
  gm.CurGameData().InspireEnd = false;
  GameManager::Create();                                           // a later launch keeps what it finds
  EXPECT_TRUE(GameManager::Instance()->CurGameData().InspireEnd);  // the file still says so
}

TEST_F(GameManagerTest, SavingTheClassicBoardRefreshesBothBackups) {
  GameManager& gm = GameManager::Create();
  gm.Init();
  gm.CurGameData().GameSnapShot->Score = 77;
  gm.CurGameData().BestScore = 90;
  BlockManager::Instance().ClassicSave().Save();
  EXPECT_EQ(PrefsTool::GetKey("current_score_key", 0), 77);
  EXPECT_EQ(PrefsTool::GetKey("best_score_key", 0), 90);
  // A lower score of a later game is not replaced by the old one at the next launch.
  gm.CurGameData().GameSnapShot->Score = 5;
  BlockManager::Instance().ClassicSave().Save();
  GameManager::Destroy();
  EXPECT_EQ(GameManager::Create().CurGameData().GameSnapShot->Score, 5);
}

TEST_F(GameManagerTest, SaveStepsRunInTheirFixedOrderAndOnlyOnPause) {
  GameManager& gm = GameManager::Create();
  std::vector<int> order;
  // Registered out of order on purpose. The steps run by their SaveStep, not by when they were
  // registered, and the numbers pushed only mark which one ran.
  gm.RegisterSave(SaveStep::Activities, [&] { order.push_back(19); });
  gm.RegisterSave(SaveStep::Statistics, [&] { order.push_back(1); });
  gm.RegisterSave(SaveStep::Classic, [&] { order.push_back(8); });
  gm.OnApplicationPause(false);
  EXPECT_TRUE(order.empty());
  gm.OnApplicationPause(true);
  EXPECT_EQ(order, (std::vector<int>{1, 8, 19}));
}

class OfferTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    SetLocal(2024, 1, 1, 10);
    // Replaces the first-launch date that Env::Init recorded in the base SetUp, so the living days
    // count from 1 January 2024.
    Env::SetFirstLaunchDateInSecond(static_cast<int>(DateExtension::TimestampSecond()));
    gm = &GameManager::Create();
    gm->Init();
    gm->StartModule(EGameMode::Tradition, ModuleTraditionalArgs{});
  }
  GameManager* gm = nullptr;
};

TEST_F(OfferTest, AnOfferNeedsAWeekAnImpressiveClearAndACoolDown) {
  SetLocal(2024, 1, 7, 10);  // six living days
  EXPECT_FALSE(gm->CanShowInspire(0, 3, 0));
  SetLocal(2024, 1, 8, 10);
  // From the seventh day the numbers decide: 9, 2, 2 is refused and 10, 2, 2 is enough, while 0,
  // 3, 0 passes on its second number. The check on day six uses that passing set, so only the date
  // can refuse it.
  EXPECT_FALSE(gm->CanShowInspire(9, 2, 2));
  EXPECT_TRUE(gm->CanShowInspire(10, 2, 2));
  gm->StartInspire();
  EXPECT_EQ(gm->CurGameData().InspireCount, 2);
  gm->EndInspire(true);
  // The cool-down is 180000 on the wall clock. At 179000 the offer is still refused, and the last
  // 1000 brings it back exactly on the limit.
  AdvanceWall(179000);
  EXPECT_FALSE(gm->CanShowInspire(0, 3, 0));
  AdvanceWall(1000);
  EXPECT_TRUE(gm->CanShowInspire(0, 3, 0));
}

TEST_F(OfferTest, TheCountdownWaitsForTheBarAndEndsAsExpired) {
  gm->StartInspire();
  // A full second passes with no effect, because the countdown runs only after InspireTimeStart.
  gm->Update(1.0f);
  EXPECT_FLOAT_EQ(gm->CurGameData().InspireLeftTime, 20000);
  gm->InspireTimeStart();
  gm->CurGameData().InspireLeftTime = 50;
  // The time left is in milliseconds and Update takes seconds: 0.06 s is 60 ms, more than the 50
  // left, so the offer ends uncollected.
  gm->Update(0.06f);
  EXPECT_TRUE(gm->CurGameData().InspireEnd);
  EXPECT_FALSE(gm->CurGameData().HasInspireCollected);
}

TEST_F(GameManagerTest, DaysSinceARecordCountCalendarDays) {
  GameManager& gm = GameManager::Create();
  EXPECT_EQ(gm.GetDaysSinceLastRecord("IQUnlockDateKey"), -1);
  // Two minutes apart but on either side of midnight, which counts as one day. A key that was
  // never recorded gives -1.
  SetLocal(2024, 1, 1, 23, 59);
  gm.RecordDate("IQUnlockDateKey");
  SetLocal(2024, 1, 2, 0, 1);
  EXPECT_EQ(gm.GetDaysSinceLastRecord("IQUnlockDateKey"), 1);
}

}  // namespace
}  // namespace tessgrid
