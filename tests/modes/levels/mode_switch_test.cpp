/*
 * Checks that a classic game in progress comes back with its cells, score and remaining pieces
 * after a visit to IQ or the Daily Challenge.
 */
#include "level_modes_fixture.h"

namespace tessgrid::testing {
namespace {

class ModeSwitchTest : public LevelModesTest {};

TEST_F(ModeSwitchTest, LeavingForEitherModeKeepsTheClassicGame) {
  EnterClassic();
  Lay({"##.......", ".........", ".........", ".........", "....#....", ".........", ".........", ".........",
       "........."});
  Deal(101, 110, 104);
  ASSERT_TRUE(Drop(Slot(0), 8, 8));
  BoolGrid board = Cells();
  int score = BlockManager::Instance().CurScore;
  // The second round leaves from the game the first one restored, so a loss in either switch shows
  // up, with the mode's number in the message.
  for (EGameMode other : {EGameMode::Iq, EGameMode::Dc}) {
    classic.ExitMode();
    if (other == EGameMode::Iq) {
      EnterIq();
      iq.ExitMode();
    } else {
      EnterDc(2026, 3, 10);
      dc.ExitMode();
    }
    EnterClassic();
    EXPECT_EQ(Cells(), board) << static_cast<int>(other);
    EXPECT_EQ(BlockManager::Instance().CurScore, score);
    EXPECT_TRUE(Slot(0)->IsEmpty());
    EXPECT_EQ(Slot(1)->BlockId(), 110);
    EXPECT_EQ(Slot(2)->BlockId(), 104);
    EXPECT_FALSE(BoardContext::Get().playingDc);
  }
  classic.ExitMode();
}

}  // namespace
}  // namespace tessgrid::testing
