// What the game keeps for the whole process (singletons and static flags) that one test may
// leave behind for the next. The fixtures put it back at the start and the end of every test,
// so that a test sees the same world alone, first, last or shuffled.
#pragma once
#include "analytics/game_analytics.h"
#include "board/dealing/block_item_reward_manager.h"
#include "core/env/env.h"
#include "data/save/game_info.h"
#include "experiments/game_ab_test.h"

namespace tessgrid::testing {

// The state a fresh process starts with: analytics not started (a fixture whose code sends
// events starts its own), the save not loaded yet, no items on the pieces, no cached first
// launch and no experiment groups.
inline void ResetProcessState() {
  GameAnalytics::Shutdown();
  GameInfo::Loaded = false;
  BlockItemRewardManager::Instance().ResetForTests();
  Env::ResetForTests();
  GameABTest::ResetForTests();
}

}  // namespace tessgrid::testing
