/*
 * Deals three pieces from tables of behaviour experiences. A deal sorts the usable pieces into
 * lists by how they suit the current board, picks a row for the given level by behaviour, score
 * and fill ranges, and lets that row's experience draw a piece for each slot from a range of list
 * positions. Too few picks lead along a chain of fallback rows, and padding fills what is still
 * open. The steps report trouble through the shared flag _failed, so GenBlocks clears it first and
 * tests it as it goes. The turns of the pieces must be collected before the lists are built.
 */
#include "board/dealing/block_generate_behavior_handler.h"

#include <algorithm>
#include <random>

#include <fmt/core.h>

#include "board/dealing/behavior_score_manager.h"
#include "board/dealing/block_generate_manager.h"
#include "board/rules/block_data_manager.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "board/rules/game_grid.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/save/game_info.h"
#include "engine/context.h"

namespace tessgrid {

namespace {

std::mt19937_64& Rng() {
  return Context::Get().random;
}

// Each position swaps with one drawn from the whole list. An empty list never enters the loop,
// which keeps size() - 1 from wrapping around.
void Shuffle(std::vector<int>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::size_t j = std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(Rng());
    std::swap(list[i], list[j]);
  }
}

// Sets `missing` when the row is absent but never resets it, so the caller must start it at false.
// The flag tells an absent row from a row graded 0.
int DifficultyOf(int id, bool& missing) {
  const auto* row = Config<BlockDifficultyConfig>::Instance().GetData(id);
  if (!row) {
    missing = true;
    return 0;
  }
  return row->difficulty;
}

}  // namespace

// An unknown type gets a shared empty list, so the reference is valid either way and a lookup adds
// no entry to the map.
const std::vector<int>& BlockGenerateEnvData::GetEnv(int type) const {
  static const std::vector<int> none;
  auto it = allDic.find(type);
  return it == allDic.end() ? none : it->second;
}

// Grades sit in an array offset by the first id: with _firstId 10, piece 13 is at index 3. An id
// outside the array and a slot still at -1 both count as unknown, and `difficulty` is then left
// untouched.
bool BlockGenerateEnvData::KnownDifficulty(int id, int& difficulty) const {
  const int i = id - _firstId;
  if (i < 0 || i >= static_cast<int>(_difficulties.size()) || _difficulties[i] < 0) return false;
  difficulty = _difficulties[i];
  return true;
}

// An id outside the range set by ForgetDifficulties is dropped silently; KnownDifficulty then
// answers false for it and the caller reads the table instead.
void BlockGenerateEnvData::KeepDifficulty(int id, int difficulty) {
  const int i = id - _firstId;
  if (i >= 0 && i < static_cast<int>(_difficulties.size())) _difficulties[i] = difficulty;
}

void BlockGenerateEnvData::ForgetDifficulties(int firstId, int count) {
  _firstId = firstId;
  _difficulties.assign(std::max(count, 0), -1);
}

std::string BlockGenerateEnvData::DumpStatus() const {
  std::string out;
  for (const auto& [type, ids] : allDic) {
    out += fmt::format("{}:", type);
    for (int id : ids) out += fmt::format(" {}", id);
    out += "\n";
  }
  return out;
}

BlockGenerateBehaviorHandler& BlockGenerateBehaviorHandler::Instance() {
  static BlockGenerateBehaviorHandler instance;
  return instance;
}

// Negative when x goes first: higher fill status, then higher possible count, then lower
// difficulty, then lower id. Distinct ids never compare equal, so the order is settled even when
// all else ties.
int BlockGenerateBehaviorHandler::SortBlockEnv(const BlockEnvSortData& x, const BlockEnvSortData& y) {
  if (x.FillStatus != y.FillStatus) return x.FillStatus > y.FillStatus ? -1 : 1;
  if (x.PossibleCount != y.PossibleCount) return x.PossibleCount > y.PossibleCount ? -1 : 1;
  if (x.Difficult != y.Difficult) return x.Difficult < y.Difficult ? -1 : 1;
  if (x.Id != y.Id) return x.Id < y.Id ? -1 : 1;
  return 0;
}

// Built once and then kept. It has to run before CollectEnvironmentData, whose operator[] would
// otherwise insert empty entries and make this guard skip the build for good.
void BlockGenerateBehaviorHandler::CollectRotateBlockData() {
  if (!_rotateBlocks.empty()) return;
  auto& blocks = BlockDataManager::Instance();
  for (const BlockConfig& row : Config<BlockConfig>::Instance().GetDataList()) {
    std::vector<int> chain{row.id};
    const BlockConfig* current = &row;
    while (true) {
      int next = current->block_rotate;
      // The walk ends at a piece without a link or at one already in the chain. With links 1 to 2,
      // 2 to 3 and 3 to 1, piece 1 gets 2 and 3; a piece linked to itself gets an empty list.
      if (next == 0 || std::find(chain.begin(), chain.end(), next) != chain.end()) break;
      chain.push_back(next);
      current = blocks.GetConfigById(next);
      if (!current) break;
    }
    chain.erase(chain.begin());
    _rotateBlocks[row.id] = chain;
  }
}

const BlockGenerateEnvData& BlockGenerateBehaviorHandler::CollectEnvironmentData() {
  auto& blocks = BlockDataManager::Instance();
  blocks.UpdateBlockState(true);
  std::vector<BlockEnvSortData>& sorted = _sorted;
  sorted.clear();
  BlockGenerateEnvData& env = _env;
  env.ForgetDifficulties(blocks.StartId(), blocks.ConfigsCount());
  std::uniform_real_distribution<float> fraction(0.0f, 0.99f);
  for (const BlockConfig& row : Config<BlockConfig>::Instance().GetDataList()) {
    if (row.RateSum() <= 0 || !blocks.IsBlockIdValid(row.id)) continue;
    bool missing = false;
    int difficulty = DifficultyOf(row.id, missing);
    // One ungraded piece fails the whole deal: GenBlocks then selects no row and ends with three
    // padding pieces.
    if (missing) {
      _failed = true;
      log::Debug("Piece {} has no difficulty row", row.id);
      continue;
    }
    if (difficulty == 0) continue;
    env.KeepDifficulty(row.id, difficulty);
    // The random fraction orders equal grades differently from deal to deal without mixing grades:
    // a 3 becomes at most about 3.99 and stays below any 4. The whole grade is kept apart in the
    // environment for exact matching. The pointer to the turns stays valid because map nodes do
    // not move.
    sorted.push_back({row.id, blocks.GetBestFillStatus(row.id), blocks.GetPossibleCount(row.id),
                      static_cast<float>(difficulty) + fraction(Rng()), &_rotateBlocks[row.id]});
  }
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return SortBlockEnv(a, b) < 0; });
  // Each list is refilled in place: the lists of every type are set on every deal.
  auto fill = [&](int type, auto pred) {
    std::vector<int>& ids = env.allDic[type];
    ids.clear();
    for (const auto& s : sorted)
      if (pred(s)) ids.push_back(s.Id);
  };
  using E = BlockGenerateEnvData;
  // The lists inherit the sorted order, and position ranges rely on that. For fill statuses 4, 2,
  // 1, 0 and -1, Possible takes the first four, Clear the first three, Combo1Only the 1 and
  // Combo3More the 4; a status of 2 is in neither combo list.
  fill(E::AllSorted, [](const auto&) { return true; });
  fill(E::Possible, [](const auto& s) { return s.FillStatus >= 0; });
  fill(E::Impossible, [](const auto& s) { return s.FillStatus < 0; });
  fill(E::Clear, [](const auto& s) { return s.FillStatus > 0; });
  fill(E::PossibleWithoutClear, [](const auto& s) { return s.FillStatus == 0; });
  fill(E::Combo1Only, [](const auto& s) { return s.FillStatus == 1; });
  fill(E::Combo3More, [](const auto& s) { return s.FillStatus > 2; });
  // Holds one random turn of each piece in Combo3More that has turns, placed where its source
  // piece stood. The turn's own fill status plays no part, and the same id can appear twice.
  std::vector<int>& rotated = env.allDic[E::Combo3MoreRotated];
  rotated.clear();
  for (const auto& s : sorted)
    if (s.FillStatus > 2 && !s.Rotated->empty())
      rotated.push_back((*s.Rotated)[std::uniform_int_distribution<std::size_t>(0, s.Rotated->size() - 1)(Rng())]);
  return env;
}

// Returns the highest-priority row of the level whose ranges all hold, or null when none does or
// the level has no row. A negative maximum means no upper limit.
const BehaviorLevelExperienceConfig* BlockGenerateBehaviorHandler::SelectLevelExperience(int level) {
  auto& score = BehaviorScoreManager::Instance();
  score.CheckLevelAvailability();
  const BehaviorLevelConfig* levelRow = Config<BehaviorLevelConfig>::Instance().GetData(level);
  if (!levelRow) return nullptr;
  const int b = score.GetScore();
  const double f = GameGridDataManager::Instance().FillRate() * 100.0;
  // The score as a percentage of the level's base: 300 against a base of 200 gives 150. A base of
  // 0 or less gives 0 and avoids the division.
  const double s = levelRow->base_score > 0 ? BlockManager::Instance().CurScore * 100.0 / levelRow->base_score : 0.0;
  const int m = BoardContext::Get().ModeScore();
  const BehaviorLevelExperienceConfig* chosen = nullptr;
  int best = -1;
  for (const auto& row : Config<BehaviorLevelExperienceConfig>::Instance().GetDataList()) {
    if (row.level != level) continue;
    if (b < row.min_behavior || (row.max_behavior >= 0 && b > row.max_behavior)) continue;
    if (s < row.base_score_rate_min || (row.base_score_rate_max >= 0 && s > row.base_score_rate_max)) continue;
    if (m < row.iq_score_min || (row.iq_score_max >= 0 && m > row.iq_score_max)) continue;
    if (f < row.fill_min || (row.fill_max >= 0 && f > row.fill_max)) continue;
    // The roll comes before the priority test, so a high-priority row that loses its roll leaves
    // the place to a lower one.
    if (std::uniform_int_distribution<int>(0, 99)(Rng()) > row.rate) continue;
    // The strict comparison lets the earlier row win a tie.
    if (row.priority > best) {
      chosen = &row;
      best = row.priority;
    }
  }
  return chosen;
}

// Keeps the listed pieces whose grade is among the wanted ones, then draws one by position.
// Returns 0 both for no piece and for a missing grade; only _failed tells them apart.
int BlockGenerateBehaviorHandler::GenerateBlockFromExperience(const BlockGenerateEnvData& env, int type, int min,
                                                              int max, const std::vector<int>& difficulties) {
  std::vector<int>& filtered = _filtered;
  filtered.clear();
  for (int id : env.GetEnv(type)) {
    bool missing = false;
    int d = 0;
    // A rotated piece may never have passed the filters of CollectEnvironmentData, so its grade
    // may still have to come from the table.
    if (!env.KnownDifficulty(id, d)) d = DifficultyOf(id, missing);
    if (missing) {
      _failed = true;
      return 0;
    }
    if (std::find(difficulties.begin(), difficulties.end(), d) != difficulties.end()) filtered.push_back(id);
  }
  const int len = static_cast<int>(filtered.size());
  // A negative bound counts from the end of the list: -1 is the last position.
  if (min < 0) min = len + 1 + min;
  // The upper bound is exclusive, hence one more than for `min`. With ten pieces left, -3 and -1
  // become 8 and 11, which draws from indexes 7 to 9; 1 and 4 draw from indexes 0 to 2. Equal
  // positive bounds take exactly that position.
  if (max < 0) max = len + 2 + max;
  int lo = min - 1;
  int hi = std::min(max - 1, len);
  int pos = hi > lo ? std::uniform_int_distribution<int>(lo, hi - 1)(Rng()) : lo;
  // A position beyond a short list gives 0: with three pieces left, a minimum of 5 lands on index
  // 4.
  return pos >= 0 && pos < len ? filtered[pos] : 0;
}

std::vector<int> BlockGenerateBehaviorHandler::GenerateBlocksFromLevelExperience(
    const BlockGenerateEnvData& env, const BehaviorLevelExperienceConfig* row) {
  if (!row) {
    log::Debug("No experience row to deal from");
    _failed = true;
    return {};
  }
  const auto* exp = Config<BehaviorExperienceConfig>::Instance().GetData(row->experience);
  if (!exp) {
    log::Debug("Experience {} has no row", row->experience);
    _failed = true;
    return {};
  }
  std::vector<int> picks;
  const struct {
    int type, min, max;
    const std::vector<int>& difficulties;
  } wanted[] = {{exp->type1, exp->min1, exp->max1, exp->difficulties1},
                {exp->type2, exp->min2, exp->max2, exp->difficulties2},
                {exp->type3, exp->min3, exp->max3, exp->difficulties3}};
  for (const auto& w : wanted) {
    picks.push_back(GenerateBlockFromExperience(env, w.type, w.min, w.max, w.difficulties));
    // A piece the difficulty table lacks spoils the whole experience, as a missing row does.
    if (_failed) return {};
  }
  // Slots that found nothing are dropped rather than padded here, since a result shorter than
  // three is what sends GenBlocks to the fallback row.
  picks.erase(std::remove_if(picks.begin(), picks.end(), [](int id) { return id <= 0; }), picks.end());
  Shuffle(picks);
  return picks;
}

std::vector<int> BlockGenerateBehaviorHandler::GenBlocks(int level) {
  RoundInfo& round = BoardContext::Get().CurrentRound();
  round.BehaviorFailBlock = round.BehaviorExperienceId = -1;
  lastFailBlock = -1;
  lastExperienceId = -1;
  _generatedBlocks.clear();
  _failed = false;
  BlockGenerateDataManager::Instance().SaveLastGenType(BlockGenerateDefine::LAST_GEN_TYPE_COMMON);
  CollectRotateBlockData();
  const BlockGenerateEnvData& env = CollectEnvironmentData();
  const BehaviorLevelExperienceConfig* row = _failed ? nullptr : SelectLevelExperience(level);
  if (!row) _failed = true;
  if (!_failed) {
    _generatedBlocks = GenerateBlocksFromLevelExperience(env, row);
    // The recorded id remains that of the first row, even when a fallback ends up supplying the
    // pieces.
    lastExperienceId = round.BehaviorExperienceId = row->id;
    _fallbackHistory = {row->id};
    const BehaviorLevelExperienceConfig* current = row;
    while (!_failed && _generatedBlocks.size() < 3) {
      // Stops a cycle: if row 1 falls back to 2 and 2 back to 1, the search ends after 2 with
      // whatever it dealt.
      if (_fallbackHistory.contains(current->fallback)) break;
      current = Config<BehaviorLevelExperienceConfig>::Instance().GetData(current->fallback);
      // A fallback id without a row discards the picks already made, so the deal becomes all
      // padding.
      if (!current) {
        _generatedBlocks.clear();
        _failed = true;
        break;
      }
      _fallbackHistory.insert(current->id);
      // A fallback whose experience cannot deal leaves the picks already made to be padded.
      std::vector<int> picks = GenerateBlocksFromLevelExperience(env, current);
      // The fallback's picks replace the earlier ones as a whole, even when there are fewer of
      // them.
      if (!_failed) _generatedBlocks = std::move(picks);
    }
  }
  if (!_failed) {
    Shuffle(_generatedBlocks);
    // Players from before 1.9.5 always get one piece that fits.
    if (!BoardContext::Get().switches.IsAlgorithmTest190 && _generatedBlocks.size() >= 3) {
      auto& blocks = BlockDataManager::Instance();
      bool anyFits = std::any_of(_generatedBlocks.begin(), _generatedBlocks.end(),
                                 [&](int id) { return blocks.IsPossibleFill(id); });
      if (!anyFits) {
        const auto& possible = env.GetEnv(BlockGenerateEnvData::Possible);
        // The list is sorted, so its front is the fitting piece with the best fill status. When
        // nothing fits, the deal stays as drawn.
        int id = possible.empty() ? 0 : possible.front();
        if (id > 0) {
          _generatedBlocks[0] = id;
          lastFailBlock = round.BehaviorFailBlock = id;
        }
        // Without this the substituted piece would sit in the first slot each time.
        Shuffle(_generatedBlocks);
      }
    }
  }
  if (_generatedBlocks.size() < 3) {
    ++paddedDeals;
    log::Error("The generator found too few pieces for a deal at level {}; padding with single cells", level);
    while (_generatedBlocks.size() < 3) _generatedBlocks.push_back(BlockGenerateDefine::PAD_BLOCK);
  }
  _generatedBlocks.resize(3);
  return _generatedBlocks;
}

}  // namespace tessgrid
