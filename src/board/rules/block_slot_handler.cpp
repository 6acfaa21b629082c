/*
 * Checks and commits the player's actions on slots, then tells the rest of the game. A placement
 * goes through SlotFillAt to Fill, which asks BlockManager to place the piece, raises the events,
 * updates the streak and pays out rewards; SlotFillAt then empties the slot. Parking, turning and
 * loading change the slots through BlockSlotDataManager, so its change signal is raised for them
 * as well.
 */
#include "board/rules/block_slot_handler.h"

#include "analytics/analytics_senders.h"
#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_item_reward_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "board/rules/play_core.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/statistics/game_statistics.h"
#include "data/config/config_records.h"
#include "data/save/game_info.h"

namespace tessgrid {
namespace {

// The screen a rotate item was spent on, as the reports name it.
const char* RotateUseSource(EGameMode mode) {
  switch (mode) {
    case EGameMode::Dc: return "dc_main_scr";
    case EGameMode::Iq: return "iq_main_scr";
    case EGameMode::JigsawChallenge: return "jigsaw_challenge_main_scr";
    case EGameMode::Collection: return "activity_main_scr";
    default: return "main_scr";
  }
}

}  // namespace

void BlockSlotHandler::ReportRotateUse(int cleared) const {
  BoardContext& ctx = BoardContext::Get();
  // The wallet may be unset; the report then names a cost of 1 and a count of 0. The piece ids
  // come from the fields that Fill sets, so this must run after them.
  IRotateWallet* wallet = ctx.rotateWallet;
  AnalyticsItem::SendPropUse("rotate", RotateUseSource(ctx.currentMode), wallet ? wallet->RotateCost() : 1,
                             wallet ? wallet->ItemCount() : 0, LastFilledBlockId, LastFilledBlockIdOrigin, cleared);
}

BlockSlotHandler& BlockSlotHandler::Instance() {
  static BlockSlotHandler instance;
  return instance;
}

// Returns -1 when a check here refuses the move, otherwise what BlockManager::Fill returns:
// negative for a refusal, 0 for a placement that clears nothing, above 0 for one that clears. With
// `modify` false it is only a test. The slot keeps its piece either way; SlotFillAt empties it.
int BlockSlotHandler::Fill(BlockSlot* slot, IntVector2 position, bool modify) {
  if (!slot) return -1;
  int blockId = slot->BlockId();
  bool isRotated = blockId != 0 && blockId != slot->OriginBlockId();
  auto& slots = BlockSlotDataManager::Instance();
  auto& blockMgr = BlockManager::Instance();
  // In guide mode only the target piece at the target position is accepted, for tests as well as
  // for real moves.
  if (slots.IsGuideMode() && (!slots.IsGuideBlock(blockId) || position != slots.GetGuidePosition())) return -1;
  if (blockMgr.IsFirstGiftTutorial) return -1;
  if (blockId == 0 || !BlockDataManager::Instance().IsBlockIdValid(blockId) ||
      BlockDataManager::Instance().GetPossibleCount(blockId) == 0)
    return -1;

  // Holds a copy of the chosen item, so the pointer passed on stays valid during the call. The
  // later tests win: ice replaces star, and star replaces the plain item. With no item a null
  // pointer is passed.
  std::optional<PointData> point;
  const auto& items = BlockItemRewardManager::Instance().GetSlot(slot);
  if (items.Exists) {
    if (items.Data && !items.Data->empty()) point = items.Data->front();
    if (items.StarData && !items.StarData->empty()) point = items.StarData->front();
    if (items.IceData && !items.IceData->empty()) point = items.IceData->front();
  }
  // Set before the result is known, so a test run with `modify` false sets them too.
  LastFilledBlockId = blockId;
  LastFilledBlockIdOrigin = slot->OriginBlockId();
  int r = blockMgr.Fill(blockId, position, modify, isRotated, point ? &*point : nullptr, slot);
  // A test stops here, before any event, streak change or report.
  if (r < 0 || !modify) return r;

  // Listeners still find the piece in the slot, because SlotFillAt empties it only after Fill
  // returns.
  FillEvent e{slot, position, r};
  EventBus::Call(GameEventDef::FillEventId, e);
  OnBlockFilled.emit(e);
  OnFillEvent.emit(e);
  DropInfo::Instance().result = r;
  ProcessStreakNum(r > 0);
  if (isRotated && BoardContext::Get().currentMode != EGameMode::Tutorial) ReportRotateUse(r);
  // A placement that clears two groups pays out for both but counts as one CLEAN.
  if (r >= 1) {
    const GameGrid& g = GameGridDataManager::Instance().Grid();
    BlockItemRewardManager::Instance().PayOutClear(g._modifyEfLineX, g._modifyEfLineY, g._modifyEfCube);
    GameGridDataManager::LineClearAction().emit(r, g._modifyEfLineX, g._modifyEfLineY, g._modifyEfCube);
    GameStatistics::Instance().Report(GameStatistics::DataKind::CLEAN, 1);
  }
  return r;
}

int BlockSlotHandler::SlotFillAt(BlockSlot* slot, IntVector2 position, bool modify) {
  // The id is read first because the slot is empty by the time of the holder report. A result of 0
  // or more also proves the slot is not null, since Fill answers -1 for null.
  int id = slot ? slot->BlockId() : 0;
  int r = Fill(slot, position, modify);
  if (modify && r >= 0) {
    BlockSlotDataManager::Instance().UpdateSlot(slot, 0, 0);
    if (slot->InHolder() && !BoardContext::Get().playingTutorial) AnalyticsCore::PutOutHolder(id, r);
  }
  return r;
}

// In rotate mode one fitting turn of the piece is enough. If none fits, or the piece has no chain,
// the test falls through to the piece as it stands.
bool BlockSlotHandler::SlotCanFillBoard(const BlockSlot* slot) const {
  if (!slot || slot->IsEmpty()) return false;
  auto& blocks = BlockDataManager::Instance();
  if (BoardContext::Get().InRotateMode()) {
    if (const auto* chain = BlockRotateChain::GetChain(slot->BlockId()))
      for (int id : *chain)
        if (blocks.IsBlockIdValid(id) && blocks.IsPossibleFill(id)) return true;
  }
  return blocks.IsBlockIdValid(slot->BlockId()) && blocks.IsPossibleFill(slot->BlockId());
}

bool BlockSlotHandler::IsHolderCanFill() const {
  return SlotCanFillBoard(BlockSlotDataManager::Instance().Holder());
}

bool BlockSlotHandler::MoveSlotToHolder(BlockSlot* slot) {
  auto& slots = BlockSlotDataManager::Instance();
  // Without an active handler IsHolderEmpty is false, so the move is refused then too.
  if (!slot || slot->InHolder() || slot->IsEmpty() || !slots.IsHolderEmpty()) return false;
  if (!BoardContext::Get().HasHolder()) return false;
  // The holder is filled before the slot is emptied, since its values are read from the slot.
  // During HolderAction the piece is therefore in both places.
  slots.UpdateHolder(slot->BlockId(), slot->OriginBlockId(), slot->RotateCount());
  BlockSlotsManager::HolderAction().emit();
  slots.UpdateSlot(slot, 0, 0);
  if (!BoardContext::Get().playingTutorial) AnalyticsCore::PutInHolder(slots.GetHolderBlock());
  return true;
}

bool BlockSlotHandler::RotateBlock(BlockSlot* slot) {
  // Keeps BlockSlot::Rotate from running with a next id of 0, which would empty the slot, and from
  // counting a turn that changes nothing.
  if (!slot || slot->IsEmpty() || slot->NextBlockId() == 0 || slot->NextBlockId() == slot->BlockId()) return false;
  if (!BoardContext::Get().IsItemEnoughToRotate()) return false;
  BlockSlotDataManager::Instance().RotateSlot(slot);
  OnBlockRotated.emit(slot);
  return true;
}

void BlockSlotHandler::ResetBlock(BlockSlot* slot) {
  // An unturned piece is left alone, so OnBlockReset is raised only when the piece really changes
  // back.
  if (!slot || slot->IsEmpty() || slot->BlockId() == slot->OriginBlockId()) return;
  BlockSlotDataManager::Instance().ResetRotateSlot(slot);
  OnBlockReset.emit(slot);
}

// Each id is stored as both current and original, so loaded pieces count as unturned, which
// matches the original ids that Snapshot records. Slots beyond the end of a short list keep their
// pieces, and ids beyond the last slot meet the range check in UpdateSlot.
void BlockSlotHandler::Load(const std::vector<int>& snapshotSlots, int holder) {
  auto& slots = BlockSlotDataManager::Instance();
  slots.CancelGuideMode();
  for (std::size_t i = 0; i < snapshotSlots.size(); ++i) slots.UpdateSlot(static_cast<int>(i), snapshotSlots[i]);
  slots.UpdateHolder(holder, holder, 0);
}

void BlockSlotHandler::SetGuideMode(const std::vector<int>* blocks, int targetIndex, IntVector2 targetPosition) {
  auto& slots = BlockSlotDataManager::Instance();
  if (blocks) {
    // The list {5, 0, 7, 9} puts 5 and 7 in slots 0 and 2, empties slot 1 and puts 9 in the
    // holder. A list of three or fewer empties the holder, and a null list leaves all pieces as
    // they are.
    for (std::size_t i = 0; i < 3 && i < blocks->size(); ++i) slots.UpdateSlot(static_cast<int>(i), (*blocks)[i]);
    BlockSlotsManager::InvokeSlotEvent(false);
    int holder = blocks->size() > 3 ? (*blocks)[3] : 0;
    slots.UpdateHolder(holder, holder, 0);
  }
  // Must follow the updates above, as the target id is read from the slot at this moment.
  slots.SetGuideMode(targetIndex, targetPosition);
  BlockDataManager::Instance().UpdateBlockState(false);
}

void BlockSlotHandler::ProcessStreakNum(bool fillSuccess) {
  EGameMode mode = BoardContext::Get().currentMode;
  PlayCore* core = BlockManager::Instance().Core();
  if (!core || mode == EGameMode::Puzzle) return;
  if (fillSuccess) {
    core->Streak += 1;
    if (mode == EGameMode::Tradition) {
      BehaviorScoreManager::Instance().OnBehaviorStreak(core->Streak);
      // The equality reports each run once: a streak of 3 is counted, while 4 and later are not. A
      // placement without a clear sets the streak to 0, and the next run can count again.
      if (core->Streak == 3) GameStatistics::Instance().Report(GameStatistics::DataKind::STREAK_COUNT_X3, 1);
    }
  } else {
    core->Streak = 0;
  }
  BoardContext::Get().StreakAfterPlacement.emit(core->Streak);
}

}  // namespace tessgrid
