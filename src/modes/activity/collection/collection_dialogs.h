// The Collection activity's dialogs, which come with the game: the push, the end tips and the
// challenge's win and fail. Each takes the running CollectionActivityPlayer as its argument (the
// end-tips dialog takes none).
#pragma once
#include <functional>

#include "core/ui/base_ui.h"
#include "engine/fresh_tasks.h"
#include "engine/scene/component.h"
#include "modes/activity/collection/collection_ui_common.h"

namespace tessgrid {

class CollectionActivityPlayer;
class UIButton;
namespace scene {
class Node;
}
namespace widgets {
class Image;
class Text;
}  // namespace widgets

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
