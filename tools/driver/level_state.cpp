/*
 * Sets up IQ and Daily Challenge scenes by driving the game's managers directly instead of
 * playing. LevelCommand tries its forms from top to bottom and answers from the first whose words
 * and argument count fit. The forms that go through IqGameManager or DcManager answer with a
 * failure while that Instance() is still null.
 */
#include "level_state.h"

#include <algorithm>
#include <cstdio>

#include "board/rules/block_manager.h"
#include "core/time/date_extension.h"
#include "driver.h"
#include "modes/levels/dc/dc_manager.h"
#include "modes/levels/iq/iq_game_manager.h"

namespace tessgrid::drive {

Json LevelCommand(const CommandLine& c) {
  if (c.args.size() >= 2 && c.args[0] == "iq") {
    std::optional<int> rating = c.Int(1);
    IqGameManager* iq = IqGameManager::Instance();
    if (!rating || *rating < 0) return Fail("level iq takes a rating of 0 or more");
    if (!iq) return Fail("the game has not finished starting");
    iq->Storage.IsIqUnlocked = true;
    iq->Storage.IqScore = *rating;
    // The best only rises: with a best of 900, a rating of 700 leaves 900 and one of 1200 makes it
    // 1200.
    iq->Storage.BestIqScore = std::max(iq->Storage.BestIqScore, *rating);
    iq->SaveStorage();
    return Ok();
  }
  if (c.args.size() >= 3 && c.args[0] == "dc" && c.args[1] == "won") {
    DcManager* dc = DcManager::Instance();
    if (!dc) return Fail("the game has not finished starting");
    for (std::size_t i = 2; i < c.args.size(); ++i) {
      int y = 0, m = 0, d = 0;
      // The month test comes first, so GetDaysOfMonth is asked only about months 1 to 12;
      // 2026-02-30 then fails because 30 is above 28.
      if (std::sscanf(c.args[i].c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 ||
          d > TimeUtils::GetDaysOfMonth(y, m))
        return Fail("level dc won takes dates like 2026-03-04");
      // The day is started before it is finished, and the score handed to Finish is the target
      // read after that start.
      dc->StartGameByDate(DateExtension::MakeLocal(y, m, d), StartGameSource::DcScr, false);
      float process = 0;
      bool newFinished = false, newTrophy = false;
      dc->Finish(dc->GetTargetScore(), process, newFinished, newTrophy);
    }
    return Ok();
  }
  // An attempt in progress on a day, so far at SCORE: the calendar shows how far it came.
  if (c.args.size() == 4 && c.args[0] == "dc" && c.args[1] == "playing") {
    DcManager* dc = DcManager::Instance();
    std::optional<int> score = c.Int(3);
    int y = 0, m = 0, d = 0;
    if (!dc) return Fail("the game has not finished starting");
    if (std::sscanf(c.args[2].c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 ||
        d > TimeUtils::GetDaysOfMonth(y, m) || !score || *score < 0)
      return Fail("level dc playing takes a date like 2026-03-04 and a score");
    dc->StartGameByDate(DateExtension::MakeLocal(y, m, d), StartGameSource::DcScr, false);
    dc->RefreshScore(*score);
    return Ok();
  }
  // The running board's score, as if the player had made it.
  if (c.args.size() == 3 && c.args[0] == "dc" && c.args[1] == "score") {
    std::optional<int> score = c.Int(2);
    if (!score || *score < 0) return Fail("level dc score takes a score of 0 or more");
    BlockManager::Instance().CurScore = *score;
    return Ok();
  }
  // Also reached when a known form has the wrong number of words: a bare "level dc won" has two
  // arguments and needs three.
  return Fail("level takes iq RATING, dc won DATE..., dc playing DATE SCORE or dc score SCORE");
}

}  // namespace tessgrid::drive
