/*
 * Checks when the fast mode button unlocks and when the mode switches itself on or off as the
 * score moves. The unlock, the saved last best score and the player's toggle all feed
 * UpdateFastModeState, whose result says whether the state changed, not whether the mode is on.
 */
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/screens/fast_mode.h"
#include "core/util/const.h"
#include "core/util/prefs_tool.h"

namespace tessgrid {
namespace {

class FastModeTest : public testing::BoardTest {};

TEST_F(FastModeTest, UnlocksFromABestOf8000) {
  save.best = 7999;
  EXPECT_FALSE(FastMode::ShouldUnlockFastModeBtn());
  save.best = 8000;
  EXPECT_TRUE(FastMode::ShouldUnlockFastModeBtn());
  // A best of 8000 only makes the unlock due; the button stays locked until UnlockFastModeBtn is
  // called.
  EXPECT_FALSE(FastMode::IsFastModeBtnUnlocked());
  FastMode::UnlockFastModeBtn();
  EXPECT_TRUE(FastMode::IsFastModeBtnUnlocked());
  BoardContext::Get().playingDc = true;
  EXPECT_FALSE(FastMode::IsFastModeBtnUnlocked());  // never in the Daily Challenge
}

TEST_F(FastModeTest, OnBelowTheCeilingOffFromItOrWhenForbidden) {
  struct Case {
    int lastBest, ceiling;
  };
  // The pairs fit six tenths of the last best, rounded down to a hundred: 9999 gives 5999.4 and so
  // 5900.
  for (Case k : {Case{8000, 4800}, Case{9999, 5900}, Case{12345, 7400}}) {
    PrefsTool::SetKey(PreferenceKeys::LastBestScoreKey, k.lastBest);
    EXPECT_EQ(FastMode::GetFastModeCeilingScore(), k.ceiling) << k.lastBest;
  }
  PrefsTool::SetKey(PreferenceKeys::LastBestScoreKey, 9999);
  EXPECT_FALSE(FastMode::UpdateFastModeState(0));  // locked: nothing happens
  FastMode::UnlockFastModeBtn();
  EXPECT_TRUE(FastMode::UpdateFastModeState(0));
  EXPECT_TRUE(FastMode::IsFastModeOn());
  EXPECT_TRUE(BoardContext::Get().fastModeOn);  // what the scoring reads
  // False because 5800 is still below the ceiling of 5900 and the mode was already on; 6100 then
  // turns it off.
  EXPECT_FALSE(FastMode::UpdateFastModeState(5800));
  EXPECT_TRUE(FastMode::UpdateFastModeState(6100));
  EXPECT_FALSE(BoardContext::Get().fastModeOn);
  // Allowed again below the ceiling it comes back; forbidden it goes.
  EXPECT_TRUE(FastMode::UpdateFastModeState(100));
  FastModePopupLogic::ChangeFastModeToggleState(false);
  EXPECT_TRUE(FastMode::UpdateFastModeState(100));
  EXPECT_FALSE(FastMode::IsFastModeOn());
}

}  // namespace
}  // namespace tessgrid
