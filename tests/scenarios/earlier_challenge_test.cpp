// The first challenge mode's dialogs, which nothing in the game opens now, played through the
// driver on the Jigsaw Challenge's built-in levels (ids 1 to 27, targets 330, 350, 340, ...).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

// These seven commands take answers 0 to 6, so a test's own first command is answered at index 7.
// Adding or removing one here shifts the fixed indices in both tests.
const std::vector<std::string> TO_THE_FIRST_LEVEL = {"wait 3", "tap Body/Agree",        "wait 3", "tap Mask/skip",
                                                     "wait 3", "start JigsawChallenge", "wait 4"};

// Puts a bar before, between and after the texts: 1 and 330 give "|1|330|", and an empty list
// gives a lone "|".
std::string Texts(JsonView answer) {
  std::string all = "|";
  JsonView list = answer["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i) all += list.At(i)["text"].String() + "|";
  return all;
}

// Matches a whole widget text, not a part of one: "1" is sought as "|1|", which "|10|330|" does
// not contain. Without the bars, level 1 would be found inside 10.
bool Has(const std::string& texts, const std::string& text) {
  return texts.find("|" + text + "|") != std::string::npos;
}

constexpr const char* PICKER = "Challenge_LevelChange/Dialog/Panel/Body/Level/";

TEST(EarlierChallenge, ThePickerStopsAtBothEndsAndItsConfirmationStartsTheChosenLevel) {
  DriveFixture fx;
  std::vector<std::string> commands = TO_THE_FIRST_LEVEL;
  for (const char* c : {"show Challenge_LevelChange", "wait 1", "widgets"}) commands.push_back(c);
  commands.push_back(fmt::format("tap {}Decrease", PICKER));
  commands.push_back("widgets");  // [10]: still the first level
  // From level 1, 26 steps reach 1 + 26 = 27, the last level. The taps take answers 12 to 37, so
  // changing their number moves the indices read after them.
  for (int i = 0; i < 26; ++i) commands.push_back(fmt::format("tap {}Increase", PICKER));
  commands.push_back("widgets");  // [37]: the last level, no toast yet
  commands.push_back(fmt::format("tap {}Increase", PICKER));
  commands.push_back("widgets");  // [39]: the toast says so
  for (const char* c :
       {"back", "wait 1", "state", "show Challenge_LevelChangeConfirm 5", "wait 1",
        "tap Challenge_LevelChangeConfirm/Dialog/Panel/Body/Main", "wait 2", "state", "widgets", "quit"})
    commands.push_back(c);
  auto run = fx.Launch(commands);
  // Answers pair with commands by position, so the counts must agree before the loop below names
  // commands[i] for a failed answer.
  ASSERT_EQ(run.answers.size(), commands.size()) << run.stderrText;
  for (std::size_t i = 0; i < run.answers.size(); ++i)
    ASSERT_TRUE(run.answers[i]["ok"].Bool()) << commands[i] << ": " << run.answers[i].Dump();

  std::string first = Texts(run.answers[9]);
  EXPECT_TRUE(Has(first, "1") && Has(first, "330")) << first;
  std::string stillFirst = Texts(run.answers[11]);
  EXPECT_TRUE(Has(stillFirst, "1") && Has(stillFirst, "330")) << stillFirst;
  std::string last = Texts(run.answers[38]);
  EXPECT_TRUE(Has(last, "27") && Has(last, "660")) << last;
  // Arriving at level 27 is silent. The toast belongs to the tap after that, which leaves the
  // level at 27.
  EXPECT_FALSE(Has(last, "This is the last level"));
  std::string beyond = Texts(run.answers[40]);
  EXPECT_TRUE(Has(beyond, "27") && Has(beyond, "This is the last level")) << beyond;

  EXPECT_FALSE(Showing(run.answers[43], "Challenge_LevelChange")) << "the back key puts the picker away";
  JsonView after = run.answers[48];
  EXPECT_FALSE(Showing(after, "Challenge_LevelChangeConfirm"));
  EXPECT_EQ(after["mode"].String(), "JigsawChallenge");
  EXPECT_EQ(after["score"].Int(-1), 0);
  // The game began on level 1 and the picker was left at 27, with targets 330 and 660, so 360
  // shows that the 5 given to the confirmation chose the level.
  EXPECT_TRUE(Has(Texts(run.answers[49]), "360")) << "level 5's target: " << Texts(run.answers[49]);
  EXPECT_EQ(after["errors"].Int(-1), 0);
}

TEST(EarlierChallenge, TheResultWaitsThenShowsTheStripForARecordThenThePassAndGoesOnToTheNextLevel) {
  DriveFixture fx;
  std::vector<std::string> commands = TO_THE_FIRST_LEVEL;
  // A fresh level that is not passed: the target that was missed, a replay and no next level.
  for (const char* c : {"show Challenge_Result", "wait 0.5", "widgets", "wait 2", "widgets", "back", "wait 0.5",
                        "state", "tap Challenge_Result/Dialog/Panel/Close", "wait 1", "state"})
    commands.push_back(c);
  // The first score of a level is its record: the strip comes first, the back key returns.
  for (const char* c :
       {"challenge target 1", "place 0 any", "wait 3", "show Challenge_Result", "wait 2.5", "widgets", "back", "wait 1",
        "widgets", "tap Challenge_Result/Dialog/Panel/Body/Main/Buttons/Next", "wait 2", "state", "widgets", "quit"})
    commands.push_back(c);
  auto run = fx.Launch(commands, "--seed 3");
  ASSERT_EQ(run.answers.size(), commands.size()) << run.stderrText;
  for (std::size_t i = 0; i < run.answers.size(); ++i)
    ASSERT_TRUE(run.answers[i]["ok"].Bool()) << commands[i] << ": " << run.answers[i].Dump();

  // Answer 9 is taken after a wait of 0.5 and answer 11 after 2 more, so the two readings stand on
  // either side of the dialog's delay.
  EXPECT_FALSE(Has(Texts(run.answers[9]), "Replay")) << "nothing shows before the board has been seen";
  std::string failed = Texts(run.answers[11]);
  EXPECT_TRUE(Has(failed, "So close! Try again") && Has(failed, "330") && Has(failed, "Replay")) << failed;
  EXPECT_FALSE(Has(failed, "Next level")) << failed;
  EXPECT_TRUE(Showing(run.answers[14], "Challenge_Result")) << "the back key leaves the result where it is";
  EXPECT_FALSE(Showing(run.answers[17], "Challenge_Result")) << "its close button puts it away";

  // With the target lowered to 1, a single placed piece is enough to pass. The strip must still
  // hide that: Continue shows alone here, and after the back key answer 26 shows the pass without
  // it.
  std::string strip = Texts(run.answers[23]);
  EXPECT_TRUE(Has(strip, "Continue")) << strip;
  EXPECT_FALSE(Has(strip, "Level passed!")) << strip;
  std::string passed = Texts(run.answers[26]);
  EXPECT_TRUE(Has(passed, "Level passed!") && Has(passed, "Next level")) << passed;
  EXPECT_FALSE(Has(passed, "Continue")) << passed;
  JsonView next = run.answers[29];
  EXPECT_FALSE(Showing(next, "Challenge_Result"));
  // The placed piece's score does not carry over into the next level, and neither does the target
  // of 1 set above: the new level shows its own 350.
  EXPECT_EQ(next["score"].Int(-1), 0);
  EXPECT_TRUE(Has(Texts(run.answers[30]), "350")) << "level 2's target: " << Texts(run.answers[30]);
  EXPECT_EQ(next["errors"].Int(-1), 0);
}

}  // namespace
}  // namespace tessgrid::testing
