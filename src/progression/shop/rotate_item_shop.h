// The rotate item shop: once a calendar day a free item, and at any time a rewarded video.
// Both follow the six-step ladder of the rotate economy (every sixth grant pays 3), and a row
// of points shows how far along it the player is.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/base_ui.h"
#include "engine/scene/ref.h"
#include "engine/task.h"

namespace tessgrid {

namespace widgets {
class Text;
}
class UIButton;
enum class RotateSourceType;

// The optional argument of the shop.
struct RotateShopArgs {
  bool ShowFinger = false;
};

class RotateItemShopLogic final : public scene::ComponentOf<RotateItemShopLogic, BaseUI> {
 public:
  static constexpr float FREE_TIP_INTERVAL = 3.0f;
  static constexpr float EFFECT_GAP = 0.05f;    // between two flying icons
  static constexpr float EFFECT_JITTER = 3.0f;  // world units around the start
  static constexpr float PROGRESS_WAIT = 1.8f;  // before icons fly into the ladder

  RotateItemShopLogic() = default;
  RotateItemShopLogic(const RotateItemShopLogic& o) : ComponentOf(o) {}

  void Update(float dt) override;

  // The number of ladder points lit for this many grants.
  static int LitPoints(int freeRewardOpenCount);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  void RemoveEvents() override;
  void OnClose() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void OnAdBtnClick();
  void OnCloseBtnClick();
  void OnAdShow();
  void OnFreeRotateRewarded();
  void UpdateRotateItemCount(RotateSourceType source, int n);
  void RotateCountUniformity();
  void OnAdsValid(bool valid);
  void OnAdsSuccess(const std::string& adPlatform);
  void OnAdsFailure(const std::string& adPlatform);
  // The cool-down variant's video face: its countdown while the cool-down runs.
  void UpdateAdActiveState(bool inCd, bool force);
  void RefreshAdCountdown();
  void SetFreeTipState(bool on) { _isFreeTipOn = on; }

  void UpdateFreeRotateState();
  // With the argument's ShowFinger set and no cool-down, a finger points at the video button.
  void PointAtVideo();
  void HideFinger();
  void RefreshCountdown();
  void SetProgressPoints(bool settle);
  void AfterLadderGrant();
  void ShowCount();
  void ShowAdded(int n);
  Task PlayGetEffect(int n);
  Task PlayProgressEffect(int k);
  bool EffectsStopped() const { return !_isActive || IsPlayingInAnimation(); }

  struct RotateItemShopUI {
    UIButton* closeBtn = nullptr;
    UIButton* freeAdBtn = nullptr;
    widgets::Text* rotateCountText = nullptr;
    widgets::Text* rotateCountTextAdded = nullptr;
    scene::Node* rotateCountIconTrs = nullptr;
    widgets::Text* rewardRotateCountText = nullptr;
    std::vector<scene::Node*> progressPoints;
    std::vector<scene::Node*> progressPointAnims;
    scene::Node* expGroupObj = nullptr;
    scene::Node* expProgressObj = nullptr;
    scene::Node* expFreeRewardObj = nullptr;
    scene::Node* expFreeAdObj = nullptr;
    widgets::Text* expCdTimeText = nullptr;
    scene::Node* expCoinEffTemplate = nullptr;
    scene::Node* expCoinEffRoot = nullptr;
    scene::Node* expCoinEffStart = nullptr;
    scene::Node* expCoinEffEnd = nullptr;
    scene::Node* expCoinEffEndAnim = nullptr;
    scene::Node* controlGroupObj = nullptr;
    scene::Node* controlFreeObj = nullptr;
    scene::Node* adFreeImage = nullptr;
    scene::Node* adCdTimeObj = nullptr;
    widgets::Text* adCdTimeText = nullptr;
  } _ui;

  bool _opened = false;
  bool _adInCD = false;
  double _nextUpdateTime = 0;
  bool _isFreeTipOn = false;
  // Icons of one effect land only on their own effect's count: each run has its lock.
  std::shared_ptr<int> _rotateEffectLockObj;
  int _rotateEffectCount = 0;
  bool _isRvBtnShown = false;
  std::string _adShowId;
  scene::Ref<scene::Node> _finger;
  TaskGroup _effects;
};

}  // namespace tessgrid
