/*
 * Drives an in-game dialog for looking at and changing the player id that experiments are grouped
 * by. ShowDebugTool loads the layout, stores the configuration path and country for the tool, and
 * waits until the dialog closes. OnCreated finds the nodes and connects the buttons; Show then
 * fills them from ABTestManager. Edits change currentId alone, and ClickEnter hands it to the
 * manager. Calculate runs the manager through a range of ids to tabulate which value each one
 * receives.
 */
#include "experiments/ab_test_debug_tool.h"

#include <fmt/core.h>

#include <filesystem>
#include <random>

#include "core/util/const.h"
#include "data/resources/resource_manager.h"
#include "engine/context.h"
#include "engine/layout/layout_library.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "experiments/ab_test_define.h"
#include "experiments/ab_test_manager.h"
#include "experiments/game_ab_test.h"
#include "experiments/game_ab_test_hooks.h"

namespace tessgrid::ABTest {
namespace {

// A hook that is set has the last word: if it returns nothing, the resource manager is not tried.
std::optional<std::string> ReadConfig(const std::string& path) {
  if (GameABTestHooks::textAsset) return GameABTestHooks::textAsset(path);
  if (ResourceManager* rm = ResourceManager::Instance()) return rm->LoadTextAsset(path);
  return std::nullopt;
}

ABTestSettings DebugSettings(const std::string& configPath, const std::string& country) {
  ABTestSettings s(true);
  s.SetDebug(true).SetVersion(std::string(Const::APP_VERSION)).SetDefaultConfigPath(configPath);
  if (!country.empty()) s.SetCountry(country);
  return s;
}

// Strings come out without the quotes Dump would add. The string "1" and the number 1 thus share
// one label in the table.
std::string ValueText(JsonView v) {
  return v.IsString() ? v.String() : v.Dump();
}

}  // namespace

// Maps experiment key to value to the ids that got it, for example shop: a for 0 and 2, b for 1.
// The shared manager itself is used, so its settings and player id change along the way. Ids are
// appended in ascending order.
CalculatedIds ABTestDebugTool::Calculate(const std::string& configPath, const std::string& country) {
  CalculatedIds out;
  std::error_code ec;
  ABTestManager& manager = ABTestManager::Instance();
  manager.Init(DebugSettings(configPath, country), ReadConfig);
  std::filesystem::remove(ABTestConfigHelper::CacheFile(), ec);
  for (int id = 0; id < CALCULATED_IDS; ++id) {
    manager.ForceSetPlayerId(id);
    manager.Init(DebugSettings(configPath, country), ReadConfig);
    manager.GetAllExperiments().ForEach(
        [&](std::string_view key, JsonView value) { out[std::string(key)][ValueText(value)].push_back(id); });
    // Removed after each id, so that no cache file stays behind from one round to the next or
    // after the last. The error code is ignored, as the file may not be there.
    std::filesystem::remove(ABTestConfigHelper::CacheFile(), ec);
  }
  return out;
}

// The strings are taken by value because a coroutine can outlive the arguments of its caller.
Task ABTestDebugTool::ShowDebugTool(scene::Node* parent, std::string configPath, std::string country) {
  if (!parent) co_return;
  layout::LayoutResult made = layout::LayoutLibrary::Get().Load(ResourceManager::LayoutName(PATH));
  if (!made) co_return;
  // Stored before Show runs, which reads the path to decide whether calculating is offered.
  _debugConfigPath = std::move(configPath);
  _debugCountry = country.empty() ? ABTestLocalHelper::GetLanguage() : std::move(country);
  ABTestManager::Instance().ForceSetDebugMode();
  scene::Node* node = parent->AddChild(std::move(made.root));
  ABTestDebugTool* tool = node->Get<ABTestDebugTool>();
  // The layout may already carry the component; it is added only when it does not.
  if (!tool) tool = static_cast<ABTestDebugTool*>(node->AddComponent(std::make_unique<ABTestDebugTool>()));
  tool->Show();
  scene::Ref<ABTestDebugTool> alive(tool);
  // Ends when Close clears `showing`, and also when the tool is destroyed some other way, since
  // the Ref then tests false.
  co_await Until([alive] { return !alive || !alive->showing; });
}

void ABTestDebugTool::OnCreated() {
  scene::Node* n = GetNode();
  currentIdText = n->Find("Dialog/Panel/Body/CurrentId");
  currentIdInput = n->Find("Dialog/Panel/Body/IdInput");
  calculateButton = n->Find("Dialog/Panel/Body/Calculate");
  calculateArea = n->Find("Dialog/Panel/Body/Result");
  calculateText = n->Find("Dialog/Panel/Body/Result/Text");
  // A missing node or button is skipped. The handlers capture `this`, so their connections are
  // kept for Close to cut.
  auto onClick = [&](const char* path, void (ABTestDebugTool::*fn)()) {
    if (scene::Node* b = n->Find(path))
      if (auto* button = b->Get<widgets::Button>())
        connections_.push_back(button->onClick.connect([this, fn] { (this->*fn)(); }));
  };
  onClick("Dialog/Panel/Body/Enter", &ABTestDebugTool::ClickEnter);
  onClick("Dialog/Panel/Body/Random", &ABTestDebugTool::ClickRandom);
  onClick("Dialog/Panel/Body/Zero", &ABTestDebugTool::ClickZero);
  onClick("Dialog/Panel/Body/Plus", &ABTestDebugTool::ClickPlus);
  onClick("Dialog/Panel/Body/Calculate", &ABTestDebugTool::ClickCalculatedId);
  onClick("Dialog/Panel/Close", &ABTestDebugTool::Close);
}

void ABTestDebugTool::Show() {
  showing = true;
  currentId = ABTestManager::Instance().GetPlayerId();
  if (scene::Node* in = currentIdInput.Get())
    if (auto* input = in->Get<widgets::TextInput>()) {
      connections_.push_back(input->onChanged.connect([this](const std::string& t) { UpdateCurrentText(t); }));
      // Set without notify, so UpdateCurrentText is not called back; SetLabel below writes the
      // label.
      input->SetValue(std::to_string(currentId));
    }
  SetLabel();
  // The button gives way to the result area once the table exists. Without a configuration path
  // both stay hidden.
  if (scene::Node* b = calculateButton.Get()) b->SetActive(!_debugConfigPath.empty() && !calculated_);
  if (scene::Node* a = calculateArea.Get()) a->SetActive(!_debugConfigPath.empty() && calculated_);
}

void ABTestDebugTool::SetLabel() {
  if (scene::Node* t = currentIdText.Get())
    if (auto* text = t->Get<widgets::Text>()) text->SetText(fmt::format("Group id: {}", currentId));
}

// Half-typed input leaves the last good id in place: "" and numbers too large for an int make stoi
// throw, and "12a" stops after 2 of its 3 characters.
void ABTestDebugTool::UpdateCurrentText(const std::string& text) {
  try {
    std::size_t used = 0;
    int id = std::stoi(text, &used);
    if (used != text.size()) return;
    currentId = id;
    SetLabel();
  } catch (const std::exception&) {
  }
}

void ABTestDebugTool::ClickEnter() {
  ABTestManager::Instance().ForceSetPlayerId(currentId);
  Close();
}

// Handlers are disconnected before the node goes, so that none runs on a destroyed tool. Destroy
// comes last because this component belongs to that node.
void ABTestDebugTool::Close() {
  showing = false;
  for (auto& c : connections_) c.disconnect();
  if (scene::Node* n = GetNode()) n->Destroy();
}

void ABTestDebugTool::ClickRandom() {
  // Both bounds are inclusive, hence the - 1.
  int id = std::uniform_int_distribution<int>(0, ABTestDefine::GroupIdMax - 1)(Context::Get().random);
  if (scene::Node* in = currentIdInput.Get())
    if (auto* input = in->Get<widgets::TextInput>()) input->SetValue(std::to_string(id), true);
  // SetValue emits only when the text differs and needs the input to exist, so the id is also set
  // directly. Doing it twice gives the same id.
  UpdateCurrentText(std::to_string(id));
}

void ABTestDebugTool::ClickZero() {
  if (scene::Node* in = currentIdInput.Get())
    if (auto* input = in->Get<widgets::TextInput>()) input->SetValue("0", true);
  UpdateCurrentText("0");
}

void ABTestDebugTool::ClickPlus() {
  std::string next = std::to_string(currentId + 1);
  if (scene::Node* in = currentIdInput.Get())
    if (auto* input = in->Get<widgets::TextInput>()) input->SetValue(next, true);
  UpdateCurrentText(next);
}

void ABTestDebugTool::ClickCalculatedId() {
  if (_debugConfigPath.empty()) return;
  calculatedIdDic = Calculate(_debugConfigPath, _debugCountry);
  calculated_ = true;
  // The whole table goes to the log; the screen shows how many ids get each value.
  log::Info("experiment groups of ids 0 to {}:\n{}", CALCULATED_IDS - 1, CalculatedText());
  std::string summary;
  for (const auto& [key, values] : calculatedIdDic)
    for (const auto& [value, ids] : values) summary += fmt::format("[{}]-({}): {} ids\n", key, value, ids.size());
  if (scene::Node* t = calculateText.Get())
    if (auto* text = t->Get<widgets::Text>()) text->SetText(summary);
  // With these rows and the calculate button gone, the id can still be typed and entered.
  for (const char* row : {"Dialog/Panel/Body/Zero", "Dialog/Panel/Body/Plus", "Dialog/Panel/Body/Random"})
    if (scene::Node* n = GetNode()->Find(row)) n->SetActive(false);
  if (scene::Node* b = calculateButton.Get()) b->SetActive(false);
  if (scene::Node* a = calculateArea.Get()) a->SetActive(true);
}

// One line per value, the first id right after the colon: "[shop]-(a):0 2 5".
std::string ABTestDebugTool::CalculatedText() const {
  std::string out;
  for (const auto& [key, values] : calculatedIdDic)
    for (const auto& [value, ids] : values) {
      out += fmt::format("[{}]-({}):", key, value);
      for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? " " : "") + std::to_string(ids[i]);
      out += "\n";
    }
  return out;
}

}  // namespace tessgrid::ABTest
