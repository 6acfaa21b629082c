// One line of a result's combo summary: how many moves of the game cleared this many groups at
// once. Hidden until revealed; a little tile jumps, and a band of light sweeps the line.
//
//   <node name="Combo3" template="result_combo_row" combo="3"/>
#pragma once
#include "engine/scene/component.h"

namespace tessgrid {

namespace widgets {
class Text;
}
class ImageFlowlight;

class ResultUIComboElement final : public scene::ComponentOf<ResultUIComboElement> {
 public:
  static constexpr float JUMP_HEIGHT = 140;
  static constexpr float JUMP_TIME = 0.5f;

  void Init(int combo, int count);
  void Show();
  void Jump();
  void PlayFlowlight(float value);
  void StopFlowlight() { PlayFlowlight(0); }
  bool Shown() const;

  void OnCreated() override;

 private:
  scene::Ref<scene::Node> _hook, bgImage;
  scene::Ref<widgets::Text> comboText, _countText;
  scene::Ref<ImageFlowlight> flowlight;
};

}  // namespace tessgrid
