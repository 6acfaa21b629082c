#include "praise_state.h"

#include "board/rules/block_manager.h"
#include "board/rules/play_core.h"
#include "board/screens/cool_effect.h"

namespace tessgrid::drive {

namespace {
Json Answer(bool ok, const std::string& error = {}) {
  Json j = Json::Object();
  j.View().Set("ok").SetBool(ok);
  if (!ok) j.View().Set("error").SetString(error);
  return j;
}
}  // namespace

Json PraiseCommand(const CommandLine& c) {
  const auto groups = c.Int(0), streak = c.Int(1);
  if (!groups || !streak || *groups < 1 || *streak < 0 || c.args.size() > 3)
    return Answer(false, "praise takes GROUPS (1 or more), STREAK (0 or more) and optional POINTS");
  const auto points = c.args.size() == 3 ? c.Int(2) : std::optional<int>(0);
  if (!points) return Answer(false, "praise: POINTS must be a number");
  PlayCore* core = BlockManager::Instance().Core();
  if (!core || !CoolEffect::Instance()) return Answer(false, "no board is showing");
  // As a board screen's clear handler does: the count first, then the badges, then the pop.
  core->Streak = *streak;
  CoolEffect::LastClearCount = *groups;
  BoardEffectHandler::PlayClearEffect(*groups, *streak);
  if (*points > 0) CoolEffect::Instance()->PlayScoreEffect(*points);
  return Answer(true);
}

}  // namespace tessgrid::drive
