// The weekly puzzle popup: the week's puzzle wins on a bar with its four chests, how many of
// today's two puzzles are still open (or the time to midnight when both are won), and a way to
// play. After a win it moves the bar on, and when the win reached a chest, opens it and flies its
// rotate items to the counter; the puzzle manager has paid them already.
#pragma once
#include <array>
#include <vector>

#include "core/ui/base_ui.h"
#include "engine/task.h"

namespace tessgrid {

class UIButton;

namespace widgets {
class Image;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

class PuzzlePopUpLogic final : public scene::ComponentOf<PuzzlePopUpLogic, BaseUI> {
 public:
  static constexpr float BarTime = 0.8f, BarDelay = 0.2f, PunchDelay = 0.6f, CoinTime = 0.5f;
  static constexpr const char* ChestFlyEvent = "Fly";

  PuzzlePopUpLogic() = default;
  PuzzlePopUpLogic(const PuzzlePopUpLogic& o) : ComponentOf(o) {}

  float BarValue() const;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override { CloseNow(); }
  void Update(float dt) override;

 private:
  void SetRewardState(int wins);
  void SetBar(float value);
  void UpdateCountdown();
  Task RewardTask();
  void PlayChest();
  void ShowAdded(int count);
  void CloseNow();

  UIButton *_close = nullptr, *_play = nullptr, *_wait = nullptr;
  widgets::Image* _fill = nullptr;
  widgets::Text *_number = nullptr, *_refresh = nullptr, *_rotateCount = nullptr, *_rotateAdded = nullptr;
  std::array<scene::Node*, 4> _nodes{}, _chests{};
  scene::Ref<scene::Node> _coin;
  scene::Ref<anim::ClipComponent> _box;
  std::vector<float> _positions;
  std::string _refreshFormat, _numberFormat;
  int _weekCount = 0, _dayCount = 0, _rotateHeld = 0, _indexOfRewardToChange = -1, _lastMinute = -1;
  bool _isNewPuzzleFinished = false, _pressedStartPuzzle = false, _pressedCloseWindow = false;
  TaskGroup _tasks;
  sigc::connection _flyEvent;
};

}  // namespace tessgrid
