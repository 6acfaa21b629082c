// The rule module of the Daily Challenge: the classic rules on the day's fixed board, with the
// day's three pieces dealt first and a target score. Reaching the target, or running out of moves,
// ends the attempt with the day's result screen. The day itself is kept by the Daily Challenge.
#pragma once
#include "board/rules/tradition_block_module.h"

namespace tessgrid {

struct DcGameData;

class DcBlockModule : public TraditionBlockModule {
 public:
  // Where the interstitial asked for at the start of a day is placed: a fresh day, a resumed one.
  static constexpr const char* PositionStartDcInter = "start_dc_inter";
  static constexpr const char* PositionDcResume = "dc_resume";
  // The result's screen and where it is opened from, as analytics names them.
  static constexpr const char* ScrNameDcEndingScr = "dc_ending_scr";
  static constexpr const char* SourceDcMainScr = "dc_main_scr";

  void StartGame(StartGameSource source) override;
  void RestartGame(StartGameSource source) override;
  bool ProcessFailure() override;
  void DebugForceFail() override;
  void SaveForFirstPhaseGuide() override {}

 protected:
  bool IsClassicGame() const override { return false; }
  void UpdateScoreAction(int score) override;
  void ClearAction(int count, const LineFlags& efx, const LineFlags& efy, const LineFlags& cubes) override;

 private:
  void NewDailyChangeGame(const DcGameData* gameData);
  bool CheckDcFailure();
  void ShowResult();
  bool _isDebugForeceFail = false;
};

}  // namespace tessgrid
