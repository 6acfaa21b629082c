// The rule module of the IQ mode: the classic board and pieces, but no board score. Each
// placement changes the player's lasting IQ rating instead, and the running game lives in the IQ
// record, so it resumes whenever the mode is entered again.
#pragma once
#include <sigc++/signal.h>

#include "board/rules/tradition_block_module.h"

namespace tessgrid {

class IqBlockModule : public TraditionBlockModule {
 public:
  static constexpr const char* LastIqFailedByDebugKey = "LastIqFailedByDebugKey";
  static constexpr const char* START_INTER = "start_iqmode_inter";
  static constexpr const char* RESUME_INTER = "iq_resume";
  // The rating change of a placement, for the screen's score pop.
  static sigc::signal<void(int)>& ActionIqScoreEffect();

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
  void StartGame(StartGameSource source) override;
  void RestartGame(StartGameSource source) override;

 protected:
  bool IsClassicGame() const override { return false; }
  void GenNewBlocks(const std::vector<int>* initBlocks) override;
  void ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) override;

 private:
  bool CheckInitFailure();
  void BeginPlay(StartGameSource source);
  void DoIqFailedAction();
};

}  // namespace tessgrid
