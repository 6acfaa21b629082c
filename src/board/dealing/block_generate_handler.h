// The rule-based generator: weighted draws by size class and piece, with weights chosen by how far
// the score has come towards a target; a crowded board turns the deal happy.
#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "data/config/config_records.h"

namespace tessgrid {

class BlockGenerateHandler {
 public:
  static BlockGenerateHandler& Instance();
  // Reads the one-clear opening rows when the straight opening is switched on.
  void InitAfterAbTest();
  // The rows read from `text`: lines of three space-separated piece ids, as a list of strings;
  // rows naming a piece the table lacks are left out. Answers the number of rows kept.
  int LoadOneLines(std::string_view text);
  const std::vector<std::array<int, 3>>& OneLines() const { return _oneLines; }
  // The straight opening: the first rounds of a classic game are dealt from the one-clear rows
  // (each row's three pieces together fill a line or a box). Nothing once those rounds are
  // over, or when the rows are missing.
  std::optional<std::vector<int>> GenStraightBlocks(int round);
  static constexpr int STRAIGHT_ROUNDS = 3;

  std::vector<int> GenBlocks();
  std::vector<int> GenBlocks(const std::vector<int>& ids);
  // Pieces for `count` slots emptied beside the `kept` pieces of a running deal: the deal is drawn
  // on from those pieces as if they were its first draws, so their size classes count towards the
  // third piece's bound and their repeats weigh as in a fresh deal.
  std::vector<int> GenBlocksBeside(const std::vector<int>& kept, int count);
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
  // Whether the emptiness of the board makes the deal happy.
  bool IsHappyBoard() const;
  // Draws pieces onto the deal until it holds `size`.
  void DrawUpTo(const ScoreRulesConfig& rule, bool happy, int size);

  std::vector<std::array<int, 3>> _oneLines;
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
