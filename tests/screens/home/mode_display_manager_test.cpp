/*
 * Checks how the home page's last and featured modes are chosen and stored, using stub cards in
 * place of the real ones. A test fills `states`, registers cards that read it and then questions
 * the manager, whose answers depend on its storage, the cards and the days since the last launch.
 * The manager, the cards and Env outlive a single test, so each test begins by resetting them. The
 * closing test follows the record through the preferences, from a skipped save to loading damaged
 * text.
 */
#include "screens/home/mode_display_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "core/env/env.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"
#include "screens/home/mode_cards.h"
#include "support/core_fixture.h"

namespace tessgrid {
namespace {

class ModeDisplayTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ModeCards::Clear();
    Env::ResetForTests();
    ModeDisplayManager::Instance().SetStorage({});
  }
  void TearDown() override {
    // The registered cards hold a pointer to this fixture through their state callback, so they
    // must go before it is destroyed.
    ModeCards::Clear();
    Env::ResetForTests();
    CoreTest::TearDown();
  }
  // Registers a card whose state is read from `states` at each question.
  void Card(EGameMode mode, bool enabled = true) {
    ModeCard card;
    card.mode = mode;
    // Fixed when the card is made, unlike the state: changing it takes another registration.
    card.enabled = [enabled] { return enabled; };
    card.state = [this, mode] { return states[mode]; };
    ModeCards::Register(std::move(card));
  }
  void LastLaunchDaysAgo(int days) {
    // The preference holds whole seconds, hence the division of the millisecond clock; two days
    // ago is 172800 seconds back. Init comes after it, so that Env counts from this date.
    PrefsTool::SetKey(Const::SP_KEY_LAST_LAUNCH_DATE, static_cast<int>(nowMs_ / 1000 - days * 86400));
    Env::Init();
  }
  std::map<EGameMode, ModeBtnState> states;
  ModeDisplayManager& m = ModeDisplayManager::Instance();
};

TEST_F(ModeDisplayTest, FirstRunWithOnlyTheDailyChallengeOpen) {
  states[EGameMode::Dc] = ModeBtnState::Unlocked;
  states[EGameMode::Jigsaw] = ModeBtnState::Locked;
  Card(EGameMode::Dc);
  Card(EGameMode::Jigsaw);
  // Init has not run since the reset, and the count is then -1, which is distinct from 0 for a
  // launch on the same day.
  ASSERT_EQ(Env::DaysSinceLastLaunch(), -1);
  EXPECT_EQ(m.GetLastMode(), EGameMode::Dc);
  // Nothing else qualifies: the jigsaw card is featured, locked as it is.
  EXPECT_EQ(m.GetRecommendedMode(), EGameMode::Jigsaw);
  EXPECT_EQ(ModeCards::StateOf(EGameMode::Jigsaw), ModeBtnState::Locked);
  // The replaced last mode lives in memory only.
  EXPECT_EQ(m.GetStorage().LastMode, EGameMode::Dc);
}

TEST_F(ModeDisplayTest, EachDaySinceTheLastLaunchMovesTheFeaturedModeOnAtEveryQuestion) {
  for (EGameMode mode : {EGameMode::Jigsaw, EGameMode::Puzzle, EGameMode::Iq, EGameMode::Dc}) {
    states[mode] = ModeBtnState::Unlocked;
    Card(mode);
  }
  m.RecordLastMode(EGameMode::Dc);
  LastLaunchDaysAgo(2);
  ASSERT_EQ(Env::DaysSinceLastLaunch(), 2);
  // The Jigsaw Challenge has no card: it gives way to the jigsaw, then two days pass.
  EXPECT_EQ(m.GetLastMode(), EGameMode::Dc);
  // The two steps from the jigsaw are Puzzle and Iq. The answer is stored as the new starting
  // point, so the next question goes on from Iq to the jigsaw and then Puzzle; the order of these
  // expectations matters.
  EXPECT_EQ(m.GetRecommendedMode(), EGameMode::Iq);
  // Two more steps, passing over the last mode and the missing one.
  EXPECT_EQ(m.GetRecommendedMode(), EGameMode::Puzzle);
  EXPECT_TRUE(m.IsDataDirty());
}

TEST_F(ModeDisplayTest, TheFeaturedModeIsNeverTheLastOneWhileAnotherQualifies) {
  for (EGameMode mode : ModeDisplayDefine::RecommendedModes) {
    states[mode] = ModeBtnState::Unlocked;
    Card(mode);
  }
  for (EGameMode last : ModeDisplayDefine::RecommendedModes) {
    m.RecordLastMode(last);
    for (EGameMode current : ModeDisplayDefine::RecommendedModes) {
      // GetStorage gives a reference, so this sets the starting point directly, and every pair of
      // last and current mode is tried, equal ones included.
      m.GetStorage().CurrentRecommendedMode = current;
      EXPECT_NE(m.GetRecommendedMode(), m.GetLastMode());
    }
  }
  // A mode switched off stops being featured at once, on the same day.
  m.RecordLastMode(EGameMode::Dc);
  m.GetStorage().CurrentRecommendedMode = EGameMode::Puzzle;
  // Registering the mode again takes the place of the enabled card from the loop above.
  Card(EGameMode::Puzzle, false);
  EXPECT_EQ(m.GetRecommendedMode(), EGameMode::Iq);
}

TEST_F(ModeDisplayTest, OnlyTheFeaturedModesBecomeTheLastMode) {
  m.RecordLastMode(EGameMode::Iq);
  for (EGameMode mode : {EGameMode::Tradition, EGameMode::Tutorial, EGameMode::Collection}) m.RecordLastMode(mode);
  EXPECT_EQ(m.GetStorage().LastMode, EGameMode::Iq);
}

TEST_F(ModeDisplayTest, TheRecordIsOneJsonTextWithItsSixKeys) {
  ModeDisplayHandler& h = ModeDisplayHandler::Instance();
  h.SaveStorage();
  EXPECT_FALSE(PrefsTool::HaveKey(ModeDisplayDefine::StorageKey)) << "nothing changed, nothing saved";

  m.RecordLastMode(EGameMode::Puzzle);
  m.SetHasShownJigsawUnlockedBtn();
  h.SaveStorage();
  EXPECT_FALSE(m.IsDataDirty());
  // The whole text is compared, so key order and enum numbers are part of the saved format: 2 is
  // Puzzle, and 7 is the JigsawChallenge a new record starts with.
  EXPECT_EQ(PrefsTool::GetKey(ModeDisplayDefine::StorageKey, ""),
            R"({"LastMode":2,"CurrentRecommendedMode":7,"HasShownJigsawPreviewBtn":false,)"
            R"("HasShownJigsawUnlockedBtn":true,"HasShownPuzzlePreviewBtn":false,"HasShownPuzzleUnlockedBtn":false})");

  // Keys absent from the record take their defaults, while 5 is read as Iq.
  PrefsTool::SetKey(ModeDisplayDefine::StorageKey, R"({"LastMode":5})");
  ModeDisplayStorage partial = h.LoadStorage();
  EXPECT_EQ(partial.LastMode, EGameMode::Iq);
  EXPECT_EQ(partial.CurrentRecommendedMode, EGameMode::JigsawChallenge);

  PrefsTool::SetKey(ModeDisplayDefine::StorageKey, "{not json");
  ModeDisplayStorage broken = h.LoadStorage();
  // Text that cannot be parsed yields a default record, not the Puzzle and the shown flag saved
  // earlier.
  EXPECT_EQ(broken.LastMode, EGameMode::Jigsaw);
  EXPECT_FALSE(broken.HasShownJigsawUnlockedBtn);
}

}  // namespace
}  // namespace tessgrid
