#include "challenge_state.h"

#include "board/rules/block_manager.h"
#include "board/rules/jigsaw_challenge_block_module.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"
#include "modes/activity/jigsaw_challenge/jigsaw_challenge_player.h"

namespace tessgrid::drive {

namespace {
Json Answer(bool ok, const std::string& error = {}) {
  Json j = Json::Object();
  j.View().Set("ok").SetBool(ok);
  if (!ok) j.View().Set("error").SetString(error);
  return j;
}
}  // namespace

Json ChallengeCommand(const CommandLine& c) {
  ActivityManager* activities = ActivityManager::Instance();
  JigsawChallengeActivityPlayer* player = activities ? activities->GetCurrentJigsawChallengePlayer() : nullptr;
  ChallengeGameManager* levels = ChallengeGameManager::Instance();
  if (!player || !levels) return Answer(false, "no Jigsaw Challenge runs");
  auto* module = dynamic_cast<JigsawChallengeBlockModule*>(BlockManager::Instance().Active());
  if (c.args.size() == 2 && c.args[0] == "target") {
    std::optional<int> target = c.Int(1);
    if (!target || *target < 1) return Answer(false, "challenge target takes a score of at least 1");
    if (!module) return Answer(false, "no challenge level is in play");
    levels->Storage.CurrentLevelInfo.TargetScore = *target;
    return Answer(true);
  }
  if (c.args.size() == 2 && c.args[0] == "pieces") {
    std::optional<int> pieces = c.Int(1);
    if (!pieces || *pieces < 1) return Answer(false, "challenge pieces takes a count of at least 1");
    for (int i = 0; i < *pieces; ++i) player->AdvanceActivityProgress();
    player->SaveStorage();
    return Answer(true);
  }
  if (c.args.size() == 1 && c.args[0] == "fail") {
    if (!module) return Answer(false, "no challenge level is in play");
    module->DebugForceFail();
    return Answer(true);
  }
  return Answer(false, "challenge takes target N, pieces N or fail");
}

}  // namespace tessgrid::drive
