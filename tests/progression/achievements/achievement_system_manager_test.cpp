/*
 * Drives the achievement model from recorded play to stored result. The handler's RecordCombo and
 * RecordStreak raise all-time counters in GameStatistics; a counter that reaches a target marks
 * the achievement at once, and the finished ids go out together on the event bus in a later frame.
 * SaveStorage writes the model to the preferences, and Reset drops it so that the next Instance()
 * loads what is stored there. Statistics, manager and bus are shared singletons, so the fixture
 * resets state around each test.
 */
#include "progression/achievements/achievement_system_manager.h"

#include <algorithm>
#include <any>
#include <vector>

#include <fmt/format.h>

#include "board/board_fixture.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "core/time/scheduler.h"
#include "core/util/prefs_tool.h"
#include "engine/task.h"
#include "progression/achievements/achievement_system_handler.h"

namespace tessgrid::testing {
namespace {

using Kind = GameStatistics::DataKind;

class AchievementTest : public BoardTest {
 protected:
  void SetUp() override {
    // The base fixture comes up first, then the counters are cleared, and the manager is dropped
    // last so that its next Instance() starts from clean statistics. TearDown runs the other way
    // round, with the manager going before the base.
    BoardTest::SetUp();
    GameStatistics::Instance().ClearCacheForTests();
    AchievementSystemManager::Reset();
  }
  void TearDown() override {
    AchievementSystemManager::Reset();
    BoardTest::TearDown();
  }
  static int AllTime(Kind kind) { return GameStatistics::Instance().Query(GameStatistics::Group::ALL_TIME, kind); }
  // The first achievement of `type` in the shipped table.
  static AchievementData* First(AchievementType type) {
    // The list is read-only here, so the match is fetched again by id to get a pointer of the
    // mutable type. It points into the current model and must not be used after a Reset. A type
    // without any row gives null.
    for (const AchievementData& d : AchievementSystemManager::Instance().GetAchievementList())
      if (d.GetAchievementType() == type)
        return AchievementSystemManager::Instance().GetAchievementDataByID(d.GetAchievementID());
    return nullptr;
  }
  static void NextFrames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before anything runs, so tasks, timers and events all see the new frame
      // number. Events are delivered last, after the tasks and timers of the same frame.
      ++Context::Get().clock.frame;
      TaskScheduler::Get().Tick();
      Scheduler::Update();
      EventBus::Update();
    }
  }
};

TEST_F(AchievementTest, TableIdsRunFromOneWithoutGapsAndRewardLevelsRise) {
  const auto& rows = Config<AchievementConfig>::Instance().GetDataList();
  ASSERT_FALSE(rows.empty());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Row 0 has id 1, row 1 has id 2 and so on; a gap or a reordered row fails here.
    EXPECT_EQ(rows[k].id, static_cast<int>(k) + 1);
    EXPECT_GE(rows[k].AchievementType, 1);
    EXPECT_LE(rows[k].AchievementType, 12);
    EXPECT_GT(rows[k].AchievementTarget, 0);
  }
  const auto& rewards = Config<AchievementRewardConfig>::Instance().GetDataList();
  ASSERT_FALSE(rewards.empty());
  for (std::size_t k = 0; k < rewards.size(); ++k) {
    EXPECT_EQ(rewards[k].id, static_cast<int>(k) + 1);
    // The rise is strict, so two levels with the same score fail as well. The first row has no
    // predecessor to compare with.
    if (k > 0) {
      EXPECT_GT(rewards[k].RequiredScore, rewards[k - 1].RequiredScore);
    }
  }
}

TEST_F(AchievementTest, BigClearsAndStreaksCountOnlyInTheModesThatFeedThem) {
  struct Case {
    EGameMode mode;
    int groups, streak;
    std::vector<int> combo, streaks;  // increments of the counters for 3..6 groups and streaks 2..4
  };
  // A clear raises every counter up to its size: 5 groups in Tradition raise those for 3, 4 and 5
  // but not 6, and a streak of 2 in Dc raises only the first streak counter. Puzzle and Jigsaw
  // raise none, even with 6 and 6.
  const Case cases[] = {
      {EGameMode::Tradition, 5, 5, {1, 1, 1, 0}, {1, 1, 1}}, {EGameMode::Dc, 6, 2, {1, 1, 1, 1}, {1, 0, 0}},
      {EGameMode::Iq, 3, 3, {1, 0, 0, 0}, {1, 1, 0}},        {EGameMode::Tradition, 2, 1, {0, 0, 0, 0}, {0, 0, 0}},
      {EGameMode::Puzzle, 6, 6, {0, 0, 0, 0}, {0, 0, 0}},    {EGameMode::Jigsaw, 6, 6, {0, 0, 0, 0}, {0, 0, 0}},
  };
  const Kind combos[] = {Kind::ACHIEVEMENT_COMBO_MORE_3, Kind::ACHIEVEMENT_COMBO_MORE_4, Kind::ACHIEVEMENT_COMBO_MORE_5,
                         Kind::ACHIEVEMENT_COMBO_MORE_6};
  const Kind streaks[] = {Kind::ACHIEVEMENT_STREAK_MORE_2, Kind::ACHIEVEMENT_STREAK_MORE_3,
                          Kind::ACHIEVEMENT_STREAK_MORE_4};
  AchievementSystemHandler& handler = AchievementSystemHandler::Instance();
  for (const Case& c : cases) {
    // The counters keep growing from case to case, so only differences are compared. The list
    // holds the four combo values first and the three streak values after them, hence the offset
    // of 4 below.
    std::vector<int> before;
    for (Kind k : combos) before.push_back(AllTime(k));
    for (Kind k : streaks) before.push_back(AllTime(k));
    handler.RecordCombo(c.mode, c.groups);
    handler.RecordStreak(c.mode, c.streak);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(AllTime(combos[i]) - before[i], c.combo[i]) << c.groups << " groups";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AllTime(streaks[i]) - before[4 + i], c.streaks[i]) << c.streak << " streak";
  }

  // While the tutorial plays the counter store takes nothing.
  auto saved = GameStatistics::Instance().isPlayingTutorial;
  // The hook belongs to the shared statistics object, so the saved one is put back at the end;
  // otherwise later tests would still count as tutorial play.
  GameStatistics::Instance().isPlayingTutorial = [] { return true; };
  int before = AllTime(Kind::ACHIEVEMENT_COMBO_MORE_3);
  handler.RecordCombo(EGameMode::Tradition, 6);
  EXPECT_EQ(AllTime(Kind::ACHIEVEMENT_COMBO_MORE_3), before);
  GameStatistics::Instance().isPlayingTutorial = saved;
}

TEST_F(AchievementTest, FinishesInOneFrameAreAnnouncedOnceOnTheNextInOrder) {
  test::AnalyticsCapture analytics;
  AchievementSystemManager& m = AchievementSystemManager::Instance();
  m.InitAfterAbTest();
  std::vector<std::vector<int>> announced;
  EventBus::Register(this, GameEventDef::NewAchievementFinished,
                     [&](const std::any& p) { announced.push_back(std::any_cast<std::vector<int>>(p)); });
  AchievementData* six = First(AchievementType::Combo6AndMore);
  AchievementData* five = First(AchievementType::Combo5AndMore);
  ASSERT_TRUE(six && five);
  // Both targets must be 1, or a single clear could not finish the two achievements together.
  ASSERT_EQ(six->GetTargetProgress(), 1);
  ASSERT_EQ(five->GetTargetProgress(), 1);
  int earned = m.GetEarnedAchievementScore();
  // One clear of six groups reaches both first steps; the higher type is checked last.
  AchievementSystemHandler::Instance().RecordCombo(EGameMode::Tradition, 6);
  // Marking happens inside the RecordCombo call, while the announcement still waits for the coming
  // frames.
  EXPECT_TRUE(six->IsMarkedAsFinished());
  EXPECT_TRUE(five->IsMarkedAsFinished());
  EXPECT_TRUE(announced.empty());
  NextFrames(2);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], (std::vector<int>{five->GetAchievementID(), six->GetAchievementID()}));
  EXPECT_EQ(m.GetEarnedAchievementScore(), earned + five->GetAchievementScore() + six->GetAchievementScore());
  EXPECT_EQ(analytics->Count("achievement_complete"), 2);
  EXPECT_TRUE(m.IsDataDirty());

  // Finished stays finished: the next clear finishes nothing and sends nothing new.
  m.ClearAchievementsFinishedInOneFrame();
  // This raises the same counters again, now beyond their targets of 1, which must not finish
  // anything a second time.
  AchievementSystemHandler::Instance().RecordCombo(EGameMode::Tradition, 6);
  NextFrames(2);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(analytics->Count("achievement_complete"), 2);
}

TEST_F(AchievementTest, TheFirstLaunchMarksWhatRecordsReachQuietlyAndASaveSurvivesARelaunch) {
  test::AnalyticsCapture analytics;
  // Records that already reach the first combo step before the model has ever run.
  AchievementData* first = First(AchievementType::Combo3AndMore);
  ASSERT_TRUE(first);
  // Reports exactly the target, so the test also shows that reaching it is enough.
  GameStatistics::Instance().Report(Kind::ACHIEVEMENT_COMBO_MORE_3, first->GetTargetProgress());
  int id = first->GetAchievementID();
  // Drops the model built by First above, so the next one is created with the counter already at
  // its target. From here `first` is no longer valid; only its id is used.
  AchievementSystemManager::Reset();

  AchievementSystemManager& m = AchievementSystemManager::Instance();
  m.InitAfterAbTest();
  EXPECT_TRUE(m.GetAchievementDataByID(id)->IsMarkedAsFinished());
  // Quiet means no analytics event, yet the id is still listed for the completion effect.
  auto listed = m.GetCopyOfAchievementsNeedToPlayCompleteEffect();
  EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end());
  EXPECT_EQ(analytics->Count("achievement_complete"), 0);
  std::string date = m.GetAchievementDataByID(id)->GetFinishDate();
  EXPECT_EQ(date.substr(0, 10), "2024-01-01");

  AchievementSystemHandler::Instance().SaveStorage();
  EXPECT_FALSE(m.IsDataDirty());
  const auto earned = m.GetEarnedAchievementScore();  // the old model goes with the reset
  AchievementSystemManager::Reset();
  AchievementSystemManager& again = AchievementSystemManager::Instance();
  EXPECT_EQ(again.GetAchievementDataByID(id)->GetFinishDate(), date);
  EXPECT_TRUE(again.GetStorage().HasCheckAchievementStateByHistoryData);
  EXPECT_EQ(again.GetEarnedAchievementScore(), earned);
  // The record keeps an entry for each achievement in the list, finished or not.
  EXPECT_EQ(again.GetStorage().AchievementStorages.size(), again.GetAchievementList().size());

  // An unreadable record starts afresh.
  PrefsTool::SetKey(AchievementSystemDefine::StorageKey, "{broken");
  AchievementSystemManager::Reset();
  // The counter still stands at its target, but this new model has not been through
  // InitAfterAbTest, so the achievement reads as unfinished.
  EXPECT_FALSE(AchievementSystemManager::Instance().GetAchievementDataByID(id)->IsMarkedAsFinished());
}

TEST_F(AchievementTest, RewardsPayAtMostTwentyAtOnceAndNeverTheRestLater) {
  const auto& rewards = Config<AchievementRewardConfig>::Instance().GetDataList();
  int all = 0;
  for (const auto& r : rewards) all += r.RewardCount;
  // Unless all rewards together exceed the limit, the capped case below would prove nothing.
  ASSERT_GT(all, AchievementSystemDefine::RewardReceivedLimitEachTime);
  struct Case {
    // `earned` and `last` go into the stored record; `pay` and `lastAfter` are what the model must
    // answer.
    int earned, last, pay, lastAfter;
  };
  const int top = rewards.back().RequiredScore;
  const int n = static_cast<int>(rewards.size());
  // With the top score and no level paid, the payout is cut to 20 but the last level still jumps
  // to n. The final case starts from n and pays 0, so the part above 20 is not owed later.
  for (Case c :
       {Case{0, 0, 0, 0}, Case{rewards[0].RequiredScore, 0, rewards[0].RewardCount, 1},
        Case{rewards[1].RequiredScore, 1, rewards[1].RewardCount, 2}, Case{top, 0, 20, n}, Case{top, n, 0, n}}) {
    // The doubled braces are fmt's escape for literal ones. The record carries just these two
    // fields, and the Reset that follows makes the new model read it.
    PrefsTool::SetKey(AchievementSystemDefine::StorageKey,
                      fmt::format(R"({{"EarnedAchievementScore":{},"LastRewardLevelID":{}}})", c.earned, c.last));
    AchievementSystemManager::Reset();
    AchievementSystemManager& m = AchievementSystemManager::Instance();
    // The calculation also moves the last paid level forward, so it has to run before that level
    // is checked.
    EXPECT_EQ(m.CalculateRewardToReceive(), c.pay) << c.earned << " from " << c.last;
    EXPECT_EQ(m.GetLastRewardLevelID(), c.lastAfter);
  }
}

TEST_F(AchievementTest, TheAlmostFinishedPickKeepsToTheModeAndTheFirstOfEqualProgress) {
  AchievementSystemManager& m = AchievementSystemManager::Instance();
  m.InitAfterAbTest();
  for (EGameMode mode : {EGameMode::Tradition, EGameMode::Puzzle, EGameMode::Iq, EGameMode::Dc}) {
    AchievementData* pick = m.GetAlmostCompleteAchievementAtMode(mode);
    ASSERT_TRUE(pick);
    EXPECT_TRUE(pick->CanShowAtMode(mode));
    for (const AchievementData& d : m.GetAchievementList()) {
      // Finished achievements and those not shown in this mode do not compete with the pick.
      if (d.IsMarkedAsFinished() || !d.CanShowAtMode(mode)) continue;
      EXPECT_LE(d.GetProgressPercentage(), pick->GetProgressPercentage());
      // On a tie the lowest id wins, so no equal rival may have a smaller one.
      if (d.GetProgressPercentage() == pick->GetProgressPercentage()) {
        EXPECT_GE(d.GetAchievementID(), pick->GetAchievementID());
      }
    }
  }
  EXPECT_EQ(DisplayModeOf(EGameMode::Jigsaw), AchievementDisplayMode::None);
  EXPECT_EQ(DisplayModeOf(EGameMode::Tutorial), AchievementDisplayMode::None);
  // Ids start at 1, so 0 and size + 1 are the nearest values outside either end; both give null.
  EXPECT_EQ(m.GetAchievementDataByID(0), nullptr);
  EXPECT_EQ(m.GetAchievementDataByID(static_cast<int>(m.GetAchievementList().size()) + 1), nullptr);
}

}  // namespace
}  // namespace tessgrid::testing
