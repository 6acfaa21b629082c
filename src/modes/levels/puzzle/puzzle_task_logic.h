// The list of the player's Puzzle levels from an earlier form of the mode, and its guide: each
// level's goal, whether it is won, a play button; places for levels still to come, unlocked by
// classic points or a video; and the time left until the next two. Nothing opens them in play.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/base_ui.h"
#include "engine/scene/component.h"

namespace tessgrid {

class PuzzleData;
class UIButton;
namespace anim {
class Sequence;
}
namespace widgets {
class Image;
class Text;
}  // namespace widgets

// One row: a level, or the place of one still to come.
class PuzzleTaskItem final : public scene::ComponentOf<PuzzleTaskItem> {
 public:
  static constexpr const char* _cleanTerm = "ui_challenge_clear_blocks";
  static constexpr const char* _collectTerm = "ui_challenge_collect_flowers";
  static constexpr const char* _leftTerm = "ui_challenge_unlock_des";
  static constexpr const char* _leftScore = "ui_challenge_unlock_new2";
  static constexpr const char* _leftPlaceHolder = "{15}";
  static constexpr const char* _leftScorePlaceHolder = "{100}";

  PuzzleTaskItem() = default;
  PuzzleTaskItem(const PuzzleTaskItem& o) : ComponentOf(o) {}

  void OnCreated() override;
  void OnDestroyed() override;

  void Init(std::shared_ptr<PuzzleData> data, int index);
  void ShowUnlockButton(bool show);
  const std::shared_ptr<PuzzleData>& Data() const { return _data; }

  std::function<void(const std::shared_ptr<PuzzleData>&)> _onClickAction;

 private:
  void Click();
  scene::Ref<UIButton> playButton, unlockButton;
  scene::Ref<scene::Node> completeLabel, boxGroup;
  scene::Ref<widgets::Text> title;
  scene::Ref<widgets::Image> taskLabelImg;
  std::string cleanTaskSprite = "icon/puzzle", collectTaskSprite = "icon/flower", emptyTaskSprite = "icon/lock";
  std::shared_ptr<PuzzleData> _data;
  sigc::connection _play, _unlock;
};

struct PuzzleTaskUI {
  UIButton* closeButton = nullptr;
  widgets::Text *timeText = nullptr, *rotateCountText = nullptr;
  std::vector<PuzzleTaskItem*> itemList;
  scene::Node *tasksContent = nullptr, *itemTemplate = nullptr, *itemContainer = nullptr, *scrollRect = nullptr;
};

class PuzzleTaskLogic final : public scene::ComponentOf<PuzzleTaskLogic, BaseUI> {
 public:
  static constexpr int FROM_HOME = 0, FROM_PLAY_PAGE = 1, FROM_PUZZLE_END = 2;
  static constexpr const char* TimeFormat = "{0:D2}:{1:D2}:{2:D2}";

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
  void CheckUnlockButton(bool valid);
  void OnRowClick(const std::shared_ptr<PuzzleData>& level);
  void Enter(const std::shared_ptr<PuzzleData>& level);
  void CloseList();
  void CheckNewPuzzle();

  PuzzleTaskUI _ui;
  int _currentFrom = -1;
  std::int64_t _leftSeconds = 1000;
  float _updateDur = 1;
  double _tick = 0;
  bool _timeDirty = false;
  bool _closing = false;
};

// The guide of the earlier form: what a level asks, to play it now or fold it into its button.
struct PuzzleGuideUI {
  UIButton *ChallegeButton = nullptr, *RecieveButton = nullptr;
  scene::Node* AniContent = nullptr;
  widgets::Text *ContentText = nullptr, *Title = nullptr;
};

class PuzzleGuideLogic final : public scene::ComponentOf<PuzzleGuideLogic, BaseUI> {
 public:
  static constexpr const char* _defaultI2Key = "ui_unlock_challenge_explain";
  static constexpr const char* _mainTitleKey = "ui_challenge_mode";
  static constexpr const char* _endPushTitleKey = "ui_challenge_pushtitle";
  // 1 when opened after a game.
  static inline int ShowFrom = 0;

  PuzzleGuideLogic() = default;
  PuzzleGuideLogic(const PuzzleGuideLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnClose() override;

 private:
  void PlayNow();
  void Fold();
  void CloseGuide();
  PuzzleGuideUI _ui;
  std::shared_ptr<PuzzleData> _puzzle;
  std::shared_ptr<anim::Sequence> _collectSequence;
  glm::vec2 _home{0.0f};
};

}  // namespace tessgrid
