/*
 * Covers the task cycle: a task is made from an id, board clears complete it, its reward pays
 * stars and the next task takes its place. The factory and the choice of the next task are tested
 * directly; the rest runs through the manager, with clears sent as board events. The fixture
 * records the type of the task events it receives, so their order can be checked. The manager has
 * to be started before RefreshTask gives it a first task.
 */
#include "progression/tasks/game_task_manager.h"

#include <vector>

#include "board/board_fixture.h"
#include "board/view/board_action_temp.h"
#include "core/events/message_broker.h"
#include "data/save/game_info.h"
#include "progression/rotate_manager.h"

namespace tessgrid::testing {
namespace {

class GameTaskTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    GameInfo::LoadGame();
    RotateManager::Create().InitAfterAbTest();
    // Subscribed before a test creates its manager, so events sent during start-up are recorded
    // too.
    events = MessageBroker::Receive<GameTaskEvent>([this](const GameTaskEvent& e) { seen.push_back(e.Type); });
  }
  void TearDown() override {
    events.disconnect();
    GameTaskManager::Destroy();
    RotateManager::Destroy();
    BoardTest::TearDown();
  }
  // Calls Start directly, because Init leaves the tasks unavailable, as the first test shows.
  GameTaskManager& Started() {
    GameTaskManager& m = GameTaskManager::Create();
    m.Start();
    return m;
  }
  sigc::connection events;
  std::vector<GameTaskEvent::EventType> seen;
};

TEST_F(GameTaskTest, TheShippedGameStartsNothing) {
  GameTaskManager& m = GameTaskManager::Create();
  m.Init();
  EXPECT_FALSE(m.Available());
  EXPECT_EQ(m.CurrentTask(), nullptr);
  m.RefreshTask(GameTaskManager::RefreshTypeInit);
  EXPECT_EQ(m.CurrentTask(), nullptr);
  EXPECT_TRUE(seen.empty());
}

// Ids come in pairs, one pair a level: 7 and 8 are both level 4 with threshold 5, and the odd one
// is the combo task.
TEST_F(GameTaskTest, EachIdMakesItsKindOfTaskAtItsLevel) {
  for (int id = 1; id <= 10; ++id) {
    auto task = GameTaskFactory::CreateById(id);
    ASSERT_TRUE(task) << id;
    EXPECT_EQ(task->Level(), (id + 1) / 2);
    EXPECT_EQ(task->Threshold(), (id + 1) / 2 + 1);
    EXPECT_EQ(dynamic_cast<ComboTask*>(task.get()) != nullptr, id % 2 == 1) << id;
    const TargetTaskConfig* row = Config<TargetTaskConfig>::Instance().GetData(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->type, task->Level());
  }
  EXPECT_EQ(GameTaskFactory::CreateById(0), nullptr);
  EXPECT_EQ(GameTaskFactory::CreateById(11), nullptr);
}

TEST_F(GameTaskTest, NextTasksKeepWithinTheLevelsAndNeverRepeatTheLastOne) {
  GameTaskManager& m = Started();
  struct Case {
    int id, refresh, lowest, highest;
  };
  // Id 5 is level 3: completing it leads to level 3 or 4, a video replacement to 2 or 3. At the
  // ends the level is held in range, so 9 can be followed by 10 alone and 1 by 2 alone.
  for (Case c : {Case{9, GameTaskManager::RefreshTypeComplete, 5, 5}, Case{1, GameTaskManager::RefreshTypeFree, 1, 1},
                 Case{5, GameTaskManager::RefreshTypeComplete, 3, 4}, Case{5, GameTaskManager::RefreshTypeRv, 2, 3}}) {
    auto current = GameTaskFactory::CreateById(c.id);
    // Many draws for one input, since the choice may differ from call to call and every result has
    // to keep the limits.
    for (int i = 0; i < 40; ++i) {
      auto next = m.NextTask(current.get(), c.refresh);
      ASSERT_TRUE(next);
      EXPECT_NE(next->TypeId(), c.id);
      EXPECT_GE(next->Level(), c.lowest) << c.id;
      EXPECT_LE(next->Level(), c.highest) << c.id;
    }
  }
  EXPECT_EQ(m.NextTask(nullptr, GameTaskManager::RefreshTypeComplete)->Level(), GameTaskManager::InitLevel);
}

TEST_F(GameTaskTest, AClearCompletesTheTaskWhichPaysStarsAndSurvivesARelaunch) {
  GameTaskManager& m = Started();
  EXPECT_EQ(m.CurrentTask(), nullptr);
  m.RefreshTask(GameTaskManager::RefreshTypeInit);
  ASSERT_TRUE(m.CurrentTask());
  int id = m.CurrentTask()->TypeId();
  // A clear below the threshold does nothing; six groups and a streak of six complete any task.
  BoardActionTemp::ActionClearEvent(ClearEvent{0, 1, 1});
  EXPECT_FALSE(m.IsCompleted());
  // Thresholds run from 2 at level 1 to 6 at level 5, so this clear is enough whichever task was
  // drawn.
  BoardActionTemp::ActionClearEvent(ClearEvent{0, 6, 6});
  EXPECT_TRUE(m.IsCompleted());
  EXPECT_TRUE(m.RewardAvailable());

  // Nothing is saved by hand before the restart: the task and its completed state must already be
  // stored.
  GameTaskManager::Destroy();
  GameTaskManager& again = Started();
  ASSERT_TRUE(again.CurrentTask());
  EXPECT_EQ(again.CurrentTask()->TypeId(), id);
  EXPECT_TRUE(again.IsCompleted());

  int stars = RotateManager::Instance()->StarCount();
  // Drops the events of the earlier steps, so the list below holds what GetReward sends: the
  // reward first, then the new task.
  seen.clear();
  again.GetReward();
  const TargetTaskConfig* row = Config<TargetTaskConfig>::Instance().GetData(id);
  EXPECT_EQ(RotateManager::Instance()->StarCount(), stars + row->reward);
  EXPECT_EQ(seen, (std::vector<GameTaskEvent::EventType>{GameTaskEvent::EventType::GetReward,
                                                         GameTaskEvent::EventType::Refresh}));
  ASSERT_TRUE(again.CurrentTask());
  EXPECT_NE(again.CurrentTask()->TypeId(), id);
  EXPECT_FALSE(again.IsCompleted());
}

TEST_F(GameTaskTest, OneFreeReplacementADay) {
  GameTaskManager& m = Started();
  m.RefreshTask(GameTaskManager::RefreshTypeInit);
  EXPECT_TRUE(m.FreeToRefreshTask());
  m.RefreshTask(GameTaskManager::RefreshTypeFree);
  EXPECT_FALSE(m.FreeToRefreshTask());
  // A replacement paid by video does not give the free one back.
  m.RefreshTask(GameTaskManager::RefreshTypeRv);
  EXPECT_FALSE(m.FreeToRefreshTask());
  SetLocal(2024, 1, 2, 10);
  // The day count is refreshed by hand after the clock moves, and the free replacement returns
  // with the new day.
  m.DataEngine()->RefreshDayCount();
  EXPECT_TRUE(m.FreeToRefreshTask());
}

}  // namespace
}  // namespace tessgrid::testing
