// Medals rank the player by medal experience: the experience gives a level (1 upwards, without
// end) and the level one of six medals (0 to 5). The experience lives in the game record.
#pragma once
#include <array>
#include <memory>

#include <sigc++/signal.h>

#include "engine/archive.h"

namespace tessgrid {

struct MedalData {
  int Exp = 0;
  void Fields(Archive& a) { a("Exp", Exp); }
};

struct MedalDefine {
  // Minimum experience of levels 1 to 10.
  static constexpr std::array<int, 10> FastIndexFromLevelExp = {0, 100, 300, 600, 1000, 1500, 2000, 2500, 3000, 3500};
  static constexpr int FastIndexLevel10 = 10, FastIndexFromLevelExp10 = 3500, FastIndexLevel10Interval = 1000;
  static constexpr int FastIndexLevel30 = 30, FastIndexFromLevelExp30 = 23500, FastIndexLevel30Interval = 2000;
  static constexpr int NumberOfMedals = 5;  // the highest medal
  // Minimum level of each medal.
  static constexpr std::array<int, 6> medalFromLevelConfig = {1, 5, 10, 20, 30, 60};
};

class MedalManager {
 public:
  static MedalManager& Create();
  static MedalManager* Instance();
  static void Destroy();

  // Level and medal from the stored experience.
  void Init();
  void AddScore(int delta);

  int Level = 1;
  int Medal = 0;
  sigc::signal<void(float, float)> OnExpUpdate;
  sigc::signal<void(int, int)> OnLevelUpdate;
  sigc::signal<void(int, int)> OnMedalUpdate;

  int GetExp() const { return _data.Exp; }
  int GetLevel() const { return Level; }
  int GetMedal() const { return Medal; }
  int GetNextMedal() const { return Medal + 1; }
  int GetLastLevelExp() const { return GetLastLevelExp(Level); }
  int GetNextLevelExp() const { return GetNextLevelExp(Level); }
  static int GetLastLevelExp(int level) { return GetLevelMinExp(level); }
  static int GetNextLevelExp(int level) { return GetLevelMinExp(level + 1); }
  // The minimum level of the next medal; only below the highest medal.
  int GetNextMedalMinLevel() const { return GetMedalMinLevel(Medal + 1); }

  static int GetLevelMinExp(int level);
  static int GetMedalMinLevel(int medal);
  static int GetLevelFromExp(int exp);
  static int GetMedalFromLevel(int level);

  // Logs the current experience, level and medal and those of sample experience values.
  void InvokeTestCase() const;

 private:
  MedalData _data;
};

}  // namespace tessgrid
