// The no-rotate offer's rules: its daily record, reset only at start-up, and the conditions
// under which an offer may show.
#include "progression/no_rotate/no_rotate_reward.h"

#include "board/board_fixture.h"
#include "core/env/env.h"
#include "core/util/prefs_tool.h"
#include "data/save/game_info.h"
#include "experiments/game_ab_test.h"
#include "progression/rotate_data.h"
#include "progression/rotate_manager.h"

namespace tessgrid::testing {
namespace {

class NoRotateRewardTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameInfo::LoadGame();
    GameABTest::Override("IsNoRotateRewardTest", true);
    // A player past the first run after install.
    Launch();
    // The first launch plays the run right after install, on which no offer may show; the second
    // makes the player an old one.
    Launch();
    SetItems(0);
  }
  void TearDown() override {
    GameABTest::ClearOverrides();
    RotateManager::Destroy();
    BoardTest::TearDown();
  }
  // Plays a restart of the game. Env comes up before the handler is created, because the handler's
  // start-up compares the stored living day with the current one.
  void Launch() {
    Env::ResetForTests();
    Env::Init();
    NoRotateRewardHandler::Create();
  }
  // Record and backup key get the same count, since the manager keeps the larger of the two: with
  // a backup of 1 left behind, SetItems(0) would still give one item. The free-item key marks the
  // welcome gift as already paid, which would otherwise add items to a count of 0.
  void SetItems(int count) {
    RotateData saved;
    saved.count = count;
    GameInfo::WriteEmbedded(&GameInfo::rotateData, saved);
    PrefsTool::SetKey(RotateData::ROTATE_COUNT_SYNC, count);
    PrefsTool::SetKey(RotateManager::ADD_ROTATE_ITEM_FREE, 1);
    RotateManager::Create().InitAfterAbTest();
  }
  static NoRotateRewardHandler& Offer() { return NoRotateRewardHandler::Instance(); }
  // Moves the real-time clock that the spacing is measured on and leaves the wall clock, and so
  // the day, alone.
  static void Wait(double seconds) { Context::Get().clock.realTime += seconds; }
};

TEST_F(NoRotateRewardTest, AnOfferNeedsTheSwitchNoItemsAndAnOldPlayer) {
  EXPECT_TRUE(Offer().CanShowNoRotatePopup());
  GameABTest::Override("IsNoRotateRewardTest", false);
  EXPECT_FALSE(Offer().CanShowNoRotatePopup());
  GameABTest::Override("IsNoRotateRewardTest", true);
  SetItems(1);
  EXPECT_FALSE(Offer().CanShowNoRotatePopup());
  SetItems(0);
  Env::ResetForTests();  // the first run after install again
  EXPECT_FALSE(Offer().CanShowNoRotatePopup());
}

TEST_F(NoRotateRewardTest, OffersAreSpacedAndCountedAndAClosedOneEndsTheDay) {
  for (int shown = 0; shown < NoRotateRewardDefine::DailyLimitOfShowPopup; ++shown) {
    ASSERT_TRUE(Offer().CanShowNoRotatePopup()) << shown;
    Offer().RecordShowPopupTime();
    Wait(NoRotateRewardDefine::ShowingCD - 1);
    EXPECT_FALSE(Offer().CanShowNoRotatePopup()) << "within the spacing";
    Wait(1);
  }
  // The last wait has used up the spacing, so the refusal can come from the daily count alone.
  EXPECT_FALSE(Offer().CanShowNoRotatePopup()) << "the sixth of a day";

  // A new run keeps the day's count but forgets the spacing; a closed offer ends the day.
  Offer().SaveStorage();
  Launch();
  EXPECT_EQ(Offer().Manager().GetShowPopupTimeToday(), 5);
  // Without the stored record the next launch counts from zero; the five offers already counted
  // would otherwise refuse everything below.
  PrefsTool::DeleteKey(NoRotateRewardDefine::StorageKey);
  Launch();
  Offer().RecordShowPopupTime();
  Offer().SaveStorage();
  Launch();
  EXPECT_TRUE(Offer().CanShowNoRotatePopup()) << "a timed-out offer blocks nothing after a restart";
  Offer().SetCloseBtnClicked();
  // One offer is recorded and the full spacing has passed, which leaves the closed flag as the
  // reason for the refusal.
  Wait(NoRotateRewardDefine::ShowingCD);
  EXPECT_FALSE(Offer().CanShowNoRotatePopup());
}

TEST_F(NoRotateRewardTest, TheDayStartsAgainOnlyAtAStartUpOnAnotherLivingDay) {
  Offer().RecordShowPopupTime();
  Offer().SetCloseBtnClicked();
  Offer().SaveStorage();
  // Read before the clock moves, so that the stored day can be compared with today + 1 after the
  // restart.
  const int today = Env::GetLivingDays();
  AdvanceWall(24LL * 3600 * 1000);
  // The running game keeps yesterday's record ...
  EXPECT_TRUE(Offer().Manager().CheckClickedCloseBtnToday());
  // ... and the next start-up resets it.
  Launch();
  const NoRotateRewardStorage& s = Offer().Manager().GetDataStorage();
  EXPECT_EQ(s.LastLaunchTime, today + 1);
  EXPECT_EQ(s.PopupShowCountToday, 0);
  EXPECT_FALSE(s.HasClickedCloseBtnToday);
  // The reset itself counts as a change that still has to be saved.
  EXPECT_TRUE(Offer().Manager().IsDataDirty());
}

TEST_F(NoRotateRewardTest, AnUnreadableRecordStartsAfreshAndAWatchedVideoPaysOneItem) {
  PrefsTool::SetKey(NoRotateRewardDefine::StorageKey, std::string("{broken"));
  Launch();
  EXPECT_EQ(Offer().Manager().GetShowPopupTimeToday(), 0);
  EXPECT_EQ(Offer().Manager().GetDataStorage().LastLaunchTime, Env::GetLivingDays());
  Offer().ReceiveRotate();
  // SetUp left the player with no items, so the whole count is the reward.
  EXPECT_EQ(RotateManager::Instance()->ItemCount(), NoRotateRewardDefine::RotateRewardCount);
}

}  // namespace
}  // namespace tessgrid::testing
