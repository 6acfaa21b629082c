// The Collection activity's pages, which come from the pack: the activity board, with the
// running CollectionActivityPlayer as its argument, and the entrance on the home page. Its
// dialogs are in collection_dialogs.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/base_ui.h"
#include "engine/fresh_tasks.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "modes/activity/collection/collection_ui_common.h"

namespace tessgrid {

// Forward declarations are enough for the pointers and Refs below, so files that include this
// header don't pull in the player, animation and widget headers. Code that calls into these types
// must include their headers itself.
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

// The activity board's content, made from the pack under the board screen.
class CollectionActivityBoardContent final : public scene::ComponentOf<CollectionActivityBoardContent> {
 public:
  static constexpr float IncreaseDuring = 1.0f;
  static constexpr float TipSeconds = 2.0f;

  void InitData();
  void AddEvents();
  void RemoveEvents();
  // Not an override, unlike the OnShow(bool) of the logic class below: whoever shows the board has
  // to hand the running player in.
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
  // Returns a Task, so the work can be spread over several frames. A screen can close between two
  // waits, and anything used after a wait has to be tested again.
  Task CountUp(int from, int to);
  Task CoinFlight();
  void Close();
  void StartChallenge();
  void ShowRule(bool fromButton);
  void ShowRewardTip();
  void Tip(ShowHideHelper* tip);

  // A plain pointer, null at first. Holding it does not keep the player alive.
  CollectionActivityPlayer* _activityPlayer = nullptr;
  scene::Ref<UIButton> closeButton, ruleButton, costItemButton, challengeButton, midChallengeButton, leftButton,
      rightButton, ruleCloseButton, boxButton;
  // Refs can be tested like pointers. Test one before use, since a layout from the pack may lack
  // the node, and again after a wait in a Task.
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
  // Destroying or clearing a sigc::connection does not detach its slot, so each entry has to be
  // disconnected before these vectors are emptied, or the handlers go on being called.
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
  // Remembers the last numbers written, not the widget they went to. If something else changes the
  // text, it stays changed until the days, hours or minutes move on.
  RemainingTimeWriter _time;
  FreshTasks _tasks;
};

class CollectionActivityBoardLogic final : public scene::ComponentOf<CollectionActivityBoardLogic, BaseUI> {
 public:
  // May be null, as the Ref starts out empty; check the result before using it.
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
  // The home page wiring makes one entrance per parent and afterwards just switches its node on
  // and off, so enabling and disabling can happen many times for a single OnCreated.
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float dt) override;

 private:
  void OnClick();
  CollectionActivityPlayer* _player = nullptr;
  scene::Ref<UIButton> _button;
  scene::Ref<widgets::Text> remainingTimeText;
  scene::Ref<widgets::Image> btnImage, btnShinnyImage;
  // Holds one connection. Assigning a new one does not detach the old slot, so disconnect first or
  // a click is handled twice.
  sigc::connection _click;
  RemainingTimeWriter _time;
};

}  // namespace tessgrid
