// The two screens that close a Puzzle level: the win, with its animation, the level's chests when
// a stored level still has one to open, and the way back to the home page; and the loss, with a
// retry, the way back and a look at the board.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/screens/anim_event_bridges.h"
#include "board/screens/result_base.h"
#include "engine/scene/component.h"

namespace tessgrid {

class PuzzleData;
struct PuzzleChestData;
class UIButton;
namespace widgets {
class Image;
class Text;
}  // namespace widgets
namespace anim {
class ClipComponent;
}

// Passes a chest's fly moment ("StartFlyAnimation" in its clip) on to its row.
class PuzzleResultEventBridge final : public BridgeOf<PuzzleResultEventBridge> {
 public:
  static constexpr const char* FlyEventName = "StartFlyAnimation";
  std::function<void()> OnStartFlyAnimation;
  void StartFlyAnimation() {
    if (OnStartFlyAnimation) OnStartFlyAnimation();
  }
  void OnAnimEvent(const std::string& name, int) override {
    if (name == FlyEventName) StartFlyAnimation();
  }
};

// One chest of the win screen: its items, opened or not, free or for a video.
class PuzzleResultChestItemUI final : public scene::ComponentOf<PuzzleResultChestItemUI> {
 public:
  static constexpr const char* ShakeAniName = "RotateBoxStand";
  static constexpr const char* ResetAniName = "RotateBoxReset";
  static constexpr const char* OpenAniName = "Open";

  PuzzleResultChestItemUI() = default;
  PuzzleResultChestItemUI(const PuzzleResultChestItemUI& o) : ComponentOf(o) {}

  void OnCreated() override;
  void OnDestroyed() override;

  void SetData(const PuzzleChestData& chest, bool hasFree);
  void SetAdState(bool isValid, bool hasFree);
  void PlayOpenAnim(std::function<void()> callback);
  void PlayResetAni();
  void SetGrayState(bool isGray);
  void ShowButton();
  void HideButton();
  void PlayShakeAni();
  void OnClickButton();
  void StartFlyAnimation();
  bool HasChest() const { return _hasData; }
  bool IsOpened() const { return _hasData && _opened; }

  // Told whether the video mark shows, so a click opens free or by a video.
  std::function<void(bool)> _onClickListener;

 private:
  scene::Ref<anim::ClipComponent> openAnimation;
  scene::Ref<widgets::Image> itemImage;
  scene::Ref<widgets::Text> itemCount;
  scene::Ref<UIButton> button;
  scene::Ref<scene::Node> openedObj, rewardAdObj;
  scene::Ref<PuzzleResultEventBridge> eventBridge;
  std::string keySprite = "icon/key", rotateSprite = "icon/rotate";
  std::vector<scene::Ref<widgets::Image>> chestImages;
  std::function<void()> _flayFinishedAction;
  sigc::connection _click;
  bool _hasData = false, _opened = false;
};

struct PuzzleResultSucceedUI {
  scene::Node *animUi = nullptr, *gameUi = nullptr;
  widgets::Text *puzzleDesc = nullptr, *puzzleProcess = nullptr;
  UIButton *continueBtn = nullptr, *skipBtn = nullptr;
  std::vector<PuzzleResultChestItemUI*> rewardChestItems;
  anim::ClipComponent* animator = nullptr;
  std::vector<widgets::Text*> animRewardCountTexts;
  scene::Node *succeedEffect = nullptr, *effectHook = nullptr;
  widgets::Image* descImage = nullptr;
  std::string puzzleClearImg = "icon/puzzle", puzzleCollectImg = "icon/flower";
};

struct PuzzleResultFailedUI {
  widgets::Text *puzzleDesc = nullptr, *puzzleProcess = nullptr;
  UIButton *backBtn = nullptr, *againBtn = nullptr, *reviewBtn = nullptr;
  anim::ClipComponent* animator = nullptr;
  scene::Node* reviewFadeGroup = nullptr;
  widgets::Image* descImage = nullptr;
  std::string puzzleClearImg = "icon/puzzle", puzzleCollectImg = "icon/flower";

  void OnReviewPointerDown();
  void OnReviewPointerUp();
};

class PuzzleResultSucceedLogic final : public scene::ComponentOf<PuzzleResultSucceedLogic, ResultBase> {
 public:
  static constexpr const char* DESC_SUCCEED_COLLECT_TERM = "ui_challenge_flower_success";
  static constexpr const char* DESC_SUCCEED_CLEAN_TERM = "ui_challenge_block_success";
  static constexpr const char* AnimKey_PlayLong = "PuzzleResultSuccessPlay";
  static constexpr const char* AnimKey_NoChest = "PuzzleResultSuccessNoChest";
  static constexpr const char* AnimKey_ChestOnly = "PuzzleResultSuccessChestOnly";
  static constexpr double IN_DELAY = 0.6;
  // Taps on the skip button closer than this make one burst.
  static constexpr double SKIP_BURST_GAP = 0.25;
  // A win with no chests leaves out their band, so the panel is this much shorter.
  static constexpr float CHEST_BAND = 300;

  PuzzleResultSucceedLogic() = default;
  PuzzleResultSucceedLogic(const PuzzleResultSucceedLogic& o) : ComponentOf(o) {}

  static std::string GetPuzzleDesc(int type);

  void Update(float dt) override;
  void RefreshChestStates();
  void TakeReward(int index);
  void TakeAd(int index);
  void OnCheckRewardAdValid(bool valid);
  void ClickSkip();
  bool IsChestAnimPlaying() const { return _isChestAnimPlaying; }

 protected:
  double BeforeInTime(bool) const override { return IN_DELAY; }
  void OnCreateResult() override;
  void AddResultEvents() override;
  void FillResult() override;
  void StartNextGame(bool fromButton) override;
  bool CanLeave() const override;
  void OnClose() override;

 private:
  void BackToPuzzleList();
  void OpenChest(int index, bool fromAd);
  PuzzleResultSucceedUI _ui;
  std::shared_ptr<PuzzleData> _puzzleData;
  bool _isChestAnimPlaying = false;
  float _panelHeight = 0;  // as the layout has it, with the chests' band
  int _skipClicks = 0;
  double _lastSkipClick = 0;
};

class PuzzleResultFailedLogic final : public scene::ComponentOf<PuzzleResultFailedLogic, ResultBase> {
 public:
  static constexpr const char* DESC_FAILED_COLLECT_TERM = "ui_challenge_flower_fail";
  static constexpr const char* DESC_FAILED_CLEAN_TERM = "ui_challenge_block_fail";
  static constexpr const char* AnimKey_PlayLong = "PuzzleResultFailedPlay";
  static constexpr double IN_DELAY = 1.0;

  PuzzleResultFailedLogic() = default;
  PuzzleResultFailedLogic(const PuzzleResultFailedLogic& o) : ComponentOf(o) {}

  static std::string GetPuzzleDesc(int type);

 protected:
  double BeforeInTime(bool) const override { return IN_DELAY; }
  void OnCreateResult() override;
  void AddResultEvents() override;
  void FillResult() override;
  void StartNextGame(bool) override { Restart(); }
  void OnReviewPressed() override { ReviewClick(); }
  void OnReviewReleased() override { _ui.OnReviewPointerUp(); }

 private:
  void Restart();
  void BackWithTransform();
  void BackToPuzzleList();
  void ReviewClick();
  PuzzleResultFailedUI _ui;
  std::shared_ptr<PuzzleData> _data;
  bool _leaving = false;
};

}  // namespace tessgrid
