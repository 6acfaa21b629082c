// The base of the per-mode rule modules. Its static hooks are the only channel through which a
// module tells the open board screen what to draw; a hook with no subscriber is skipped.
#pragma once
#include <vector>

#include <sigc++/signal.h>

#include "board/rules/block.h"
#include "board/rules/game_grid.h"
#include "board/rules/game_mode.h"

namespace tessgrid {

class BlockManager;
class BlockSlot;
class Draggable;
class PlayCore;

class AbstractBlockModule : public IGameModule {
 public:
  using ClearFlags = const LineFlags&;

  static sigc::signal<void(const std::vector<BlockSlot*>&)>& ActionFillZone();
  static sigc::signal<void(BlockSlot*)>& ActionFillHolder();
  static sigc::signal<void(int, ClearFlags, ClearFlags, ClearFlags)>& ActionPlayClearEffect();
  // The points of a move, to pop where the piece landed: after its clear, so that the pop knows
  // the groups that clear took.
  static sigc::signal<void(int)>& ActionPlayScoreEffect();
  static sigc::signal<void(bool)>& ActionRefreshScore();
  static sigc::signal<void(bool)>& ActionProcessHolderState();
  static sigc::signal<void()>& ActionRefreshHolderTitle();
  static sigc::signal<void(bool)>& ActionStartDragToHolderTutorial();
  static sigc::signal<void(Draggable*)>& ActionDragToHolder();
  static sigc::signal<void(Draggable*)>& ActionDragToBoard();

  void Init(PlayCore* core, BlockManager* mgr);

  virtual void Update() {}
  virtual bool ProcessFailure() = 0;
  virtual void DebugForceFail() = 0;
  virtual void FillBoardSuccess(BlockSlot* bs, Draggable* drag) = 0;
  virtual int Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
                   BlockSlot* from) = 0;
  virtual bool PutToHolder(BlockSlot* bs, Draggable* drag) = 0;
  virtual void NewTutorialGame(const std::vector<int>& blocks, int targetIndex, IntVector2 targetPosition,
                               const BoolGrid& data, bool needRefreshBoard) = 0;
  virtual void MakeChessForGuide(const std::vector<int>& blocks, const BoolGrid& data, bool freshSlots) = 0;
  virtual void SaveForFirstPhaseGuide() = 0;
  virtual void StartGame(StartGameSource source) = 0;
  virtual void RestartGame(StartGameSource source) = 0;

  const std::vector<BlockSlot*>& CurSlotList() const { return _curSlotList; }

 protected:
  // The dealt slots whose piece still waits in the current deal.
  void RebuildSlotList();
  void RemoveFromSlotList(BlockSlot* bs);

  std::vector<BlockSlot*> _curSlotList;
  PlayCore* _playCore = nullptr;
  BlockManager* _blockMgr = nullptr;
};

}  // namespace tessgrid
