// The list of the player's Puzzle levels: each level's goal, whether it is won, and a play
// button; the time left until the next two levels. The mode's card opens it.
#pragma once
#include <cstdint>
#include <vector>

#include "core/ui/base_ui.h"
#include "engine/scene/component.h"

namespace tessgrid {

class UIButton;
namespace widgets {
class Text;
}

class PuzzleTaskLogic final : public scene::ComponentOf<PuzzleTaskLogic, BaseUI> {
 public:
  static constexpr int FROM_HOME = 0, FROM_PLAY_PAGE = 1, FROM_PUZZLE_END = 2;
  static constexpr const char* _cleanTerm = "ui_challenge_clear_blocks";
  static constexpr const char* _collectTerm = "ui_challenge_collect_flowers";

  PuzzleTaskLogic() = default;
  PuzzleTaskLogic(const PuzzleTaskLogic& o) : ComponentOf(o) {}

  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnClose() override;
  void OnOutAnimationFinished() override;

 private:
  void Refresh();
  void WriteTime();
  void Enter(int id);
  void CloseList();

  UIButton* _closeButton = nullptr;
  scene::Ref<widgets::Text> _timeText;
  scene::Ref<scene::Node> _itemTemplate, _itemContainer;
  std::vector<scene::Ref<scene::Node>> _itemList;
  int _currentFrom = -1;
  std::int64_t _leftSeconds = 1000;
  double _tick = 0;
  bool _timeDirty = false;
  bool _closing = false;
};

}  // namespace tessgrid
