// The home page's mode cards as the player meets them: both cards when one mode is both the
// last played and the featured one, and the Puzzle card's countdown beside its progress line.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {
namespace {

std::vector<std::string> TextsEndingIn(JsonView answer, std::string_view pathEnd) {
  std::vector<std::string> found;
  JsonView list = answer["widgets"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    std::string path = list.At(i)["path"].String();
    if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
      found.push_back(list.At(i)["text"].String());
  }
  return found;
}

// A tap on the Puzzle card before the mode opens says what opens it, in the player's language.
TEST(HomeCards, APuzzleCardNotYetOpenToastsWhatOpensPuzzles) {
  const std::vector<std::string> toMore =
      Then(PAST_THE_LESSONS, {"tap TraditionalBlockBoard/Menu", "wait 1", "tap Buttons/Home", "wait 2",
                              "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap Cards/More", "wait 1"});
  const std::string card = "MorePage/List/Content/puzzle_btn/Root/Button";
  struct Case {
    const char* language;
    const char* toast;
  } cases[] = {{"en", "Score 1000 in Classic to open Puzzles"},
               {"ar", "احصل على 1000 في الوضع الكلاسيكي لفتح الألغاز"}};
  for (const Case& c : cases) {
    DriveFixture f;
    auto run = f.Launch(Then(toMore, {"widgets", "tap " + card, "wait 0.5", "widgets", "quit"}),
                        std::string("--language ") + c.language);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_GE(run.answers.size(), 5u);
    const std::size_t n = run.answers.size();
    EXPECT_EQ(TextOf(run.answers[n - 5], card + "/Face/Line"), c.toast) << c.language;
    EXPECT_TRUE(run.answers[n - 4]["ok"].Bool()) << run.answers[n - 4].Dump();
    EXPECT_EQ(TextOf(run.answers[n - 2], "ToastWidget/Text"), c.toast) << run.answers[n - 2].Dump();
  }
}

TEST(HomeCards, AModeThatIsBothLastPlayedAndFeaturedFillsBothCards) {
  DriveFixture f;
  // With the Daily Challenge and the Jigsaw Challenge switched off, Jigsaw is the one mode open
  // to a new player: it is the last played and, for want of another, the featured one too.
  auto run = f.Launch(Then(PAST_THE_LESSONS, {"place 0 any", "wait 1", "tap TraditionalBlockBoard/Menu", "wait 1",
                                              "tap Buttons/Home", "wait 2", "state", "widgets", "quit"}),
                      "--seed 3 --switch IsDc=0 --switch IsJigsawChallengeTest=0");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_GE(run.answers.size(), 3u);
  const Json& state = run.answers[run.answers.size() - 3];
  const Json& widgets = run.answers[run.answers.size() - 2];
  ASSERT_TRUE(Showing(state, "HomePage")) << state.Dump();
  EXPECT_EQ(TextOf(widgets, "HomePage/Cards/Featured/ModeCard/Root/Button/Face/Title"), "Jigsaw") << widgets.Dump();
  EXPECT_EQ(TextOf(widgets, "HomePage/Cards/Last/ModeCard/Root/Button/Face/Title"), "Jigsaw") << widgets.Dump();
  EXPECT_EQ(state["errors"].Int(-1), 0) << run.stderrText;
}

TEST(HomeCards, ThePuzzleCountdownTicksUnpaddedBesideItsProgressLine) {
  DriveFixture f;
  const std::string clock = "--seed 5 --clock 2027-03-10T12:00:00";
  ASSERT_EQ(f.Launch(Then(PAST_THE_LESSONS, {"quit"}), clock).exitCode, 0);
  // A classic best that opens Puzzle levels, kept in the game's own record.
  auto saved = ReadJson(f.DataDir() / "gamedata_json.dat");
  ASSERT_TRUE(saved);
  saved->Set("BestScore").SetInt(1500);
  std::ofstream(f.DataDir() / "gamedata_json.dat") << saved->Dump();

  auto run = f.Launch({"wait 8", "tap JigsawUnlockGuide/Dialog/Panel/Close", "wait 1", "tap Cards/More", "wait 0.5",
                       "widgets", "wait 1.2", "widgets", "wait 3", "widgets", "state", "quit"},
                      clock);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.answers.size(), 12u);
  const std::string COUNTDOWN = "Picture/Countdown/Text";
  // Nothing is written before the first second is up.
  EXPECT_TRUE(TextsEndingIn(run.answers[5], COUNTDOWN).empty()) << run.answers[5].Dump();
  const std::regex unpadded("(0|[1-9][0-9]*):([0-9]|[1-5][0-9]):([0-9]|[1-5][0-9])");
  const std::regex anyClock("[0-9]+:[0-9]+:[0-9]+");
  for (std::size_t i : {7u, 9u}) {
    std::vector<std::string> times = TextsEndingIn(run.answers[i], COUNTDOWN);
    ASSERT_EQ(times.size(), 1u) << run.answers[i].Dump();
    EXPECT_TRUE(std::regex_match(times[0], unpadded)) << times[0];
    // The progress lines keep their texts: "0 to solve" stays under the ticking time.
    for (const std::string& line : TextsEndingIn(run.answers[i], "Button/Face/Line"))
      EXPECT_FALSE(std::regex_search(line, anyClock)) << line;
    EXPECT_EQ(TextsEndingIn(run.answers[i], "Button/Face/Line").size(),
              TextsEndingIn(run.answers[5], "Button/Face/Line").size());
  }
  EXPECT_NE(TextsEndingIn(run.answers[7], COUNTDOWN), TextsEndingIn(run.answers[9], COUNTDOWN)) << "it ticks";
  EXPECT_EQ(run.answers[10]["errors"].Int(-1), 0) << run.stderrText;
}

}  // namespace
}  // namespace tessgrid::testing
