// The rule module of a Collection challenge: the classic board and dealing on the challenge's
// own starting board, won by collecting the target number of items, lost when no dealt piece
// fits first. Every start lays the board afresh; a challenge is never resumed.
#pragma once
#include "board/rules/tradition_block_module.h"

namespace tessgrid {

class CollectionActivityPlayer;

class CollectionBlockModule : public TraditionBlockModule {
 public:
  static constexpr const char* START_INTER = "start_activity_inter";

  void EnterMode() override;
  void ExitMode() override;
  bool ProcessFailure() override;
  void DebugForceFail() override;
  void FillBoardSuccess(BlockSlot* bs, Draggable* drag) override;
  int Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
           BlockSlot* from) override;
  void NewTutorialGame(const std::vector<int>&, int, IntVector2, const BoolGrid&, bool) override {}
  void MakeChessForGuide(const std::vector<int>&, const BoolGrid&, bool) override {}
  void SaveForFirstPhaseGuide() override {}
  void StartGame(StartGameSource source) override { InnerStartGame(source); }
  void RestartGame(StartGameSource source) override { InnerStartGame(source); }

  bool IsWon() const { return _won; }

 protected:
  bool IsClassicGame() const override { return false; }
  void UpdateScoreAction(int score) override;
  void ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) override;

 private:
  void InnerStartGame(StartGameSource source);
  bool SetActivityInfo();
  bool CheckWin();
  void ProcessSuccess();
  void DoFailedAction();

  CollectionActivityPlayer* _activityPlayer = nullptr;
  bool _won = false;
};

}  // namespace tessgrid
