/*
 * Holds the hooks shared by all rule modules and each module's list of slots still to be played.
 * Each hook is a static inside its function, built on first use, so a subscriber may connect
 * before any module exists.
 */
#include "board/rules/abstract_block_module.h"

#include <algorithm>

#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"

namespace tessgrid {

// `name` is pasted as a function name and the rest as a signature, where brackets cannot go.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TESSGRID_HOOK(name, ...)                                 \
  sigc::signal<void(__VA_ARGS__)>& AbstractBlockModule::name() { \
    static sigc::signal<void(__VA_ARGS__)> signal;               \
    return signal;                                               \
  }
// NOLINTEND(bugprone-macro-parentheses)
TESSGRID_HOOK(ActionFillZone, const std::vector<BlockSlot*>&)
TESSGRID_HOOK(ActionFillHolder, BlockSlot*)
TESSGRID_HOOK(ActionPlayClearEffect, int, const LineFlags&, const LineFlags&, const LineFlags&)
TESSGRID_HOOK(ActionPlayScoreEffect, int)
TESSGRID_HOOK(ActionRefreshScore, bool)
TESSGRID_HOOK(ActionProcessHolderState, bool)
TESSGRID_HOOK(ActionRefreshHolderTitle)
TESSGRID_HOOK(ActionStartDragToHolderTutorial, bool)
TESSGRID_HOOK(ActionDragToHolder, Draggable*)
TESSGRID_HOOK(ActionDragToBoard, Draggable*)
#undef TESSGRID_HOOK

void AbstractBlockModule::Init(PlayCore* core, BlockManager* mgr) {
  // Both pointers are borrowed: the module never deletes them.
  _playCore = core;
  _blockMgr = mgr;
  _curSlotList.clear();
  _curSlotList.reserve(4);
}

// Keeps the order of the slots and drops empty ones, so a rebuild after a placement gives the
// remaining pieces.
void AbstractBlockModule::RebuildSlotList() {
  _curSlotList.clear();
  for (BlockSlot* s : BlockSlotDataManager::Instance().Slots())
    if (!s->IsEmpty()) _curSlotList.push_back(s);
}

// A slot that is not in the list changes nothing; the others keep their order.
void AbstractBlockModule::RemoveFromSlotList(BlockSlot* bs) {
  _curSlotList.erase(std::remove(_curSlotList.begin(), _curSlotList.end(), bs), _curSlotList.end());
}

}  // namespace tessgrid
