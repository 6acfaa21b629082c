// The achievement screens: the board (every achievement by level, the earned score, the reward
// bar and the rotate-item count), the popup (one achievement, or the newly finished ones in turn)
// and the bubble of the classic and IQ boards (the nearest achievement, or one just finished).
// They open only through the achievement buttons and the bubble, which follow the switch.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/rules/game_mode.h"
#include "core/ui/base_ui.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace scene {
class ComponentRegistry;
}
namespace widgets {
class Image;
class Slider;
class Text;
class ScrollView;
}  // namespace widgets

class AchievementData;
class ShowHideHelper;
class UIButton;

// One achievement's cell on the board.
class AchievementBoardItem final : public scene::ComponentOf<AchievementBoardItem> {
 public:
  static constexpr const char* ResourcePath = "Prefab/Achievement/AchievementItem";

  void Init(int id);
  void UpdateProgress();
  void ShowLine(bool on);
  int Id() const { return _id; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  int _id = 0;
  widgets::Image *_colorIcon = nullptr, *_greyIcon = nullptr;
  widgets::Text *_desc = nullptr, *_progressText = nullptr, *_finishDate = nullptr;
  widgets::Slider* _progress = nullptr;
  UIButton* _button = nullptr;
  scene::Node* _line = nullptr;
  sigc::connection _click;
};

// One level's section: its title and its items in three columns.
class AchievementBoardLevel final : public scene::ComponentOf<AchievementBoardLevel> {
 public:
  static constexpr const char* ResourcePath = "Prefab/Achievement/AchievementLevel";
  static constexpr int Col = 3;

  void Init(int level, const std::vector<const AchievementData*>& achievements);
  void UpdateProgress();
  float GetHeight() const;

 private:
  scene::Node *_title = nullptr, *_grid = nullptr;
  std::vector<scene::Ref<AchievementBoardItem>> _items;
  int _rows = 0;
};

class AchievementBoardLogic final : public scene::ComponentOf<AchievementBoardLogic, BaseUI> {
 public:
  static constexpr float SliderLeftOffset = 0.3f;
  static constexpr float SliderRightOffset = 0.9f;
  static constexpr float SliderIncreaseDuring = 2.0f;

  AchievementBoardLogic() = default;
  AchievementBoardLogic(const AchievementBoardLogic& o) : ComponentOf(o) {}

  // Where the bar stands for an earned score between the two markers.
  static float BarValue(int earned, int leftScore, int rightScore, bool hasLeft);
  // The callback of the completion popup.
  void OnAchievementCompletePopupClose();

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  struct AchievementBoardUI {
    UIButton* closeBtn = nullptr;
    widgets::Text* earnedScore = nullptr;
    scene::Node* leftMarker = nullptr;
    widgets::Text* leftText = nullptr;
    scene::Node* rightMarker = nullptr;
    widgets::Text* rightText = nullptr;
    UIButton* rightBtn = nullptr;
    ShowHideHelper* rewardTip = nullptr;
    widgets::Text* rewardTipText = nullptr;
    widgets::Slider* rewardBar = nullptr;
    scene::Node* barEffect = nullptr;
    widgets::Text* rotateCount = nullptr;
    scene::Node *leftBoxOpen = nullptr, *leftBoxClosed = nullptr;
    scene::Node* leftAnim = nullptr;
    scene::Node *coin = nullptr, *coinStart = nullptr, *coinTarget = nullptr;
    widgets::ScrollView* scroll = nullptr;
    scene::Node* levelRoot = nullptr;
  } _ui;

  void OnCloseClick();
  void OnRightUiButtonClick();
  void ShowTopView();
  void ShowBottomView();
  void SetLeftBox(bool open);
  Task RunBar(float from, bool rewardReached);

  std::vector<scene::Ref<AchievementBoardLevel>> _levels;
  int _leftScore = 0, _rightScore = 0;
  float _targetValue = 0;
  int _preEarnedScore = 0;
  TaskGroup _tasks;
};

class AchievementPopupLogic final : public scene::ComponentOf<AchievementPopupLogic, BaseUI> {
 public:
  static constexpr float LightRotateSpeed = 20;
  static constexpr float HideDuring = 0.5f;
  static constexpr float ShowDuring = 0.5f;

  AchievementPopupLogic() = default;
  AchievementPopupLogic(const AchievementPopupLogic& o) : ComponentOf(o) {}

  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  struct AchievementPopupUI {
    widgets::Image *colorIcon = nullptr, *greyIcon = nullptr;
    scene::Node* light = nullptr;
    widgets::Text *desc = nullptr, *progressText = nullptr;
    widgets::Slider* progress = nullptr;
    UIButton *ok = nullptr, *next = nullptr, *skip = nullptr;
    scene::Node* card = nullptr;
  } _ui;

  void ShowAchievement(int id, bool moreFollow);
  Task Next();
  void Close();

  std::function<void()> _closeCallback;
  std::vector<int> _achievements;
  std::size_t _index = 0;
  bool _fading = false;
  TaskGroup _tasks;
};

enum class ShowType { ShowForTip = 0, ShowOnAchievementComplete = 1 };

struct AchievementBubbleShowInfo {
  EGameMode Mode = EGameMode::None;
  ShowType Type = ShowType::ShowForTip;
  int AchievementId = 0;
  std::string Timing = "auto";
};

// The small card of the classic and IQ boards.
class AchievementBubble final : public scene::ComponentOf<AchievementBubble> {
 public:
  static constexpr const char* ResourcePath = "Prefab/Achievement/AchievementBubble";
  static constexpr float CheckMarkShowingTime = 1.0f;
  static constexpr float SliderIncreaseTime = 2.0f;
  static constexpr float DefaultPreValue = 0.8f;
  static constexpr float TipStayTime = 2.0f;
  static constexpr float GreyIconAlpha = 0.55f;  // as the board's grey icons

  AchievementBubble() = default;
  AchievementBubble(const AchievementBubble& o) : ComponentOf(o) {}

  void Show(AchievementBubbleShowInfo info);
  void Close();
  const AchievementBubbleShowInfo& Info() const { return _info; }

  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  struct AchievementBubbleUI {
    widgets::Image* icon = nullptr;
    widgets::Text *desc = nullptr, *progressText = nullptr;
    widgets::Slider* progress = nullptr;
    UIButton* button = nullptr;
    scene::Node* checkMark = nullptr;
    UIButton* outside = nullptr;
  } _ui;

  void ShowTipForm(const AchievementData& data);
  void ShowIconColoured(bool coloured);
  Task CompletionForm(const AchievementData& data);
  void SendShow(int id) const;
  void OnTap();

  AchievementBubbleShowInfo _info;
  ShowHideHelper* _showHide = nullptr;
  anim::TweenPtr _bar;
  TaskGroup _tasks;
  std::vector<sigc::connection> _clicks;
};

// The trophy button of the home page and the boards: shown only under the switch.
class AchievementButton final : public scene::ComponentOf<AchievementButton> {
 public:
  static constexpr const char* ResourcePath = "Prefab/Achievement/AchievementButton";
  void OnCreated() override;
  void OnDestroyed() override;
  // The red dot's count of achievements waiting for their popup.
  void Refresh();
  std::function<void()> onClick;

 private:
  sigc::connection _click;
};

void RegisterAchievementScreens(scene::ComponentRegistry& registry);

}  // namespace tessgrid
