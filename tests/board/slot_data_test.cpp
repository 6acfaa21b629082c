#include "board/board_fixture.h"
#include "board/rules/ai/ai_manager.h"
#include "board/rules/tradition_block_module.h"

namespace tessgrid::testing {
namespace {

class SlotDataTest : public BoardTest {};

TEST_F(SlotDataTest, ModesKeepTheirOwnSlotsAndDifferOnlyInTheirIndexes) {
  auto& data = BlockSlotDataManager::Instance();
  auto* classic = data.HandlerOf(EGameMode::Tradition);
  auto* iq = data.HandlerOf(EGameMode::Iq);
  auto* puzzle = data.HandlerOf(EGameMode::Puzzle);
  // The handlers outlive each test: start from empty slots whatever ran before.
  for (int i = 0; i < 3; ++i) {
    classic->UpdateSlot(i, 0);
    iq->UpdateSlot(i, 0);
  }
  if (BlockSlot* holder = classic->GetHolder()) holder->Update(0, 0, 0);
  classic->UpdateSlot(0, 104);
  iq->UpdateSlot(0, 110);
  iq->UpdateSlot(3, 120);  // past the three slots: ignored in this mode
  EXPECT_EQ(iq->GetSlotBlocks(), std::vector<int>{110});
  EXPECT_EQ(classic->GetSlotBlocks(), std::vector<int>{104});
  EXPECT_EQ(puzzle->GetSlots().size(), 4u);
  EXPECT_EQ(puzzle->GetBlockSlot(3), puzzle->GetSlots()[3]);
  EXPECT_EQ(puzzle->GetBlockSlot(4), puzzle->GetHolder());
  EXPECT_EQ(data.GetSlotCount(), 3);
  // Chains of both turns of a piece in two slots stand in the list twice; snapshots keep dealt ids.
  classic->UpdateSlot(1, 105);
  wallet.items = 1;
  classic->RotateSlot(classic->GetSlots()[0]);
  EXPECT_EQ(classic->GetHolderAndSlotBlocks(), (std::vector<int>{104, 105, 104, 105}));
  EXPECT_EQ(classic->Snapshot()[0], 104);
  EXPECT_EQ(classic->GetSlotBlocks()[0], 105);
}

TEST_F(SlotDataTest, TurningFollowsTheTableAndSymmetricPiecesDoNotTurn) {
  BlockSlot slot(0, false);
  slot.Update(116, 116, 0);
  slot.Rotate();
  slot.Rotate();
  EXPECT_EQ(slot.BlockId(), 118);
  EXPECT_EQ(slot.RotateCount(), 2);
  EXPECT_TRUE(slot.IsRotated());
  slot.Reset();
  EXPECT_EQ(slot.BlockId(), 116);
  EXPECT_FALSE(slot.IsRotated());
  for (int id : {101, 110, 115, 140}) {
    slot.Update(id, id, 0);
    EXPECT_FALSE(slot.CanRotate()) << id;
  }
}

TEST_F(SlotDataTest, TheHolderTakesOnePieceAndRotateModeCountsEveryTurn) {
  EnterClassic();
  std::vector<std::string> board(9, "#########");
  board[0] = "...######";  // room for a lying bar of three only
  Lay(board);
  Deal(105, 104, 0);
  auto& handler = BlockSlotHandler::Instance();
  EXPECT_FALSE(handler.SlotCanFillBoard(Slot(0)));
  wallet.rotateMode = true;
  EXPECT_TRUE(handler.SlotCanFillBoard(Slot(0)));
  wallet.rotateMode = false;
  EXPECT_TRUE(handler.MoveSlotToHolder(Slot(0)));
  EXPECT_FALSE(handler.MoveSlotToHolder(Slot(1)));  // the holder is taken
  EXPECT_FALSE(handler.MoveSlotToHolder(BlockSlotDataManager::Instance().Holder()));
  EXPECT_EQ(BlockSlotDataManager::Instance().GetHolderBlock(), 105);
}

TEST_F(SlotDataTest, TheBotParksTheLastPieceWhenOnlyTheHolderCanTakeIt) {
  EnterClassic();
  Lay(NoSquareFits());
  AIAlpha bot;
  bot.OnActivate();
  Deal(115, 0, 0);  // the failure test raises the holder hook for the bot
  ASSERT_TRUE(bot.Step());
  EXPECT_EQ(BlockSlotDataManager::Instance().GetHolderBlock(), 115);
  bot.OnDeactivate();
}

TEST_F(SlotDataTest, TheBotPlaysTheHeldPieceWhenNoDealtPieceFits) {
  EnterClassic();
  Lay(NoSquareFits());
  AIAlpha bot;
  bot.OnActivate();
  auto& slots = BlockSlotDataManager::Instance();
  slots.UpdateHolder(101, 101, 0);
  Deal(115, 115, 0);
  ASSERT_TRUE(bot.Step());
  EXPECT_TRUE(slots.IsHolderEmpty());
  EXPECT_NE(Filled(), 40);  // the single cell landed (and here fills a column, which clears)
  EXPECT_EQ(Slot(0)->BlockId(), 115);
  EXPECT_FALSE(bot.Step());  // nothing left that fits: the bot waits for the rules
  bot.OnDeactivate();
}

}  // namespace
}  // namespace tessgrid::testing
