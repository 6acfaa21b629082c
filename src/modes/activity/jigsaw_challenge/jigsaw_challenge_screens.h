// The screens around the Jigsaw Challenge's levels: the activity's page with its three pictures,
// the push dialog that invites the player once per activity, the success and failure dialogs
// after a level, and the collection room of every finished picture.
#pragma once
#include <memory>
#include <vector>

#include "core/ui/base_ui.h"
#include "core/ui/ui_type.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace scene {
// Forward declarations suffice because the header only keeps pointers and Refs to these types; a
// source file that uses their members needs the full headers.
class ComponentRegistry;
}
namespace widgets {
class Button;
class Image;
class Slider;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}
class JigsawChallengeActivityPlayer;
class ScrollRectAutomation;
class ShowHideHelper;
class UIButton;

struct JigsawChallengePageArgs {
  UIType SourceType = UIType::Toast;
  // Borrowed, not owned. The null default stands for no running activity, as the lookup in the
  // wiring code also returns null then.
  JigsawChallengeActivityPlayer* ActivityPlayer = nullptr;
};

// Opens the page for the running activity, or its empty state.
void ShowJigsawChallengePage(UIType opener);

// One picture of the page, with one lock tile per piece not won yet.
struct JigsawChallengeLock {
  // Held through scene::Ref, not raw pointers. As the block board screen shows, a Ref is resolved
  // with Get() and tested for null before use, because the object may be gone by then.
  scene::Ref<widgets::Image> mainImage, highLightImage;
};
struct JigsawChallengeBoard {
  std::vector<JigsawChallengeLock> JigsawChallengeLocks;
  scene::Ref<widgets::Image> frameImage, mainImage;
  scene::Ref<scene::Node> itemRootTransform, root;
};

struct JigsawChallengePageUI {
  // Every pointer in this struct starts null, so code that runs before the nodes are bound, or
  // with a node that was not found, has to test it first.
  scene::Node *MidTransform = nullptr, *CompletionObj = nullptr, *NullObj = nullptr, *AbilityObj = nullptr,
              *TickObj = nullptr, *BoardRoot = nullptr, *CoinTransform = nullptr, *CoinTargetTransform = nullptr,
              *OldCoinTransform = nullptr, *RewardBox = nullptr;
  UIButton *CloseButton = nullptr, *CollectionRoomButton = nullptr, *PlayButton = nullptr, *BoxButton = nullptr;
  widgets::Text *TitleText = nullptr, *RemainingTimeText = nullptr, *DegreeOfCompletionText = nullptr,
                *RewardText = nullptr, *RotateItemAddText = nullptr, *RewardTextInAnimation = nullptr,
                *RewardTextInBox = nullptr, *AddText = nullptr;
  ShowHideHelper* RewardTips = nullptr;
  widgets::Slider* Process = nullptr;
  std::vector<scene::Node*> PointHighLights;
  // The type is written with its namespace because the field has the same name as the class.
  // Unqualified, the name would mean two things within this struct, which C++ does not allow.
  tessgrid::ScrollRectAutomation* ScrollRectAutomation = nullptr;
  anim::ClipComponent* BoxAnimation = nullptr;
  std::vector<std::string> FrameSprites;
};

// ComponentOf takes the class itself and the base it extends. The lifecycle overrides stay
// protected, so outside code can only read the state, report the end of a scroll and tick the
// page.
class JigsawChallengePageLogic final : public scene::ComponentOf<JigsawChallengePageLogic, BaseUI> {
 public:
  static constexpr float AnimationHideSpeed = 5.0f;
  static constexpr int AlphaTarget = 230;
  static constexpr int ColorRange = 256;
  // AlphaTarget / ColorRange worked out by hand: 230 / 256 = 0.8984375, which a float holds
  // exactly. Nothing computes it from the other two, so change all three together.
  static constexpr float AlphaTargetValue = 0.8984375f;
  static constexpr float LIGHT_SECONDS = 1, FLY_DELAY = 3, FLY_SECONDS = 0.5f, ADD_FADE_DELAY = 0.3f,
                         ADD_FADE_SECONDS = 0.5f, TIPS_SECONDS = 2;

  JigsawChallengePageLogic() = default;
  // Copies only the base part. Every member below falls back to its own initializer, so a copied
  // page starts with null widgets, no boards, no tasks and page 0 instead of sharing those of the
  // original. A new scalar member therefore needs an initializer, or it is left unset in a copy.
  JigsawChallengePageLogic(const JigsawChallengePageLogic& o) : ComponentOf(o) {}

  int NowPage() const { return _nowPage; }
  const std::vector<JigsawChallengeBoard>& Boards() const { return _boards; }
  bool RewardPlaying() const { return _rewardPlaying; }
  void OnScrollEnd(int nowPage);
  void Update(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void InitMembers();
  void InitScrollRectAutomation();
  void BuildBoards();
  void UpdateBoardUI();
  void TryUpdateLeftTime();
  void SetLockBreath(float step);
  void PlaySmallLightEffect();
  void PlayBigLightEffect();
  // Returns a Task, so the animation can run on after the call returns. It may touch only what
  // outlives that call, such as the members.
  Task PlayRewardAnimation();
  Task HideReward();
  void OnCloseClicked();
  void OnPlayClick();
  void OnCollectionRoomClick();
  void OnBoxClick();

  UIType _sourceType = UIType::Toast;
  JigsawChallengeActivityPlayer* _activityPlayer = nullptr;
  JigsawChallengePageUI _ui;
  std::vector<JigsawChallengeBoard> _boards;
  std::vector<scene::Ref<widgets::Image>> _images;
  scene::Ref<scene::Node> _lightTransform;
  scene::Ref<widgets::Image> _currentLockImage;
  glm::vec2 _coinStartPosition{0, 0};
  // Starts at -1, a value that no remaining time of zero or more can equal.
  std::int64_t _preLeftTime = -1;
  int _pageCount = 3;
  int _nowPage = 0;
  std::vector<int> _completions, _degreeOfCompletions;
  float _timer = 0, _fixedTimer = 0;
  // Starts at the target alpha of 0.8984375, not at 0 or 1.
  float _alphaChangeValue = AlphaTargetValue;
  bool _rewardPlaying = false;
  // Members are destroyed in reverse order, so as the last one the group goes first, before the
  // boards and Refs above. A member added below it would be gone before the group is.
  TaskGroup _tasks;
};

// What the four dialogs share: the frame's close button (the back key does the same), the main
// button, and closing once the out animation ends.
class JigsawChallengeDialogBase : public BaseUI {
 public:
  JigsawChallengeDialogBase() = default;
  // Hands only the BaseUI part on. The copy starts with both button pointers null and _closing
  // false, so it has to find its own buttons and can be closed even if the original was already
  // closing.
  JigsawChallengeDialogBase(const JigsawChallengeDialogBase& o) : BaseUI(o) {}

 protected:
  void OnCreate() override;
  void AddEvents() override;
  void OnClose() override;
  virtual void OnCloseClicked();
  // Empty rather than pure, so a dialog without a main action, such as the collection room, need
  // not override it.
  virtual void OnMainClicked() {}
  void BindMain();
  void CloseSelf();

  UIButton *_closeBtn = nullptr, *_mainBtn = nullptr;
  // False for a dialog that is not on its way out. Closing spans the whole out animation, so a
  // second click can arrive in that time.
  bool _closing = false;
};

struct JigsawChallengePushUI {
  widgets::Image* MainPicture = nullptr;
  UIButton *PlayButton = nullptr, *CloseButton = nullptr;
};

// Adds its own back, close and main button handling to the shared base, and its own step for when
// the out animation ends.
class JigsawChallengePushLogic final : public scene::ComponentOf<JigsawChallengePushLogic, JigsawChallengeDialogBase> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  bool OnBackClicked() override;
  void OnCloseClicked() override;
  void OnMainClicked() override;
  void OnOutAnimationFinished() override;

 private:
  JigsawChallengePushUI _ui;
  JigsawChallengeActivityPlayer* _activityPlayer = nullptr;
};

struct JigsawChallengeSuccessUI {
  // Three buttons, while the base has fields for two, a close button and a main one.
  UIButton *CloseButton = nullptr, *NextLevelButton = nullptr, *CloseButtonIfNoNext = nullptr;
  widgets::Text* ScoreText = nullptr;
};

class JigsawChallengeSuccessLogic final
    : public scene::ComponentOf<JigsawChallengeSuccessLogic, JigsawChallengeDialogBase> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  // Only returns true: no close handler runs, so unlike the base's rule the back key does not act
  // as the close button here.
  bool OnBackClicked() override { return true; }
  void OnCloseClicked() override;
  void OnMainClicked() override;
  void OnOutAnimationFinished() override;

 private:
  JigsawChallengeSuccessUI _ui;
};

struct JigsawChallengeFailureUI {
  UIButton *CloseButton = nullptr, *RestartButton = nullptr;
  widgets::Text *NowScoreText = nullptr, *TargetScoreText = nullptr;
  scene::Node *CloseBgGO = nullptr, *ContentGO = nullptr;
};

class JigsawChallengeFailureLogic final
    : public scene::ComponentOf<JigsawChallengeFailureLogic, JigsawChallengeDialogBase> {
 public:
  static constexpr float CONTENT_DELAY = 4;
  JigsawChallengeFailureLogic() = default;
  // As with the page, only the base part is copied. The copy gets null widgets, no player, an
  // empty label and a task group of its own.
  JigsawChallengeFailureLogic(const JigsawChallengeFailureLogic& o) : ComponentOf(o) {}
  // Tests the pointer first, so it answers false instead of crashing before the content node is
  // bound.
  bool ContentShown() const { return _ui.ContentGO && _ui.ContentGO->ActiveSelf(); }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  // Swallows the back key in the same way as the success dialog, whether or not the content has
  // appeared yet.
  bool OnBackClicked() override { return true; }
  void OnCloseClicked() override;
  void OnMainClicked() override;

 private:
  // A Task because the content comes after a wait. The dialog can be closed in the meantime, which
  // is why the task group is a member and not a local.
  Task ShowContent();
  JigsawChallengeFailureUI _ui;
  JigsawChallengeActivityPlayer* _activityPlayer = nullptr;
  std::string _targetLabel;
  TaskGroup _tasks;
};

// One finished picture in the collection room, and one activity's row of them.
struct JigsawChallengeCollectionRoomItem {
  scene::Ref<widgets::Image> frameImage, mainImage;
  scene::Ref<widgets::Text> finishedTimeText;
  scene::Ref<scene::Node> loadingAnimation;
};
struct WaitingToSetItemInfo {
  // A copy of the item's Refs, not a pointer into _items. The vector may grow and move its
  // elements while an entry waits, and the entry still names the same widgets.
  JigsawChallengeCollectionRoomItem Item;
  int ActivityId = 0;
  int Rank = 0;
};
struct JigsawChallengeCollectionRoomLevel {
  scene::Ref<widgets::Text> titleText;
  scene::Ref<scene::Node> levelsTransform;
  std::vector<std::string> frameSprites;
  // The same for every row, but stored in each one, so the string is copied along with the struct.
  std::string _levelResName = "Prefab/JigsawChallenge/JigsawChallengeCollectionRoom/Level";
  std::vector<WaitingToSetItemInfo> _waitingToSetItemInfos;
  std::vector<JigsawChallengeCollectionRoomItem> _items;
  int _activityId = 0;
};

struct JigsawChallengeCollectionRoomUI {
  UIButton* CloseButton = nullptr;
  scene::Node *AbilityRoot = nullptr, *EmptyState = nullptr;
};

class JigsawChallengeCollectionRoomLogic final
    : public scene::ComponentOf<JigsawChallengeCollectionRoomLogic, JigsawChallengeDialogBase> {
 public:
  // Returns a reference to the live list. Don't keep references to its elements, since adding a
  // row can move them.
  const std::vector<JigsawChallengeCollectionRoomLevel>& Activities() const { return _activities; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  bool OnBackClicked() override;
  void OnCloseClicked() override;

 private:
  // Gets only the activity's id, so the row it concerns has to be looked up by that id.
  void OnResReady(int activityId);
  JigsawChallengeCollectionRoomUI _ui;
  std::vector<JigsawChallengeCollectionRoomLevel> _activities;
};

// Reached at start-up through JigsawChallengeWiring::RegisterComponents.
void RegisterJigsawChallengeScreens(scene::ComponentRegistry& registry);

}  // namespace tessgrid
