/*
 * Plays the clear effects on the board that is showing, with the numbers given, after checking
 * every argument and the needed objects so that a refused command changes nothing.
 */
#include "praise_state.h"

#include "board/rules/block_manager.h"
#include "board/rules/play_core.h"
#include "board/screens/cool_effect.h"
#include "driver.h"

namespace tessgrid::drive {

Json PraiseCommand(const CommandLine& c) {
  const auto groups = c.Int(0), streak = c.Int(1);
  if (!groups || !streak || *groups < 1 || *streak < 0 || c.args.size() > 3)
    return Fail("praise takes GROUPS (1 or more), STREAK (0 or more) and optional POINTS");
  // Left out, POINTS counts as 0 and no pop plays; given but not a number, it stays empty and
  // fails below.
  const auto points = c.args.size() == 3 ? c.Int(2) : std::optional<int>(0);
  if (!points) return Fail("praise: POINTS must be a number");
  PlayCore* core = BlockManager::Instance().Core();
  if (!core || !CoolEffect::Instance()) return Fail("no board is showing");
  // As a board screen's clear handler does: the count first, then the badges, then the pop.
  core->Streak = *streak;
  CoolEffect::LastClearCount = *groups;
  BoardEffectHandler::PlayClearEffect(*groups, *streak);
  if (*points > 0) CoolEffect::Instance()->PlayScoreEffect(*points);
  return Ok();
}

}  // namespace tessgrid::drive
