/*
 * Reports progress as JSON and checks values in such a report. ProgressState gathers its figures
 * from the game's managers at the moment of the call and keeps nothing between calls. Expect works
 * only on the state handed to it, walking a dotted path and comparing what it finds there.
 */
#include "progress_state.h"

#include <cstdlib>

#include "core/env/env.h"
#include "core/time/date_extension.h"
#include "driver.h"
#include "engine/context.h"
#include "experiments/game_ab_test.h"
#include "modes/activity/collection/collection_activity_player.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "progression/wheel/daily_reward_handler.h"
#include "screens/home/mode_cards.h"

namespace tessgrid::drive {

namespace {

const char* CardFace(EGameMode mode) {
  if (!ModeCards::IsEnabled(mode)) return "off";
  switch (ModeCards::StateOf(mode)) {
    case ModeBtnState::Locked: return "locked";
    case ModeBtnState::Preview: return "preview";
    case ModeBtnState::Unlocked: return "unlocked";
  }
  return "locked";
}

// "absent" before its day or without a pack, "announced" until the player first opens it.
const char* GardenEvent() {
  CollectionActivityPlayer* p = CollectionActivityManager::Player();
  if (!p || !CollectionActivityManager::Instance().IsActivityUnlocked()) return "absent";
  // The end is tested before the beginning, so an event that has both begun and ended reads
  // "ended", not "running".
  if (p->IsActivityEnd()) return "ended";
  return p->IsActivityBegin() ? "running" : "announced";
}

}  // namespace

void ProgressState(Json& answer) {
  JsonView p = answer.Set("progress");
  p.MakeObject();
  p.Set("livingDays").SetInt(Env::GetLivingDays());
  p.Set("playDays").SetInt(Env::PlayDayCount());
  JsonView cards = p.Set("cards");
  cards.MakeObject();
  for (const ModeCard* card : ModeCards::All()) {
    auto index = static_cast<std::size_t>(card->mode);
    // MODE_NAMES is indexed by the enum's value and has nine entries, so a mode numbered 9 or more
    // is left out instead of reading past the table.
    if (index < std::size(MODE_NAMES)) cards.Set(MODE_NAMES[index]).SetString(CardFace(card->mode));
  }
  p.Set("garden").SetString(GardenEvent());
  p.Set("wheelToday").SetBool(DailyRewardHandler::Instance().CanShowDailyRewardPopup());
  p.Set("modePush").SetBool(GameABTest::IsModePushTest());
  // Without a manager the keys are left out, not written as zero, so an expect on them finds
  // "nothing" and fails.
  if (PuzzleManager* puzzles = PuzzleManager::Instance()) {
    p.Set("puzzlesOpen").SetInt(puzzles->GetUnCompletePuzzleCount());
    p.Set("puzzlesAll").SetInt(static_cast<std::int64_t>(puzzles->GetAllPuzzles().size()));
  }
  if (DcManager* dc = DcManager::Instance()) p.Set("dcPlayedToday").SetBool(dc->IsPlayed(DateExtension::Now()));
}

Json Expect(const CommandLine& c, const Json& state) {
  if (c.args.size() < 2) return Fail("expect takes PATH VALUE, like progress.cards.Puzzle unlocked");
  const std::string& path = c.args[0];
  // Cut from c.rest instead of taken from args[1], so a value with spaces in it stays whole.
  std::string wanted = c.rest.substr(c.rest.find(path) + path.size());
  wanted.erase(0, wanted.find_first_not_of(' '));
  JsonView at = state.View();
  std::size_t from = 0;
  while (at.Valid() && from <= path.size()) {
    std::size_t dot = path.find('.', from);
    std::string key = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (at.IsArray()) {
      char* end = nullptr;
      unsigned long index = std::strtoul(key.c_str(), &end, 10);
      // The number must use up the whole key, so "1x" is no index; an empty key is refused
      // separately, since strtoul would give 0 for it.
      at = (end && *end == 0 && !key.empty()) ? at.At(index) : JsonView();
    } else {
      at = at.Get(key);
    }
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  std::string found = at.Valid() ? at.Dump() : "nothing";
  bool same = false;
  if (wanted.size() > 1 && wanted[0] == '~') {
    same = at.Valid() && found.find(wanted.substr(1)) != std::string::npos;
  } else if (at.Valid()) {
    // JSON is tried first: true or 3 is compared as a value, while unlocked does not parse and is
    // compared as plain text.
    if (auto parsed = Json::Parse(wanted))
      same = parsed->View() == at;
    else
      same = at.IsString() && at.String() == wanted;
  }
  if (!same) return Fail("expected " + path + " to be " + wanted + ", found " + found);
  return Ok();
}

}  // namespace tessgrid::drive
