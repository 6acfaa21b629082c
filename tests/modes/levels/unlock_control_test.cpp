// The new-player control switch: once per install, a classic best that already earns Puzzle or IQ
// opens them at start-up. Shipped, the switch is off and nothing is opened this way.
#include "core/app/game_manager.h"
#include "core/env/env.h"
#include "core/time/date_extension.h"
#include "core/util/prefs_tool.h"
#include "experiments/game_ab_test.h"
#include "modes/levels/iq/iq_game_manager.h"
#include "modes/levels/puzzle/puzzle_define.h"
#include "modes/levels/puzzle/puzzle_fixture.h"

namespace tessgrid::testing {
namespace {

class UnlockControlTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    IqGameManager::Create();
    Env::SetFirstLaunchDateInSecond(static_cast<int>(DateExtension::TimestampSecond()));  // installed today
  }
  void TearDown() override {
    GameABTest::ClearOverrides();
    GameManager::Destroy();
    IqGameManager::Destroy();
    PuzzleTest::TearDown();
  }
  // Runs the start-up check on a fresh install with this best and protection.
  std::pair<bool, bool> Check(int best, bool protect) {
    PrefsTool::SetKey(GameManager::HasCheckInitUnlockStatesKey, 0);
    PrefsTool::SetKey(PuzzleDefine::IsPuzzleUnlockProtectKey, protect ? 1 : 0);
    Puzzles().Storage().IsPuzzleUnlocked = false;
    IqGameManager::Instance()->Storage.IsIqUnlocked = false;
    save.best = best;
    (GameManager::Instance() ? *GameManager::Instance() : GameManager::Create()).CheckInitUnlockStates();
    return {Puzzles().Storage().IsPuzzleUnlocked, IqGameManager::Instance()->Storage.IsIqUnlocked};
  }
};

TEST_F(UnlockControlTest, OpensPuzzleAndIqByTheBestScoreOnce) {
  struct Case {
    int best;
    bool protect, puzzle, iq;
  };
  EXPECT_EQ(Check(8000, true), std::pair(false, false));  // shipped: off
  GameABTest::Override("IsNewUserControlTest", true);
  for (Case c : {Case{2499, true, false, false}, Case{2500, true, true, false}, Case{2500, false, false, false},
                 Case{5999, true, true, false}, Case{6000, true, true, true}, Case{6000, false, false, true}}) {
    EXPECT_EQ(Check(c.best, c.protect), std::pair(c.puzzle, c.iq)) << c.best << (c.protect ? " protected" : "");
  }
  // Once per install: a later start-up leaves the records alone.
  Puzzles().Storage().IsPuzzleUnlocked = false;
  GameManager::Instance()->CheckInitUnlockStates();
  EXPECT_FALSE(Puzzles().Storage().IsPuzzleUnlocked);
}

}  // namespace
}  // namespace tessgrid::testing
