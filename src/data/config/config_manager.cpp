/*
 * Connects each record type with its table: a registry holds one description per type, the
 * selectors decide the path where a table has variants, and TableSource fetches the text.
 * Initialize drives the loading, and Config<T> finds its description here through Find. The
 * selectors, the reader and the registry are shared by the whole process. SetSelectors must come
 * before Initialize, because paths are worked out at the moment a table loads.
 */
#include "data/config/config_manager.h"

#include <cctype>
#include <map>

#include "data/config/behavior_score_config_helper.h"
#include "data/config/config_records.h"
#include "data/config/puzzle_config.h"
#include "engine/assets/asset_bundle.h"
#include "engine/context.h"

namespace tessgrid {

namespace {

constexpr std::string_view PREFIX = "GameConfig/";

// An empty function here means that the default bundle reader is in use.
TableSource::Reader& CustomReader() {
  static TableSource::Reader reader;
  return reader;
}

ConfigSelectors& SelectorsRef() {
  static ConfigSelectors selectors;
  return selectors;
}

std::string Prefixed(std::string_view name) {
  return std::string(PREFIX) + std::string(name);
}

// A file name picked from an experiment selector, or the default when the build lacks it.
std::string PickedPath(const std::string& selector, const char* fallback) {
  // An empty selector quietly means the default table. A selector that matches no version, or
  // names a table that cannot be read, also ends at the default but is logged.
  std::optional<std::string> name;
  if (!selector.empty())
    name = BehaviorScoreConfigHelper::GetPathFromConfig(selector, SelectorsRef().firstLaunchVersion);
  else
    return Prefixed(fallback);
  if (!name || !TableSource::Exists(Prefixed(*name))) {
    log::Error("Behaviour table {} named by \"{}\" is not in the build; using {}", name.value_or("(none)"), selector,
               fallback);
    return Prefixed(fallback);
  }
  return Prefixed(*name);
}

struct Registry {
  // Owns the descriptions, while `order` holds plain pointers to them. Since each sits behind its
  // own unique_ptr, those pointers stay valid when the vector grows.
  std::vector<std::unique_ptr<ConfigDescriptionBase>> owned;
  std::vector<std::pair<std::type_index, ConfigDescriptionBase*>> order;

  template <class T>
  void Add(std::function<std::string()> path) {
    owned.push_back(std::make_unique<ConfigDescription<T>>(std::move(path)));
    // Config<T> casts the pointer found under typeid(T) to ConfigDescription<T> without a check,
    // so the key and the description must be made from the same T.
    order.emplace_back(typeid(T), owned.back().get());
  }
  template <class T>
  void Add(const char* path) {
    Add<T>([path] { return std::string(path); });
  }

  Registry() {
    // The inner function reads the selector when the path is asked for, not at registration. It
    // keeps bare pointers, so pass string literals.
    auto by190 = [](const char* a, const char* b) {
      return [a, b] { return std::string(SelectorsRef().isAlgorithmTest190 ? a : b); };
    };
    // The order of these calls is the order in which Initialize loads the tables.
    Add<BehaviorExperienceConfig>(by190("GameConfig/behavior_experience_190", "GameConfig/behavior_experience"));
    Add<BehaviorLevelConfig>([] { return ConfigManager::BehaviorLevelPath(); });
    Add<BehaviorLevelExperienceConfig>([] { return ConfigManager::BehaviorLevelExperiencePath(); });
    Add<BlockDifficultyConfig>(by190("GameConfig/block_difficulty_190", "GameConfig/block_difficulty"));
    Add<BehaviorLevelRuleConfig>("GameConfig/level_rules");
    Add<BlockConfig>("GameConfig/block");
    Add<BlockIce>("GameConfig/block_ice");
    Add<BlockTypeConfig>("GameConfig/block_type");
    Add<BoxItemConfig>("GameConfig/box_item");
    Add<FirstPhaseGuideConfig>("GameConfig/first_phase_tutorial");
    Add<IqRewardConfig>("GameConfig/iq_reward");
    Add<NewGuideConfig>("GameConfig/new_guide");
    Add<NewGuideWithRotateConfig>("GameConfig/new_guide_rotate_b");
    Add<PushRulesConfig>("GameConfig/push_rules");
    Add<PuzzleDifficultConfig>([] { return std::string(PuzzleDifficultConfig::TablePath); });
    Add<RewardCupConfig>("GameConfig/reward_cup");
    Add<ScoreRulesConfig>([] { return ConfigManager::ScoreRulesPath(); });
    Add<TargetTaskConfig>("GameConfig/target_task_config");
    Add<TodayScoreConfig>("GameConfig/todayscore");
    Add<TasksConfig>("GameConfig/task");
    Add<BotDataConfig>("GameConfig/bot_data");
    Add<AchievementConfig>("GameConfig/achievement_config");
    Add<AchievementRewardConfig>("GameConfig/achievement_reward_config");
  }
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::optional<std::string> TableSource::Read(std::string_view path) {
  // A custom reader replaces everything below, bundles included, and receives the path with its
  // "GameConfig/" prefix still on.
  if (CustomReader()) return CustomReader()(path);
  std::string_view name = path;
  if (name.starts_with(PREFIX)) name.remove_prefix(PREFIX.size());
  // A table in a sub-folder ("Puzzles/level_001") lives in that folder's bundle.
  std::string bundleName = "tables";
  if (std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    // The folder part is lower-cased but the table name is not. The cast to unsigned char is
    // needed because tolower is undefined for negative values.
    for (char c : name.substr(0, slash))
      bundleName += c == '/' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Position 6 is the end of "tables". For "GameConfig/Puzzles/level_001" the bundle name
    // becomes "tables/puzzles", the file is "gameresources/tables/puzzles.ab" and the entry read
    // from it is "level_001".
    bundleName.insert(6, "/");
    name.remove_prefix(slash + 1);
  }
  // The built tables bundles, opened once per asset folder.
  static std::filesystem::path openedFor;
  static std::map<std::string, std::shared_ptr<assets::AssetBundle>> bundles;
  const auto& dir = Context::Get().assetDir;
  // The cached bundles belong to one asset folder, so a change of folder drops them all before the
  // lookup.
  if (openedFor != dir) {
    openedFor = dir;
    bundles.clear();
  }
  auto& bundle = bundles[bundleName];
  // An empty entry, left when an earlier open gave nothing, is tried again on the next read.
  if (!bundle) bundle = assets::AssetBundle::Open(dir / "gameresources" / (bundleName + ".ab"));
  if (bundle) return bundle->Read(name);
  return std::nullopt;
}

void TableSource::SetReader(Reader reader) {
  // Tables that are already loaded keep their rows: Init returns early while a table's path is
  // unchanged, whichever reader is set.
  CustomReader() = std::move(reader);
}

void ConfigManager::SetSelectors(const ConfigSelectors& selectors) {
  SelectorsRef() = selectors;
}
const ConfigSelectors& ConfigManager::Selectors() {
  return SelectorsRef();
}

std::string ConfigManager::BehaviorLevelPath() {
  return PickedPath(SelectorsRef().behaviorLevel, "behavior_level_0");
}

std::string ConfigManager::BehaviorLevelExperiencePath() {
  return PickedPath(SelectorsRef().behaviorLevelExperience, "behavior_level_experience_2");
}

std::string ConfigManager::ScoreRulesPath() {
  const ConfigSelectors& s = SelectorsRef();
  // Checked before the test groups, so they apply only while the day count is 1 or less. A player
  // in both groups gets the first one's table.
  if (s.daysSinceFirstLaunch > 1) return "GameConfig/score_rules_streak_combo";
  if (s.isNewUserRecordTest) return "GameConfig/score_rules2_test1";
  if (s.isNewUserRecordTest2) return "GameConfig/score_rules2_test2";
  return "GameConfig/score_rules_streak_combo";
}

const std::vector<std::pair<std::type_index, ConfigDescriptionBase*>>& ConfigManager::DescriptionDic() {
  return GetRegistry().order;
}

ConfigDescriptionBase* ConfigManager::Find(std::type_index type) {
  // Gives null for an unregistered type, which Config<T> logs and then answers with empty data.
  for (auto& [t, d] : GetRegistry().order)
    if (t == type) return d;
  return nullptr;
}

void ConfigManager::Initialize() {
  ConstantsConfig::Create();
  // On a repeated call, Init reloads a table only if its path differs from the one last loaded. A
  // reload replaces the rows, so pointers taken from GetData earlier must not be kept across it. A
  // failed load keeps the former rows.
  for (auto& [type, description] : DescriptionDic()) description->Init();
  PuzzleConfig::Create();
  PuzzleCommonConfig::Create(SelectorsRef().isAlgorithmTest190, SelectorsRef().isAATest);
  // Comes after the tables because the chains are built from the BlockConfig rows.
  BlockRotateChain::Initialize();
}

bool ConfigManager::CheckData() {
  bool ok = true;
  for (const PuzzleConfig* level : PuzzleConfig::GetList()) {
    if (level->Check()) continue;
    log::Error("Puzzle Config Error:{} ({})", level->id, level->board_file);
    ok = false;
  }
  return ok;
}

bool ConfigManager::CheckPuzzleData() {
  const PuzzleCommonConfig& common = PuzzleCommonConfig::Instance();
  bool ok = true;
  // Both trigger lists need exactly `challeng_limit` entries: with a limit of 3, a list of four
  // fails.
  if (common.challeng_limit != static_cast<int>(common.challenge_trigger2.size()) ||
      common.challeng_limit != static_cast<int>(common.challenge_trigger2_new.size())) {
    log::Error("PuzzleCommonConfig is Wrong");
    ok = false;
  }
  std::size_t boxes = Config<BoxItemConfig>::Instance().GetDataList().size();
  for (const PuzzleDifficultConfig& row : Config<PuzzleDifficultConfig>::Instance().GetDataList())
    if (row.item_1.size() > boxes || static_cast<int>(row.daily_percent.size()) != common.challeng_limit) {
      log::Error("Puzzle Difficult Config Error:{}", row.id);
      ok = false;
    }
  if (!ok) log::Error("Puzzle's Config is wrong!!!");
  return ok;
}

}  // namespace tessgrid
