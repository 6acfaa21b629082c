#include "board/rules/board_context.h"

#include "data/save/game_info.h"

#include "data/config/behavior_score_config_helper.h"

namespace tessgrid {

BoardContext& BoardContext::Get() {
  static BoardContext context;
  return context;
}

BoardSwitches BoardSwitches::ForFirstLaunch(std::string_view version, int downOldUserExperiment) {
  AppVersion v = AppVersion::Parse(version);
  BoardSwitches s;
  s.IsAlgorithmTest190 = v >= AppVersion{1, 9, 5};
  s.IsCoreAlgorithmTest = s.IsAlgorithmTest190;
  s.SmallGroupAlgorithmTest = v >= AppVersion{1, 3, 0};
  s.IsAndroidNewUserForDownAlgorithm = v >= AppVersion{1, 6, 1};
  s.IsDownAlgorithmOldUser = v < AppVersion{1, 3, 0} && downOldUserExperiment == 1;
  return s;
}

RoundInfo& BoardContext::CurrentRound() {
  return roundInfo ? roundInfo() : RoundInfo::Instance();
}

}  // namespace tessgrid
