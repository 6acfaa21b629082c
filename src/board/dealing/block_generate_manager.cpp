/*
 * Chooses which generator makes a deal and holds the size-class and score tables that the
 * rule-based one reads. A deal goes to the straight opening if that applies, otherwise to the
 * behaviour generator when BehaviorLevel yields a level, otherwise to the rule-based one. The
 * tables are loaded by InitAfterAbTest, and lookups before that find nothing. Which table answers
 * is decided at each lookup from the mode, the switches and the score, so it can change within a
 * game.
 */
#include "board/dealing/block_generate_manager.h"

#include <algorithm>

#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_generate_behavior_handler.h"
#include "board/dealing/block_generate_handler.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/play_core.h"
#include "core/env/env.h"
#include "data/config/config_manager.h"
#include "data/save/game_info.h"

namespace tessgrid {

namespace {

// The first row of a class is kept; later repeats are logged and ignored.
std::map<int, BlockTypeConfig> TypeMap(const std::vector<BlockTypeConfig>& rows, const char* path) {
  std::map<int, BlockTypeConfig> map;
  for (const auto& row : rows)
    if (!map.emplace(row.block_level, row).second)
      log::Error("Size-class table {} repeats class {}", path, row.block_level);
  return map;
}

// A missing or malformed table yields an empty list. Lookups then return null, which the weight
// getter treats as a rate of 0.
template <class T>
std::vector<T> Load(const char* path) {
  auto text = TableSource::Read(path);
  auto rows = text ? ParseTable<T>(*text) : std::nullopt;
  if (!rows) {
    log::Error("Dealing table {} is missing or malformed", path);
    return {};
  }
  return std::move(*rows);
}

}  // namespace

BlockGenerateDataManager& BlockGenerateDataManager::Instance() {
  static BlockGenerateDataManager instance;
  return instance;
}

void BlockGenerateDataManager::InitAfterAbTest() {
  _dcBlockTypeConfigs = TypeMap(Load<BlockTypeConfig>("GameConfig/block_type_dc"), "block_type_dc");
  _blockTypeConfigs = TypeMap(Config<BlockTypeConfig>::Instance().GetDataList(), "block_type");
  _scoreRules = Config<ScoreRulesConfig>::Instance().GetDataList();
  _dcScoreRules = Load<ScoreRulesConfig>("GameConfig/score_rules_dc");
  _blockTypeConfigsDay1_400 = TypeMap(Load<BlockTypeConfig>("GameConfig/block_type_day1_400"), "block_type_day1_400");
  _blockTypeConfigsDay1_800 = TypeMap(Load<BlockTypeConfig>("GameConfig/block_type_day1_800"), "block_type_day1_800");
}

// For the early days the score picks the table: 399 uses the first, 400 to 799 the second, and
// from 800 the ordinary one. The pointer refers into the stored map and must not be kept across
// another InitAfterAbTest.
const BlockTypeConfig* BlockGenerateDataManager::GetBlockTypeConfig(int level) const {
  const BoardContext& ctx = BoardContext::Get();
  const std::map<int, BlockTypeConfig>* map = &_blockTypeConfigs;
  if (ctx.playingDc) {
    map = &_dcBlockTypeConfigs;
  } else if (ctx.switches.IsNewDifferent && Env::DaysSinceFirstLaunch() <= 1) {
    PlayCore* core = BlockManager::Instance().Core();
    int score = core ? core->Score() : 0;
    if (score < 400)
      map = &_blockTypeConfigsDay1_400;
    else if (score < 800)
      map = &_blockTypeConfigsDay1_800;
  }
  auto it = map->find(level);
  return it == map->end() ? nullptr : &it->second;
}

const std::vector<ScoreRulesConfig>& BlockGenerateDataManager::GetScoreRules() const {
  return BoardContext::Get().playingDc ? _dcScoreRules : _scoreRules;
}

BlockGenerateManager& BlockGenerateManager::Instance() {
  static BlockGenerateManager instance;
  return instance;
}

// An empty result means the rule-based generator. The three special modes return before the
// switches are tested, so they use the behaviour generator whatever the switches say.
std::optional<int> BlockGenerateManager::BehaviorLevel() const {
  const BoardContext& ctx = BoardContext::Get();
  switch (ctx.currentMode) {
    case EGameMode::Collection: return collectionBehaviorLevel;
    case EGameMode::Iq: return BlockGenerateDefine::IQ_LEVEL;
    case EGameMode::JigsawChallenge: return BlockGenerateDefine::JIGSAW_CHALLENGE_LEVEL;
    default: break;
  }
  if (!ctx.switches.AnyBehaviorAlgorithm() || ctx.playingDc || ctx.playingTutorial) return std::nullopt;
  return BehaviorScoreManager::Instance().GetLevel();
}

std::vector<int> BlockGenerateManager::GenBlocks() {
  const BoardContext& ctx = BoardContext::Get();
  if (ctx.switches.IsStraightMode && ctx.currentMode == EGameMode::Tradition && !ctx.playingDc &&
      !ctx.playingTutorial) {
    PlayCore* core = BlockManager::Instance().Core();
    // With no core the round is 0, which the straight opening declines, as it does later rounds;
    // the deal then goes on below.
    if (auto deal = BlockGenerateHandler::Instance().GenStraightBlocks(core ? core->Round : 0)) return *deal;
  }
  std::optional<int> level = BehaviorLevel();
  return level ? BlockGenerateBehaviorHandler::Instance().GenBlocks(*level)
               : BlockGenerateHandler::Instance().GenBlocks();
}

std::vector<int> BlockGenerateManager::GenBlocksBeside(const std::vector<int>& kept, int count) {
  if (count <= 0) return {};
  // The round keeps the type and the experience of the deal that began it.
  BlockGenerateDataManager& data = BlockGenerateDataManager::Instance();
  RoundInfo& round = BoardContext::Get().CurrentRound();
  // These are read before generating because a behaviour deal resets the round's fields to -1 and
  // the type to common, and an aha draw also changes the type.
  const int type = data.GetLastGenType();
  const int experience = round.BehaviorExperienceId;
  const int failBlock = round.BehaviorFailBlock;
  std::vector<int> ids;
  if (std::optional<int> level = BehaviorLevel()) {
    // A behaviour deal is made whole from its experience row; its first pieces fill the slots.
    ids = BlockGenerateBehaviorHandler::Instance().GenBlocks(*level);
    // The minimum only ever shortens the list: a count of 1 keeps the first piece, while a count
    // above the deal's size would otherwise append ids of 0.
    ids.resize(std::min(ids.size(), static_cast<std::size_t>(count)));
  } else {
    ids = BlockGenerateHandler::Instance().GenBlocksBeside(kept, count);
  }
  // Has to follow the generator call, which would overwrite the restored values.
  data.SaveLastGenType(type);
  round.BehaviorExperienceId = experience;
  round.BehaviorFailBlock = failBlock;
  return ids;
}

std::vector<int> BlockGenerateManager::GenBlocks(const std::vector<int>& ids) {
  return BlockGenerateHandler::Instance().GenBlocks(ids);
}

}  // namespace tessgrid
