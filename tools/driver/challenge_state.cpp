/*
 * Carries out the driver's Jigsaw Challenge commands on the live game: the running activity's
 * player, the level manager and the block module in play. All three are looked up anew on each
 * call, and a missing one that a command needs, a bad number or an unmatched argument list is
 * answered with Fail.
 */
#include "challenge_state.h"

#include "board/rules/block_manager.h"
#include "board/rules/jigsaw_challenge_block_module.h"
#include "driver.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"

namespace tessgrid::drive {

Json ChallengeCommand(const CommandLine& c) {
  ActivityManager* activities = ActivityManager::Instance();
  JigsawChallengeActivityPlayer* player = activities ? activities->GetCurrentJigsawChallengePlayer() : nullptr;
  ChallengeGameManager* levels = ChallengeGameManager::Instance();
  if (!player || !levels) return Fail("no Jigsaw Challenge runs");
  // Null when the active module belongs to another mode, so target and fail need a level in play,
  // while pieces works without one.
  auto* module = dynamic_cast<JigsawChallengeBlockModule*>(BlockManager::Instance().Active());
  if (c.args.size() == 2 && c.args[0] == "target") {
    std::optional<int> target = c.Int(1);
    if (!target || *target < 1) return Fail("challenge target takes a score of at least 1");
    if (!module) return Fail("no challenge level is in play");
    levels->Storage.CurrentLevelInfo.TargetScore = *target;
    return Ok();
  }
  if (c.args.size() == 2 && c.args[0] == "pieces") {
    std::optional<int> pieces = c.Int(1);
    if (!pieces || *pieces < 1) return Fail("challenge pieces takes a count of at least 1");
    // With pieces 3 the progress advances three times and is then saved once.
    for (int i = 0; i < *pieces; ++i) player->AdvanceActivityProgress();
    player->SaveStorage();
    return Ok();
  }
  if (c.args.size() == 1 && c.args[0] == "fail") {
    if (!module) return Fail("no challenge level is in play");
    module->DebugForceFail();
    return Ok();
  }
  return Fail("challenge takes target N, pieces N or fail");
}

}  // namespace tessgrid::drive
