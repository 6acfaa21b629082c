// Every deal passes through here: it chooses the rule-based or the behaviour-based generator, and
// the behaviour level, by the running mode and the player's switches.
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "data/config/config_records.h"

namespace tessgrid {

struct BlockGenerateDefine {
  static constexpr int LAST_GEN_TYPE_COMMON = 0;
  static constexpr int LAST_GEN_TYPE_HAPPY = 1;
  static constexpr int LAST_GEN_TYPE_AHA = 2;
  static constexpr int LAST_GEN_TYPE_RETIVAL = 3;
  static constexpr int LAST_GEN_TYPE_STRAIGHT = 4;
  static constexpr int PercentRateMax = 100;
  static constexpr int IQ_LEVEL = 101;
  static constexpr int JIGSAW_CHALLENGE_LEVEL = 301;
  static constexpr int PAD_BLOCK = 101;
};

// The tables of the rule-based generator and the type of the last deal.
class BlockGenerateDataManager {
 public:
  static BlockGenerateDataManager& Instance();
  void InitAfterAbTest();

  const BlockTypeConfig* GetBlockTypeConfig(int level) const;
  const std::vector<ScoreRulesConfig>& GetScoreRules() const;
  int GetLastGenType() const { return _lastGenType; }
  void SaveLastGenType(int type) { _lastGenType = type; }

 private:
  std::map<int, BlockTypeConfig> _blockTypeConfigs;
  std::map<int, BlockTypeConfig> _blockTypeConfigsDay1_400;
  std::map<int, BlockTypeConfig> _blockTypeConfigsDay1_800;
  std::map<int, BlockTypeConfig> _dcBlockTypeConfigs;
  std::vector<ScoreRulesConfig> _scoreRules;
  std::vector<ScoreRulesConfig> _dcScoreRules;
  int _lastGenType = BlockGenerateDefine::LAST_GEN_TYPE_COMMON;
};

class BlockGenerateManager {
 public:
  static BlockGenerateManager& Instance();
  // Exactly three ids for the slots, in slot order.
  std::vector<int> GenBlocks();
  std::vector<int> GenBlocks(const std::vector<int>& ids);
  // Pieces for `count` emptied slots of a running deal beside its `kept` pieces, by the generator
  // and level that deal the running mode. The round keeps its deal type and behaviour record.
  std::vector<int> GenBlocksBeside(const std::vector<int>& kept, int count);
  int GetLastGenType() const { return BlockGenerateDataManager::Instance().GetLastGenType(); }
  // The behaviour level of a Collection level, set by the activity while one is played.
  int collectionBehaviorLevel = 0;

 private:
  // The behaviour level the running mode deals at; nothing when the rule-based generator deals.
  std::optional<int> BehaviorLevel() const;
};

}  // namespace tessgrid
