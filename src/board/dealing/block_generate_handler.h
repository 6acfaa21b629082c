// The rule-based generator: weighted draws by size class and piece, with weights chosen by how far
// the score has come towards a target; a crowded board turns the deal happy.
#pragma once
#include <vector>

#include "data/config/config_records.h"

namespace tessgrid {

class BlockGenerateHandler {
 public:
  static BlockGenerateHandler& Instance();
  void InitAfterAbTest() {}

  std::vector<int> GenBlocks();
  std::vector<int> GenBlocks(const std::vector<int>& ids);
  const ScoreRulesConfig* PickScoreRulesConfig();
  const ScoreRulesConfig* PickScoreRulesConfig(float ratio);
  float ScoreRatio() const;

  const BlockConfig* GenNormal(const ScoreRulesConfig& rule, int count, int step);
  const BlockConfig* GenHappy(const ScoreRulesConfig& rule, int count, int step);
  const BlockConfig* GenAhaHappy(const ScoreRulesConfig& rule, int count, int step);
  int BlockWeightGetter(const BlockConfig& piece, const ScoreRulesConfig& rule) const;
  int ValueWeightGetter(int level, const ScoreRulesConfig& rule) const;
  static bool AbTestPlayCountCheck(int playCount, int dailyPlayCount);

  // The play-count limits of the aha gate; open (-1) once the platform services have started.
  int greenerPlayCount = -1;
  int greenerPlayCountDaily = 0;

 private:
  std::vector<const BlockConfig*> _tResult;
};

// The weighted draw: the first candidate whose running sum reaches a roll below the total.
template <class T>
struct WeightedPick {
  T value{};
  int weight = 0;
  bool found = false;
};

}  // namespace tessgrid
