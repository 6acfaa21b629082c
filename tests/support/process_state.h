// What the game keeps for the whole process (singletons and static flags) that one test may
// leave behind for the next. The fixtures put it back at the start and the end of every test,
// so that a test sees the same world alone, first, last or shuffled.
#pragma once
#include <cstdint>

#include "analytics/game_analytics.h"
#include "board/dealing/block_item_reward_manager.h"
#include "core/env/env.h"
#include "data/save/game_info.h"
#include "engine/context.h"
#include "experiments/game_ab_test.h"

namespace tessgrid::testing {

// The seed of the game's randomness when the program starts (engine/context.h).
inline constexpr std::uint64_t PROGRAM_SEED = 0x7e55;

// The state a fresh process starts with: the randomness at its first draw, analytics not
// started (a fixture whose code sends events starts its own), the save not loaded yet, no items
// on the pieces and their draws started again, no cached first launch and no experiment groups.
inline void ResetProcessState() {
  Context::Get().random.seed(PROGRAM_SEED);
  GameAnalytics::Shutdown();
  GameInfo::Loaded = false;
  BlockItemRewardManager::Instance().ResetForTests();
  Env::ResetForTests();
  GameABTest::ResetForTests();
}

}  // namespace tessgrid::testing
