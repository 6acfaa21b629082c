// The weekly puzzle popup: the week's puzzle wins on a bar with its four chests, how many of
// today's two puzzles are still open (or the time to midnight when both are won), and a way to
// play. After a win it moves the bar on, and when the win reached a chest, opens it and flies its
// rotate items to the counter; the puzzle manager has paid them already.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/ui/base_ui.h"
#include "engine/task.h"
#include "modes/levels/weekly/puzzle_week_rewards.h"
#include "progression/rewards/chest_reward_flight.h"

namespace tessgrid {

class UIButton;

namespace widgets {
class Image;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

enum class RewardChestState { Opened = 0, Closed = 1, ClosedWithDialog = 2, Hidden = 3 };
enum class RewardNodeState { Unfinished = 0, Finished = 1 };

// One chest on the bar: closed, open, closed with its glow (the next to win), or hidden while
// it opens over the popup.
struct RewardChest {
  scene::Node *root = nullptr, *ClosedChest = nullptr, *OpenedChest = nullptr, *Dialog = nullptr;
  widgets::Text* RotateCountText = nullptr;
  int RotateCount = 0;
  void SetState(RewardChestState state);
};

// One node on the bar, with its number of wins.
struct RewardNode {
  scene::Node *root = nullptr, *UnfinishedNode = nullptr, *FinishedNode = nullptr;
  widgets::Text* NodeNumText = nullptr;
  int NodeNum = 0;
  void SetState(RewardNodeState state);
};

// The chests and nodes as the week's wins leave them.
struct RewardStateSetter {
  std::vector<int> Thresholds;
  std::array<RewardChest, 4> RewardChests;
  std::array<RewardNode, 4> RewardNodes;
  int _challengeCountThisWeek = 0, _gotRewardCount = 0;

  int CalGotRewardCount(int wins) const;
  // The node that the win making `wins` reached, or -1.
  int GetIndexOfRewardToChange(int wins) const;
  void SetRewardState(int wins);
};

// Who opened the popup and why, for an earlier form of its analytics.
struct PuzzlePopupArgs {
  std::string ShowFrom, ShowType;
};

struct PuzzlePopUpUI {
  UIButton *CloseBnt = nullptr, *PlayBtn = nullptr, *UnclickablePlayBtn = nullptr;
  tessgrid::RewardStateSetter RewardStateSetter;
  widgets::Image* ProgressBar = nullptr;  // filled 0 .. 100 percent
  scene::Node *BarStart = nullptr, *BarEnd = nullptr;
  widgets::Text *PuzzleInfoNumber = nullptr, *PuzzleInfoRefresh = nullptr;
  scene::Node *RewardRoot = nullptr, *ChestItemTrs = nullptr;
  anim::ClipComponent* BoxItemAnim = nullptr;
  scene::Node *CoinTrs = nullptr, *CoinTarget = nullptr;
  widgets::Text *RotateCountTextAdded = nullptr, *RotateCountText = nullptr;
};

class PuzzlePopUpLogic final : public scene::ComponentOf<PuzzlePopUpLogic, BaseUI> {
 public:
  static constexpr int MaxPuzzlePerDay = PuzzleWeekRewards::MaxPuzzlePerDay;
  static constexpr int DaysPerWeek = PuzzleWeekRewards::DaysPerWeek;
  static constexpr float SliderPositionOffset = PuzzleWeekRewards::SliderPositionOffset;
  static constexpr float BarTime = 0.8f, BarDelay = 0.2f, PunchDelay = 0.6f;
  // The opening chest stands this far (world units) above the chest on the bar.
  static constexpr float ChestRise = 0.4f;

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
  void SetSliderPositions();
  void SetBar(float value);
  void UpdateCountdown();
  Task RewardTask();
  void PlayRewardEffect();
  void PlayChest();
  void CloseNow();

  PuzzlePopUpUI _ui;
  ChestRewardFlight _flight;
  int _maxPuzzlePerWeek = MaxPuzzlePerDay * DaysPerWeek;
  int _sliderPositionCount = MaxPuzzlePerDay * DaysPerWeek + 1;
  std::vector<float> _sliderPositions;
  std::string _puzzleRefreshText, _puzzleProgressText;
  int _puzzleWeekCount = 0, _puzzleDayCount = 0, _rotateCount = 0, _indexOfRewardToChange = -1;
  int _waitHours = 0, _waitMinutes = 0, _lastMinute = -1;
  RewardChest* _chestToChange = nullptr;
  RewardNode* _nodeToChange = nullptr;
  bool _isNewPuzzleFinished = false, _pressedStartPuzzle = false, _pressedCloseWindow = false;
  TaskGroup _tasks;
};

}  // namespace tessgrid
