// The Collection activity's screens: the activity board, whose content comes from the pack; the
// entrance on the home page, also from the pack; and the push, end-tips, win and fail dialogs,
// which come with the game. Each takes the running CollectionActivityPlayer as its argument
// (the end-tips dialog takes none).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "modes/activity/collection/fresh_tasks.h"

namespace tessgrid {

class CollectionActivityPlayer;
class ShowHideHelper;
class UIButton;

namespace anim {
class Animator;
class ClipComponent;
}  // namespace anim
namespace scene {
class ComponentRegistry;
}
namespace widgets {
class Image;
class Slider;
class Text;
}  // namespace widgets

void RegisterCollectionScreens(scene::ComponentRegistry& registry);

// The days, hours and minutes left, rounded up to a whole minute: "2d5h13m"; 59m30s reads "0d1h0m".
std::string CollectionRemainingTimeText(std::int64_t seconds);

// Keeps a remaining-time text in step with the live clock, rewriting it only when a shown
// number changes.
class RemainingTimeWriter {
 public:
  void Update(widgets::Text* text, std::int64_t seconds);

 private:
  int _preDays = -1, _preHours = -1, _preMinutes = -1;
};

// The activity board's content, made from the pack under the board screen.
class CollectionActivityBoardContent final : public scene::ComponentOf<CollectionActivityBoardContent> {
 public:
  static constexpr float IncreaseDuring = 1.0f;
  static constexpr float TipSeconds = 2.0f;

  void InitData();
  void AddEvents();
  void RemoveEvents();
  void OnShow(CollectionActivityPlayer* player);
  void OnBack();
  void Update(float dt) override;
  void OnDestroyed() override;

  // ---- For checks and the screen
  int NowChapterIndex() const { return _nowChapterIndex; }
  bool InputBlocked() const;
  bool IsGuideShowing() const { return _isGuideShowing; }
  bool IsWaitingToShowRule() const { return _isWaitingToShowRule; }
  void Spend();
  void Left();
  void Right();

 private:
  void UpdateInfo();
  void RefreshChapterArt();
  void SetProgress(float value);
  void SetBlocked(bool blocked);
  void OnOperateEnd();
  void OnOperateMiddle();
  void OnOperateFinished();
  void OnBoxOpened();
  Task CountUp(int from, int to);
  Task CoinFlight();
  void Close();
  void StartChallenge();
  void ShowRule(bool fromButton);
  void ShowRewardTip();
  void Tip(ShowHideHelper* tip);

  CollectionActivityPlayer* _activityPlayer = nullptr;
  scene::Ref<UIButton> closeButton, ruleButton, costItemButton, challengeButton, midChallengeButton, leftButton,
      rightButton, ruleCloseButton, boxButton, _tipCloser;
  scene::Ref<scene::Node> _completeBadge, _boxClosed, _boxOpen, _rulePanel, baffleObj, _guideBlocker, _guide,
      _costGroup, _challengeGroup, _midChallengeGroup, _bubble, _fadeMask, _coin, _coinStart, _coinTarget,
      _chapterParent, _chapterArt, _content, _progressBg;
  scene::Ref<widgets::Slider> _progressBar;
  scene::Ref<widgets::Image> _progressBgImage;
  scene::Ref<widgets::Text> progressText, itemCountText, costItemText, rewardText, rotateCountText, remainingTimeText,
      pruneText, ruleGuide1Text, ruleGuide2Text, ruleGuide3Text, notEnoughItemText;
  scene::Ref<ShowHideHelper> _notEnoughTip, _lockedTip, _rotateTip, _rewardTip;
  scene::Ref<anim::ClipComponent> _boxAnim, _guideAnim, _itemCountAnim, _ruleAnim, _operateAnim, _costAnim,
      _challengeAnim, _rightAnim;
  std::vector<sigc::connection> _events, _relays;
  int _nowChapterIndex = 0;
  int _chapterCount = 0;
  bool _isGuideShowing = false;
  bool _isWaitingToShowRule = false;
  int _nowProgressValue = 0;
  int _preRotateCount = 0;
  int _operateAnimationPlayedCount = 0;
  int _blockers = 0;
  bool _finishedWithSpend = false;
  RemainingTimeWriter _time;
  FreshTasks _tasks;
};

class CollectionActivityBoardLogic final : public scene::ComponentOf<CollectionActivityBoardLogic, BaseUI> {
 public:
  CollectionActivityBoardContent* Content() const { return _content.Get(); }

 protected:
  void OnShow(bool reshow) override;
  void OnClose() override;
  bool OnBackClicked() override;

 private:
  CollectionActivityPlayer* _player = nullptr;
  scene::Ref<CollectionActivityBoardContent> _content;
  bool _made = false;
};

// The entrance button on the home page, made from the pack.
class CollectionActivityEntrance final : public scene::ComponentOf<CollectionActivityEntrance> {
 public:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float dt) override;

 private:
  void OnClick();
  CollectionActivityPlayer* _player = nullptr;
  scene::Ref<UIButton> _button;
  scene::Ref<widgets::Text> remainingTimeText;
  scene::Ref<widgets::Image> btnImage, btnShinnyImage;
  sigc::connection _click;
  RemainingTimeWriter _time;
};

// The dialogs share the way they close: the out tweens play first.
// The widgets of the dialogs, bound by name when each is made.
struct CollectionActivityPushUI {
  widgets::Text *remainingTimeText = nullptr, *tipTex = nullptr, *titleTex = nullptr;
  UIButton *confirmButton = nullptr, *closeButton = nullptr;
  widgets::Image* activityImage = nullptr;
};
struct CollectionActivityEndTipsUI {
  UIButton *confirmButton = nullptr, *closeButton = nullptr;
};
// What the win and the fail dialogs both show: the challenge's count against its target and the
// player's stock, each with the element's picture.
struct CollectionChallengeEndUI {
  UIButton* closeButton = nullptr;
  widgets::Text *progressText = nullptr, *allItemCountText = nullptr;
  widgets::Image *itemImage = nullptr, *itemCountImage = nullptr;
};
struct CollectionChallengeWinUI {
  UIButton* nextLevelButton = nullptr;
  widgets::Text* itemAddedText = nullptr;
  scene::Node *flyTemplate = nullptr, *flyParent = nullptr, *progressIconTransform = nullptr,
              *itemCountIconTransform = nullptr;
};
struct CollectionChallengeFailUI {
  UIButton* restartButton = nullptr;
  scene::Node *closeBgGO = nullptr, *topGO = nullptr, *contentGO = nullptr;
};

class CollectionDialogBase : public BaseUI {
 public:
  CollectionDialogBase() = default;
  CollectionDialogBase(const CollectionDialogBase& o) : BaseUI(o) {}

 protected:
  CollectionActivityPlayer* ArgPlayer() const;
  void OnOutAnimationFinished() override;
  // Plays the out tweens once, then runs `then`.
  void LeaveThen(std::function<void()> then);
  bool Leaving() const { return _leaving; }

 private:
  std::function<void()> _afterOut;
  bool _leaving = false;
};

class CollectionActivityPushLogic final : public scene::ComponentOf<CollectionActivityPushLogic, CollectionDialogBase> {
 public:
  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void CloseDialog();
  CollectionActivityPlayer* _player = nullptr;
  CollectionActivityPushUI _ui;
  RemainingTimeWriter _time;
};

class CollectionActivityEndTipsLogic final
    : public scene::ComponentOf<CollectionActivityEndTipsLogic, CollectionDialogBase> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  void OnClose() override;
  bool OnBackClicked() override;

 private:
  CollectionActivityEndTipsUI _ui;
};

// The end of a challenge, won or lost. Its close button and the back key go back to the
// activity's board; leaving cancels what the dialog still plays.
class CollectionChallengeEndLogic : public CollectionDialogBase {
 public:
  CollectionChallengeEndLogic() = default;
  CollectionChallengeEndLogic(const CollectionChallengeEndLogic& o) : CollectionDialogBase(o) {}

 protected:
  // The dialog's name in analytics.
  virtual const char* ScreenName() const = 0;
  void OnCreate() override;
  void AddEvents() override;
  void OnClose() override;
  bool OnBackClicked() override;
  void BackToBoard();
  // The element's pictures beside both counts.
  void ShowItemPictures();

  CollectionActivityPlayer* _player = nullptr;
  CollectionChallengeEndUI _end;
  FreshTasks _tasks;
};

class CollectionChallengeWinLogic final
    : public scene::ComponentOf<CollectionChallengeWinLogic, CollectionChallengeEndLogic> {
 public:
  static constexpr int FlyingItemsLimit = 10;
  int FlownItems() const { return _flown; }
  bool Counted() const { return _counted; }

 protected:
  const char* ScreenName() const override { return "activity_win_scr"; }
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;

 private:
  Task FlyItems(int collected, int after);
  void NextLevel();
  CollectionChallengeWinUI _ui;
  int _flown = 0;
  bool _counted = false;
};

class CollectionChallengeFailLogic final
    : public scene::ComponentOf<CollectionChallengeFailLogic, CollectionChallengeEndLogic> {
 public:
  static constexpr float RevealDelay = 4.0f;

 protected:
  const char* ScreenName() const override { return "activity_fail_scr"; }
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;

 private:
  Task Reveal();
  void Restart();
  CollectionChallengeFailUI _ui;
};

// The rules of the activity as a screen of their own; no screen opens it.
class CollectionActivityRuleLogic final : public scene::ComponentOf<CollectionActivityRuleLogic, BaseUI> {};

}  // namespace tessgrid
