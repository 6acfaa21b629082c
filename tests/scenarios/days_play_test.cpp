// A new player's first week in short, launch by launch on a seeded game: what opens on which
// day (the daily wheel from the second visit, the garden event on the fourth day, the mode
// reminders from the eighth), checked with the driver's `expect`. The long form is
// tools/days35.sh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

struct Visit {
  const char* clock;
  std::vector<std::string> commands;
};

constexpr int LAUNCH_LIMIT_SECONDS = 240;

const char* const WHEEL[] = {"expect screens ~DailyRewardPopup", "tap SpinBtn", "wait 16",
                             "tap DailyRewardPopup/CloseBtn",    "wait 2",      "expect progress.wheelToday false"};

std::vector<std::string> With(std::vector<std::string> head, bool wheel, std::vector<std::string> tail) {
  if (wheel) head.insert(head.end(), std::begin(WHEEL), std::end(WHEEL));
  head.insert(head.end(), tail.begin(), tail.end());
  head.push_back("expect errors 0");
  return head;
}

TEST(DaysPlay, EachDayOpensWhatItShould) {
  const std::vector<Visit> visits = {
      // The install: the notice and the lessons; the wheel waits for a second visit.
      {"2027-03-01T19:00:00",
       With({"wait 3", "expect overlay consent", "tap Body/Agree", "wait 3", "expect mode Tutorial", "tap Mask/skip",
             "wait 3", "expect mode Tradition", "expect progress.livingDays 0", "expect progress.wheelToday false",
             "expect progress.cards.Dc unlocked", "expect progress.cards.Puzzle preview",
             "expect progress.garden absent"},
            false, {})},
      // The same evening: the wheel now, once a day.
      {"2027-03-01T21:00:00",
       With({"wait 4", "expect screens ~HomePage", "expect progress.wheelToday true"}, false, {})},
      // The third day: no garden yet; a classic game takes the best past the Puzzle's 1000.
      {"2027-03-03T19:00:00", With({"wait 4", "expect progress.livingDays 2", "expect progress.garden absent"}, true,
                                   {"tap Play", "wait 2", "bot start 1", "wait 2", "bot stop", "wait 2",
                                    "expect progress.cards.Puzzle unlocked", "expect progress.modePush false"})},
      // The fourth day: on the way home the running Jigsaw Challenge's invitation, then the
      // garden's; its challenge won by the bot, which then has nothing left to place and must
      // not spin on the finished board.
      {"2027-03-04T12:30:00", With({"wait 4", "expect progress.garden announced"}, true,
                                   {"tap Play",
                                    "wait 2",
                                    "back",
                                    "wait 5",  // the interstitial of the game left comes and goes
                                    "expect screens ~JigsawChallengePush",
                                    "tap JigsawChallengePush/Dialog/Panel/Close",
                                    "wait 2",
                                    "tap Play",
                                    "wait 2",
                                    "back",
                                    "wait 2",
                                    "expect screens ~CollectionActivityPush",
                                    "expect progress.garden running",
                                    "tap CollectionActivityPush/Dialog/Panel/Body/Main",
                                    "wait 4",
                                    "tap Bottom/Spend/Button",
                                    "wait 3",
                                    "tap Rule/Panel/Close",
                                    "wait 2",
                                    "tap Bottom/Challenge/Button",
                                    "wait 3",
                                    "expect mode Collection",
                                    "bot start 1",
                                    "wait 8",
                                    "bot stop",
                                    "wait 2",
                                    "expect screens ~CollectionChallengeWin",
                                    "tap CollectionChallengeWin/Dialog/Panel/Close",
                                    "wait 3",
                                    "back",
                                    "wait 2",
                                    "expect screens ~HomePage"})},
      // The eighth day: the reminders of the modes begin.
      {"2027-03-08T19:00:00",
       With({"wait 4", "expect progress.livingDays 7", "expect progress.modePush true"}, false, {})},
  };

  DriveFixture f;
  for (const Visit& v : visits) {
    const std::vector<std::string>& commands = v.commands;
    auto run = f.Launch(commands, std::string("--seed 7 --clock ") + v.clock, LAUNCH_LIMIT_SECONDS);
    ASSERT_EQ(run.answers.size(), commands.size()) << v.clock << ": the game stopped early\n" << run.stderrText;
    for (std::size_t i = 0; i < commands.size(); ++i)
      EXPECT_TRUE(run.answers[i]["ok"].Bool()) << v.clock << ": " << commands[i] << " -> " << run.answers[i].Dump();
  }
}

// `expect` reads any value of the state by its path, and says what it found when it differs.
TEST(DaysPlay, ExpectComparesValuesAndNamesWhatItFound) {
  DriveFixture f;
  auto run = f.Launch(
      {"wait 3", "expect overlay consent", "expect ready false", "expect overlay ~cons", "expect progress.livingDays 0",
       "expect progress.livingDays 2", "expect screens.0 HomePage", "expect nowhere 1", "expect overlay"},
      "--clock 2027-03-01T19:00:00");
  ASSERT_EQ(run.answers.size(), 9u);
  for (int i : {1, 2, 3, 4}) EXPECT_TRUE(run.answers[i]["ok"].Bool()) << run.answers[i].Dump();
  for (int i : {5, 6, 7, 8}) EXPECT_FALSE(run.answers[i]["ok"].Bool()) << run.answers[i].Dump();
  EXPECT_EQ(run.answers[5]["error"].String(), "expected progress.livingDays to be 2, found 0");
  EXPECT_EQ(run.answers[7]["error"].String(), "expected nowhere to be 1, found nothing");
}

}  // namespace
}  // namespace tessgrid::testing
