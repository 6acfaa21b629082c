// The configuration tables: read-only JSON arrays shipped as text assets under "GameConfig/",
// loaded once and looked up by id. `Config<T>` is the facade every feature reads a table through.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/archive.h"
#include "engine/log.h"

namespace tessgrid {

// What decides which file a table comes from. The start-up fills it from the experiment switches
// and the player's environment before the tables load; the defaults are a fresh install.
struct ConfigSelectors {
  bool isAlgorithmTest190 = true;
  std::string behaviorLevel = "value:behavior_level_190";
  std::string behaviorLevelExperience = "value:behavior_level_experience_190";
  std::string firstLaunchVersion = "1.9.5";
  int daysSinceFirstLaunch = 0;
  bool isNewUserRecordTest = false;
  bool isNewUserRecordTest2 = false;
  bool isAATest = false;  // the puzzle settings of the A/A group, read from a table of its own
};

// Where the text of a built-in asset comes from. One function, so the resource layer can take it over.
class TableSource {
 public:
  using Reader = std::function<std::optional<std::string>(std::string_view path)>;
  // The text of "GameConfig/name", or nothing when the build lacks it.
  static std::optional<std::string> Read(std::string_view path);
  static bool Exists(std::string_view path) { return Read(path).has_value(); }
  // Replaces the reader; an empty function restores the default, which reads
  // `<asset folder>/tables/<name>.json`.
  static void SetReader(Reader reader);
};

class ConfigDescriptionBase {
 public:
  virtual ~ConfigDescriptionBase() = default;
  virtual void Init() = 0;
};

// Parses a JSON array of records; nothing when the text is not one.
template <class T>
std::optional<std::vector<T>> ParseTable(std::string_view text) {
  auto json = Json::Parse(text);
  if (!json || !json->IsArray()) return std::nullopt;
  std::vector<T> rows;
  rows.reserve(json->Size());
  for (std::size_t i = 0; i < json->Size(); ++i) {
    JsonView item = json->At(i);
    if (!item.IsObject()) return std::nullopt;
    T row{};
    FromJson(item, row);
    rows.push_back(std::move(row));
  }
  return rows;
}

template <class T>
class ConfigDescription : public ConfigDescriptionBase {
 public:
  explicit ConfigDescription(std::function<std::string()> path) : _path(std::move(path)) {}

  void Init() override {
    std::string path = Path();
    if (_loadedPath && *_loadedPath == path) return;
    auto text = TableSource::Read(path);
    std::optional<std::vector<T>> rows;
    if (text) rows = ParseTable<T>(*text);
    if (!rows) {
      // A table the build lacks or that does not parse is a defect of the build.
      log::Error("Configuration table {} is missing or malformed", path);
      return;
    }
    _list = std::move(*rows);
    _data.clear();
    for (const T& row : _list) {
      if (!_data.emplace(row.id, &row).second) log::Error("Configuration table {} repeats id {}", path, row.id);
    }
    _loadedPath = path;
    PostProcess();
  }

  std::string Path() const { return _path(); }
  virtual void PostProcess() {}

  const T* GetData(int id) const {
    auto it = _data.find(id);
    return it == _data.end() ? nullptr : it->second;
  }
  const std::vector<T>& GetDataList() const { return _list; }
  const std::map<int, const T*>& GetDataSet() const { return _data; }
  const std::optional<std::string>& LoadedPath() const { return _loadedPath; }

 private:
  std::function<std::string()> _path;
  std::map<int, const T*> _data;
  std::vector<T> _list;
  std::optional<std::string> _loadedPath;
};

class ConfigManager {
 public:
  // Loads the constants, every registered table in registration order, then builds the rotation chains.
  static void Initialize();

  static void SetSelectors(const ConfigSelectors& selectors);
  static const ConfigSelectors& Selectors();

  // The asset paths that the selectors choose.
  static std::string BehaviorLevelPath();
  static std::string BehaviorLevelExperiencePath();
  static std::string ScoreRulesPath();

  // The descriptors in registration order, keyed by record type.
  static const std::vector<std::pair<std::type_index, ConfigDescriptionBase*>>& DescriptionDic();
  static ConfigDescriptionBase* Find(std::type_index type);

  // Development checks of the shipped Puzzle data; they log what is wrong and answer whether
  // all was right. `CheckData` tries every level's board, `CheckPuzzleData` the common settings
  // against the difficulty rows.
  static bool CheckData();
  static bool CheckPuzzleData();
};

template <class T>
class Config {
 public:
  static Config& Instance() {
    static Config instance;
    return instance;
  }

  const T* GetData(int id) const { return _description ? _description->GetData(id) : nullptr; }
  const std::vector<T>& GetDataList() const { return _description ? _description->GetDataList() : Empty(); }
  const std::map<int, const T*>& GetDataSet() const {
    static const std::map<int, const T*> none;
    return _description ? _description->GetDataSet() : none;
  }
  ConfigDescription<T>* Description() const { return _description; }

 private:
  Config() {
    _description = static_cast<ConfigDescription<T>*>(ConfigManager::Find(typeid(T)));
    if (!_description) {
      log::Error("No configuration table is registered for {}", typeid(T).name());
      return;
    }
    _description->Init();
  }
  static const std::vector<T>& Empty() {
    static const std::vector<T> none;
    return none;
  }
  ConfigDescription<T>* _description = nullptr;
};

}  // namespace tessgrid
