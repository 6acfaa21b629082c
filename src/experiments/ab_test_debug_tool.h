// A developer's screen for the experiment client: shows and changes the player's group id,
// and works out which group ids receive which experiment values.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task.h"

namespace tessgrid::widgets {
class Text;
class TextInput;
}  // namespace tessgrid::widgets

namespace tessgrid::ABTest {

// Experiment key to value text to the group ids that get it.
using CalculatedIds = std::map<std::string, std::map<std::string, std::vector<int>>>;

class ABTestDebugTool : public scene::ComponentOf<ABTestDebugTool> {
 public:
  static constexpr const char* PATH = "ABTest/ABTestDebugTool";
  static constexpr int CALCULATED_IDS = 100;

  ABTestDebugTool() = default;
  ABTestDebugTool(const ABTestDebugTool& o) : ComponentOf(o) {}

  // Opens the screen under `parent` and waits while it shows.
  static Task ShowDebugTool(scene::Node* parent, std::string configPath, std::string country);
  static inline int currentId = 0;
  static inline std::string _debugConfigPath, _debugCountry;

  void OnCreated() override;
  void Show();
  void UpdateCurrentText(const std::string& text);
  void ClickEnter();
  // Leaves without changing the id.
  void Close();
  void ClickRandom();
  void ClickZero();
  void ClickPlus();
  void ClickCalculatedId();
  bool showing = false;
  const CalculatedIds& Calculated() const { return calculatedIdDic; }
  std::string CalculatedText() const;

  // Buckets the first hundred group ids with the configuration; the stored id and cache file
  // change on the way, as when the client starts with each id.
  static CalculatedIds Calculate(const std::string& configPath, const std::string& country);

 private:
  void SetLabel();
  scene::Ref<scene::Node> currentIdText, currentIdInput, calculateButton, calculateArea, calculateText;
  CalculatedIds calculatedIdDic;
  bool calculated_ = false;
  std::vector<sigc::connection> connections_;
};

}  // namespace tessgrid::ABTest
