/*
 * Plays a lesson's board by passing changes from the play core to the board screen over the
 * signals shared by the rule modules. EnterMode has to run first, because slot refills and clear
 * effects reach the screen through the connections it makes, and ExitMode drops them.
 * NewTutorialGame lays out a lesson, Fill hands a placement to the play core, and FillBoardSuccess
 * takes the piece's slot off the list and tells the tutorial.
 */
#include "board/rules/tutorial_block_module.h"

#include "board/rules/block_manager.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/block_slot_handler.h"
#include "board/rules/game_grid_handler.h"
#include "board/rules/play_core.h"
#include "data/game_snapshot.h"

namespace tessgrid {

void TutorialBlockModule::EnterMode() {
  _connections.push_back(_playCore->SlotAction.connect([this](bool gen) { FillSlot(gen); }));
  _connections.push_back(
      _playCore->LineClearAction.connect([](int c, const LineFlags& x, const LineFlags& y, const LineFlags& b) {
        ActionPlayClearEffect().emit(c, x, y, b);
      }));
}

void TutorialBlockModule::ExitMode() {
  for (auto& c : _connections) c.disconnect();
  _connections.clear();
}

// Shows the slots as they stand, with no deal and no new grid. The board screen drops its hints on
// OnNewGameEnd, so that signal comes last.
void TutorialBlockModule::RestartGame(StartGameSource) {
  _blockMgr->OnNewGameBegin.emit();
  FillSlot(false);
  _blockMgr->OnNewGameEnd.emit();
}

int TutorialBlockModule::Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                              BlockSlot* from) {
  return _playCore->Fill(blockId, position, modify, isRotated, pd, from);
}

void TutorialBlockModule::FillBoardSuccess(BlockSlot* bs, Draggable* drag) {
  RemoveFromSlotList(bs);
  ActionDragToBoard().emit(drag);
  if (_blockMgr->OnTutorialFillSuccess) _blockMgr->OnTutorialFillSuccess();
}

bool TutorialBlockModule::PutToHolder(BlockSlot*, Draggable* drag) {
  ActionDragToHolder().emit(drag);
  return false;
}

void TutorialBlockModule::NewTutorialGame(const std::vector<int>& blocks, int targetIndex, IntVector2 targetPosition,
                                          const BoolGrid& data, bool) {
  _curSlotList.clear();
  _playCore->Load(GameDataExtensions::NewGame9());
  // The lesson's grid goes in after the fresh game is loaded, so the lesson's cells are the ones
  // broadcast below.
  GameGridHandler::Instance().SetGridData(data, nullptr);
  BlockSlotHandler::Instance().SetGuideMode(&blocks, targetIndex, targetPosition);
  ActionFillHolder().emit(BlockSlotDataManager::Instance().Holder());
  GameGridHandler::Instance().BroadcastGridAction();
  ActionFillZone().emit(BlockSlotDataManager::Instance().Slots());
  ActionRefreshHolderTitle().emit();
}

void TutorialBlockModule::FillSlot(bool) {
  RebuildSlotList();
  ActionFillZone().emit(BlockSlotDataManager::Instance().Slots());
  ProcessFailure();
}

}  // namespace tessgrid
