// A reduced classic module without dealing, scoring or failure. The first-run tutorial plays on the
// classic module; this one is registered for its mode.
#pragma once
#include <sigc++/connection.h>

#include "board/rules/abstract_block_module.h"

namespace tessgrid {

class TutorialBlockModule : public AbstractBlockModule {
 public:
  void EnterMode() override;
  void ExitMode() override;
  void StartGame(StartGameSource source) override { RestartGame(source); }
  void RestartGame(StartGameSource source) override;
  int Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
           BlockSlot* from) override;
  void FillBoardSuccess(BlockSlot* bs, Draggable* drag) override;
  bool PutToHolder(BlockSlot* bs, Draggable* drag) override;
  bool ProcessFailure() override { return false; }
  void DebugForceFail() override {}
  void NewTutorialGame(const std::vector<int>& blocks, int targetIndex, IntVector2 targetPosition, const BoolGrid& data,
                       bool needRefreshBoard) override;
  void MakeChessForGuide(const std::vector<int>&, const BoolGrid&, bool) override {}
  void SaveForFirstPhaseGuide() override {}

 private:
  void FillSlot(bool gen);
  std::vector<sigc::connection> _connections;
};

}  // namespace tessgrid
