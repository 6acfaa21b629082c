/*
 * Checks when the manager offers a push dialog, when it stops offering them, and how that state
 * survives in a file. The answer depends on an experiment override, the PushModeQueries callbacks,
 * dates in the prefs and the wall clock. The fixture sets the override and callbacks before
 * LoadData and clears them afterwards, since they are static; each test supplies the rest and asks
 * ShowPushPopups.
 */
#include <gtest/gtest.h>

#include "core/time/date_extension.h"
#include "core/util/prefs_tool.h"
#include "engine/files.h"
#include "experiments/game_ab_test.h"
#include "screen_fixture.h"

namespace tessgrid::testing {
namespace {

class PushPopupsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    GameABTest::Override("IsModePushTest", true);
    for (UIType t : {UIType::Puzzle_Push, UIType::JigsawPush, UIType::IQPush, UIType::DCPush}) AddScreen(t, 0);
    // Reads the member at each call, so a test can change it midway. It captures the fixture, so
    // TearDown has to unset it.
    PushModeQueries::UnCompletePuzzleCount = [this] { return puzzlesLeft; };
    PushModeQueries::JigsawPlayableCount = [] { return 0; };
    PushModeQueries::DcPlayedToday = [] { return true; };
    ui->LoadData();
  }
  void TearDown() override {
    GameABTest::ClearOverrides();
    PushModeQueries::UnCompletePuzzleCount = nullptr;
    PushModeQueries::JigsawPlayableCount = nullptr;
    PushModeQueries::DcPlayedToday = nullptr;
    ScreenTest::TearDown();
  }
  void RecordDaysAgo(std::string_view key, int days) {
    // Counts back from the test clock at the moment of the call and stores Unix seconds.
    auto then = DateExtension::AddDays(DateExtension::Now(), -days);
    PrefsTool::SetKey(key, static_cast<int>(DateExtension::TimestampSecond(then)));
  }
  int puzzlesLeft = 3;
};

TEST_F(PushPopupsTest, PuzzlePushShowsAtOnceAndThenWaitsTwentyMinutes) {
  PrefsTool::SetKey(UIDefine::PuzzleUnlockedBefore182Key, 1);
  EXPECT_TRUE(ui->ShowPushPopups(7));
  EXPECT_TRUE(ui->IsUiOpened(UIType::Puzzle_Push));
  ui->Close(UIType::Puzzle_Push);
  RecordDaysAgo(UIDefine::PuzzlePushShoedDateKey, 0);  // what the dialog records when shown
  RecordDaysAgo(UIDefine::IQUnlockDateKey, 5);
  // Ten minutes lie inside the wait; the eleven added below make 21 and end it.
  AdvanceWall(10 * 60 * 1000);
  EXPECT_FALSE(ui->ShowPushPopups(7));
  AdvanceWall(11 * 60 * 1000);
  EXPECT_TRUE(ui->ShowPushPopups(7));  // the Puzzle push was shown today: the IQ one
  EXPECT_TRUE(ui->IsUiOpened(UIType::IQPush));
}

TEST_F(PushPopupsTest, UnlockAgeGatesThePuzzlePush) {
  RecordDaysAgo(UIDefine::PuzzleUnlockDateKey, 2);
  PrefsTool::SetKey(UIDefine::IQUnlockedBefore182Key, 0);
  EXPECT_FALSE(ui->ShowPushPopups(0));
  // Two days since the unlock are too few and three are enough. The refused call must not start
  // the twenty-minute wait, or this second attempt at the same time would fail too.
  RecordDaysAgo(UIDefine::PuzzleUnlockDateKey, 3);
  EXPECT_TRUE(ui->ShowPushPopups(0));
  EXPECT_TRUE(ui->IsUiOpened(UIType::Puzzle_Push));
}

TEST_F(PushPopupsTest, TwoClosesInARowStopPushesForGood) {
  int stopped = 0;
  auto c = PushDialogActions::PushesClosedForGood.connect([&](int) { ++stopped; });
  Run(1);  // the manager listens from its first frame
  PushDialogActions::ClosePushAction();
  // Playing breaks the row: close, play, close leaves a count of 1, not 2.
  PushDialogActions::PlayGameFromPushAction();
  PushDialogActions::ClosePushAction();
  EXPECT_EQ(ui->Storage().ContinuousClosePushCount, 1);
  PushDialogActions::ClosePushAction();
  // The close before this one brought the count to 2 and raised the signal; a further close must
  // not raise it again.
  PushDialogActions::ClosePushAction();
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(ui->Storage().IsPushAvailable);
  // With this key a push is otherwise offered at once, so the refusal below comes from the stop
  // alone.
  PrefsTool::SetKey(UIDefine::PuzzleUnlockedBefore182Key, 1);
  EXPECT_FALSE(ui->ShowPushPopups(0));
  c.disconnect();
}

TEST_F(PushPopupsTest, TheFileKeepsItsMembersAndDefaultsTheMissingOnes) {
  auto path = Context::Get().dataDir / "uiData.bat";
  ui->Storage().ContinuousClosePushCount = 1;
  ui->Storage().LastPushShowedTime = 99;
  ui->SaveData();
  // Compares the exact text, which pins the member names and their order.
  EXPECT_EQ(*files::Read(path), R"({"LastPushShowedTime":99,"IsPushAvailable":true,"ContinuousClosePushCount":1})");
  files::WriteAtomic(path, R"({"ContinuousClosePushCount":1})");
  ui->LoadData();
  // A member missing from the file takes its default, not the 99 still in memory before the load.
  EXPECT_EQ(ui->Storage().LastPushShowedTime, -1200);
  EXPECT_TRUE(ui->Storage().IsPushAvailable);
  EXPECT_EQ(ui->Storage().ContinuousClosePushCount, 1);
  files::WriteAtomic(path, "not json");
  ui->LoadData();
  // Unreadable text resets the storage to defaults, so the 1 loaded just before does not remain.
  EXPECT_EQ(ui->Storage().ContinuousClosePushCount, 0);
}

}  // namespace
}  // namespace tessgrid::testing
