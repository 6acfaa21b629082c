// The constants of the IQ mode: its save file, the rating rule, the medal bands and the unlock.
#pragma once
#include <array>
#include <utility>

namespace tessgrid {

struct IqGameDefine {
  static constexpr const char* SaveFileName = "iqMode.bat";
  // The data folder, the separator, the file name.
  static constexpr const char* SavePath = "{0}{1}iqMode.bat";
  static constexpr const char* MedalAtlasPath = "MedalIconAtlas/MedalIcon";
  static constexpr const char* MedalSpriteName = "Medal_{0}";
  static constexpr int UnlockScore = 8000;
  static constexpr int NewUnlockScore = 6000;
  static constexpr int BehaviorGenerateLevel = 101;
  static constexpr int MAX_REWARD_ONCE = 10;

  static constexpr int FillCost = 3;
  static constexpr int FillClearScore = 10;
  static constexpr int FillCombo2 = 20, FillCombo3 = 30, FillCombo4 = 50, FillCombo5 = 80, FillCombo6 = 120,
                       FillCombo7 = 200, FillCombo8 = 300, FillCombo9 = 400, FillCombo10More = 500;
  static constexpr int Streak2 = 5, Streak3 = 15, Streak4 = 30, Streak5 = 50, Streak6More = 100;

  static constexpr int IqInitScore = 100;
  // (lowest rating, medal), from the top medal down.
  static constexpr std::array<std::pair<int, int>, 6> MedalLevelScores = {
      {{5000, 6}, {2000, 5}, {1000, 4}, {500, 3}, {200, 2}, {0, 1}}};
};

}  // namespace tessgrid
