// The rule module of the Jigsaw Challenge: the classic placing, clearing and scoring on a level's
// preset board, dealt at a fixed behaviour level, with the ice of the level's items. The level is
// won by the placement whose score reaches the target, which wins the next picture piece, and
// lost when no piece fits. Every entry restarts the level: a challenge game is never resumed.
#pragma once
#include "board/rules/tradition_block_module.h"

namespace tessgrid {

class JigsawChallengeActivityPlayer;

class JigsawChallengeBlockModule final : public TraditionBlockModule {
 public:
  static constexpr const char* LastChallengeFailedByDebugKey = "LastChallengeFailedByDebugKey";

  void EnterMode() override;
  void ExitMode() override;
  bool ProcessFailure() override;
  void DebugForceFail() override;
  int Fill(int blockId, IntVector2 position, bool modify, bool isRotated, const PointData* pd,
           BlockSlot* from) override;
  void FillBoardSuccess(BlockSlot* bs, Draggable* drag) override;
  void NewTutorialGame(const std::vector<int>&, int, IntVector2, const BoolGrid&, bool) override {}
  void MakeChessForGuide(const std::vector<int>&, const BoolGrid&, bool) override {}
  void SaveForFirstPhaseGuide() override {}
  void StartGame(StartGameSource source) override;
  void RestartGame(StartGameSource source) override;

 protected:
  bool IsClassicGame() const override { return false; }
  void GenNewBlocks(const std::vector<int>* initBlocks) override;
  void UpdateScoreAction(int score) override;
  void ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) override;

 private:
  void InnerStartGame();
  bool CheckInitFailure();
  void ProcessSuccess();
  void DoChallengeFailedAction();

  JigsawChallengeActivityPlayer* _activityPlayer = nullptr;
  std::vector<sigc::connection> _iceConnections;
};

}  // namespace tessgrid
