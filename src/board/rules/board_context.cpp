/*
 * Gives the board rules one shared context and fills the switches that change those rules. The
 * switches come either from the version of a player's first launch or from the experiment table,
 * and single ones can then be set by name.
 */
#include "board/rules/board_context.h"

#include <utility>

#include "data/save/game_info.h"

#include "data/config/behavior_score_config_helper.h"
#include "experiments/game_ab_test.h"

namespace tessgrid {

BoardContext& BoardContext::Get() {
  static BoardContext context;
  return context;
}

// Version 1.6.1 turns on SmallGroupAlgorithmTest and IsAndroidNewUserForDownAlgorithm but not the
// 1.9.5 pair. Version 1.2.0 turns all of these off, and IsDownAlgorithmOldUser is on only if the
// experiment value is 1. Switches not assigned here keep their defaults from the struct.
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

// Overwrites every switch, so no struct default survives. A new switch needs a line here and a row
// in Set.
BoardSwitches BoardSwitches::FromExperiments() {
  BoardSwitches s;
  s.IsAlgorithmTest190 = GameABTest::IsAlgorithmTest190();
  s.IsCoreAlgorithmTest = GameABTest::IsCoreAlgorithmTest();
  s.SmallGroupAlgorithmTest = GameABTest::SmallGroupAlgorithmTest();
  s.IsAndroidNewUserForDownAlgorithm = GameABTest::IsAndroidNewUserForDownAlgorithm();
  s.IsDownAlgorithmOldUser = GameABTest::IsDownAlgorithmOldUser();
  s.IsDownAlgorithmNewUser = GameABTest::IsDownAlgorithmNewUser();
  s.IsNewDifferent = GameABTest::IsNewDifferent();
  s.IsIceStar = GameABTest::IsIceStar();
  s.IsNewPlayerRevival = GameABTest::IsNewPlayerRevival();
  s.IsStraightMode = GameABTest::IsStraightMode();
  s.IsNewAlgorithmTest = GameABTest::IsNewAlgorithmTest();
  s.IsAdjustedAlgorithmTest = GameABTest::IsAdjustedAlgorithmTest();
  s.IsHolderAndAlgorithmTest = GameABTest::IsHolderAndAlgorithmTest();
  return s;
}

bool BoardSwitches::Set(std::string_view name, bool value) {
  // Pairs each name with a pointer to its member, so one loop can set any switch. Names must match
  // exactly, including case.
  const std::pair<std::string_view, bool BoardSwitches::*> fields[] = {
      {"IsAlgorithmTest190", &BoardSwitches::IsAlgorithmTest190},
      {"IsCoreAlgorithmTest", &BoardSwitches::IsCoreAlgorithmTest},
      {"SmallGroupAlgorithmTest", &BoardSwitches::SmallGroupAlgorithmTest},
      {"IsAndroidNewUserForDownAlgorithm", &BoardSwitches::IsAndroidNewUserForDownAlgorithm},
      {"IsDownAlgorithmOldUser", &BoardSwitches::IsDownAlgorithmOldUser},
      {"IsDownAlgorithmNewUser", &BoardSwitches::IsDownAlgorithmNewUser},
      {"IsNewDifferent", &BoardSwitches::IsNewDifferent},
      {"IsIceStar", &BoardSwitches::IsIceStar},
      {"IsNewPlayerRevival", &BoardSwitches::IsNewPlayerRevival},
      {"IsStraightMode", &BoardSwitches::IsStraightMode},
      {"IsNewAlgorithmTest", &BoardSwitches::IsNewAlgorithmTest},
      {"IsAdjustedAlgorithmTest", &BoardSwitches::IsAdjustedAlgorithmTest},
      {"IsHolderAndAlgorithmTest", &BoardSwitches::IsHolderAndAlgorithmTest},
  };
  for (const auto& [field, member] : fields)
    if (field == name) {
      this->*member = value;
      return true;
    }
  return false;
}

RoundInfo& BoardContext::CurrentRound() {
  // The hook is asked on each call, so the answer can change with the running mode; fetch the
  // record again rather than keep the reference across a mode change.
  return roundInfo ? roundInfo() : RoundInfo::Instance();
}

}  // namespace tessgrid
