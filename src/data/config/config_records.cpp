/*
 * Adds the logic that the table records need beyond plain fields: rate columns, condition texts,
 * score rewards and block rotation chains, plus two tables that are a single JSON object instead
 * of a list. Constants can be loaded again through Create, whereas the task rule is read once on
 * first use. The rotation chains live in a shared map that Initialize rebuilds from the block
 * rows, so GetChain finds nothing before that.
 */
#include "data/config/config_records.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "data/config/config_manager.h"

namespace tessgrid {

namespace {

// Serves both block records, which have the same five rate fields. Columns count from 1, and any
// other number gives 0.
template <class R>
int Column(const R& r, int column) {
  switch (column) {
    case 1: return r.rate_level1;
    case 2: return r.rate_level2;
    case 3: return r.rate_level3;
    case 4: return r.rate_level4;
    case 5: return r.rate_level5;
    default: return 0;
  }
}

ConstantsConfig& ConstantsRef() {
  static ConstantsConfig constants;
  return constants;
}

}  // namespace

int BlockConfig::RateLevel(int column) const {
  return Column(*this, column);
}
int BlockTypeConfig::RateLevel(int column) const {
  return Column(*this, column);
}

const ConstantsConfig& ConstantsConfig::Instance() {
  return ConstantsRef();
}

bool ConstantsConfig::Create() {
  const char* path = ConfigManager::Selectors().isAlgorithmTest190 ? "GameConfig/Constants_new_score_rule_test"
                                                                   : "GameConfig/Constants_difficult_test";
  auto text = TableSource::Read(path);
  auto json = text ? Json::Parse(*text) : std::nullopt;
  if (!json || !json->IsObject()) {
    log::Error("Constants table {} is missing or malformed", path);
    return false;
  }
  // Parsed into a fresh object and copied over only after the checks, so a missing or malformed
  // table leaves the former constants in force. References from Instance stay valid and see the
  // new values.
  ConstantsConfig constants;
  FromJson(json->View(), constants);
  ConstantsRef() = constants;
  return true;
}

const TaskRuleConfig& TaskRuleConfig::Instance() {
  // The lambda runs once, on the first call. If the table cannot be read then, the default values
  // stay for the rest of the run.
  static const TaskRuleConfig rule = [] {
    TaskRuleConfig loaded;
    auto text = TableSource::Read(TablePath);
    auto json = text ? Json::Parse(*text) : std::nullopt;
    if (json && json->IsObject())
      FromJson(json->View(), loaded);
    else
      log::Error("Configuration table {} is missing or malformed", TablePath);
    return loaded;
  }();
  return rule;
}

const std::vector<std::string>& BehaviorLevelRuleConfig::Split() const {
  // The split is kept after the first call, so a later change to `conditions` would not be
  // noticed.
  if (!_split) {
    _split.emplace();
    std::size_t start = 0;
    while (true) {
      std::size_t end = conditions.find('|', start);
      // Empty fields are kept because the getters address them by position: "1||3" gives "1", ""
      // and "3".
      _split->push_back(conditions.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return *_split;
}

namespace {
int FieldInt(const std::vector<std::string>& f, std::size_t i) {
  if (i >= f.size()) return 0;
  int v = 0;
  // Reads leading digits only, so "12x" gives 12. Text that does not start with a number, or one
  // too large for an int, leaves 0.
  std::from_chars(f[i].data(), f[i].data() + f[i].size(), v);
  return v;
}
}  // namespace

// The getters read the fields by position. For "2|1|3|0.5" the condition type is 2, the game count
// type 1, the games required today 3 and the value 0.5.
ConditionType BehaviorLevelRuleConfig::GetConditionType() const {
  return static_cast<ConditionType>(FieldInt(Split(), 0));
}
ConditionGameCountType BehaviorLevelRuleConfig::GetConditionGameCountType() const {
  return static_cast<ConditionGameCountType>(FieldInt(Split(), 1));
}
int BehaviorLevelRuleConfig::GetRequiredGameCountToday() const {
  return FieldInt(Split(), 2);
}
float BehaviorLevelRuleConfig::GetConditionValue() const {
  const auto& f = Split();
  if (f.size() < 4) return 0;
  // Decimal with "." whatever the locale.
  float v = 0;
  std::from_chars(f[3].data(), f[3].data() + f[3].size(), v);
  return v;
}

int BehaviorLevelRuleConfigComparer::Compare(const BehaviorLevelRuleConfig& x, const BehaviorLevelRuleConfig& y) const {
  if (x.experience_level != y.experience_level) return x.experience_level < y.experience_level ? -1 : 1;
  // The id breaks ties, so rows of equal level still have a fixed order.
  if (x.id != y.id) return x.id < y.id ? -1 : 1;
  return 0;
}

std::optional<IqRewardConfig> IqRewardConfig::BuildFromScore(const std::vector<IqRewardConfig>& rows, int score,
                                                             int& allReward, int& nextReward) {
  allReward = 0;
  nextReward = 0;
  std::optional<IqRewardConfig> result;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Sums the rewards up to and including the row that holds the score, so rows must run from low
    // to high. With rows 0 to 10 paying 5 and 10 to 20 paying 7, a score of 10 falls in the second
    // and the total is 12. If no row fits, the total covers all of them.
    allReward += rows[i].reward;
    if (rows[i].rewardLowerLimit <= score && score < rows[i].rewardUpperLimit) {
      result = rows[i];
      nextReward = i + 1 < rows.size() ? rows[i + 1].reward : CROSS_REWARD;
      break;
    }
  }
  // From MAX_BOARD on, a made-up row replaces any row found above. Each started level adds one
  // CROSS_REWARD: a score of exactly MAX_BOARD adds one, and SCROE_PER_LEVEL points more add a
  // second.
  if (score >= MAX_BOARD) {
    int level = score / SCROE_PER_LEVEL;
    allReward += (level + 1 - MAX_BOARD / SCROE_PER_LEVEL) * CROSS_REWARD;
    nextReward = CROSS_REWARD;
    IqRewardConfig made;
    made.id = CROSS_ID;
    made.rewardLowerLimit = level * SCROE_PER_LEVEL;
    made.rewardUpperLimit = (level + 1) * SCROE_PER_LEVEL;
    made.reward = CROSS_REWARD;
    result = made;
  }
  return result;
}

std::unordered_map<int, std::shared_ptr<std::vector<int>>>& BlockRotateChain::Map() {
  static std::unordered_map<int, std::shared_ptr<std::vector<int>>> map;
  return map;
}

void BlockRotateChain::Initialize() {
  Initialize(Config<BlockConfig>::Instance().GetDataList());
}

void BlockRotateChain::Initialize(const std::vector<BlockConfig>& rows) {
  auto& map = Map();
  map.clear();
  map.reserve(rows.size());
  std::unordered_map<int, const BlockConfig*> byId;
  // The first row of a repeated id is kept. The pointers lead into `rows` and are used only during
  // this call.
  for (const BlockConfig& row : rows) byId.emplace(row.id, &row);
  for (const BlockConfig& row : rows) {
    // Blocks on a chain share one vector. With rotations 1 to 2, 2 to 3 and 3 to 1, row 1 builds
    // {1, 2, 3} and rows 2 and 3 are skipped here.
    if (map.contains(row.id)) continue;
    auto chain = std::make_shared<std::vector<int>>();
    chain->push_back(row.id);
    map[row.id] = chain;
    const BlockConfig* current = &row;
    while (true) {
      int r = current->block_rotate;
      // Zero means no further rotation. The search for `r` ends a closed loop, which would
      // otherwise run forever.
      if (r == 0 || std::find(chain->begin(), chain->end(), r) != chain->end()) break;
      chain->push_back(r);
      // A block that already had a chain from an earlier row is moved to this one.
      map[r] = chain;
      auto it = byId.find(r);
      // An id without a row of its own stays in the chain as its last entry.
      if (it == byId.end()) break;
      current = it->second;
    }
  }
}

// Null for an unknown block. The pointer is good until the next Initialize, which clears the map.
const std::vector<int>* BlockRotateChain::GetChain(int blockId) {
  auto it = Map().find(blockId);
  return it == Map().end() ? nullptr : it->second.get();
}

}  // namespace tessgrid
