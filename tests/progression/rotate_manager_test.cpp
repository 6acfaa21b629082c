/*
 * Drives the rotate item wallet and rotate mode through a real manager over a saved record. The
 * tests follow items in (welcome gift, cleared cells, stars, shop, puzzle) and out (turned
 * pieces), and check the count together with its side effects: listener calls, bus events,
 * statistics and stored keys. Start sets up the record and keys before it creates the manager, and
 * the two listeners it adds fill the vectors that the tests read. The mode tests send the manager
 * through the stages of a mode change and watch how the stored choice carries over.
 */
#include "progression/rotate_manager.h"

#include <any>
#include <vector>

#include "analytics/recording_analytics.h"
#include "board/board_fixture.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "engine/files.h"

namespace tessgrid::testing {
namespace {

class RotateTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameInfo::LoadGame();
  }
  void TearDown() override {
    RotateManager::Destroy();
    BoardTest::TearDown();
  }
  // Starts the manager over a saved record with `count` items and a backup key of `backup`
  // (none when negative); a new player (not `granted`) has no rotate record yet.
  RotateManager& Start(int count, int backup, bool granted = true) {
    RotateData saved;
    saved.count = count;
    // A new player needs the record emptied, not a record with count 0.
    if (granted)
      GameInfo::WriteEmbedded(&GameInfo::rotateData, saved);
    else
      GameInfo::Instance().rotateData = Json::Object();
    if (backup >= 0) PrefsTool::SetKey(RotateData::ROTATE_COUNT_SYNC, backup);
    if (granted) PrefsTool::SetKey(RotateManager::ADD_ROTATE_ITEM_FREE, 1);
    RotateManager& m = RotateManager::Create();
    m.InitAfterAbTest();
    // The listeners join after InitAfterAbTest, so the welcome gift and the reconciling of the
    // counts leave no entries in changes.
    m.AddRotateModeListener([this](bool on) { modeEvents.push_back(on); });
    m.AddRotateCountListener([this](RotateSourceType t, int n) { changes.push_back({t, n}); });
    return m;
  }
  // Runs a whole mode change in stage order. A test that looks at the moment of leaving a mode
  // calls the first stage by itself.
  void Enter(RotateManager& m, EGameMode mode) {
    m.ChangeMode(mode, EChangeModeStage::BeforeChangeMode);
    m.ChangeMode(mode, EChangeModeStage::ChangeMode);
    m.ChangeMode(mode, EChangeModeStage::AfterChangeMode);
  }
  // The default of -1 tells a choice that was never stored from a stored 0 (off) or 1 (on).
  static int StoredChoice() { return PrefsTool::GetKey(KeyedRotateModule::ROTATE_MODULE_STATE, -1); }

  std::vector<bool> modeEvents;
  std::vector<std::pair<RotateSourceType, int>> changes;
};

TEST_F(RotateTest, TheCountAndItsBackupReconcileAndANewPlayerGetsFiveItems) {
  struct Case {
    int record, backup, count, backupAfter;
  };
  // The larger number wins whichever side holds it: 3 and 7 give 7, and so do 7 and 3. A missing
  // backup is written from the record, here 4.
  for (Case c : {Case{3, 7, 7, 7}, Case{7, 3, 7, 7}, Case{4, -1, 4, 4}}) {
    PrefsTool::DeleteKey(RotateData::ROTATE_COUNT_SYNC);
    Start(c.record, c.backup);
    EXPECT_EQ(RotateManager::Instance()->ItemCount(), c.count) << c.record << " " << c.backup;
    EXPECT_EQ(PrefsTool::GetKey(RotateData::ROTATE_COUNT_SYNC, -9), c.backupAfter);
    RotateManager::Destroy();
  }

  test::AnalyticsCapture analytics;
  PrefsTool::DeleteKey(RotateData::ROTATE_COUNT_SYNC);
  PrefsTool::DeleteKey(RotateManager::ADD_ROTATE_ITEM_FREE);
  RotateManager& m = Start(0, -1, false);
  EXPECT_EQ(m.ItemCount(), RotateManager::FREENUM);
  EXPECT_EQ(PrefsTool::GetKey(RotateData::ROTATE_COUNT_SYNC, -9), 5);
  EXPECT_EQ(PrefsTool::GetKey(RotateManager::ADD_ROTATE_ITEM_FREE, 0), 1);
  const test::SentEvent* e = analytics->Last("prop_get");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Param("source"), "0");
  EXPECT_EQ(e->Param("prop_num"), "5");
  EXPECT_EQ(e->Param("prop_left"), "5");
  // The grant was saved with the record at once; a second start grants nothing more.
  RotateManager::Destroy();
  GameInfo::LoadGame();
  // Create alone brings back the saved 5. InitAfterAbTest then finds the gift key set and leaves 5
  // instead of making it 10.
  EXPECT_EQ(RotateManager::Create().ItemCount(), 5);
  RotateManager::Instance()->InitAfterAbTest();
  EXPECT_EQ(RotateManager::Instance()->ItemCount(), 5);
}

TEST_F(RotateTest, PayingTheLastItemLeavesRotateModeAndAnEmptyWalletRefusesTheTurnedDrop) {
  RotateManager& m = Start(1, -1);
  Enter(m, EGameMode::Tradition);
  m.EnterRotateMode();
  ASSERT_TRUE(m.InRotateMode());
  modeEvents.clear();
  bool usedUp = false;
  // Immediate delivery runs the handler inside CostRotateItem, so the flag can be checked right
  // after the call.
  EventBus::Register(
      this, GameEventDef::UseUpAllRotate, [&](const std::any&) { usedUp = true; }, Delivery::Immediate);
  int uses = 0;
  auto stats = GameStatistics::Instance().DataEvent.connect([&](GameStatistics::DataKind k, int) {
    if (k == GameStatistics::DataKind::USE_ROTATE) ++uses;
  });

  EXPECT_TRUE(m.CostRotateItem());
  EXPECT_EQ(m.ItemCount(), 0);
  EXPECT_EQ(m.Data().totalUsed, 1);
  ASSERT_EQ(changes.size(), 1u);
  // Listeners get the signed change, not the new count.
  EXPECT_EQ(changes[0], std::make_pair(RotateSourceType::UseRotate, -1));
  EXPECT_EQ(modeEvents, std::vector<bool>{false});
  EXPECT_TRUE(usedUp);
  EXPECT_EQ(StoredChoice(), 0);  // the next mode starts with rotate mode off
  EXPECT_EQ(uses, 1);

  // With nothing left a turned piece cannot be placed, and the attempt still counts.
  EXPECT_FALSE(m.CostRotateItem());
  EXPECT_EQ(m.ItemCount(), 0);
  EXPECT_EQ(uses, 2);
  stats.disconnect();
}

TEST_F(RotateTest, ATurnedPieceIsPaidInsideTheMoveAndItemsOfClearedCellsArePaidWithoutAScreen) {
  RotateManager& m = Start(2, -1);
  ModeControllers::Stage(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
  EnterClassic();
  m.EnterRotateMode();
  // Row 0 lacks its last cell; the dealt dot carries a rotate item and the bar of slot 1 a star.
  Lay({"########.", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
       "........."});
  // The item file has to be in place before Init is called below. Its entry for slot 0 puts the
  // item on cell 0,0 of the dot.
  ASSERT_TRUE(files::WriteAtomic(Context::Get().dataDir / "blockItemInfo",
                                 R"({"Slots":{"0":{"x":0,"y":0,"layer":0,"item":0}},"StarSlots":{},)"
                                 R"("IceSlots":null,"Data":"","OriginIceLayer":""})"));
  GameSnapshot s = GameDataExtensions::NewGame9();
  // The snapshot names the same pieces that Deal hands out, so the item of slot 0 belongs to the
  // dot that is dropped.
  s.Slots = {101, 104, 0};
  BlockItemRewardManager::Instance().Init(s);
  Deal(101, 104, 0);
  changes.clear();
  std::vector<PaidItem> paid;
  auto c = BlockItemRewardManager::OnItemsPaid().connect([&](const std::vector<PaidItem>& p) { paid = p; });

  // The dot fills column 8 and completes row 0, which clears the cell with the item: 2 + 1 = 3.
  // The dot was not turned, so the drop itself costs nothing.
  ASSERT_TRUE(Drop(Slot(0), 0, 8));
  EXPECT_EQ(m.ItemCount(), 3);  // paid with no board on screen, and without telling the displays
  EXPECT_TRUE(changes.empty());
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].row, 0);
  EXPECT_EQ(paid[0].column, 8);
  EXPECT_EQ(paid[0].kind, BlockItemRewardManager::Item);
  EXPECT_EQ(GameInfo::Instance().BlockRotateGet, 1);

  // Turning and then placing the bar costs one item in total: 3 - 1 = 2.
  ASSERT_TRUE(BlockSlotHandler::Instance().RotateBlock(Slot(1)));
  ASSERT_TRUE(Drop(Slot(1), 3, 3));
  EXPECT_EQ(m.ItemCount(), 2);
  EXPECT_EQ(m.Data().totalUsed, 1);
  c.disconnect();
}

TEST_F(RotateTest, FullStarMetersTurnIntoItems) {
  RotateManager& m = Start(0, -1);
  int starEvents = 0;
  EventBus::Register(
      this, GameEventDef::StarChanged, [&](const std::any&) { ++starEvents; }, Delivery::Immediate);
  m.AddStar(9, false);
  EXPECT_EQ(m.CheckStar(true), 0);
  EXPECT_EQ(starEvents, 0);
  // A meter holds ten stars: 9 + 14 = 23 gives two items and leaves 3 stars. The 9 alone gave
  // nothing and sent no event.
  m.AddStar(14, false);
  EXPECT_EQ(m.CheckStar(true), 2);
  EXPECT_EQ(m.StarCount(), 3);
  EXPECT_EQ(m.ItemCount(), 2);
  EXPECT_EQ(starEvents, 1);
  // Counts the conversion, not the two items it paid.
  EXPECT_EQ(GameInfo::Instance().BlockRotateGetByStar, 1);
  EXPECT_EQ(GameInfo::Instance().StarGet, 2);  // one a call, not one a star
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), std::make_pair(RotateSourceType::Star, 2));
}

TEST_F(RotateTest, TheShopLadderPaysThreeEverySixthGrantAndTheFreeItemReturnsAtMidnight) {
  RotateManager& m = Start(0, -1);
  // One minute before midnight, so that the wait of 60001 ms below lands just inside the next day.
  SetLocal(2024, 3, 5, 23, 59);
  ASSERT_TRUE(m.RequestFreeRotate());
  EXPECT_FALSE(m.RequestFreeRotate());
  AdvanceWall(60 * 1000 + 1);  // one minute later it is a new day
  ASSERT_TRUE(m.RequestFreeRotate());
  for (int i = 0; i < 3; ++i) m.ReceiveRotateFromShopRv();
  // Free items and shop videos climb the same ladder: two free and three videos make five grants
  // of one item. The sixth pays 3 for a total of 8, and the seventh pays 1 again for 9.
  EXPECT_EQ(m.ItemCount(), 5);
  EXPECT_EQ(m.GetNextFreeRotateRewardCount(), 3);
  m.ReceiveRotateFromShopRv();  // the sixth
  EXPECT_EQ(m.ItemCount(), 8);
  m.ReceiveRotateFromShopRv();
  EXPECT_EQ(m.ItemCount(), 9);

  SetLocal(2024, 3, 7, 0, 1);
  ASSERT_TRUE(m.RequestFreeRotate());
  // The next free item comes at the following local midnight, not 24 hours after the claim at
  // 00:01.
  EXPECT_EQ(m.GetNextFreeRewardTime(), DateExtension::TimestampMs(DateExtension::MakeLocal(2024, 3, 8)));
}

TEST_F(RotateTest, RotateModeFollowsThePlayerAcrossModesAndTheTutorialLeavesTheChoiceAlone) {
  RotateManager& m = Start(3, -1);
  Enter(m, EGameMode::Tradition);
  m.EnterRotateMode();
  EXPECT_EQ(modeEvents, std::vector<bool>{true});
  // The mode event fires when the entered mode's own flag changes. This mode's flag was still off,
  // so it turns on and reports; classic, entered next, is already on and stays silent.
  Enter(m, EGameMode::Dc);  // its own flag turns on from the stored choice
  EXPECT_EQ(modeEvents, (std::vector<bool>{true, true}));
  Enter(m, EGameMode::Tradition);  // still on: no event
  EXPECT_EQ(modeEvents.size(), 2u);
  Enter(m, EGameMode::Jigsaw);  // no module: the classic one stays active
  EXPECT_TRUE(m.InRotateMode());

  // The tutorial plays with rotate mode off and free turns, and hands the choice back on leaving.
  modeEvents.clear();
  Enter(m, EGameMode::Tutorial);
  EXPECT_FALSE(m.InRotateMode());
  EXPECT_EQ(StoredChoice(), 1);
  EXPECT_EQ(m.RotateCost(), 0);
  // The first stage is enough to leave the tutorial: the stored 1 turns rotate mode back on before
  // the new mode is entered.
  m.ChangeMode(EGameMode::Tradition, EChangeModeStage::BeforeChangeMode);
  EXPECT_EQ(modeEvents, std::vector<bool>{true});

  // Here the request to enter rotate mode has no effect and turns are free: CostRotateItem
  // succeeds and the three items stay.
  Enter(m, EGameMode::Puzzle);
  m.EnterRotateMode();
  EXPECT_FALSE(m.InRotateMode());
  EXPECT_EQ(m.RotateCost(), 0);
  EXPECT_TRUE(m.CostRotateItem());
  EXPECT_EQ(m.ItemCount(), 3);
}

TEST_F(RotateTest, TheCountsAreSavedWithTheGameInformationRecord) {
  RotateManager& m = Start(0, -1);
  m.AddStar(4, false);
  m.AddFromPuzzle(6, false);
  GameInfo::SaveGame();
  RotateManager::Destroy();
  // With the backup gone, the 6 can come from the game record alone.
  PrefsTool::DeleteKey(RotateData::ROTATE_COUNT_SYNC);
  GameInfo::LoadGame();
  RotateManager& again = RotateManager::Create();
  EXPECT_EQ(again.ItemCount(), 6);
  EXPECT_EQ(again.StarCount(), 4);
}

}  // namespace
}  // namespace tessgrid::testing
