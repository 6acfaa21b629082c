/*
 * Deals pieces by weighted random draws. Each draw lands in _tResult, and the weight getters read
 * that list to make repeats less likely, so it must be cleared or seeded before drawing starts.
 * The ratio of the score to a target selects the rule row that supplies the rate levels, while the
 * fill of the board decides between normal and happy draws. Happy draws fall back to the normal
 * one when no candidate has weight, and the normal one falls back to the padding piece. A separate
 * path deals the opening rounds from preset rows.
 */
#include "board/dealing/block_generate_handler.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "analytics/growth_analyze.h"
#include "board/dealing/block_generate_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/block_slot.h"
#include "board/rules/block_slot_data_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "board/rules/play_core.h"
#include "core/statistics/game_statistics.h"
#include "data/config/config_manager.h"
#include "data/save/game_info.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"

namespace tessgrid {

namespace {

std::mt19937_64& Rng() {
  return Context::Get().random;
}

// Weights of 2, 0 and 3 give rolls 0 to 4: 0 and 1 take the first, 2 to 4 the third, and a weight
// of 0 is never hit. When all weights are 0 the first candidate comes back as found with weight 0,
// which the happy draws test for. An empty list is not found. Weights must not be negative; the
// getters clamp them.
template <class T>
WeightedPick<T> Roll(const std::vector<std::pair<T, int>>& candidates) {
  long long total = 0;
  for (const auto& c : candidates) total += c.second;
  long long r = total > 0 ? std::uniform_int_distribution<long long>(0, total - 1)(Rng()) : 0;
  long long sum = 0;
  for (const auto& c : candidates) {
    sum += c.second;
    if (sum >= r + (total > 0 ? 1 : 0)) return {c.first, c.second, true};
  }
  return {};
}

template <class T>
void Shuffle(std::vector<T>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::size_t j = std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(Rng());
    std::swap(list[i], list[j]);
  }
}

int PieceCells(int id) {
  return BlockDataManager::Instance().GetBlockById(id).Length();
}

}  // namespace

BlockGenerateHandler& BlockGenerateHandler::Instance() {
  static BlockGenerateHandler instance;
  return instance;
}

// The rows are cleared before the switch is tested, so with the straight opening off
// GenStraightBlocks has nothing to deal and answers nullopt.
void BlockGenerateHandler::InitAfterAbTest() {
  _oneLines.clear();
  if (!BoardContext::Get().switches.IsStraightMode) return;
  auto text = TableSource::Read("GameConfig/one_clear");
  if (!text || LoadOneLines(*text) == 0) log::Error("The one-clear opening rows are missing or empty");
}

int BlockGenerateHandler::LoadOneLines(std::string_view text) {
  _oneLines.clear();
  auto json = Json::Parse(text);
  if (!json || !json->IsArray()) return 0;
  for (std::size_t i = 0; i < json->Size(); ++i) {
    const std::string line = json->At(i).String();
    std::istringstream in(line);
    std::array<int, 3> row{};
    bool ok = true;
    // The first failure short-circuits the remaining ids, so a line with two numbers or an unknown
    // piece is rejected whole. Piece ids are checked against the block table, which must be loaded
    // by then.
    for (int& id : row) ok = ok && (in >> id) && BlockDataManager::Instance().GetConfigById(id);
    if (ok)
      _oneLines.push_back(row);
    else
      log::Error("One-clear row \"{}\" is not three known pieces", line);
  }
  return static_cast<int>(_oneLines.size());
}

// Each round draws its row independently, so a row can come up again in a later round. Round 0,
// which the manager passes when there is no core, gets nothing.
std::optional<std::vector<int>> BlockGenerateHandler::GenStraightBlocks(int round) {
  if (_oneLines.empty() || round < 1 || round > STRAIGHT_ROUNDS) return std::nullopt;
  const auto& row = _oneLines[std::uniform_int_distribution<std::size_t>(0, _oneLines.size() - 1)(Rng())];
  // A copy, so that shuffling leaves the stored row as it was.
  std::vector<int> deal(row.begin(), row.end());
  Shuffle(deal);
  BlockGenerateDataManager::Instance().SaveLastGenType(BlockGenerateDefine::LAST_GEN_TYPE_STRAIGHT);
  return deal;
}

// Unknown ids are left out without padding, so the result can be shorter than the request.
std::vector<int> BlockGenerateHandler::GenBlocks(const std::vector<int>& ids) {
  BlockGenerateDataManager::Instance().SaveLastGenType(BlockGenerateDefine::LAST_GEN_TYPE_COMMON);
  std::vector<int> out;
  for (int id : ids)
    if (const BlockConfig* row = BlockDataManager::Instance().GetConfigById(id)) out.push_back(row->id);
  return out;
}

// The penalty applies once for each copy already drawn: with a rate of 100 and a repetition
// penalty of 40, two copies leave 20 and three leave 0 after clamping. The result therefore
// changes during a deal.
int BlockGenerateHandler::BlockWeightGetter(const BlockConfig& piece, const ScoreRulesConfig& rule) const {
  const ConstantsConfig& k = ConstantsConfig::Instance();
  auto& slots = BlockSlotDataManager::Instance();
  int w = piece.RateLevel(rule.block_rate_level);
  if (!slots.IsHolderEmpty() && slots.GetHolderBlock() == piece.id) w -= k.avoid_holder_block;
  for (const BlockConfig* c : _tResult)
    if (c->id == piece.id) w -= k.avoid_repetition_block;
  return std::max(0, w);
}

// The same scheme for a size class. The held piece is matched by its number of cells, the drawn
// ones by block_level. A class without a type row starts at 0 and stays there.
int BlockGenerateHandler::ValueWeightGetter(int level, const ScoreRulesConfig& rule) const {
  const ConstantsConfig& k = ConstantsConfig::Instance();
  auto& slots = BlockSlotDataManager::Instance();
  const BlockTypeConfig* row = BlockGenerateDataManager::Instance().GetBlockTypeConfig(level);
  int w = row ? row->RateLevel(rule.type_rate_level) : 0;
  if (!slots.IsHolderEmpty() && PieceCells(slots.GetHolderBlock()) == level) w -= k.avoid_holder_value;
  for (const BlockConfig* c : _tResult)
    if (c->block_level == level) w -= k.avoid_repetition_value;
  return std::max(0, w);
}

// Ranges include their minimum and exclude their maximum, so a ratio of 0.5 belongs to the range
// starting at 0.5, not the one ending there. A negative bound is open. With no match the first
// rule serves; null comes back only when there are no rules.
const ScoreRulesConfig* BlockGenerateHandler::PickScoreRulesConfig(float ratio) {
  const auto& rules = BlockGenerateDataManager::Instance().GetScoreRules();
  for (const auto& r : rules)
    if ((r.min < 0 || ratio >= r.min) && (r.max < 0 || ratio < r.max)) return &r;
  return rules.empty() ? nullptr : &rules.front();
}

float BlockGenerateHandler::ScoreRatio() const {
  const BoardContext& ctx = BoardContext::Get();
  const ConstantsConfig& k = ConstantsConfig::Instance();
  PlayCore* core = BlockManager::Instance().Core();
  int score = core ? core->Score() : 0;
  int target;
  if (ctx.playingDc) {
    target = ctx.dcTargetScore > 0 ? ctx.dcTargetScore : 500;
  } else {
    // The previous best is raised to virgin_best, so a new player with no record still has a
    // target, and then capped at max_best. With a target of 1000, a score of 500 gives 0.5; the
    // ratio may exceed 1.
    target = std::min(std::max(BlockSlotsManager::PrevBestScore(), k.virgin_best), k.max_best);
  }
  return target > 0 ? static_cast<float>(score) / static_cast<float>(target) : 0.0f;
}

const ScoreRulesConfig* BlockGenerateHandler::PickScoreRulesConfig() {
  return PickScoreRulesConfig(ScoreRatio());
}

// Passes when either limit is negative, when the total is within its limit, or when today's count
// is within its own and not 0. With limits 10 and 3, 12 games in total pass with 2 today but not
// with 0.
bool BlockGenerateHandler::AbTestPlayCountCheck(int playCount, int dailyPlayCount) {
  const auto& h = Instance();
  int l = h.greenerPlayCount, d = h.greenerPlayCountDaily;
  return l < 0 || d < 0 || l >= playCount || (d >= dailyPlayCount && dailyPlayCount != 0);
}

// Draws a size class first and then a piece within it, so a class with many pieces is no likelier
// for that.
const BlockConfig* BlockGenerateHandler::GenNormal(const ScoreRulesConfig& rule, int count, int step) {
  const ConstantsConfig& k = ConstantsConfig::Instance();
  auto& blocks = BlockDataManager::Instance();
  const auto& candidates = blocks.GetConfigsForGenNormalBlock();
  std::vector<int> classes;
  for (const BlockConfig* c : candidates)
    if (std::find(classes.begin(), classes.end(), c->block_level) == classes.end()) classes.push_back(c->block_level);
  std::vector<std::pair<int, int>> classWeights;
  for (int level : classes) {
    // The third piece has to bring the deal's sum of size classes into the allowed range: with
    // limits 6 and 12 and a sum of 8 so far, only classes up to 4 remain.
    if (step == 2 && !(k.value_min <= count + level && count + level <= k.value_max)) continue;
    classWeights.emplace_back(level, ValueWeightGetter(level, rule));
  }
  auto cls = Roll(classWeights);
  // If no class fits the range, class 1 is tried, and the padding piece stands in if that class
  // has no candidates.
  int level = cls.found ? cls.value : 1;
  std::vector<std::pair<const BlockConfig*, int>> pieces;
  for (const BlockConfig* c : candidates)
    if (c->block_level == level) pieces.emplace_back(c, BlockWeightGetter(*c, rule));
  auto piece = Roll(pieces);
  int id = piece.found ? piece.value->id : BlockGenerateDefine::PAD_BLOCK;
  return blocks.GetConfigById(id);
}

const BlockConfig* BlockGenerateHandler::GenHappy(const ScoreRulesConfig& rule, int count, int step) {
  // The third draw is left to GenNormal because the limit on the sum is applied there.
  if (step == 2) return GenNormal(rule, count, step);
  auto& blocks = BlockDataManager::Instance();
  if (step == 0 && !BoardContext::Get().playingDc) {
    auto& stats = GameStatistics::Instance();
    using Kind = GameStatistics::DataKind;
    int all = stats.Query(GameStatistics::Group::ALL_TIME, Kind::GAME_TIMES);
    int today = stats.Query(GameStatistics::Group::DAY, Kind::GAME_TIMES);
    int combos = blocks.GetComboBlockCount();
    double r = std::uniform_real_distribution<double>(0.0, 1.0)(Rng());
    if (AbTestPlayCountCheck(all, today) && combos > 0 && r < rule.aha_rate) return GenAhaHappy(rule, count, step);
  }
  std::vector<std::pair<const BlockConfig*, int>> candidates;
  for (const BlockConfig& row : blocks.GetConfigs()) {
    if (!blocks.IsBlockIdValid(row.id)) continue;
    int state = blocks.GetPossibleClearCount(row.id);
    // The first piece may have any clear count from 0 up, the second only -1 or 0.
    bool ok = step == 0 ? state >= 0 : (state == -1 || state == 0);
    // The product lets either getter rule a piece out by returning 0.
    if (ok) candidates.emplace_back(&row, BlockWeightGetter(row, rule) * ValueWeightGetter(row.block_level, rule));
  }
  auto pick = Roll(candidates);
  if (!pick.found || pick.weight == 0) return GenNormal(rule, count, step);
  return pick.value->id == 0 ? blocks.GetConfigById(BlockGenerateDefine::PAD_BLOCK) : pick.value;
}

const BlockConfig* BlockGenerateHandler::GenAhaHappy(const ScoreRulesConfig& rule, int count, int step) {
  auto& blocks = BlockDataManager::Instance();
  std::vector<int> ids;
  // Duplicates are removed so that a piece listed several times does not gain weight from it.
  for (int id : blocks.GetComboBlockList())
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  std::vector<std::pair<const BlockConfig*, int>> candidates;
  for (int id : ids)
    if (const BlockConfig* row = blocks.GetConfigById(id))
      candidates.emplace_back(row, BlockWeightGetter(*row, rule) * ValueWeightGetter(row->block_level, rule));
  auto pick = Roll(candidates);
  // Returning before the type is saved leaves the deal marked as it was, since no aha piece was
  // dealt.
  if (!pick.found || pick.weight == 0) return GenNormal(rule, count, step);
  BlockGenerateDataManager::Instance().SaveLastGenType(BlockGenerateDefine::LAST_GEN_TYPE_AHA);
  Analyze::Get<GlobalAnalyze>().OnAhaHappy();
  return pick.value->id == 0 ? blocks.GetConfigById(BlockGenerateDefine::PAD_BLOCK) : pick.value;
}

bool BlockGenerateHandler::IsHappyBoard() const {
  return 1.0f - GameGridDataManager::Instance().FillRate() <= ConstantsConfig::Instance().happy_mode;
}

void BlockGenerateHandler::DrawUpTo(const ScoreRulesConfig& rule, bool happy, int size) {
  auto& blocks = BlockDataManager::Instance();
  int count = 0;
  // Pieces seeded by GenBlocksBeside count towards the sum, and their number sets the step: with
  // two kept, the next draw is already the bounded third one.
  for (const BlockConfig* c : _tResult) count += c->block_level;
  while (static_cast<int>(_tResult.size()) < size) {
    int step = std::min(static_cast<int>(_tResult.size()), 2);
    const BlockConfig* piece = happy ? GenHappy(rule, count, step) : GenNormal(rule, count, step);
    if (!piece) piece = blocks.GetConfigById(BlockGenerateDefine::PAD_BLOCK);
    // Reached when the table lacks even the padding piece. Stopping avoids storing a null that the
    // getters would dereference; the callers pad by id afterwards.
    if (!piece) break;
    _tResult.push_back(piece);
    count += piece->block_level;
  }
}

std::vector<int> BlockGenerateHandler::GenBlocks() {
  auto& data = BlockGenerateDataManager::Instance();
  auto& blocks = BlockDataManager::Instance();
  data.SaveLastGenType(BlockGenerateDefine::LAST_GEN_TYPE_COMMON);
  blocks.UpdateBlockState(true);
  // The type is saved from general to specific: common above, happy here, and aha from within a
  // draw, each replacing the last.
  bool happy = IsHappyBoard();
  if (happy) data.SaveLastGenType(BlockGenerateDefine::LAST_GEN_TYPE_HAPPY);
  float ratio = ScoreRatio();
  GameInfo::Instance().current_score_rules = ratio;
  const ScoreRulesConfig* rule = PickScoreRulesConfig(ratio);
  static const ScoreRulesConfig none;
  if (!rule) rule = &none;
  _tResult.clear();
  const int size = BlockSlotDataManager::Instance().GetSlotCount();
  DrawUpTo(*rule, happy, size);
  // The draws follow different rules by step, so shuffling keeps the slot from revealing which
  // step made a piece.
  Shuffle(_tResult);
  std::vector<int> ids;
  for (const BlockConfig* c : _tResult) ids.push_back(c->id);
  while (static_cast<int>(ids.size()) < size) ids.push_back(BlockGenerateDefine::PAD_BLOCK);
  return ids;
}

std::vector<int> BlockGenerateHandler::GenBlocksBeside(const std::vector<int>& kept, int count) {
  auto& blocks = BlockDataManager::Instance();
  blocks.UpdateBlockState(true);
  const ScoreRulesConfig* rule = PickScoreRulesConfig();
  static const ScoreRulesConfig none;
  if (!rule) rule = &none;
  _tResult.clear();
  for (int id : kept)
    if (const BlockConfig* row = blocks.GetConfigById(id)) _tResult.push_back(row);
  // Counted after unknown ids were skipped, so it can be less than kept.size(). It marks where the
  // new pieces begin, and only those are shuffled and returned.
  const std::size_t from = _tResult.size();
  DrawUpTo(*rule, IsHappyBoard(), static_cast<int>(from) + count);
  std::vector<const BlockConfig*> drawn(_tResult.begin() + static_cast<std::ptrdiff_t>(from), _tResult.end());
  Shuffle(drawn);
  std::vector<int> ids;
  for (const BlockConfig* c : drawn) ids.push_back(c->id);
  while (static_cast<int>(ids.size()) < count) ids.push_back(BlockGenerateDefine::PAD_BLOCK);
  return ids;
}

}  // namespace tessgrid
